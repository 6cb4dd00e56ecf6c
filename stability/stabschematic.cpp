/*
 * Lays out the stability-analysis schematics as lists of strokes, value labels and texts on one
 * fixed coordinate grid. layoutStabSchematic picks a circuit variant from the load kind, the
 * composite flag and the part's circuit type, then hands a Builder to that variant's drawing
 * function, which appends primitives into a StabSchematic. The variants reuse helpers for the
 * capacitive load, inductive load, current-limit resistor and compensation networks, and those
 * helpers assume the output tip at (1000, 0) and the output line along y = 0. Value labels refer
 * to numbered slots whose caption, unit and CircuitValues member come from one table.
 * allowedOptions and the small part queries decide which options and optional pieces appear.
 */
#include "stability/stabschematic.h"

#include "values/engvalues.h"

#include <cmath>

namespace stab {

// ---------------------------------------------------------------- value label slots

namespace {

// One row per value slot: an ASCII caption, a UTF-8 unit (empty for the gain ratio) and a pointer
// to the CircuitValues string member that holds the slot's value.
struct SlotRow
{
    const char *caption;
    const char *unit; // UTF-8
    QString CircuitValues::*value;
};

// The row index is the slot number that labels use throughout the layouts: rows 0 to 8 serve the
// capacitive circuits, rows 9 to 17 the inductive ones, and rows 18 to 22 the host amplifier of
// the composite circuits. Captions repeat (R_IN at 0 and 9), so only the slot number tells two
// rows apart.
const SlotRow kSlots[23] = {
    {"R_IN", "Ω", &CircuitValues::RinC},         {"R_FB", "Ω", &CircuitValues::RfbC},
    {"R_NG", "Ω", &CircuitValues::RngC},         {"C_NG", "F", &CircuitValues::CngC},
    {"C_FB", "F", &CircuitValues::CfbC},         {"R_CL", "Ω", &CircuitValues::RclC},
    {"R_ISO", "Ω", &CircuitValues::RisoC},       {"C_LOAD", "F", &CircuitValues::CLoadStab},
    {"R_G", "Ω", &CircuitValues::RgStab},        {"R_IN", "Ω", &CircuitValues::RinL},
    {"R_FB", "Ω", &CircuitValues::RfbL},         {"R_D", "Ω", &CircuitValues::RdL},
    {"R_S", "Ω", &CircuitValues::RsL},           {"C_FB", "F", &CircuitValues::CfbL},
    {"R_S GAIN", "", &CircuitValues::RsGainL},   {"R_LOAD", "Ω", &CircuitValues::RloadL},
    {"L_LOAD", "H", &CircuitValues::LLoadStab},  {"R_G", "Ω", &CircuitValues::RgStabL},
    {"HOST R_IN", "Ω", &CircuitValues::hostRin}, {"HOST R_FB", "Ω", &CircuitValues::compRfb},
    {"HOST R_NG", "Ω", &CircuitValues::hostRng}, {"HOST C_NG", "F", &CircuitValues::hostCng},
    {"HOST C_FB", "F", &CircuitValues::compCfb},
};

// Slots at or above kSlotCcomp, such as the kSlotCcomp and kSlotRcomp texts the compensation
// helpers tie captions to, have no table row, and neither does -1. For these the three lookups
// below return an empty caption, an empty unit and a null member pointer.
bool isValueSlot(int slot)
{
    return slot >= 0 && slot < kSlotCcomp;
}

} // namespace

QString stabLabelCaption(int slot)
{
    return isValueSlot(slot) ? QString::fromLatin1(kSlots[slot].caption) : QString();
}

QString stabLabelUnit(int slot)
{
    // The units are stored as UTF-8 so that Ω survives, while the captions are pure ASCII and are
    // read as Latin-1.
    return isValueSlot(slot) ? QString::fromUtf8(kSlots[slot].unit) : QString();
}

QString CircuitValues::*stabLabelValue(int slot)
{
    // The result must be checked against null before it is applied with .* to a CircuitValues
    // object.
    return isValueSlot(slot) ? kSlots[slot].value : nullptr;
}

const QVector<int> &stabClickOrder()
{
    // Every index from 0 to 24 appears exactly once. R_NG and C_NG (2, 3) come before R_FB (1),
    // host R_NG and C_NG (20, 21) come before host R_FB (19), and the list ends with the two
    // indices past the table's 23 rows. The static list is built on first use and shared.
    static const QVector<int> order{0,  2,  3,  1,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                    13, 14, 15, 16, 17, 18, 20, 21, 19, 22, 23, 24};
    return order;
}

bool sameLabelPlace(double a, double b)
{
    // Compares with a relative tolerance of one part in 1e12 of the smaller magnitude, and with an
    // absolute 1e-12 when either value is exactly zero. For example, 1000 and 1000.0000000001
    // differ by 1e-10, and 1e-10 × 1e12 = 100 ≤ 1000, so they match. 1 and 1.00001 give 1e7 > 1,
    // so they do not.
    if (a == 0 || b == 0) return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

bool sameLabelPlace(const QPointF &a, const QPointF &b)
{
    // Two points match only when both coordinates pass the scalar test.
    return sameLabelPlace(a.x(), b.x()) && sameLabelPlace(a.y(), b.y());
}

// ---------------------------------------------------------------- circuit options

StabOptions allowedOptions(const StabOptionsInput &in)
{
    // Starts from StabOptions' own defaults and copies the requested capacitive and composite
    // choices, then narrows them step by step. Later steps read the already narrowed fields.
    StabOptions o;
    o.capacitive = in.capacitive;
    o.composite = in.composite;
    // Any loads value other than "all" forces a capacitive circuit and disables the inductive
    // choice.
    if (in.loads != QLatin1String("all")) {
        o.capacitive = true;
        o.inductiveEnabled = false;
    }
    // An inverting-only part cannot be composite. Clearing composite here also lets the input
    // check below run for it.
    if (in.inputs == QLatin1String("inv")) {
        o.compositeEnabled = false;
        o.composite = false;
    }
    // The input check is pinned only for single-amplifier circuits. A composite circuit keeps
    // o.check and the input flags at their defaults.
    if (!o.composite) {
        if (in.inputs == QLatin1String("non")) {
            o.check = InputCheck::NonInverting;
            o.invertingEnabled = false;
        } else if (in.inputs == QLatin1String("inv")) {
            o.check = InputCheck::Inverting;
            o.nonInvertingEnabled = false;
        }
        // The booster's inductive-load circuit feeds the sense stage back to its gain pin: it
        // has no inverting input.
        if (!o.capacitive && in.circuitType == QLatin1String("GZ20")) {
            o.check = InputCheck::NonInverting;
            o.invertingEnabled = false;
        }
    }
    return o;
}

int validCompOption(int option, int optionCount)
{
    // Negative or too-large options fall back to option 0. For example, option 3 with 2 options
    // gives 0, and with 0 options the result is always 0.
    return option >= 0 && option < optionCount ? option : 0;
}

bool hasExternalCurrentLimit(const amp &part)
{
    // An external R_CL is drawn only for a part that has a Vbe value and no internal limit value.
    return part.getVbe() != 0 && part.getCLint() == 0;
}

bool hasCompensationOption(const amp &part)
{
    // This is the same test that layoutCompensationNetwork uses to decide whether it draws a
    // capacitor at all.
    return part.getSROptions() >= 2 || part.getCcomp(0) != 0;
}

QString ccompText(const amp &part, int option)
{
    // Uses 'g' format with six significant digits, and the newline puts the value under the
    // caption. For example, 4.7 gives "C_COMP\n4.7 pF", and 1234567 gives "C_COMP\n1.23457e+06
    // pF".
    return QStringLiteral("C_COMP\n") + QString::number(part.getCcomp(option), 'g', 6) +
           QStringLiteral(" pF");
}

QString rcompText(const amp &part, int option)
{
    // Same two-line form as ccompText, but the value is formatted by eng::engString with the ohm
    // unit.
    return QStringLiteral("R_COMP\n") + eng::engString(part.getRcomp(option), QStringLiteral("Ω"));
}

// ---------------------------------------------------------------- circuits

StabCircuit chooseStabCircuit(bool capacitive, bool composite, const QString &type)
{
    // The type string must match exactly, with case.
    const bool gz20 = type == QLatin1String("GZ20");
    const bool gz23 = type == QLatin1String("GZ23");
    const bool kw314 = type == QLatin1String("KW314");
    const bool kw349 = type == QLatin1String("KW349");
    const bool normal = type == QLatin1String("normal");
    using C = StabCircuit;
    // Not every type has every branch. KW314 exists only as a single capacitive circuit, and GZ23
    // and KW349 have no inductive circuit. Those combinations, and any unlisted type, fall through
    // to None.
    if (capacitive && !composite) {
        if (gz20) return C::CapacitiveGZ20;
        if (gz23) return C::CapacitiveGZ23;
        if (kw314) return C::CapacitiveKW314;
        if (kw349) return C::CapacitiveKW349;
        if (normal) return C::Capacitive;
    } else if (capacitive) {
        if (gz20) return C::CompositeCapacitiveGZ20;
        if (gz23) return C::CompositeCapacitiveGZ23;
        if (kw349) return C::CompositeCapacitiveKW349;
        if (normal) return C::CompositeCapacitive;
    } else if (!composite) {
        if (gz20) return C::InductiveGZ20;
        if (normal) return C::Inductive;
    } else {
        if (gz20) return C::CompositeInductiveGZ20;
        if (normal) return C::CompositeInductive;
    }
    // With None, layoutStabSchematic draws nothing.
    return C::None;
}

QColor stabPenColour(StabPen pen)
{
    switch (pen) {
    case StabPen::Black:
        return QColor(0, 0, 0);
    case StabPen::Green:
        return QColor(0, 130, 0);
    case StabPen::Blue:
        return QColor(0, 0, 150);
    case StabPen::Orange:
        return QColor(255, 120, 0);
    case StabPen::DarkRed:
        return QColor(150, 0, 0);
    }
    // Reached only for a value outside the listed enumerators, which is then drawn black.
    return QColor(0, 0, 0);
}

schem::Figure boosterTriangle(double x, double y)
{
    // Three segments make the triangle: two slanted edges from (x, y ± 500) to the tip at (x +
    // 1000, y), and the upright edge at x. The tip at x + 1000 is where capacitiveLoad and
    // inductiveLoad start their output wire.
    return {
        {{x, y - 500}, {x + 1000, y}}, {{x, y + 500}, {x + 1000, y}}, {{x, y - 500}, {x, y + 500}}};
}

schem::Figure upTriangle(double x, double y)
{
    // The base is 400 wide, centred on x at height y, with the apex at (x, y + 400). The sense
    // stage placed at (2600, 600) therefore has its apex at (2600, 1000), where the inductive
    // feedback wires end.
    return {
        {{x - 200, y}, {x + 200, y}}, {{x - 200, y}, {x, y + 400}}, {{x, y + 400}, {x + 200, y}}};
}

namespace {

const Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kBottomCentre = Qt::AlignHCenter | Qt::AlignBottom;

using P = StabPrimitive;
using Pen = StabPen;

// Collects the drawing; one method per primitive, named as the schematic kit names them.
class Builder
{
public:
    // The builder holds references only, so the schematic, part and input must outlive it. Every
    // call appends to the schematic at once.
    Builder(StabSchematic &s, const amp &part, const StabSchematicInput &in)
        : s_(s), part_(part), in_(in)
    {
    }

    // Wire lengths run from the anchor. As the layouts join them, a positive whor runs toward +x
    // and a positive wver toward −y, and a negative length reverses that. For example, wver(1300,
    // 1000, 1000) ends on the output line at y = 0, and wver(400, −600, −300) ends at y = −300.
    void whor(double x, double y, double len, Pen pen = Pen::Black)
    {
        add(P::Whor, pen, x, y, len);
    }
    void wver(double x, double y, double len, Pen pen = Pen::Black)
    {
        add(P::Wver, pen, x, y, len);
    }
    // Two-terminal parts span 400 units from their anchor. In capacitiveLoad, R_ISO at x = 1500
    // sits between a wire ending at 1500 and one starting at 1900.
    void rhor(double x, double y, Pen pen = Pen::Black) { add(P::Rhor, pen, x, y); }
    void rver(double x, double y, Pen pen = Pen::Black) { add(P::Rver, pen, x, y); }
    void chor(double x, double y, Pen pen = Pen::Black) { add(P::Chor, pen, x, y); }
    void cver(double x, double y, Pen pen = Pen::Black) { add(P::Cver, pen, x, y); }
    void lhor(double x, double y) { add(P::Lhor, Pen::Black, x, y); }
    void ground(double x, double y, Pen pen = Pen::Black) { add(P::G, pen, x, y); }
    void pa(double x, double y) { add(P::PA, Pen::Black, x, y); }
    void oa(double x, double y) { add(P::OA, Pen::Black, x, y); }
    void gz(double x, double y) { add(P::GZ, Pen::Black, x, y); }
    void upTri(double x, double y) { add(P::UpTri, Pen::Black, x, y); }

    void label(int slot, double x, double y, Qt::Alignment align = Qt::AlignCenter,
               QPointF offset = QPointF())
    {
        // The slot must be a value slot, because the value is read through the member pointer from
        // stabLabelValue. Caption, value and unit are read when the label is added.
        s_.labels << StabValueLabel{slot,
                                    stabLabelCaption(slot),
                                    in_.values.*stabLabelValue(slot),
                                    stabLabelUnit(slot),
                                    QPointF(x, y),
                                    align,
                                    offset};
    }
    void text(const QString &text, double x, double y, Qt::Alignment align = Qt::AlignCenter,
              int slot = -1, QPointF offset = QPointF())
    {
        // A slot of -1 leaves the text unattached. The compensation captions pass kSlotCcomp or
        // kSlotRcomp so that they carry that slot like a label does.
        s_.texts << StabText{text, QPointF(x, y), align, slot, offset};
    }
    // Plain ASCII captions such as pin names go through this overload, always centred and with no
    // slot.
    void text(const char *text, double x, double y) { this->text(QString::fromLatin1(text), x, y); }

    // Each circuit function sets the centre once, as its last step. Another call would overwrite
    // it.
    void centre(double x, double y) { s_.centre = QPointF(x, y); }

    const amp &part() const { return part_; }
    const StabSchematicInput &in() const { return in_; }
    bool inverting() const { return in_.inverting; }
    // Both flags re-query the part on each call. The helpers use them to skip whole pieces.
    bool currentLimit() const { return hasExternalCurrentLimit(part_); }
    bool compensation() const { return hasCompensationOption(part_); }

    // Held a little right of its anchor, where a name at the text size clears the triangle's
    // upright edge and still lies within its slanting ones.
    void partName() { text(part_.getAmpName(), 350, 0, Qt::AlignCenter, -1, QPointF(50, 0)); }

    // Copies strokes, labels and texts but not centre or circuit, so the receiving schematic keeps
    // its own values for both.
    void append(const StabSchematic &other)
    {
        s_.strokes << other.strokes;
        s_.labels << other.labels;
        s_.texts << other.texts;
    }

private:
    void add(P kind, Pen pen, double x, double y, double len = 0)
    {
        // Point-like primitives get length 0.
        s_.strokes << StabStroke{kind, pen, x, y, len};
    }

    StabSchematic &s_;
    const amp &part_;
    const StabSchematicInput &in_;
};

// ------------------------------------------------ pieces shared by the capacitive circuits

// Output line, R_ISO and C_LOAD to ground.
void capacitiveLoad(Builder &b)
{
    // The output wire from the tip at x = 1000 reaches R_ISO at 1500. A wire from 1900 reaches
    // 2200, and from there a riser from 0 to −300 meets the top of C_LOAD, whose lower end at −700
    // is grounded.
    b.rhor(1500, 0, Pen::Orange);
    b.cver(2200, -300);
    b.ground(2200, -700);
    b.label(6, 1700, 250);
    b.label(7, 1800, -500);
    b.whor(1000, 0, 500);
    b.whor(1900, 0, 300);
    b.wver(2200, 0, 300);
}

// R_CL between the current-limit pin and the output riser at x = 1300. Form A takes the pin
// on the upper edge at (700, 150), form B at (400, 300).
enum class ClForm { A, B };

void currentLimitResistor(Builder &b, ClForm form, bool pinText, bool riser)
{
    // Draws nothing for parts without an external limit. The riser from y = 400 down to the output
    // line is optional only in form A, because form B always draws it. pinText adds the "CL" pin
    // name that the booster circuits show.
    if (!b.currentLimit()) return;
    b.rhor(800, 400);
    b.label(5, 1000, 650);
    b.whor(1200, 400, 100);
    if (form == ClForm::A) {
        b.whor(700, 400, 100);
        b.wver(700, 400, 250);
        if (riser) b.wver(1300, 400, 400);
        if (pinText) b.text("CL", 650, 100);
    } else {
        b.whor(400, 400, 400);
        b.wver(400, 400, 100);
        b.wver(1300, 400, 400);
        if (pinText) b.text("CL", 400, 200);
    }
}

// C_COMP of the GZ20 booster: from its compensation pin to the output line.
void gz20Compensation(Builder &b)
{
    // Draws nothing for a part without compensation. compOption is used as given here. The pin
    // wire rises from −600 to −300 at x = 400, C_COMP spans 400 to 800, and the wire runs on to
    // 1150 and up to the output line at y = 0.
    if (!b.compensation()) return;
    const int opt = b.in().compOption;
    b.chor(400, -600, Pen::DarkRed);
    b.text(ccompText(b.part(), opt), 600, -850, kTopCentre, kSlotCcomp);
    b.wver(400, -600, -300, Pen::DarkRed);
    b.whor(800, -600, 350, Pen::DarkRed);
    b.wver(1150, -600, -600, Pen::DarkRed);
    b.text("CC", 400, -200);
}

// C_COMP of the GZ23 booster: from its compensation pin to ground.
void gz23Compensation(Builder &b)
{
    // The pin wire drops from −175 to −400, C_COMP spans −400 to −800, and the ground sits at
    // −800.
    if (!b.compensation()) return;
    const int opt = b.in().compOption;
    b.cver(650, -400, Pen::DarkRed);
    b.text(ccompText(b.part(), opt), 900, -600, kLeftMiddle, kSlotCcomp);
    b.wver(650, -175, 225, Pen::DarkRed);
    b.ground(650, -800, Pen::DarkRed);
    b.text("CC", 650, -75);
}

// R_COMP and C_COMP in series from the compensation pin to ground.
void kw314Compensation(Builder &b)
{
    // The pin wire drops to −400, R_COMP spans −400 to −800, a wire joins it to C_COMP at −900,
    // and C_COMP reaches the ground at −1300. Both captions carry their slots.
    if (!b.compensation()) return;
    const int opt = b.in().compOption;
    b.rver(650, -400, Pen::DarkRed);
    b.text(rcompText(b.part(), opt), 850, -600, kLeftMiddle, kSlotRcomp);
    b.cver(650, -900, Pen::DarkRed);
    b.text(ccompText(b.part(), opt), 900, -1100, kLeftMiddle, kSlotCcomp);
    b.wver(650, -175, 225, Pen::DarkRed);
    b.wver(650, -800, 100, Pen::DarkRed);
    b.ground(650, -1300, Pen::DarkRed);
    b.text("CC", 650, -75);
}

// R_FB at (400, 1000) under C_FB at (400, 1400): each value on the outer side of its part, the
// resistor's below it and the capacitor's above, so that neither stands between the two branches
// and reads as the other's. Their anchors stay where clicks find them.
void feedbackPairLabels(Builder &b, double cfbY)
{
    // The R_FB value is drawn 330 below its anchor, at height 870, under the resistor at 1000. The
    // C_FB offset of 1580 − cfbY puts its value at height 1580 for either caller. For example,
    // cfbY = 1600 gives −20, and cfbY = 1650 gives −70.
    b.label(1, 900, 1200, kTopCentre, QPointF(-300, -330));
    b.label(4, 800, cfbY, kBottomCentre, QPointF(-200, 1580 - cfbY));
}

void externalCompensation(Builder &b)
{
    // The network is drawn at the same coordinates as when laid out alone, and it is empty for a
    // part without compensation.
    b.append(layoutCompensationNetwork(b.part(), b.in().compOption));
}

// ------------------------------------------------ single-amplifier capacitive circuits

void capacitiveNormal(Builder &b)
{
    // R_FB and the green C_FB sit in parallel between the inverting-pin wire at x = −200 and a
    // riser at x = 1300. That riser already runs down to the output line, so the current-limit
    // resistor is drawn without one.
    b.pa(0, 0);
    b.partName();
    b.rhor(400, 1000);
    b.chor(400, 1400, Pen::Green);
    feedbackPairLabels(b, 1600);
    b.whor(-200, 1000, 600);
    b.whor(800, 1000, 500);
    b.wver(1300, 1000, 1000);
    b.wver(-200, 1000, 800);
    b.whor(-200, 1400, 600, Pen::Green);
    b.whor(800, 1400, 500, Pen::Green);
    b.wver(1300, 1400, 400, Pen::Green);
    b.wver(-200, 1400, 400, Pen::Green);
    // This is the lower input pin at y = −200, wired down to −800. The inverting form grounds it
    // there, and the non-inverting form puts V_IN just below it.
    b.whor(-200, -200, 200);
    b.wver(-200, -200, 600);
    capacitiveLoad(b);
    currentLimitResistor(b, ClForm::A, false, false);
    externalCompensation(b);
    // Inverting: R_IN drives the node at y = 200 from the left. The blue R_NG and C_NG leg hangs
    // from (−800, 200), with R_NG from 100 to −300 and C_NG from −400 to the ground at −800.
    if (b.inverting()) {
        b.rver(-800, 100, Pen::Blue);
        b.cver(-800, -400, Pen::Blue);
        b.rhor(-1600, 200);
        b.ground(-800, -800, Pen::Blue);
        b.ground(-200, -800);
        b.label(2, -500, -100);
        b.label(3, -450, -600);
        b.label(0, -1400, 450);
        b.text("V_IN", -1950, 200);
        b.whor(-1800, 200, 200);
        b.whor(-1200, 200, 1200);
        b.wver(-800, 200, 100, Pen::Blue);
        b.wver(-800, -300, 100, Pen::Blue);
        b.centre(225, 300);
    } else {
        // Non-inverting: R_IN runs from the ground at (−1200, 0) to the inverting pin, and the
        // signal enters at the lower pin.
        b.rhor(-1000, 200);
        b.ground(-1200, 0);
        b.label(0, -800, 450);
        b.text("V_IN", -200, -900);
        b.whor(-600, 200, 600);
        b.whor(-1200, 200, 200);
        b.wver(-1200, 200, 200);
        b.centre(600, 300);
    }
}

void capacitiveGZ20(Builder &b)
{
    // R_G runs from the GAIN pin, via the wire from (200, 400) up to 1000, to the riser at x =
    // 1300 that reaches the output line. For that reason the current-limit resistor adds no riser.
    b.gz(0, 0);
    b.partName();
    b.rhor(400, 1000);
    b.label(8, 600, 1250);
    b.text("V_IN", -350, 0);
    b.text("IN", 100, 0);
    b.text("GAIN", 150, 300);
    b.whor(-200, 0, 200);
    b.wver(200, 400, -600);
    b.whor(200, 1000, 200);
    b.whor(800, 1000, 500);
    b.wver(1300, 1000, 1000);
    capacitiveLoad(b);
    currentLimitResistor(b, ClForm::A, true, false);
    gz20Compensation(b);
    b.centre(1025, 300);
}

void capacitiveGZ23(Builder &b)
{
    // Here R_G runs from the GAIN pin down to ground (−500 to −900), so the booster has no
    // feedback wire to the output.
    b.gz(0, 0);
    b.partName();
    b.rver(150, -500);
    b.ground(150, -1000);
    b.label(8, -150, -700);
    b.text("V_IN", -350, 0);
    b.text("IN", 100, 0);
    b.text("GAIN", 150, -300);
    b.whor(-200, 0, 200);
    b.wver(150, -425, 75);
    b.wver(150, -900, 100);
    capacitiveLoad(b);
    currentLimitResistor(b, ClForm::B, true, false);
    gz23Compensation(b);
    b.centre(1025, -250);
}

void capacitiveKW314(Builder &b)
{
    // There is no gain resistor: the pin at (150, −425) is wired straight to the ground at −800.
    b.gz(0, 0);
    b.partName();
    b.ground(150, -800);
    b.text("V_IN", -350, 0);
    b.text(b.inverting() ? "-IN" : "+IN", 100, 0);
    // Only the part that gives the circuit its name has a gain pin there.
    b.text(b.part().getAmpName() == QLatin1String("KW314") ? "GAIN" : "GND", 150, -300);
    b.whor(-200, 0, 200);
    b.wver(150, -425, 375);
    capacitiveLoad(b);
    kw314Compensation(b);
    currentLimitResistor(b, ClForm::B, true, false);
    b.centre(1025, -250);
}

void capacitiveKW349(Builder &b)
{
    // There is no gain pin, no feedback network and no compensation: only the input, the load and
    // the current-limit resistor.
    b.gz(0, 0);
    b.partName();
    b.text("V_IN", -350, 0);
    b.text("IN", 100, 0);
    b.whor(-200, 0, 200);
    capacitiveLoad(b);
    // No riser from a feedback network here: R_CL brings its own down to the output line.
    currentLimitResistor(b, ClForm::A, true, true);
    b.centre(1025, 300);
}

// ------------------------------------------------ composite capacitive circuits

void compositeCapacitiveNormal(Builder &b)
{
    // The host amplifier at (−1200, −200) drives the power amplifier's lower pin through the wire
    // at y = −200. The power amplifier keeps its own R_IN to ground and its own R_FB and C_FB, as
    // in capacitiveNormal.
    b.oa(-1200, -200);
    b.pa(0, 0);
    b.rhor(-1000, 1400);
    b.ground(-1200, 1200);
    b.rhor(400, 1000);
    b.chor(400, 1400, Pen::Green);
    b.rhor(-2400, -50);
    b.rver(-1600, 1000);
    b.cver(-2000, 1000, Pen::Green);
    capacitiveLoad(b);
    b.label(0, -800, 1650);
    feedbackPairLabels(b, 1650);
    b.label(18, -2200, 200);
    b.label(19, -1200, 800);
    b.label(22, -2450, 800);
    b.text("HOST", -1000, -200);
    b.partName();

    b.whor(-600, -200, 600);

    b.wver(-200, 1400, 1200);
    b.whor(-200, 200, 200);
    b.whor(-600, 1400, 400);
    b.whor(-1200, 1400, 200);
    b.wver(-1200, 1400, 200);
    b.whor(-200, 1000, 600);
    b.whor(800, 1000, 500);
    b.whor(-200, 1400, 600, Pen::Green);
    b.whor(800, 1400, 500, Pen::Green);

    // The outer loop at y = 1800 reaches the same riser at x = 1300, down to the output line. It
    // comes back down x = −1600 through host R_FB (1000 to 600) to the host's input node at y =
    // −50, so the host loop closes around both amplifiers.
    b.wver(1300, 1800, 1800);
    b.whor(-1600, 1800, 2900);
    b.wver(-1600, 1800, 800);
    b.wver(-1600, 600, 650);

    // Host C_FB is drawn in parallel with host R_FB through the green stubs at y = 1100 and y =
    // 500.
    b.wver(-2000, 1100, 100, Pen::Green);
    b.whor(-2000, 1100, 400, Pen::Green);
    b.wver(-2000, 600, 100, Pen::Green);
    b.whor(-2000, 500, 400, Pen::Green);

    b.whor(-2000, -50, 800);
    b.whor(-2600, -50, 200);
    b.whor(-1400, -350, 200);
    b.wver(-1400, -350, 200);

    currentLimitResistor(b, ClForm::A, false, false);
    externalCompensation(b);
    // Inverting: the host's noise-gain leg of R_NG and C_NG hangs from (−1800, −50) to ground, the
    // host's other pin is grounded at (−1400, −550), and V_IN enters through host R_IN from the
    // far left.
    if (b.inverting()) {
        b.rver(-1800, -150, Pen::Blue);
        b.cver(-1800, -650, Pen::Blue);
        b.ground(-1800, -1050, Pen::Blue);
        b.ground(-1400, -550);
        b.label(20, -2200, -400);
        b.label(21, -2250, -900);
        b.text("V_IN", -2800, -50);
        b.wver(-1800, -50, 100, Pen::Blue);
        b.wver(-1800, -550, 100, Pen::Blue);
    } else {
        // Non-inverting: the outer end of host R_IN is grounded at (−2600, −250), and V_IN is
        // placed at the host's other pin.
        b.text("V_IN", -1400, -650);
        b.wver(-2600, -50, 200);
        b.ground(-2600, -250);
    }
    b.centre(-200, 300);
}

void compositeCapacitiveBooster(Builder &b, StabCircuit circuit)
{
    // This frame is shared by all three booster composites. The host amplifier at (−1200, 0)
    // drives the booster's IN pin, and the host loop runs from the output line back to the host's
    // input node. The switch then adds each booster's own gain and compensation pieces.
    b.oa(-1200, 0);
    b.gz(0, 0);
    b.rhor(-2500, 150);
    b.rhor(-1100, 1400);
    b.chor(-1100, 1000, Pen::Green);
    capacitiveLoad(b);
    b.label(18, -2300, 400);
    b.label(19, -900, 1650);
    b.label(22, -900, 700);
    b.text("HOST", -1000, 0);
    b.partName();
    b.text("IN", 100, 0);

    b.whor(-600, 0, 600);
    b.whor(-1400, -150, 200);
    b.wver(-1400, -150, 200);
    b.whor(-2100, 150, 900);
    b.whor(-2700, 150, 200);
    b.wver(-2700, 150, 200);
    // The host's input node is at x = −1500. The wire from 1400 down to 150 meets the line from
    // host R_IN (−2500 to −2100) that runs on to the host pin at −1200.
    b.wver(-1500, 1400, 1250);
    b.whor(-1500, 1400, 400);
    // Host R_FB's line runs to x = 1300 and down to the output line. Because this riser is always
    // present, every branch below draws the current-limit resistor without its own.
    b.whor(-700, 1400, 2000);
    b.wver(1300, 1400, 1400);
    // Host C_FB joins R_FB's line at (−300, 1400) through the green wire from 1000 up to 1400.
    b.whor(-1500, 1000, 400, Pen::Green);
    b.whor(-700, 1000, 400, Pen::Green);
    b.wver(-300, 1400, 400, Pen::Green);

    if (b.inverting()) {
        b.rver(-1800, 50, Pen::Blue);
        b.cver(-1800, -450, Pen::Blue);
        b.ground(-1800, -850, Pen::Blue);
        b.ground(-1400, -350);
        b.label(20, -2200, -300);
        b.label(21, -2250, -800);
        b.text("V_IN", -2700, -200);
        b.wver(-1800, 150, 100, Pen::Blue);
        b.wver(-1800, -350, 100, Pen::Blue);
    } else {
        // Non-inverting: the outer end of host R_IN is grounded at (−2700, −50), and V_IN labels
        // the host's other pin, whose wire ends at −350.
        b.text("V_IN", -1400, -500);
        b.ground(-2700, -50);
    }

    // GZ20 takes R_G from the GAIN pin to the output line, as capacitiveGZ20 does, while GZ23
    // takes R_G to ground, as capacitiveGZ23 does.
    switch (circuit) {
    case StabCircuit::CompositeCapacitiveGZ20:
        b.rhor(400, 1000);
        b.label(8, 600, 1250);
        b.wver(200, 400, -600);
        b.whor(200, 1000, 200);
        b.whor(800, 1000, 500);
        b.text("GAIN", 150, 300);
        currentLimitResistor(b, ClForm::A, true, false);
        gz20Compensation(b);
        break;
    case StabCircuit::CompositeCapacitiveGZ23:
        b.rver(150, -500);
        b.label(8, -150, -700);
        b.wver(150, -425, 75);
        b.wver(150, -900, 100);
        b.ground(150, -1000);
        b.text("GAIN", 150, -300);
        currentLimitResistor(b, ClForm::B, true, false);
        gz23Compensation(b);
        break;
    default: // KW349: no gain network, no compensation
        currentLimitResistor(b, ClForm::A, true, false);
        break;
    }
    b.centre(-150, 300);
}

// ------------------------------------------------ inductive circuits

// Load resistor and inductor, the sense resistor to ground and the sense stage above it.
void inductiveLoad(Builder &b, double gainLabelX)
{
    // The load chain runs from the output tip through R_LOAD (1500 to 1900) and L_LOAD (2000 to
    // 2400) to x = 2600. From there R_S drops from −300 to −700 into the ground at −800. The wire
    // from the sense stage's base at 600 down to −300 passes the node at y = 0, and gainLabelX
    // moves only the R_S GAIN value.
    b.rhor(1500, 0);
    b.label(15, 1700, 300);
    b.lhor(2000, 0);
    b.label(16, 2200, 250);
    b.rver(2600, -300);
    b.label(12, 2300, -600);
    b.upTri(2600, 600);
    b.label(14, gainLabelX, 800);
    b.whor(1000, 0, 500);
    b.whor(1900, 0, 100);
    b.whor(2400, 0, 200);
    b.wver(2600, 600, 900);
    b.wver(2600, -700, 100);
    b.ground(2600, -800);
}

// R_CL of the inductive circuits: a plain caption, since these circuits do not model it.
// Without it the power amplifiers' R_D + C_FB branch closes onto the output line in green.
void inductiveCurrentLimit(Builder &b, bool powerAmp, bool riser)
{
    // This is drawn in the form A shape of currentLimitResistor, but as text with no slot in place
    // of label 5.
    if (b.currentLimit()) {
        b.rhor(800, 400);
        // Below its resistor: above it, C_FB's value has the room.
        b.text(QStringLiteral("R_CL"), 1000, 600, kTopCentre, -1, QPointF(0, -320));
        b.whor(700, 400, 100);
        b.wver(700, 400, 250);
        b.whor(1200, 400, 100);
        if (riser) b.wver(1300, 400, 400);
        if (!powerAmp) b.text("CL", 650, 100);
    } else if (powerAmp) {
        // Without R_CL, the green riser from 400 to 0 is what brings the R_D and C_FB leg onto the
        // output line.
        b.wver(1300, 400, 400, Pen::Green);
    }
}

// Power amplifier with R_IN, R_FB from the sense stage, and R_D + C_FB to its output.
void inductivePowerStage(Builder &b)
{
    // Green R_D (0 to 400) and C_FB (600 to 1000) lie in series along y = 1000, and the callers
    // add the wires to the inverting node and to the x = 1300 riser. R_FB at (400, 1400) lies on
    // the line that the callers run to the sense-stage apex.
    b.rhor(0, 1000, Pen::Green);
    b.label(11, 200, 750);
    b.chor(600, 1000, Pen::Green);
    // Below the capacitor, beside R_D's: above it runs the R_FB branch.
    b.label(13, 1050, 1200, kTopCentre, QPointF(-250, -370));
    b.rhor(400, 1400);
    b.label(10, 600, 1650);
}

void inductiveNormal(Builder &b)
{
    // R_IN (slot 9) feeds the upper pin at y = 200. R_FB's line goes up from the pin to 1400,
    // across to x = 2600 and down to the sense-stage apex at 1000, so feedback comes from the
    // sense stage, not from the output line.
    b.pa(0, 0);
    b.partName();
    b.rhor(-800, 200);
    b.label(9, -600, 450);
    inductivePowerStage(b);
    inductiveLoad(b, 2250);

    b.whor(-1000, 200, 200);
    b.whor(-400, 200, 400);
    b.wver(-200, 1400, 1200);
    b.whor(-200, 1400, 600);
    b.whor(800, 1400, 1800);
    b.wver(2600, 1400, 400);
    b.whor(-200, -200, 200);
    b.wver(-200, -200, 600);
    b.whor(-200, 1000, 200, Pen::Green);
    b.whor(400, 1000, 200, Pen::Green);
    b.whor(1000, 1000, 300, Pen::Green);
    b.wver(1300, 1000, 600, Pen::Green);

    inductiveCurrentLimit(b, true, true);
    externalCompensation(b);
    // Inverting: V_IN sits left of R_IN and the lower pin is grounded at (−200, −800).
    // Non-inverting: R_IN's outer end is grounded at (−1000, 0) and V_IN labels the lower pin.
    if (b.inverting()) {
        b.text("V_IN", -1150, 200);
        b.ground(-200, -800);
    } else {
        b.text("V_IN", -200, -950);
        b.wver(-1000, 200, 200);
        b.ground(-1000, 0);
    }
    b.centre(825, 300);
}

void inductiveGZ20(Builder &b)
{
    // R_G (slot 17) runs from the GAIN pin up to y = 1200, across to x = 2600 and down to the
    // sense-stage apex, so the sense output feeds the gain pin. There is no R_D branch, so the
    // current-limit resistor uses the booster form with the CL pin text and no green riser.
    b.gz(0, 0);
    b.partName();
    b.rhor(400, 1200);
    b.label(17, 600, 1450);
    inductiveLoad(b, 2200);
    b.text("V_IN", -350, 0);
    b.whor(-200, 0, 200);
    b.whor(200, 1200, 200);
    b.wver(200, 1200, 800);
    b.whor(800, 1200, 1800);
    b.wver(2600, 1200, 200);
    gz20Compensation(b);
    inductiveCurrentLimit(b, false, true);
    b.text("IN", 100, 0);
    b.text("GAIN", 150, 300);
    b.centre(1225, 300);
}

void compositeInductiveNormal(Builder &b)
{
    // This follows compositeCapacitiveNormal's frame, but both the power amplifier's R_FB line and
    // the host's outer loop end on the sense-stage apex instead of on the output line.
    b.oa(-1200, -200);
    b.text("HOST", -1000, -200);
    b.pa(0, 0);
    b.partName();
    b.rhor(-1000, 1400);
    b.label(9, -800, 1650);
    inductivePowerStage(b);
    inductiveLoad(b, 2200);
    b.rhor(-2400, -50);
    b.label(18, -2200, 200);
    b.rver(-1600, 1000);
    b.label(19, -1200, 800);
    b.cver(-2000, 1000, Pen::Green);
    b.label(22, -2450, 800);

    b.whor(-200, 200, 200);
    b.whor(-600, 1400, 400);
    b.whor(-200, 1400, 600);
    b.wver(-200, 1400, 1200);
    b.whor(-1200, 1400, 200);
    b.wver(-1200, 1400, 200);
    b.ground(-1200, 1200);
    b.whor(-600, -200, 600);
    b.whor(800, 1400, 1800);
    b.wver(2600, 1800, 800);
    // The outer loop runs from x = −1600 to 2600, then down from 1800 to the apex at 1000.
    b.whor(-1600, 1800, 4200);
    b.wver(-1600, 1800, 800);
    b.wver(-1600, 600, 650);
    b.whor(-2000, -50, 800);
    b.whor(-2600, -50, 200);
    b.whor(-1400, -350, 200);
    b.wver(-1400, -350, 200);
    b.whor(-200, 1000, 200, Pen::Green);
    b.whor(400, 1000, 200, Pen::Green);
    b.whor(1000, 1000, 300, Pen::Green);
    b.wver(1300, 1000, 600, Pen::Green);
    b.wver(-2000, 1100, 100, Pen::Green);
    b.whor(-2000, 1100, 400, Pen::Green);
    b.wver(-2000, 600, 100, Pen::Green);
    b.whor(-2000, 500, 400, Pen::Green);

    inductiveCurrentLimit(b, true, true);
    externalCompensation(b);
    if (b.inverting()) {
        b.rver(-1800, -150, Pen::Blue);
        b.label(20, -2200, -400);
        b.cver(-1800, -650, Pen::Blue);
        b.label(21, -2250, -900);
        b.text("V_IN", -2800, -50);
        b.wver(-1800, -50, 100, Pen::Blue);
        b.wver(-1800, -550, 100, Pen::Blue);
        b.ground(-1800, -1050, Pen::Blue);
        b.ground(-1400, -550);
    } else {
        b.text("V_IN", -1400, -700);
        b.wver(-2600, -50, 200);
        b.ground(-2600, -250);
    }
    b.centre(0, 300);
}

void compositeInductiveGZ20(Builder &b)
{
    // The booster's R_G (400 to 800 at y = 800) reaches the output line through the x = 1300
    // riser. The green R_D and C_FB chain along y = 1200 runs from the host's input node at x =
    // −1500 to that same riser.
    b.oa(-1200, 0);
    b.text("HOST", -1000, 0);
    b.gz(0, 0);
    b.partName();
    b.rhor(400, 800);
    b.label(17, 600, 1050);
    b.rhor(-1100, 1200, Pen::Green);
    b.label(11, -900, 950);
    b.chor(-500, 1200, Pen::Green);
    b.label(13, -300, 900);
    inductiveLoad(b, 2200);
    b.rhor(-2500, 150);
    b.label(18, -2300, 400);
    // Host R_FB and host C_FB sit right of the load, at x = 2000 to 2400, between the host loop
    // wire at y = 1600 and the wire down x = 2600 to the sense-stage apex. C_FB joins through the
    // green stubs at y = 1200.
    b.rhor(2000, 1600);
    b.label(19, 2000, 1850);
    b.chor(2000, 1200, Pen::Green);
    b.label(22, 1800, 1050);

    b.whor(-600, 0, 600);
    b.whor(200, 800, 200);
    b.wver(200, 800, 400);
    b.whor(800, 800, 500);
    b.wver(1300, 800, 800);
    b.wver(2600, 1600, 600);
    b.whor(2400, 1600, 200);
    b.whor(-1500, 1600, 3500);
    // The host loop wire comes down x = −1500 from 1600 to 150, the host's input node, where host
    // R_IN arrives from the left.
    b.wver(-1500, 1600, 1450);
    b.whor(-2100, 150, 900);
    b.whor(-2700, 150, 200);
    b.wver(-2700, 150, 200);
    b.whor(-1400, -150, 200);
    b.wver(-1400, -150, 200);
    b.whor(-1500, 1200, 400, Pen::Green);
    b.whor(-700, 1200, 200, Pen::Green);
    b.whor(-100, 1200, 1400, Pen::Green);
    b.wver(1300, 1200, 400, Pen::Green);
    b.wver(1800, 1600, 400, Pen::Green);
    b.whor(1800, 1200, 200, Pen::Green);
    b.whor(2400, 1200, 200, Pen::Green);

    gz20Compensation(b);
    // The gain network's wire down x = 1300 already reaches the output line.
    inductiveCurrentLimit(b, false, false);
    b.text("IN", 100, 0);
    b.text("GAIN", 150, 300);
    if (b.inverting()) {
        b.rver(-1800, 50, Pen::Blue);
        b.label(20, -2200, -300);
        b.cver(-1800, -450, Pen::Blue);
        b.label(21, -2250, -800);
        b.text("V_IN", -2700, -200);
        b.wver(-1800, 150, 100, Pen::Blue);
        b.wver(-1800, -350, 100, Pen::Blue);
        b.ground(-1800, -850, Pen::Blue);
        b.ground(-1400, -350);
    } else {
        b.text("V_IN", -1400, -500);
        b.ground(-2700, -50);
    }
    b.centre(50, 300);
}

} // namespace

StabSchematic layoutCompensationNetwork(const amp &part, int compOption)
{
    // Lays out the part's compensation network on its own, at the coordinates where the normal
    // circuits expect it.
    StabSchematic s;
    const int n = part.getSROptions();
    const double c0 = part.getCcomp(0);
    // This repeats hasCompensationOption: a capacitor is drawn when there are at least two options
    // or when option 0 has a capacitance.
    const bool network = !(n < 2 && c0 == 0);
    bool resistor = false;
    // The resistor form is chosen if any of the n options has a nonzero R_COMP. The R and C
    // drawing is then used for every compOption, with that option's values in the captions.
    for (int i = 0; i < n; ++i)
        resistor = resistor || part.getRcomp(i) != 0;

    // A fresh input is used, with only compOption set. The network adds strokes and texts but no
    // value labels, so in.values is never read.
    StabSchematicInput in;
    in.compOption = compOption;
    Builder b(s, part, in);
    // R_COMP runs down x = 400 from the pin wire's end at −300 to −1000. A bridge at y = −1100
    // joins it to C_COMP on x = 800 (−1000 to −600), whose wire then rises to −100.
    if (resistor) {
        b.rver(400, -600, Pen::DarkRed);
        b.wver(400, -600, -300, Pen::DarkRed);
        b.wver(400, -1000, 100, Pen::DarkRed);
        b.whor(400, -1100, 400, Pen::DarkRed);
        b.wver(800, -1000, 100, Pen::DarkRed);
        b.cver(800, -600, Pen::DarkRed);
        b.wver(800, -600, -500, Pen::DarkRed);
        b.text(ccompText(part, compOption), 1000, -800, kLeftMiddle, kSlotCcomp);
        b.text(rcompText(part, compOption), 300, -800, kRightMiddle, kSlotRcomp);
    } else if (network) {
        // With capacitors only, the pin wire rises from −600 to −300 at x = 400, C_COMP spans 400
        // to 800, and the wire at x = 800 rises to −100.
        b.chor(400, -600, Pen::DarkRed);
        b.wver(400, -600, -300, Pen::DarkRed);
        b.wver(800, -600, -500, Pen::DarkRed);
        b.text(ccompText(part, compOption), 600, -850, kTopCentre, kSlotCcomp);
    }
    // The schematic is empty when the part has neither a resistor nor a capacitor option.
    return s;
}

StabSchematic layoutStabSchematic(const amp &part, const StabSchematicInput &in)
{
    StabSchematic s;
    // The chosen circuit is stored in the result, and None leaves every list empty.
    s.circuit = chooseStabCircuit(in.capacitive, in.composite, part.getCircuitType());
    Builder b(s, part, in);
    switch (s.circuit) {
    case StabCircuit::None:
        break;
    case StabCircuit::Capacitive:
        capacitiveNormal(b);
        break;
    case StabCircuit::CapacitiveGZ20:
        capacitiveGZ20(b);
        break;
    case StabCircuit::CapacitiveGZ23:
        capacitiveGZ23(b);
        break;
    case StabCircuit::CapacitiveKW314:
        capacitiveKW314(b);
        break;
    case StabCircuit::CapacitiveKW349:
        capacitiveKW349(b);
        break;
    case StabCircuit::CompositeCapacitive:
        compositeCapacitiveNormal(b);
        break;
    // The three booster composites share one drawing function, which reads the circuit again to
    // choose each booster's pieces.
    case StabCircuit::CompositeCapacitiveGZ20:
    case StabCircuit::CompositeCapacitiveGZ23:
    case StabCircuit::CompositeCapacitiveKW349:
        compositeCapacitiveBooster(b, s.circuit);
        break;
    case StabCircuit::Inductive:
        inductiveNormal(b);
        break;
    case StabCircuit::InductiveGZ20:
        inductiveGZ20(b);
        break;
    case StabCircuit::CompositeInductive:
        compositeInductiveNormal(b);
        break;
    case StabCircuit::CompositeInductiveGZ20:
        compositeInductiveGZ20(b);
        break;
    }
    return s;
}

} // namespace stab
