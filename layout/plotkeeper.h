#pragma once
// Every plot of the program: it keeps what the layout steps of layout/plotview.h and the
// schematic's scale and labels need between drawings, and runs those steps around each drawing.
// Kept: title and legend take room from each other; the library has no step for it before drawing.

#include "layout/plotview.h"
#include "layout/schematicview.h"

#include <QHash>

#include <utility>

class KeptPlot : public QCustomPlot
{
    Q_OBJECT
    Q_PROPERTY(int leastAxesLines READ leastAxesLines WRITE setLeastAxesLines)

public:
    explicit KeptPlot(QWidget *parent = nullptr);

    // Every plot is one: the form promotes them, and code makes no other.
    static KeptPlot *of(const QCustomPlot *plot)
    {
        return qobject_cast<KeptPlot *>(const_cast<QCustomPlot *>(plot));
    }

    // Drawn where it shows (or would, its window not shown yet), a schematic once its area holds
    // the room it asks as it is laid out; else drawn as it grows or shows. Kept: tst_pagedraws.
    Q_SLOT void replot(QCustomPlot::RefreshPriority priority = QCustomPlot::rpRefreshHint);

    // Fitted at each drawing (fitValueTitle, placeLegend), the legend counted in no least size (one
    // not asked for is the page's to place).
    void keepValueTitle() { titleKept = true; }
    void keepLegend() { legendKept = true; }
    // The value title's line above the axis rect; nullptr where the title stands along the axis.
    QCPTextElement *valueTitleLine() const { return titleLine; }
    // Its line and the gap under it, wherever the title stands now; 0 for a plot not keeping it.
    int valueTitleLineHeight() const;

    schem::PlotScale &scale() { return scaleKept; }
    schem::LabelMemory &labels() { return labelsKept; }
    // A text drawn anew starts from its own page's choice.
    schem::LabelPlace &keepPlace(const QCPItemText *text);
    schem::LabelPlace placeOf(const QCPItemText *text) const { return places.value(text); }

    // The least size, set here alone: the library's (a stack's room, set on the axis rect at each
    // drawing), else in each side a chart sets or a schematic asks, as each last did.
    QSize minimumSizeHint() const override;
    void setChartLeast(const QSize &least) // in place of the form's, which it counts
    {
        setMinimumSize(0, 0);
        keepNeed(legendAsked, QSize());
        keepNeed(chartLeast, least);
    }
    void askRoom(const QSize &room) { keepNeed(roomAsked, room); }
    int leastAxesLines() const { return axesLines; }
    void setLeastAxesLines(int lines) { axesLines = lines; }

    // The library's own layout pass for the viewport as it is, without drawing or afterLayout.
    void layOut();
    // The least right margin: the last key label's reach past the axes' end plus half a digit, less
    // the column spacing for a label ending short of it.
    // Kept: the library misses a last label's overhang ("100M" at 14 pt, tst_plotlayout_walk).
    static void keepLastKeyLabelRoom(QCustomPlot *plot);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void keepNeed(QSize &kept, const QSize &now)
    {
        if (std::exchange(kept, now) != now) updateGeometry();
    }
    void beforeDrawing();
    void afterLayout();
    void afterDrawing();

    // The value title (layout/axismargins.cpp) along the axis where it fits on every plot of its
    // stack, else above it; true where it moved. The only setter of the axis rect's top margin.
    // Kept: the library has no title that moves above a short axis and leaves the unit beside it.
    bool fitValueTitle();
    // The legend (layout/plotlegend.cpp) in the body's font at the first corner inside the axes no
    // curve meets, else in a row above them, else in a column beside them, else all at leastPoints,
    // above them, the chart then taller by what its axes lack of kLeastAxisPixels.
    // Kept, the column and the smaller text: tst_pageplots powerPlotKeepsItsRoom.
    void placeLegend();

    int axesLines = 0; // the form's: the axes at least that many tick labels high (textroom)
    bool titleKept = false, legendKept = false;
    QString valueLabelLeft; // what the title last left on the axis; another: a new title
    QCPTextElement *titleLine = nullptr;
    schem::PlotScale scaleKept;
    schem::LabelMemory labelsKept;
    QHash<const QCPItemText *, schem::LabelPlace> places;
    QObject placesKept; // hears texts go; destroyed first, before the library deletes its texts
    QSize chartLeast, roomAsked;
    QSize legendAsked; // by a legend above its axes all the same, kept at its font
    bool placedAhead = false; // laid out for the drawing that follows, which places nothing again
    bool holding = false;     // its room being passed on, drawn once that is done
    QSize stackHeard; // its least width and room beside its axis rect, as its stack last heard
    bool drawnHidden = false; // last drawn while hidden, or not drawn since it was asked to be
};
