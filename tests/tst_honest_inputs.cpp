// Whatever is typed into a field, or read from a design file, what the window shows stays an
// honest figure: no "nan" or "inf", no prefix glued to a runaway exponent, no stand-in number
// such as the open-circuit value or a search's start value.
#include "app/window.h"
#include "pagekit/chartkit.h"
#include "soa/soapage.h"
#include "pwmcontrol/sconpage.h"
#include "designfile/designformat.h"
#include "soa/loadcalc.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <qcustomplot.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

// What an engineer may type into any field.
const QStringList kTypedValues = {"",      "-",    "abc",    "0",      "-1",  "-1k",
                                  "short", "open", "1e308",  "1e-308", "nan", "inf",
                                  "1e308k"};

// Why a shown text is not an honest figure; empty when it is one.
QString fault(const QString &text)
{
    // Whole-word match only: the look-arounds reject a neighbouring letter, so "info" passes while
    // "nan W" and "-inf" match, because a space or '-' is not a letter.
    static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(nan|inf)(?![A-Za-z])"),
                                         QRegularExpression::CaseInsensitiveOption);
    // An exponent in front of a prefix letter: the ladder ran off its end ("1.59e+08 fF",
    // "1e-293 fHz"); "1e-05 fV" is the formatters' own way of writing 1e-20 V.
    static const QRegularExpression prefixed(
        QStringLiteral("\\d(?:\\.\\d+)?e([+-]\\d+) ?[fpnu\u00b5mkMGT]"));
    // Only positive exponents are captured, as digits without the sign. The "runaway magnitude"
    // check below flags 10 or more, so "1e+03 Hz" (3) passes and "3e+16 V" (16) fails.
    static const QRegularExpression exponent(QStringLiteral("\\d(?:\\.\\d+)?e\\+(\\d+)"));
    // Matches the texts that the detector rows call the open-circuit value ("4.29 GOhm") and the
    // search start ("-1e+09"), in the forms listed here.
    static const QRegularExpression sentinel(
        QStringLiteral("4\\.29 ?G|4294967|4\\.29497e\\+09|-1e\\+09"));

    if (word.match(text).hasMatch())
        return QStringLiteral("not a number");
    // Every exponent glued to a prefix letter is tested, not just the first. "-1.59e+08 fF"
    // captures "+08", which reads as 8 (at least 5, so garbled). "1e-05 fV" gives -5 and passes.
    // "4.39e-289 fW" gives -289 (-10 or less, so garbled).
    QRegularExpressionMatchIterator it = prefixed.globalMatch(text);
    while (it.hasNext())
        if (const int e = it.next().captured(1).toInt(); e >= 5 || e <= -10)
            return QStringLiteral("garbled prefix");
    // The iterator is reused for a second pass over the same text with the plain exponent pattern.
    it = exponent.globalMatch(text);
    while (it.hasNext())
        if (it.next().captured(1).toInt() >= 10) // no quantity on these pages is that large
            return QStringLiteral("runaway magnitude");
    // Reached only when no other check matched; an empty result means the line counts as honest.
    if (sentinel.match(text).hasMatch())
        return QStringLiteral("stand-in value");
    return QString();
}

// Gives a widget's own object name or, when it has none, "(child of X)" for its nearest named
// ancestor. The result is empty when no object up the chain is named.
QString nameOf(const QObject *o)
{
    QString name = o->objectName();
    for (const QObject *p = o->parent(); name.isEmpty() && p; p = p->parent())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("(child of %1)").arg(p->objectName());
    return name;
}

// A text the window shows that a refresh may have written, by the widget that shows it. An
// input (an editable field, a schematic value the user clicks to change) may hold what was
// typed or read as it is.
struct Shown
{
    // `where` is the name from nameOf plus an optional kind suffix; `text` may span several lines,
    // which Findings splits.
    QString where, text;
    // Only inputs are exempt from the echo rule in Findings::add; everything else must be honest
    // whatever was typed.
    bool input = false;
};

// `typedInto` is left out because it holds the typed text verbatim. Passing nullptr leaves nothing
// out. Labels, text edits and cells are never inputs; editable line edits and chart text items
// are.
QList<Shown> shownTexts(QWidget *window, const QLineEdit *typedInto)
{
    QList<Shown> texts;
    for (QLabel *l : window->findChildren<QLabel *>())
        texts.append({nameOf(l), l->text()});
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e != typedInto)
            texts.append({nameOf(e), e->text(), !e->isReadOnly()});
    for (QTextEdit *t : window->findChildren<QTextEdit *>())
        texts.append({nameOf(t), t->toPlainText()});
    for (QPlainTextEdit *t : window->findChildren<QPlainTextEdit *>())
        texts.append({nameOf(t), t->toPlainText()});
    for (QCustomPlot *plot : window->findChildren<QCustomPlot *>())
        for (int i = 0; i < plot->itemCount(); ++i)
            if (auto *item = qobject_cast<QCPItemText *>(plot->item(i)))
                texts.append({nameOf(plot) + QStringLiteral(" text"), item->text(), true});
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        // Popup views inside combo boxes are skipped, and so are views without a model; every
        // other view contributes each cell's display text, row by row.
        if (!model || qobject_cast<QComboBox *>(view->parent()))
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                texts.append({nameOf(view) + QStringLiteral(" cell"),
                              model->index(r, c).data().toString()});
    }
    return texts;
}

// Closes every modal dialog a refresh opens and keeps its text, so that it is checked too.
class DialogCloser
{
public:
    // Modal dialogs run their own event loop, so this timer keeps firing while a refresh is
    // blocked in exec(). Every 5 ms it rejects whatever modal dialog is active, so the test never
    // hangs waiting for a click.
    DialogCloser()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Only message boxes have their text kept; other dialogs are closed unread.
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                messages << box->text();
            dialog->reject();
        });
        timer.start();
    }
    // Filled by the timer, drained by Findings::scan, which clears it after reporting.
    QStringList messages;

private:
    // Runs from construction until the closer is destroyed, so a closer must exist before any call
    // that may open a dialog.
    QTimer timer;
};

// Findings, each once: where it shows, what it shows, what made it show.
class Findings
{
public:
    // `echo`: the value an input may repeat on a line of its own.
    void scan(QWidget *window, const QLineEdit *typedInto, const QString &cause,
              DialogCloser &dialogs, const QString &echo = QString())
    {
        // The echo applies only to inputs. Labels and cells get an empty echo, so they are always
        // checked.
        for (const Shown &shown : shownTexts(window, typedInto))
            add(shown.where, shown.text, cause, shown.input ? echo : QString());
        for (const QString &message : dialogs.messages)
            add(QStringLiteral("message box"), message, cause, QString());
        // Clearing here ties each message to the cause that produced it and stops it being
        // reported again on the next scan.
        dialogs.messages.clear();
    }
    void report() const
    {
        // Nothing found: the test passes silently.
        if (lines.isEmpty())
            return;
        // QFAIL returns from report() only, which is why each test calls report() as its last
        // step. It lists every finding at once rather than stopping at the first.
        QFAIL(qPrintable(QStringLiteral("%1 dishonest texts:\n").arg(lines.size()) +
                         lines.join(QLatin1Char('\n'))));
    }

private:
    void add(const QString &where, const QString &text, const QString &cause, const QString &echo)
    {
        // Each line is judged on its own. The echo exemption needs the whole line to equal the
        // echo exactly, so "nan V" on an input still counts when the echo is "nan".
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString why = fault(line);
            if (why.isEmpty() || (!echo.isEmpty() && line == echo))
                continue;
            // The key leaves out the cause, so a fault that persists across many typed values is
            // listed once, with the first cause that showed it.
            const QString key = where + QLatin1Char('|') + line.trimmed();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            // Long lines are cut to 120 characters so one runaway text cannot swamp the failure
            // message.
            lines << QStringLiteral("  %1: %2 \"%3\"  after %4")
                         .arg(why, where, line.trimmed().left(120), cause);
        }
    }
    // Keys of findings already listed, widget plus trimmed line.
    QSet<QString> seen;
    // One formatted entry per finding, in the order found.
    QStringList lines;
};

// The fields of a page a user can type into.
QList<QLineEdit *> typableFields(QWidget *page)
{
    // Line edits inside combo boxes and spin boxes are skipped. Unnamed fields are also skipped,
    // since the name is what the cause text reports.
    QList<QLineEdit *> fields;
    for (QLineEdit *e : page->findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(e->parent()) || qobject_cast<QAbstractSpinBox *>(e->parent()))
            continue;
        // Disabled and read-only fields are left out, as a user could not type into them.
        if (!e->isEnabled() || e->isReadOnly() || e->objectName().isEmpty())
            continue;
        fields << e;
    }
    // Sorting by object name fixes the order fields are visited, and so the order findings and
    // causes appear, whatever order findChildren returns.
    std::sort(fields.begin(), fields.end(),
              [](QLineEdit *a, QLineEdit *b) { return a->objectName() < b->objectName(); });
    return fields;
}

// setText alone does not emit textEdited, so both signals are emitted by hand to drive the same
// handlers as a user typing and then leaving the field.
void enter(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->textEdited(text);
    emit edit->editingFinished();
}

// Types every value into each field in turn, scanning the window after each; each field gets
// its text back before the next.
void typeEverything(QWidget *window, const QList<QLineEdit *> &fields, DialogCloser &dialogs,
                    Findings &findings)
{
    // Fields are visited in the order given; a field disabled by an earlier field's value is
    // skipped at the time it comes up.
    for (QLineEdit *edit : fields) {
        if (!edit->isEnabled()) continue; // a choice made earlier in the run greyed it out
        // Saved before any typing so the field can be put back afterwards.
        const QString original = edit->text();
        for (const QString &typed : kTypedValues) {
            enter(edit, typed);
            findings.scan(window, edit,
                          QStringLiteral("%1 = \"%2\"").arg(edit->objectName(), typed), dialogs);
        }
        // Restoring through enter() re-runs the handlers, so the next field is tried against the
        // start-up values rather than the last hostile value ("1e308k").
        enter(edit, original);
    }
}

} // namespace

class TestHonestInputs : public QObject
{
    Q_OBJECT

private slots:
    void detector_data();
    void detector();
    void typedValues_data();
    void typedValues();
    void designFileValues_data();
    void designFileValues();
    void loadCalcTypedValues();
    void signalTypedValues_data();
    void signalTypedValues();
    void hostileTexts_data();
    void hostileTexts();
};

// Each row pins down one decision of fault(): which shown texts must pass and which must be
// flagged.
void TestHonestInputs::detector_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dishonest");
    QTest::newRow("plain figure") << "3.07 W" << false;
    QTest::newRow("decade edge") << "1e+03 Hz" << false;
    // The no-result placeholder is what pages show instead of a bad figure, so it must never count
    // as a fault.
    QTest::newRow("placeholder") << eng::noResultText() << false;
    QTest::newRow("info is a word") << "See the info tab" << false;
    QTest::newRow("nan") << "nan W" << true;
    QTest::newRow("minus inf") << "Ideal: -inf A/V" << true;
    QTest::newRow("glued prefix") << "-1.59e+08 fF" << true;
    QTest::newRow("below femto") << "1e-05 fV" << false;
    QTest::newRow("far below femto") << "4.39e-289 fW RMS" << true;
    QTest::newRow("runaway") << "Most Efficient Supplies: 3e+16 V" << true;
    QTest::newRow("open circuit shown") << "4.29 GOhm" << true;
    QTest::newRow("search start") << "-1e+09" << true;
}

// Only whether a reason is given is compared, not which reason.
void TestHonestInputs::detector()
{
    QFETCH(QString, text);
    QFETCH(bool, dishonest);
    QCOMPARE(!fault(text).isEmpty(), dishonest);
}

// A throwaway window is built only to find which pages have typable fields; each row carries the
// page index because the test builds a new window.
void TestHonestInputs::typedValues_data()
{
    QTest::addColumn<int>("page");
    // This window is destroyed when the function returns, before any test row runs.
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    for (int i = 0; i < w.ui->Page->count(); ++i) {
        QWidget *page = w.ui->Page->widget(i);
        if (!typableFields(page).isEmpty())
            QTest::newRow(qPrintable(page->objectName())) << i;
    }
}

// Each page gets a fresh window, so values typed on one page cannot leak into another's results.
void TestHonestInputs::typedValues()
{
    QFETCH(int, page);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.resize(1366, 720);
    w.ui->Page->setCurrentIndex(page);
    DialogCloser dialogs;
    Findings findings;
    // The start-up scan, with no field excluded, catches faults that are present before anything
    // is typed.
    findings.scan(&w, nullptr, QStringLiteral("start-up"), dialogs);
    typeEverything(&w, typableFields(w.ui->Page->widget(page)), dialogs, findings);
    findings.report();
}

// The values mirror kTypedValues without "-", "-1k" and "1e-308", and add "-1e308". Each row is
// named by its value, so one row's name is empty.
void TestHonestInputs::designFileValues_data()
{
    QTest::addColumn<QString>("typed");
    for (const char *typed :
         {"0", "-1", "abc", "short", "open", "1e308", "", "nan", "inf", "1e308k", "-1e308"})
        QTest::newRow(typed) << QString::fromLatin1(typed);
}

// Saves the start-up design, rewrites its numeric values to `typed`, then opens the result in a
// second window and scans every page.
void TestHonestInputs::designFileValues()
{
    // Every value of the start-up design that reads as a number is replaced by `typed`.
    QFETCH(QString, typed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.kwd"));
    QByteArray bytes;
    {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        w.fileName = path;
        w.hasFileName = true;
        QVERIFY(w.saveEntries(false));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    // Entries are read as "key: values" lines; lines without ": " pass through unchanged.
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon < 0)
            continue;
        // Keys that are not known, and keys of Integer or Flag form, are left as saved; only the
        // remaining forms have their values replaced.
        const int k = designfile::currentKeyIndex(line.left(colon));
        if (k < 0 || designfile::currentKeys()[k].form == designfile::Form::Integer ||
            designfile::currentKeys()[k].form == designfile::Form::Flag)
            continue;
        // Values are split on single spaces. A token is replaced only when it is non-blank and
        // reads as a valid number, so words and empty tokens stay as saved.
        QStringList parts = line.mid(colon + 2).split(QLatin1Char(' '));
        for (QString &part : parts) {
            const eng::ReadResult r = eng::readNumber(part);
            if (!part.trimmed().isEmpty() && r.status == eng::ReadStatus::Valid)
                part = typed;
        }
        // The key and its ": " are kept exactly; only the value part is rebuilt.
        line = line.left(colon + 2) + parts.join(QLatin1Char(' '));
    }
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join(QLatin1Char('\n')).toLatin1());
    out.close();

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.resize(1366, 720);
    DialogCloser dialogs;
    // The list mimics a command line: program name first, then the file to open. The closer above
    // already runs, so any dialog raised while loading is dismissed and its message is kept.
    w.openCommandLineFile({QStringLiteral("ampwright"), path});
    Findings findings;
    // Each page is made current in turn before its scan. Passing `typed` as the echo lets an input
    // hold the loaded value verbatim.
    for (int i = 0; i < w.ui->Page->count(); ++i) {
        w.ui->Page->setCurrentIndex(i);
        findings.scan(&w, nullptr, QStringLiteral("opening a design holding \"%1\"").arg(typed),
                      dialogs, typed);
    }
    findings.report();
}

// The load calculator is tested as a standalone dialog, with no main window.
void TestHonestInputs::loadCalcTypedValues()
{
    LoadCalc dialog;
    DialogCloser dialogs;
    Findings findings;
    const QList<QLineEdit *> fields = typableFields(&dialog);
    // The count guards typableFields: if the dialog's fields stop being found, this fails rather
    // than passing with nothing typed.
    QCOMPARE(fields.size(), 12);
    typeEverything(&dialog, fields, dialogs, findings);
    findings.report();
}

void TestHonestInputs::signalTypedValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sine") << 0;
    QTest::newRow("trapezoid") << 1;
    QTest::newRow("uploaded") << 2;
}

// What the signal dialog stores as typed, as the SOA page then shows it.
void TestHonestInputs::signalTypedValues()
{
    // Each row sets SignalType to its number; the row names label the three signal kinds.
    QFETCH(int, kind);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.resize(1366, 720);
    w.ui->Page->setCurrentIndex(2);
    SOAPage *soa = w.findChild<SOAPage *>();
    // SignalType is set directly rather than through a widget.
    soa->SignalType = kind;
    DialogCloser dialogs;
    Findings findings;
    // Each stored signal text in turn takes every typed value and is then restored, so later
    // members are tried against the original values.
    for (QString *member : {&soa->SOAmaxOut, &soa->SOAminOut, &soa->SOAfreq, &soa->SOAtRise,
                            &soa->SOAtHigh, &soa->SOAtFall, &soa->SOAtLow, &soa->SOAcsvGain}) {
        const QString original = *member;
        for (const QString &typed : kTypedValues) {
            *member = typed;
            // Assigning a QString member triggers nothing, so the page is refreshed by hand before
            // each scan.
            soa->refreshSOA();
            findings.scan(&w, nullptr, QStringLiteral("a signal text \"%1\"").arg(typed), dialogs);
        }
        *member = original;
    }
    findings.report();
}

// Texts that once reached the screen as they were typed, or as an overflowing figure: each row
// says where it is entered, what it is, and what shows instead (the placeholder, or a read-out
// line), which note names the cause and which field turns red.
void TestHonestInputs::hostileTexts_data()
{
    QTest::addColumn<QString>("surface");     // loadcalc, readout, upload, designfile
    QTest::addColumn<QStringList>("entries"); // name=value, in order
    // The label that shows the result, a read-out line, "Vs supply" or "Vcc supply" for the
    // PWM control schematic's; empty where the page shows only the note.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");        // what it shows
    QTest::addColumn<QString>("note");        // the one-line note, exactly
    QTest::addColumn<QString>("red");         // the field that turns red; empty for none

    // Rows expect this placeholder where a figure cannot be shown honestly.
    const QString none = eng::noResultText();
    // Shared start of every load-calculator note for an impedance beyond 1 GΩ.
    const QString beyond = QStringLiteral("|Z| beyond 1 G\u03a9: ");
    // 1/(2π·1 kHz·1e-308 F) = 1.59e304 Ω.
    QTest::newRow("load calculator, C of 1e-308 F")
        << "loadcalc" << QStringList{"Cseries=1e-308"} << "Zseries" << none
        << "Series: " + beyond + "C too small for this frequency"
        << "Cseries";
    // 1/(2π·1e-300 Hz·1e-6 F) = 1.59e305 Ω, far beyond 1 GΩ, so the frequency field is blamed and
    // turns red.
    QTest::newRow("load calculator, 1 uF at 1e-300 Hz")
        << "loadcalc" << QStringList{"Cseries=1u", "Fseries=1e-300"} << "Zseries" << none
        << "Series: " + beyond + "frequency too low for this C"
        << "Fseries";
    // With the 1 kHz used above, 2π·1e3·1e308 exceeds the double range, so the reactance
    // overflows; here the angle label is the one checked.
    QTest::newRow("load calculator, L of 1e308 H")
        << "loadcalc" << QStringList{"Lseries=1e308"} << "thetaSeries" << none
        << "Series: " + beyond + "L too large for this frequency"
        << "Lseries";
    // 2π·1e308 Hz overflows on its own, before the 1 mH is applied.
    QTest::newRow("load calculator, frequency that overflows")
        << "loadcalc" << QStringList{"Lseries=1m", "Fseries=1e308"} << "Zseries" << none
        << "Series: " + beyond + "frequency too high"
        << "Fseries";
    QTest::newRow("load calculator, parallel R of 1e308")
        << "loadcalc" << QStringList{"Rparallel=1e308"} << "Zparallel" << none
        << "Parallel: " + beyond + "R too large"
        << "Rparallel";
    QTest::newRow("load calculator, parallel C of 1e-308 F")
        << "loadcalc" << QStringList{"Cparallel=1e-308"} << "Zparallel" << none
        << "Parallel: " + beyond + "C too small for this frequency"
        << "Cparallel";
    QTest::newRow("load calculator, Z1 of 1e308")
        << "loadcalc" << QStringList{"Z1=1e308"} << "Zresult" << none
        << "Z combination: " + beyond + "Z1 too large"
        << "Z1";
    QTest::newRow("load calculator, angle that overflows")
        << "loadcalc" << QStringList{"Z1=1", "Angle2=1e308"} << "AngleResult" << none
        << "Z combination: " + beyond + "angle 2 too large"
        << "Angle2";
    // For read-out rows, `shown` is a line index into the signal read-out text, where 1 is the
    // second line.
    QTest::newRow("signal read-out, nan levels")
        << "readout" << QStringList{"SOAmaxOut=nan", "SOAminOut=nan"} << "1"
        << none + " V to " + none + " V"
        << "Note: Max V_out is not a number."
        << "";
    QTest::newRow("signal read-out, level beyond any figure")
        << "readout" << QStringList{"SOAmaxOut=1e308"} << "3"
        << "(" + none + " V amplitude centered around " + none + " V)"
        << "Note: Max V_out is too large to be a figure."
        << "";
    QTest::newRow("signal read-out, frequency inf")
        << "readout" << QStringList{"SOAfreq=inf"} << "2" << none + " Hz"
        << "Note: Frequency is not a number."
        << "";
    // SignalType comes first so the scale factor is read as that of the uploaded signal.
    QTest::newRow("signal read-out, scale factor inf")
        << "readout" << QStringList{"SignalType=2", "SOAcsvGain=inf"} << "1"
        << "Scale Factor of " + none << "Note: Scale Factor is not a number."
        << "";
    // 5e-324 is the smallest positive double, so these time steps are as close together as doubles
    // allow.
    QTest::newRow("upload, times 5e-324 apart")
        << "upload" << QStringList{"0,1", "5e-324,2", "1e-323,3"} << ""
        << ""
        << "!!! Uploaded times lie too close together to resample: the previous signal is "
           "kept !!!"
        << "";
    QTest::newRow("upload, values too far apart")
        << "upload" << QStringList{"0,1e308", "1e-3,-1e308", "2e-3,0"} << ""
        << ""
        << "!!! Uploaded values are too large to resample: the previous signal is kept !!!"
        << "";
    // 1e999 cannot be held in a double at all, unlike the finite extremes of the row above.
    QTest::newRow("upload, value beyond the double range")
        << "upload" << QStringList{"0,1", "1e-3,1e999", "2e-3,0"} << ""
        << ""
        << "!!! The signal holds a value too large to compute with: the previous signal is "
           "kept !!!"
        << "";
    // The fluid check box entry comes first in the list, so the fan diameter takes effect when the
    // file is read.
    QTest::newRow("design file, fan diameter 1e20")
        << "designfile" << QStringList{"HSfluidCheckBox=1", "HSfanDia=1e20"} << "HSvolumeFlow"
        << none << "The fan opening is too large for a volume flow."
        << "HSfanDia";
    QTest::newRow("design file, fan side unreadable")
        << "designfile"
        << QStringList{"HSfluidCheckBox=1", "HSfanCirc=0", "HSfanRect=1", "HSfanX=abc"}
        << "HSvolumeFlow" << none << "The fan opening is not a size of 0 or more."
        << "HSfanX";
    QTest::newRow("design file, stability R_IN nan")
        << "designfile" << QStringList{"RinC=nan"} << "PhaseMargin" << none
        << "R_IN is not a number: 1/ß is unbounded"
        << "";
    QTest::newRow("design file, PWM control Vs nan")
        << "designfile" << QStringList{"SConVs=nan"} << "Vs supply" << none
        << "!!! Vs is not a number: the loop was not calculated !!!"
        << "SConVs";
    QTest::newRow("design file, PWM control Vcc inf")
        << "designfile" << QStringList{"SConVcc=inf"} << "Vcc supply" << none
        << "!!! Vcc is too large: the loop was not calculated !!!"
        << "SConVcc";
    QTest::newRow("design file, PWM control Vs open")
        << "designfile" << QStringList{"SConVs=open"} << "Vs supply" << none
        << "!!! Vs is open: the loop was not calculated !!!"
        << "SConVs";
    // For the Howland rows, the expected note begins with a tab and must match a whole shown line
    // including it.
    QTest::newRow("design file, Howland R_S nan")
        << "designfile" << QStringList{"IHCPRs=nan"} << "" << ""
        << "\tR_S is not a number: the transconductance is unbounded"
        << "";
    QTest::newRow("design file, Howland R_IN -1e308")
        << "designfile" << QStringList{"IHCPRin=-1e308"} << "" << ""
        << "\tR_IN is out of range: a resistance cannot be negative"
        << "";
}

// Each surface is set up and checked in its own branch: load calculator, SOA read-out, waveform
// upload, or a design file.
void TestHonestInputs::hostileTexts()
{
    QFETCH(QString, surface);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(QString, note);
    QFETCH(QString, red);
    // Red means the Text role of the palette is exactly Qt::red; other shades do not count.
    const auto isRed = [](QWidget *field) {
        return field->palette().color(QPalette::Text) == QColor(Qt::red);
    };

    if (surface == QLatin1String("loadcalc")) {
        LoadCalc dialog;
        for (const QString &entry : entries) {
            // The part before '=' names the field; section('=', 1) takes everything after the
            // first '='.
            auto *edit = dialog.findChild<QLineEdit *>(entry.section('=', 0, 0));
            QVERIFY2(edit, qPrintable(entry));
            // Only editingFinished is emitted here, which is what triggers the calculation in this
            // branch.
            edit->setText(entry.section('=', 1));
            emit edit->editingFinished();
        }
        QCOMPARE(dialog.findChild<QLabel *>(shown)->text(), text);
        // The result label must both show the placeholder and be styled red.
        QVERIFY(dialog.findChild<QLabel *>(shown)->styleSheet().contains(QLatin1String("red")));
        QCOMPARE(dialog.findChild<QLabel *>("calcNotes")->text(), note);
        QVERIFY(isRed(dialog.findChild<QLineEdit *>(red)));
        // Apart from the named field, no line edit may be red; an empty `red` would leave every
        // field checked this way.
        for (QLineEdit *other : dialog.findChildren<QLineEdit *>())
            QVERIFY2(other->objectName() == red || !isRed(other), qPrintable(other->objectName()));
        return;
    }

    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    SOAPage *soa = w.findChild<SOAPage *>();
    // Entries set the page's stored signal texts directly; names not listed here are ignored.
    if (surface == QLatin1String("readout")) {
        for (const QString &entry : entries) {
            const QString name = entry.section('=', 0, 0), value = entry.section('=', 1);
            if (name == QLatin1String("SignalType")) soa->SignalType = value.toInt();
            if (name == QLatin1String("SOAmaxOut")) soa->SOAmaxOut = value;
            if (name == QLatin1String("SOAminOut")) soa->SOAminOut = value;
            if (name == QLatin1String("SOAfreq")) soa->SOAfreq = value;
            if (name == QLatin1String("SOAcsvGain")) soa->SOAcsvGain = value;
        }
        soa->refreshSOA();
        const QStringList lines = w.ui->SOASignalReadout->toPlainText().split('\n');
        // value() yields an empty string for an index past the end, so a missing line fails the
        // comparison instead of crashing.
        QCOMPARE(lines.value(shown.toInt()), text);
        // The note may be on any line of the read-out, but must match one line exactly.
        QVERIFY2(lines.contains(note), qPrintable(lines.join('\n')));
        return;
    }

    QTemporaryDir dir;
    if (surface == QLatin1String("upload")) {
        const QString path = dir.filePath(QStringLiteral("samples.csv"));
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // Each entry becomes one "time,value" CSV row, with a trailing newline.
        csv.write(entries.join('\n').toLatin1() + '\n');
        csv.close();
        // A copy of the time samples before loading, so the check below can show the previous
        // signal was kept.
        const QVector<double> before = soa->SOAtime;
        soa->loadSOAwaveform(path);
        QCOMPARE(soa->SOAsignalNote, note);
        // The rejected upload must leave the time samples exactly as they were.
        QCOMPARE(soa->SOAtime, before);
        return;
    }

    // A design file: the window's own design with the entries' values in their lines.
    const QString path = dir.filePath(QStringLiteral("hostile.kwd"));
    w.fileName = path;
    w.hasFileName = true;
    QVERIFY(w.saveEntries(false));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    file.close();
    // Every line starting with "key: " gets the new value; the check below fails when the saved
    // design has no such key.
    for (const QString &entry : entries) {
        const QString key = entry.section('=', 0, 0) + QStringLiteral(": ");
        bool found = false;
        for (QString &line : lines)
            if (line.startsWith(key)) {
                line = key + entry.section('=', 1);
                found = true;
            }
        QVERIFY2(found, qPrintable(entry));
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are rejoined with '\n' and written as Latin-1, the same encoding used to read them.
    file.write(lines.join('\n').toLatin1());
    file.close();

    // A new window opens the changed file, so nothing from the saving window affects the result.
    const std::unique_ptr<Window> openedMade = makeMainWindow();
    Window &opened = *openedMade;
    DialogCloser dialogs;
    opened.openCommandLineFile({QStringLiteral("ampwright"), path});
    opened.ui->Page->setCurrentIndex(7);
    const SConPage &scon = *opened.findChild<SConPage *>();
    // The two supply rows are checked on chart text items of the PWM control page, not on labels.
    QCPItemText *supply = shown == QLatin1String("Vs supply")    ? scon.sconVsLabel.data()
                          : shown == QLatin1String("Vcc supply") ? scon.sconVccLabel.data()
                                                                 : nullptr;
    if (supply) {
        QCOMPARE(supply->text(), text);
        QCOMPARE(supply->color(), QColor(Qt::red));
    } else if (!shown.isEmpty()) {
        QCOMPARE(opened.findChild<QLabel *>(shown)->text(), text);
    }
    // Notes are gathered line by line from every label, text edit and chart note in the window, so
    // the expected note must equal one whole line.
    QStringList notes;
    for (QLabel *label : opened.findChildren<QLabel *>())
        notes << label->text().split('\n');
    for (QTextEdit *edit : opened.findChildren<QTextEdit *>())
        notes << edit->toPlainText().split('\n');
    for (QCustomPlot *plot : opened.findChildren<QCustomPlot *>())
        notes << chartkit::chartNote(plot);
    QVERIFY2(notes.contains(note), qPrintable(notes.join('\n')));
    // Only rows naming a field check that it turns red; other fields are not checked here.
    if (!red.isEmpty()) QVERIFY(isRed(opened.findChild<QLineEdit *>(red)));
}

// QTEST_MAIN builds the application object that the widgets and the DialogCloser timer need.
QTEST_MAIN(TestHonestInputs)
#include "tst_honest_inputs.moc"
