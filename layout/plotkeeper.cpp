#include "layout/plotkeeper.h"

#include <QTimer>

#include <tuple>
#include <utility>

namespace plotview {

PlotKeeper *PlotKeeper::of(QCustomPlot *plot)
{
    if (PlotKeeper *keeper = find(plot)) return keeper;
    return new PlotKeeper(plot);
}

PlotKeeper *PlotKeeper::find(const QCustomPlot *plot)
{
    return plot->findChild<PlotKeeper *>(QString(), Qt::FindDirectChildrenOnly);
}

PlotKeeper::PlotKeeper(QCustomPlot *plot) : QObject(plot), owner(plot)
{
    connect(plot, &QCustomPlot::beforeReplot, this, &PlotKeeper::beforeDrawing);
    connect(plot, &QCustomPlot::afterLayout, this, &PlotKeeper::afterLayout);
    connect(plot, &QCustomPlot::afterReplot, this, &PlotKeeper::afterDrawing);
    plot->installEventFilter(this);
}

void PlotKeeper::beforeDrawing()
{
    if (stacked(owner)) keepStackedRoom(owner);
    // The plot lays itself out only after this signal, so each step lays it out as this drawing
    // will. A plot not shown is fitted as it shows.
    drawnHidden = !owner->isVisible();
    detail::keepLastKeyLabelRoom(owner);
    if (!drawnHidden) detail::layOut(owner);
    const bool moved = valueTitle && detail::fitValueTitle(owner, valueLabelLeft);
    if (drawnHidden) return;
    // A legend above takes height from the title's decision, and a moved title moves the axes
    // under a legend inside: each once more.
    if (legend) {
        detail::placeLegend(owner);
        if (valueTitle && detail::fitValueTitle(owner, valueLabelLeft)) detail::placeLegend(owner);
    }
    // The ticks are spaced on the height this drawing gives the axis.
    if (legend || moved) detail::layOut(owner);
}

void PlotKeeper::afterLayout()
{
    // The stack shares its height by each plot's room beside its axes, its width by their least.
    if (stacked(owner)) {
        const QSize heard(static_cast<const QWidget *>(owner)->minimumSizeHint().width(),
                          PlotStackLayout::roomBeside(owner));
        if (heard != std::exchange(stackHeard, heard)) owner->updateGeometry();
    }
    // A schematic not shown (another tab, a window not yet open) has not its coming size yet; a
    // plot of its own, with no parent, is scaled and placed at once.
    const bool hidden = owner->parentWidget() && !owner->isVisible();
    schem::scaleTexts(owner, scale, hidden);
    if (!hidden && labels.kept) schem::placeLabelsClear(owner, labels);
}

void PlotKeeper::afterDrawing()
{
    // Plots lined up follow its new margins or title placement at a drawing of their own, after
    // the edit's (a page drawing them all draws each once).
    // Kept: tst_plotview linedUpPlotsFollowEachOther, stackedPlotsReadAsOne (axes a label apart).
    if (!owner->isVisible()) return;
    const auto edges = [](const QCustomPlot *plot) {
        const QMargins margins = plot->axisRect()->margins();
        return std::make_tuple(margins.left(), margins.right(), detail::titleLine(plot) != nullptr);
    };
    QTimer::singleShot(0, this, [this, edges] {
        for (QCustomPlot *plot : ShownMarginGroup::shownPlots(owner))
            if (plot->isVisible() && edges(plot) != edges(owner)) plot->replot();
    });
}

bool PlotKeeper::eventFilter(QObject *, QEvent *event)
{
    // Drawn while hidden (another tab, a grab of the window): again as it shows.
    // Kept: tst_layout_plotroom plotsKeepTheirRoom, tst_pageplots bodePlotsKeepTheirRoom.
    if (event->type() == QEvent::Show && drawnHidden) owner->replot();
    return false;
}

} // namespace plotview
