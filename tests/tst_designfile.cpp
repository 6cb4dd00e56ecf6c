// Design files through the window: what a save writes, that an open brings every key back,
// files of older releases, and files that are damaged or are no design files at all.
#include "app/window.h"
#include "soa/soapage.h"
#include "threephasepagetestaccess.h"
#include "ihcp/howlandpage.h"
#include "pwmcontrol/sconpage.h"
#include "pwmpower/powerpage.h"
#include "files/userfiles.h"
#include "designfile/designformat.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "filesizelimit.h"
#include "stability/stabilitypage.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <qcustomplot.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// key -> value of every line of a design file.
QMap<QString, QString> valuesOf(const QByteArray &bytes)
{
    QMap<QString, QString> values;
    for (const designfile::FileLine &l : designfile::parseDesign(bytes).lines)
        values.insert(l.key, l.value);
    return values;
}

// Saves w to path the way Save does once a file is current, without a dialog.
QByteArray saveTo(Window &w, const QString &path)
{
    w.fileName = path;
    w.hasFileName = true;
    if (!w.saveEntries(false)) return QByteArray("<not saved>");
    return readBytes(path);
}

// The design on screen as a save would write it, leaving its file and flags as they were.
QByteArray designOf(Window &w, const QString &path)
{
    const QString file = w.fileName;
    const bool hasFile = w.hasFileName;
    const bool modified = w.designModified;
    const QByteArray kept = w.designAsKept;
    const QByteArray bytes = saveTo(w, path);
    w.fileName = file;
    w.hasFileName = hasFile;
    w.designModified = modified;
    w.designAsKept = kept;
    return bytes;
}

// The texts of the reports the window shows; they do not stop the program, so they are
// looked up rather than answered.
QStringList reports(Window &w)
{
    QStringList texts;
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        if (box->isVisible()) texts << box->text();
    return texts;
}

// Answers the modal dialogs that come up while it lives, one handler call per dialog.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(std::function<bool(QWidget *)> handler) : handler(std::move(handler))
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w->isVisible() && this->handler(w)) ++answered;
        });
        timer.start();
    }
    std::function<bool(QWidget *)> handler;
    QTimer timer;
    int answered = 0;
};

// A file dialog answered with path (an empty path cancels it); records what it showed.
struct FileDialogAnswer
{
    explicit FileDialogAnswer(QString answer = QString()) : path(std::move(answer)) {}
    QString path;
    QString title;
    QStringList filters;
    QStringList shownFiles;
    QString shownFolder;
    bool operator()(QWidget *w)
    {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) return false;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        shownFiles = dialog->selectedFiles();
        shownFolder = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // A name field with the focus keeps its text, as it would a name being typed:
            // a dialog that came up active would open the file it started at.
            if (QWidget *field = dialog->focusWidget()) field->clearFocus();
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides its override
        }
        return true;
    }
};

// A question box answered with one button; records its text.
struct QuestionAnswer
{
    QMessageBox::StandardButton button;
    QString text;
    bool operator()(QWidget *w)
    {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->button(button)) return false; // a report box: not a question
        text = box->text();
        box->button(button)->click();
        return true;
    }
};

// A different text of the same kind: numbers grow by a tenth, words become a number.
QString altered(const QString &text)
{
    const double v = eng::parseValue(text);
    if (v == 0 || v >= infiniteValue) return QStringLiteral("2.2");
    return QString::number(v * 1.1, 'g', 4);
}

// Changes every key of the design in w to another value it may hold.
void alterEveryKey(Window &w)
{
    SConPage &scon = *w.findChild<SConPage *>();
    PowerPage &power = *w.findChild<PowerPage *>();
    for (const designfile::KeyRule &keyRule : designfile::currentKeys()) {
        if (keyRule.source == designfile::Source::Fields) {
            for (const QString &name : designfile::quadrupleFields(keyRule.key)) {
                auto *edit = w.findChild<QLineEdit *>(name);
                edit->setText(altered(edit->text()));
            }
            continue;
        }
        if (keyRule.source != designfile::Source::Widget) continue;
        QWidget *widget = w.findChild<QWidget *>(keyRule.key);
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setText(altered(edit->text()));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            if (combo->count() > 1)
                combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->setChecked(!button->isChecked());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            group->setChecked(!group->isChecked());
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
        } else if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
            stack->setCurrentIndex((stack->currentIndex() + 1) % stack->count());
        }
    }

    // Members, with values their pages can compute with.
    StabilityPage &stabPage = *w.findChild<StabilityPage *>();
    HowlandPage &pump = *w.findChild<HowlandPage *>();
    for (QString *text : {&w.findChild<SOAPage *>()->ResS,
                          &w.findChild<SOAPage *>()->CapS,
                          &w.findChild<SOAPage *>()->IndS,
                          &w.findChild<SOAPage *>()->ResP,
                          &w.findChild<SOAPage *>()->CapP,
                          &w.findChild<SOAPage *>()->IndP,
                          &w.findChild<SOAPage *>()->Z1,
                          &w.findChild<SOAPage *>()->Z2,
                          &w.findChild<SOAPage *>()->A1,
                          &w.findChild<SOAPage *>()->A2,
                          &w.findChild<SOAPage *>()->FreqS,
                          &w.findChild<SOAPage *>()->FreqP,
                          &scon.SConRint,
                          &scon.SConCint,
                          &scon.SConVref,
                          &scon.SConVbias,
                          &scon.SConRbias,
                          &scon.SConRin,
                          &scon.SConRf,
                          &scon.SConRnf,
                          &scon.SConCnf,
                          &scon.SConRdf,
                          &scon.SConCdf,
                          &scon.SConRdin,
                          &scon.SConRdif,
                          &scon.SConCdif,
                          &scon.SConRbh,
                          &scon.SConRbl,
                          &scon.SConRs,
                          &scon.SConRv,
                          &scon.SConCv,
                          &w.findChild<SOAPage *>()->SOAVs_pos,
                          &w.findChild<SOAPage *>()->SOAVs_neg,
                          &w.findChild<SOAPage *>()->SOAVb_pos,
                          &w.findChild<SOAPage *>()->SOAVb_neg,
                          &w.findChild<SOAPage *>()->SOAR_CS,
                          &w.findChild<SOAPage *>()->SOAmaxOut,
                          &w.findChild<SOAPage *>()->SOAminOut,
                          &w.findChild<SOAPage *>()->SOAfreq,
                          &w.findChild<SOAPage *>()->SOAtRise,
                          &w.findChild<SOAPage *>()->SOAtHigh,
                          &w.findChild<SOAPage *>()->SOAtFall,
                          &w.findChild<SOAPage *>()->SOAtLow,
                          &w.findChild<SOAPage *>()->SOAcsvGain,
                          &stabPage.CLoadStab,
                          &stabPage.RisoC,
                          &stabPage.RinC,
                          &stabPage.RfbC,
                          &stabPage.CfbC,
                          &stabPage.RngC,
                          &stabPage.CngC,
                          &stabPage.RclC,
                          &stabPage.LLoadStab,
                          &stabPage.RloadL,
                          &stabPage.RinL,
                          &stabPage.RfbL,
                          &stabPage.CfbL,
                          &stabPage.RdL,
                          &stabPage.RsL,
                          &stabPage.RsGainL,
                          &stabPage.hostRin,
                          &stabPage.compRfb,
                          &stabPage.compCfb,
                          &stabPage.hostRng,
                          &stabPage.hostCng,
                          &pump.IHCPRin,
                          &pump.IHCPRinT,
                          &pump.IHCPRfn,
                          &pump.IHCPRfnT,
                          &pump.IHCPRfp,
                          &pump.IHCPRfpT,
                          &pump.IHCPRs,
                          &pump.IHCPRsT,
                          &pump.IHCPRd,
                          &pump.IHCPCd,
                          &pump.IHCPRload,
                          &pump.IHCPCload,
                          &pump.IHCPLload,
                          &pump.IHCPFreq,
                          &threePhase(w)->ThreePhaseR,
                          &threePhase(w)->ThreePhaseL,
                          &threePhase(w)->ThreePhaseVemf,
                          &threePhase(w)->ThreePhaseCycleLength,
                          &threePhase(w)->ThreePhaseControlAmplitude,
                          &threePhase(w)->ThreePhaseConstantAmplitude})
        *text = altered(*text);
    for (QString *triple : {power.P1, power.P2, power.P3, power.P4, power.P5, power.P6, power.MN,
                            power.L1, power.L2, power.L3, power.L4, power.L5})
        for (int i = 0; i < 3; ++i)
            triple[i] = altered(triple[i]);
    // ACbidirectional is left alone: the SOA page computes it from the load line at every
    // refresh, so the file's value is only ever what that refresh found.
    for (bool *flag : {&stabPage.phaseShiftComponents, &power.extendedLoad, &pump.sweepIHCP,
                       &w.findChild<SOAPage *>()->boostSup, &w.findChild<SOAPage *>()->SOAVout,
                       &threePhase(w)->ThreePhaseisDelta, &threePhase(w)->ThreePhaseisLinear})
        *flag = !*flag;
    // Amplifiers with four compensation options, so that the options can change.
    w.ui->AmpSelectorStab->setCurrentText("LX49");
    w.ui->IHCPampSelector->setCurrentText("LX49A");
    stabPage.CompOption = 2;
    pump.CompOptionIHCP = 3;
    w.findChild<SOAPage *>()->SignalType = 1;
    threePhase(w)->ThreePhasenPoles = 6;
    threePhase(w)->ThreePhaseControlVariable = 0;
    threePhase(w)->ThreePhaseControlType = 1;
    threePhase(w)->ThreePhaseConstantVariable = 1;
    threePhase(w)->ThreePhaseTimeVector = QStringList{"0", "0.5", "1", "2", "3"};
    threePhase(w)->ThreePhaseAmplitudeVector = QStringList{"0", "300", "300", "100", "0"};
    threePhase(w)->P3graphables = QStringList{"I1", "V1", "null", "At", "null", "null"};
}

} // namespace

class TestDesignFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void defaultWindowGolden();
    void everyKeyComesBack();
    void savingTwiceGivesTheSameFile();
    void saveStripsTripleBlanks();
    void emptyValues();
    void textsKeepTheirCharacters();
    void saveWithoutFileAsks();
    void saveAsStartsAtTheCurrentFile();
    void cancelledSaveChangesNothing();
    void unwritablePathIsReported();
    void failedWriteKeepsThePreviousFile_data();
    void failedWriteKeepsThePreviousFile();
    void writeFailureNamesTheCause_data();
    void writeFailureNamesTheCause();
    void closeWithSaveWritesTheFile();
    void bareNameGetsTheSuffix_data();
    void bareNameGetsTheSuffix();
    void suffixAddedAsksBeforeReplacing();
    void savedOnlyAsAFile_data();
    void savedOnlyAsAFile();

    void openClearsModified();
    void replacingAsksFirst_data();
    void replacingAsksFirst();
    void exampleIsNotTheOpenFile_data();
    void exampleIsNotTheOpenFile();
    void nothingToLoad_data();
    void nothingToLoad();
    void notADesignFile_data();
    void notADesignFile();
    void sameDesignOtherwiseWritten_data();
    void sameDesignOtherwiseWritten();
    void cutShortFile_data();
    void cutShortFile();
    void cutShortWhateverTheRelease_data();
    void cutShortWhateverTheRelease();
    void unknownKeysAreNamed();
    void oneMessagePerLine_data();
    void oneMessagePerLine();
    void unusableValuesAreNamed_data();
    void unusableValuesAreNamed();
    void lastLineWithoutLineFeed();
    void repeatedPartLinesDrawOnce();
    void repeatedDesignRecomputesOnce_data();
    void repeatedDesignRecomputesOnce();
    void tooLargeFile_data();
    void tooLargeFile();
    void longValueQuotedShort_data();
    void longValueQuotedShort();
    void pumpDesignComesBackAsShown();
    void homeButtonAfterOpening_data();
    void homeButtonAfterOpening();
    void garbageValues();
    void compensationOptionsSurvive();
    void pumpSweepShowsOnItsAxes();
    void customTempFieldFollowsItsBox_data();
    void customTempFieldFollowsItsBox();
    void cancelledOpenKeepsTheFile();
    void rejectedOpenKeepsTheFile();
    void openThroughTheDialog();

    void release6Trapezoid();
    void release6Load();
    void release6Motor();
    void release7ReadsNames();
    void partsSurviveALostVersion_data();
    void partsSurviveALostVersion();
    void exampleSelectionShowsItsOverview();

private:
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
};

void TestDesignFile::init()
{
    QVERIFY(tmp.isValid());
}

void TestDesignFile::defaultWindowGolden()
{
    // The design of a freshly started window. To update it after a deliberate change of the
    // window's defaults or of the format, run in the build folder
    //   AMPWRIGHT_UPDATE_GOLDEN=1 ./tests/tst_designfile defaultWindowGolden
    // and review the change with git diff tests/data/designfile/default.kwd before committing.
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QByteArray saved = saveTo(w, path("default.kwd"));
    const QString golden = QStringLiteral(AMPWRIGHT_TEST_DATA "/designfile/default.kwd");
    if (qEnvironmentVariableIsSet("AMPWRIGHT_UPDATE_GOLDEN")) writeBytes(golden, saved);

    const QList<QByteArray> lines = saved.split('\n');
    const QList<QByteArray> expected = readBytes(golden).split('\n');
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines[i], expected[i]);
    QCOMPARE(lines.size(), expected.size());
    QCOMPARE(lines.size(), 289); // 288 lines, each ended by a line feed
    QVERIFY(!saved.contains('\r'));
    QVERIFY(!w.designModified);
}

void TestDesignFile::everyKeyComesBack()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    const QMap<QString, QString> defaults = valuesOf(saveTo(a, path("before.kwd")));
    alterEveryKey(a);
    const QMap<QString, QString> unsettled = valuesOf(saveTo(a, path("unsettled.kwd")));
    // Every line edit and every member has something else to say now.
    for (const designfile::KeyRule &keyRule : designfile::currentKeys()) {
        const bool lineEdit = keyRule.source == designfile::Source::Widget &&
                              qobject_cast<QLineEdit *>(a.findChild<QWidget *>(keyRule.key));
        if ((keyRule.source != designfile::Source::Widget || lineEdit) &&
            keyRule.key != QLatin1String("ACbidirectional"))
            QVERIFY2(unsettled.value(keyRule.key) != defaults.value(keyRule.key), qPrintable(keyRule.key));
    }

    // The pages settle a few combinations (a half-bridge part drives no full bridge, the
    // unused load field of the filter page reads "short"); opening the altered design once
    // lets them, so that what follows compares settled designs.
    a.openFile();
    QVERIFY2(reports(a).isEmpty(), qPrintable(reports(a).join('\n')));
    const QMap<QString, QString> altered = valuesOf(saveTo(a, path("altered.kwd")));

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.designModified = true;
    b.fileName = path("altered.kwd");
    b.openFile();
    QVERIFY2(reports(b).isEmpty(), qPrintable(reports(b).join('\n')));
    QVERIFY(!b.designModified);
    QVERIFY(b.hasFileName);
    QCOMPARE(b.fileName, path("altered.kwd"));

    const QMap<QString, QString> reopened = valuesOf(saveTo(b, path("reopened.kwd")));
    QCOMPARE(reopened.size(), 287); // every key and Version
    for (auto it = altered.cbegin(); it != altered.cend(); ++it)
        QCOMPARE(it.key() + ": " + reopened.value(it.key()), it.key() + ": " + it.value());
}

void TestDesignFile::savingTwiceGivesTheSameFile()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.ui->SOA_Rload->setText("4.7");
    const QByteArray first = saveTo(w, path("twice.kwd"));
    const QByteArray second = saveTo(w, path("twice.kwd"));
    QCOMPARE(second, first);
    // Save with a file current writes it again without asking.
    w.ui->SOA_Rload->setText("8");
    QVERIFY(w.saveEntries(false));
    QCOMPARE(valuesOf(readBytes(path("twice.kwd"))).value("SOA_Rload"), QStringLiteral("8"));
}

void TestDesignFile::saveStripsTripleBlanks()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    PowerPage &power = *w.findChild<PowerPage *>();
    power.P1[0] = "4.7 u";
    power.P1[1] = " 0.2";
    power.L5[2] = "1 0 n";
    w.ui->LESRC->setText("0.0 1");
    const QMap<QString, QString> values = valuesOf(saveTo(w, path("blanks.kwd")));
    QCOMPARE(values.value("P1"), QStringLiteral("4.7u 0.2 0"));
    QCOMPARE(values.value("L5"), QStringLiteral("0 open 10n"));
    // The triples are stripped in the design itself, the parasitic fields only in the file.
    QCOMPARE(power.P1[0], QStringLiteral("4.7u"));
    QCOMPARE(power.P1[1], QStringLiteral("0.2"));
    QCOMPARE(values.value("Lparasitics").split(' ').size(), 4);
    QVERIFY(values.value("Lparasitics").startsWith("0.01 "));
    QCOMPARE(w.ui->LESRC->text(), QStringLiteral("0.0 1"));
}

void TestDesignFile::emptyValues()
{
    // Empty texts are written as empty values and come back in their places.
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->LPScurrent->clear();
    a.findChild<PowerPage *>()->P2[0].clear();
    a.ui->PESRB->clear();
    threePhase(a)->ThreePhaseTimeVector.clear();
    threePhase(a)->ThreePhaseAmplitudeVector.clear();
    const QByteArray saved = saveTo(a, path("empty.kwd"));
    QVERIFY(saved.contains("\nLPScurrent: \n"));
    QVERIFY(saved.contains("\nP2:  0 0\n"));
    QVERIFY(saved.contains("\nThreePhaseTimeVector: \n"));

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.fileName = path("empty.kwd");
    b.openFile();
    QCOMPARE(b.ui->LPScurrent->text(), QString());
    const PowerPage *power = b.findChild<PowerPage *>();
    QCOMPARE(power->P2[0], QString());
    QCOMPARE(power->P2[1], QStringLiteral("0"));
    QCOMPARE(power->P2[2], QStringLiteral("0"));
    QCOMPARE(b.ui->PESRB->text(), QString());
    QCOMPARE(b.ui->PESLC->text(), a.ui->PESLC->text());
    QVERIFY(threePhase(b)->ThreePhaseTimeVector.isEmpty());
    QVERIFY(threePhase(b)->ThreePhaseAmplitudeVector.isEmpty());
    QVERIFY(reports(b).isEmpty());
}

void TestDesignFile::textsKeepTheirCharacters()
{
    // Values are written as typed: the micro sign, a degree sign, blanks at either end.
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->SOA_Cload->setText(QString::fromUtf8("4.7µ"));
    a.ui->custTempLine->setText(QString::fromUtf8(" 85 °C "));
    a.findChild<HowlandPage *>()->IHCPRload = QString::fromUtf8("2.2 µ ");
    saveTo(a, path("characters.kwd"));
    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.fileName = path("characters.kwd");
    b.openFile();
    QCOMPARE(b.ui->SOA_Cload->text(), QString::fromUtf8("4.7µ"));
    QCOMPARE(b.ui->custTempLine->text(), QString::fromUtf8(" 85 °C "));
    QCOMPARE(b.findChild<HowlandPage *>()->IHCPRload, QString::fromUtf8("2.2 µ "));
}

void TestDesignFile::saveWithoutFileAsks()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.designModified = true;
    FileDialogAnswer answer(path("asked.kwd"));
    ModalAnswerer answerer(std::ref(answer));
    QVERIFY(w.saveEntries(false));
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answer.title, QStringLiteral("SaveAs"));
    QCOMPARE(w.fileName, path("asked.kwd"));
    QVERIFY(w.hasFileName);
    QVERIFY(!w.designModified);
    QVERIFY(readBytes(path("asked.kwd"))
                .startsWith("KEST AMPWRIGHT SAVED PREFERENCES\n"
                            "Version: 9.0.2\nPage: 0\n"));
    // From now on Save writes without asking.
    QVERIFY(w.saveEntries(false));
    QCOMPARE(answerer.answered, 1);
}

void TestDesignFile::saveAsStartsAtTheCurrentFile()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    saveTo(w, path("current.kwd"));
    FileDialogAnswer answer(path("copy.kwd"));
    ModalAnswerer answerer(std::ref(answer));
    QVERIFY(w.saveEntries(true));
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(answer.shownFiles, QStringList(path("current.kwd")));
    QCOMPARE(w.fileName, path("copy.kwd"));
    QCOMPARE(readBytes(path("copy.kwd")), readBytes(path("current.kwd")));
}

void TestDesignFile::cancelledSaveChangesNothing()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("remembered.kwd");
    w.designModified = true;
    FileDialogAnswer cancel;
    ModalAnswerer answerer(std::ref(cancel));
    QVERIFY(!w.saveEntries(false));
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(w.fileName, path("remembered.kwd"));
    QVERIFY(!w.hasFileName);
    QVERIFY(w.designModified);
    QVERIFY(!QFile::exists(path("remembered.kwd")));
    QVERIFY(reports(w).isEmpty());
}

void TestDesignFile::unwritablePathIsReported()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    saveTo(w, path("good.kwd"));
    w.designModified = true;
    w.fileName = path("no such folder/design.kwd");
    QVERIFY(!w.saveEntries(false));
    QVERIFY(w.designModified);
    QCOMPARE(reports(w).size(), 1);
    QVERIFY2(reports(w)[0].startsWith("The design could not be saved to"),
             qPrintable(reports(w)[0]));
}

void TestDesignFile::failedWriteKeepsThePreviousFile_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("over a file") << true;
    QTest::newRow("a new file") << false;
}

void TestDesignFile::failedWriteKeepsThePreviousFile()
{
    // A disk that fills up while the file is written, as a file size limit makes it: the
    // previous file survives whole, or none is left, and the message names the cause.
    QFETCH(bool, replacing);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QByteArray previous = saveTo(w, path("full.kwd"));
    if (!replacing) QVERIFY(QFile::remove(path("full.kwd")));
    w.ui->SOA_Rload->setText("33");
    w.designModified = true;

    bool ok = true;
    {
        const FileSizeLimit small(1000);
        QVERIFY(small.set);
        ok = w.saveEntries(false);
    }

    QVERIFY(!ok);
    QVERIFY(w.designModified);
    QCOMPARE(QDir(tmp.path()).entryList({"full.kwd*"}, QDir::Files),
             replacing ? QStringList("full.kwd") : QStringList());
    if (replacing) QCOMPARE(readBytes(path("full.kwd")), previous);
    QCOMPARE(reports(w),
             QStringList(QStringLiteral("The design could not be saved to \"%1\":\nThe file "
                                        "would be larger than the system lets this program "
                                        "write.\n\n%2")
                             .arg(path("full.kwd"), replacing
                                                        ? QStringLiteral("The file on disk is "
                                                                         "unchanged.")
                                                        : QStringLiteral("No file was written."))));
}

void TestDesignFile::writeFailureNamesTheCause_data()
{
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("said");
    QTest::newRow("disk full") << ENOSPC << "There is no room left on the disk.";
    QTest::newRow("quota used up") << EDQUOT << "The disk quota of this user is used up.";
    QTest::newRow("file size limit")
        << EFBIG << "The file would be larger than the system lets this program write.";
    QTest::newRow("another cause, in the system's words") << EACCES << "Permission denied.";
    QTest::newRow("none") << 0 << QString();
}

void TestDesignFile::writeFailureNamesTheCause()
{
    QFETCH(int, systemError);
    QFETCH(QString, said);
    QCOMPARE(userfiles::writeFailure(systemError), said);
}

void TestDesignFile::closeWithSaveWritesTheFile()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    saveTo(w, path("closing.kwd"));
    w.ui->tempA->setText("40");
    w.designModified = true;
    QuestionAnswer save{QMessageBox::Save, {}};
    ModalAnswerer answerer(std::ref(save));
    QVERIFY(w.close());
    QCOMPARE(save.text, QStringLiteral("Save Changes?\n"));
    QCOMPARE(valuesOf(readBytes(path("closing.kwd"))).value("tempA"), QStringLiteral("40"));
    QFile::remove("preferences.txt");
}

void TestDesignFile::bareNameGetsTheSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare name") << "bare"
                               << "bare.kwd";
    QTest::newRow("with the suffix") << "named.kwd"
                                     << "named.kwd";
    // Any other ending gets the suffix too: Open lists design files by it.
    QTest::newRow("another suffix") << "notes.txt"
                                    << "notes.txt.kwd";
    QTest::newRow("a dot in the name") << "amp v1.2"
                                       << "amp v1.2.kwd";
    QTest::newRow("a dot at the end") << "trial."
                                      << "trial.kwd";
    QTest::newRow("the suffix in capitals") << "LOUD.KWD"
                                            << "LOUD.KWD";
}

void TestDesignFile::bareNameGetsTheSuffix()
{
    // The name is typed once the dialog runs: the call is queued before it starts, and the
    // dialog's own event loop makes it. No timer, so no wait that a loaded machine outlasts.
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    QString title;
    std::function<void()> type = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QMetaObject::invokeMethod(this, type, Qt::QueuedConnection); // not yet shown
            return;
        }
        title = dialog->windowTitle();
        dialog->selectFile(path(typed));
        static_cast<QDialog *>(dialog)->accept();
    };
    QMetaObject::invokeMethod(this, type, Qt::QueuedConnection);
    QVERIFY(w.saveEntries(true));
    QCOMPARE(title, QStringLiteral("SaveAs"));
    QCOMPARE(w.fileName, path(saved));
    QVERIFY(readBytes(path(saved)).startsWith("KEST AMPWRIGHT SAVED PREFERENCES\n"));
    QCOMPARE(QDir(tmp.path()).entryList({typed + "*"}, QDir::Files), QStringList(saved));
}

void TestDesignFile::suffixAddedAsksBeforeReplacing()
{
    // The dialog asked about "amp v1.2"; the file written is "amp v1.2.kwd", asked about anew.
    writeBytes(path("amp v1.2.kwd"), "kept");
    for (const QMessageBox::StandardButton button : {QMessageBox::No, QMessageBox::Yes}) {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        FileDialogAnswer typed(path("amp v1.2"));
        QuestionAnswer replace{button, {}};
        ModalAnswerer answerer([&](QWidget *modal) { return typed(modal) || replace(modal); });
        QCOMPARE(w.saveEntries(true), button == QMessageBox::Yes);
        QCOMPARE(answerer.answered, 2);
        QCOMPARE(replace.text, QStringLiteral("amp v1.2.kwd already exists.\nDo you want to "
                                              "replace it?"));
        QCOMPARE(readBytes(path("amp v1.2.kwd")) == "kept", button == QMessageBox::No);
        QVERIFY(!QFile::exists(path("amp v1.2")));
    }
}

void TestDesignFile::savedOnlyAsAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    const QString special = QStringLiteral("It is a device, a pipe or a socket, not a file.");
    QTest::newRow("a pipe") << "pipe.kwd" << special;
    QTest::newRow("a link to a pipe") << "link.kwd" << special;
    QTest::newRow("a folder") << "folder.kwd"
                              << "It is a folder, not a file.";
}

void TestDesignFile::savedOnlyAsAFile()
{
    // A file moved over a device or a pipe would replace it and report a save that nothing
    // can open again: the save is refused, and the pipe stays what it was.
    QFETCH(QString, name);
    QFETCH(QString, why);
    const QByteArray pipe = QFile::encodeName(path("pipe.kwd"));
    if (!QFileInfo::exists(path("pipe.kwd"))) QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    if (!QFileInfo::exists(path("link.kwd")))
        QVERIFY(QFile::link(path("pipe.kwd"), path("link.kwd")));
    QVERIFY(QDir().mkpath(path("folder.kwd")));

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    saveTo(w, path("current.kwd"));
    w.designModified = true;
    w.fileName = path(name);
    QVERIFY(!w.saveEntries(false));
    QVERIFY(w.designModified);
    QCOMPARE(reports(w),
             QStringList(QStringLiteral("The design could not be saved to \"%1\":\n%2\n\n"
                                        "A design is saved as a regular file, over one "
                                        "or under a new name.")
                             .arg(path(name), why)));
    struct stat st = {};
    QCOMPARE(::stat(pipe.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(QFileInfo(path("link.kwd")).isSymLink());
}

void TestDesignFile::openClearsModified()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->SOA_Rload->setText("12");
    saveTo(a, path("plain.kwd"));

    for (bool before : {false, true}) {
        const std::unique_ptr<Window> bMade = makeMainWindow();
        Window &b = *bMade;
        b.designModified = before;
        b.fileName = path("plain.kwd");
        b.openFile();
        QVERIFY(!b.designModified);
        QCOMPARE(b.ui->SOA_Rload->text(), QStringLiteral("12"));
        QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
    }
}

// What replaces the design on screen, and what it holds that is not saved.
enum Replacement { OpenDesign, StartTutorial, NextStep };
enum Unsaved { NoChange, PageVisited, FieldEntered, ThreePhaseFieldTyped };

void TestDesignFile::replacingAsksFirst_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("answer"); // NoButton: no question comes
    QTest::addColumn<bool>("replaced");
    const int none = QMessageBox::NoButton, cancel = QMessageBox::Cancel, no = QMessageBox::No,
              save = QMessageBox::Save;
    QTest::newRow("open, nothing changed") << +OpenDesign << +NoChange << true << none << true;
    QTest::newRow("open, a page visited, nothing changed")
        << +OpenDesign << +PageVisited << true << none << true;
    QTest::newRow("open, Cancel") << +OpenDesign << +FieldEntered << true << cancel << false;
    QTest::newRow("open, three-phase field typed, Cancel")
        << +OpenDesign << +ThreePhaseFieldTyped << true << cancel << false;
    QTest::newRow("open, No") << +OpenDesign << +FieldEntered << true << no << true;
    QTest::newRow("open, Save") << +OpenDesign << +FieldEntered << true << save << true;
    QTest::newRow("open, Save and the save dialog cancelled")
        << +OpenDesign << +FieldEntered << false << save << false;
    QTest::newRow("tutorial, Cancel") << +StartTutorial << +FieldEntered << true << cancel << false;
    QTest::newRow("tutorial, No") << +StartTutorial << +FieldEntered << true << no << true;
    QTest::newRow("tutorial step, the example untouched")
        << +NextStep << +NoChange << true << none << true;
    QTest::newRow("tutorial step, Cancel") << +NextStep << +FieldEntered << true << cancel << false;
    QTest::newRow("tutorial step, No") << +NextStep << +FieldEntered << true << no << true;
}

// Another design, a tutorial or its next example replaces the design on screen only once the
// user had the choice to save it, as closing does; Cancel leaves everything as it was.
void TestDesignFile::replacingAsksFirst()
{
    QFETCH(int, action);
    QFETCH(int, change);
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QString heatsink = w.ui->heatsink->text();
    w.ui->heatsink->setText("1.5");
    saveTo(w, path("other.kwd"));
    w.ui->heatsink->setText(heatsink);
    saveTo(w, path("current.kwd"));
    w.hasFileName = hasFile;

    // The first tutorial that sets up a page, not only shows one.
    w.ui->ExampleSelection->setCurrentIndex(1);
    const int first = examples::firstExample(1);
    w.ui->Page->setCurrentIndex(action == OpenDesign ? 2 : 11);
    if (action == NextStep) {
        w.ui->startTutorial->click();
        QVERIFY(w.exampleDialog);
        QCOMPARE(w.exampleDialog->currentExample, first);
    }
    if (change == PageVisited) {
        // Its refresh marks the design modified, but computes the same figures.
        w.ui->FilterButton->click();
        QVERIFY(w.designModified);
    } else if (change == FieldEntered) {
        w.ui->tempA->setText("45");
        emit w.ui->tempA->editingFinished();
        QVERIFY(w.designModified);
    } else if (change == ThreePhaseFieldTyped) {
        w.ui->P3Vs->setText("40");
    }
    const int page = w.ui->Page->currentIndex();
    const bool hadFile = w.hasFileName; // a tutorial's example forgot it
    const QByteArray before = designOf(w, path("before.kwd"));

    int questions = 0;
    QuestionAnswer question{QMessageBox::StandardButton(answer), {}};
    ModalAnswerer answerer([&](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // Save As is cancelled; Open picks the other design.
            if (files->acceptMode() == QFileDialog::AcceptSave) return FileDialogAnswer()(files);
            return FileDialogAnswer(path("other.kwd"))(files);
        }
        const bool answered = question(modal);
        questions += answered;
        return answered;
    });
    if (action == OpenDesign)
        w.loadEntries();
    else if (action == StartTutorial)
        w.ui->startTutorial->click();
    else
        w.exampleDialog->ui->nextButton->click();

    QCOMPARE(questions, answer == QMessageBox::NoButton ? 0 : 1);
    if (questions > 0) QCOMPARE(question.text, QStringLiteral("Save Changes?\n"));
    if (answer == QMessageBox::Save && hasFile)
        QCOMPARE(valuesOf(readBytes(path("current.kwd"))).value("tempA"), QStringLiteral("45"));
    if (!replaced) {
        QCOMPARE(w.fileName, path("current.kwd"));
        QCOMPARE(w.hasFileName, hadFile);
        QCOMPARE(w.ui->Page->currentIndex(), page);
        QVERIFY(w.designModified); // and asked about again
        QCOMPARE(designOf(w, path("after.kwd")), before);
        if (action == StartTutorial) QVERIFY(!w.exampleDialog);
        if (action == NextStep) QCOMPARE(w.exampleDialog->currentExample, first);
    } else if (action == OpenDesign) {
        QCOMPARE(w.fileName, path("other.kwd"));
        QCOMPARE(w.ui->heatsink->text(), QStringLiteral("1.5"));
    } else {
        QCOMPARE(w.exampleDialog->currentExample, action == NextStep ? first + 1 : first);
        QVERIFY(w.exampleDialog->isVisible());
        QVERIFY(designOf(w, path("after.kwd")) != before);
    }
}

void TestDesignFile::exampleIsNotTheOpenFile_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("tutorial");
    QTest::addColumn<bool>("asked"); // whether Save asks for a name
    QTest::newRow("example") << +StartTutorial << 1 << true;
    QTest::newRow("tutorial step") << +NextStep << 1 << true;
    QTest::newRow("a page shown only: the design and its file stay")
        << +StartTutorial << 0 << false;
}

// Save after an example asks for a name rather than writing the example over the design file
// opened before it; the name asked about starts at that file.
void TestDesignFile::exampleIsNotTheOpenFile()
{
    QFETCH(int, action);
    QFETCH(int, tutorial);
    QFETCH(bool, asked);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.ui->heatsink->setText("1.5");
    const QByteArray mine = designOf(w, path("mine.kwd"));
    int saveDialogs = 0;
    FileDialogAnswer cancelled;
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (files && files->acceptMode() == QFileDialog::AcceptSave) {
            ++saveDialogs;
            return cancelled(files);
        }
        if (files) return FileDialogAnswer(path("mine.kwd"))(files);
        return QuestionAnswer{QMessageBox::No, {}}(modal); // the example is not kept
    });
    // A tutorial started before the open steps on after it; the open sets the combo back.
    const auto start = [&] {
        w.ui->ExampleSelection->setCurrentIndex(tutorial);
        w.ui->startTutorial->click();
    };
    if (action == NextStep) start();
    w.ui->actionOpen->trigger();
    QCOMPARE(w.fileName, path("mine.kwd"));
    QVERIFY(w.hasFileName);
    if (action == NextStep)
        w.exampleDialog->ui->nextButton->click();
    else
        start();
    QVERIFY(w.exampleDialog->isVisible());

    w.ui->actionSave->trigger();
    QCOMPARE(saveDialogs, asked ? 1 : 0);
    QCOMPARE(w.hasFileName, !asked);
    QCOMPARE(w.fileName, path("mine.kwd"));
    if (asked) QCOMPARE(cancelled.shownFiles, QStringList(path("mine.kwd")));
    QCOMPARE(readBytes(path("mine.kwd")), mine);
}

void TestDesignFile::nothingToLoad_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray header = "KEST AMPWRIGHT SAVED PREFERENCES\n";
    QTest::newRow("the header alone") << "\n\n" + header;
    QTest::newRow("the header and a Version line") << header + "Version: 9.0.2\n";
    QTest::newRow("binary data after the header")
        << header + QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe:\x01\x02 \n", 24);
}

// A file that holds the header and nothing a design is made of changes nothing and does not
// become the window's file.
void TestDesignFile::nothingToLoad()
{
    QFETCH(QByteArray, content);
    writeBytes(path("empty.kwd"), content);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QByteArray before = saveTo(w, path("current.kwd"));
    w.hasFileName = false;
    w.designModified = true;
    w.fileName = path("empty.kwd");
    w.openFile();
    QCOMPARE(reports(w),
             QStringList(QStringLiteral("\"%1\" begins as an Ampwright design file but holds no "
                                        "setting of one. Nothing was loaded.")
                             .arg(path("empty.kwd"))));
    QVERIFY(w.designModified);
    QVERIFY(!w.hasFileName);
    QCOMPARE(saveTo(w, path("current.kwd")), before);
    QCOMPARE(readBytes(path("empty.kwd")), content);
}

void TestDesignFile::notADesignFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text file") << QByteArray("Hello\nPage: 4\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void TestDesignFile::notADesignFile()
{
    QFETCH(QByteArray, content);
    writeBytes(path("other.kwd"), content);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QByteArray before = saveTo(w, path("current.kwd"));
    w.designModified = true;
    w.fileName = path("other.kwd");
    w.openFile();
    QCOMPARE(reports(w).size(), 1);
    QVERIFY2(reports(w)[0].contains("is not an Ampwright design file. Nothing was loaded."),
             qPrintable(reports(w)[0]));
    QVERIFY(w.designModified);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    // Nothing changed, and Save does not write over the rejected file.
    QCOMPARE(saveTo(w, path("current.kwd")), before);
    QCOMPARE(readBytes(path("other.kwd")), content);
}

void TestDesignFile::sameDesignOtherwiseWritten_data()
{
    // How an editor or a transfer may leave a design: each row rewrites the saved file.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("headerToo");
    QTest::newRow("CR LF line ends") << QByteArray("\n") << QByteArray("\r\n") << true;
    QTest::newRow("a line feed header, CR LF lines")
        << QByteArray("\n") << QByteArray("\r\n") << false;
    QTest::newRow("no blank after the colon") << QByteArray(": ") << QByteArray(":") << true;
    QTest::newRow("a tab after the colon") << QByteArray(": ") << QByteArray(":\t") << true;
}

void TestDesignFile::sameDesignOtherwiseWritten()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, headerToo);
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->AmpSelecterSOA->setCurrentText("LX49");
    a.ui->ampSelectorFilter->setCurrentText("NV22");
    a.ui->SOA_Rload->setText("15");
    a.ui->SConVinMax->setText("3.2");
    const QByteArray saved = saveTo(a, path("saved.kwd"));
    const int body = headerToo ? 0 : saved.indexOf('\n') + 1;
    QByteArray edited = saved.mid(body);
    edited.replace(from, to);
    writeBytes(path("edited.kwd"), saved.left(body) + edited);

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.fileName = path("edited.kwd");
    b.openFile();
    QVERIFY2(reports(b).isEmpty(), qPrintable(reports(b).join('\n')));
    QCOMPARE(b.ui->SConVinMax->text(), QStringLiteral("3.2"));
    QCOMPARE(b.ui->AmpSelecterSOA->currentText(), QStringLiteral("LX49"));
    const QMap<QString, QString> again = valuesOf(saveTo(b, path("again.kwd")));
    const QMap<QString, QString> before = valuesOf(saved);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(it.key() + ": " + again.value(it.key()), it.key() + ": " + it.value());
}

void TestDesignFile::cutShortFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No leaves the design as it was") << int(QMessageBox::No);
    QTest::newRow("Yes loads what is there") << int(QMessageBox::Yes);
}

void TestDesignFile::cutShortFile()
{
    QFETCH(int, answer);
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->SOA_Rload->setText("15"); // line 73
    a.ui->R_CL->setText("0.33");    // line 81
    a.ui->NumParallel->setValue(3); // line 99
    QByteArray full = saveTo(a, path("full.kwd"));
    // Cut inside line 81, as a copy that stopped part-way would.
    const int cut = full.indexOf("\nR_CL: ") + 9;
    writeBytes(path("cut.kwd"), full.left(cut));

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    const QString rload = b.ui->SOA_Rload->text();
    const QString rcl = b.ui->R_CL->text();
    const int parallel = b.ui->NumParallel->value();
    QuestionAnswer question{QMessageBox::StandardButton(answer), {}};
    ModalAnswerer answerer(std::ref(question));
    b.fileName = path("cut.kwd");
    b.openFile();
    QCOMPARE(answerer.answered, 1);
    // The last line is read like the others, as far as it goes.
    QVERIFY2(question.text.contains("is incomplete. 207 of its 286 settings are missing."),
             qPrintable(question.text));
    if (answer == QMessageBox::No) {
        QCOMPARE(b.ui->SOA_Rload->text(), rload);
        QVERIFY(!b.hasFileName);
    } else {
        QCOMPARE(b.ui->SOA_Rload->text(), QStringLiteral("15"));
        QCOMPARE(b.ui->R_CL->text(), QStringLiteral("0."));
        Q_UNUSED(rcl);
        QCOMPARE(b.ui->NumParallel->value(), parallel);
        QVERIFY(b.hasFileName);
        QVERIFY(!b.designModified);
    }
}

void TestDesignFile::cutShortWhateverTheRelease_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("inALine"); // cut at 2,000 bytes, else after the line there
    QTest::addColumn<bool>("asked");
    QTest::newRow("this release") << QByteArray("9.0.2") << true << true;
    QTest::newRow("an earlier fix") << QByteArray("9.0.1") << true << true;
    QTest::newRow("an earlier fix, at a line end") << QByteArray("9.0.1") << false << true;
    QTest::newRow("a later minor release") << QByteArray("9.1") << true << true;
    QTest::newRow("a later major release, at a line end") << QByteArray("10.0") << false << true;
    QTest::newRow("release 8") << QByteArray("8.2.0") << true << true;
    // Release 8 wrote fewer keys than this one: its file lacks them and is whole.
    QTest::newRow("release 8, at a line end") << QByteArray("8.2.0") << false << false;
}

// A file cut short is asked about before it mixes its design with the one on screen, whichever
// release wrote it.
void TestDesignFile::cutShortWhateverTheRelease()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, inALine);
    QFETCH(bool, asked);
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->SOA_Rload->setText("15"); // line 73
    QByteArray bytes = saveTo(a, path("full.kwd"));
    bytes.replace("\nVersion: 9.0.2\n", "\nVersion: " + version + "\n");
    bytes.truncate(2000);
    if (!inALine) bytes.truncate(bytes.lastIndexOf('\n') + 1);
    writeBytes(path("cut.kwd"), bytes);

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    const QString rload = b.ui->SOA_Rload->text();
    QuestionAnswer no{QMessageBox::No, {}};
    ModalAnswerer answerer(std::ref(no));
    b.fileName = path("cut.kwd");
    b.openFile();
    QCOMPARE(answerer.answered, asked ? 1 : 0);
    if (asked) {
        QVERIFY2(no.text.contains(QRegularExpression("is incomplete. 14[67] of its 286 settings "
                                                     "are missing.")),
                 qPrintable(no.text));
        QCOMPARE(b.ui->SOA_Rload->text(), rload);
        QVERIFY(!b.hasFileName);
    } else {
        QCOMPARE(b.ui->SOA_Rload->text(), QStringLiteral("15"));
        QVERIFY(reports(b).isEmpty());
    }
}

// Keys of a newer release, or mistyped ones, are gone at the next save: the opening says so.
void TestDesignFile::unknownKeysAreNamed()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->SOA_Rload->setText("15");
    writeBytes(path("newer.kwd"),
               saveTo(a, path("saved.kwd")) + "P4ampSelector: NV22\nsoa_rload: 22\n");
    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.fileName = path("newer.kwd");
    b.openFile();
    QCOMPARE(b.ui->SOA_Rload->text(), QStringLiteral("15"));
    QCOMPARE(reports(b),
             QStringList(QStringLiteral("Some values in \"%1\" could not be used:\n\n2 lines name "
                                        "no setting of this release; left out, and a save will "
                                        "not keep it: \"P4ampSelector\" (line 289), "
                                        "\"soa_rload\" (line 290)\n\nEverything else was loaded.")
                             .arg(path("newer.kwd"))));
}

void TestDesignFile::oneMessagePerLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a spin box's number beyond any int")
        << QByteArray("NumParallel: 99999999999")
        << "line 3, NumParallel: 99999999999 is outside 1 to 5; 5 was used";
    QTest::newRow("a spin box's value that is no number")
        << QByteArray("NumParallel: many")
        << "line 3, NumParallel: \"many\" is not a whole number; 1 was used";
    QTest::newRow("a page one past the largest int")
        << QByteArray("Page: 2147483648")
        << "line 3, Page: 2147483648 is not one of its 20 choices; the present value was kept";
    QTest::newRow("an example of 100 KB")
        << "ExampleSelection: " + QByteArray(100000, '7')
        << "line 3, ExampleSelection: 100000 characters, where a value has 32767 at most; the "
           "present value was kept";
    QTest::newRow("a motor profile of 15 MB")
        << "ThreePhaseTimeVector: " + QByteArray("1 ").repeated(7'500'000)
        << "line 3, ThreePhaseTimeVector: 15000000 characters, where a value has 32767 at most; "
           "the present value was kept";
    QTest::newRow("graphs of 40,000 characters")
        << "P3graphables: " + QByteArray("I1 ").repeated(13'334)
        << "line 3, P3graphables: 40002 characters, where a value has 32767 at most; the present "
           "value was kept";
}

// What one line of a file did is said once, as it was done.
void TestDesignFile::oneMessagePerLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    writeBytes(path("line.kwd"),
               "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\n" + line + "\nSOA_Rload: 15\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QStringList times = threePhase(w)->ThreePhaseTimeVector;
    const QStringList graphs = threePhase(w)->P3graphables;
    w.fileName = path("line.kwd");
    w.openFile();
    QCOMPARE(reports(w), QStringList(QStringLiteral("Some values in \"%1\" could not be used:\n\n%2"
                                                    "\n\nEverything else was loaded.")
                                         .arg(path("line.kwd"), problem)));
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("15"));
    QCOMPARE(threePhase(w)->ThreePhaseTimeVector, times);
    QCOMPARE(threePhase(w)->P3graphables, graphs);
}

void TestDesignFile::unusableValuesAreNamed_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem"); // empty: the file opens without a message
    QTest::addColumn<QString>("kept");    // the value the window holds for the line's key
    const QString notANumber = QStringLiteral("is not a number; it was kept as written and reads "
                                              "as 0");
    QTest::newRow("two prefixes") << QByteArray("SOAVs_pos: 10kk")
                                  << "line 3, SOAVs_pos: \"10kk\" " + notANumber << "10kk";
    QTest::newRow("a decimal comma")
        << QByteArray("tempA: 45,5") << "line 3, tempA: \"45,5\" " + notANumber << "45,5";
    QTest::newRow("an exponent beyond any number")
        << QByteArray("SOAVs_neg: -1e999") << "line 3, SOAVs_neg: \"-1e999\" " + notANumber
        << "-1e999";
    QTest::newRow("the last of a triple")
        << QByteArray("P1: 10u 0.1 3x") << "line 3, P1: \"3x\" " + notANumber << "10u 0.1 3x";
    QTest::newRow("one of the parasitics")
        << QByteArray("Lparasitics: 0.01 0.3 2O 25") << "line 3, Lparasitics: \"2O\" " + notANumber
        << "0.01 0.3 2O 25";
    QTest::newRow("a word its page reads") << QByteArray("R_FO: open") << QString() << "open";
    QTest::newRow("a NUL byte inside a value")
        << QByteArray("tempA: 4\0"
                      "5",
                      9)
        << "line 3, tempA: a NUL byte cuts the value short; \"4\", the text before it, was kept"
        << "4";
}

// A value that cannot be used where a number belongs opens as written, in red on its page,
// and the message of the opening says so, with what the page does with it.
void TestDesignFile::unusableValuesAreNamed()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    QFETCH(QString, kept);
    writeBytes(path("value.kwd"),
               "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\n" + line + "\nSOA_Rload: 15\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("value.kwd");
    w.openFile();
    QCOMPARE(reports(w), problem.isEmpty()
                             ? QStringList()
                             : QStringList(QStringLiteral("Some values in \"%1\" could not be "
                                                          "used:\n\n%2\n\nEverything else was "
                                                          "loaded.")
                                               .arg(path("value.kwd"), problem)));
    const QString key = QString::fromLatin1(line.left(line.indexOf(':')));
    QCOMPARE(valuesOf(saveTo(w, path("again.kwd"))).value(key), kept);
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("15"));
}

// A complete file whose last line has lost its line feed (an editor that does not end the last
// line) opens without a question, its last line used.
void TestDesignFile::lastLineWithoutLineFeed()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->ExampleSelection->setCurrentIndex(3); // the last key
    QByteArray bytes = saveTo(a, path("full.kwd"));
    QVERIFY(bytes.endsWith("\nExampleSelection: 3\n"));
    bytes.chop(1);
    writeBytes(path("unterminated.kwd"), bytes);

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    ModalAnswerer answerer([](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) box->reject();
        return true;
    });
    b.fileName = path("unterminated.kwd");
    b.openFile();
    QCOMPARE(answerer.answered, 0);
    QVERIFY(reports(b).isEmpty());
    QCOMPARE(b.ui->ExampleSelection->currentIndex(), 3);
    QVERIFY(!b.designModified);
}

// Every AmpSelecterSOA line resets the SOA page for its part, which draws a load line that only
// the page's refresh clears: 200 of them must neither pile up curves nor redraw 200 times.
void TestDesignFile::repeatedPartLinesDrawOnce()
{
    // A release before 9.0, which wrote fewer keys: a file of this one, or of a fix of it, that
    // lacks most keys would ask first.
    QByteArray bytes = "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\n";
    for (int i = 0; i < 200; ++i)
        bytes += i % 2 ? "AmpSelecterSOA: LX30A\n" : "AmpSelecterSOA: LX26\n";
    bytes += "boostSup: 0\n";
    writeBytes(path("repeats.kwd"), bytes);

    const std::unique_ptr<Window> onceMade = makeMainWindow();
    Window &once = *onceMade;
    once.findChild<SOAPage *>()->refreshSOA();
    const int refreshPlottables = once.ui->SOA->plottableCount();

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    QCustomPlot *soa = w.ui->SOA;
    int replots = 0;
    int mostPlottables = 0;
    connect(soa, &QCustomPlot::afterReplot, this, [&] {
        ++replots;
        mostPlottables = qMax(mostPlottables, soa->plottableCount());
    });
    w.fileName = path("repeats.kwd");
    w.openFile();
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), QStringLiteral("LX30A"));
    QCOMPARE(soa->plottableCount(), refreshPlottables);
    QVERIFY2(mostPlottables <= refreshPlottables, qPrintable(QString::number(mostPlottables)));
    QVERIFY2(replots < 10, qPrintable(QString::number(replots)));
}

// Opening recomputes what the design needs once, whatever the file repeats: a file that holds
// its design 40 times over, or changes a part back and forth on every line, redraws every plot
// exactly as often as the design alone does.
void TestDesignFile::repeatedDesignRecomputesOnce_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<int>("times");
    QByteArray design;
    {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        // Parts and an example other than the start's, so that their lines change the window.
        w.ui->AmpSelecterSOA->setCurrentIndex(3);
        w.ui->AmpSelectorStab->setCurrentIndex(2);
        w.ui->ExampleSelection->setCurrentIndex(4);
        design = saveTo(w, path("design.kwd"));
    }
    QTest::newRow("a design 40 times over") << design << 40;
    QTest::newRow("a part changed on every line")
        << QByteArray("KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\n"
                      "IHCPampSelector: LX26\nIHCPampSelector: LX27\n")
        << 5000;
}

void TestDesignFile::repeatedDesignRecomputesOnce()
{
    QFETCH(QByteArray, design);
    QFETCH(int, times);
    // The lines after the header and the version, as many times as the row says.
    const int body = design.indexOf('\n', design.indexOf("\nVersion: ") + 1) + 1;
    writeBytes(path("once.kwd"), design);
    writeBytes(path("repeated.kwd"), design.left(body) + design.mid(body).repeated(times));

    const auto redraws = [this](const QString &file) {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        QMap<QString, int> counts;
        for (QCustomPlot *plot : w.findChildren<QCustomPlot *>())
            connect(plot, &QCustomPlot::afterReplot, this,
                    [&counts, plot] { ++counts[plot->objectName()]; });
        w.fileName = path(file);
        w.openFile();
        return counts;
    };
    const QMap<QString, int> once = redraws(QStringLiteral("once.kwd"));
    QVERIFY(!once.isEmpty());
    QCOMPARE(redraws(QStringLiteral("repeated.kwd")), once);
}

void TestDesignFile::tooLargeFile_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("opens");
    QTest::newRow("as large as a design can be") << designfile::kMaxFileBytes << true;
    QTest::newRow("a byte more") << designfile::kMaxFileBytes + 1 << false;
    QTest::newRow("50 MB") << qint64(50) * 1024 * 1024 << false;
}

void TestDesignFile::tooLargeFile()
{
    // A design with its header, filled up with blank lines to the row's size.
    QFETCH(qint64, size);
    QFETCH(bool, opens);
    const QByteArray head = "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\nSOA_Rload: 68\n";
    writeBytes(path("large.kwd"), head + QByteArray(int(size - head.size()), '\n'));
    QCOMPARE(QFileInfo(path("large.kwd")).size(), size);

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("large.kwd");
    w.openFile();
    if (opens) {
        QVERIFY2(reports(w).isEmpty(), qPrintable(reports(w).join('\n')));
        QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("68"));
    } else {
        QCOMPARE(reports(w), QStringList(QStringLiteral("\"%1\" is larger than an Ampwright design "
                                                        "file can be (at most 16 MB). Nothing was "
                                                        "loaded.")
                                             .arg(path("large.kwd"))));
        QVERIFY(w.ui->SOA_Rload->text() != QStringLiteral("68"));
        QVERIFY(!w.hasFileName);
    }
}

void TestDesignFile::longValueQuotedShort_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("problem");
    const int most = designfile::kMaxValueLength;
    const QString quoted = '"' + QString(40, 'x') + "…\"";
    QTest::newRow("a listed key") << QByteArray("P3commType") << most
                                  << quoted + " is not in its list; \"Sinusoidal\" stays selected";
    QTest::newRow("a whole number")
        << QByteArray("SignalType") << most << quoted + " is not a whole number; 0 was used";
    // No index: a name, even in an older file.
    QTest::newRow("an older part index")
        << QByteArray("AmpSelecterSOA") << most << quoted + " is not in its list; ";
    // Longer than any field takes: a page would show it as it is, in a label of a megabyte.
    QTest::newRow("a megabyte in a pump resistor")
        << QByteArray("IHCPRfn") << (1 << 20)
        << QStringLiteral("1048576 characters, where a value has 32767 at most; the present "
                          "value was kept");
    QTest::newRow("a character too many in a field")
        << QByteArray("SOA_Rload") << most + 1
        << QStringLiteral("32768 characters, where a value has 32767 at most; the present "
                          "value was kept");
}

void TestDesignFile::longValueQuotedShort()
{
    // A value of many characters is quoted by its first ones: the report is a few lines, which
    // the window shows at once, where the whole value would take minutes to lay out.
    QFETCH(QByteArray, key);
    QFETCH(int, length);
    QFETCH(QString, problem);
    const QByteArray version = key == "AmpSelecterSOA" ? "6.0.3" : "8.2.0";
    writeBytes(path("long.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: " + version + "\n" +
                                     key + ": " + QByteArray(length, 'x') + "\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QString rfn = w.findChild<HowlandPage *>()->IHCPRfn;
    const QString rload = w.ui->SOA_Rload->text();
    w.fileName = path("long.kwd");
    w.openFile();
    QCOMPARE(reports(w).size(), 1);
    const QString report = reports(w)[0];
    QVERIFY2(report.contains("line 3, " + key + ": " + problem), qPrintable(report));
    QVERIFY2(report.size() < 400, qPrintable(QString::number(report.size())));
    QCOMPARE(w.findChild<HowlandPage *>()->IHCPRfn, rfn);
    QCOMPARE(w.ui->SOA_Rload->text(), rload);
}

// What Auto writes comes back from the file as it was shown: the feedback resistors to the
// digit that tells them apart, and the tolerances Auto chose, on a window whose pump has the
// same part (no part change that would draw the schematic anew).
void TestDesignFile::pumpDesignComesBackAsShown()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    const HowlandPage &pumpA = *a.findChild<HowlandPage *>();
    a.ui->IHCPtrans->setText("1");
    a.ui->IHCPauto->click();
    QCOMPARE(pumpA.IHCPRfn, QStringLiteral("10000"));
    QCOMPARE(pumpA.IHCPRfp, QStringLiteral("9999"));
    QCOMPARE(pumpA.IHCPRfnLabel->text(), "10 kΩ\n" + pumpA.IHCPRfnT + "%");
    QCOMPARE(pumpA.IHCPRfpLabel->text(), "9.999 kΩ\n" + pumpA.IHCPRfpT + "%");
    QCOMPARE(pumpA.IHCPRsLabel->text(), "1 Ω\n" + pumpA.IHCPRsT + "%");
    saveTo(a, path("pump.kwd"));

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    const HowlandPage &pumpB = *b.findChild<HowlandPage *>();
    QVERIFY(pumpB.IHCPRsT != pumpA.IHCPRsT); // else the stale label would pass
    b.fileName = path("pump.kwd");
    b.openFile();
    QVERIFY2(reports(b).isEmpty(), qPrintable(reports(b).join('\n')));
    for (const auto label :
         {&HowlandPage::IHCPRinLabel, &HowlandPage::IHCPRipLabel, &HowlandPage::IHCPRfnLabel,
          &HowlandPage::IHCPRfpLabel, &HowlandPage::IHCPRsLabel, &HowlandPage::IHCPloadLabel})
        QCOMPARE((pumpB.*label)->text(), (pumpA.*label)->text());
}

void TestDesignFile::homeButtonAfterOpening_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("shown");
    QTest::newRow("menu, stability page") << 4 << false << true;
    QTest::newRow("command line, three-phase page") << 10 << true << true;
    QTest::newRow("menu, home page") << 0 << false << false;
}

void TestDesignFile::homeButtonAfterOpening()
{
    QFETCH(int, page);
    QFETCH(bool, commandLine);
    QFETCH(bool, shown);
    writeBytes(path("page.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\nVersion: 8.2.0\nPage: " +
                                     QByteArray::number(page) + "\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    QVERIFY(w.ui->HomeButton->isHidden());
    if (commandLine) {
        w.openCommandLineFile({QStringLiteral("ampwright"), path("page.kwd")});
    } else {
        w.fileName = path("page.kwd");
        w.openFile();
    }
    QCOMPARE(w.ui->Page->currentIndex(), page);
    QCOMPARE(!w.ui->HomeButton->isHidden(), shown);
}

void TestDesignFile::garbageValues()
{
    writeBytes(path("garbage.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\n"
                                    "Version: 8.2.0\n"
                                    "Page: 99\n"
                                    "SignalType: 12\n"
                                    "AmpSelecterSOA: NOPE\n"
                                    "SOAtabWidget: -4\n"
                                    "LPSRelax: 100000\n"
                                    "SOA_Rload: 22\n"
                                    "yVariable: 17\n"
                                    "ThreePhaseTimeVector: 0 1 2\n"
                                    "P1: 1m\n"
                                    "ExampleSelection: many\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const int soaTab = w.ui->SOAtabWidget->currentIndex();
    const QString part = w.ui->AmpSelecterSOA->currentText();
    const QStringList times = threePhase(w)->ThreePhaseTimeVector;
    w.fileName = path("garbage.kwd");
    w.openFile();

    QCOMPARE(reports(w).size(), 1);
    const QString report = reports(w)[0];
    for (const char *expected :
         {"line 4, SignalType: 12 is out of range; the present value was kept",
          "line 12, ExampleSelection: \"many\" is not a whole number; 0 was used",
          "line 3, Page: 99 is not one of its 20 choices",
          "line 5, AmpSelecterSOA: \"NOPE\" is not in its list;",
          "line 6, SOAtabWidget: -4 is not one of its", "line 7, LPSRelax: 100000 is outside",
          "line 9, yVariable: 17 is not one of its",
          "line 11, P1: 1 of 3 values; the missing ones were left as they were",
          "ThreePhaseTimeVector, ThreePhaseAmplitudeVector: 3 times but 5 amplitudes"})
        QVERIFY2(report.contains(QString::fromUtf8(expected)), qPrintable(report));

    // The good values are loaded, the bad ones left as they were.
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("22"));
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QCOMPARE(w.findChild<SOAPage *>()->SignalType, 0);
    QCOMPARE(w.ui->SOAtabWidget->currentIndex(), soaTab);
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), part);
    QCOMPARE(w.ui->LPSRelax->value(), w.ui->LPSRelax->maximum());
    QCOMPARE(threePhase(w)->ThreePhaseTimeVector, times);
    QCOMPARE(w.findChild<PowerPage *>()->P1[0], QStringLiteral("1m"));
    QCOMPARE(w.findChild<PowerPage *>()->P1[1], QStringLiteral("0"));
    QVERIFY(!w.designModified);
    QVERIFY(w.hasFileName);
}

void TestDesignFile::compensationOptionsSurvive()
{
    // The pump page resets its option when its amplifier changes, which the amplifier's line
    // below the option does; the file's option must still stand. An option the amplifier
    // does not have is not kept.
    writeBytes(path("options.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\n"
                                    "Version: 8.2.0\n"
                                    "CompOption: 2\n"
                                    "CompOptionIHCP: 3\n"
                                    "AmpSelectorStab: LX21\n"
                                    "IHCPampSelector: LX49\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("options.kwd");
    w.openFile();
    QCOMPARE(w.ui->IHCPampSelector->currentText(), QStringLiteral("LX49"));
    QCOMPARE(w.findChild<HowlandPage *>()->CompOptionIHCP, 3);
    QCOMPARE(w.ui->AmpSelectorStab->currentText(), QStringLiteral("LX21"));
    QCOMPARE(w.findChild<StabilityPage *>()->CompOption, 0);
    QCOMPARE(reports(w).size(), 1);
    QVERIFY2(reports(w)[0].contains("CompOption: option 2 does not exist for the LX21"),
             qPrintable(reports(w)[0]));
}

void TestDesignFile::pumpSweepShowsOnItsAxes()
{
    // The load sweep of the pump page is drawn on linear axes and offers the way back to the
    // Bode plot, whichever mode the window showed before.
    for (bool sweep : {true, false}) {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        if (!sweep) w.ui->IHCPsweepButton->click();
        writeBytes(path("sweep.kwd"), QByteArray("KEST AMPWRIGHT SAVED PREFERENCES\n"
                                                 "Version: 8.2.0\n"
                                                 "sweepIHCP: ") +
                                          (sweep ? "1" : "0") + "\n");
        w.fileName = path("sweep.kwd");
        w.openFile();
        QCOMPARE(w.findChild<HowlandPage *>()->sweepIHCP, sweep);
        QCOMPARE(w.ui->IHCPsweepButton->text(),
                 sweep ? QStringLiteral("Bode Plot") : QStringLiteral("Sweep Load Impedance"));
        QCOMPARE(w.ui->IHCPbode->xAxis->scaleType(),
                 sweep ? QCPAxis::stLinear : QCPAxis::stLogarithmic);
    }
}

void TestDesignFile::customTempFieldFollowsItsBox_data()
{
    QTest::addColumn<bool>("boxOn");
    QTest::newRow("box on in the file") << true;
    QTest::newRow("box off in the file") << false;
}

void TestDesignFile::customTempFieldFollowsItsBox()
{
    // The SOA page's custom case temperature, turned on and off again by its user before a
    // design is opened: its field is as usable as the box in the file makes it.
    QFETCH(bool, boxOn);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    QGroupBox *box = w.ui->custTempCheckBox;
    for (int click = 0; click < 2; ++click) {
        box->setChecked(!box->isChecked());
        emit box->clicked(box->isChecked());
    }
    QVERIFY(!box->isChecked());
    QVERIFY(!w.ui->custTempLine->isEnabled());
    writeBytes(path("temp.kwd"), QByteArray("KEST AMPWRIGHT SAVED PREFERENCES\n"
                                            "Version: 8.2.0\n"
                                            "custTempCheckBox: ") +
                                     (boxOn ? "1" : "0") + "\n");
    w.fileName = path("temp.kwd");
    w.openFile();
    QCOMPARE(box->isChecked(), boxOn);
    QCOMPARE(w.ui->custTempLine->isEnabled(), boxOn);
}

void TestDesignFile::cancelledOpenKeepsTheFile()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    saveTo(w, path("current.kwd"));
    FileDialogAnswer cancel;
    ModalAnswerer answerer(std::ref(cancel));
    w.loadEntries();
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(cancel.title, QStringLiteral("Open"));
    // A design saved under another name can still be picked.
    QCOMPARE(cancel.filters, QStringList({QStringLiteral("Kest Ampwright Files (*.kwd)"),
                                          QStringLiteral("All files (*)")}));
    QCOMPARE(w.fileName, path("current.kwd"));
    QVERIFY(w.hasFileName);
    QVERIFY(reports(w).isEmpty());
}

void TestDesignFile::rejectedOpenKeepsTheFile()
{
    writeBytes(path("notes.kwd"), "shopping list\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    saveTo(w, path("current.kwd"));
    FileDialogAnswer answer(path("notes.kwd"));
    ModalAnswerer answerer(std::ref(answer));
    w.loadEntries();
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(reports(w).size(), 1);
    // Save goes on writing the design's own file, never over the rejected one.
    QCOMPARE(w.fileName, path("current.kwd"));
    QVERIFY(w.saveEntries(false));
    QCOMPARE(readBytes(path("notes.kwd")), QByteArray("shopping list\n"));
}

void TestDesignFile::openThroughTheDialog()
{
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->heatsink->setText("1.5");
    saveTo(a, path("picked.kwd"));

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("start.kwd");
    FileDialogAnswer answer(path("picked.kwd"));
    ModalAnswerer answerer(std::ref(answer));
    w.loadEntries();
    QCOMPARE(answer.shownFolder, tmp.path());
    QCOMPARE(w.fileName, path("picked.kwd"));
    QVERIFY(w.hasFileName);
    QCOMPARE(w.ui->heatsink->text(), QStringLiteral("1.5"));
    // The dialog keeps its history in the test's own home, which CTest gives every test, and
    // never among the user's settings.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             QDir::current().absoluteFilePath(QStringLiteral("home/.config")));
    QVERIFY(QFile::exists(QStringLiteral("home/.config/QtProject.conf")));
}

void TestDesignFile::release6Trapezoid()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = QStringLiteral(AMPWRIGHT_TEST_DATA "/designfile/release6_trapezoid.kwd");
    w.openFile();
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), QStringLiteral("LX30A"));   // index 8
    QCOMPARE(w.ui->AmpSelectorStab->currentText(), QStringLiteral("LX26"));   // index 4
    QCOMPARE(w.ui->IHCPampSelector->currentText(), QStringLiteral("LX58"));   // index 16
    QCOMPARE(w.ui->ampSelectorFilter->currentText(), QStringLiteral("NV22")); // index 1
    QCOMPARE(w.ui->ampSelectorPower->currentText(), QStringLiteral("NV314")); // index 2
    QCOMPARE(w.ui->ampSelectorSCon->currentText(), QStringLiteral("JNV300")); // index 4
    QCOMPARE(w.ui->hostSelector->currentText(), QStringLiteral("OP07"));      // index 11
    QCOMPARE(w.ui->HSpart->currentIndex(), 0);
    QCOMPARE(w.ui->P3ampSelector->currentText(), QStringLiteral("NV330"));

    // Supplies stand after the part's own (the part's line comes first).
    QCOMPARE(w.findChild<SOAPage *>()->SOAVs_pos, QStringLiteral("40"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAVs_neg, QStringLiteral("-40"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAmaxOut, QStringLiteral("30"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAminOut, QStringLiteral("-30"));
    QCOMPARE(w.findChild<SOAPage *>()->SignalType, 1);
    QVERIFY(!w.findChild<SOAPage *>()->SOAVout); // maxOut 2
    QCOMPARE(w.findChild<SOAPage *>()->SOAtRise, QStringLiteral("10 u"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAtHigh, QStringLiteral("200 u"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAtFall, QStringLiteral("10 u"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAtLow, QStringLiteral("200 u"));
    QCOMPARE(w.ui->SOA_Cload->text(), QStringLiteral("100 n"));
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("short"));
    QCOMPARE(w.ui->SOA_Lload->text(), QStringLiteral("short"));
    QVERIFY(w.ui->SOA_series->isChecked());
    QCOMPARE(w.ui->MotorBox->currentText(), QStringLiteral("Stall"));
    QCOMPARE(w.ui->MotorVDC->text(), QStringLiteral("30"));
    QVERIFY(!w.designModified);
}

void TestDesignFile::release6Load()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.ui->SOA_parallel->setChecked(true);
    w.fileName = QStringLiteral(AMPWRIGHT_TEST_DATA "/designfile/release6_load.kwd");
    w.openFile();
    // 20 ohm at -45 degrees, 2 kHz: R = 20 cos 45° = 14.1 ohm,
    // C = 1 / (2 · 20 · sin 45° · π · 2 kHz) = 5.63 µF.
    QVERIFY(w.ui->SOA_series->isChecked());
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("14.1 "));
    QCOMPARE(w.ui->SOA_Cload->text(), QStringLiteral("5.63 u"));
    QCOMPARE(w.ui->SOA_Lload->text(), QStringLiteral("short"));
    QCOMPARE(w.findChild<SOAPage *>()->SOAfreq, QStringLiteral("2k"));
    // tabWidget 3 after SOAprevTab 2: the motor signal on the third tab.
    QCOMPARE(w.SOAprevTab, 2);
    QCOMPARE(w.findChild<SOAPage *>()->SignalType, 3);
    QCOMPARE(w.ui->SOAtabWidget->currentIndex(), 2);
    QCOMPARE(w.ui->loadTypeBox->currentText(), QStringLiteral("DC Motor"));
    QVERIFY(reports(w).isEmpty());
}

// An older release's DC-motor design is a motor design here too, not an uploaded waveform
// built from whatever samples the window holds.
void TestDesignFile::release6Motor()
{
    writeBytes(path("motor6.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\n"
                                   "Version: 6.0.3\n"
                                   "tabWidget: 2\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("motor6.kwd");
    w.openFile();
    QCOMPARE(w.findChild<SOAPage *>()->SignalType, 3);
    QCOMPARE(w.ui->SOAtabWidget->currentIndex(), 1);
    QCOMPARE(w.ui->loadTypeBox->currentText(), QStringLiteral("DC Motor"));
    QVERIFY(reports(w).isEmpty());
}

void TestDesignFile::release7ReadsNames()
{
    writeBytes(path("release7.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\n"
                                     "Version: 7.1.0\n"
                                     "AmpSelecterSOA: LX61\n"
                                     "ampSelectorPower: NV24\n"
                                     "HSpart: LX61\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = path("release7.kwd");
    w.openFile();
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), QStringLiteral("LX61"));
    QCOMPARE(w.ui->ampSelectorPower->currentText(), QStringLiteral("NV24"));
    QCOMPARE(w.ui->HSpart->currentText(), QStringLiteral("LX61"));
    QVERIFY(reports(w).isEmpty());
}

void TestDesignFile::partsSurviveALostVersion_data()
{
    QTest::addColumn<QByteArray>("versionLine"); // what the file has for "Version: 9.0.2\n"
    QTest::newRow("deleted") << QByteArray();
    QTest::newRow("a number beyond any int") << QByteArray("Version: 99999999999999999999\n");
    QTest::newRow("a word") << QByteArray("Version: nine\n");
    QTest::newRow("release 6") << QByteArray("Version: 6.0.3\n");
}

// The parts of a design, named in its file, are those parts whatever its Version line says,
// and a save writes them again.
void TestDesignFile::partsSurviveALostVersion()
{
    QFETCH(QByteArray, versionLine);
    const std::unique_ptr<Window> aMade = makeMainWindow();
    Window &a = *aMade;
    a.ui->AmpSelecterSOA->setCurrentText("LX49");
    a.ui->AmpSelectorStab->setCurrentText("LX49");
    a.ui->IHCPampSelector->setCurrentText("LX49A");
    a.ui->hostSelector->setCurrentText("OP27");
    a.ui->ampSelectorFilter->setCurrentText("NV22");
    a.ui->ampSelectorPower->setCurrentText("NV22");
    a.ui->ampSelectorSCon->setCurrentIndex(2);
    a.ui->HSpart->setCurrentIndex(2);
    a.ui->HSpackage->setCurrentIndex(1);
    QByteArray saved = saveTo(a, path("parts.kwd"));
    saved.replace("Version: 9.0.2\n", versionLine);
    writeBytes(path("lost.kwd"), saved);

    const std::unique_ptr<Window> bMade = makeMainWindow();
    Window &b = *bMade;
    b.fileName = path("lost.kwd");
    b.openFile();
    QVERIFY2(reports(b).isEmpty(), qPrintable(reports(b).join('\n')));
    for (const char *selector :
         {"AmpSelecterSOA", "AmpSelectorStab", "IHCPampSelector", "hostSelector",
          "ampSelectorFilter", "ampSelectorPower", "ampSelectorSCon", "HSpart", "HSpackage"})
        QCOMPARE(b.findChild<QComboBox *>(selector)->currentText(),
                 a.findChild<QComboBox *>(selector)->currentText());
    QCOMPARE(b.ui->AmpSelecterSOA->currentText(), QStringLiteral("LX49"));
    QCOMPARE(b.ui->ampSelectorFilter->currentText(), QStringLiteral("NV22"));
}

void TestDesignFile::exampleSelectionShowsItsOverview()
{
    // The tutorial page shows the overview of the tutorial the file selects, as when the user
    // picks it.
    writeBytes(path("tutorial.kwd"), "KEST AMPWRIGHT SAVED PREFERENCES\n"
                                     "Version: 8.2.0\n"
                                     "ExampleSelection: 3\n");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QString first = w.ui->ExDesc->toPlainText();
    w.fileName = path("tutorial.kwd");
    w.openFile();
    QCOMPARE(w.ui->ExampleSelection->currentIndex(), 3);
    QCOMPARE(w.ui->ExDesc->toPlainText(),
             examples::readDescription(examples::overviewNumber(3)));
    QVERIFY(w.ui->ExDesc->toPlainText() != first);
}

// The window opens a design file named on the program's command line, and a test function
// named on this one ("tst_designfile release6Load") is none: the application gets the program's
// name alone, QtTest every argument.
int main(int argc, char *argv[])
{
    int appArgc = 1;
    QApplication app(appArgc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDesignFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_designfile.moc"
