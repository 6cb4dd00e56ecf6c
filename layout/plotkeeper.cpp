#include "layout/plotkeeper.h"

#include "layout/plotfonts.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>
#include <tuple>

KeptPlot::KeptPlot(QWidget *parent) : QCustomPlot(parent)
{
    connect(this, &QCustomPlot::beforeReplot, this, &KeptPlot::beforeDrawing);
    connect(this, &QCustomPlot::afterLayout, this, &KeptPlot::afterLayout);
    connect(this, &QCustomPlot::afterReplot, this, &KeptPlot::afterDrawing);
}

schem::LabelPlace &KeptPlot::keepPlace(const QCPItemText *text)
{
    if (!places.contains(text))
        connect(text, &QObject::destroyed, &placesKept, [this, text] { places.remove(text); });
    return places[text];
}

QSize KeptPlot::minimumSizeHint() const
{
    QSize least = QCustomPlot::minimumSizeHint();
    for (const QSize &set : {chartLeast, roomAsked, legendAsked}) {
        if (set.width() > 0) least.setWidth(set.width());
        if (set.height() > 0) least.setHeight(set.height());
    }
    return least;
}

void KeptPlot::replot(QCustomPlot::RefreshPriority priority)
{
    if (holding) return; // resized as its room is passed on: drawn once that is done
    // A window not shown yet: as it will show (a grab of it).
    if (priority == rpQueuedReplot || isWindow() ||
        (window()->isVisible() ? isVisible() && scaleKept.textUnits <= 0 : isVisibleTo(window()))) {
        // A legend that asks other room as it is placed: the layout passes that on at once, the
        // page's scroll area and its bars following, and the chart is drawn once, as it is left.
        if (legendKept && priority == rpRefreshHint && isVisible() && window()->isVisible()) {
            const QSize asked = legendAsked, was = size();
            beforeDrawing();
            placedAhead = legendAsked == asked;
            if (!placedAhead) {
                holding = true;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                    if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                        QEvent request(QEvent::LayoutRequest);
                        QCoreApplication::sendEvent(area->viewport(), &request);
                        area->setVerticalScrollBarPolicy(area->verticalScrollBarPolicy());
                    }
                holding = false;
                placedAhead = size() == was;
            }
        }
        QCustomPlot::replot(priority);
        placedAhead = false;
        return;
    }
    beforeDrawing();
    updateLayout();
    const QSize room(width(), parentWidget()->height());
    if (isVisible() && room.expandedTo(minimumSizeHint()) == room) QCustomPlot::replot(priority);
}

void KeptPlot::beforeDrawing()
{
    if (std::exchange(placedAhead, false)) return;
    // A stacked plot's room above and below its axis rect, half a value label, and its axes' least
    // height, two labels' lines (six plots share a laptop screen's column) or kLeastAxisPixels
    // where pages scroll: its stack sums and shares the library's least sizes of its plots.
    // Kept: tst_plotview stackedPlotsReadAsOne; two lines: tst_readable stackedThreePhaseGraphs.
    if (plotview::stacked(this)) {
        const int line = QFontMetrics(yAxis->tickLabelFont()).height();
        const QMargins least = axisRect()->minimumMargins();
        axisRect()->setMinimumMargins(
            QMargins(least.left(), line / 2 + 1, least.right(), line / 2 + 1));
        const bool lean = plotfonts::bodyPoints() <= plotfonts::kUnscrolledBodyPoints;
        axisRect()->setMinimumSize(axisRect()->minimumSize().width(),
                                   std::max(2 * line, lean ? 0 : plotview::kLeastAxisPixels));
    }
    // The plot lays itself out only after this signal, so each step lays it out as this drawing
    // will. A plot not shown is fitted as it shows.
    drawnHidden = !isVisible();
    drawnHidden ? keepLastKeyLabelRoom(this) : layOut();
    const bool moved = titleKept && fitValueTitle();
    if (drawnHidden) return;
    // A legend above takes height from the title's decision, and a moved title moves the axes
    // under a legend inside: each once more.
    if (legendKept) {
        placeLegend();
        if (titleKept && fitValueTitle()) placeLegend();
    }
    // The ticks are spaced on the height this drawing gives the axis.
    if (legendKept || moved) layOut();
}

void KeptPlot::afterLayout()
{
    // The stack shares its height by each plot's room beside its axes, its width by their least.
    if (plotview::stacked(this))
        keepNeed(stackHeard, QSize(QCustomPlot::minimumSizeHint().width(),
                                   plotview::PlotStackLayout::roomBeside(this)));
    // A schematic not shown (another tab, a window not yet open) has not its coming size yet; a
    // plot of its own, with no parent, is scaled and placed at once.
    const bool hidden = parentWidget() && !isVisible();
    schem::scaleTexts(this, scaleKept, hidden);
    if (!hidden && labelsKept.kept) schem::placeLabelsClear(this, labelsKept);
}

void KeptPlot::afterDrawing()
{
    // Plots lined up follow its new margins or title placement at a drawing of their own, after
    // the edit's (a page drawing them all draws each once).
    // Kept: tst_plotview linedUpPlotsFollowEachOther, stackedPlotsReadAsOne (axes a label apart).
    if (!isVisible() || !axisRect()->marginGroup(QCP::msLeft)) return;
    const auto edges = [](const QCustomPlot *plot) {
        const QMargins margins = plot->axisRect()->margins();
        return std::make_tuple(margins.left(), margins.right(), of(plot)->titleLine != nullptr);
    };
    QTimer::singleShot(0, this, [this, edges] {
        for (QCustomPlot *plot : plotview::ShownMarginGroup::shownPlots(this))
            if (plot->isVisible() && edges(plot) != edges(this)) of(plot)->replot();
    });
}

void KeptPlot::showEvent(QShowEvent *event)
{
    // Drawn while hidden (another tab, a grab of the window), or not drawn: now.
    // Kept: tst_layout_plotroom plotsKeepTheirRoom, tst_pageplots bodePlotsKeepTheirRoom.
    QCustomPlot::showEvent(event);
    if (drawnHidden) replot();
}

void KeptPlot::resizeEvent(QResizeEvent *)
{
    // The library's own, through this replot: resized as it shows, it is drawn once, shown.
    setViewport(rect());
    replot(rpQueuedRefresh);
}
