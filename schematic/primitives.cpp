// The drawing primitives every page's schematic is built from. The figures themselves are in
// schematic/figures.cpp; these put them on a plot.
#include "schematic/primitives.h"

#include "layout/plotkeeper.h"
#include "schematic/figures.h"
#include "schematic/schematicstroke.h"

namespace schem {

// Each function here builds a figure from schem's figure builders and hands it to addFigure with
// `pen`. Nothing is replotted, so the caller must replot to show the result.
void plotWhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double len)
{
    schem::addFigure(plot, pen, schem::wireHor(xLoc, yLoc, len));
}

void plotWver(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double len)
{
    schem::addFigure(plot, pen, schem::wireVer(xLoc, yLoc, len));
}

void plotWdia(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xEnd, double yEnd)
{
    schem::addFigure(plot, pen, schem::wireDia(xLoc, yLoc, xEnd, yEnd));
}

// The anchor is the only input; the figure's shape and extent are fixed inside schem::resistorHor.
void plotRhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::resistorHor(xLoc, yLoc));
}

void plotRver(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::resistorVer(xLoc, yLoc));
}

void plotChor(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::capacitorHor(xLoc, yLoc));
}

void plotCver(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::capacitorVer(xLoc, yLoc));
}

void plotCLarge(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::capacitorLarge(xLoc, yLoc));
}

void plotLhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::inductorHor(xLoc, yLoc));
}

void plotLLarge(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::inductorLarge(xLoc, yLoc));
}

void plotLver(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::inductorVer(xLoc, yLoc));
}

// Forwards to schem::ground at the anchor; plotGr uses schem::groundSmall instead.
void plotG(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::ground(xLoc, yLoc));
}

void plotGr(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::groundSmall(xLoc, yLoc));
}

// plotPA and plotOA draw the figures built by schem::powerAmp and schem::opAmp; their R-suffixed
// twins use the Left variants.
void plotPA(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::powerAmp(xLoc, yLoc));
}

void plotPAR(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::powerAmpLeft(xLoc, yLoc));
}

void plotOA(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::opAmp(xLoc, yLoc));
}

void plotOAR(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, schem::opAmpLeft(xLoc, yLoc));
}

// xSize and ySize are forwarded untouched, so their sign and units are whatever schem::rectangle
// expects.
void plotRect(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xSize, double ySize)
{
    schem::addFigure(plot, pen, schem::rectangle(xLoc, yLoc, xSize, ySize));
}

void plotTri(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xSize, double ySize)
{
    schem::addFigure(plot, pen, schem::triangle(xLoc, yLoc, xSize, ySize));
}

void plotJhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double R)
{
    schem::addFigure(plot, pen, schem::hopHor(xLoc, yLoc, R));
}

void plotJver(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double R)
{
    schem::addFigure(plot, pen, schem::hopVer(xLoc, yLoc, R));
}

void plotSum(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    // Of the functions in this namespace, only plotSum checks its plot before use, because addText
    // and the axes are reached through it.
    if (!plot || !plot->xAxis || !plot->yAxis) return;
    schem::addFigure(plot, pen, schem::sumCircle(xLoc, yLoc));
    // The single character at this code point is centred on the anchor as a QCPItemText, not a
    // graph. It therefore keeps the library's default font and colour rather than `pen`.
    addText(plot, QString(QChar(0x03A3)), xLoc, yLoc, Qt::AlignCenter);
}

// The item is created with `plot` as its parent plot, which then owns it; the returned pointer is
// for further styling only.
QCPItemText *addText(KeptPlot *plot, const QString &text, double x, double y, Qt::Alignment anchor,
                     Qt::Alignment lines)
{
    auto *item = new QCPItemText(plot);
    item->position->setCoords(x, y);
    // The position alignment chooses which point of the text's box sits on (x, y). For example,
    // Qt::AlignCenter puts the box centre there, as plotSum does.
    item->setPositionAlignment(anchor);
    // An empty alignment, the default, skips setTextAlignment entirely, so no zero flags overwrite
    // the item's own alignment.
    if (lines) item->setTextAlignment(lines);
    item->setText(text);
    return item;
}

// Changes only visibility; nothing already on the plot is removed, and the caller replots.
void bareCanvas(KeptPlot *plot)
{
    plot->legend->setVisible(false);
    plot->xAxis->setVisible(false);
    plot->yAxis->setVisible(false);
    plot->xAxis->grid()->setVisible(false);
    // The y axis grid is not touched here.
    plot->xAxis->grid()->setSubGridVisible(false);
}

} // namespace schem
