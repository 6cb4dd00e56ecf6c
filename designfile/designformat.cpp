/*
 * Reads and writes design files: a header line, a "Version:" line, then one "key: value" line per
 * entry. currentKeys is the table of every key the current release knows, with the value's form
 * and where it is kept, and currentKeyIndex maps a key name to its position in that table. The
 * value helpers turn flags, integers and space-separated parts into text and back, and quotedValue
 * and numberText shorten a value for showing in a message. parseDesign checks the header and
 * splits the text into numbered key/value lines. missingKeys and lackedKeys compare those lines
 * against the table, and lackedKeys also weighs the file's release against ours.
 */
#include "designfile/designformat.h"

#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace designfile {

namespace {

// Accepts only '0' through '9', unlike QChar::isDigit, which also accepts digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Only spaces and tabs count here; any other whitespace stays part of a value.
bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The first two dot-separated fields of a release number; a field that is no number, or is
// not there, counts 0.
std::pair<int, int> featureRelease(const QString &version)
{
    // splitRef keeps empty fields, so "7..2" gives "7", "", "2", and the empty field reads as 0.
    // Examples: "7.2.1" gives (7, 2), "8" gives (8, 0), and "x.3" gives (0, 3).
    const QVector<QStringRef> fields = version.splitRef(QLatin1Char('.'));
    const auto field = [&fields](int i) {
        return i < fields.size() ? integerOf(fields[i].toString()) : 0;
    };
    // The pair compares field by field in writesOurKeys, so (7, 10) counts as later than (7, 9),
    // which a comparison of the text would get wrong.
    return {field(0), field(1)};
}

} // namespace

// The table is built once, on the first call, and handed out by reference. Positions in it are
// what currentKeyIndex returns, and its order is the order missingKeys reports in. Each rule gives
// a key's name, its value's form and its source.
const QVector<KeyRule> &currentKeys()
{
    static const QVector<KeyRule> keys = {
        // current page and page flags (from line 3)
        {QStringLiteral("Page"), Form::Integer, Source::Widget},
        {QStringLiteral("CompOption"), Form::Integer, Source::Member},
        {QStringLiteral("CompOptionIHCP"), Form::Integer, Source::Member},
        {QStringLiteral("ACbidirectional"), Form::Flag, Source::Member},
        {QStringLiteral("phaseShiftComponents"), Form::Flag, Source::Member},
        {QStringLiteral("extendedLoad"), Form::Flag, Source::Member},
        {QStringLiteral("sweepIHCP"), Form::Flag, Source::Member},
        // load calculator (from line 10)
        {QStringLiteral("ResS"), Form::Text, Source::Member},
        {QStringLiteral("CapS"), Form::Text, Source::Member},
        {QStringLiteral("IndS"), Form::Text, Source::Member},
        {QStringLiteral("ResP"), Form::Text, Source::Member},
        {QStringLiteral("CapP"), Form::Text, Source::Member},
        {QStringLiteral("IndP"), Form::Text, Source::Member},
        {QStringLiteral("Z1"), Form::Text, Source::Member},
        {QStringLiteral("Z2"), Form::Text, Source::Member},
        {QStringLiteral("A1"), Form::Text, Source::Member},
        {QStringLiteral("A2"), Form::Text, Source::Member},
        {QStringLiteral("FreqS"), Form::Text, Source::Member},
        {QStringLiteral("FreqP"), Form::Text, Source::Member},
        // PWM control circuit values (from line 22)
        {QStringLiteral("SConRint"), Form::Text, Source::Member},
        {QStringLiteral("SConCint"), Form::Text, Source::Member},
        {QStringLiteral("SConVref"), Form::Text, Source::Member},
        {QStringLiteral("SConVbias"), Form::Text, Source::Member},
        {QStringLiteral("SConRbias"), Form::Text, Source::Member},
        {QStringLiteral("SConRin"), Form::Text, Source::Member},
        {QStringLiteral("SConRf"), Form::Text, Source::Member},
        {QStringLiteral("SConRnf"), Form::Text, Source::Member},
        {QStringLiteral("SConCnf"), Form::Text, Source::Member},
        {QStringLiteral("SConRdf"), Form::Text, Source::Member},
        {QStringLiteral("SConCdf"), Form::Text, Source::Member},
        {QStringLiteral("SConRdin"), Form::Text, Source::Member},
        {QStringLiteral("SConRdif"), Form::Text, Source::Member},
        {QStringLiteral("SConCdif"), Form::Text, Source::Member},
        {QStringLiteral("SConRbh"), Form::Text, Source::Member},
        {QStringLiteral("SConRbl"), Form::Text, Source::Member},
        {QStringLiteral("SConRs"), Form::Text, Source::Member},
        {QStringLiteral("SConRv"), Form::Text, Source::Member},
        {QStringLiteral("SConCv"), Form::Text, Source::Member},
        // linear product selector (from line 41)
        {QStringLiteral("LPScurrent"), Form::Text, Source::Widget},
        {QStringLiteral("LPSVpp"), Form::Text, Source::Widget},
        {QStringLiteral("LPSFreq"), Form::Text, Source::Widget},
        {QStringLiteral("LPSSR"), Form::Text, Source::Widget},
        {QStringLiteral("LPSFreqButton"), Form::Flag, Source::Widget},
        {QStringLiteral("LPSSRButton"), Form::Flag, Source::Widget},
        {QStringLiteral("LPSBridgeCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("LPSParallelCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("LPSNumAmps"), Form::Integer, Source::Widget},
        {QStringLiteral("LPSRelax"), Form::Integer, Source::Widget},
        // SOA page (from line 51)
        {QStringLiteral("AmpSelecterSOA"), Form::Text, Source::Widget},
        {QStringLiteral("SOAVs_pos"), Form::Text, Source::Member},
        {QStringLiteral("SOAVs_neg"), Form::Text, Source::Member},
        {QStringLiteral("SOAVb_pos"), Form::Text, Source::Member},
        {QStringLiteral("SOAVb_neg"), Form::Text, Source::Member},
        {QStringLiteral("boostSup"), Form::Flag, Source::Member},
        {QStringLiteral("SOAR_CS"), Form::Text, Source::Member},
        {QStringLiteral("SOAtabWidget"), Form::Integer, Source::Widget},
        {QStringLiteral("SignalType"), Form::Integer, Source::Member},
        {QStringLiteral("SOAmaxOut"), Form::Text, Source::Member},
        {QStringLiteral("SOAminOut"), Form::Text, Source::Member},
        {QStringLiteral("SOAVout"), Form::Flag, Source::Member},
        {QStringLiteral("SOAfreq"), Form::Text, Source::Member},
        {QStringLiteral("SOAtRise"), Form::Text, Source::Member},
        {QStringLiteral("SOAtHigh"), Form::Text, Source::Member},
        {QStringLiteral("SOAtFall"), Form::Text, Source::Member},
        {QStringLiteral("SOAtLow"), Form::Text, Source::Member},
        {QStringLiteral("SOAcsvGain"), Form::Text, Source::Member},
        {QStringLiteral("loadTypeBox"), Form::Text, Source::Widget},
        {QStringLiteral("loadType"), Form::Integer, Source::Widget},
        {QStringLiteral("SOA_series"), Form::Flag, Source::Widget},
        {QStringLiteral("SOA_parallel"), Form::Flag, Source::Widget},
        {QStringLiteral("SOA_Rload"), Form::Text, Source::Widget},
        {QStringLiteral("SOA_Lload"), Form::Text, Source::Widget},
        {QStringLiteral("SOA_Cload"), Form::Text, Source::Widget},
        {QStringLiteral("MotorBox"), Form::Text, Source::Widget},
        {QStringLiteral("MotorVDC"), Form::Text, Source::Widget},
        {QStringLiteral("MotorESR"), Form::Text, Source::Widget},
        {QStringLiteral("MotorI"), Form::Text, Source::Widget},
        {QStringLiteral("MotorEMF"), Form::Text, Source::Widget},
        {QStringLiteral("R_CL"), Form::Text, Source::Widget},
        {QStringLiteral("RangeBox"), Form::Integer, Source::Widget},
        {QStringLiteral("FOcheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("R_FO"), Form::Text, Source::Widget},
        {QStringLiteral("SOAdisplayTab"), Form::Integer, Source::Widget},
        {QStringLiteral("SOAdisplayAfter"), Form::Integer, Source::Widget},
        {QStringLiteral("SOAdisplayCycles"), Form::Integer, Source::Widget},
        {QStringLiteral("tempA"), Form::Text, Source::Widget},
        {QStringLiteral("heatsink"), Form::Text, Source::Widget},
        {QStringLiteral("VswingCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("ThermalCompound"), Form::Text, Source::Widget},
        {QStringLiteral("BridgeCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("BridgeSameSuppliesButton"), Form::Flag, Source::Widget},
        {QStringLiteral("BridgeUnipolarSuppliesButton"), Form::Flag, Source::Widget},
        {QStringLiteral("LogCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("custTempCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("custTempLine"), Form::Text, Source::Widget},
        {QStringLiteral("ParallelCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("NumParallel"), Form::Integer, Source::Widget},
        // stability page, RC calculators, composite amplifier (from line 100)
        {QStringLiteral("AmpSelectorStab"), Form::Text, Source::Widget},
        {QStringLiteral("StabilityTab"), Form::Integer, Source::Widget},
        {QStringLiteral("StabilityTabOutput"), Form::Integer, Source::Widget},
        {QStringLiteral("StabInv"), Form::Flag, Source::Widget},
        {QStringLiteral("StabNon"), Form::Flag, Source::Widget},
        {QStringLiteral("CloadButton"), Form::Flag, Source::Widget},
        {QStringLiteral("LloadButton"), Form::Flag, Source::Widget},
        {QStringLiteral("CLoadStab"), Form::Text, Source::Member},
        {QStringLiteral("RisoC"), Form::Text, Source::Member},
        {QStringLiteral("RinC"), Form::Text, Source::Member},
        {QStringLiteral("RfbC"), Form::Text, Source::Member},
        {QStringLiteral("CfbC"), Form::Text, Source::Member},
        {QStringLiteral("RngC"), Form::Text, Source::Member},
        {QStringLiteral("CngC"), Form::Text, Source::Member},
        {QStringLiteral("RclC"), Form::Text, Source::Member},
        {QStringLiteral("LLoadStab"), Form::Text, Source::Member},
        {QStringLiteral("RloadL"), Form::Text, Source::Member},
        {QStringLiteral("RinL"), Form::Text, Source::Member},
        {QStringLiteral("RfbL"), Form::Text, Source::Member},
        {QStringLiteral("CfbL"), Form::Text, Source::Member},
        {QStringLiteral("RdL"), Form::Text, Source::Member},
        {QStringLiteral("RsL"), Form::Text, Source::Member},
        {QStringLiteral("RsGainL"), Form::Text, Source::Member},
        {QStringLiteral("HidePhaseLegend"), Form::Flag, Source::Widget},
        {QStringLiteral("RCPCR1"), Form::Text, Source::Widget},
        {QStringLiteral("RCPCF1"), Form::Text, Source::Widget},
        {QStringLiteral("RCPCR2"), Form::Text, Source::Widget},
        {QStringLiteral("RCPCC2"), Form::Text, Source::Widget},
        {QStringLiteral("RCPCF3"), Form::Text, Source::Widget},
        {QStringLiteral("RCPCC3"), Form::Text, Source::Widget},
        {QStringLiteral("R_ISO_R"), Form::Text, Source::Widget},
        {QStringLiteral("R_ISO_I"), Form::Text, Source::Widget},
        {QStringLiteral("compositeCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("hostSelector"), Form::Text, Source::Widget},
        {QStringLiteral("hostAOL"), Form::Text, Source::Widget},
        {QStringLiteral("hostPole1"), Form::Text, Source::Widget},
        {QStringLiteral("hostPole2"), Form::Text, Source::Widget},
        {QStringLiteral("hostPole3"), Form::Text, Source::Widget},
        {QStringLiteral("hostRin"), Form::Text, Source::Member},
        {QStringLiteral("compRfb"), Form::Text, Source::Member},
        {QStringLiteral("compCfb"), Form::Text, Source::Member},
        {QStringLiteral("hostRng"), Form::Text, Source::Member},
        {QStringLiteral("hostCng"), Form::Text, Source::Member},
        // switching product selector (from line 143)
        {QStringLiteral("SPScurrent"), Form::Text, Source::Widget},
        {QStringLiteral("SPSvoltage"), Form::Text, Source::Widget},
        {QStringLiteral("SPSfrequency"), Form::Text, Source::Widget},
        {QStringLiteral("SPSparallelCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("SPSnumAmps"), Form::Integer, Source::Widget},
        {QStringLiteral("SPSrelax"), Form::Integer, Source::Widget},
        // PWM filter page (from line 149)
        {QStringLiteral("ampSelectorFilter"), Form::Text, Source::Widget},
        {QStringLiteral("filterVs"), Form::Text, Source::Widget},
        {QStringLiteral("filterFsw"), Form::Text, Source::Widget},
        {QStringLiteral("filterFcut"), Form::Text, Source::Widget},
        {QStringLiteral("filterVrip"), Form::Text, Source::Widget},
        {QStringLiteral("filterR_L"), Form::Text, Source::Widget},
        {QStringLiteral("filterOrderActual"), Form::Integer, Source::Widget},
        {QStringLiteral("filterStack"), Form::Integer, Source::Widget},
        {QStringLiteral("filterRload"), Form::Text, Source::Widget},
        {QStringLiteral("filterLoadIsC"), Form::Flag, Source::Widget},
        {QStringLiteral("filterLoadIsL"), Form::Flag, Source::Widget},
        {QStringLiteral("filterCload"), Form::Text, Source::Widget},
        {QStringLiteral("filterLload"), Form::Text, Source::Widget},
        {QStringLiteral("HBbutton"), Form::Flag, Source::Widget},
        {QStringLiteral("FBbutton"), Form::Flag, Source::Widget},
        {QStringLiteral("SEbutton"), Form::Flag, Source::Widget},
        {QStringLiteral("DCbutton"), Form::Flag, Source::Widget},
        {QStringLiteral("SIbutton"), Form::Flag, Source::Widget},
        {QStringLiteral("dbAttenuation"), Form::Flag, Source::Widget},
        {QStringLiteral("percentAttenuation"), Form::Flag, Source::Widget},
        // PWM power page (from line 169)
        {QStringLiteral("P1"), Form::Triple, Source::Member},
        {QStringLiteral("P2"), Form::Triple, Source::Member},
        {QStringLiteral("P3"), Form::Triple, Source::Member},
        {QStringLiteral("P4"), Form::Triple, Source::Member},
        {QStringLiteral("P5"), Form::Triple, Source::Member},
        {QStringLiteral("P6"), Form::Triple, Source::Member},
        {QStringLiteral("MN"), Form::Triple, Source::Member},
        {QStringLiteral("L1"), Form::Triple, Source::Member},
        {QStringLiteral("L2"), Form::Triple, Source::Member},
        {QStringLiteral("L3"), Form::Triple, Source::Member},
        {QStringLiteral("L4"), Form::Triple, Source::Member},
        {QStringLiteral("L5"), Form::Triple, Source::Member},
        {QStringLiteral("PWMfilterOrder"), Form::Integer, Source::Widget},
        {QStringLiteral("PowerTabs"), Form::Integer, Source::Widget},
        {QStringLiteral("Lparasitics"), Form::Quadruple, Source::Fields},
        {QStringLiteral("Pparasitics"), Form::Quadruple, Source::Fields},
        {QStringLiteral("Eparasitics"), Form::Quadruple, Source::Fields},
        {QStringLiteral("ampSelectorPower"), Form::Text, Source::Widget},
        {QStringLiteral("VsPWM"), Form::Text, Source::Widget},
        {QStringLiteral("FsPWM"), Form::Text, Source::Widget},
        {QStringLiteral("FsigPWM"), Form::Text, Source::Widget},
        {QStringLiteral("SigTypePWM"), Form::Integer, Source::Widget},
        {QStringLiteral("PWMOut"), Form::Text, Source::Widget},
        {QStringLiteral("PWMOutMin"), Form::Text, Source::Widget},
        {QStringLiteral("tempAPower"), Form::Text, Source::Widget},
        {QStringLiteral("heatsinkPower"), Form::Text, Source::Widget},
        {QStringLiteral("HBPower"), Form::Flag, Source::Widget},
        {QStringLiteral("FBPower"), Form::Flag, Source::Widget},
        {QStringLiteral("SEpower"), Form::Flag, Source::Widget},
        {QStringLiteral("DCpower"), Form::Flag, Source::Widget},
        {QStringLiteral("SIpower"), Form::Flag, Source::Widget},
        {QStringLiteral("ThermalCompoundPower"), Form::Text, Source::Widget},
        {QStringLiteral("yVariable"), Form::Integer, Source::Widget},
        {QStringLiteral("Fmin"), Form::Text, Source::Widget},
        {QStringLiteral("Fmax"), Form::Text, Source::Widget},
        // heatsink selector (from line 204)
        {QStringLiteral("HSchoosePart"), Form::Flag, Source::Widget},
        {QStringLiteral("HSchoosePackage"), Form::Flag, Source::Widget},
        {QStringLiteral("HSpart"), Form::Text, Source::Widget},
        {QStringLiteral("HSpackage"), Form::Text, Source::Widget},
        {QStringLiteral("HSrtheta"), Form::Text, Source::Widget},
        {QStringLiteral("HSenglish"), Form::Flag, Source::Widget},
        {QStringLiteral("HSmetric"), Form::Flag, Source::Widget},
        {QStringLiteral("HSconstCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("HSH"), Form::Text, Source::Widget},
        {QStringLiteral("HSL"), Form::Text, Source::Widget},
        {QStringLiteral("HSW"), Form::Text, Source::Widget},
        {QStringLiteral("HSWeight"), Form::Text, Source::Widget},
        {QStringLiteral("HSrelax"), Form::Integer, Source::Widget},
        {QStringLiteral("HSfluidCheckBox"), Form::Flag, Source::Widget},
        {QStringLiteral("HSfanCirc"), Form::Flag, Source::Widget},
        {QStringLiteral("HSfanDia"), Form::Text, Source::Widget},
        {QStringLiteral("HSfanRect"), Form::Flag, Source::Widget},
        {QStringLiteral("HSfanX"), Form::Text, Source::Widget},
        {QStringLiteral("HSfanY"), Form::Text, Source::Widget},
        // PWM control wizard (from line 223)
        {QStringLiteral("V1button"), Form::Flag, Source::Widget},
        {QStringLiteral("V2button"), Form::Flag, Source::Widget},
        {QStringLiteral("I1button"), Form::Flag, Source::Widget},
        {QStringLiteral("I2button"), Form::Flag, Source::Widget},
        {QStringLiteral("ampSelectorSCon"), Form::Text, Source::Widget},
        {QStringLiteral("SConVinMax"), Form::Text, Source::Widget},
        {QStringLiteral("SConVinMin"), Form::Text, Source::Widget},
        {QStringLiteral("SConFreq"), Form::Text, Source::Widget},
        {QStringLiteral("SConVs"), Form::Text, Source::Widget},
        {QStringLiteral("SConVcc"), Form::Text, Source::Widget},
        {QStringLiteral("SConFsw"), Form::Text, Source::Widget},
        {QStringLiteral("SConVoutMax"), Form::Text, Source::Widget},
        {QStringLiteral("SConVoutMin"), Form::Text, Source::Widget},
        {QStringLiteral("SConHideBlocks"), Form::Flag, Source::Widget},
        {QStringLiteral("SConTab"), Form::Integer, Source::Widget},
        // Howland current pump (from line 238)
        {QStringLiteral("IHCPRin"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRinT"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRfn"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRfnT"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRfp"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRfpT"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRs"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRsT"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRd"), Form::Text, Source::Member},
        {QStringLiteral("IHCPCd"), Form::Text, Source::Member},
        {QStringLiteral("IHCPRload"), Form::Text, Source::Member},
        {QStringLiteral("IHCPCload"), Form::Text, Source::Member},
        {QStringLiteral("IHCPLload"), Form::Text, Source::Member},
        {QStringLiteral("IHCPFreq"), Form::Text, Source::Member},
        {QStringLiteral("IHCPampSelector"), Form::Text, Source::Widget},
        {QStringLiteral("IHCPmaxIout"), Form::Text, Source::Widget},
        {QStringLiteral("IHCPminIout"), Form::Text, Source::Widget},
        {QStringLiteral("IHCPtrans"), Form::Text, Source::Widget},
        {QStringLiteral("IHCPtol"), Form::Text, Source::Widget},
        {QStringLiteral("IHCPInvButton"), Form::Flag, Source::Widget},
        {QStringLiteral("IHCPNonButton"), Form::Flag, Source::Widget},
        // three-phase motor (from line 259)
        {QStringLiteral("P3ampSelector"), Form::Text, Source::Widget},
        {QStringLiteral("P3Vs"), Form::Text, Source::Widget},
        {QStringLiteral("P3Vcc"), Form::Text, Source::Widget},
        {QStringLiteral("P3Fsw"), Form::Text, Source::Widget},
        {QStringLiteral("P3commType"), Form::Text, Source::Widget},
        {QStringLiteral("P3outputTabs"), Form::Integer, Source::Widget},
        {QStringLiteral("P3Tambient"), Form::Text, Source::Widget},
        {QStringLiteral("P3heatsink"), Form::Text, Source::Widget},
        {QStringLiteral("P3TIM"), Form::Text, Source::Widget},
        {QStringLiteral("P3dispDC"), Form::Flag, Source::Widget},
        {QStringLiteral("P3removeDiode"), Form::Flag, Source::Widget},
        {QStringLiteral("P3removeSwitching"), Form::Flag, Source::Widget},
        {QStringLiteral("P3startTime"), Form::Text, Source::Widget},
        {QStringLiteral("P3endTime"), Form::Text, Source::Widget},
        {QStringLiteral("ThreePhaseR"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhaseL"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhaseVemf"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhaseCycleLength"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhasenPoles"), Form::Integer, Source::Member},
        {QStringLiteral("ThreePhaseisDelta"), Form::Flag, Source::Member},
        {QStringLiteral("ThreePhaseControlVariable"), Form::Integer, Source::Member},
        {QStringLiteral("ThreePhaseControlType"), Form::Integer, Source::Member},
        {QStringLiteral("ThreePhaseConstantVariable"), Form::Integer, Source::Member},
        {QStringLiteral("ThreePhaseControlAmplitude"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhaseConstantAmplitude"), Form::Text, Source::Member},
        {QStringLiteral("ThreePhaseisLinear"), Form::Flag, Source::Member},
        {QStringLiteral("ThreePhaseTimeVector"), Form::List, Source::Member},
        {QStringLiteral("ThreePhaseAmplitudeVector"), Form::List, Source::Member},
        {QStringLiteral("P3graphables"), Form::List, Source::Member},
        // examples page (from line 288)
        {QStringLiteral("ExampleSelection"), Form::Integer, Source::Widget},
    };
    // The reference stays valid for the rest of the program, because it refers to a function-local
    // static.
    return keys;
}

int currentKeyIndex(const QString &key)
{
    // Built once, on first use, from currentKeys. If a key were listed twice, insert would
    // overwrite the earlier entry, so the later position would win.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QVector<KeyRule> &keys = currentKeys();
        for (int i = 0; i < keys.size(); ++i)
            h.insert(keys[i].key, i);
        return h;
    }();
    // Gives -1 for any key not in the table, such as a key the current release no longer knows or
    // a misspelt key.
    return index.value(key, -1);
}

// Names the four fields behind each of the three Quadruple keys, in a fixed order. Any other key
// gets an empty list.
QStringList quadrupleFields(const QString &key)
{
    if (key == QLatin1String("Lparasitics"))
        return {QStringLiteral("LESRC"), QStringLiteral("LESRB"), QStringLiteral("LEPCC"),
                QStringLiteral("LEPCB")};
    if (key == QLatin1String("Pparasitics"))
        return {QStringLiteral("PESRC"), QStringLiteral("PESRB"), QStringLiteral("PESLC"),
                QStringLiteral("PESLB")};
    if (key == QLatin1String("Eparasitics"))
        return {QStringLiteral("EESRC"), QStringLiteral("EESRB"), QStringLiteral("EESLC"),
                QStringLiteral("EESLB")};
    return {};
}

// Flags are written as "1" or "0". flagOf reads any nonzero integer back as on.
QString flagValue(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString integerValue(int number)
{
    return QString::number(number);
}

// Parts are joined by single spaces with nothing trailing, so empty parts leave double spaces. For
// example, {"a", "", "b"} gives "a  b". fixedPartsOf with a count of 3 recovers all three parts,
// while partsOf gives only "a" and "b".
QString partsValue(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '));
}

// Unlike partsValue, every item is followed by a space, so {"1", "2"} gives "1 2 " and an empty
// list gives "". partsOf drops the empty part after the trailing space.
QString listValue(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QLatin1Char(' ');
    return text;
}

// The text is taken by value, so the caller's string is left alone. Only spaces are removed; tabs
// stay.
QString removeBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// Builds a display form of a value. The value is cut at the first line-breaking character or after
// kQuotedLength characters, whichever comes first, then wrapped in double quotes.
QString quotedValue(const QString &value)
{
    int end = 0;
    // At most kQuotedLength characters are kept. A line-breaking character ends the value early,
    // even within that limit.
    while (end < value.size() && end < kQuotedLength) {
        const QChar c = value.at(end);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\v') || c == QLatin1Char('\f') ||
            c == QChar(0x85) || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            break;
        ++end;
    }
    // Never half a character: a pair of surrogates stays whole or goes.
    if (end < value.size() && end > 0 && value.at(end - 1).isHighSurrogate()) --end;
    // The ellipsis appears only when something was dropped. A value that fits is shown whole, so
    // an empty value shows as two quotes.
    const QString shown = end < value.size() ? value.left(end) + QChar(0x2026) : value;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Writes the entries in the order given, each as "key: value". parseDesign removes exactly the one
// space written after the colon, so a value that begins with a blank reads back unchanged.
QByteArray writeDesign(const QVector<Entry> &entries, const QString &release)
{
    // The stream's default encoding is the locale's, as in every release before this one, so
    // that files keep opening in older releases on the same machine.
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    // Lines end in '\n' alone. parseDesign also accepts a '\r' before it.
    out << kHeader << '\n';
    out << "Version: " << release << '\n';
    for (const Entry &e : entries)
        out << e.key << ": " << e.value << '\n';
    // QTextStream buffers what it is given. Without the flush, the returned array could lack the
    // end of the text.
    out.flush();
    return bytes;
}

// First tries toInt in base 10. When that fails, it checks whether the trimmed text is an optional
// sign followed only by ASCII digits. Such text is too large for an int and saturates. Examples:
// "99999999999" gives INT_MAX with *ok true, and "-99999999999" gives INT_MIN. "12a", "" and "-"
// give 0 with *ok false.
int integerOf(const QString &value, bool *ok)
{
    bool read = false;
    int n = value.toInt(&read, 10);
    if (!read) {
        // toInt refuses digits too many for an int as it refuses a word.
        const QString t = value.trimmed();
        const bool negative = t.startsWith(QLatin1Char('-'));
        // sign is the number of leading sign characters, 0 or 1. The digit check starts after it,
        // and the size check requires at least one digit after it.
        const int sign = negative || t.startsWith(QLatin1Char('+')) ? 1 : 0;
        read = t.size() > sign &&
               std::all_of(t.cbegin() + sign, t.cend(), [](QChar c) { return isAsciiDigit(c); });
        bool fits = false;
        const int m = t.toInt(&fits, 10);
        // Text that is not a number gives 0. Text that parses once trimmed keeps its value. A run
        // of digits too long for an int goes to the limit on its sign's side.
        n = !read      ? 0
            : fits     ? m
            : negative ? std::numeric_limits<int>::min()
                       : std::numeric_limits<int>::max();
    }
    // ok may be null, in which case only the number is returned.
    if (ok) *ok = read;
    return n;
}

// Gives a shortened display form of a value that should be a number. Unlike quotedValue, it trims
// the value, adds no quotes and does not stop at line breaks.
QString numberText(const QString &value)
{
    const QString t = value.trimmed();
    return t.size() > kQuotedLength ? t.left(kQuotedLength) + QChar(0x2026) : t;
}

// Any integer other than 0 counts as on, including saturated values. Text that is not a number
// reads as off, with *ok false.
bool flagOf(const QString &value, bool *ok)
{
    return integerOf(value, ok) != 0;
}

// A run of spaces counts as a single separator, and leading or trailing spaces give nothing. Tabs
// are not separators.
QStringList partsOf(const QString &value)
{
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Keeps empty parts only when that gives exactly `count` parts. Example: "1  3" with a count of 3
// gives "1", "", "3". With a count of 2 it falls back to partsOf and gives "1", "3".
QStringList fixedPartsOf(const QString &value, int count)
{
    const QStringList kept = value.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (kept.size() == count) return kept;
    return partsOf(value);
}

// Line numbers start at 1 and count every '\n', so empty lines are skipped but still numbered. If
// the first non-empty line is not exactly kHeader, the result comes back at once with isDesign
// false and no lines.
ParsedDesign parseDesign(const QString &text)
{
    ParsedDesign design;
    // Line by line through the text, without a list of every line first: a design file may
    // hold a million lines, and a copy of each costs as much as the rest of reading. Keys and
    // values that come again share the text of their first coming, so that a file repeating
    // its design takes no more memory than it must.
    QHash<QStringRef, QString> seen;
    // The QStringRef keys in `seen` point into `text`. That is sound only because `seen` is local
    // and `text` outlives it. Lookups hash and compare by content, so equal pieces of text map to
    // one shared QString.
    const auto shared = [&seen](const QStringRef &part) {
        const auto it = seen.constFind(part);
        return it != seen.constEnd() ? *it : *seen.insert(part, part.toString());
    };
    // One line per '\n' plus one is the most the text can hold, so the list never has to grow
    // while reading.
    design.lines.reserve(text.count(QLatin1Char('\n')) + 1);
    bool headerSeen = false;
    int number = 0;
    // The loop runs once more after the last '\n'. For text ending in '\n', that last pass sees an
    // empty segment, which is numbered but not recorded.
    for (int start = 0;;) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        ++number;
        QStringRef line = text.midRef(start, end - start);
        // Only one trailing '\r' is removed, so files with CRLF line ends read like files with LF
        // line ends. A '\r' inside a line stays.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.isEmpty()) {
            design.lastLineNumber = number;
            // Records whether the last non-empty line so far had a '\n' after it. lackedKeys
            // relies on this for the final line.
            design.lastLineEnded = end < text.size();
            if (!headerSeen) {
                headerSeen = true;
                // The header is compared exactly, after the '\r' is removed, so leading blanks or
                // a different case make the text no design. Blank lines before the header are
                // allowed.
                design.isDesign = line == kHeader;
                if (!design.isDesign) return design;
            } else {
                FileLine l;
                l.number = number;
                const int colon = line.indexOf(QLatin1Char(':'));
                // A line without a colon becomes all key with an empty value. The key is not
                // trimmed, so "Page :" gives the key "Page ", which currentKeyIndex does not find.
                l.key = shared(colon < 0 ? line : line.left(colon));
                int from = colon < 0 ? line.size() : colon + 1;
                // When a space follows the colon, exactly that one space is removed and any
                // further blanks belong to the value: "A:  x" gives " x". Otherwise all leading
                // blanks and tabs are skipped: "A:\tx" and "A:x" both give "x".
                if (from < line.size() && line.at(from) == QLatin1Char(' ')) {
                    ++from;
                } else {
                    while (from < line.size() && isBlankOrTab(line.at(from)))
                        ++from;
                }
                // The value's end is not trimmed, so the trailing space that listValue writes
                // survives until partsOf reads the value.
                l.value = shared(line.mid(from));
                design.lines.append(l);
            }
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return design;
}

// QTextStream decodes the bytes with its default encoding, the same one writeDesign writes with.
ParsedDesign parseDesign(const QByteArray &bytes)
{
    QTextStream in(bytes);
    return parseDesign(in.readAll());
}

// The last "Version" line wins. The result is empty when the file has no such line.
QString versionOf(const ParsedDesign &design)
{
    QString version;
    for (const FileLine &l : design.lines)
        if (l.key == QLatin1String("Version")) version = l.value;
    return version;
}

// Lists the table's keys that no line names, in table order. Keys the table does not know are
// ignored, and a key named twice counts once.
QStringList missingKeys(const ParsedDesign &design)
{
    QVector<bool> seen(currentKeys().size(), false);
    for (const FileLine &l : design.lines) {
        const int i = currentKeyIndex(l.key);
        if (i >= 0) seen[i] = true;
    }
    QStringList missing;
    for (int i = 0; i < seen.size(); ++i)
        if (!seen[i]) missing << currentKeys()[i].key;
    return missing;
}

// True when the file's release is our feature release or a later one, judged by the first two
// fields only. Example: "7.1" against ours "7.2.3" compares (7, 1) with (7, 2) and gives false.
bool writesOurKeys(const QString &version, const QString &ours)
{
    return featureRelease(version) >= featureRelease(ours);
}

// A file whose last line ends in '\n' and that comes from an earlier release is not expected to
// hold newer keys, so nothing is reported for it. A file whose last line lacks its newline, or one
// from our release or a later one, has every table key it does not name reported.
QStringList lackedKeys(const ParsedDesign &design, const QString &ours)
{
    if (design.lastLineEnded && !writesOurKeys(versionOf(design), ours)) return {};
    return missingKeys(design);
}

} // namespace designfile
