#pragma once
// The legend rule of layout/plotview.h, and the layout pass the page plots share with it.

#include <qcustomplot.h>

#include <QFont>
#include <QList>
#include <QPointer>
#include <QSize>

namespace plotview {

class PlotKeeper;

namespace detail {

// What the rule keeps of a plot between fittings (in its PlotKeeper).
struct LegendState
{
    // How a legend stands: where, how large it may be, its wrap and its text size. A change
    // moves the widget's minimum size and the other plots of the group.
    struct Fit
    {
        const QCPLayout *holder = nullptr;
        QSize least, most;
        int wrap = 0;
        double points = 0;
        bool operator==(const Fit &o) const
        {
            return holder == o.holder && least == o.least && most == o.most && wrap == o.wrap &&
                   points == o.points;
        }
    };

    // The column beside the axis rect that holds a legend beside the axes, once made.
    QPointer<QCPLayoutGrid> side;
    // The font and icon size the page gave the legend, and the plot's font then, kept before the
    // rule first changes them.
    bool pageLookKept = false;
    QFont pageFont, pagePlotFont;
    QSize pageIcon;
    Fit fit;
};

// Lays the plot out for its viewport as it is now by the library's own layout pass, as a replot
// does, without drawing it and without telling anyone (afterLayout).
void layOut(QCustomPlot *plot);

// Places the legends of `group` by the rule of plotview::keepLegendFitted for the size each
// plot is shown at; plots not shown are left until they show. `drawing` is the plot about to
// be drawn; the others are drawn again when their legends move.
void fitLegends(const QList<QPointer<PlotKeeper>> &group, QCustomPlot *drawing);

} // namespace detail
} // namespace plotview
