// The Howland pump page in the window: the state after start-up, edits that recompute it,
// the part choice, the input mode, the automatic design, the sweep button, value editing on
// the schematic (dialog answers injected) and the transfer to and from the SOA page, also with
// the page alone behind a stand-in for the SOA page's port.
#include "soa/soapage.h"
#include "app/formbuild.h"
#include "app/window.h"
#include "app/resources.h"
#include "catalog/partlists.h"
#include "ihcp/howlandpage.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "soa/soaport.h"
#include "ihcp/pumplabels.h"
#include "ihcp/pumpmodel.h"
#include "pumpnodal.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>

namespace {

// Collects the names of every graph in index order, so a comparison against a list also checks the
// order in which the page added its curves.
QStringList graphNames(QCustomPlot *plot)
{
    QStringList names;
    for (int i = 0; i < plot->graphCount(); ++i)
        names << plot->graph(i)->name();
    return names;
}

// Only QCPItemText items contribute; lines, brackets and other item kinds are skipped, so the
// result lists the schematic's captions in item order.
QStringList itemTexts(QCustomPlot *plot)
{
    QStringList texts;
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *t = qobject_cast<QCPItemText *>(plot->item(i))) texts << t->text();
    }
    return texts;
}

// Returns the first text item whose text matches exactly, or nullptr; callers that dereference the
// result rely on that caption being on the schematic.
QCPItemText *textItem(QCustomPlot *plot, const QString &text)
{
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *t = qobject_cast<QCPItemText *>(plot->item(i));
        if (t && t->text() == text) return t;
    }
    return nullptr;
}

// The page marks a field by its palette's Text colour, so tests compare this against Qt::red for a
// refused value and Qt::black for an accepted one.
QColor fieldColour(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text);
}

// Runs `act` on the next modal dialog as soon as it is shown; counts the dialogs it saw.
int dialogsSeen = 0;
// The counter is reset in init(), so clickWithTheMouse and clickOnPlainTextOpensNothing see only
// the dialogs of their own test; the handler given here runs synchronously while the dialog is
// open.
void onNextDialog(std::function<void(QDialog *)> act)
{
    // The action is copied into the wrapper, but a handler that captures test locals by reference
    // still needs those locals to outlive the call that opens the dialog.
    windowtest::onNextDialog([act](QDialog *dialog) {
        ++dialogsSeen;
        act(dialog);
    });
}

// The colour of the notes' paragraph that reads `line`; invalid when there is none.
QColor noteColour(QTextBrowser *notes, const QString &line)
{
    // A block matches only if its whole text equals the line; the colour read is that of its first
    // fragment, so a line coloured in parts reports the colour of its start.
    for (QTextBlock b = notes->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text() == line) return b.begin().fragment().charFormat().foreground().color();
    }
    // An invalid colour doubles as "no such line", which is how unusableValues tests whether a
    // verdict line was written at all.
    return QColor();
}

// No figure of the page may read as a number that is none.
void verifyNoNonNumbers(const QString &text)
{
    // Each line is checked on its own for the lowercase substrings, so a failure message names the
    // exact line that holds the bad figure.
    for (const QString &line : text.split('\n')) {
        QVERIFY2(!line.contains(QLatin1String("inf")) && !line.contains(QLatin1String("nan")),
                 qPrintable(line));
    }
}

// The notes as lines; section headings in their order.
QStringList headings(const QString &notes)
{
    QStringList out;
    // A heading is any non-empty line that does not begin with a tab or a space; the detail lines
    // of the notes are all indented with a tab, and "Notes:" counts as the first heading.
    for (const QString &line : notes.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('\t') && !line.startsWith(' ')) out << line;
    }
    return out;
}

// The SOA page as the pump page sees it: the point it offers, the points it was handed.
class SoaStandIn : public QObject, public soa::SoaPort
{
public:
    // Returned as is by operatingPoint(); a test fills it before pressing import to decide what
    // the pump page takes over.
    soa::OperatingPoint offered;
    // Each point the page hands over by export is appended, so its size counts the exports and
    // stays empty when only importing.
    QVector<soa::OperatingPoint> taken;

    // A plain copy of offered, with no side effect, so an import leaves taken untouched.
    soa::OperatingPoint operatingPoint() const override { return offered; }
    void takeOperatingPoint(const soa::OperatingPoint &point) override { taken << point; }
};

// The pump page made by its maker in a form of its own, with no window around it: whatever it
// reaches of the SOA page, it reaches through the port.
class PumpAlone : public PageContext
{
public:
    // Order matters here: resources are set up before the form is built, the part lists are loaded
    // before the linear amplifier list fills the selector, and only then is the page made and
    // started on that form.
    explicit PumpAlone(bool withSoaPage) : withSoaPage(withSoaPage)
    {
        initAmpwrightResources();
        formbuild::build(ui, host);
        // The part lists must be loaded before partComboLists reads ampVector and pwmVector, or
        // the selector would stay empty.
        lists.loadPartLists();
        ui.IHCPampSelector->addItems(
            catalog::partComboLists(lists.ampVector, lists.pwmVector).linear);
        // makeHowlandPage hands back a base pointer; the static_cast relies on that maker always
        // building a HowlandPage.
        page = static_cast<HowlandPage *>(makeHowlandPage(&ui, *this, &host));
        // Starting draws and computes the page once; tests that count markModified calls set
        // modified back to 0 afterwards so only their own action is counted.
        page->start();
    }

    Ui_MainWindow ui;
    QMainWindow host;
    HowlandPage *page = nullptr;
    SoaStandIn soa;
    // Counts every markModified call the page makes; it stands where the window's designModified
    // flag is used in the full-window tests.
    int modified = 0;
    // Stays null unless the page asks for a page to be shown, which lets the port tests prove that
    // exporting and importing never switch pages from here.
    QWidget *shown = nullptr;

    const catalog::PartLists &parts() const override { return lists; }
    void markModified() override { ++modified; }
    // Always false, so no save prompt can ever block the page's refreshes in these tests.
    bool savePromptOpen() const override { return false; }
    void showPage(QWidget *formPage) override { shown = formPage; }
    QWidget *dialogParent() override { return &host; }
    // An empty name is returned every time; the page gets no design file from this context.
    QString designFileName() const override { return QString(); }

protected:
    // The objects the context exposes to the page; the port object is listed only when withSoaPage
    // is set, so without it the page finds nothing to exchange with.
    QVector<QObject *> pageObjects() const override
    {
        QVector<QObject *> objects = {page};
        // The method is const, so the member is const here; the cast gives the vector the
        // non-const pointer it holds.
        if (withSoaPage) objects << const_cast<SoaStandIn *>(&soa);
        return objects;
    }

private:
    // Fixed at construction and read by pageObjects() on every call.
    const bool withSoaPage;
    catalog::PartLists lists;
};

} // namespace

// Each test gets a freshly built main window from init(), with ui and pump borrowed from it; tests
// change page members and form widgets directly and read back labels, notes and plots.
class TestIhcpPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp();
    void editsRecompute_data();
    void editsRecompute();
    void partChange();
    void degenerateDesigns_data();
    void degenerateDesigns();
    void unusableValues_data();
    void unusableValues();
    void unusableCurrents_data();
    void unusableCurrents();
    void unsuitedAndUncompensatedParts();
    void inputModeMovesTheInput();
    void autoDesign();
    void autoDesignRefusesZeroTarget();
    void autoDesignRefusals_data();
    void autoDesignRefusals();
    void outputImpedanceAfterAuto();
    void sweepButton();
    void sweepOfBalancedPump_data();
    void sweepOfBalancedPump();
    void sweepWithNothingToSweep();
    void resistorDialog_data();
    void resistorDialog();
    void loadDialog_data();
    void loadDialog();
    void dampingAndCompensationDialogs();
    void clickWithTheMouse();
    void clickOnPlainTextOpensNothing();
    void prereleasedPartLeaves();
    void exportToSoa();
    void importFromSoa();
    void handsOverThroughThePort_data();
    void handsOverThroughThePort();
    void takesOverThroughThePort();
    void noSoaPageLeavesThePage();

private:
    // Owns the window for one test; cleanup() destroys it, which also frees the ui and pump that
    // point into it.
    std::unique_ptr<Window> w;
    // Borrowed from the window; valid only between init() and cleanup().
    Ui_MainWindow *ui = nullptr;
    // Found among the window's children, not owned here.
    HowlandPage *pump = nullptr;
};

void TestIhcpPage::initTestCase()
{
    // Set once for the whole run, before any window is made.
    windowtest::failOnUnboundSlots();
}

void TestIhcpPage::init()
{
    // A new window per test keeps one test's edits, dialogs and plot modes from leaking into the
    // next.
    w = makeMainWindow();
    ui = w->ui;
    // If the window holds no HowlandPage, QVERIFY ends the test here before any slot can
    // dereference a null pump.
    pump = w->findChild<HowlandPage *>();
    QVERIFY(pump);
    // Reset per test so dialog counts compare against the dialogs of this test alone.
    dialogsSeen = 0;
}

void TestIhcpPage::cleanup()
{
    // Pending handlers are dropped before the window goes, so one a test registered but no dialog
    // consumed cannot act on the next test's dialog.
    windowtest::dropPendingDialogHandlers();
    w.reset();
}

void TestIhcpPage::startUp()
{
    // LX26 is the part the page starts on; every default figure below is computed for it.
    QCOMPARE(ui->IHCPampSelector->currentText(), QStringLiteral("LX26"));
    // Option 0 is LX26's first compensation choice, the one without a capacitor.
    QCOMPARE(pump->CompOptionIHCP, 0);
    // Building and starting the window must not count as a change to the design.
    QVERIFY(!w->designModified);
    QVERIFY(pump->IHCPbodeTitle);
    QCOMPARE(pump->IHCPbodeTitle->text(), QStringLiteral("Bode Plot - Gain"));
    // The title must sit at layout element (0, 0), above the plot area, rather than merely exist.
    QCOMPARE(ui->IHCPbode->plotLayout()->element(0, 0),
             static_cast<QCPLayoutElement *>(pump->IHCPbodeTitle));

    // Defaults: inverting, 10k/10k/10k/1 ohm, 10 ohm load, +-2 A.
    const QString notes = ui->IHCPnotes->toPlainText();
    QCOMPARE(headings(notes), (QStringList{"Notes:", "TRANSCONDUCTANCE", "STABILITY",
                                           "MISCELLANEOUS DETAILS", "MAXIMUM BANDWIDTH"}));
    // With the defaults the transconductance is -R_FN/(R_IN R_S) = -10k/(10k * 1) = -1 A/V, and
    // the actual figure matches the ideal one.
    QVERIFY(notes.contains("\tIdeal: -1 A/V\n\tActual: -1 A/V\n"));
    QVERIFY(notes.contains("\tSTABLE\n"));
    // A resistive load and no damping network have no corners.
    QVERIFY(notes.contains("\t1/ß F_zero: none\n\t1/ß F_pole: none\n\t1/ß #2 F_zero: none\n"));
    verifyNoNonNumbers(notes);
    // The notes are rewritten from the top, so a fresh window shows them scrolled to 0.
    QCOMPARE(ui->IHCPnotes->verticalScrollBar()->value(), 0);
    // The input range is the current range divided by the transconductance: -2 A and 2 A over -1
    // A/V give 2 V and -2 V, listed in that order.
    QCOMPARE(pump->IHCPVinLabel->text(), QStringLiteral("V_IN = \n2 to -2 V"));
    // The same currents through the 10 Ω load give -20 V and 20 V, within the part's supply, so
    // the label stays black.
    QCOMPARE(pump->IHCPVloadLabel->text(), QStringLiteral("V at Load = \n-20 to 20 V"));
    QCOMPARE(pump->IHCPVloadLabel->color(), QColor(Qt::black));
    // In inverting mode the input label sits at y = 1000; inputModeMovesTheInput checks it moves
    // to -1000.
    QCOMPARE(pump->IHCPVinLabel->position->coords(), QPointF(-2300, 1000));

    QCOMPARE(graphNames(ui->IHCPbode),
             (QStringList{"Open Loop Gain", QStringLiteral("1/ß"), "V at Load"}));
    // Each Bode curve holds 128 points across the 1 Hz to 100 MHz axis checked next.
    QCOMPARE(ui->IHCPbode->graph(0)->dataCount(), 128);
    QCOMPARE(ui->IHCPbode->xAxis->range(), QCPRange(1, 1e8));
    QCOMPARE(ui->IHCPbode->yAxis->range(), QCPRange(-20, 140));

    // Resistor labels carry the value with its unit on one line and the tolerance in percent on
    // the next.
    QCOMPARE(pump->IHCPRinLabel->text(), QStringLiteral("10 kΩ\n0.1%"));
    QCOMPARE(pump->IHCPRsLabel->text(), QStringLiteral("1 Ω\n1%"));
    QCOMPARE(pump->IHCPRdLabel->text(), QStringLiteral("R_D\nopen"));
    QCOMPARE(pump->IHCPloadLabel->text(), QStringLiteral("10 Ω\n\n @ 1 kHz"));
    // LX26 has two compensation options, the first without a capacitor.
    QCOMPARE(pump->IHCPCcompLabel->text(), QStringLiteral("C_COMP\n0 pF"));
    QCOMPARE(ui->IHCPschematic->xAxis->range(), QCPRange(-4500, 7500));
    QCOMPARE(ui->IHCPschematic->yAxis->range(), QCPRange(-2100, 2300));

    // Refilling the part boxes (as at start, before the page is set up) runs no refresh.
    w->fillAllDropDownMenus();
    QVERIFY(!w->designModified);
}

void TestIhcpPage::editsRecompute_data()
{
    // Each row edits one field; the expected load-voltage label and the red marks on the
    // max-current field and load label follow.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vLoad");
    QTest::addColumn<bool>("maxRed");
    QTest::addColumn<bool>("loadRed");
    // LX26: 10 A peak, 100 V total supply.
    QTest::newRow("max current within the part") << "IHCPmaxIout"
                                                 << "5"
                                                 << "V at Load = \n-20 to 50 V" << false << false;
    // 12 A exceeds the 10 A peak, which reddens the field, and 12 A * 10 Ω = 120 V exceeds the 100
    // V supply, which reddens the load label.
    QTest::newRow("max current beyond peak and supply")
        << "IHCPmaxIout"
        << "12"
        << "V at Load = \n-20 to 120 V" << true << true;
    // A minimum of 0 A gives 0 V, and the default maximum of 2 A gives 20 V.
    QTest::newRow("min current") << "IHCPminIout"
                                 << "0"
                                 << "V at Load = \n0 to 20 V" << false << false;
    // The transconductance field is the target for the auto design; editing it recomputes the page
    // but leaves the circuit, and so the -20 to 20 V range, unchanged.
    QTest::newRow("transconductance field") << "IHCPtrans"
                                            << "3"
                                            << "V at Load = \n-20 to 20 V" << false << false;
}

void TestIhcpPage::editsRecompute()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, vLoad);
    QFETCH(bool, maxRed);
    QFETCH(bool, loadRed);
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    // Clearing first means the "Notes:" check below can only pass if the edit wrote the notes
    // anew.
    ui->IHCPnotes->clear();
    edit->setText(text);
    // setText alone does not emit editingFinished, so the signal is emitted by hand to run the
    // page's handler.
    emit edit->editingFinished();
    QVERIFY(w->designModified);
    QVERIFY(ui->IHCPnotes->toPlainText().startsWith("Notes:"));
    QCOMPARE(pump->IHCPVloadLabel->text(), vLoad);
    // QColor(255, 0, 0) is the same colour as Qt::red; the load label is compared to it when
    // loadRed is set.
    QCOMPARE(pump->IHCPVloadLabel->color(), loadRed ? QColor(255, 0, 0) : QColor(Qt::black));
    QCOMPARE(fieldColour(ui->IHCPmaxIout), maxRed ? QColor(Qt::red) : QColor(Qt::black));
}

void TestIhcpPage::partChange()
{
    // A non-zero option is set first so the test can show that choosing another part resets it to
    // 0.
    pump->CompOptionIHCP = 1;
    w->designModified = false;
    const QString before = ui->IHCPnotes->toPlainText();
    ui->IHCPampSelector->setCurrentText("KW314");
    QCOMPARE(pump->CompOptionIHCP, 0);
    QVERIFY(w->designModified);
    QCOMPARE(pump->IHCPCcompLabel->text(), QStringLiteral("C_COMP\n4.7 pF"));
    // Another part, another loop: 110 dB and its own poles.
    QCOMPARE(ui->IHCPbode->graph(0)->data()->at(0)->value, 110.0);
    QVERIFY(ui->IHCPnotes->toPlainText() != before);
}

void TestIhcpPage::degenerateDesigns_data()
{
    // Each row puts one bad or extreme value straight into a page member, bypassing the dialogs
    // that would check it.
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::newRow("input resistors shorted") << "IHCPRin"
                                             << "short";
    QTest::newRow("no sense resistor") << "IHCPRs"
                                       << "0";
    QTest::newRow("open load") << "IHCPRload"
                               << "open";
    QTest::newRow("zero frequency") << "IHCPFreq"
                                    << "0";
    QTest::newRow("unreadable feedback resistor") << "IHCPRfn"
                                                  << "abc";
    QTest::newRow("open series capacitance") << "IHCPCload"
                                             << "open";
    QTest::newRow("net positive feedback") << "IHCPRfp"
                                           << "100";
    // LX26 has two compensation options, so index 7 points past them.
    QTest::newRow("compensation option the part lacks") << "CompOptionIHCP"
                                                        << "7";
}

void TestIhcpPage::degenerateDesigns()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    // The compensation option is an int; every other row names a QString member, chosen by the
    // chain below, which falls through to IHCPRfp for the last name.
    if (member == "CompOptionIHCP")
        pump->CompOptionIHCP = text.toInt();
    else
        *(member == "IHCPRin"     ? &pump->IHCPRin
          : member == "IHCPRs"    ? &pump->IHCPRs
          : member == "IHCPRload" ? &pump->IHCPRload
          : member == "IHCPFreq"  ? &pump->IHCPFreq
          : member == "IHCPRfn"   ? &pump->IHCPRfn
          : member == "IHCPCload" ? &pump->IHCPCload
                                  : &pump->IHCPRfp) = text;
    // Both modes, schematic and all: nothing may fail, every section is still written.
    for (int mode = 0; mode < 2; ++mode) {
        // Drawing first rebuilds the schematic and its labels, which the refresh then fills.
        pump->drawIHCP();
        pump->refreshIHCP();
        // Every section heading must still be written, in order, whatever the bad value.
        QCOMPARE(headings(ui->IHCPnotes->toPlainText()),
                 (QStringList{"Notes:", "TRANSCONDUCTANCE", "STABILITY", "MISCELLANEOUS DETAILS",
                              "MAXIMUM BANDWIDTH"}));
        for (int g = 0; g < ui->IHCPbode->graphCount(); ++g) {
            for (auto it = ui->IHCPbode->graph(g)->data()->constBegin();
                 it != ui->IHCPbode->graph(g)->data()->constEnd(); ++it)
                QVERIFY(std::isfinite(it->value) || std::isnan(it->value));
        }
        // The click at the end of each pass switches plot mode, so the first pass runs with the
        // Bode plot the window starts with and the second with the load sweep.
        ui->IHCPsweepButton->click();
    }
    // With an option the part lacks, the label falls back to the 0 pF of LX26's first option.
    if (member == "CompOptionIHCP")
        QCOMPARE(pump->IHCPCcompLabel->text(), QStringLiteral("C_COMP\n0 pF"));
}

void TestIhcpPage::unusableValues_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    // The named note must appear and be red; it is matched as a whole line.
    QTest::addColumn<QString>("why");      // the note that names the value
    QTest::addColumn<bool>("circuit");     // false: nothing of the pump is computed
    // Lines whose figure must be replaced by the red placeholder, beyond the note itself.
    QTest::addColumn<QStringList>("none"); // further lines that show the placeholder
    // Zero, short and empty all read as R_IN = 0 and share this one note.
    const QString rin0 = QStringLiteral("\tR_IN is 0: the transconductance is unbounded");
    // When the pump cannot be computed at all, every figure of the transconductance and stability
    // sections shows the placeholder.
    const QStringList all = {"\tIdeal: —",
                             "\tActual: —",
                             "\tWorst Case: —",
                             "\tOutput Impedance: —",
                             "\tEquiv. Output Capacitance: —",
                             "\tRate of Closure: —",
                             "\t1/ß F_zero: —"};
    QTest::newRow("R_IN 0") << "IHCPRin"
                            << "0" << rin0 << false << all;
    QTest::newRow("R_IN short") << "IHCPRin"
                                << "short" << rin0 << false << all;
    QTest::newRow("R_IN empty") << "IHCPRin"
                                << "" << rin0 << false << all;
    QTest::newRow("R_IN negative")
        << "IHCPRin"
        << "-10k" << QStringLiteral("\tR_IN is -10 kΩ: a resistance cannot be negative") << false
        << all;
    QTest::newRow("R_S 0") << "IHCPRs"
                           << "0" << QStringLiteral("\tR_S is 0: the transconductance is unbounded")
                           << false << all;
    QTest::newRow("R_FP unreadable")
        << "IHCPRfp"
        << "abc" << QStringLiteral("\tR_FP cannot be read") << false << all;
    QTest::newRow("negative frequency")
        << "IHCPFreq"
        << "-1k" << QStringLiteral("\tF is -1 kHz: a frequency cannot be negative") << false << all;
    // A 200 % band reaches 0 Ω, so only the worst-case figure is refused; the rest of the pump is
    // still computed.
    QTest::newRow("tolerance of 200 %")
        << "IHCPRsT"
        << "200" << QStringLiteral("\tThe tolerance of R_S is 100 % or more: its band reaches 0 Ω")
        << true << QStringList{"\tWorst Case: —"};
    // An open load is a design, not a fault: the pump is computed, only the load voltage and
    // the input voltage that would drive a current into it cannot be.
    const QString open = QStringLiteral("\tThe load is open: no current can flow into it");
    QTest::newRow("series C 0") << "IHCPCload"
                                << "0" << open << true << QStringList();
    QTest::newRow("series C open") << "IHCPCload"
                                   << "open" << open << true << QStringList();
    QTest::newRow("load open") << "IHCPRload"
                               << "open" << open << true << QStringList();
}

void TestIhcpPage::unusableValues()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    QFETCH(QString, why);
    QFETCH(bool, circuit);
    QFETCH(QStringList, none);
    // A pointer to the member under test is picked by name; the last branch covers IHCPRload.
    QString *value = member == "IHCPRin"     ? &pump->IHCPRin
                     : member == "IHCPRs"    ? &pump->IHCPRs
                     : member == "IHCPRfp"   ? &pump->IHCPRfp
                     : member == "IHCPFreq"  ? &pump->IHCPFreq
                     : member == "IHCPRsT"   ? &pump->IHCPRsT
                     : member == "IHCPCload" ? &pump->IHCPCload
                                             : &pump->IHCPRload;
    *value = text;
    // Both plot modes are checked, the sweep button at the end of the first pass switching to the
    // sweep.
    for (int mode = 0; mode < 2; ++mode) {
        pump->drawIHCP();
        pump->refreshIHCP();
        const QString notes = ui->IHCPnotes->toPlainText();
        verifyNoNonNumbers(notes);
        // Comparing against red also fails when the line is missing, since a missing line gives an
        // invalid colour.
        QCOMPARE(noteColour(ui->IHCPnotes, why), QColor(Qt::red));
        for (const QString &line : none)
            QCOMPARE(noteColour(ui->IHCPnotes, line), QColor(Qt::red));
        // Only a loop that was analysed has a verdict.
        QCOMPARE(noteColour(ui->IHCPnotes, "\tCOULD NOT BE ANALYSED").isValid(), !circuit);
        QCOMPARE(noteColour(ui->IHCPnotes, "\tSTABLE").isValid(), circuit);
        if (!circuit) {
            // Without a transconductance no input voltage can be derived for any current.
            QCOMPARE(pump->IHCPVinLabel->text(), QStringLiteral("V_IN = \n—"));
            QCOMPARE(pump->IHCPVinLabel->color(), QColor(255, 0, 0));
        }
        if (member == "IHCPCload" || member == "IHCPRload") {
            QCOMPARE(pump->IHCPVloadLabel->text(), QStringLiteral("V at Load = \n—"));
            QCOMPARE(pump->IHCPVloadLabel->color(), QColor(255, 0, 0));
            QCOMPARE(pump->IHCPVinLabel->text(), QStringLiteral("V_IN = \n—"));
            // An open load is not the load label's fault, so that label stays black while both
            // voltage labels go red.
            QCOMPARE(pump->IHCPloadLabel->color(), QColor(Qt::black));
            QVERIFY(notes.contains("\t1/ß F_zero: none\n"));
        }
        // The value's label is marked on the schematic.
        QCPItemText *label = member.startsWith("IHCPRin")  ? pump->IHCPRinLabel.data()
                             : member.startsWith("IHCPRs") ? pump->IHCPRsLabel.data()
                             : member == "IHCPRfp"         ? pump->IHCPRfpLabel.data()
                             : member == "IHCPFreq"        ? pump->IHCPloadLabel.data()
                                                           : nullptr;
        if (label) QCOMPARE(label->color(), QColor(255, 0, 0));
        // R_IN appears twice on the schematic, and both labels carry the mark.
        if (member == "IHCPRin") QCOMPARE(pump->IHCPRipLabel->color(), QColor(255, 0, 0));
        for (QCPItemText *v : {pump->IHCPVinLabel.data(), pump->IHCPVloadLabel.data()})
            QVERIFY2(!v->text().contains("inf") && !v->text().contains("nan"),
                     qPrintable(v->text()));
        // No curve holds a point that is not a number; a refused loop draws only the amplifier.
        for (int g = 0; g < ui->IHCPbode->graphCount(); ++g) {
            for (auto it = ui->IHCPbode->graph(g)->data()->constBegin();
                 it != ui->IHCPbode->graph(g)->data()->constEnd(); ++it)
                QVERIFY(std::isfinite(it->value));
        }
        // Checked only in Bode mode, since the sweep draws its own single curve.
        if (!circuit && !pump->sweepIHCP)
            QCOMPARE(graphNames(ui->IHCPbode), QStringList{"Open Loop Gain"});
        ui->IHCPsweepButton->click();
    }
}

void TestIhcpPage::unusableCurrents_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Each row is text that cannot serve as a current, in one of the two current fields.
    QTest::newRow("unreadable") << "IHCPmaxIout"
                                << "abc";
    QTest::newRow("a sign alone") << "IHCPmaxIout"
                                  << "-";
    QTest::newRow("open") << "IHCPmaxIout"
                          << "open";
    QTest::newRow("inf") << "IHCPminIout"
                         << "inf";
    // 1e308 times the kilo prefix is about 1e311, beyond the largest double.
    QTest::newRow("beyond the prefix") << "IHCPminIout"
                                       << "1e308k";
    // 1e308 still fits in a double but is refused as a current all the same.
    QTest::newRow("huge") << "IHCPmaxIout"
                          << "1e308";
}

void TestIhcpPage::unusableCurrents()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    auto *edit = w->findChild<QLineEdit *>(field);
    edit->setText(text);
    emit edit->editingFinished();
    QCOMPARE(fieldColour(edit), QColor(Qt::red));
    // The note names the field by its caption, not by its widget name.
    const QString caption = field == "IHCPmaxIout" ? "Max I_out" : "Min I_out";
    QCOMPARE(noteColour(ui->IHCPnotes, QStringLiteral("\t%1 is not a usable current").arg(caption)),
             QColor(Qt::red));
    QCOMPARE(pump->IHCPVinLabel->text(), QStringLiteral("V_IN = \n—"));
    QCOMPARE(pump->IHCPVloadLabel->text(), QStringLiteral("V at Load = \n—"));
    QCOMPARE(pump->IHCPVloadLabel->color(), QColor(255, 0, 0));
    // The power in the sense resistor needs a current, so it is refused too.
    QCOMPARE(noteColour(ui->IHCPnotes, "\tRMS Power in R_sense: —"), QColor(Qt::red));
    // The pump itself does not depend on the currents.
    QVERIFY(ui->IHCPnotes->toPlainText().contains("\tIdeal: -1 A/V\n"));
    QVERIFY(noteColour(ui->IHCPnotes, "\tSTABLE").isValid());
    verifyNoNonNumbers(ui->IHCPnotes->toPlainText());

    // A usable current again: the figures come back.
    edit->setText("1");
    emit edit->editingFinished();
    QCOMPARE(fieldColour(edit), QColor(Qt::black));
    QVERIFY(!pump->IHCPVloadLabel->text().contains(eng::noResultText()));
}

void TestIhcpPage::unsuitedAndUncompensatedParts()
{
    // KW349 takes only its non-inverting input.
    ui->IHCPampSelector->setCurrentText("KW349");
    // An unsuited part leaves only the warning on the schematic, with no wires or labels.
    QCOMPARE(itemTexts(ui->IHCPschematic),
             QStringList{"This product is not recommended for IHCP operation. \n"
                         "Please select a different amplifier."});
    QCOMPARE(ui->IHCPschematic->graphCount(), 0);
    // The label handles are null because no schematic was drawn for this part.
    QVERIFY(!pump->IHCPRinLabel && !pump->IHCPVinLabel && !pump->IHCPVloadLabel);
    // The page is still computed.
    QVERIFY(ui->IHCPnotes->toPlainText().contains("MAXIMUM BANDWIDTH"));

    // LX21: one compensation option of 0 pF, so no C_COMP at all.
    ui->IHCPampSelector->setCurrentText("LX21");
    // Drawing resumes as soon as a suited part is chosen.
    QVERIFY(pump->IHCPRinLabel);
    QVERIFY(!pump->IHCPCcompLabel);
    QVERIFY(!itemTexts(ui->IHCPschematic).join('|').contains("C_COMP"));
}

void TestIhcpPage::inputModeMovesTheInput()
{
    // Recorded so the switch of mode can be shown to add or remove no wire.
    const int graphs = ui->IHCPschematic->graphCount();
    ui->IHCPNonButton->click();
    QVERIFY(!ui->IHCPInvButton->isChecked());
    // The input label moves from y = 1000 to y = -1000, and the V_IN caption from 1400 to -1400:
    // the input swaps sides of the amplifier.
    QCOMPARE(pump->IHCPVinLabel->position->coords(), QPointF(-2300, -1000));
    QCOMPARE(textItem(ui->IHCPschematic, "V_IN")->position->coords(), QPointF(-1900, -1400));
    // Non-inverting gives +1 A/V, so -2 A and 2 A need -2 V and 2 V.
    QCOMPARE(pump->IHCPVinLabel->text(), QStringLiteral("V_IN = \n-2 to 2 V"));
    QCOMPARE(ui->IHCPschematic->graphCount(), graphs); // the ground moved, nothing more
    QVERIFY(ui->IHCPnotes->toPlainText().contains("\tIdeal: 1 A/V"));

    ui->IHCPInvButton->click();
    QCOMPARE(pump->IHCPVinLabel->position->coords(), QPointF(-2300, 1000));
    QCOMPARE(textItem(ui->IHCPschematic, "V_IN")->position->coords(), QPointF(-1900, 1400));
}

void TestIhcpPage::autoDesign()
{
    // A target of 2 A/V within 5 %, with damping values set so the test can see auto open them.
    ui->IHCPtrans->setText("2");
    ui->IHCPtol->setText("5");
    pump->IHCPRd = "22";
    pump->IHCPCd = "1u";
    // Cleared so the check below proves the auto design itself marked the change.
    w->designModified = false;
    ui->IHCPauto->click();

    // R_FN = R_S g R_IN = 1 * 2 * 10k = 20000 Ω.
    QCOMPARE(pump->IHCPRfn, QStringLiteral("20000"));
    // R_FP = R_S (g R_IN - 1) = 1 * (20000 - 1) = 19999 Ω.
    QCOMPARE(pump->IHCPRfp, QStringLiteral("19999"));
    QCOMPARE(pump->IHCPRd, QStringLiteral("open"));
    QCOMPARE(pump->IHCPCd, QStringLiteral("open"));
    QCOMPARE(pump->IHCPRin, QStringLiteral("10k"));
    QCOMPARE(pump->IHCPRs, QStringLiteral("1"));
    // The same inputs passed to ihcp::autoDesign give the tolerances the page must have taken
    // over, so the test compares against the model rather than fixed strings.
    const ihcp::AutoDesign d =
        ihcp::autoDesign(2, 5, 10e3, 1, comp(10, 0), ui->IHCPInvButton->isChecked());
    QCOMPARE(pump->IHCPRinT, d.tolIn);
    QCOMPARE(pump->IHCPRsT, d.tolS);
    QVERIFY(d.met);
    // The schematic is drawn again with the new values, and the page recomputed.
    QCOMPARE(pump->IHCPRfnLabel->text(), QStringLiteral("20 kΩ\n") + d.tolFn + "%");
    QCOMPARE(pump->IHCPRfpLabel->text(), QStringLiteral("19.999 kΩ\n") + d.tolFp + "%");
    QCOMPARE(pump->IHCPRdLabel->text(), QStringLiteral("R_D\nopen"));
    QVERIFY(w->designModified);
    QVERIFY(ui->IHCPnotes->toPlainText().contains("\tIdeal: -2 A/V"));
}

void TestIhcpPage::autoDesignRefusesZeroTarget()
{
    // A target of 0 cannot give any resistor and must be refused.
    ui->IHCPtrans->setText("0");
    ui->IHCPauto->click();
    // The defaults stay: 10k for both feedback resistors and 0.1 % for R_IN.
    QCOMPARE(pump->IHCPRfn, QStringLiteral("10k"));
    QCOMPARE(pump->IHCPRfp, QStringLiteral("10k"));
    QCOMPARE(pump->IHCPRinT, QStringLiteral("0.1"));
    QCOMPARE(fieldColour(ui->IHCPtrans), QColor(Qt::red));
}

void TestIhcpPage::autoDesignRefusals_data()
{
    // Each row gives target, tolerance and R_IN, the refusal text expected after "Auto changed
    // nothing: " and whether the target field turns red.
    QTest::addColumn<QString>("trans");
    QTest::addColumn<QString>("tol");
    QTest::addColumn<QString>("rin");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("transRed");
    // 1e9 A/V * 10k * 1 = 1e13 ohm.
    QTest::newRow("R_FN beyond any resistor")
        << "1e9"
        << "5"
        << "10k"
        << "R_FN = R_S g R_IN would be beyond any real resistance" << true;
    // 1e-5 A/V * 10k = 0.1, so R_FP = 1 * (0.1 - 1) = -0.9 Ω, which is refused.
    QTest::newRow("R_FP negative")
        << "1e-5"
        << "5"
        << "10k"
        << "R_FP = R_S (g R_IN - 1) would not be positive: the desired transconductance times "
           "R_IN must exceed 1"
        << true;
    // The fault is in R_IN, not in the target, so the target field stays black.
    QTest::newRow("R_IN shorted") << "1"
                                  << "5"
                                  << "short"
                                  << "R_IN and R_S must be set first" << false;
    QTest::newRow("transconductance inf")
        << "inf"
        << "5"
        << "10k"
        << "Desired Transconductance is not a usable value" << true;
    // 1e308 parses as a finite number yet is refused as a target.
    QTest::newRow("transconductance huge")
        << "1e308"
        << "5"
        << "10k"
        << "Desired Transconductance is not a usable value" << true;
    // An unreadable tolerance refuses the design without marking the target field.
    QTest::newRow("tolerance unreadable")
        << "1"
        << "abc"
        << "10k"
        << "Desired Tolerance of Transconductance is not a usable value" << false;
}

void TestIhcpPage::autoDesignRefusals()
{
    QFETCH(QString, trans);
    QFETCH(QString, tol);
    QFETCH(QString, rin);
    QFETCH(QString, why);
    QFETCH(bool, transRed);
    ui->IHCPtrans->setText(trans);
    ui->IHCPtol->setText(tol);
    pump->IHCPRin = rin;
    // Every member checked below must still hold its start-up default.
    ui->IHCPauto->click();
    // The design stays as it was, and the notes say why.
    QCOMPARE(pump->IHCPRfn, QStringLiteral("10k"));
    QCOMPARE(pump->IHCPRfp, QStringLiteral("10k"));
    QCOMPARE(pump->IHCPRinT, QStringLiteral("0.1"));
    QCOMPARE(pump->IHCPRsT, QStringLiteral("1"));
    QCOMPARE(pump->IHCPRd, QStringLiteral("open"));
    const QString line = QStringLiteral("\tAuto changed nothing: ") + why;
    QCOMPARE(noteColour(ui->IHCPnotes, line), QColor(Qt::red));
    QCOMPARE(fieldColour(ui->IHCPtrans) == QColor(Qt::red), transRed);
    verifyNoNonNumbers(ui->IHCPnotes->toPlainText());
    // Said once: the next refresh is about the design again.
    pump->refreshIHCP();
    QVERIFY(!ui->IHCPnotes->toPlainText().contains("Auto changed nothing"));
}

void TestIhcpPage::outputImpedanceAfterAuto()
{
    // 0.1 A/V within 1 % with Rin 2k and Rs 10 on LX26 at 1 kHz.
    pump->IHCPRin = "2k";
    pump->IHCPRs = "10";
    ui->IHCPtrans->setText("0.1");
    ui->IHCPtol->setText("1");
    ui->IHCPauto->click();
    QCOMPARE(pump->IHCPRfn, QStringLiteral("2000"));
    // R_FP = 10 * (0.1 * 2000 - 1) = 10 * 199 = 1990 Ω.
    QCOMPARE(pump->IHCPRfp, QStringLiteral("1990"));

    // The circuit solved node by node with LX26's gain at 1 kHz.
    const amp part = w->partLists.findLinear("LX26");
    // The open-loop gain of LX26 at 1 kHz, from its DC gain and its first three poles with option
    // 0.
    const double a = pumpnodal::openLoopGain(
        part.getAol_DC(), {part.getPole1(0), part.getPole2(0), part.getPole3(0)}, 1e3);
    // The nodal solution uses the values the auto design just set and that gain.
    const double z = pumpnodal::outputImpedance(2e3, 2e3, 2000, 1990, 10, a);
    // The window of 12.4k to 12.6k Ω keeps the engineering format at 12.5 kΩ, pinned by the next
    // comparison.
    QVERIFY2(z > 12.4e3 && z < 12.6e3, qPrintable(QString::number(z)));
    const QString line = QStringLiteral("\tOutput Impedance: ") + eng::engString(z, "Ω");
    QCOMPARE(line, QStringLiteral("\tOutput Impedance: 12.5 kΩ"));
    QVERIFY(ui->IHCPnotes->toPlainText().contains(line + "\n"));
}

void TestIhcpPage::sweepOfBalancedPump_data()
{
    QTest::addColumn<bool>("inv");
    QTest::newRow("inverting") << true;
    // Both input modes are run because the non-inverting sweep is computed separately.
    QTest::newRow("non-inverting") << false; // showed a constant 0.5025 %
}

void TestIhcpPage::sweepOfBalancedPump()
{
    QFETCH(bool, inv);
    pump->IHCPRin = "2k";
    pump->IHCPRfn = "2000";
    pump->IHCPRfp = "1990";
    pump->IHCPRs = "10";
    // All tolerances at 0 leave no spread for the worst-case error.
    pump->IHCPRinT = pump->IHCPRfnT = pump->IHCPRfpT = pump->IHCPRsT = "0 (trim pot)";
    (inv ? ui->IHCPInvButton : ui->IHCPNonButton)->click();
    ui->IHCPsweepButton->click();
    QCOMPARE(ui->IHCPbode->graphCount(), 1);
    QCPGraph *graph = ui->IHCPbode->graph(0);
    // The sweep has 400 points; with no tolerance each must stay below 1e-6.
    QCOMPARE(graph->dataCount(), 400);
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        QVERIFY2(it->value < 1e-6, qPrintable(QString::number(it->value)));
    // A flat line at 0 is shown from 0, not on a span of rounding noise.
    QCOMPARE(ui->IHCPbode->yAxis->range(), QCPRange(0, 1));
    // The sweep runs up to the 10 Ω load magnitude.
    QCOMPARE(ui->IHCPbode->xAxis->range().upper, 10.0);
}

void TestIhcpPage::sweepWithNothingToSweep()
{
    // Switches to the sweep first, so the axes hold the sweep's 0 to 10 range.
    ui->IHCPsweepButton->click();
    QVERIFY(ui->IHCPbode->xAxis->range().upper == 10.0);
    pump->IHCPRload = "open";
    pump->refreshIHCP();
    // An open load has no impedance to sweep, so the curve is empty.
    QCOMPARE(ui->IHCPbode->graph(0)->dataCount(), 0);
    // Not the axes of the last sweep.
    QCOMPARE(ui->IHCPbode->xAxis->range(), QCPRange(0, 1));
    QCOMPARE(noteColour(ui->IHCPnotes, "\tThe load is open: there is no load impedance to sweep"),
             QColor(Qt::red));
}

void TestIhcpPage::sweepButton()
{
    const QString bodeNotes = ui->IHCPnotes->toPlainText();
    // One click switches to the sweep; the button then offers the way back.
    ui->IHCPsweepButton->click();
    QVERIFY(pump->sweepIHCP);
    QCOMPARE(ui->IHCPsweepButton->text(), QStringLiteral("Bode Plot"));
    QCOMPARE(pump->IHCPbodeTitle->text(), QStringLiteral("Load Impedance vs. Worst Case Error"));
    QCOMPARE(ui->IHCPbode->xAxis->label(), QStringLiteral("Load Impedance [Ω]"));
    QCOMPARE(ui->IHCPbode->xAxis->scaleType(), QCPAxis::stLinear);
    // The single sweep curve needs no legend and is not entered into it.
    QVERIFY(!ui->IHCPbode->legend->visible());
    QCOMPARE(ui->IHCPbode->graphCount(), 1);
    QCOMPARE(ui->IHCPbode->graph(0)->dataCount(), 400);
    QVERIFY(!ui->IHCPbode->legend->hasItemWithPlottable(ui->IHCPbode->graph(0)));
    QCOMPARE(ui->IHCPbode->xAxis->range().upper, 10.0); // the load magnitude
    // The notes do not depend on the mode.
    QCOMPARE(ui->IHCPnotes->toPlainText(), bodeNotes);

    // A second click restores the Bode plot with its log axis and fixed ranges.
    ui->IHCPsweepButton->click();
    QVERIFY(!pump->sweepIHCP);
    QCOMPARE(ui->IHCPsweepButton->text(), QStringLiteral("Sweep Load Impedance"));
    QCOMPARE(pump->IHCPbodeTitle->text(), QStringLiteral("Bode Plot - Gain"));
    QCOMPARE(ui->IHCPbode->xAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(ui->IHCPbode->xAxis->range(), QCPRange(1, 1e8));
    QCOMPARE(ui->IHCPbode->yAxis->range(), QCPRange(-20, 140));
    auto ticker = ui->IHCPbode->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    QVERIFY(ticker);
    // The log axis uses text ticks; 9 is the count of powers of ten from 1 to 1e8, and 1e3 reads
    // 1k.
    QCOMPARE(ticker->ticks().value(1e3), QStringLiteral("1k"));
    QCOMPARE(ticker->ticks().size(), 9);
    // Three curves as at start-up, with the legend shown again.
    QCOMPARE(ui->IHCPbode->graphCount(), 3);
    QVERIFY(ui->IHCPbode->legend->visible());
}

void TestIhcpPage::resistorDialog_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    // The tolerance to pick in the dialog's combo.
    QTest::addColumn<QString>("tolerance"); // empty: leave the combo as it opens
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tol");
    // The tolerance the combo shows when the dialog opens, taken from the member.
    QTest::addColumn<QString>("opensAt");
    QTest::newRow("feedback resistor, own label only") << "Rfn"
                                                       << "12k"
                                                       << "1" << true << "12k"
                                                       << "1"
                                                       << "0.1";
    // The lower input label edits the same member as the upper one, IHCPRin.
    QTest::newRow("input resistor from its lower label") << "Rip"
                                                         << "4.7k"
                                                         << "0.05" << true << "4.7k"
                                                         << "0.05"
                                                         << "0.1";
    // An empty resistance leaves both value and tolerance alone, even though 5 % was picked.
    QTest::newRow("empty field keeps both") << "Rs"
                                            << ""
                                            << "5" << true << "1"
                                            << "1"
                                            << "1";
    // A rejected dialog leaves both the typed value and the picked tolerance unused.
    QTest::newRow("cancel keeps both") << "Rfp"
                                       << "1k"
                                       << "5" << false << "10k"
                                       << "0.1"
                                       << "0.1";
}

void TestIhcpPage::resistorDialog()
{
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, tolerance);
    QFETCH(bool, accept);
    QFETCH(QString, value);
    QFETCH(QString, tol);
    QFETCH(QString, opensAt);

    // Each row maps to the clicked label, the value member and the tolerance member it edits.
    QCPItemText *item = label == "Rfn"   ? pump->IHCPRfnLabel.data()
                        : label == "Rip" ? pump->IHCPRipLabel.data()
                        : label == "Rs"  ? pump->IHCPRsLabel.data()
                                         : pump->IHCPRfpLabel.data();
    QString *member = label == "Rfn"   ? &pump->IHCPRfn
                      : label == "Rip" ? &pump->IHCPRin
                      : label == "Rs"  ? &pump->IHCPRs
                                       : &pump->IHCPRfp;
    QString *memberT = label == "Rfn"   ? &pump->IHCPRfnT
                       : label == "Rip" ? &pump->IHCPRinT
                       : label == "Rs"  ? &pump->IHCPRsT
                                        : &pump->IHCPRfpT;
    QString seenTitle, seenTolerance;
    // The handler records the title and the combo's opening text before typing, then accepts or
    // rejects.
    onNextDialog([&](QDialog *d) {
        seenTitle = d->windowTitle();
        auto *r = d->findChild<QLineEdit *>("IHCPresistance");
        auto *t = d->findChild<QComboBox *>("IHCPtolerance");
        seenTolerance = t->currentText();
        r->setText(typed);
        t->setCurrentText(tolerance);
        accept ? d->accept() : d->reject();
    });
    w->designModified = false;
    // The click handler is called directly with no mouse event; clickWithTheMouse covers a real
    // click.
    pump->onIHCPItemClicked(item, nullptr);

    QCOMPARE(seenTitle, QStringLiteral("Resistance and Tolerance"));
    QCOMPARE(seenTolerance, opensAt);
    QCOMPARE(*member, value);
    QCOMPARE(*memberT, tol);
    // Any click on a schematic item marks the design as changed, even a cancelled or empty edit.
    QVERIFY(w->designModified);
    if (label == "Rip") {
        // Both input resistors show the one value.
        QCOMPARE(pump->IHCPRinLabel->text(), QStringLiteral("4.7 kΩ\n0.05%"));
        QCOMPARE(pump->IHCPRipLabel->text(), QStringLiteral("4.7 kΩ\n0.05%"));
    }
    if (label == "Rfn") {
        QCOMPARE(pump->IHCPRfnLabel->text(), QStringLiteral("12 kΩ\n1%"));
        // Changing R_FN must leave the input label as it was.
        QCOMPARE(pump->IHCPRinLabel->text(), QStringLiteral("10 kΩ\n0.1%"));
        // -12k/(10k * 1) into the notes.
        QVERIFY(ui->IHCPnotes->toPlainText().contains("\tIdeal: -1.2 A/V"));
    }
}

void TestIhcpPage::loadDialog_data()
{
    // Each row sets the series C and L, picks a load type and reactive value, and gives the
    // expected members and load label.
    QTest::addColumn<QString>("cload");
    QTest::addColumn<QString>("lload");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("reactive");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("opensAt");
    QTest::addColumn<QString>("newC");
    QTest::addColumn<QString>("newL");
    QTest::addColumn<QString>("labelText");
    // Type 1 sets a capacitance; opensAt 0 because no capacitance was set beforehand.
    QTest::newRow("series capacitance") << "short"
                                        << "short" << 1 << "100n" << true << 0 << "100n"
                                        << "short" << QStringLiteral("10 Ω\n + 100 nF\n @ 1 kHz");
    // Type 0 sets an inductance, and the capacitance goes back to short.
    QTest::newRow("series inductance replaces a capacitance")
        << "1u"
        << "short" << 0 << "50u" << true << 1 << "short"
        << "50u" << QStringLiteral("10 Ω\n + 50 uH\n @ 1 kHz");
    // Type 2 is a pure resistance: both reactive members become short and the typed value is
    // ignored.
    QTest::newRow("pure resistance") << "1u"
                                     << "short" << 2 << "x" << true << 1 << "short"
                                     << "short" << QStringLiteral("10 Ω\n\n @ 1 kHz");
    // An empty reactive field leaves the load as it was, whichever type is picked.
    QTest::newRow("empty reactive field ignores the type")
        << "short"
        << "100u" << 1 << "" << true << 0 << "short"
        << "100u" << QStringLiteral("10 Ω\n + 100 uH\n @ 1 kHz");
    // Opening the editor on a capacitive load clears the inductance at once.
    QTest::newRow("cancel on a capacitive load") << "1u"
                                                 << "100u" << 0 << "2m" << false << 1 << "1u"
                                                 << "short" << QString();
}

void TestIhcpPage::loadDialog()
{
    QFETCH(QString, cload);
    QFETCH(QString, lload);
    QFETCH(int, type);
    QFETCH(QString, reactive);
    QFETCH(bool, accept);
    QFETCH(int, opensAt);
    QFETCH(QString, newC);
    QFETCH(QString, newL);
    QFETCH(QString, labelText);
    pump->IHCPCload = cload;
    pump->IHCPLload = lload;
    // Drawn after setting both members, so the label holds the load before the click.
    pump->drawIHCP();
    const QString before = pump->IHCPloadLabel->text();
    int seenType = -1;
    onNextDialog([&](QDialog *d) {
        auto *t = d->findChild<QComboBox *>("IHCPloadType");
        seenType = t->currentIndex();
        t->setCurrentIndex(type);
        d->findChild<QLineEdit *>("IHCPloadReactive")->setText(reactive);
        accept ? d->accept() : d->reject();
    });
    pump->onIHCPItemClicked(pump->IHCPloadLabel, nullptr);
    QCOMPARE(seenType, opensAt);
    QCOMPARE(pump->IHCPCload, newC);
    QCOMPARE(pump->IHCPLload, newL);
    // No row changes the resistance of the load.
    QCOMPARE(pump->IHCPRload, QStringLiteral("10"));
    // An empty expected text means the label must not change.
    QCOMPARE(pump->IHCPloadLabel->text(), labelText.isEmpty() ? before : labelText);
}

void TestIhcpPage::dampingAndCompensationDialogs()
{
    // R_D and C_D use a plain text input dialog; each handler types the value and accepts.
    onNextDialog([](QDialog *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        input->setTextValue("22");
        input->accept();
    });
    pump->onIHCPItemClicked(pump->IHCPRdLabel, nullptr);
    QCOMPARE(pump->IHCPRd, QStringLiteral("22"));
    // Once set, R_D shows its value in ohms instead of "open".
    QCOMPARE(pump->IHCPRdLabel->text(), QStringLiteral("R_D\n22 Ω"));

    onNextDialog([](QDialog *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        input->setTextValue("4.7u");
        input->accept();
    });
    pump->onIHCPItemClicked(pump->IHCPCdLabel, nullptr);
    QCOMPARE(pump->IHCPCd, QStringLiteral("4.7u"));
    // The damping network now takes part: a fourth curve on the Bode plot.
    QVERIFY(graphNames(ui->IHCPbode).contains(QStringLiteral("1/ß Path 2")));

    QString title;
    onNextDialog([&title](QDialog *d) {
        title = d->windowTitle();
        // Index 1 is LX26's second option.
        d->findChild<QComboBox *>("CcompOptions")->setCurrentIndex(1);
        d->accept();
    });
    // Point 10 lies at a low frequency where the first pole's shift shows in the open-loop curve.
    const double aolBefore = ui->IHCPbode->graph(0)->data()->at(10)->value;
    pump->onIHCPItemClicked(pump->IHCPCcompLabel, nullptr);
    QCOMPARE(title, QStringLiteral("Change Compensation Capacitor"));
    QCOMPARE(pump->CompOptionIHCP, 1);
    QCOMPARE(pump->IHCPCcompLabel->text(), QStringLiteral("C_COMP\n33 pF"));
    // LX26 with 33 pF: the first pole moves down from 9.95 Hz to 3.32 Hz.
    QVERIFY(ui->IHCPbode->graph(0)->data()->at(10)->value < aolBefore);
}

void TestIhcpPage::clickWithTheMouse()
{
    // The window is shown at a fixed size and the pump page is made current so the schematic has
    // real pixel positions.
    w->resize(1400, 820);
    w->show();
    ui->Page->setCurrentIndex(5);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Replotted so the label's pixel position is that of the shown layout.
    ui->IHCPschematic->replot();

    onNextDialog([](QDialog *d) {
        d->findChild<QLineEdit *>("IHCPresistance")->setText("0.5");
        d->accept();
    });
    // The label's anchor in pixels, moved 6 px up.
    const QPoint at = pump->IHCPRsLabel->position->pixelPosition().toPoint() + QPoint(0, -6);
    QTest::mouseClick(ui->IHCPschematic, Qt::LeftButton, Qt::NoModifier, at);
    // The click must open exactly one dialog.
    QCOMPARE(dialogsSeen, 1);
    QCOMPARE(pump->IHCPRs, QStringLiteral("0.5"));
    // With R_S 0.5 Ω: -10k/(10k * 0.5) = -2 A/V.
    QVERIFY(ui->IHCPnotes->toPlainText().contains("\tIdeal: -2 A/V"));
}

void TestIhcpPage::clickOnPlainTextOpensNothing()
{
    for (const QString &text : {QStringLiteral("AMP"), QStringLiteral("V_IN")}) {
        w->designModified = false;
        // Plain captions open no dialog but still mark the design as changed.
        pump->onIHCPItemClicked(textItem(ui->IHCPschematic, text), nullptr);
        QVERIFY(w->designModified);
    }
    w->designModified = false;
    pump->onIHCPItemClicked(pump->IHCPVloadLabel, nullptr);
    QVERIFY(w->designModified);

    // The warning of an unsuited part edits nothing either.
    ui->IHCPampSelector->setCurrentText("KW349");
    w->designModified = false;
    // With an unsuited part the warning is the schematic's only item.
    pump->onIHCPItemClicked(ui->IHCPschematic->item(0), nullptr);
    QVERIFY(w->designModified);
    // No plain text, voltage label or warning opened a dialog.
    QCOMPARE(dialogsSeen, 0);
}

void TestIhcpPage::prereleasedPartLeaves()
{
    // Pre-released parts are listed so KW370 can be chosen.
    ui->includePreReleased->click();
    ui->IHCPampSelector->setCurrentText("KW370");
    QCOMPARE(ui->IHCPampSelector->currentText(), QStringLiteral("KW370"));
    QVERIFY(pump->IHCPCcompLabel);
    // A non-zero option shows that the part's removal resets it.
    pump->CompOptionIHCP = 2;
    w->designModified = false;

    // Switching pre-released parts off takes KW370 away: the page shows and computes the
    // first part of the list.
    ui->includePreReleased->click();
    QCOMPARE(ui->IHCPampSelector->currentIndex(), 0);
    const amp first = w->partLists.findLinear(ui->IHCPampSelector->currentText());
    QVERIFY(w->designModified);
    QCOMPARE(pump->CompOptionIHCP, 0);
    // The open-loop curve starts at the DC gain of the new first part.
    QCOMPARE(ui->IHCPbode->graph(0)->data()->at(0)->value, first.getAol_DC());

    // A part that stays listed stays selected, and nothing is recomputed.
    ui->IHCPampSelector->setCurrentText("LX30");
    w->designModified = false;
    // LX30 stays listed, so neither the selection nor designModified changes.
    ui->includePreReleased->click();
    QCOMPARE(ui->IHCPampSelector->currentText(), QStringLiteral("LX30"));
    QVERIFY(!w->designModified);
}

void TestIhcpPage::exportToSoa()
{
    ui->IHCPmaxIout->setText("3");
    ui->IHCPminIout->setText("-1");
    pump->IHCPFreq = "2k";
    // Bridge and parallel options are set so the test can see the export clear them.
    ui->BridgeCheckBox->setChecked(true);
    ui->ParallelCheckBox->setChecked(true);
    ui->NumParallel->setValue(3);
    ui->IHCPexportSOA->click();

    // The sense resistor is in series with the load: 1 + 10 = 11 Ω, with a trailing space.
    QCOMPARE(ui->SOA_Rload->text(), QStringLiteral("11 ")); // R_S 1 + R_load 10
    QCOMPARE(ui->SOA_Cload->text(), QStringLiteral("short"));
    QCOMPARE(ui->SOA_Lload->text(), QStringLiteral("short"));
    QVERIFY(ui->SOA_series->isChecked());
    QVERIFY(!w->findChild<SOAPage *>()->SOAVout);
    QCOMPARE(w->findChild<SOAPage *>()->SOAmaxOut, QStringLiteral("3"));
    QCOMPARE(w->findChild<SOAPage *>()->SOAminOut, QStringLiteral("-1"));
    QCOMPARE(w->findChild<SOAPage *>()->SOAfreq, QStringLiteral("2k"));
    QCOMPARE(ui->AmpSelecterSOA->currentText(), QStringLiteral("LX26"));
    // Index 2 is where the window switches to after the export.
    QCOMPARE(ui->Page->currentIndex(), 2);
    QVERIFY(!ui->BridgeCheckBox->isChecked());
    QVERIFY(!ui->ParallelCheckBox->isChecked());
    QCOMPARE(ui->NumParallel->value(), 1);
    // The SOA page ran on the pump's current: 11 ohm carrying 3 A at its peak.
    QCOMPARE(w->findChild<SOAPage *>()->SOAmaxIout, 3.0);

    // A capacitive load goes over as it is.
    pump->IHCPCload = "100n";
    pump->IHCPLload = "short";
    ui->IHCPexportSOA->click();
    QCOMPARE(ui->SOA_Cload->text(), QStringLiteral("100n"));
    QCOMPARE(ui->SOA_Lload->text(), QStringLiteral("short"));
}

void TestIhcpPage::importFromSoa()
{
    ui->AmpSelecterSOA->setCurrentText("LX30");
    ui->SOA_Rload->setText("5");
    ui->SOA_Cload->setText("open");
    ui->SOA_Lload->setText("2m");
    w->findChild<SOAPage *>()->SOAfreq = "500";
    // Refreshing computes SOAmaxIout and SOAminIout from the load just set.
    w->findChild<SOAPage *>()->refreshSOA();
    // A non-zero option shows that the import resets it.
    pump->CompOptionIHCP = 1;
    w->designModified = false;

    ui->IHCPimportSOA->click();
    QCOMPARE(ui->IHCPampSelector->currentText(), QStringLiteral("LX30"));
    QCOMPARE(pump->CompOptionIHCP, 0);
    QCOMPARE(pump->IHCPRload, QStringLiteral("5"));
    QCOMPARE(pump->IHCPCload, QStringLiteral("open"));
    QCOMPARE(pump->IHCPLload, QStringLiteral("2m"));
    QCOMPARE(pump->IHCPFreq, QStringLiteral("500"));
    // The currents come over formatted by engString without a unit.
    QCOMPARE(ui->IHCPmaxIout->text(),
             eng::engString(w->findChild<SOAPage *>()->SOAmaxIout, QString()));
    QCOMPARE(ui->IHCPminIout->text(),
             eng::engString(w->findChild<SOAPage *>()->SOAminIout, QString()));
    QVERIFY(w->designModified);
    QCOMPARE(ui->Page->currentIndex(), 0); // the SOA page is not shown
    // The imported range reads back as typed values.
    QCOMPARE(ui->IHCPmaxIout->palette().color(QPalette::Text) == QColor(Qt::red),
             std::fabs(w->findChild<SOAPage *>()->SOAmaxIout) > w->partLists.findLinear("LX30").getI_pk());
    // An open series capacitance shows first on the load label.
    QVERIFY(pump->IHCPloadLabel->text().startsWith("open"));
}

void TestIhcpPage::handsOverThroughThePort_data()
{
    // The five values are written straight into the page members in this order.
    QTest::addColumn<QStringList>("load"); // R_S, R_load, C_load, L_load, frequency
    QTest::addColumn<QString>("Rload");    // what the SOA page is handed
    QTest::addColumn<QString>("Cload");
    QTest::addColumn<QString>("Lload");
    // 1 + 10 = 11 Ω; no reactive part.
    QTest::newRow("resistive: the sense resistor in series")
        << QStringList{"1", "10", "short", "short", "1k"} << "11 "
        << "short"
        << "short";
    // Only the capacitance is handed over; the 2m inductance becomes short.
    QTest::newRow("capacitive: the capacitance alone goes over")
        << QStringList{"1", "10", "100n", "2m", "20k"} << "11 "
        << "100n"
        << "short";
    // 0.1 + 4.7 = 4.8 Ω, with the inductance handed over.
    QTest::newRow("inductive") << QStringList{"0.1", "4.7", "short", "2m", "50k"} << "4.8 "
                               << "short"
                               << "2m";
}

void TestIhcpPage::handsOverThroughThePort()
{
    QFETCH(QStringList, load);
    QFETCH(QString, Rload);
    QFETCH(QString, Cload);
    QFETCH(QString, Lload);
    // True gives the page a port object to export to.
    PumpAlone alone(true);
    HowlandPage &p = *alone.page;
    p.IHCPRs = load[0];
    p.IHCPRload = load[1];
    p.IHCPCload = load[2];
    p.IHCPLload = load[3];
    p.IHCPFreq = load[4];
    // The part is chosen after the members are set, so the export uses LX30.
    alone.ui.IHCPampSelector->setCurrentText("LX30");
    alone.ui.IHCPmaxIout->setText("3");
    alone.ui.IHCPminIout->setText("-1.5");

    alone.ui.IHCPexportSOA->click();
    // One click hands over exactly one point.
    QCOMPARE(alone.soa.taken.size(), 1);
    const soa::OperatingPoint &point = alone.soa.taken[0];
    QCOMPARE(point.part, QStringLiteral("LX30"));
    QCOMPARE(point.Rload, Rload);
    QCOMPARE(point.Cload, Cload);
    QCOMPARE(point.Lload, Lload);
    QCOMPARE(point.freq, load[4]);
    QCOMPARE(point.maxOut, QStringLiteral("3"));
    QCOMPARE(point.minOut, QStringLiteral("-1.5"));
    // Showing the SOA page is the port's: the pump page neither shows one nor changes.
    QVERIFY(!alone.shown);
    // The export leaves the page's own load members as they were.
    QCOMPARE(p.IHCPLload, load[3]);
}

void TestIhcpPage::takesOverThroughThePort()
{
    PumpAlone alone(true);
    HowlandPage &p = *alone.page;
    // The fields in order: part, R_load, C_load, L_load, frequency, max and min current.
    alone.soa.offered = {"LX30", "5", "short", "2m", "500", "3", "-1.5"};
    p.CompOptionIHCP = 1;
    // Reset so only the import's changes are counted.
    alone.modified = 0;

    alone.ui.IHCPimportSOA->click();
    QCOMPARE(alone.ui.IHCPampSelector->currentText(), QStringLiteral("LX30"));
    QCOMPARE(p.CompOptionIHCP, 0);
    QCOMPARE(p.IHCPRload, QStringLiteral("5"));
    QCOMPARE(p.IHCPCload, QStringLiteral("short"));
    QCOMPARE(p.IHCPLload, QStringLiteral("2m"));
    QCOMPARE(p.IHCPFreq, QStringLiteral("500"));
    QCOMPARE(alone.ui.IHCPmaxIout->text(), QStringLiteral("3"));
    QCOMPARE(alone.ui.IHCPminIout->text(), QStringLiteral("-1.5"));
    // Drawn and computed on what it took: the input range follows the new currents.
    QVERIFY(alone.modified > 0);
    QVERIFY(p.IHCPloadLabel->text().startsWith("5 Ω"));
    // With -1 A/V: -1.5 A needs 1.5 V and 3 A needs -3 V.
    QCOMPARE(p.IHCPVinLabel->text(), QStringLiteral("V_IN = \n1.5 to -3 V"));
    // Importing hands nothing back to the port.
    QVERIFY(alone.soa.taken.isEmpty());
    QVERIFY(!alone.shown);
}

void TestIhcpPage::noSoaPageLeavesThePage()
{
    // Without an SOA page the buttons have nothing to exchange with: the page stays as it was.
    PumpAlone alone(false);
    alone.modified = 0;
    const QString notes = alone.ui.IHCPnotes->toPlainText();
    alone.ui.IHCPimportSOA->click();
    alone.ui.IHCPexportSOA->click();
    QCOMPARE(alone.page->IHCPRload, QStringLiteral("10"));
    QCOMPARE(alone.ui.IHCPampSelector->currentText(), QStringLiteral("LX26"));
    QCOMPARE(alone.ui.IHCPnotes->toPlainText(), notes);
    // Neither click marked the design as changed.
    QCOMPARE(alone.modified, 0);
    QVERIFY(!alone.shown);
}

// The class is declared in this file, so its moc output is included at the end.
QTEST_MAIN(TestIhcpPage)
#include "tst_ihcppage.moc"
