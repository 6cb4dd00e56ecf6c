#pragma once
// The layout aids the pages' charts call; PlotKeeper runs their steps around each drawing.

#include <qcustomplot.h>

namespace plotview {

// The legend placed before each drawing by the rule of layout/plotkeeper.h; never out of its
// widget, never dropping an entry, never on a curve, and counted in none of the widget's least
// size.
void keepLegendFitted(QCustomPlot *plot);

// The plots of `column`'s box layout stacked on one key axis: axis rects of one height and one
// left and right edge, value titles placed alike (all along, else all above). Hidden plots count
// for nothing; a second call changes nothing.
void stackOnOneKeyAxis(QWidget *column);

// The axis rects of the shown plots start and end at the same x, whatever their value labels.
void lineUpKeyAxes(const QList<QCustomPlot *> &plots);

// Draws the plot now where it would show with its window; else as it shows.
void replotShown(QCustomPlot *plot);

// Ticks the axis at the first of `steps` (increasing) whose labels stand apart (ApartTicker);
// `subTicks` -1: the library's count.
void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks = -1);

// "[W (or VA) rms]" of "Power [W (or VA) rms]"; empty unless the title ends in a whole
// bracketed group.
QString unitOf(const QString &title);

// The left axis's title along the axis where it fits, else whole in a line above the axis rect
// (at the tick labels' size) with the unit alone on the axis. The page goes on calling setLabel.
void keepValueTitleReadable(QCustomPlot *plot);

inline const char *valueTitleLineName()
{
    return "plotview_valueTitle";
}

// The value axis ticked by ApartTicker: two labels at least where the axis is a pitch long.
void keepTwoValueLabels(QCustomPlot *plot);

// Widens the axis by `share` of its span each side, so a curve at its extreme stays off the frame
// and the outermost label is not lost to rounding; a logarithmic axis by a share of its decades.
void padRange(QCPAxis *axis, double share = 0.04);

// The finite values' span padded as padRange does; a flat curve mid-span a fifth of its size
// (-1..1 at 0 or with no finite value). Kept: QCPAxis::rescale keeps the old span for a flat curve.
QCPRange valueSpan(const QVector<double> &values, double share = 0.04);

// Widens (never narrows) the axis to hold the values it can show: on a logarithmic axis the
// positive ones down to a decade below the largest one's, ends moved out to whole decades.
// False where none can be shown.
bool widenToHold(QCPAxis *axis, const QVector<double> &values);

} // namespace plotview
