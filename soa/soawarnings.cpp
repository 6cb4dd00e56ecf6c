/*
 * Turns an amplifier part's power and supply figures into warnings. Each check compares an input
 * with a limit of the part, sets a flag that tells the caller which field to mark, and may append
 * a red note. The notes come out in the order the checks run. resultLabelNumber reads a label's
 * text back as a number.
 */
#include "soa/soawarnings.h"

namespace soa {

namespace {

// Every note built here carries the red flag.
SoaNote red(const char *text)
{
    return SoaNote{QString::fromLatin1(text), true};
}

} // namespace

// Text that does not read as a number, such as an empty label, gives 0 rather than an error. A
// blank label therefore counts like a zero reading.
double resultLabelNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

PowerWarnings powerWarnings(const PowerWarningInput &in, const amp &part)
{
    PowerWarnings w;
    const double pdMax = part.getPd_max(0);
    // The dissipation flag is set here, but its note is appended last. The note order is heatsink,
    // case, junction, then dissipation.
    w.pdRed = in.Pd > pdMax;
    if (in.Rhs < 0) {
        w.heatsinkRed = true;
        w.notes << red("!!! Heatsink Requirements Unreasonable !!! ");
    }
    if (in.Tc > part.getTc_max()) {
        w.tcRed = true;
        w.notes << red("!!! Case Temperature too High !!! ");
    }
    // This flag gets no note of its own. It only marks the field, when the ambient exceeds the
    // typed maximum case temperature.
    w.tcMaxRed = in.ambient > in.TcMax;
    if (in.Tj > part.getTj_max()) {
        w.tjRed = true;
        w.notes << red("!!! Junction Temperature too High !!! ");
    }
    if (w.pdRed) w.notes << red("!!! Power Dissipation too High !!! ");
    return w;
}

SupplyWarnings supplyWarnings(const SupplyWarningInput &in, const amp &part)
{
    SupplyWarnings w;
    // Example: supplies of +40 and -40 give a span of 80.
    const double span = in.vsPos - in.vsNeg;
    // The else-if chain yields at most one supply note. A reversed pair has a negative span, so it
    // cannot trip the first test and is caught by the second before the too-low test.
    if (span > part.getVss_max()) {
        w.suppliesRed = true;
        w.notes << red("!!! Total Supply Voltage too High !!!");
    } else if (in.vsPos < in.vsNeg) {
        w.suppliesRed = true;
        w.notes << red("!!! Vs_neg may not exceed Vs_pos !!!");
    } else if (span < part.getVss_min()) {
        w.suppliesRed = true;
        w.notes << red("!!! Total Supply Voltage too Low !!!");
    }

    // One note however many of the output's extremes lie beyond what the supplies allow.
    const double top = in.bridgeSame ? span : in.bridgeInverted ? 2 * in.vsPos : in.vsPos;
    // Limits for +40/-40: a same-sense bridge allows -80 to 80, an inverted bridge also -80 to 80
    // (twice each rail), and a single stage -40 to 40.
    const double bottom = in.bridgeSame ? -span : in.bridgeInverted ? 2 * in.vsNeg : in.vsNeg;
    // Any of the four crossings gives the same single note, chosen by bridge mode.
    if (in.maxVout > top || in.maxVout < bottom || in.minVout > top || in.minVout < bottom) {
        w.notes << red(in.bridgeSame       ? "!!! V_out May Not Exceed Vs_pos - Vs_neg !!!"
                       : in.bridgeInverted ? "!!! V_out May Not Exceed 2 * Supply !!!"
                                           : "!!! V_out May Not Exceed Supply !!!");
    }

    // The order check between the two output limits is skipped for a DC motor.
    if (!in.dcMotor && in.minOut > in.maxOut)
        w.notes << red("!!! V_out min May Not Exceed V_out max !!!");
    return w;
}

} // namespace soa
