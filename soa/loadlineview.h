#pragma once

#include "soa/loadline.h"

class QCustomPlot;

// The SOA chart's axes widened to hold the load line where it is drawn: the part's axes start at
// a hundredth of its continuous current, and a light load's line would lie below them with its
// legend entry alone on the chart. Where no point can be shown (no current on logarithmic axes)
// the chart says so in one line.
void keepLoadLineInView(QCustomPlot *plot, const soa::LoadLineResult &line);
