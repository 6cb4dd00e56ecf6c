#pragma once
// The charts as a user meets them, checked at the stops of the page walk (pagewalk.h): each
// chart shows its curves or says on the chart why it cannot, plots placed one above the other
// line their axes up, a time axis writes its labels in one format, the last label of a decade
// axis is drawn, and the three-phase graphs are laid out alike however their example is reached.
// Each looks where its page opens, and leaves the page as it found it.

#include "pagewalk.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Window;

namespace chartchecks {

using pagewalk::Found;
using pagewalk::Stop;
using windowtest::settle;

// The points of the plottable inside both axis ranges.
int pointsInView(QCPAbstractPlottable *p);

// The axis rect's left and right edges in the window's pixels.
QPair<int, int> edgesInWindow(QCustomPlot *plot);

// A fresh SOA page: the part's axes start at a hundredth of its continuous current, the light
// load's line below it; the axes reach down to the line. Its waveforms share one time axis:
// their axes line up, and each time label has as many decimals as the others, with no power
// of ten among them.
void lookAtSoaCharts(Window &w, const QString &where, QStringList &faults);

// The stability page's gain and phase plots, one above the other, line their axes up wherever
// their legends stand.
void lookAtBodeAxes(Window &w, const QString &where, QStringList &faults);

// A fresh PWM power page showing impedances with the load open: no curve at a stand-in value
// off the axis, but one line on the chart saying why, which no marker crosses.
void lookAtOpenLoad(Window &w, const QString &where, QStringList &faults);

// The Bode generator's last decade label is drawn whole inside its plot, clear of the legend.
void lookAtDecades(Window &w, const QString &where, QStringList &faults);

// Whether each shown three-phase graph's title stands in line with the others'.
QList<bool> titlesInLine(Window &w);

// Example 91 reached by the tutorial's Next from 90, and opened again as the tutorial page's
// list opens it: the three-phase titles stand in the same place.
void lookAtExample91(Window &w, const QString &where, QStringList &faults);

inline constexpr int soaPage = 2;
inline constexpr int stabilityPage = 4;
inline constexpr int bodeGeneratorPage = 6;

void lookAtChartLayout(const Stop &stop, Found &found);

} // namespace chartchecks
