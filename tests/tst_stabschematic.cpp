// The stability schematic without a window: the label filled and the values they edit, how a
// click is matched to a label, the options a part allows, the compensation option kept in
// range, the circuit chosen for each load, loop and circuit type, and what each circuit draws.
#include "catalog/amp.h"
#include "stability/stabschematic.h"

#include <QTest>

#include <algorithm>

using namespace stab;

// Checks the stability schematic's layout layer through its free functions, with no widget
// involved. Each test builds an amp the way the catalog reader does, asks for a layout, and
// inspects the strokes, value labels and texts that come back. The small helpers look up one
// label, one text or one stroke. Most tests are data-driven: a `_data` slot fills rows and the
// test fetches them by column name, and drawingStaysInView reuses the rows of labelsOfEachCircuit.
// The two metatype declarations let StabCircuit and InputCheck serve as QTest columns and pass
// through QFETCH and QTEST.
Q_DECLARE_METATYPE(stab::StabCircuit)
Q_DECLARE_METATYPE(stab::InputCheck)

namespace {

// A part made the way the catalog reader makes one, column by column; the option count comes
// before the lists it sizes. The default is a plain amplifier with an external current limit
// and three compensation capacitors without resistors, like most parts of the catalog.
amp makePart(const QMap<QString, QStringList> &overrides = {})
{
    // Each override replaces the whole cell list of one column but keeps that column's place in
    // this order. Tests that change Ccomp or Rcomp therefore also set SROptions to the new count.
    const QList<QPair<QString, QStringList>> base = {
        {"ampName", {"TST1"}},      {"SRboost", {"N"}},
        {"SROptions", {"3"}},       {"Ccomp", {"4.7", "15", "47"}},
        {"Rcomp", {"0", "0", "0"}}, {"CircuitType", {"normal"}},
        {"Vbe", {"0.65"}},          {"CLint", {"N"}},
        {"Inputs", {"both"}},       {"Loads", {"all"}},
    };
    amp part;
    for (const auto &column : base) {
        // value() falls back to the base cells when a column has no override, so every column is
        // read exactly once.
        catalog::CellCursor cells(overrides.value(column.first, column.second));
        part.readColumn(column.first, cells);
    }
    return part;
}

// Only the circuit type and the part name change; the name matters where two parts share a circuit
// type but draw different pin texts, as in kw314PinTexts.
amp typedPart(const QString &type, const QString &name = QStringLiteral("TST1"))
{
    return makePart({{"CircuitType", {type}}, {"ampName", {name}}});
}

// Every label slot a drawing fills, value labels and the compensation texts, in slot order.
QList<int> filledSlots(const StabSchematic &s)
{
    // Texts with a negative slot are skipped, such as the plain R_CL caption of the inductive
    // circuit. A slot filled twice would appear twice and fail the comparison with an expected
    // list. Sorting makes the result independent of drawing order.
    QList<int> filled;
    for (const StabValueLabel &l : s.labels)
        filled << l.slot;
    for (const StabText &t : s.texts)
        if (t.slot >= 0) filled << t.slot;
    std::sort(filled.begin(), filled.end());
    return filled;
}

// Returns a pointer into s.texts, so s must outlive the result. It returns null when no text sits
// at that point.
const StabText *textAt(const StabSchematic &s, const QPointF &at)
{
    for (const StabText &t : s.texts)
        if (t.pos == at) return &t;
    return nullptr;
}

// Returns null when the slot is not filled, which lets tests assert that a label is absent.
const StabValueLabel *labelOf(const StabSchematic &s, int slot)
{
    for (const StabValueLabel &l : s.labels)
        if (l.slot == slot) return &l;
    return nullptr;
}

// contains() matches on all stroke fields at once. The brace lists in the tests give kind, pen, x,
// y and length, so a stroke moved by one unit or drawn in another pen is not found.
bool hasStroke(const StabSchematic &s, const StabStroke &stroke)
{
    return s.strokes.contains(stroke);
}

// Only the three circuit switches are set. The values and the compensation option keep their
// StabSchematicInput defaults.
StabSchematic layout(const amp &part, bool capacitive, bool composite, bool inverting)
{
    StabSchematicInput in;
    in.capacitive = capacitive;
    in.composite = composite;
    in.inverting = inverting;
    return layoutStabSchematic(part, in);
}

// Every point a stroke covers, as the schematic kit draws it.
QVector<QPointF> strokeExtent(const StabStroke &st)
{
    // A vertical wire runs downward from its start. For example, Wver at x 1300, y 400 with len
    // 400 covers (1300, 400) to (1300, 0). Symbols give two opposite corners of their box; a
    // resistor or capacitor lying horizontally spans 400 units right and 150 up and down. A kind
    // not listed here yields no points and is never checked.
    const double x = st.x, y = st.y;
    switch (st.kind) {
    case StabPrimitive::Whor:
        return {{x, y}, {x + st.len, y}};
    case StabPrimitive::Wver:
        return {{x, y}, {x, y - st.len}};
    case StabPrimitive::Rhor:
    case StabPrimitive::Chor:
        return {{x, y - 150}, {x + 400, y + 150}};
    case StabPrimitive::Lhor:
        return {{x, y}, {x + 400, y - 150}};
    case StabPrimitive::Rver:
    case StabPrimitive::Cver:
        return {{x - 150, y}, {x + 150, y - 400}};
    case StabPrimitive::G:
        return {{x - 50, y}, {x + 50, y - 100}};
    case StabPrimitive::PA:
    case StabPrimitive::GZ:
        return {{x, y - 500}, {x + 1000, y + 500}};
    case StabPrimitive::OA:
        return {{x, y - 300}, {x + 600, y + 300}};
    case StabPrimitive::UpTri:
        return {{x - 200, y}, {x + 200, y + 400}};
    }
    return {};
}

} // namespace

// Each private slot is one test. A slot named with `_data` supplies the rows for the test of the
// same name.
class TestStabSchematic : public QObject
{
    Q_OBJECT

private slots:
    void labelSlots_data();
    void labelSlots();
    void clickOrder();
    void sameLabelPlace_data();
    void sameLabelPlace();
    void allowedOptions_data();
    void allowedOptions();
    void validCompOption_data();
    void validCompOption();
    void circuitChoice_data();
    void circuitChoice();
    void labelsOfEachCircuit_data();
    void labelsOfEachCircuit();
    void drawingStaysInView_data();
    void drawingStaysInView();
    void labelsShowTheValues();
    void loadNetworkAndPens();
    void hostFeedbackReachesOutputLine();
    void currentLimitResistor();
    void compensationNetwork_data();
    void compensationNetwork();
    void boosterCompensation_data();
    void boosterCompensation();
    void kw314PinTexts_data();
    void kw314PinTexts();
    void symbols();
};

// ---------------------------------------------------------------- filled and clicks

void TestStabSchematic::labelSlots_data()
{
    // One row per slot number, pairing the caption and unit shown with the CircuitValues member
    // the slot edits.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("member"); // the CircuitValues member it edits, "" for none

    // The ohm sign is built from UTF-8 so it compares equal to the unit string returned by
    // stabLabelUnit.
    const QString ohm = QString::fromUtf8("Ω");
    QTest::newRow("0 R_IN capacitive") << 0 << "R_IN" << ohm << "RinC";
    QTest::newRow("1 R_FB capacitive") << 1 << "R_FB" << ohm << "RfbC";
    QTest::newRow("2 R_NG") << 2 << "R_NG" << ohm << "RngC";
    QTest::newRow("3 C_NG") << 3 << "C_NG"
                            << "F"
                            << "CngC";
    QTest::newRow("4 C_FB capacitive") << 4 << "C_FB"
                                       << "F"
                                       << "CfbC";
    QTest::newRow("5 R_CL") << 5 << "R_CL" << ohm << "RclC";
    QTest::newRow("6 R_ISO") << 6 << "R_ISO" << ohm << "RisoC";
    QTest::newRow("7 C_LOAD") << 7 << "C_LOAD"
                              << "F"
                              << "CLoadStab";
    // Slots 8 and 17 share the caption R_G but edit different members, RgStab and RgStabL.
    QTest::newRow("8 R_G capacitive boosters") << 8 << "R_G" << ohm << "RgStab";
    QTest::newRow("9 R_IN inductive") << 9 << "R_IN" << ohm << "RinL";
    QTest::newRow("10 R_FB inductive") << 10 << "R_FB" << ohm << "RfbL";
    QTest::newRow("11 R_D") << 11 << "R_D" << ohm << "RdL";
    QTest::newRow("12 R_S") << 12 << "R_S" << ohm << "RsL";
    QTest::newRow("13 C_FB inductive") << 13 << "C_FB"
                                       << "F"
                                       << "CfbL";
    // R_S GAIN is a plain number, so its unit is empty rather than ohms.
    QTest::newRow("14 R_S GAIN without unit") << 14 << "R_S GAIN"
                                              << ""
                                              << "RsGainL";
    QTest::newRow("15 R_LOAD") << 15 << "R_LOAD" << ohm << "RloadL";
    QTest::newRow("16 L_LOAD") << 16 << "L_LOAD"
                               << "H"
                               << "LLoadStab";
    QTest::newRow("17 R_G inductive booster") << 17 << "R_G" << ohm << "RgStabL";
    QTest::newRow("18 HOST R_IN") << 18 << "HOST R_IN" << ohm << "hostRin";
    // The host feedback slots 19 and 22 edit compRfb and compCfb, not members with a host prefix.
    QTest::newRow("19 HOST R_FB") << 19 << "HOST R_FB" << ohm << "compRfb";
    QTest::newRow("20 HOST R_NG") << 20 << "HOST R_NG" << ohm << "hostRng";
    QTest::newRow("21 HOST C_NG") << 21 << "HOST C_NG"
                                  << "F"
                                  << "hostCng";
    QTest::newRow("22 HOST C_FB") << 22 << "HOST C_FB"
                                  << "F"
                                  << "compCfb";
    // The compensation slots 23 and 24 have no caption, unit or member, because they are drawn as
    // texts rather than value labels.
    QTest::newRow("23 C_COMP chooses the option") << 23 << ""
                                                  << ""
                                                  << "";
    QTest::newRow("24 R_COMP only explains") << 24 << ""
                                             << ""
                                             << "";
    // A slot beyond 24 must still give empty strings and a null member pointer instead of reading
    // out of range.
    QTest::newRow("past the last slot") << 25 << ""
                                        << ""
                                        << "";
}

void TestStabSchematic::labelSlots()
{
    QFETCH(int, slot);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(QString, member);

    // Caption and unit come straight from the slot number, without any layout.
    QCOMPARE(stabLabelCaption(slot), caption);
    QCOMPARE(stabLabelUnit(slot), unit);
    // Each member holds its own name, so the member a slot reaches is told by its text.
    CircuitValues v;
    v.RinC = "RinC", v.RfbC = "RfbC", v.RngC = "RngC", v.CngC = "CngC", v.CfbC = "CfbC";
    v.RclC = "RclC", v.RisoC = "RisoC", v.CLoadStab = "CLoadStab", v.RgStab = "RgStab";
    v.RinL = "RinL", v.RfbL = "RfbL", v.RdL = "RdL", v.RsL = "RsL", v.CfbL = "CfbL";
    v.RsGainL = "RsGainL", v.RloadL = "RloadL", v.LLoadStab = "LLoadStab";
    v.RgStabL = "RgStabL", v.hostRin = "hostRin", v.compRfb = "compRfb";
    v.hostRng = "hostRng", v.hostCng = "hostCng", v.compCfb = "compCfb";
    // stabLabelValue returns a pointer to member, or null where the slot edits nothing.
    // Dereferencing it on v yields the member's own name, so slot 19 reads "compRfb".
    QString CircuitValues::*value = stabLabelValue(slot);
    if (member.isEmpty()) {
        QVERIFY(!value);
    } else {
        QVERIFY(value);
        QCOMPARE(v.*value, member);
    }
}

void TestStabSchematic::clickOrder()
{
    // The inverting-input network and the host's noise-gain network are tested before the
    // feedback resistor they sit beside; the compensation texts come last.
    const QVector<int> expected{0,  2,  3,  1,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                13, 14, 15, 16, 17, 18, 20, 21, 19, 22, 23, 24};
    // The expected list holds all 25 slots, 0 to 24, each exactly once, so every label stays
    // reachable by a click. Only the pairs 2, 3 before 1 and 20, 21 before 19 break the plain
    // ascending order.
    QCOMPARE(stabClickOrder(), expected);
}

void TestStabSchematic::sameLabelPlace_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("same");

    // The rows bracket the tolerance. Near 1700, a difference of 1e-10 counts as the same place
    // but 0.01 does not. Next to zero, 1e-13 is the same place but 1e-11 is not.
    QTest::newRow("equal") << 1700.0 << 1700.0 << true;
    QTest::newRow("twelve digits agree") << 1700.0 << 1700.0 + 1e-10 << true;
    QTest::newRow("a hundredth apart") << 1700.0 << 1700.01 << false;
    QTest::newRow("opposite signs") << -200.0 << 200.0 << false;
    QTest::newRow("zero and a rounding residue") << 0.0 << 1e-13 << true;
    QTest::newRow("zero and a small value") << 0.0 << 1e-11 << false;
    QTest::newRow("zero and zero") << 0.0 << 0.0 << true;
}

void TestStabSchematic::sameLabelPlace()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, same);
    // Each row is checked in both argument orders, so the comparison must be symmetric.
    QCOMPARE(stab::sameLabelPlace(a, b), same);
    QCOMPARE(stab::sameLabelPlace(b, a), same);
    // The point overload compares both coordinates; here y is equal, so x decides.
    QCOMPARE(stab::sameLabelPlace(QPointF(a, 250), QPointF(b, 250)), same);
    // An x that agrees cannot make up for a y 50 units away.
    QVERIFY(!stab::sameLabelPlace(QPointF(a, 250), QPointF(a, 300)));
}

// ---------------------------------------------------------------- options

void TestStabSchematic::allowedOptions_data()
{
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("loads");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("capacitive");
    QTest::addColumn<bool>("composite");
    // What comes out:
    QTest::addColumn<bool>("inductiveEnabled");
    QTest::addColumn<bool>("capacitiveAfter");
    QTest::addColumn<bool>("compositeEnabled");
    QTest::addColumn<bool>("compositeAfter");
    QTest::addColumn<bool>("invEnabled");
    QTest::addColumn<bool>("nonEnabled");
    QTest::addColumn<InputCheck>("check");

    using IC = InputCheck;
    // Columns after the type: capacitive and composite asked for, then inductive enabled,
    // capacitive after, composite enabled, composite after, inverting enabled, non-inverting
    // enabled and the input check.
    QTest::newRow("both inputs, all loads: nothing changes")
        << "both"
        << "all"
        << "normal" << false << true << true << false << true << true << true << true << IC::Keep;
    // A part whose loads column is "voltage" turns a request for the inductive load into the
    // capacitive one and disables the inductive button.
    QTest::newRow("capacitive-only part forces the capacitive load")
        << "both"
        << "voltage"
        << "normal" << false << false << false << true << true << false << true << true << IC::Keep;
    // An inverting-only part disables the composite loop and clears it even when it was asked for.
    // It also disables the non-inverting input and asks for Inverting.
    QTest::newRow("inverting-only part leaves the composite loop")
        << "inv"
        << "all"
        << "normal" << true << true << true << true << false << false << true << false
        << IC::Inverting;
    QTest::newRow("non-inverting-only part, single loop")
        << "non"
        << "Printhead"
        << "KW349" << true << false << false << true << true << false << false << true
        << IC::NonInverting;
    // With the composite loop on, a non-inverting-only part gets both inputs back and the check
    // stays Keep; compare the row above with a single loop.
    QTest::newRow("non-inverting-only part, composite loop: both inputs")
        << "non"
        << "all"
        << "normal" << true << true << true << true << true << true << true << true << IC::Keep;
    // The GZ20 type with the inductive load and a single loop allows only the non-inverting input.
    QTest::newRow("single booster with inductive load is non-inverting")
        << "both"
        << "all"
        << "GZ20" << false << false << true << false << true << false << false << true
        << IC::NonInverting;
    QTest::newRow("composite booster with inductive load keeps both")
        << "both"
        << "all"
        << "GZ20" << false << true << true << false << true << true << true << true << IC::Keep;
    QTest::newRow("single booster with capacitive load keeps both")
        << "both"
        << "all"
        << "GZ20" << true << false << true << true << true << false << true << true << IC::Keep;
    // With neither load asked for, capacitive stays off and inductive stays enabled for a part
    // that accepts all loads.
    QTest::newRow("neither load button: not forced for an all-loads part")
        << "both"
        << "all"
        << "normal" << false << false << true << false << true << false << true << true << IC::Keep;
}

void TestStabSchematic::allowedOptions()
{
    QFETCH(QString, inputs);
    QFETCH(QString, loads);
    QFETCH(QString, type);
    QFETCH(bool, capacitive);
    QFETCH(bool, composite);
    StabOptionsInput in;
    in.inputs = inputs;
    in.loads = loads;
    in.circuitType = type;
    in.capacitive = capacitive;
    in.composite = composite;
    // Each QTEST compares one output field with the column of that name in the current row.
    const StabOptions o = stab::allowedOptions(in);
    QTEST(o.inductiveEnabled, "inductiveEnabled");
    QTEST(o.capacitive, "capacitiveAfter");
    QTEST(o.compositeEnabled, "compositeEnabled");
    QTEST(o.composite, "compositeAfter");
    QTEST(o.invertingEnabled, "invEnabled");
    QTEST(o.nonInvertingEnabled, "nonEnabled");
    QTEST(o.check, "check");
}

void TestStabSchematic::validCompOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kept");

    // The option is kept only inside 0 to count minus 1; anything else becomes 0.
    QTest::newRow("first of three") << 0 << 3 << 0;
    QTest::newRow("last of three") << 2 << 3 << 2;
    QTest::newRow("one past the last") << 3 << 3 << 0;
    // Option 4 with a count of 1 falls back to 0.
    QTest::newRow("left by a part with more options") << 4 << 1 << 0;
    QTest::newRow("negative from a damaged file") << -1 << 3 << 0;
    // With no options at all the result is still 0.
    QTest::newRow("part without options") << 0 << 0 << 0;
}

void TestStabSchematic::validCompOption()
{
    QFETCH(int, option);
    QFETCH(int, count);
    QTEST(stab::validCompOption(option, count), "kept");
}

// ---------------------------------------------------------------- circuit choice

void TestStabSchematic::circuitChoice_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("capacitive");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("inverting");
    QTest::addColumn<StabCircuit>("circuit");
    QTest::addColumn<QPointF>("centre");

    using C = StabCircuit;
    // The centre column is the point the view is centred on; it differs with circuit and input.
    // Capacitive normal moves from x 225 to 600 when the input turns non-inverting.
    QTest::newRow("capacitive normal inverting")
        << "normal" << true << false << true << C::Capacitive << QPointF(225, 300);
    QTest::newRow("capacitive normal non-inverting")
        << "normal" << true << false << false << C::Capacitive << QPointF(600, 300);
    QTest::newRow("capacitive GZ20")
        << "GZ20" << true << false << true << C::CapacitiveGZ20 << QPointF(1025, 300);
    QTest::newRow("capacitive GZ23")
        << "GZ23" << true << false << true << C::CapacitiveGZ23 << QPointF(1025, -250);
    QTest::newRow("capacitive KW314")
        << "KW314" << true << false << false << C::CapacitiveKW314 << QPointF(1025, -250);
    QTest::newRow("capacitive KW349")
        << "KW349" << true << false << false << C::CapacitiveKW349 << QPointF(1025, 300);
    QTest::newRow("composite capacitive normal")
        << "normal" << true << true << true << C::CompositeCapacitive << QPointF(-200, 300);
    QTest::newRow("composite capacitive GZ20")
        << "GZ20" << true << true << true << C::CompositeCapacitiveGZ20 << QPointF(-150, 300);
    QTest::newRow("composite capacitive GZ23")
        << "GZ23" << true << true << false << C::CompositeCapacitiveGZ23 << QPointF(-150, 300);
    QTest::newRow("composite capacitive KW349")
        << "KW349" << true << true << true << C::CompositeCapacitiveKW349 << QPointF(-150, 300);
    // KW314 has a capacitive single-loop circuit but no composite one, so this combination yields
    // None.
    QTest::newRow("composite capacitive KW314: nothing")
        << "KW314" << true << true << true << C::None << QPointF(0, 300);
    QTest::newRow("inductive normal")
        << "normal" << false << false << true << C::Inductive << QPointF(825, 300);
    QTest::newRow("inductive GZ20")
        << "GZ20" << false << false << false << C::InductiveGZ20 << QPointF(1225, 300);
    QTest::newRow("composite inductive normal")
        << "normal" << false << true << true << C::CompositeInductive << QPointF(0, 300);
    QTest::newRow("composite inductive GZ20")
        << "GZ20" << false << true << false << C::CompositeInductiveGZ20 << QPointF(50, 300);
    QTest::newRow("inductive GZ23: nothing")
        << "GZ23" << false << false << true << C::None << QPointF(0, 300);
    QTest::newRow("composite inductive KW349: nothing")
        << "KW349" << false << true << true << C::None << QPointF(0, 300);
    // "Normal" with a capital N does not match "normal", so the type comparison is case-sensitive
    // and gives None.
    QTest::newRow("unknown type: nothing")
        << "Normal" << true << false << true << C::None << QPointF(0, 300);
}

void TestStabSchematic::circuitChoice()
{
    QFETCH(QString, type);
    QFETCH(bool, capacitive);
    QFETCH(bool, composite);
    QFETCH(bool, inverting);
    QFETCH(StabCircuit, circuit);
    QFETCH(QPointF, centre);

    // The circuit chosen from the switches must be the same one the full layout reports.
    QCOMPARE(chooseStabCircuit(capacitive, composite, type), circuit);
    const StabSchematic s = layout(typedPart(type), capacitive, composite, inverting);
    QCOMPARE(s.circuit, circuit);
    // Circuits that draw nothing still report the centre (0, 300).
    QCOMPARE(s.centre, centre);
    // None draws nothing, so no strokes, labels or texts are left over from some other circuit.
    if (circuit == StabCircuit::None) {
        QVERIFY(s.strokes.isEmpty());
        QVERIFY(s.labels.isEmpty());
        QVERIFY(s.texts.isEmpty());
    } else {
        // Every circuit names the part inside the amplifier that drives the load.
        const StabText *name = textAt(s, QPointF(350, 0));
        QVERIFY(name);
        QCOMPARE(name->text, QStringLiteral("TST1"));
    }
}

// ---------------------------------------------------------------- what each circuit draws

void TestStabSchematic::labelsOfEachCircuit_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("capacitive");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("inverting");
    QTest::addColumn<QList<int>>("filled");

    using L = QList<int>;
    // Lists are ascending because filledSlots sorts. The default part has capacitors but no
    // resistors, so slot 23 (C_COMP) appears wherever compensation is drawn, and slot 24 appears
    // only for KW314.
    QTest::newRow("capacitive inverting")
        << "normal" << true << false << true << L{0, 1, 2, 3, 4, 5, 6, 7, 23};
    QTest::newRow("capacitive non-inverting: no noise-gain network")
        << "normal" << true << false << false << L{0, 1, 4, 5, 6, 7, 23};
    QTest::newRow("capacitive GZ20") << "GZ20" << true << false << true << L{5, 6, 7, 8, 23};
    QTest::newRow("capacitive GZ23") << "GZ23" << true << false << true << L{5, 6, 7, 8, 23};
    QTest::newRow("capacitive KW314: R_COMP and C_COMP")
        << "KW314" << true << false << true << L{5, 6, 7, 23, 24};
    // KW349 rows have no slot 23, in the single loop and in the composite loop alike.
    QTest::newRow("capacitive KW349: no compensation")
        << "KW349" << true << false << false << L{5, 6, 7};
    QTest::newRow("composite inverting")
        << "normal" << true << true << true << L{0, 1, 4, 5, 6, 7, 18, 19, 20, 21, 22, 23};
    QTest::newRow("composite non-inverting: no host noise-gain network")
        << "normal" << true << true << false << L{0, 1, 4, 5, 6, 7, 18, 19, 22, 23};
    QTest::newRow("composite GZ20 inverting")
        << "GZ20" << true << true << true << L{5, 6, 7, 8, 18, 19, 20, 21, 22, 23};
    QTest::newRow("composite GZ23 non-inverting")
        << "GZ23" << true << true << false << L{5, 6, 7, 8, 18, 19, 22, 23};
    QTest::newRow("composite KW349")
        << "KW349" << true << true << true << L{5, 6, 7, 18, 19, 20, 21, 22};
    // The inductive normal circuit lacks slot 5: R_CL is shown only as a caption with slot -1.
    QTest::newRow("inductive: R_CL is no value label")
        << "normal" << false << false << true << L{9, 10, 11, 12, 13, 14, 15, 16, 23};
    QTest::newRow("inductive GZ20")
        << "GZ20" << false << false << false << L{12, 14, 15, 16, 17, 23};
    QTest::newRow("composite inductive inverting")
        << "normal" << false << true << true
        << L{9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23};
    QTest::newRow("composite inductive GZ20 non-inverting")
        << "GZ20" << false << true << false << L{11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23};
    // The inductive KW314 case fills no slot at all.
    QTest::newRow("inductive KW314: empty canvas") << "KW314" << false << false << true << L{};
}

void TestStabSchematic::labelsOfEachCircuit()
{
    QFETCH(QString, type);
    QFETCH(bool, capacitive);
    QFETCH(bool, composite);
    QFETCH(bool, inverting);
    QFETCH(QList<int>, filled);
    const StabSchematic s = layout(typedPart(type), capacitive, composite, inverting);
    // Comparing the whole sorted list catches extra slots, missing slots and duplicates.
    QCOMPARE(filledSlots(s), filled);
    // Value labels carry their slot's caption and unit.
    for (const StabValueLabel &l : s.labels) {
        QCOMPARE(l.caption, stabLabelCaption(l.slot));
        QCOMPARE(l.unit, stabLabelUnit(l.slot));
    }
}

void TestStabSchematic::drawingStaysInView_data()
{
    // The same rows are reused, so every circuit in that table, including the empty one, is
    // checked against the view.
    labelsOfEachCircuit_data();
}

void TestStabSchematic::drawingStaysInView()
{
    QFETCH(QString, type);
    QFETCH(bool, capacitive);
    QFETCH(bool, composite);
    QFETCH(bool, inverting);
    const StabSchematic s = layout(typedPart(type), capacitive, composite, inverting);
    // The view is a rectangle centred on s.centre, kStabViewHalfWidth to each side and
    // kStabViewHalfHeight up and down.
    const QRectF view(s.centre.x() - kStabViewHalfWidth, s.centre.y() - kStabViewHalfHeight,
                      2 * kStabViewHalfWidth, 2 * kStabViewHalfHeight);
    for (const StabStroke &st : s.strokes)
        for (const QPointF &p : strokeExtent(st))
            QVERIFY2(
                view.contains(p),
                qPrintable(QString("stroke point %1, %2 outside the view").arg(p.x()).arg(p.y())));
    // Texts keep a margin for their own extent (two lines, about 500 units wide).
    const QRectF inner = view.adjusted(250, 150, -250, -150);
    for (const StabValueLabel &l : s.labels)
        QVERIFY2(inner.contains(l.pos), qPrintable(l.caption));
    for (const StabText &t : s.texts)
        QVERIFY2(view.contains(t.pos), qPrintable(t.text));
}

void TestStabSchematic::labelsShowTheValues()
{
    // The input defaults give the capacitive normal circuit for makePart(), which is why slots 1
    // and 4 exist in cap.
    StabSchematicInput in;
    in.values.RfbC = QStringLiteral("47k");
    in.values.RgStab = QStringLiteral("5k");
    in.values.RgStabL = QStringLiteral("2k");
    in.values.RsGainL = QStringLiteral("10");
    const StabSchematic cap = layoutStabSchematic(makePart(), in);
    QCOMPARE(labelOf(cap, 1)->value, QStringLiteral("47k"));
    QCOMPARE(labelOf(cap, 1)->pos, QPointF(900, 1200));
    // C_FB was left empty and is shown as "open".
    QCOMPARE(labelOf(cap, 4)->value, QStringLiteral("open"));
    QCOMPARE(labelOf(cap, 4)->pos, QPointF(800, 1600));

    // The two gain resistors are different values: R_G of the capacitive boosters ...
    const StabSchematic gz20 = layoutStabSchematic(typedPart("GZ20"), in);
    QCOMPARE(labelOf(gz20, 8)->value, QStringLiteral("5k"));
    QCOMPARE(labelOf(gz20, 8)->pos, QPointF(600, 1250));
    // ... and R_G of the inductive-load booster.
    in.capacitive = false;
    const StabSchematic gz20L = layoutStabSchematic(typedPart("GZ20"), in);
    QCOMPARE(labelOf(gz20L, 17)->value, QStringLiteral("2k"));
    QCOMPARE(labelOf(gz20L, 17)->pos, QPointF(600, 1450));
    QVERIFY(!labelOf(gz20L, 8));
    QCOMPARE(labelOf(gz20L, 14)->value, QStringLiteral("10"));
    QCOMPARE(labelOf(gz20L, 14)->unit, QString());
    QCOMPARE(labelOf(gz20L, 14)->pos, QPointF(2200, 800));
    // The single power amplifier puts R_S GAIN a little further right.
    const StabSchematic ind = layoutStabSchematic(makePart(), in);
    // The same R_S GAIN label sits at x 2250 for the normal part against 2200 for GZ20.
    QCOMPARE(labelOf(ind, 14)->pos, QPointF(2250, 800));
}

void TestStabSchematic::loadNetworkAndPens()
{
    // Capacitive normal circuit, inverting input.
    const StabSchematic s = layout(makePart(), true, false, true);
    // R_ISO in orange, C_LOAD and its ground in black, with the labels beside them.
    QVERIFY(hasStroke(s, {StabPrimitive::Rhor, StabPen::Orange, 1500, 0, 0}));
    QVERIFY(hasStroke(s, {StabPrimitive::Cver, StabPen::Black, 2200, -300, 0}));
    QVERIFY(hasStroke(s, {StabPrimitive::G, StabPen::Black, 2200, -700, 0}));
    QCOMPARE(labelOf(s, 6)->pos, QPointF(1700, 250));
    QCOMPARE(labelOf(s, 7)->pos, QPointF(1800, -500));
    // C_FB in green, the noise-gain network in blue, R_IN in black.
    QVERIFY(hasStroke(s, {StabPrimitive::Chor, StabPen::Green, 400, 1400, 0}));
    QVERIFY(hasStroke(s, {StabPrimitive::Rver, StabPen::Blue, -800, 100, 0}));
    QVERIFY(hasStroke(s, {StabPrimitive::Cver, StabPen::Blue, -800, -400, 0}));
    QVERIFY(hasStroke(s, {StabPrimitive::Rhor, StabPen::Black, -1600, 200, 0}));
    QVERIFY(textAt(s, QPointF(-1950, 200)));
    QCOMPARE(textAt(s, QPointF(-1950, 200))->text, QStringLiteral("V_IN"));

    // The pen names map to fixed RGB colours; DarkRed is the pen of the compensation network.
    QCOMPARE(stabPenColour(StabPen::Black), QColor(0, 0, 0));
    QCOMPARE(stabPenColour(StabPen::Green), QColor(0, 130, 0));
    QCOMPARE(stabPenColour(StabPen::Blue), QColor(0, 0, 150));
    QCOMPARE(stabPenColour(StabPen::Orange), QColor(255, 120, 0));
    QCOMPARE(stabPenColour(StabPen::DarkRed), QColor(150, 0, 0));

    // Non-inverting: R_IN to ground, the source under the non-inverting input.
    const StabSchematic non = layout(makePart(), true, false, false);
    QVERIFY(hasStroke(non, {StabPrimitive::Rhor, StabPen::Black, -1000, 200, 0}));
    QVERIFY(hasStroke(non, {StabPrimitive::G, StabPen::Black, -1200, 0, 0}));
    QCOMPARE(textAt(non, QPointF(-200, -900))->text, QStringLiteral("V_IN"));
    QCOMPARE(labelOf(non, 0)->pos, QPointF(-800, 450));
}

void TestStabSchematic::hostFeedbackReachesOutputLine()
{
    // With or without R_CL, the composite loop closes at the output line (1300, 0).
    for (const QString &type : QStringList{"normal", "GZ20", "GZ23", "KW349"}) {
        for (const QString &vbe : QStringList{"0.65", "0"}) {
            amp part = makePart({{"CircuitType", {type}}, {"Vbe", {vbe}}});
            const StabSchematic s = layout(part, true, true, true);
            // The loop closes when some vertical wire at x 1300 starts above 0 and ends exactly at
            // 0. For example, y 400 with len 400 ends at 400 - 400 = 0.
            bool reaches = false;
            for (const StabStroke &st : s.strokes)
                reaches = reaches || (st.kind == StabPrimitive::Wver && st.x == 1300 && st.y > 0 &&
                                      st.y - st.len == 0);
            QVERIFY2(reaches, qPrintable(type + " Vbe " + vbe));
        }
    }
}

void TestStabSchematic::currentLimitResistor()
{
    // An internal limit or no sense input: no R_CL, no slot 5, no "CL".
    for (const auto &columns :
         QList<QMap<QString, QStringList>>{{{"Vbe", {"0"}}}, {{"CLint", {"0.8"}}}}) {
        const amp part = makePart(columns);
        QVERIFY(!hasExternalCurrentLimit(part));
        const StabSchematic s = layout(part, true, false, true);
        QVERIFY(!filledSlots(s).contains(5));
        // The R_CL resistor of the normal capacitive circuit would sit at (800, 400).
        QVERIFY(!hasStroke(s, {StabPrimitive::Rhor, StabPen::Black, 800, 400, 0}));
        // The inductive power stage closes R_D + C_FB onto the output line in green.
        const StabSchematic ind = layout(part, false, false, true);
        QVERIFY(hasStroke(ind, {StabPrimitive::Wver, StabPen::Green, 1300, 400, 400}));
        // Without an external limit the inductive circuit also drops its plain R_CL caption at
        // (1000, 600).
        QVERIFY(!textAt(ind, QPointF(1000, 600)));
    }

    // Form A on a booster with its pin text; form B on the GZ23 with the riser.
    const StabSchematic a = layout(typedPart("GZ20"), true, false, true);
    QCOMPARE(labelOf(a, 5)->pos, QPointF(1000, 650));
    // GZ20 joins R_CL to the amplifier with a 250-unit riser at x 700 and labels the pin "CL".
    QVERIFY(hasStroke(a, {StabPrimitive::Wver, StabPen::Black, 700, 400, 250}));
    QCOMPARE(textAt(a, QPointF(650, 100))->text, QStringLiteral("CL"));
    const StabSchematic b = layout(typedPart("GZ23"), true, false, true);
    // GZ23 draws R_CL with a 400-unit wire at y 400 and a riser at x 1300 that reaches the output
    // line.
    QVERIFY(hasStroke(b, {StabPrimitive::Whor, StabPen::Black, 400, 400, 400}));
    QVERIFY(hasStroke(b, {StabPrimitive::Wver, StabPen::Black, 1300, 400, 400}));
    QCOMPARE(textAt(b, QPointF(400, 200))->text, QStringLiteral("CL"));
    // The normal circuit has no pin text; the inductive one shows R_CL as a plain caption.
    QVERIFY(!textAt(layout(makePart(), true, false, true), QPointF(650, 100)));
    const StabSchematic ind = layout(makePart(), false, false, true);
    QCOMPARE(textAt(ind, QPointF(1000, 600))->text, QStringLiteral("R_CL"));
    // Slot -1 marks the caption as text only, so a click on it edits no value.
    QCOMPARE(textAt(ind, QPointF(1000, 600))->slot, -1);
}

// ---------------------------------------------------------------- compensation

void TestStabSchematic::compensationNetwork_data()
{
    QTest::addColumn<QStringList>("options"); // SROptions, then Ccomp values, then Rcomp values
    QTest::addColumn<int>("compOption");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QString>("ccomp");
    QTest::addColumn<QPointF>("ccompAt");
    QTest::addColumn<int>("ccompAlign");
    QTest::addColumn<QString>("rcomp");

    // The alignment flags are stored as int so they fit an int column and compare with the cast
    // align of the text.
    const int leftMiddle = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int topCentre = int(Qt::AlignHCenter | Qt::AlignTop);
    // With no capacitor and no resistor in the only option, the network draws nothing and shows no
    // text.
    QTest::newRow("one option without capacitor or resistor: nothing")
        << QStringList{"1", "0", "0"} << 0 << 0 << "" << QPointF() << 0 << "";
    // Any nonzero resistor switches to the series network of 7 strokes. The capacitor text then
    // moves to (1000, -800), left-aligned, and R_COMP is shown as well.
    QTest::newRow("one option, no capacitor but a resistor: series network at 0 pF")
        << QStringList{"1", "0", "100"} << 0 << 7 << "C_COMP\n0 pF" << QPointF(1000, -800)
        << leftMiddle << QString::fromUtf8("R_COMP\n100 Ω");
    // With all resistors at zero, only the capacitor is drawn, in 3 strokes, with its text centred
    // above it. Option 2 selects 47 pF.
    QTest::newRow("several options without resistors: C_COMP alone")
        << QStringList{"3", "4.7", "15", "47", "0", "0", "0"} << 2 << 3 << "C_COMP\n47 pF"
        << QPointF(600, -850) << topCentre << "";
    QTest::newRow("one option with a capacitor")
        << QStringList{"1", "22", "0"} << 0 << 3 << "C_COMP\n22 pF" << QPointF(600, -850)
        << topCentre << "";
    // Option 1's 470 Ω resistor chooses the series form, but the texts show the selected option 0:
    // 4.7 pF and 0 Ω.
    QTest::newRow("resistor of another option still draws R_COMP")
        << QStringList{"2", "4.7", "15", "0", "470"} << 0 << 7 << "C_COMP\n4.7 pF"
        << QPointF(1000, -800) << leftMiddle << QString::fromUtf8("R_COMP\n0 Ω");
}

void TestStabSchematic::compensationNetwork()
{
    QFETCH(QStringList, options);
    QFETCH(int, compOption);
    QFETCH(int, strokes);
    QFETCH(QString, ccomp);
    QFETCH(QPointF, ccompAt);
    QFETCH(int, ccompAlign);
    QFETCH(QString, rcomp);

    // The first list entry is the option count n; the next n are capacitors and the n after those
    // are resistors. For {"2", "4.7", "15", "0", "470"} that gives Ccomp 4.7, 15 and Rcomp 0, 470.
    const int n = options.first().toInt();
    const amp part = makePart({{"SROptions", {options.first()}},
                               {"Ccomp", options.mid(1, n)},
                               {"Rcomp", options.mid(1 + n, n)}});
    const StabSchematic s = layoutCompensationNetwork(part, compOption);
    QCOMPARE(s.strokes.size(), strokes);
    // Every stroke of the network uses the dark red pen.
    for (const StabStroke &st : s.strokes)
        QCOMPARE(st.pen, StabPen::DarkRed);
    const StabText *c = nullptr;
    const StabText *r = nullptr;
    // The texts are found by slot rather than position, because the C_COMP position depends on the
    // form.
    for (const StabText &t : s.texts) {
        if (t.slot == kSlotCcomp) c = &t;
        if (t.slot == kSlotRcomp) r = &t;
    }
    QCOMPARE(c ? c->text : QString(), ccomp);
    QCOMPARE(r ? r->text : QString(), rcomp);
    if (c) {
        QCOMPARE(c->pos, ccompAt);
        QCOMPARE(int(c->align), ccompAlign);
        // Both variants join the amplifier at (400, -300) and (800, -100).
        QVERIFY(hasStroke(s, {StabPrimitive::Wver, StabPen::DarkRed, 400, -600, -300}));
        QVERIFY(hasStroke(s, {StabPrimitive::Wver, StabPen::DarkRed, 800, -600, -500}));
    }
    if (r) {
        QCOMPARE(r->pos, QPointF(300, -800));
        QCOMPARE(int(r->align), int(Qt::AlignRight | Qt::AlignVCenter));
    }
    // The normal circuits always hand the decision to this network.
    QCOMPARE(filledSlots(layout(part, true, false, true)).contains(kSlotCcomp), !ccomp.isEmpty());
}

void TestStabSchematic::boosterCompensation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("ccomp");
    QTest::addColumn<int>("compOption");
    QTest::addColumn<QString>("text"); // "" for no C_COMP
    QTest::addColumn<QPointF>("at");

    QTest::newRow("GZ20 to the output line")
        << "GZ20" << QStringList{"10", "33"} << 1 << "C_COMP\n33 pF" << QPointF(600, -850);
    QTest::newRow("GZ23 to ground")
        << "GZ23" << QStringList{"0", "22"} << 0 << "C_COMP\n0 pF" << QPointF(900, -600);
    QTest::newRow("KW314 below R_COMP")
        << "KW314" << QStringList{"4.7", "15"} << 1 << "C_COMP\n15 pF" << QPointF(900, -1100);
    QTest::newRow("GZ20 with one 0 pF option: none")
        << "GZ20" << QStringList{"0"} << 0 << "" << QPointF();
}

void TestStabSchematic::boosterCompensation()
{
    QFETCH(QString, type);
    QFETCH(QStringList, ccomp);
    QFETCH(int, compOption);
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    // Option 0 gets 1000 Ω and every later option 470 Ω, so a resistor text tells which option was
    // drawn.
    QStringList rcomp;
    for (int i = 0; i < ccomp.size(); ++i)
        rcomp << (i == 0 ? "1000" : "470");
    // SROptions is set to the capacitor count so the Ccomp and Rcomp lists are read at full
    // length.
    const amp part = makePart({{"CircuitType", {type}},
                               {"SROptions", {QString::number(ccomp.size())}},
                               {"Ccomp", ccomp},
                               {"Rcomp", rcomp}});
    StabSchematicInput in;
    in.compOption = compOption;
    // Apart from compOption, the input keeps its defaults.
    const StabSchematic s = layoutStabSchematic(part, in);
    const StabText *c = nullptr;
    for (const StabText &t : s.texts)
        if (t.slot == kSlotCcomp) c = &t;
    // A GZ20 with a single 0 pF option draws neither C_COMP nor the "CC" pin texts.
    if (text.isEmpty()) {
        QVERIFY(!c);
        QVERIFY(!textAt(s, QPointF(400, -200)) && !textAt(s, QPointF(650, -75))); // no "CC"
        return;
    }
    QVERIFY(c);
    QCOMPARE(c->text, text);
    QCOMPARE(c->pos, at);
    if (type == QLatin1String("KW314")) {
        // KW314 also shows R_COMP at (850, -600) with slot 24; option 1 gives 470 Ω.
        const StabText *r = textAt(s, QPointF(850, -600));
        QVERIFY(r);
        QCOMPARE(r->slot, kSlotRcomp);
        QCOMPARE(r->text, QString::fromUtf8("R_COMP\n470 Ω"));
    }
}

void TestStabSchematic::kw314PinTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inverting");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("pin");

    QTest::newRow("KW314 inverting") << "KW314" << true << "-IN"
                                     << "GAIN";
    QTest::newRow("KW314 non-inverting") << "KW314" << false << "+IN"
                                         << "GAIN";
    QTest::newRow("sibling of the same circuit type") << "KW363" << false << "+IN"
                                                      << "GND";
}

void TestStabSchematic::kw314PinTexts()
{
    QFETCH(QString, name);
    QFETCH(bool, inverting);
    // Both parts share the KW314 circuit type; only the name differs.
    const StabSchematic s = layout(typedPart("KW314", name), true, false, inverting);
    // The input text follows the inverting switch, while the pin text depends on the part name:
    // GAIN for KW314 and GND for the other part.
    QTEST(textAt(s, QPointF(100, 0))->text, "input");
    QTEST(textAt(s, QPointF(150, -300))->text, "pin");
    // The ground symbol under that pin is drawn for every row.
    QVERIFY(hasStroke(s, {StabPrimitive::G, StabPen::Black, 150, -800, 0}));
}

void TestStabSchematic::symbols()
{
    // The booster triangle has its back edge at x, running from y - 500 to y + 500, and its apex
    // 1000 to the right. For (100, 50) that gives a back edge from (100, -450) to (100, 550) and
    // an apex at (1100, 50), the same box strokeExtent uses for PA and GZ.
    const schem::Figure gz = boosterTriangle(100, 50);
    const schem::Figure expectedGz{
        {{100, -450}, {1100, 50}}, {{100, 550}, {1100, 50}}, {{100, -450}, {100, 550}}};
    QCOMPARE(gz, expectedGz);
    // The up triangle has a base from x - 200 to x + 200 at y and its apex 400 above. For (2600,
    // 600) that is a base from 2400 to 2800 and an apex at (2600, 1000).
    const schem::Figure tri = upTriangle(2600, 600);
    const schem::Figure expectedTri{
        {{2400, 600}, {2800, 600}}, {{2400, 600}, {2600, 1000}}, {{2600, 1000}, {2800, 600}}};
    QCOMPARE(tri, expectedTri);
}

// Runs the tests with a QCoreApplication and no GUI application. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestStabSchematic)
#include "tst_stabschematic.moc"
