// Saving and opening design files: the dialogs, the file itself, and the recomputation of every
// page once a file is read. The format lives in designformat.*, older releases in
// designreader.*, the values of each key in mainwindow_designvalues.cpp.
#include "app/mainwindow.h"

#include "app/version.h"
#include "designfile/designformat.h"
#include "designfile/designmembers.h"
#include "designfile/designreader.h"
#include "files/userfiles.h"
#include "pagekit/page.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

QString shownPath(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Problems of one opening, listed in the message; a long list is cut.
QString problemList(const QStringList &problems)
{
    constexpr int kShown = 12;
    QString text = problems.mid(0, kShown).join(QLatin1Char('\n'));
    if (problems.size() > kShown)
        text += QStringLiteral("\n... and %1 more").arg(problems.size() - kShown);
    return text;
}

// The file line a problem text names ("line 12, ..."); problems of the design as a whole,
// found after the last line, come last.
int lineOfProblem(const QString &problem)
{
    if (!problem.startsWith(QLatin1String("line "))) return std::numeric_limits<int>::max();
    return problem.midRef(5, problem.indexOf(QLatin1Char(',')) - 5).toInt();
}

QString designFilter()
{
    return QCoreApplication::translate("MainWindow", "Kest Ampwright Files (*.kwd)");
}

} // namespace

void MainWindow::reportDesignFile(const QString &text)
{
    // Not modal to the program: a report must not stop a close, a start-up or a test that
    // goes on behind it.
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Design File"), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

void MainWindow::removeSpaces()
{
    for (QString *triple : designMembers().triples)
        for (int i = 0; i < 3; ++i)
            triple[i] = designfile::removeBlanks(triple[i]);
}

bool MainWindow::saveEntries(bool saveAs)
{
    QString target = fileName;
    if (saveAs || !hasFileName) {
        QFileDialog dialog(this, tr("SaveAs"), fileName, designFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets the design files' own, before the dialog
        // asks whether to replace a file of that name: so the file shows in Open's list, and
        // no file is replaced unasked.
        dialog.setDefaultSuffix(QStringLiteral("kwd"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false; // cancelled: the current file stays current
        // A name with a dot of its own ("amp v1.2") gets none from the dialog; it gets it
        // here, and the dialog asked about the name as typed, so this one is asked about now.
        const QString typed = dialog.selectedFiles().constFirst();
        target = userfiles::withSuffix(typed, QStringLiteral(".kwd"));
        if (target != typed && QFileInfo::exists(target) &&
            QMessageBox::warning(this, dialog.windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(target).fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return false;
    }

    // A design is kept only in a regular file: one moved over a device or a pipe would replace
    // it, and one written into it would be nowhere to open again.
    const QString notAFile = userfiles::notAFile(target);
    if (!notAFile.isEmpty()) {
        reportDesignFile(tr("The design could not be saved to %1:\n%2\n\nA design is saved as "
                            "a regular file, over one or under a new name.")
                             .arg(shownPath(target), notAFile));
        return false;
    }

    // Written beside the target and moved over it only when complete, so that a failed save
    // leaves the previous file as it was, or none where there was none.
    const bool replacing = QFileInfo::exists(target);
    removeSpaces();
    const QByteArray bytes =
        designfile::writeDesign(collectDesign(), QString::fromLatin1(kAmpwrightVersion));
    QString why;
    if (!userfiles::writeWhole(target, bytes, &why)) {
        reportDesignFile(tr("The design could not be saved to %1:\n%2\n\n%3")
                             .arg(shownPath(target), why,
                                  replacing ? tr("The file on disk is unchanged.")
                                            : tr("No file was written.")));
        return false;
    }
    fileName = target;
    hasFileName = true;
    designModified = false;
    designAsKept = designContent();
    return true;
}

QByteArray MainWindow::designContent()
{
    const QHash<QString, QWidget *> widgets = designWidgets();
    const auto whereTheUserStands = [&widgets](const designfile::Entry &e) {
        const QWidget *w = widgets.value(e.key);
        return qobject_cast<const QTabWidget *>(w) || qobject_cast<const QStackedWidget *>(w) ||
               e.key == QLatin1String("ExampleSelection");
    };
    QVector<designfile::Entry> entries = collectDesign();
    entries.erase(std::remove_if(entries.begin(), entries.end(), whereTheUserStands),
                  entries.end());
    return designfile::writeDesign(entries, QString());
}

void MainWindow::loadEntries()
{
    // Asked before the file is picked, as the design it would replace is the one on screen.
    if (!mayReplaceDesign(tr("Open"))) return;
    // All files too: a design saved under another name, by an older release or by hand,
    // must still be reachable.
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Open"), fileName, designFilter() + QStringLiteral(";;") + tr("All files (*)"));
    if (chosen.isEmpty()) return; // cancelled: the design on screen keeps its file
    loadDesign(chosen);
}

void MainWindow::openFile()
{
    loadDesign(fileName);
}

void MainWindow::openCommandLineFile(const QStringList &arguments)
{
    if (arguments.size() < 2) return;
    // A path that does not open is reported like any other, and the window starts without it:
    // the file current before stays current, and is the one remembered at the close.
    loadDesign(arguments.at(1));
}

bool MainWindow::loadDesign(const QString &path)
{
    // The whole path: a name given on the command line is looked for where the program was
    // started, which the user may not have in mind.
    const auto notOpened = [&](const QString &why) {
        reportDesignFile(tr("The design file %1 could not be opened:\n%2")
                             .arg(shownPath(QFileInfo(path).absoluteFilePath()), why));
    };
    if (path.isEmpty()) return false;
    const userfiles::ReadFile read = userfiles::readWhole(path, designfile::kMaxFileBytes);
    if (!read.ok() && !read.tooLarge) {
        notOpened(read.why);
        return false;
    }

    setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const bool tooLarge = read.tooLarge;
    const designfile::ParsedDesign design =
        tooLarge ? designfile::ParsedDesign() : designfile::parseDesign(read.bytes);
    setCursor(Qt::ArrowCursor);

    if (tooLarge) {
        reportDesignFile(
            tr("%1 is larger than an Ampwright design file can be (at most %2 MB). Nothing "
               "was loaded.")
                .arg(shownPath(path))
                .arg(designfile::kMaxFileBytes / (1024 * 1024)));
        return false;
    }
    if (!design.isDesign) {
        reportDesignFile(
            tr("%1 is not an Ampwright design file. Nothing was loaded.").arg(shownPath(path)));
        return false;
    }
    // The header alone, or binary data behind it, is nothing a design can be taken from: the
    // window keeps its design and its file.
    if (std::none_of(design.lines.cbegin(), design.lines.cend(), [](const designfile::FileLine &l) {
            return designfile::knownKey(l.key) && l.key != QLatin1String("Version");
        })) {
        reportDesignFile(tr("%1 begins as an Ampwright design file but holds no setting of one. "
                            "Nothing was loaded.")
                             .arg(shownPath(path)));
        return false;
    }
    if (!confirmIncompleteDesign(path, design)) return false;

    setCursor(Qt::WaitCursor);
    fileName = path;
    hasFileName = true;
    ui->PWMfilterOrder->setValue(6);
    const QStringList problems = applyDesign(design);
    refreshAfterOpening();
    designModified = false;
    designAsKept = designContent();
    setCursor(Qt::ArrowCursor);

    if (!problems.isEmpty())
        reportDesignFile(tr("Some values in %1 could not be used:\n\n%2\n\nEverything else was "
                            "loaded.")
                             .arg(shownPath(path), problemList(problems)));
    return true;
}

bool MainWindow::confirmIncompleteDesign(const QString &path,
                                         const designfile::ParsedDesign &design)
{
    // A file of this release, of a fix of it or of a later one lacks nothing unless it was cut
    // short; loading what is left would mix its design with the one on screen, so the user
    // decides. An older release wrote fewer keys, and its file is asked about only where its
    // end shows the cut.
    const QStringList missing =
        designfile::lackedKeys(design, QString::fromLatin1(kAmpwrightVersion));
    if (missing.isEmpty()) return true;

    const QString text =
        tr("The design file %1 is incomplete. %2 of its %3 settings are missing.\n\nOpen what it "
           "holds? Settings it lacks keep their present values.")
            .arg(shownPath(path))
            .arg(missing.size())
            .arg(designfile::currentKeys().size());
    return QMessageBox::question(this, tr("Open"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QStringList MainWindow::applyDesign(const designfile::ParsedDesign &design)
{
    // Gathered once: a line then costs the same however long the file is.
    const designfile::DesignMembers members = designMembers();
    const QHash<QString, QWidget *> widgets = designWidgets();
    // Kept to undo a motor profile whose times and amplitudes do not pair up.
    QStringList *const times = members.lists.value(QStringLiteral("ThreePhaseTimeVector"));
    QStringList *const amplitudes =
        members.lists.value(QStringLiteral("ThreePhaseAmplitudeVector"));
    const QStringList profileTimes = times ? *times : QStringList();
    const QStringList profileAmplitudes = amplitudes ? *amplitudes : QStringList();
    // The compensation options the file sets; -1 while it sets none.
    int fileCompOption = -1;
    int fileCompOptionIHCP = -1;

    designfile::DesignReader reader(
        {[this](int i) { return partLists.beforeV7IndextoAmpName(i); },
         [this](int i) { return partLists.beforeV7IndextoHostName(i); },
         [this](int i) { return partLists.beforeV7IndextoPwmName(i); }});

    // What a key runs beyond storing its value (a part's reset, a page refresh) waits until a
    // later key could tell the difference. The SOA part's reset waits for the values it resets
    // or copies.
    QString pending;
    const auto runPending = [&] {
        if (pending.isEmpty()) return;
        afterDesignValue(std::exchange(pending, QString()));
    };
    const auto seesPending = [&pending](const QString &key) {
        if (pending != QLatin1String("AmpSelecterSOA")) return true;
        static const QSet<QString> resetByPart = {
            QStringLiteral("LogCheckBox"), QStringLiteral("boostSup"),
            QStringLiteral("R_FO"),        QStringLiteral("FOcheckBox"),
            QStringLiteral("R_CL"),        QStringLiteral("RangeBox"),
            QStringLiteral("SOAVs_pos"),   QStringLiteral("SOAVs_neg"),
            QStringLiteral("SOAVb_pos"),   QStringLiteral("SOAVb_neg")};
        return resetByPart.contains(key);
    };

    // Each key once, with its last value: a page that follows a key recomputes once however
    // often the file repeats or changes that key.
    QStringList problems;
    for (const designfile::LineAssignment &placed :
         reader.readAll(design, {*members.integers.value(QStringLiteral("SignalType")), SOAprevTab,
                                 *members.texts.value(QStringLiteral("SOAmaxOut"))})) {
        const designfile::Assignment &a = placed.assignment;
        if (!pending.isEmpty() && seesPending(a.key)) runPending();
        QString why;
        const bool applied = applyDesignValue(a, members, widgets, &why);
        if (!why.isEmpty())
            problems << QStringLiteral("line %1, %2: %3").arg(placed.line).arg(a.key, why);
        if (!applied) continue;
        if (a.key == QLatin1String("CompOption")) fileCompOption = *members.integers.value(a.key);
        if (a.key == QLatin1String("CompOptionIHCP"))
            fileCompOptionIHCP = *members.integers.value(a.key);
        if (hasAfterDesignValue(a.key)) {
            runPending();
            pending = a.key;
        }
    }
    runPending();
    // Both lists run in line order already: merged, the whole report does, at a cost that
    // grows with its length alone.
    const int applied = problems.size();
    problems = reader.problems() + problems;
    std::inplace_merge(problems.begin(), problems.end() - applied, problems.end(),
                       [](const QString &a, const QString &b) {
                           return lineOfProblem(a) < lineOfProblem(b);
                       });

    // A page settles its compensation option when its amplifier changes (the pump page resets
    // it to the first), which the amplifier's line further down the file does. The file's own
    // option stands when the file's amplifier has it.
    const auto settleOption = [&](int &option, int fromFile, const QString &key,
                                  const QString &part) {
        if (fromFile < 0) return;
        option = fromFile;
        if (option < partLists.findLinear(part).getSROptions()) return;
        problems << tr("%1: option %2 does not exist for the %3; the first one is used")
                        .arg(key)
                        .arg(option)
                        .arg(part);
        option = 0;
    };
    settleOption(*members.integers.value(QStringLiteral("CompOption")), fileCompOption,
                 QStringLiteral("CompOption"), ui->AmpSelectorStab->currentText());
    settleOption(*members.integers.value(QStringLiteral("CompOptionIHCP")), fileCompOptionIHCP,
                 QStringLiteral("CompOptionIHCP"), ui->IHCPampSelector->currentText());

    if (times && amplitudes && times->size() != amplitudes->size()) {
        problems << tr("ThreePhaseTimeVector, ThreePhaseAmplitudeVector: %1 times but %2 "
                       "amplitudes; the motor profile was left as it was")
                        .arg(times->size())
                        .arg(amplitudes->size());
        *times = profileTimes;
        *amplitudes = profileAmplitudes;
    }
    return problems;
}

void MainWindow::refreshAfterOpening()
{
    linearSelectorPage->afterDesignOpened();
    soaPage->afterDesignOpened();
    stabilityPage->afterDesignOpened();
    switchingSelectorPage->afterDesignOpened();
    filterPage->afterDesignOpened();
    powerPage->afterDesignOpened();
    heatsinkPage->afterDesignOpened();
    sconPage->afterDesignOpened();
    howlandPage->afterDesignOpened();
    threePhasePage->afterDesignOpened();
}
