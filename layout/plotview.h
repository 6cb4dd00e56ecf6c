#pragma once

#include <qcustomplot.h>

namespace plotview { // small layout aids shared by the pages' charts

// Places the plot's legend by one rule before every drawing of the shown plot, in the body's
// font: inside the axis rect on a translucent brush, wrapped to its height, in the first corner
// no curve passes (counted from the data, right before left, top before bottom), where it covers
// a quarter of the axes at most; else in a row of its own above them, in as many columns as the
// width holds, where the axes keep 40 % of the plot's height and 100 px; else in a column beside
// them, wrapped to their height, where they keep 60 % of its width. Where none of these holds, the
// legend's text takes the least size a text reads at (plotfonts::leastPoints) and the rule is
// tried once more; else it stands above all the same. A legend never leaves its widget, nor
// drops an entry, nor lies on a curve; a hidden one takes no room. The widget's least size counts
// none of the legend: where it stands follows from the widget's size.
// For plots drawn one above the other (a group), their key axes line up too (lineUpKeyAxes).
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

// Draws the plot now where it shows, or would show once its window does; a plot on a tab or page
// not shown is drawn as it shows: an edit spends no drawing on plots its user does not see.
void replotShown(QCustomPlot *plot);

// Ticks the axis at the first of `steps` (increasing) whose tick labels stand apart at the
// length the axis is drawn at, with `subTicks` sub-ticks between ticks (-1: as QCustomPlot
// derives them); see ApartTicker.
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

// Ticks the plot's value axis for the span the data sets, two labels at least where the axis is
// a label's pitch long (ApartTicker): a short graph keeps a scale to read its curve by.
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
