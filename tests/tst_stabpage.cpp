// The stability page as the user drives it: the default LX27 page, values changed by clicking
// their schematic labels, the compensation option chosen on its label, the load kind, the
// composite loop and the input configuration switched, another part chosen, and the options
// and compensation index the page keeps in range.
#include "app/window.h"
#include "layout/schematicview.h"
#include "schematic/figures.h"
#include "values/engvalues.h"
#include "stability/bodemodel.h"
#include "stability/stabilitypage.h"
#include "stability/stabschematic.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>

namespace {

// Answers the next "New Value" dialog with `text`, pressing OK or Cancel.
std::unique_ptr<QTimer> answerValue(const QString &text, bool accept, bool *seen)
{
    // The caller must keep the returned watcher alive until the click that opens the dialog,
    // because dropping the unique_ptr destroys its QTimer. `seen` tells a test whether the
    // callback ran at all, so a dialog that never opened can be told apart from one that was
    // answered.
    return windowtest::watchNextDialog(
        [text, accept](QDialog *d) {
            // qobject_cast gives null for any other kind of dialog. QVERIFY and QCOMPARE inside
            // this lambda only return from the lambda on failure, but the failure is still
            // recorded for the running test.
            auto *input = qobject_cast<QInputDialog *>(d);
            QVERIFY(input);
            QCOMPARE(input->windowTitle(), QStringLiteral("New Value"));
            input->setTextValue(text);
            // Choosing accept() or reject() decides whether the page may take the typed text. The
            // clickValueLabel rows cover both, as well as an accepted empty entry.
            accept ? input->accept() : input->reject();
        },
        seen);
}

// Builds expected label texts that contain non-ASCII characters such as Ω, µ and ° by decoding the
// bytes as UTF-8.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each test gets a fresh window from init() and loses it in cleanup(), so state such as
// CompOption, the checked load button or a chosen part never carries from one test into the next.
class TestStabPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first window is made.
    void initTestCase();
    void init();
    void cleanup();

    void defaultPage();
    void clickValueLabel_data();
    void clickValueLabel();
    void clickPlainTextEditsNothing();
    void inductiveLabelsEditInductiveValues();
    void loadAndLoop_data();
    void loadAndLoop();
    void choosePart_data();
    void choosePart();
    void capacitiveOnlyPartLeavesInductiveLoad();
    void compositeKW314DrawsNothing();
    void inductiveBoosterIsNonInverting();
    void optionLabelChoosesCompensation();
    void rcompLabelOnlyExplains();
    void invertingAndNonInverting();
    void compOptionOutOfRange_data();
    void compOptionOutOfRange();
    void hostSelectorFillsHostFields();
    void phaseButtonAndLegends();

private:
    // Only tests that click the schematic or check pixel-dependent view state call this; tests
    // that just press buttons or call the page directly work on the unshown window.
    void showPage();
    // Selects the part by its visible text and raises activated(), the signal the page reacts to
    // for a user's choice; setCurrentIndex alone does not emit it.
    void choosePart(const QString &name);
    // Clicks the middle of a schematic text.
    void clickText(QCPItemText *item);
    QString slotText(int slot) const;
    double viewCentreX() const;
    double viewCentreY() const;

    // Owns the window; ui and stabPage point into it and are valid only between init() and
    // cleanup().
    std::unique_ptr<Window> w;
    Ui_MainWindow *ui = nullptr;
    StabilityPage *stabPage = nullptr;
};

void TestStabPage::initTestCase()
{
    windowtest::failOnUnboundSlots();
}

void TestStabPage::init()
{
    // Every test starts from a newly made window with its default design.
    w = makeMainWindow();
    ui = w->ui;
    // The page is found among the window's children rather than built here, so the test drives the
    // same instance the window wires up.
    stabPage = w->findChild<StabilityPage *>();
}

void TestStabPage::cleanup()
{
    // Destroying the window here also destroys the page and every widget ui points to, so both
    // pointers go stale until the next init().
    w.reset();
}

void TestStabPage::showPage()
{
    // A fixed size keeps the pixel positions of schematic labels the same from run to run.
    // qWaitForWindowExposed ensures the window is mapped before any mouse click is sent.
    w->resize(1400, 820);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Page and tab are picked by index, so reordering either in the form changes which page this
    // shows.
    ui->Page->setCurrentIndex(4);
    ui->StabilityTab->setCurrentIndex(0);
    // Processing events lets the new size and page switch take effect; the replot then brings the
    // plot's pixel mapping up to date with that geometry.
    QCoreApplication::processEvents();
    ui->StabSch->replot();
}

void TestStabPage::choosePart(const QString &name)
{
    // findText matches exactly and returns -1 for an unknown name; QVERIFY2 then reports the name
    // that was not found.
    const int index = ui->AmpSelectorStab->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    ui->AmpSelectorStab->setCurrentIndex(index);
    // Emitted by hand because a programmatic setCurrentIndex does not raise activated(), which is
    // what the page listens to.
    emit ui->AmpSelectorStab->activated(index);
}

void TestStabPage::clickText(QCPItemText *item)
{
    QVERIFY(item);
    // Replotting first makes the item's pixel anchors match the current axis ranges and widget
    // size before they are read.
    ui->StabSch->replot();
    // The click point is the midpoint of the text box; for example, a top-left of (100,40) and a
    // bottom-right of (160,80) give (130,60).
    const QPointF middle =
        (item->topLeft->pixelPosition() + item->bottomRight->pixelPosition()) / 2;
    // The click goes through QCustomPlot's own mouse handling, so item selection and itemClick
    // fire just as they would for a user.
    QTest::mouseClick(ui->StabSch, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

QString TestStabPage::slotText(int slot) const
{
    // Slots are indexed by position in the page's label table; a null entry means the current
    // circuit draws no label in that slot.
    QCPItemText *item = stabPage->stabSchLabels[slot];
    return item ? item->text() : QStringLiteral("<none>");
}

double TestStabPage::viewCentreX() const
{
    // The centre of the visible x range; for example, the default range 225−3200 to 225+3200 gives
    // 225.
    return ui->StabSch->xAxis->range().center();
}

double TestStabPage::viewCentreY() const
{
    return ui->StabSch->yAxis->range().center();
}

void TestStabPage::defaultPage()
{
    QCOMPARE(ui->AmpSelectorStab->currentText(), QStringLiteral("LX27"));
    // A new window starts unmodified. Later tests clear designModified before an action, so seeing
    // it set again proves that action triggered a recompute.
    QVERIFY(!w->designModified);
    QCOMPARE(ui->Stability->text(), QStringLiteral("STABLE"));
    QCOMPARE(ui->Stability->styleSheet(), QStringLiteral("QLabel { color : green; }"));
    QCOMPARE(ui->phaseButton->text(), QStringLiteral("View Phase Shift"));

    // The inverting capacitive-load circuit with its defaults.
    QCOMPARE(slotText(0), u8("R_IN\n1 kΩ"));
    QCOMPARE(slotText(1), u8("R_FB\n20 kΩ"));
    QCOMPARE(slotText(2), QStringLiteral("R_NG\nopen"));
    QCOMPARE(slotText(3), QStringLiteral("C_NG\nopen"));
    QCOMPARE(slotText(4), QStringLiteral("C_FB\nopen"));
    QCOMPARE(slotText(5), QStringLiteral("R_CL\nshort"));
    QCOMPARE(slotText(6), QStringLiteral("R_ISO\nshort"));
    QCOMPARE(slotText(7), QStringLiteral("C_LOAD\n0"));
    QCOMPARE(slotText(stab::kSlotCcomp), QStringLiteral("C_COMP\n4.7 pF"));
    // Every other slot is empty, except the one holding the compensation capacitor.
    for (int slot = 8; slot < stab::kStabLabelCount; ++slot) {
        if (slot != stab::kSlotCcomp)
            QVERIFY2(!stabPage->stabSchLabels[slot], qPrintable(QString::number(slot)));
    }
    // Black marks a value the page could read; clickValueLabel shows that an unreadable value
    // turns its label red.
    QCOMPARE(stabPage->stabSchLabels[1]->color(), QColor(Qt::black));
    // Label positions are in schematic coordinates, not pixels.
    QCOMPARE(stabPage->stabSchLabels[1]->position->coords(), QPointF(900, 1200));

    // The canvas: no axes, no legend, items clickable, the view around the circuit.
    QCustomPlot *sch = ui->StabSch;
    QVERIFY(!sch->xAxis->visible());
    QVERIFY(!sch->yAxis->visible());
    QVERIFY(!sch->legend->visible());
    // Nor a stroke listed in it: each taken off at a redraw laid the legend out again.
    QCOMPARE(sch->legend->itemCount(), 0);
    QVERIFY(!sch->xAxis->grid()->visible());
    QVERIFY(sch->interactions().testFlag(QCP::iSelectItems));
    // The default view is centred at (225, 300) with half-widths of 3200 and 1800; the exact
    // comparisons hold because all the values are whole numbers.
    QCOMPARE(sch->xAxis->range().lower, 225.0 - 3200);
    QCOMPARE(sch->xAxis->range().upper, 225.0 + 3200);
    QCOMPARE(sch->yAxis->range().lower, 300.0 - 1800);
    QCOMPARE(sch->yAxis->range().upper, 300.0 + 1800);
    // As many graphs as the layout has strokes drawn, every stroke 3 wide.
    QVERIFY(sch->graphCount() > 40);
    for (int i = 0; i < sch->graphCount(); ++i)
        QCOMPARE(sch->graph(i)->pen().width(), 3);
    // isHidden is used rather than isVisible because this test never shows the window, and
    // isVisible would be false for every widget.
    QVERIFY(!ui->LloadButton->isHidden() && ui->LloadButton->isEnabled());
    QVERIFY(ui->StabInv->isEnabled() && ui->StabNon->isEnabled());
    QVERIFY(ui->compositeCheckBox->isEnabled());
}

void TestStabPage::clickValueLabel_data()
{
    // answer is the text typed into the dialog, accept says whether OK is pressed, kept is the
    // expected stored RfbC string, and label is the expected label text.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("label");

    // The value is stored as typed ("200k") but displayed in engineering form ("200 kΩ").
    QTest::newRow("new value") << "200k" << true << "200k" << u8("R_FB\n200 kΩ");
    // Text the page cannot read is still stored and shown verbatim; the test expects this label to
    // be drawn red.
    QTest::newRow("unreadable value kept as typed") << "abc" << true << "abc"
                                                    << "R_FB\nabc";
    // Cancelling keeps the default 20k.
    QTest::newRow("cancelled") << "200k" << false << "20k" << u8("R_FB\n20 kΩ");
    // Pressing OK on an empty entry leaves the value as it was, the same as cancelling.
    QTest::newRow("OK on an empty entry") << "" << true << "20k" << u8("R_FB\n20 kΩ");
}

void TestStabPage::clickValueLabel()
{
    QFETCH(QString, answer);
    QFETCH(bool, accept);
    QFETCH(QString, kept);
    QFETCH(QString, label);
    showPage();
    const QString closureBefore = ui->Fclosure->text();
    // Cleared here so that the check below can only pass if the click itself caused a refresh.
    w->designModified = false;

    bool seen = false;
    const auto watcher = answerValue(answer, accept, &seen);
    // In the default circuit, slot 1 holds R_FB.
    clickText(stabPage->stabSchLabels[1]);
    QVERIFY(seen);
    // RfbC is the feedback value for the capacitive circuit. RfbL, the inductive circuit's R_FB,
    // stays at its default "1k".
    QCOMPARE(stabPage->RfbC, kept);
    QCOMPARE(stabPage->RinC, QStringLiteral("1k")); // only the clicked label
    QCOMPARE(stabPage->RfbL, QStringLiteral("1k"));
    // The page was refreshed whatever the answer: redrawn labels, recomputed model.
    QVERIFY(w->designModified);
    QCOMPARE(slotText(1), label);
    QCOMPARE(stabPage->stabSchLabels[1]->color(),
             kept == QLatin1String("abc") ? QColor(Qt::red) : QColor(Qt::black));
    // The closing frequency must move only when a readable value really changed, and stay put when
    // the value is unchanged. The "abc" row checks neither case.
    if (kept == QLatin1String("200k")) QVERIFY(ui->Fclosure->text() != closureBefore);
    if (kept == QLatin1String("20k")) QCOMPARE(ui->Fclosure->text(), closureBefore);
}

void TestStabPage::clickPlainTextEditsNothing()
{
    showPage();
    // The part name inside the amplifier is no label.
    QCPItemText *name = nullptr;
    for (int i = 0; i < ui->StabSch->itemCount(); ++i) {
        auto *t = qobject_cast<QCPItemText *>(ui->StabSch->item(i));
        if (t && t->text() == QLatin1String("LX27")) name = t;
    }
    QVERIFY(name);
    QCOMPARE(schem::anchorOf(name), QPointF(350, 0));
    // The values are snapshotted and compared afterwards with operator== to prove the click edited
    // nothing.
    const stab::CircuitValues before = stabPage->stabCircuitValues();
    w->designModified = false;
    bool seen = false;
    const auto watcher = answerValue("5k", true, &seen);
    clickText(name);
    // No value dialog may open for a plain text.
    QVERIFY(!seen);
    QVERIFY(stabPage->stabCircuitValues() == before);
    QVERIFY(w->designModified); // recomputed all the same
}

void TestStabPage::inductiveLabelsEditInductiveValues()
{
    showPage();
    // With the inductive load, the labels move to a separate range of slots.
    ui->LloadButton->click();
    QVERIFY(ui->LloadButton->isChecked());
    QCOMPARE(ui->GainPlot->graph(0)->name(), QStringLiteral("Open Loop Gain"));
    // The view is re-centred for the inductive layout.
    QCOMPARE(viewCentreX(), 825.0);
    // None of the capacitive slots 0 to 8 survive the switch; in the inductive circuit R_FB sits
    // in slot 10.
    for (int slot = 0; slot <= 8; ++slot)
        QVERIFY(!stabPage->stabSchLabels[slot]);
    QCOMPARE(slotText(10), u8("R_FB\n1 kΩ"));
    QCOMPARE(slotText(14), QStringLiteral("R_S GAIN\nshort"));
    QCOMPARE(slotText(16), QStringLiteral("L_LOAD\n0"));

    bool seen = false;
    const auto watcher = answerValue("2.2k", true, &seen);
    clickText(stabPage->stabSchLabels[10]);
    QVERIFY(seen);
    // Only RfbL changes. The two circuits keep separate values under the same schematic name, and
    // RfbC keeps its "20k".
    QCOMPARE(stabPage->RfbL, QStringLiteral("2.2k"));
    QCOMPARE(stabPage->RfbC, QStringLiteral("20k"));
    QCOMPARE(slotText(10), u8("R_FB\n2.2 kΩ"));
}

void TestStabPage::loadAndLoop_data()
{
    QTest::addColumn<bool>("inductive");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<QString>("firstGain");
    QTest::addColumn<double>("centreX");
    QTest::addColumn<int>("hostSlot");  // a slot the circuit must fill
    QTest::addColumn<int>("otherSlot"); // a slot it must leave empty

    // Each row pairs a slot the variant must draw with one it must not. For example, composite
    // capacitive fills slot 18 and leaves slot 2 empty, while plain capacitive does the opposite.
    QTest::newRow("capacitive") << false << false << "Open Loop Gain w/ C_LOAD" << 225.0 << 2 << 18;
    QTest::newRow("composite capacitive")
        << false << true << "Composite Open Loop Gain" << -200.0 << 18 << 2;
    QTest::newRow("inductive") << true << false << "Open Loop Gain" << 825.0 << 9 << 0;
    QTest::newRow("composite inductive")
        << true << true << "Composite Open Loop Gain" << 0.0 << 20 << 1;
}

void TestStabPage::loadAndLoop()
{
    QFETCH(bool, inductive);
    QFETCH(bool, composite);
    QFETCH(QString, firstGain);
    QFETCH(double, centreX);
    QFETCH(int, hostSlot);
    QFETCH(int, otherSlot);
    showPage();
    w->designModified = false;
    (inductive ? ui->LloadButton : ui->CloadButton)->click();
    if (composite) {
        // A composite loop needs a host to be analysed.
        ui->hostSelector->setCurrentIndex(1);
        emit ui->hostSelector->activated(1);
        // The group box's own check box, as a click on its title would toggle it.
        ui->compositeCheckBox->setChecked(true);
        // Emitted by hand because setChecked raises toggled, not clicked.
        emit ui->compositeCheckBox->clicked(true);
    }
    QCOMPARE(ui->LloadButton->isChecked(), inductive);
    QCOMPARE(ui->compositeCheckBox->isChecked(), composite);
    // A click on the load button already checked changes nothing, and computes nothing.
    QCOMPARE(w->designModified, inductive || composite);
    QCOMPARE(ui->GainPlot->graph(0)->name(), firstGain);
    QCOMPARE(viewCentreX(), centreX);
    // The vertical centre stays at 300 for all four variants.
    QCOMPARE(viewCentreY(), 300.0);
    QVERIFY(stabPage->stabSchLabels[hostSlot]);
    QVERIFY(!stabPage->stabSchLabels[otherSlot]);
}

void TestStabPage::choosePart_data()
{
    // centreX and centreY give the expected view centre. inductiveAllowed and invertingAllowed
    // give which buttons must stay enabled, and inverting gives which input must end up checked.
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("labelSlot");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<double>("centreX");
    QTest::addColumn<double>("centreY");
    QTest::addColumn<bool>("inductiveAllowed");
    QTest::addColumn<bool>("invertingAllowed");
    QTest::addColumn<bool>("inverting");

    // GZ20 and GZ23 both show R_G in slot 8, but they differ in the vertical view centre and in
    // the inputs and loads they allow.
    QTest::newRow("GZ20 booster with R_G in the feedback")
        << "GZ20" << 8 << u8("R_G\n20 kΩ") << 1025.0 << 300.0 << true << true << true;
    QTest::newRow("GZ23 booster with R_G to ground, non-inverting only")
        << "GZ23" << 8 << u8("R_G\n20 kΩ") << 1025.0 << -250.0 << false << false << false;
    QTest::newRow("KW314 with R_COMP")
        << "KW314" << 24 << u8("R_COMP\n1 kΩ") << 1025.0 << -250.0 << false << true << true;
    // KW349 is checked on its R_CL label because it draws no compensation label.
    QTest::newRow("KW349 without compensation, non-inverting only")
        << "KW349" << 5 << QStringLiteral("R_CL\nshort") << 1025.0 << 300.0 << false << false
        << false;
    QTest::newRow("LX26 normal stage")
        << "LX26" << 23 << QStringLiteral("C_COMP\n0 pF") << 225.0 << 300.0 << true << true << true;
}

void TestStabPage::choosePart()
{
    QFETCH(QString, part);
    QFETCH(int, labelSlot);
    QFETCH(QString, labelText);
    QFETCH(double, centreX);
    QFETCH(double, centreY);
    QFETCH(bool, inductiveAllowed);
    QFETCH(bool, invertingAllowed);
    QFETCH(bool, inverting);
    // A non-zero option is set first so that the reset to option 0 on a part change can be seen.
    stabPage->CompOption = 2;
    w->designModified = false;
    choosePart(part);
    QCOMPARE(stabPage->CompOption, 0); // the new part starts at its first option
    QVERIFY(w->designModified);
    QCOMPARE(slotText(labelSlot), labelText);
    QCOMPARE(viewCentreX(), centreX);
    QCOMPARE(viewCentreY(), centreY);
    QCOMPARE(ui->LloadButton->isEnabled(), inductiveAllowed);
    QCOMPARE(ui->StabInv->isEnabled(), invertingAllowed);
    // Both radio buttons are checked, so exactly one input is selected after the switch.
    QCOMPARE(ui->StabInv->isChecked(), inverting);
    QCOMPARE(ui->StabNon->isChecked(), !inverting);
    // The model ran for the new part: its slew rate at option 0.
    const amp chosen = w->partLists.findLinear(part);
    // The slew-rate text is number2String of the part's option-0 slew rate followed by " V/µs", so
    // a match confirms both the option reset and the recompute.
    QCOMPARE(ui->SlewRateStab->text(), eng::number2String(chosen.getSlewRate(0)) + u8(" V/µs"));

    // And back to LX27: both inputs allowed again, the previous check kept.
    choosePart(QStringLiteral("LX27"));
    QVERIFY(ui->StabInv->isEnabled() && ui->StabNon->isEnabled() && ui->LloadButton->isEnabled());
    // The R_FB label is back at 20 kΩ, so the capacitive feedback value survived the round trip
    // through other parts.
    QCOMPARE(slotText(1), u8("R_FB\n20 kΩ"));
}

void TestStabPage::capacitiveOnlyPartLeavesInductiveLoad()
{
    // Runs without showPage, since button clicks do not need the window to be on screen.
    ui->LloadButton->click();
    QVERIFY(ui->LloadButton->isChecked());
    choosePart(QStringLiteral("GZ23")); // drives capacitive loads only
    // Switching to this part moves the load back to capacitive and disables the inductive button.
    QVERIFY(ui->CloadButton->isChecked());
    QVERIFY(!ui->LloadButton->isEnabled());
    // The part's R_G label is drawn in slot 8, and no inductive-circuit slot is filled.
    QVERIFY(stabPage->stabSchLabels[8]);
    QVERIFY(!stabPage->stabSchLabels[9]);
    // The drawing and the plots agree: the next refresh runs the capacitive model.
    stabPage->refreshStab();
    QCOMPARE(ui->GainPlot->graph(0)->name(), QStringLiteral("Open Loop Gain w/ C_LOAD"));
}

void TestStabPage::compositeKW314DrawsNothing()
{
    showPage();
    choosePart(QStringLiteral("KW314"));
    // Composite mode is set without raising clicked and with no host chosen; the page is then
    // refreshed directly.
    ui->compositeCheckBox->setChecked(true);
    stabPage->refreshStab();
    // For KW314 in composite mode the canvas is left empty: no graphs, no items and no labels.
    QCOMPARE(ui->StabSch->graphCount(), 0);
    QCOMPARE(ui->StabSch->itemCount(), 0);
    for (int slot = 0; slot < stab::kStabLabelCount; ++slot)
        QVERIFY(!stabPage->stabSchLabels[slot]);
    // The axis ranges are still set even though nothing is drawn.
    QCOMPARE(ui->StabSch->xAxis->range().lower, -3200.0);
    QCOMPARE(ui->StabSch->yAxis->range().lower, -1500.0);
    QCOMPARE(ui->StabSch->yAxis->range().upper, 2100.0);
    // A click on the empty canvas edits nothing and still recomputes.
    w->designModified = false;
    QTest::mouseClick(ui->StabSch, Qt::LeftButton, Qt::NoModifier,
                      QPoint(ui->StabSch->width() / 2, ui->StabSch->height() / 2));
    // The real click hits no item. This hand-emitted itemClick with null arguments reaches the
    // page's handler directly, and the check below expects it to recompute.
    emit ui->StabSch->itemClick(nullptr, nullptr);
    QVERIFY(w->designModified);
}

void TestStabPage::inductiveBoosterIsNonInverting()
{
    choosePart(QStringLiteral("GZ20"));
    // GZ20 starts on the inverting input, as its choosePart row expects.
    QVERIFY(ui->StabInv->isChecked());
    // With GZ20, the inductive load forces the non-inverting input and disables the inverting one.
    ui->LloadButton->click();
    QVERIFY(ui->StabNon->isChecked());
    QVERIFY(!ui->StabInv->isEnabled());
    // The layout changes: the view is centred at 1225 and R_G moves from slot 8 to slot 17.
    QCOMPARE(viewCentreX(), 1225.0);
    QCOMPARE(slotText(17), u8("R_G\n1 kΩ"));
    QVERIFY(!stabPage->stabSchLabels[8]);

    // The refresh that checking the input started did not leave a second drawing behind.
    const int graphs = ui->StabSch->graphCount();
    const int items = ui->StabSch->itemCount();
    // Drawing again must leave the counts unchanged, so each redraw removes the previous strokes
    // and items before drawing.
    stabPage->decideStabSch();
    QCOMPARE(ui->StabSch->graphCount(), graphs);
    QCOMPARE(ui->StabSch->itemCount(), items);
    // The same layout the page uses is rebuilt from the page's current values, so the expected
    // stroke count can be worked out independently.
    stab::StabSchematicInput in;
    in.capacitive = false;
    in.inverting = false;
    in.values = stabPage->stabCircuitValues();
    const stab::StabSchematic s = stab::layoutStabSchematic(w->partLists.findLinear("GZ20"), in);
    // Each wire counts as one graph, and each symbol counts as many graphs as its figure has
    // strokes. For example, three wires plus one resistor whose figure has four strokes would
    // expect seven graphs.
    int expectedGraphs = 0;
    for (const stab::StabStroke &st : s.strokes) {
        using P = stab::StabPrimitive;
        const double x = st.x, y = st.y;
        switch (st.kind) {
        case P::Whor:
        case P::Wver:
            expectedGraphs += 1;
            break;
        case P::Rhor:
            expectedGraphs += schem::strokeCount(schem::resistorHor(x, y));
            break;
        case P::Rver:
            expectedGraphs += schem::strokeCount(schem::resistorVer(x, y));
            break;
        case P::Chor:
            expectedGraphs += schem::strokeCount(schem::capacitorHor(x, y));
            break;
        case P::Cver:
            expectedGraphs += schem::strokeCount(schem::capacitorVer(x, y));
            break;
        case P::Lhor:
            expectedGraphs += schem::strokeCount(schem::inductorHor(x, y));
            break;
        case P::G:
            expectedGraphs += schem::strokeCount(schem::ground(x, y));
            break;
        case P::PA:
            expectedGraphs += schem::strokeCount(schem::powerAmp(x, y));
            break;
        case P::OA:
            expectedGraphs += schem::strokeCount(schem::opAmp(x, y));
            break;
        case P::GZ:
            expectedGraphs += schem::strokeCount(stab::boosterTriangle(x, y));
            break;
        case P::UpTri:
            expectedGraphs += schem::strokeCount(stab::upTriangle(x, y));
            break;
        }
    }
    QCOMPARE(graphs, expectedGraphs);
    // The canvas items are exactly the layout's value labels plus its plain texts.
    QCOMPARE(items, s.labels.size() + s.texts.size());

    // Back to the capacitive load: the inverting input is offered again.
    ui->CloadButton->click();
    QVERIFY(ui->StabInv->isEnabled());
}

void TestStabPage::optionLabelChoosesCompensation()
{
    showPage();
    // LX27 starts at option 0, which shows 4.7 pF.
    QCOMPARE(slotText(stab::kSlotCcomp), QStringLiteral("C_COMP\n4.7 pF"));
    const QString slewBefore = ui->SlewRateStab->text();

    QStringList entries;
    int shownIndex = -1;
    QString title;
    bool seen = false;
    // The lambda captures by reference; the locals outlive it because the dialog runs and closes
    // during clickText below.
    auto watcher = windowtest::watchNextDialog(
        [&](QDialog *d) {
            title = d->windowTitle();
            // The option list is found by object name; its entries are the capacitances without a
            // unit.
            auto *box = d->findChild<QComboBox *>(QStringLiteral("CcompOptions"));
            QVERIFY(box);
            for (int i = 0; i < box->count(); ++i)
                entries << box->itemText(i);
            shownIndex = box->currentIndex();
            // Index 2 is the third option, 47 pF.
            box->setCurrentIndex(2);
            d->accept();
        },
        &seen);
    w->designModified = false;
    clickText(stabPage->stabSchLabels[stab::kSlotCcomp]);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Change Compensation Capacitor"));
    QCOMPARE(entries, (QStringList{"4.7", "15", "47"}));
    QCOMPARE(shownIndex, 0);
    QCOMPARE(stabPage->CompOption, 2);
    QVERIFY(w->designModified);
    QCOMPARE(slotText(stab::kSlotCcomp), QStringLiteral("C_COMP\n47 pF"));
    // The slew rate depends on the compensation option, so it must change and must equal the
    // part's option-2 value.
    QVERIFY(ui->SlewRateStab->text() != slewBefore);
    const amp lx27 = w->partLists.findLinear("LX27");
    QCOMPARE(ui->SlewRateStab->text(), eng::number2String(lx27.getSlewRate(2)) + u8(" V/µs"));

    // Cancel keeps the option.
    watcher = windowtest::watchNextDialog(
        [](QDialog *d) {
            auto *box = d->findChild<QComboBox *>(QStringLiteral("CcompOptions"));
            QVERIFY(box);
            // The dialog opens on the current option, now 2, rather than on the first option.
            QCOMPARE(box->currentIndex(), 2);
            // The selection is changed before rejecting, so the test proves that a cancelled
            // choice is discarded.
            box->setCurrentIndex(0);
            d->reject();
        },
        &seen);
    clickText(stabPage->stabSchLabels[stab::kSlotCcomp]);
    QVERIFY(seen);
    QCOMPARE(stabPage->CompOption, 2);
    QCOMPARE(slotText(stab::kSlotCcomp), QStringLiteral("C_COMP\n47 pF"));
}

void TestStabPage::rcompLabelOnlyExplains()
{
    showPage();
    choosePart(QStringLiteral("KW314"));
    // R_COMP appears only for parts that have it, such as KW314.
    QCOMPARE(slotText(stab::kSlotRcomp), u8("R_COMP\n1 kΩ"));
    QString title;
    QString note;
    bool seen = false;
    const auto watcher = windowtest::watchNextDialog(
        [&](QDialog *d) {
            title = d->windowTitle();
            // The note is the concatenation of every QLabel's text in the dialog, so an added
            // label would change the compared string.
            for (QLabel *label : d->findChildren<QLabel *>())
                note += label->text();
            // There is no combo box, so this dialog only informs and offers no choice.
            QVERIFY(!d->findChild<QComboBox *>());
            d->accept();
        },
        &seen);
    const stab::CircuitValues before = stabPage->stabCircuitValues();
    clickText(stabPage->stabSchLabels[stab::kSlotRcomp]);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Change Compensation Resistor"));
    QCOMPARE(note, QStringLiteral("R_COMP is paired with C_COMP. See Product Datasheet for "
                                  "details. Select C_COMP to alter compensation."));
    // Accepting the note changes neither the option nor any circuit value.
    QCOMPARE(stabPage->CompOption, 0);
    QVERIFY(stabPage->stabCircuitValues() == before);
}

void TestStabPage::invertingAndNonInverting()
{
    showPage();
    // The phase margin is captured before any noise-gain network is set.
    const QString marginInverting = ui->PhaseMargin->text();
    // Values are written straight into the page and refreshed, bypassing the dialogs.
    stabPage->RngC = QStringLiteral("1k");
    stabPage->CngC = QStringLiteral("10n");
    stabPage->refreshStab();
    QVERIFY(ui->PhaseMargin->text() != marginInverting); // the noise-gain network counts

    w->designModified = false;
    ui->StabNon->click(); // through StabInv's toggled signal
    QVERIFY(w->designModified);
    // The non-inverting circuit drops the R_NG and C_NG labels, moves R_IN and re-centres the view
    // at 600.
    QVERIFY(!stabPage->stabSchLabels[2]);
    QVERIFY(!stabPage->stabSchLabels[3]);
    QCOMPARE(schem::anchorOf(stabPage->stabSchLabels[0]), QPointF(-800, 450));
    QCOMPARE(viewCentreX(), 600.0);
    // The capacitive-load model is run directly on the same inputs; the page must show its phase
    // margin through number2String followed by "°".
    stab::BodeInput in;
    in.values = stabPage->stabCircuitValues();
    in.inverting = false;
    const stab::BodeResult r = stab::capacitiveLoadBode(in, w->partLists.findLinear("LX27"));
    QCOMPARE(ui->PhaseMargin->text(), eng::number2String(r.phaseMargin) + u8("°"));

    ui->StabInv->click();
    // Back on the inverting input, R_NG and C_NG reappear with the values set earlier, so hiding
    // their labels did not discard them.
    QCOMPARE(slotText(2), u8("R_NG\n1 kΩ"));
    QCOMPARE(slotText(3), QStringLiteral("C_NG\n10 nF"));
    QCOMPARE(viewCentreX(), 225.0);
}

void TestStabPage::compOptionOutOfRange_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("inductive");
    QTest::addColumn<bool>("composite");

    // Every row starts at option 2 with a part whose rows describe fewer options, or a booster
    // that draws C_COMP.
    QTest::newRow("single option part, capacitive") << "KW349" << false << false;
    QTest::newRow("two option part, composite capacitive") << "LX26" << false << true;
    QTest::newRow("two option part, inductive") << "LX26" << true << false;
    QTest::newRow("booster draws its C_COMP") << "GZ20" << false << false;
}

void TestStabPage::compOptionOutOfRange()
{
    QFETCH(QString, part);
    QFETCH(bool, inductive);
    QFETCH(bool, composite);
    // As a design file or an example leaves it: the part set by name, an option of another
    // part kept.
    stabPage->CompOption = 2;
    // The part is set by text without raising activated(), so the part-change reset does not run
    // and refreshStab itself has to bring the option back into range.
    ui->AmpSelectorStab->setCurrentText(part);
    if (inductive) ui->LloadButton->setChecked(true);
    ui->compositeCheckBox->setChecked(composite);
    if (composite) {
        ui->hostSelector->setCurrentIndex(1);
        emit ui->hostSelector->activated(1);
    }
    stabPage->refreshStab();
    QCOMPARE(stabPage->CompOption, 0);
    // No result label may show "nan", and the stored phase margin must be finite.
    for (QLabel *label :
         {ui->PhaseMargin, ui->SlewRateStab, ui->Fclosure, ui->MaxBW, ui->RateClosure})
        QVERIFY2(!label->text().contains("nan", Qt::CaseInsensitive), qPrintable(label->text()));
    QVERIFY(std::isfinite(stabPage->phaseMargin));
    const amp chosen = w->partLists.findLinear(part);
    QCOMPARE(ui->SlewRateStab->text(), eng::number2String(chosen.getSlewRate(0)) + u8(" V/µs"));
    // The C_COMP label is checked only where the circuit draws one, and then against ccompText at
    // option 0.
    if (stabPage->stabSchLabels[stab::kSlotCcomp])
        QCOMPARE(slotText(stab::kSlotCcomp), stab::ccompText(chosen, 0));

    // The automatic compensation starts from a valid option as well.
    stabPage->CompOption = 5;
    ui->StabAuto->click();
    QVERIFY(stabPage->CompOption >= 0 && stabPage->CompOption < chosen.getSROptions());
    QVERIFY(std::isfinite(stabPage->phaseMargin));
}

void TestStabPage::hostSelectorFillsHostFields()
{
    // There must be at least one host beyond the empty entry 0.
    QVERIFY(ui->hostSelector->count() > 1);
    const amp host = w->partLists.hostVector.first();
    w->designModified = false;
    ui->hostSelector->setCurrentIndex(1);
    emit ui->hostSelector->activated(1);
    // Host fields use six significant digits in 'g' format; for example, 1234567 shows as
    // "1.23457e+06".
    QCOMPARE(ui->hostAOL->text(), QString::number(host.getAol_DC(), 'g', 6));
    QCOMPARE(ui->hostPole1->text(), QString::number(host.getPole1(0), 'g', 6));
    QCOMPARE(ui->hostPole2->text(), QString::number(host.getPole2(0), 'g', 6));
    QCOMPARE(ui->hostPole3->text(), QString::number(host.getPole3(0), 'g', 6));
    QVERIFY(w->designModified);

    const int last = ui->hostSelector->count() - 1;
    // The current index is still 1, yet the fields must show the last host, so the page takes the
    // index from the signal's argument.
    emit ui->hostSelector->activated(last);
    QCOMPARE(ui->hostAOL->text(), QString::number(w->partLists.hostVector.last().getAol_DC(), 'g', 6));

    // Entry 0 clears all four host fields.
    ui->hostSelector->setCurrentIndex(0);
    emit ui->hostSelector->activated(0);
    for (QLineEdit *field : {ui->hostAOL, ui->hostPole1, ui->hostPole2, ui->hostPole3})
        QVERIFY(field->text().isEmpty());

    // Editing a host field recomputes.
    w->designModified = false;
    ui->hostPole1->setText("10");
    // Emitted by hand because setText does not raise editingFinished.
    emit ui->hostPole1->editingFinished();
    QVERIFY(w->designModified);
}

void TestStabPage::phaseButtonAndLegends()
{
    // The page starts by showing the phase components; the button toggles this flag and its own
    // caption.
    QVERIFY(stabPage->phaseShiftComponents);
    ui->phaseButton->click();
    QVERIFY(!stabPage->phaseShiftComponents);
    QCOMPARE(ui->phaseButton->text(), QStringLiteral("View Phase Components"));
    // In the phase-shift view, the second phase graph is the closed-loop phase.
    QCOMPARE(ui->PhasePlot->graph(1)->name(), QStringLiteral("Closed Loop Phase"));
    ui->phaseButton->click();
    QVERIFY(stabPage->phaseShiftComponents);
    QCOMPARE(ui->phaseButton->text(), QStringLiteral("View Phase Shift"));

    // One checkbox hides the legends of both the gain plot and the phase plot.
    ui->HidePhaseLegend->click();
    QVERIFY(ui->HidePhaseLegend->isChecked());
    QVERIFY(!ui->GainPlot->legend->visible());
    QVERIFY(!ui->PhasePlot->legend->visible());
    // Hidden also after a refresh that adds graphs.
    ui->LloadButton->click();
    QVERIFY(!ui->GainPlot->legend->visible());
    // A second click shows both legends again.
    ui->HidePhaseLegend->click();
    QVERIFY(ui->GainPlot->legend->visible());
    QVERIFY(ui->PhasePlot->legend->visible());
}

QTEST_MAIN(TestStabPage)
#include "tst_stabpage.moc"
