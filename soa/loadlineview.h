#pragma once

#include "soa/loadline.h"

class KeptPlot;

// The SOA chart's axes widened to hold the load line where it is drawn: the part's axes start at
// a hundredth of its continuous current, and a light load's line would lie below them with its
// legend entry alone on the chart. Where no point can be shown (no current on logarithmic axes)
// the chart says so in one line.
// The axes are the part's own span (`part`, as partSpan gives it) widened by the line alone, so
// that what the chart shows follows from the part, the scale and the line, whatever it showed
// before.
struct SoaSpan
{
    double xLow, xHigh, yLow, yHigh;
};
SoaSpan partSpan(double vssMax, double iCont, double iPeak, bool log);
void keepLoadLineInView(KeptPlot *plot, const soa::LoadLineResult &line, const SoaSpan &part);
