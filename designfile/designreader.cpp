/*
 * Turns parsed design-file lines into assignments to this release's keys and collects a problem
 * text for each value it cannot use as its key needs. translate sends each line through a chain of
 * checks: Version, unknown key, NUL byte, length, then older catalog indices and heatsink names.
 * After those, checkedCurrent handles keys of this release and translateOlderKey maps older keys,
 * units and flags onto current ones. readAll runs translate over the file in order, updating a
 * WindowState after every assignment so that older keys see what earlier lines set, then keeps
 * each key's last assignment only. The reader carries state from line to line: the older flag, and
 * the load magnitude and angle that a later SOAfreq line turns into a series R, L, C, so Z_load
 * and theta_load count only when they come before SOAfreq.
 */
#include "designfile/designreader.h"

#include "values/engvalues.h"
#include "values/pi.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>
#include <utility>

namespace designfile {

namespace {

constexpr double kPi = eng::pi;

// Part selectors that older files fill with a catalog index, and the list each index is in.
enum class PartList { Amp, Host, Pwm };

// Sets *list and returns true only for the seven selector keys; for any other key *list is left as
// it was.
bool partSelector(const QString &key, PartList *list)
{
    static const QHash<QString, PartList> selectors = {
        {QStringLiteral("AmpSelecterSOA"), PartList::Amp},
        {QStringLiteral("AmpSelectorStab"), PartList::Amp},
        {QStringLiteral("IHCPampSelector"), PartList::Amp},
        {QStringLiteral("hostSelector"), PartList::Host},
        {QStringLiteral("ampSelectorFilter"), PartList::Pwm},
        {QStringLiteral("ampSelectorPower"), PartList::Pwm},
        {QStringLiteral("ampSelectorSCon"), PartList::Pwm},
    };
    const auto it = selectors.constFind(key);
    if (it == selectors.constEnd()) return false;
    *list = it.value();
    return true;
}

// Older keys that hold a value of this release's key unchanged.
QString renamedKey(const QString &key)
{
    // The entry that maps SOAprevTab to itself lets knownKey accept that key and sends it through
    // the range check in translateOlderKey, as long as currentKeys() does not hold it.
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("Vs_pos"), QStringLiteral("SOAVs_pos")},
        {QStringLiteral("Vs_neg"), QStringLiteral("SOAVs_neg")},
        {QStringLiteral("Vo_max"), QStringLiteral("SOAmaxOut")},
        {QStringLiteral("Vo_min"), QStringLiteral("SOAminOut")},
        {QStringLiteral("SignalTypeBox"), QStringLiteral("SignalType")},
        {QStringLiteral("boostCheckBox"), QStringLiteral("boostSup")},
        {QStringLiteral("SOAprevTab"), QStringLiteral("SOAprevTab")},
    };
    // value() gives an empty text for a key the table lacks, which is what callers test with
    // isEmpty.
    return renamed.value(key);
}

// Older trapezoid times were microseconds without a prefix.
QString microsecondKey(const QString &key)
{
    static const QHash<QString, QString> times = {
        {QStringLiteral("tRise"), QStringLiteral("SOAtRise")},
        {QStringLiteral("tHigh"), QStringLiteral("SOAtHigh")},
        {QStringLiteral("tFall"), QStringLiteral("SOAtFall")},
        {QStringLiteral("tLow"), QStringLiteral("SOAtLow")},
    };
    return times.value(key);
}

// The DC motor modes of older files, one flag key each.
QString motorMode(const QString &key)
{
    static const QHash<QString, QString> modes = {
        {QStringLiteral("MotorNormalOp"), QStringLiteral("Normal")},
        {QStringLiteral("MotorStall"), QStringLiteral("Stall")},
        {QStringLiteral("MotorReverse"), QStringLiteral("Reversal")},
    };
    return modes.value(key);
}

} // namespace

// Only these three keys change the state; any other assignment leaves it as it is. A SignalType or
// SOAprevTab value that is no number reads as 0 here.
void WindowState::follow(const Assignment &a)
{
    if (a.key == QLatin1String("SignalType"))
        signalType = integerOf(a.value);
    else if (a.key == QLatin1String("SOAprevTab"))
        soaPrevTab = integerOf(a.value);
    else if (a.key == QLatin1String("SOAmaxOut"))
        soaMaxOut = a.value;
}

// split always yields at least one part, even for an empty text, so first() has an element:
// "7.2.1" gives 7, while "" and "v7" give 0.
int majorRelease(const QString &version)
{
    return integerOf(version.split(QLatin1Char('.'), Qt::KeepEmptyParts).first());
}

// Worked case: z = 10, θ = 60, f = 1000 gives R = 5 and L = 8.66 / 6283 ≈ 1.38 mH. With θ = −30 it
// gives R ≈ 8.66 and X = 5, so C = 1 / (2π·1000·5) ≈ 31.8 µF.
SeriesLoad seriesLoadOf(double z, double thetaDegrees, double f)
{
    const double a = thetaDegrees * kPi / 180;
    SeriesLoad load;
    load.l = load.c = QStringLiteral("short");
    // Without this return a zero angle would take the capacitance branch, compute 1 / 0 and mark a
    // purely resistive load as not ok.
    if (thetaDegrees == 0) {
        load.r = eng::engString(z, QString());
        return load;
    }
    load.r = eng::engString(z * std::cos(a), QString());
    const double element = thetaDegrees > 0 ? z * std::sin(a) / (eng::twoPi * f)
                                            : 1 / (2 * z * std::sin(-a) * kPi * f);
    // f = 0 gives an infinite element in either branch, and so does z = 0 in the capacitance
    // branch; the resistance in load.r is still set.
    if (!std::isfinite(element)) {
        load.ok = false;
        return load;
    }
    (thetaDegrees > 0 ? load.l : load.c) = eng::engString(element, QString());
    return load;
}

// tabWidget 0 and 1 choose signals 0 and 1 on the first tab, and 2 chooses the DC motor. For 3 the
// third tab is chosen and the signal comes from soaPrevTab: 0 → 0, 1 → 1, 2 → 3 with the motor. A
// soaPrevTab outside 0..2, or any other tabWidget value, sets nothing.
OldSignalTab oldSignalTab(int tabWidget, int soaPrevTab)
{
    OldSignalTab t;
    switch (tabWidget) {
    case 0:
    case 1:
        t.setsSignalType = true;
        t.signalType = tabWidget;
        t.setsTab = true;
        t.tab = 0;
        break;
    // The older releases' third signal was the DC motor; in this release the motor is signal
    // type 3, and 2 is an uploaded waveform.
    case 2:
        t.setsSignalType = true;
        t.signalType = 3;
        t.setsTab = true;
        t.tab = 1;
        t.dcMotor = true;
        break;
    case 3:
        t.setsTab = true;
        t.tab = 2;
        if (soaPrevTab >= 0 && soaPrevTab <= 2) {
            t.setsSignalType = true;
            t.signalType = soaPrevTab == 2 ? 3 : soaPrevTab;
            t.dcMotor = soaPrevTab == 2;
        }
        break;
    default:
        break;
    }
    return t;
}

// Bounds are inclusive: CompOption accepts 0 through 5, and ThreePhasenPoles refuses 0 because it
// is a divisor.
bool integerAllowed(const QString &key, int n)
{
    static const QHash<QString, std::pair<int, int>> ranges = {
        // 0 sine, 1 trapezoid, 2 uploaded file, 3 DC motor
        {QStringLiteral("SignalType"), {0, 3}},
        // the catalog lists one to six compensation options per part
        {QStringLiteral("CompOption"), {0, 5}},
        {QStringLiteral("CompOptionIHCP"), {0, 5}},
        // RPM = 60 f / poles
        {QStringLiteral("ThreePhasenPoles"), {1, std::numeric_limits<int>::max()}},
        {QStringLiteral("ThreePhaseControlVariable"), {0, 2}},
        {QStringLiteral("ThreePhaseControlType"), {0, 1}},
        {QStringLiteral("ThreePhaseConstantVariable"), {0, 2}},
    };
    const auto it = ranges.constFind(key);
    return it == ranges.constEnd() || (n >= it->first && n <= it->second);
}

// The letter test uses the trimmed text, but readNumber is given the value as written.
QString numberProblem(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text.at(0).isLetter() ||
        eng::readNumber(value).status == eng::ReadStatus::Valid)
        return QString();
    return quotedValue(value) +
           QStringLiteral(" is not a number; it was kept as written and reads as 0");
}

bool knownKey(const QString &key)
{
    static const QSet<QString> older = {QStringLiteral("Version"),     QStringLiteral("maxOut"),
                                        QStringLiteral("SOAmaxLabel"), QStringLiteral("tabWidget"),
                                        QStringLiteral("Z_load"),      QStringLiteral("theta_load"),
                                        QStringLiteral("capLoad")};
    // Accepts the keys of this release, the seven older keys above (Version among them) and every
    // key of the three mapping tables.
    return currentKeyIndex(key) >= 0 || older.contains(key) || !renamedKey(key).isEmpty() ||
           !microsecondKey(key).isEmpty() || !motorMode(key).isEmpty();
}

DesignReader::DesignReader(CatalogIndexNames names) : names(std::move(names)) {}

void DesignReader::problem(const FileLine &line, const QString &what)
{
    // The two-argument arg fills %2 and %3 in one pass, so a "%3" inside a key is not replaced by
    // the problem text.
    found << QStringLiteral("line %1, %2: %3").arg(line.number).arg(line.key, what);
}

// Returns integerOf's result whether or not it is a number (0 when it is none), so callers go on
// with 0 after the problem is noted.
int DesignReader::readInteger(const FileLine &line)
{
    bool ok = false;
    const int n = integerOf(line.value, &ok);
    if (!ok)
        problem(line,
                quotedValue(line.value) + QStringLiteral(" is not a whole number; 0 was used"));
    return n;
}

// Each line passes the checks in the order below; the first one that decides the line returns.
QVector<Assignment> DesignReader::translate(const FileLine &line, const WindowState &now)
{
    if (line.key == QLatin1String("Version")) {
        // older only ever goes from true to false, and only for the lines after this one, so a
        // later lower Version does not restore it.
        if (majorRelease(line.value) >= 7) older = false;
        return {};
    }
    if (!knownKey(line.key)) {
        constexpr int kNamed = 5;
        // Counts every unknown line but names only the first five; readAll reports the rest as a
        // number.
        if (unknownLines++ < kNamed)
            unknownShown
                << QStringLiteral("%1 (line %2)").arg(quotedValue(line.key)).arg(line.number);
        return {};
    }
    // A text file holds none: the rest of the line is no value this program wrote.
    if (const int nul = line.value.indexOf(QChar(0)); nul >= 0) {
        FileLine kept = line;
        kept.value.truncate(nul);
        problem(line, QStringLiteral("a NUL byte cuts the value short; %1, the text before it, "
                                     "was kept")
                          .arg(quotedValue(kept.value)));
        // The shortened value holds no NUL, so the recursion stops after one level and applies the
        // length and key checks to it.
        return translate(kept, now);
    }
    if (line.value.size() > kMaxValueLength) {
        problem(line, QStringLiteral("%1 characters, where a value has %2 at most; the present "
                                     "value was kept")
                          .arg(line.value.size())
                          .arg(kMaxValueLength));
        // The line makes no assignment, so the window keeps its present value.
        return {};
    }

    // An older file stores its parts as catalog indices, but a value that is no whole number
    // can only be a part's name: a file of this release whose Version line was lost or
    // garbled keeps its parts.
    PartList list;
    if (older && partSelector(line.key, &list)) {
        bool index = false;
        const int n = integerOf(line.value, &index);
        const std::function<QString(int)> &lookup = list == PartList::Amp    ? names.amp
                                                    : list == PartList::Host ? names.host
                                                                             : names.pwm;
        // A selector value that is no whole number falls through to the checks below. A selector
        // with no lookup function assigns an empty name.
        if (index) return {{line.key, lookup ? lookup(n) : QString()}};
    }
    // Only older files get firstItem, which lets the window fall back to the first heatsink or
    // package when the name matches no item.
    if (older && (line.key == QLatin1String("HSpart") || line.key == QLatin1String("HSpackage"))) {
        Assignment first{line.key, line.value};
        first.firstItem = true;
        return {first};
    }

    const int i = currentKeyIndex(line.key);
    if (i >= 0) return checkedCurrent(line, currentKeys()[i]);
    return translateOlderKey(line, now);
}

QVector<LineAssignment> DesignReader::readAll(const ParsedDesign &design, WindowState start)
{
    QVector<LineAssignment> all;
    QHash<QString, int> last; // key -> index in all of its last assignment
    for (const FileLine &line : design.lines) {
        for (Assignment &a : translate(line, start)) {
            start.follow(a);
            last.insert(a.key, all.size());
            all.append({line.number, std::move(a)});
        }
    }
    QVector<LineAssignment> once;
    once.reserve(last.size());
    for (int i = 0; i < all.size(); ++i)
        if (last.value(all[i].assignment.key) == i) once.append(std::move(all[i]));
    // Said once for the file, after the problems of its lines: a newer release's keys, or a
    // typing error in a key, would otherwise be gone at the next save without a word.
    if (unknownLines > 0) {
        QString named = unknownShown.join(QStringLiteral(", "));
        // With 7 unknown lines, five are named and " and 2 more" is appended.
        if (unknownLines > unknownShown.size())
            named += QStringLiteral(" and %1 more").arg(unknownLines - unknownShown.size());
        found << (unknownLines == 1 ? QStringLiteral("1 line names")
                                    : QStringLiteral("%1 lines name").arg(unknownLines)) +
                     QStringLiteral(" no setting of this release; left out, and a save will not "
                                    "keep it: ") +
                     named;
    }
    return once;
}

// Every check here either drops the line with a problem or passes the value through unchanged. The
// only exception is P3graphables, which is rewritten.
QVector<Assignment> DesignReader::checkedCurrent(const FileLine &line, const KeyRule &keyRule)
{
    switch (keyRule.form) {
    case Form::Integer:
    case Form::Flag: {
        // A widget's own range decides what it takes, and the window says what it did.
        if (keyRule.form == Form::Integer && keyRule.source == Source::Widget) break;
        bool whole = false;
        const int n = integerOf(line.value, &whole);
        // A value that is no whole number reaches this test as 0: for ThreePhasenPoles it is
        // refused here, while for keys that accept 0 it goes on.
        if (!integerAllowed(keyRule.key, n)) {
            problem(line, (whole ? numberText(line.value) : quotedValue(line.value)) +
                              (whole ? QStringLiteral(" is out of range")
                                     : QStringLiteral(" is not a whole number")) +
                              QStringLiteral("; the present value was kept"));
            return {};
        }
        // Notes that 0 will be used; the assignment below still carries the text as written.
        if (!whole) readInteger(line);
        break;
    }
    case Form::Triple:
    case Form::Quadruple: {
        const int wanted = keyRule.form == Form::Triple ? 3 : 4;
        const int got = fixedPartsOf(line.value, wanted).size();
        // The value is assigned as written in both cases; only the problem text differs.
        if (got < wanted)
            problem(line, QStringLiteral("%1 of %2 values; the missing ones were left as they were")
                              .arg(got)
                              .arg(wanted));
        else if (got > wanted)
            problem(line, QStringLiteral("%1 values where %2 belong; the first %2 were used")
                              .arg(got)
                              .arg(wanted));
        break;
    }
    case Form::List:
        if (keyRule.key == QLatin1String("P3graphables")) {
            // The three-phase page draws one signal per graph, six graphs.
            QStringList graphs = partsOf(line.value);
            // Worked case: 4 entries get two "null" appended, and 8 entries are cut to the first
            // 6.
            if (graphs.size() != 6) {
                problem(line, QStringLiteral("%1 graph entries where 6 belong").arg(graphs.size()));
                while (graphs.size() < 6)
                    graphs << QStringLiteral("null");
                graphs = graphs.mid(0, 6);
            }
            return {{keyRule.key, listValue(graphs)}};
        }
        break;
    case Form::Text:
        break;
    }

    QVector<Assignment> out{{keyRule.key, line.value}};
    // Runs for any file, older or not, whose Z_load line came before this SOAfreq line. A
    // magnitude of 1e-7 or less counts as no load.
    if (keyRule.key == QLatin1String("SOAfreq") && std::fabs(loadMagnitude) > 1e-7) {
        // An older file's load, stored as magnitude and angle, becomes the series R, L, C of
        // the SOA page once the frequency is known.
        const SeriesLoad load = seriesLoadOf(loadMagnitude, loadAngle, eng::parseValue(line.value));
        if (!load.ok)
            problem(line, QStringLiteral("the load's reactance needs a frequency above 0; only its "
                                         "resistance was kept"));
        out << Assignment{QStringLiteral("SOA_series"), flagValue(true)};
        out << Assignment{QStringLiteral("SOA_Rload"), load.r};
        // In both orders the element that carries the load's value is assigned before the one left
        // "short".
        if (loadAngle < 0) {
            out << Assignment{QStringLiteral("SOA_Cload"), load.c};
            out << Assignment{QStringLiteral("SOA_Lload"), load.l};
        } else {
            out << Assignment{QStringLiteral("SOA_Lload"), load.l};
            out << Assignment{QStringLiteral("SOA_Cload"), load.c};
        }
    }
    return out;
}

QVector<Assignment> DesignReader::translateOlderKey(const FileLine &line, const WindowState &now)
{
    const QString &key = line.key;

    const QString renamed = renamedKey(key);
    if (!renamed.isEmpty()) {
        if (renamed == QLatin1String("SignalType") || renamed == QLatin1String("boostSup") ||
            renamed == QLatin1String("SOAprevTab")) {
            bool whole = false;
            const int n = integerOf(line.value, &whole);
            // A whole number out of range keeps the present value. A value that is no whole number
            // is only reported by readInteger and then assigned as written.
            if (whole && !integerAllowed(renamed, n)) {
                problem(line, numberText(line.value) +
                                  QStringLiteral(" is out of range; the present value was kept"));
                return {};
            }
            readInteger(line);
        }
        return {{renamed, line.value}};
    }

    if (key == QLatin1String("maxOut"))
        return {{QStringLiteral("SOAVout"), flagValue(readInteger(line) & 1)}};
    if (key == QLatin1String("SOAmaxLabel"))
        return {{QStringLiteral("SOAVout"), flagValue(line.value != QLatin1String("Max I_out"))}};

    if (key == QLatin1String("tabWidget")) {
        // now.soaPrevTab holds an SOAprevTab line only if that line came earlier; otherwise it
        // holds the window's value from start.
        const OldSignalTab t = oldSignalTab(readInteger(line), now.soaPrevTab);
        QVector<Assignment> out;
        if (t.setsSignalType)
            out << Assignment{QStringLiteral("SignalType"), integerValue(t.signalType)};
        if (t.setsTab) out << Assignment{QStringLiteral("SOAtabWidget"), integerValue(t.tab)};
        if (t.dcMotor) out << Assignment{QStringLiteral("loadTypeBox"), QStringLiteral("DC Motor")};
        return out;
    }

    if (key == QLatin1String("Z_load")) {
        // Only stored; checkedCurrent uses it when SOAfreq arrives.
        loadMagnitude = eng::parseValue(line.value);
        return {};
    }
    if (key == QLatin1String("theta_load")) {
        loadAngle = eng::parseValue(line.value);
        return {};
    }

    if (key == QLatin1String("capLoad")) {
        // Older releases kept a capacitive load (nF) for the trapezoid signal only.
        if (now.signalType != 1) return {};
        // nF to F: 47 gives engString of 4.7e-8.
        return {{QStringLiteral("SOA_Cload"),
                 eng::engString(eng::parseValue(line.value) * 1e-9, QString())},
                {QStringLiteral("SOA_Rload"), QStringLiteral("short")},
                {QStringLiteral("SOA_Lload"), QStringLiteral("short")},
                {QStringLiteral("SOA_series"), flagValue(true)}};
    }

    const QString time = microsecondKey(key);
    if (!time.isEmpty())
        return {{time, eng::engString(eng::parseValue(line.value) * 1e-6, QString())}};

    const QString mode = motorMode(key);
    if (!mode.isEmpty()) {
        // The motor's supply was the signal maximum in older releases.
        QVector<Assignment> out;
        // Only a flag of exactly 1 selects the mode; MotorVDC is assigned for every mode line.
        // readAll then keeps only the last MotorVDC.
        if (readInteger(line) == 1) out << Assignment{QStringLiteral("MotorBox"), mode};
        out << Assignment{QStringLiteral("MotorVDC"), now.soaMaxOut};
        return out;
    }

    return {};
}

} // namespace designfile
