// The part combo boxes: which parts each page offers, and the pre-released switch.
#include "app/window.h"
#include "catalog/catalogtable.h"
#include "catalog/partlists.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <type_traits>

// The catalog's members keep the names other pages and design files use.
using catalog::PartLists;
// Fixes the catalog's member signatures at compile time, then checks the part combos against the
// pure list builder partComboLists. The builder is first fed hand-made records, and then the
// vectors a new window has loaded. The window's combos must match the builder's lists item for
// item and in order, and filling them twice must not double them. Clicking the pre-released
// checkbox on and off adds and removes parts, leaves the other catalog vectors as they were, and
// keeps each chosen part that is still offered.
static_assert(std::is_same_v<decltype(&PartLists::findLinear),
                             amp (PartLists::*)(const QString &) const>);
static_assert(std::is_same_v<decltype(&PartLists::findSwitching),
                             pwm (PartLists::*)(const QString &) const>);
static_assert(std::is_same_v<decltype(&PartLists::ampVectorIndex),
                             int (PartLists::*)(const QString &) const>);
static_assert(std::is_same_v<decltype(&PartLists::interpretPackage),
                             QString (PartLists::*)(const QString &) const>);
static_assert(std::is_same_v<decltype(&PartLists::interpretPackageFullDesc),
                             QString (PartLists::*)(const QString &) const>);
static_assert(
    std::is_same_v<decltype(&PartLists::beforeV7IndextoAmpName), QString (PartLists::*)(int) const>);
static_assert(
    std::is_same_v<decltype(&PartLists::beforeV7IndextoPwmName), QString (PartLists::*)(int) const>);
static_assert(std::is_same_v<decltype(&PartLists::beforeV7IndextoHostName),
                             QString (PartLists::*)(int) const>);
static_assert(std::is_same_v<decltype(&PartLists::loadPartLists), void (PartLists::*)()>);
// Taking decltype of a non-static member named through the class gives its declared type, so these
// checks also fail if an element type changes.
static_assert(std::is_same_v<decltype(PartLists::ampVector), QVector<amp>>);
static_assert(std::is_same_v<decltype(PartLists::hostVector), QVector<amp>>);
static_assert(std::is_same_v<decltype(PartLists::pwmVector), QVector<pwm>>);
static_assert(std::is_same_v<decltype(PartLists::heatsinkVector), QVector<heatsink>>);
static_assert(std::is_same_v<decltype(PartLists::packageVector), QVector<packageStyle>>);

namespace {

// A record filled the way the table reader fills it, column by column.
pwm pwmPart(const QString &name, int outputs, const QString &ramp)
{
    // Each column goes through readColumn with a one-cell cursor, so the record gets the same
    // parsing the table reader applies rather than fields set directly.
    pwm p;
    const std::pair<const char *, QString> columns[] = {
        {"ampName", name}, {"outputs", QString::number(outputs)}, {"Ramp", ramp}};
    for (const auto &column : columns) {
        catalog::CellCursor cell({column.second});
        p.readColumn(column.first, cell);
    }
    return p;
}

// Reads the entries in index order, so the comparisons below check order as well as membership.
QStringList items(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

} // namespace

class TestPartCombos : public QObject
{
    Q_OBJECT

private slots:
    void listsByOutputsAndRamp();
    void windowCombosAfterConstruction();
    void preReleasedSwitch();
    void switchKeepsChosenParts();
};

void TestPartCombos::listsByOutputsAndRamp()
{
    amp lin;
    catalog::CellCursor nameCell({"LXA"});
    lin.readColumn("ampName", nameCell);
    const QVector<amp> linear = {lin};
    // DIGI and digi differ only in the case of their ramp text, which lets the control list show
    // that the match on the ramp is exact.
    const QVector<pwm> parts = {pwmPart("HALF", 1, "Fixed"), pwmPart("FULL", 2, "VccDep"),
                                pwmPart("DIGI", 2, "Digital"), pwmPart("digi", 2, "digital"),
                                pwmPart("THREE", 3, "Fixed")};
    const catalog::PartComboLists l = catalog::partComboLists(linear, parts);
    QCOMPARE(l.linear, QStringList({"LXA"}));
    QCOMPARE(l.allPwm, QStringList({"HALF", "FULL", "DIGI", "digi", "THREE"}));
    QCOMPARE(l.powerPage, QStringList({"HALF", "FULL", "DIGI", "digi"}));
    QCOMPARE(l.threePhase, QStringList({"HALF", "THREE"}));
    // Only the exact word "Digital" keeps a full bridge out of the control wizard.
    QCOMPARE(l.control, QStringList({"FULL", "digi"}));
    // The heatsink list is "All Parts", then the linear names, then every switching name: 1 + 1 +
    // 5 = 7 entries.
    QCOMPARE(l.heatsinkPage,
             QStringList({"All Parts", "LXA", "HALF", "FULL", "DIGI", "digi", "THREE"}));

    // With no linear parts the heatsink list is still headed by "All Parts": 1 + 0 + 5 = 6
    // entries.
    const catalog::PartComboLists empty = catalog::partComboLists({}, parts);
    QVERIFY(empty.linear.isEmpty());
    QCOMPARE(empty.heatsinkPage.first(), QString("All Parts"));
    QCOMPARE(empty.heatsinkPage.size(), 6);
}

void TestPartCombos::windowCombosAfterConstruction()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    // The expected lists come from the window's own loaded vectors, so these checks hold whatever
    // parts the catalog table holds.
    const catalog::PartComboLists l = catalog::partComboLists(w.partLists.ampVector, w.partLists.pwmVector);
    QVERIFY(!l.linear.isEmpty());
    QCOMPARE(items(w.ui->AmpSelecterSOA), l.linear);
    QCOMPARE(items(w.ui->AmpSelectorStab), l.linear);
    QCOMPARE(items(w.ui->IHCPampSelector), l.linear);
    QCOMPARE(items(w.ui->ampSelectorPower), l.powerPage);
    QCOMPARE(items(w.ui->ampSelectorFilter), l.allPwm);
    QCOMPARE(items(w.ui->ampSelectorSCon), l.control);
    QCOMPARE(items(w.ui->P3ampSelector), l.threePhase);
    QCOMPARE(items(w.ui->HSpart), l.heatsinkPage);
    // Parts in hostVector must not appear among the SOA page's choices, even though they are amp
    // records.
    for (const amp &host : w.partLists.hostVector)
        QVERIFY(!items(w.ui->AmpSelecterSOA).contains(host.getAmpName()));
    // Filling again gives the same items, not doubled ones.
    w.fillAllDropDownMenus();
    QCOMPARE(items(w.ui->AmpSelecterSOA), l.linear);
    QCOMPARE(items(w.ui->HSpart), l.heatsinkPage);
}

void TestPartCombos::preReleasedSwitch()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QVector<amp> hosts = w.partLists.hostVector;
    const QVector<packageStyle> packages = w.partLists.packageVector;
    const QVector<heatsink> sinks = w.partLists.heatsinkVector;
    // Before the first click, neither named part may be offered on these pages.
    QVERIFY(!items(w.ui->AmpSelecterSOA).contains("LX62"));
    QVERIFY(!items(w.ui->P3ampSelector).contains("NV340"));

    w.ui->includePreReleased->click();
    QVERIFY(w.ui->includePreReleased->isChecked());
    QVERIFY(items(w.ui->AmpSelecterSOA).contains("LX62"));
    QVERIFY(items(w.ui->HSpart).contains("LX62"));
    QVERIFY(items(w.ui->P3ampSelector).contains("NV340"));
    QVERIFY(items(w.ui->ampSelectorFilter).contains("NV340"));
    QVERIFY(!items(w.ui->ampSelectorPower).contains("NV340")); // three-phase part
    // While the switch is on, the lookup by name finds the pre-released part itself.
    QCOMPARE(w.partLists.findLinear("LX62").getAmpName(), QString("LX62"));

    w.ui->includePreReleased->click();
    QVERIFY(!items(w.ui->AmpSelecterSOA).contains("LX62"));
    // Once the switch is off, the same lookup falls back to the first linear part instead of
    // failing.
    QCOMPARE(w.partLists.findLinear("LX62").getAmpName(), w.partLists.ampVector.first().getAmpName());
    // The switch may change only the linear and switching lists, so the other vectors must equal
    // the copies taken before it.
    QCOMPARE(w.partLists.hostVector, hosts);
    QCOMPARE(w.partLists.packageVector, packages);
    QCOMPARE(w.partLists.heatsinkVector, sinks);
}

void TestPartCombos::switchKeepsChosenParts()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.ui->AmpSelecterSOA->setCurrentText("LX30A");
    w.ui->P3ampSelector->setCurrentText("NV321");
    // The spy starts after the parts are chosen, so it counts only the index changes the switch
    // causes; zero means the refill never passed through another index.
    QSignalSpy p3Changed(w.ui->P3ampSelector, QOverload<int>::of(&QComboBox::currentIndexChanged));
    // The flag is cleared before each click so that any later setting of it comes from the switch
    // alone.
    w.designModified = false;
    w.ui->includePreReleased->click();
    QVERIFY(!w.designModified); // no page had anything to recompute
    // A part that is still offered stays chosen, and its page has nothing to recompute.
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), QString("LX30A"));
    QCOMPARE(w.ui->P3ampSelector->currentText(), QString("NV321"));
    QCOMPARE(p3Changed.count(), 0);
    // A pre-released part that is switched out gives way to the first part.
    w.ui->AmpSelecterSOA->setCurrentText("LX62");
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), QString("LX62"));
    w.designModified = false;
    // The spy watches activated, the signal a user's choice emits, so a count of one shows that
    // the page recomputes through the path a click would take.
    QSignalSpy soaChosen(w.ui->AmpSelecterSOA, QOverload<int>::of(&QComboBox::activated));
    w.ui->includePreReleased->click();
    QCOMPARE(w.ui->AmpSelecterSOA->currentText(), w.partLists.ampVector.first().getAmpName());
    // The SOA page recomputes for the part it shows now, as if the user had chosen it.
    QCOMPARE(soaChosen.count(), 1);
    QVERIFY(w.designModified);
}

// QTEST_MAIN supplies a main that creates the application object, which the window-based tests
// need before any widget is built.
QTEST_MAIN(TestPartCombos)
#include "tst_part_combos.moc"
