// The SOA page driven as a user drives it: editing fields, choosing parts, clicking values on
// the supply schematic (dialog answers injected), warnings, and the load calculator.
#include "app/window.h"
#include "soa/loadcalc.h"
#include "soa/soapage.h"
#include "soa/supplyschematic.h"
#include "soachart.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>

namespace {

// Walks every plottable on the chart and returns the first QCPCurve whose name is exactly "Load
// Line", or nullptr when no such curve exists, so callers must check the result before reading its
// points.
QCPCurve *loadLineCurve(QCustomPlot *plot)
{
    for (int i = 0; i < plot->plottableCount(); ++i) {
        auto *curve = qobject_cast<QCPCurve *>(plot->plottable(i));
        if (curve && curve->name() == QLatin1String("Load Line")) return curve;
    }
    return nullptr;
}

QString labelText(Window &w, soa::SupplyLabel role)
{
    QCPItemText *item = w.findChild<SOAPage *>()->SOAschLabels[int(role)];
    return item ? item->text() : QStringLiteral("<none>");
}

// Exact note text expected in the notes field when the total supply voltage exceeds the part's
// rating.
const QString kTooHigh = QStringLiteral("!!! Total Supply Voltage too High !!!");

} // namespace

class TestSoaPageEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editingLoadResistanceRecomputes();
    void choosingAnotherAmplifier_data();
    void choosingAnotherAmplifier();
    void datasheetSentenceDoesNotStay();
    void clickingSupplyValueOpensDialog();
    void supplyDialog_data();
    void supplyDialog();
    void boostDialog();
    void currentSharingResistor();
    void clickOffTheLabelsOnlyRefreshes();
    void warningsOnThePage();
    void neighbourAdjustments();
    void loadCalculatorIsReused();

private:
    void choosePart(const QString &name);
    void showSchematic();

    // Rebuilt in init and destroyed in cleanup, so each test function starts from a freshly built
    // main window with the default design. ui and soa are borrowed pointers into this window and
    // are only valid until cleanup resets it.
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
    SOAPage *soa = nullptr;
};

void TestSoaPageEdits::initTestCase()
{
    windowtest::failOnUnboundSlots();
}

void TestSoaPageEdits::init()
{
    // Each test starts from the default part and an unmodified design. Later expectations, such as
    // the ±50 V supplies and the 40 V peak output, rest on this default.
    w = makeMainWindow();
    ui = w->ui;
    soa = w->findChild<SOAPage *>();
    QCOMPARE(ui->AmpSelecterSOA->currentText(), QStringLiteral("LX30A"));
    QVERIFY(!w->designModified);
}

void TestSoaPageEdits::cleanup()
{
    w.reset();
}

// As the user chooses from the list: the combo box's activated signal runs the page's slot.
void TestSoaPageEdits::choosePart(const QString &name)
{
    const int index = ui->AmpSelecterSOA->findText(name);
    // A missing name fails here with the name in the message, instead of an index of -1 being
    // passed on.
    QVERIFY2(index >= 0, qPrintable(name));
    ui->AmpSelecterSOA->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, because Qt emits that signal only for user
    // choices, so it is emitted by hand to run the page's slot.
    emit ui->AmpSelecterSOA->activated(index);
}

void TestSoaPageEdits::showSchematic()
{
    // A fixed window size keeps label pixel positions the same from run to run, which the mouse
    // click in clickingSupplyValueOpensDialog depends on.
    w->resize(1230, 691);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    ui->Page->setCurrentIndex(2);
    ui->SOAdisplayTab->setCurrentIndex(0);
    // Lets pending layout and resize events run so the schematic has its real size before the
    // replot computes pixel positions.
    QCoreApplication::processEvents();
    ui->SOAsch->replot();
}

void TestSoaPageEdits::editingLoadResistanceRecomputes()
{
    w->show();
    // The field takes the focus, and gives it up at Tab, only in the active window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ui->Page->setCurrentIndex(2);
    // Default load: 40 V peak into 1 kΩ gives 40² / (2 · 1000) = 0.8 W.
    QCOMPARE(ui->PdLoad->text(), QStringLiteral("0.8"));
    const double peakBefore = soa->SOAmaxIout;

    QLineEdit *r = ui->SOA_Rload;
    r->setFocus();
    r->selectAll();
    // The whole text is selected, so the typed characters replace it and the field reads "100".
    QTest::keyClicks(r, QStringLiteral("100"));
    QVERIFY(!w->designModified);     // typing alone recomputes nothing
    QTest::keyClick(r, Qt::Key_Tab); // leaving the field finishes the edit

    QVERIFY(w->designModified);
    // 40 V peak into 100 Ω: 8 W in the load, 0.4 A peak.
    QCOMPARE(ui->PdLoad->text(), QStringLiteral("8"));
    // 40 V / 100 Ω = 0.4 A, and 40² / (2 · 100) = 8 W as shown above.
    QCOMPARE(soa->SOAmaxIout, 0.4);
    QVERIFY(soa->SOAmaxIout != peakBefore);
    QCPCurve *line = loadLineCurve(ui->SOA);
    QVERIFY(line);
    // The test takes point 89 as the crest of the load line, where the current equals the peak
    // output current.
    QCOMPARE(line->data()->at(89)->value, 0.4);
}

void TestSoaPageEdits::choosingAnotherAmplifier_data()
{
    // Each row gives the enabled state expected on three controls after the part is chosen; the
    // four rows cover four combinations of those flags.
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("foEnabled");    // Rb present
    QTest::addColumn<bool>("rclEnabled");   // external current-limit resistor
    QTest::addColumn<bool>("rangeEnabled"); // any current limit

    QTest::newRow("LX30A: foldover, external limit") << "LX30A" << true << true << true;
    QTest::newRow("LX26: no foldover") << "LX26" << false << true << true;
    QTest::newRow("LX28: no current limit") << "LX28" << false << false << false;
    QTest::newRow("LX41: internal limit") << "LX41" << false << false << true;
}

void TestSoaPageEdits::choosingAnotherAmplifier()
{
    QFETCH(QString, part);
    QFETCH(bool, foEnabled);
    QFETCH(bool, rclEnabled);
    QFETCH(bool, rangeEnabled);

    // Leave state behind that a part change must reset.
    choosePart(QStringLiteral("KW20"));
    ui->FOcheckBox->setEnabled(true);
    ui->FOcheckBox->setChecked(true);
    ui->R_FO->setText(QStringLiteral("10k"));
    ui->LogCheckBox->setChecked(false);
    soa->boostSup = true;
    soa->SOAVb_pos = QStringLiteral("60");
    // Cleared so the check after choosePart shows that the part change itself marked the design
    // modified.
    w->designModified = false;

    choosePart(part);
    const amp a = w->partLists.findLinear(part);
    QVERIFY(w->designModified);
    // The foldover resistor goes back to "open", disabled and unchecked on every row, whatever the
    // part supports.
    QCOMPARE(ui->R_FO->text(), QStringLiteral("open"));
    QVERIFY(!ui->R_FO->isEnabled());
    QVERIFY(!ui->FOcheckBox->isChecked());
    QCOMPARE(ui->FOcheckBox->isEnabled(), foEnabled);
    QCOMPARE(ui->R_CL->isEnabled(), rclEnabled);
    QCOMPARE(ui->RangeBox->isEnabled(), rangeEnabled);
    QVERIFY(ui->LogCheckBox->isChecked());
    QVERIFY(!soa->boostSup);
    // The part's span, its axes reaching down to the load line's least values.
    QCOMPARE(ui->SOA->xAxis->range(),
             QCPRange(soachart::logVoltageFloor(ui->SOA),
                      soachart::logCeiling(ui->SOA, true, 1.5 * a.getVss_max())));
    QCOMPARE(ui->SOA->yAxis->range(),
             QCPRange(soachart::logCurrentFloor(ui->SOA, a), 1.5 * a.getI_pk()));
    // The schematic names the new part.
    bool named = false;
    // Any text item on the schematic counts; the part name is not one of the SOAschLabels roles.
    for (int i = 0; i < ui->SOAsch->itemCount(); ++i)
        if (auto *t = qobject_cast<QCPItemText *>(ui->SOAsch->item(i)))
            named = named || t->text() == part;
    QVERIFY(named);
}

void TestSoaPageEdits::datasheetSentenceDoesNotStay()
{
    // A part whose limit the datasheet sets shows the sentence, black and with no note of an
    // unreadable R_CL, at once, whatever the field held before.
    choosePart(QStringLiteral("LX30A"));
    // An unreadable value, after a refresh, turns the field red and adds a note naming R_CL.
    ui->R_CL->setText(QStringLiteral("abc"));
    soa->refreshSOA();
    QCOMPARE(ui->R_CL->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    QVERIFY(ui->notes->toPlainText().contains(QLatin1String("R_CL")));
    // No refreshSOA call follows, so the part change alone must replace the text, restore black
    // and drop the note.
    choosePart(QStringLiteral("LX61"));
    QCOMPARE(ui->R_CL->text(), QStringLiteral("See datasheet for details."));
    QCOMPARE(ui->R_CL->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QVERIFY2(!ui->notes->toPlainText().contains(QLatin1String("R_CL")),
             qPrintable(ui->notes->toPlainText()));
    choosePart(QStringLiteral("LX30A"));
    // The datasheet sentence is not kept as a user value: switching back puts "short" in its
    // place.
    QCOMPARE(ui->R_CL->text(), QStringLiteral("short"));
    // A typed resistor gives the part its current-limit band again.
    ui->R_CL->setText(QStringLiteral("0.5"));
    soa->refreshSOA();
    bool band = false;
    // Checks for a graph named "Current Limit" anywhere on the plot, since graph order is not
    // fixed here.
    for (int i = 0; i < ui->SOA->graphCount(); ++i)
        band = band || ui->SOA->graph(i)->name() == QLatin1String("Current Limit");
    QVERIFY(band);
    // A value the user typed is kept across a part change.
    choosePart(QStringLiteral("LX26"));
    // Unlike the sentence and "short", a number the user typed survives the part change to LX26.
    QCOMPARE(ui->R_CL->text(), QStringLiteral("0.5"));
}

void TestSoaPageEdits::clickingSupplyValueOpensDialog()
{
    showSchematic();
    QCPItemText *pos = soa->SOAschLabels[int(soa::SupplyLabel::PosSupply)];
    QVERIFY(pos);
    QCOMPARE(pos->text(), QStringLiteral("+V_S =\n50 V"));
    // The label hangs above its anchor: click into the text.
    const QPointF anchor = pos->position->pixelPosition();
    // 8 pixels above the anchor lands inside the label text, so the click hits the label item.
    const QPoint at = (anchor + QPointF(0, -8)).toPoint();

    QString title;
    bool seen = false;
    // seen starts false, so only the dialog helper can make the check after the click pass.
    const auto watcher1 = windowtest::watchNextDialog(
        [&title](QDialog *d) {
            title = d->windowTitle();
            auto *edit = d->findChild<QLineEdit *>("SupplyPositive");
            QVERIFY(edit);
            // The clicked supply's field opens with its text selected, ready to be overwritten.
            QCOMPARE(edit->selectedText(), QStringLiteral("50")); // clicked supply, selected
            edit->setText(QStringLiteral("45"));
            d->accept();
        },
        &seen);
    // Cleared so the check after the click shows that accepting the dialog marked the design
    // modified.
    w->designModified = false;
    QTest::mouseClick(ui->SOAsch, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Change Supply Voltage"));
    QCOMPARE(soa->SOAVs_pos, QStringLiteral("45"));
    // Editing the positive supply leaves the negative one at its default; the two are not
    // mirrored.
    QCOMPARE(soa->SOAVs_neg, QStringLiteral("-50"));
    QVERIFY(w->designModified);
    // The page was recomputed: the schematic shows the new value, the stage voltage follows.
    QCOMPARE(labelText(*w, soa::SupplyLabel::PosSupply), QStringLiteral("+V_S =\n45 V"));
    QCPCurve *line = loadLineCurve(ui->SOA);
    QVERIFY(line);
    QCOMPARE(line->data()->at(89)->key, 5.0); // 45 V - 40 V across the stage at the crest
}

void TestSoaPageEdits::supplyDialog_data()
{
    // label is the SOAschLabels index clicked; posAnswer and negAnswer are typed into the two
    // fields; vsPos and vsNeg are the stored results expected.
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("posAnswer");
    QTest::addColumn<QString>("negAnswer");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("vsPos");
    QTest::addColumn<QString>("vsNeg");

    const int neg = int(soa::SupplyLabel::NegSupply);
    const int pos = int(soa::SupplyLabel::PosSupply);
    QTest::newRow("negative supply") << neg << "50"
                                     << "-30" << true << "50"
                                     << "-30";
    // The letter O makes "6O" unreadable as a number, yet it is stored exactly as typed.
    QTest::newRow("both, stored as typed") << pos << "6O"
                                           << "-60" << true << "6O"
                                           << "-60";
    // Both fields left empty keep the old supplies even though the dialog is accepted.
    QTest::newRow("both emptied: nothing changes") << neg << ""
                                                   << "" << true << "50"
                                                   << "-50";
    QTest::newRow("cancel") << pos << "10"
                            << "-10" << false << "50"
                            << "-50";
}

void TestSoaPageEdits::supplyDialog()
{
    QFETCH(int, label);
    QFETCH(QString, posAnswer);
    QFETCH(QString, negAnswer);
    QFETCH(bool, accept);
    QFETCH(QString, vsPos);
    QFETCH(QString, vsNeg);
    // Decides which field the focus chain should start from in the dialog.
    const bool negative = label == int(soa::SupplyLabel::NegSupply);

    QString maximum;
    const auto watcher2 = windowtest::watchNextDialog([&](QDialog *d) {
        auto *p = d->findChild<QLineEdit *>("SupplyPositive");
        auto *n = d->findChild<QLineEdit *>("SupplyNegative");
        QVERIFY(p && n);
        // The clicked supply comes first in the tab order.
        QCOMPARE((negative ? n : p)->nextInFocusChain(), negative ? p : n);
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->text().startsWith(QString::fromUtf8("Maximum"))) maximum = l->text();
        p->setText(posAnswer);
        n->setText(negAnswer);
        accept ? d->accept() : d->reject();
    });
    // Calls the page's click slot directly with a null second argument, so no window or pixel
    // position is needed.
    soa->onSOAschItemClicked(soa->SOAschLabels[label], nullptr);
    QCOMPARE(maximum, QString::fromUtf8("Maximum ±V_S = ±100 V")); // LX30A: 200 V total
    QCOMPARE(soa->SOAVs_pos, vsPos);
    QCOMPARE(soa->SOAVs_neg, vsNeg);
    // Expected on every row, cancel and emptied answers included; clickOffTheLabelsOnlyRefreshes
    // shows that a click on the schematic alone also sets this flag.
    QVERIFY(w->designModified);
    // An unreadable supply shows red on the schematic and counts as 0 V.
    if (vsPos == QLatin1String("6O")) {
        QCPItemText *item = soa->SOAschLabels[int(soa::SupplyLabel::PosSupply)];
        QCOMPARE(item->text(), QStringLiteral("+V_S =\n6O"));
        QCOMPARE(item->color(), QColor(Qt::red));
    }
}

void TestSoaPageEdits::boostDialog()
{
    choosePart(QStringLiteral("KW20")); // one boost option of 10 V
    // Without boost, the positive boost value equals the positive supply, 50 V.
    QCOMPARE(soa->SOAVb_pos, QStringLiteral("50"));
    QVERIFY(soa->SOAschLabels[int(soa::SupplyLabel::PosBoost)]);

    QStringList items;
    const auto watcher3 = windowtest::watchNextDialog([&items](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Change Boost Supply Voltage"));
        auto *choice = d->findChild<QComboBox *>("BoostChoice");
        QVERIFY(choice);
        // The boost dialog opens on index 0, "No Boost", while boost is off.
        QCOMPARE(choice->currentIndex(), 0);
        for (int i = 0; i < choice->count(); ++i)
            items << choice->itemText(i);
        choice->setCurrentIndex(1);
        d->accept();
    });
    // Clicking the negative boost label opens the same boost dialog as the positive one.
    soa->onSOAschItemClicked(soa->SOAschLabels[int(soa::SupplyLabel::NegBoost)], nullptr);
    QCOMPARE(items, QStringList({"No Boost", QString::fromUtf8("±V_S ± 10 V")}));
    QVERIFY(soa->boostSup);
    // 10 V of boost on ±50 V supplies gives +50 + 10 = 60 V and -50 - 10 = -60 V.
    QCOMPARE(soa->SOAVb_pos, QStringLiteral("60"));
    QCOMPARE(soa->SOAVb_neg, QStringLiteral("-60"));
    QCOMPARE(labelText(*w, soa::SupplyLabel::PosBoost), QStringLiteral("+V_B =\n60 V"));

    // A supply edit moves the boost supplies with it.
    const auto watcher4 = windowtest::watchNextDialog([](QDialog *d) {
        d->findChild<QLineEdit *>("SupplyPositive")->setText(QStringLiteral("40"));
        d->accept();
    });
    soa->onSOAschItemClicked(soa->SOAschLabels[int(soa::SupplyLabel::PosSupply)], nullptr);
    // The supply now reads 40, so the positive boost becomes 40 + 10 = 50 V; the negative supply
    // is untouched at -50 V, so its boost stays at -60 V.
    QCOMPARE(soa->SOAVb_pos, QStringLiteral("50"));
    QCOMPARE(soa->SOAVb_neg, QStringLiteral("-60"));

    // Accepting without touching the combo box chooses "No Boost", so the box opens at index 0
    // even while boost is on.
    const auto watcher5 = windowtest::watchNextDialog([](QDialog *d) { d->accept(); }); // "No Boost"
    soa->onSOAschItemClicked(soa->SOAschLabels[int(soa::SupplyLabel::PosBoost)], nullptr);
    QVERIFY(!soa->boostSup);
    // With boost off, the boost values fall back to the supplies themselves: 40 V and -50 V.
    QCOMPARE(soa->SOAVb_pos, QStringLiteral("40"));
    QCOMPARE(soa->SOAVb_neg, QStringLiteral("-50"));
}

void TestSoaPageEdits::currentSharingResistor()
{
    // Switching on two parts in parallel creates the R_CS label, which starts at 1 Ω.
    ui->ParallelCheckBox->setChecked(true);
    ui->NumParallel->setValue(2);
    QCPItemText *rcs = soa->SOAschLabels[int(soa::SupplyLabel::RCS)];
    QVERIFY(rcs);
    QCOMPARE(rcs->text(), QString::fromUtf8("R_CS\n1 Ω"));

    // R_CS is edited through a plain QInputDialog titled "New Value", not through the supply
    // dialog.
    const auto watcher6 = windowtest::watchNextDialog([](QDialog *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        QVERIFY(input);
        QCOMPARE(input->windowTitle(), QStringLiteral("New Value"));
        input->setTextValue(QStringLiteral("0.22"));
        input->accept();
    });
    soa->onSOAschItemClicked(rcs, nullptr);
    QCOMPARE(soa->SOAR_CS, QStringLiteral("0.22"));
    QCOMPARE(labelText(*w, soa::SupplyLabel::RCS), QString::fromUtf8("R_CS\n0.22 Ω"));
    // The new resistor also appears in the power details text, so the page was recomputed.
    QVERIFY(ui->PowerDetails->toPlainText().contains(QLatin1String("R_CS")));

    // A rejected dialog leaves the previous value 0.22 in place.
    const auto watcher7 = windowtest::watchNextDialog([](QDialog *d) { d->reject(); });
    soa->onSOAschItemClicked(soa->SOAschLabels[int(soa::SupplyLabel::RCS)], nullptr);
    QCOMPARE(soa->SOAR_CS, QStringLiteral("0.22"));
}

void TestSoaPageEdits::clickOffTheLabelsOnlyRefreshes()
{
    QCPItemText *name = nullptr;
    // Searches for the text item holding the part name, which is clickable but is not one of the
    // supply labels.
    for (int i = 0; i < ui->SOAsch->itemCount(); ++i) {
        auto *t = qobject_cast<QCPItemText *>(ui->SOAsch->item(i));
        if (t && t->text() == QLatin1String("LX30A")) name = t;
    }
    QVERIFY(name);
    // seen starts true, so the check after the click passes only if the helper reports that no
    // dialog opened.
    bool seen = true;
    const auto watcher8 = windowtest::watchNextDialog([](QDialog *d) { d->reject(); }, &seen);
    soa->onSOAschItemClicked(name, nullptr);
    QVERIFY(!seen);
    // Clicking elsewhere on the schematic still marks the design modified, without changing any
    // supply.
    QVERIFY(w->designModified);
    QCOMPARE(soa->SOAVs_pos, QStringLiteral("50"));
}

void TestSoaPageEdits::warningsOnThePage()
{
    // The stylesheet is compared as an exact string, spaces included.
    const QString red = QStringLiteral("QLabel { color : red; }");
    QVERIFY(!ui->notes->toPlainText().contains(QLatin1String("!!!")));
    QCOMPARE(labelText(*w, soa::SupplyLabel::PosSupply), QStringLiteral("+V_S =\n50 V"));
    QCOMPARE(soa->SOAschLabels[int(soa::SupplyLabel::PosSupply)]->color(), QColor(Qt::black));

    // 150 V each way on a 200 V part, 4 Ω: supplies too high, hot, a heatsink beyond reason.
    soa->SOAVs_pos = QStringLiteral("150");
    soa->SOAVs_neg = QStringLiteral("-150");
    ui->SOA_Rload->setText(QStringLiteral("4"));
    soa->SOAmaxOut = QStringLiteral("140");
    soa->SOAminOut = QStringLiteral("-140");
    soa->refreshSOA();
    const QString notes = ui->notes->toPlainText();
    QVERIFY2(notes.contains(kTooHigh), qPrintable(notes));
    // The power note ends with a trailing space, which is part of the exact text.
    QVERIFY(notes.contains(QLatin1String("!!! Power Dissipation too High !!! ")));
    QCOMPARE(ui->PdAmpAvg->styleSheet(), red);
    for (auto role : {soa::SupplyLabel::PosSupply, soa::SupplyLabel::NegSupply})
        QCOMPARE(soa->SOAschLabels[int(role)]->color(), QColor(Qt::red));

    // Back within limits: the marks go away on the next refresh.
    soa->SOAVs_pos = QStringLiteral("50");
    soa->SOAVs_neg = QStringLiteral("-50");
    ui->SOA_Rload->setText(QStringLiteral("1k"));
    soa->SOAmaxOut = QStringLiteral("40");
    soa->SOAminOut = QStringLiteral("-40");
    soa->refreshSOA();
    QVERIFY(!ui->notes->toPlainText().contains(QLatin1String("!!!")));
    QCOMPARE(ui->PdAmpAvg->styleSheet(), QStringLiteral("QLabel { color : black; }"));
    QCOMPARE(soa->SOAschLabels[int(soa::SupplyLabel::PosSupply)]->color(), QColor(Qt::black));

    // A sine of ±40 V on ±30 V supplies: both extremes beyond them, one note.
    soa->SOAVs_pos = QStringLiteral("30");
    soa->SOAVs_neg = QStringLiteral("-30");
    soa->refreshSOA();
    // Both the +40 and -40 V extremes exceed ±30 V, yet the note must appear exactly once.
    QCOMPARE(ui->notes->toPlainText().count(QLatin1String("!!! V_out May Not Exceed Supply !!!")),
             1);
}

void TestSoaPageEdits::neighbourAdjustments()
{
    ui->FOcheckBox->setChecked(true);
    // Checking the box enables the field but leaves its text at "open".
    QVERIFY(ui->R_FO->isEnabled());
    QCOMPARE(ui->R_FO->text(), QStringLiteral("open")); // kept until the user types
    ui->R_FO->setText(QStringLiteral("22k"));
    // Unchecking throws away the typed 22k, puts "open" back and disables the field.
    ui->FOcheckBox->setChecked(false);
    QCOMPARE(ui->R_FO->text(), QStringLiteral("open"));
    QVERIFY(!ui->R_FO->isEnabled());
    // The word written over a text that could not be read takes its red off.
    ui->FOcheckBox->setChecked(true);
    ui->R_FO->setText(QStringLiteral("abc"));
    soa->refreshSOA();
    QCOMPARE(ui->R_FO->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    // Writing "open" over the unreadable "abc" clears its red; the disabled text colour is gray.
    ui->FOcheckBox->setChecked(false);
    QCOMPARE(ui->R_FO->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(ui->R_FO->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::gray));

    ui->ParallelCheckBox->setChecked(true);
    ui->NumParallel->setValue(3);
    QVERIFY(soa->SOAschLabels[int(soa::SupplyLabel::RCS)]);
    // With three parts in parallel, the negative supply label sits at (500, -3400) in schematic
    // plot coordinates.
    QCOMPARE(soa->SOAschLabels[int(soa::SupplyLabel::NegSupply)]->position->coords(),
             QPointF(500, -3400));
    ui->ParallelCheckBox->setChecked(false);
    // Switching parallel off resets the count to 1 and removes the R_CS label, leaving its slot
    // null.
    QCOMPARE(ui->NumParallel->value(), 1);
    QVERIFY(!soa->SOAschLabels[int(soa::SupplyLabel::RCS)]);

    // The two load-type combo boxes are kept on the same index in both directions of change.
    ui->loadTypeBox->setCurrentIndex(1);
    QCOMPARE(ui->loadType->currentIndex(), 1);
    ui->loadTypeBox->setCurrentIndex(0);
    QCOMPARE(ui->loadType->currentIndex(), 0);

    // The custom case temperature: its field follows the box, its curve joins the plot.
    ui->custTempCheckBox->setChecked(true);
    // setChecked does not emit clicked, so the signal is emitted by hand to run the slot that is
    // bound to it.
    emit ui->custTempCheckBox->clicked(true);
    QVERIFY(ui->custTempLine->isEnabled());
    bool custom = false;
    for (int i = 0; i < ui->SOA->graphCount(); ++i)
        custom = custom || ui->SOA->graph(i)->name() == QLatin1String("Custom");
    QVERIFY(custom);

    // The log switch changes the axes only.
    const int graphs = ui->SOA->graphCount();
    w->designModified = false;
    ui->LogCheckBox->setChecked(false);
    QCOMPARE(ui->SOA->xAxis->scaleType(), QCPAxis::stLinear);
    QCOMPARE(ui->SOA->graphCount(), graphs);
    // A change of scale alone does not mark the design modified.
    QVERIFY(!w->designModified);
}

void TestSoaPageEdits::loadCalculatorIsReused()
{
    ui->loadCalcButton->click();
    // Exactly one LoadCalc child exists after the first click; the later counts show that
    // reopening reuses it.
    QList<LoadCalc *> dialogs = w->findChildren<LoadCalc *>();
    QCOMPARE(dialogs.size(), 1);
    LoadCalc *calc = dialogs.first();
    QVERIFY(calc->isVisible());
    // With no series resistor set, the calculator shows "short".
    QCOMPARE(calc->findChild<QLineEdit *>("Rseries")->text(), QStringLiteral("short"));

    // Cancel with nothing changed hands the entries back but changes nothing.
    calc->findChild<QPushButton *>("cancelButton")->click();
    QVERIFY(!calc->isVisible());
    // Cancelling with nothing changed leaves the design unmodified.
    QVERIFY(!w->designModified);

    ui->loadCalcButton->click();
    QCOMPARE(w->findChildren<LoadCalc *>().size(), 1);
    calc->findChild<QLineEdit *>("Rseries")->setText(QStringLiteral("100"));
    calc->findChild<QLineEdit *>("Cparallel")->setText(QStringLiteral("1u"));
    // Only the edited fields change; the series inductance stays "short".
    calc->findChild<QPushButton *>("useSeries")->click();
    QCOMPARE(soa->ResS, QStringLiteral("100"));
    QCOMPARE(soa->CapP, QStringLiteral("1u"));
    QCOMPARE(soa->IndS, QStringLiteral("short"));
    QVERIFY(w->designModified); // saved in design files: closing must ask

    // The next opening shows them again, in the same dialog.
    calc->findChild<QLineEdit *>("Rseries")->setText(QStringLiteral("999"));
    ui->loadCalcButton->click();
    QCOMPARE(w->findChildren<LoadCalc *>().size(), 1);
    QCOMPARE(calc->findChild<QLineEdit *>("Rseries")->text(), QStringLiteral("100"));
    QCOMPARE(calc->findChild<QLabel *>("Zparallel")->text(), QStringLiteral("159.155"));
}

QTEST_MAIN(TestSoaPageEdits)
#include "tst_soapage_edits.moc"
