#pragma once

#include <qcustomplot.h>

namespace plotview { // small layout aids shared by the pages' charts

// Keeps the plot's legend where the size the plot is shown at gives it room, decided afresh
// before every drawing of the shown plot (a plot on a hidden tab is fitted as it shows):
// beside the axes, in as many columns as the height from the top of the axes to the foot of
// the widget needs, where the axis rect keeps 60 % of the plot's width; else inside the axis
// rect on a translucent brush, where it covers at most a quarter of the room inside the axis
// rect and no curve passes under it: wrapped to its height, in a corner, else in the clear place
// nearest a corner, else in more columns where that finds it one, else at a smaller text where
// that does; else in rows above the axis rect, where the axis rect keeps 40 % of the plot's
// height; else inside over the curves, in the corner with the least of them. Where none of
// these holds, the legend's text gets smaller, a point at a time down to the least size a text
// reads at (plotfonts::shrinkingSizes: 7 pt over a 10 pt body), and the rule is tried again; at
// the floor the legend goes inside the axis rect where it fits there, else above, else beside.
// A legend never leaves its widget, nor drops an entry. A hidden legend takes no room. The
// widget's minimum size counts none of the legend, wherever it stands: where the legend goes
// follows from the widget's size, never the widget's least size from where the legend went.
// Beside the axes, the legend stands clear of the key axis's last tick label.
// For plots drawn one above the other on a common key axis, whose key axes line up
// (lineUpKeyAxes) wherever their legends go: their legends go beside the axes all together, as
// wide as the widest; else each takes inside or above its axes, and only one that fits nowhere
// even at the smallest text stands beside its axes on its own.
void keepLegendsFitted(const QList<QCustomPlot *> &plots);
inline void keepLegendFitted(QCustomPlot *plot)
{
    keepLegendsFitted({plot});
}

// Stacks the plots laid out in `column`'s box layout, top to bottom, on one key axis, so that they
// read as one set: their axis rects start and end at the same x, however wide each one's value
// labels are; they share the column's height so that every axis rect gets the same, the room a
// plot's own texts take above and below its axes (the key axis's numbers on the lowest) on top of
// it, and no more room than those texts need; and the value titles of keepValueTitleReadable take
// one placement for all, along the axes where every one fits there, else each in its line above.
// Plots hidden take no room and count for none of this; another widget of the column keeps its
// preferred height. Once for a column: a second call changes nothing.
void stackOnOneKeyAxis(QWidget *column);

// Lines up the key axes of plots the page places one above the other: their axis rects start and
// end at the same x, however wide each one's value labels are. Plots hidden count for none of it.
void lineUpKeyAxes(const QList<QCustomPlot *> &plots);

// Ticks the axis at the first of `steps` (increasing) whose tick labels stand apart at the
// length the axis is drawn at, with `subTicks` sub-ticks between ticks (-1: as QCustomPlot
// derives them); see StepTicker.
void setTickSteps(QCPAxis *axis, const QVector<double> &steps, int subTicks = -1);

// The unit at the end of an axis title, its brackets matched: "[W (or VA) rms]" of
// "Power [W (or VA) rms]"; empty when the title does not end in a whole bracketed group.
QString unitOf(const QString &title);

// Keeps the title of the plot's left axis readable whatever the plot's height: where the axis
// rect is tall enough the title reads along the axis; on a shorter plot it stands whole in a
// line above the axis rect, at the tick labels' size, and the axis keeps the unit alone (the
// bracketed end of the title). The page goes on setting the full title with setLabel.
void keepValueTitleReadable(QCustomPlot *plot);

// The object name of that line above the axis rect.
inline const char *valueTitleLineName()
{
    return "plotview_valueTitle";
}

// Ticks the plot's value axis for the span the data sets (RoomTicker), and widens it before every
// drawing, where that ticker would number it with fewer than two labels at the height it is drawn
// at, out to the round step that gives it two: a short graph keeps a scale to read its curve by.
// The range the page sets is the least it shows.
void keepTwoValueLabels(QCustomPlot *plot);

// Widens the axis by a small share of its span on both sides, so a curve lying on the extreme
// of its data is drawn inside the frame rather than on it, and the outermost tick label of an
// axis fitted to the data is not lost to rounding. A logarithmic axis is widened in decades.
void padRange(QCPAxis *axis, double share = 0.04);

// The span a linear value axis shows a curve's values in: the least to the largest finite value,
// widened by `share` of that on both sides as padRange does. A flat curve stands in the middle
// of a span a fifth of its value's size, or of -1..1 where it lies on 0; no finite value gives
// -1..1. It follows the values alone, never what the axis showed before (QCPAxis::rescale keeps
// the old span's size for a flat curve).
QCPRange valueSpan(const QVector<double> &values, double share = 0.04);

// Widens the axis, never narrows it, until it holds every one of `values` it can show: on a
// logarithmic axis the positive ones from a decade below the decade of the largest, an end they
// pass moved out to a whole decade; on a linear one the finite ones.
// False where none of them can be shown on it (no positive value on a logarithmic axis).
bool widenToHold(QCPAxis *axis, const QVector<double> &values);

} // namespace plotview
