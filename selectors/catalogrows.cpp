/*
 * Builds each selector table's starting row for one part by copying the part's own catalog figures
 * into the row type of its kind. The PWM and heatsink overloads also derive a few values along the
 * way. The index is the part's position in its list, and the shown name begins equal to the part
 * name.
 */
#include "selectors/catalogrows.h"

#include "catalog/partlists.h"

#include <cmath>

namespace selectors {

LinearRow catalogRow(const amp &part, int index, const QVector<packageStyle> &packages)
{
    LinearRow row;
    row.index = index;
    row.partName = part.getAmpName();
    row.shownName = row.partName;
    row.channels = part.getChannels();
    row.vssMaxV = part.getVss_max();
    row.currentA = part.getI_cont();
    // Truncated toward zero to whole volts, so a swing of 27.8 is shown as 27.
    row.swingVpp = std::trunc(linearSwing(part, 0));
    row.slewRateVus = part.getSlewRate(0);
    row.bandwidthKHz = part.getGBWP();
    row.iqMaxMA = part.getIq_max();
    row.pdMaxW = part.getPd_max(0);
    row.package = catalog::interpretPackage(packages, part.getPackageStyle());
    row.relativePrice = part.getRelative_price();
    return row;
}

PwmRow catalogRow(const pwm &part, int index, const QVector<packageStyle> &packages)
{
    PwmRow row;
    row.index = index;
    row.partName = part.getAmpName();
    row.shownName = row.partName;
    row.outputType = pwmOutputType(part.getOutputs());
    row.vsMaxV = part.getVs_max();
    row.currentA = part.getI_cont();
    row.peakCurrentA = part.getI_pk();
    // The supply limit minus the top and bottom drops, truncated; for example, 40 − 1.5 − 1.2 =
    // 37.3 gives 37.
    row.outputVpk = std::trunc(part.getVs_max() - part.getTop_V() - part.getBot_V());
    row.fswMaxKHz = part.getFsw_max();
    // A tenth of the switching limit, so 500 kHz gives 50 kHz.
    row.bandwidthKHz = part.getFsw_max() / 10;
    row.pdMaxW = part.getPd_max();
    row.package = catalog::interpretPackage(packages, part.getPackageStyle());
    row.relativePrice = part.getRelative_price();
    return row;
}

HeatsinkRow catalogRow(const heatsink &sink, int index, bool metric)
{
    HeatsinkRow row;
    row.index = index;
    row.name = sink.getName();
    row.naturalTheta = sink.getFreeAirTheta();
    // Each size and the weight are converted separately, and only when `metric` is set.
    row.height = metric ? metricLengthMm(sink.getHeight()) : sink.getHeight();
    row.length = metric ? metricLengthMm(sink.getLength()) : sink.getLength();
    row.width = metric ? metricLengthMm(sink.getWidth()) : sink.getWidth();
    row.weight = metric ? metricWeightG(sink.getWeight()) : sink.getWeight();
    row.relativePrice = sink.getRelative_price();
    return row;
}

} // namespace selectors
