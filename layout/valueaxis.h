#pragma once
// The value axis kept readable for layout/plotview.h: its title on a short plot, and two labels at
// least on any; the top of the axis rect's margins.

#include <qcustomplot.h>

#include <QString>

namespace plotview {

// The ticker of plotview::keepTwoValueLabels: as many labels as the axis holds tickLabelPitch
// apart, a sixth of the span apart at the least, on the library's readable steps (1, 2, 2.5 or 5
// times a power of ten), or where those leave a single label on its finer ones (1.5, 3, 4, ...)
// where these set two; where no step sets two, the range is widened.
class RoomTicker : public QCPAxisTicker
{
public:
    explicit RoomTicker(const QCPAxis *axis);

protected:
    double getTickStep(const QCPRange &range) override;

private:
    const QCPAxis *axis;
};

namespace detail {

// What the two steps keep of a plot between drawings.
struct ValueAxisMemory
{
    // The full title the page gave the value axis, and what the title step left on the axis.
    QString title, shownLabel;
    // The value range the page set, and the one the two-label step widened it to: a range still
    // as widened was set by the page as the stored one, so that a taller plot gives the room back.
    QCPRange setRange, widenedRange;
    // Whether the title stands in its line above the axis rect.
    bool inLine = false;
};

// Whether the full title reads whole along the value axis at the height the axis rect has with
// the title in its line above, a title newly set by the page taken as the full one.
bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory);

// The full title, as titleFitsAlong last took it, whole along the axis where `along`, else in a
// line above the axis rect with the unit alone on the axis (plotview::keepValueTitleReadable).
void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along);

// The height of the line a plot that keeps its value title readable takes above its axis rect
// for the title, whether the title stands there now or along the axis; 0 for any other plot.
int titleLineHeight(const QCustomPlot *plot);

// The top of the axis rect's margins, set here alone: 2 px under the title's line, else the
// library's, at least `least` px (a stack's lean margin) where not negative.
void keepTop(QCustomPlot *plot, bool underTitleLine, int least);

// The value axis widened from the range the page set to the least round step that its ticker
// numbers twice at the height the axis rect has (plotview::keepTwoValueLabels).
void widenToTwoLabels(QCustomPlot *plot, ValueAxisMemory &memory);

} // namespace detail
} // namespace plotview
