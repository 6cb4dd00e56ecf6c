// The drawing primitives every page's schematic is built from. The figures themselves are in
// schematic/figures.cpp; these members put them on a plot.
#include "app/mainwindow.h"

#include "layout/plotkeeper.h"
#include "schematic/primitives.h"

#include <qcustomplot.h>

// Forwards to schem::plotWhor. The static_cast is unchecked, so `plot` must really be a KeptPlot;
// every forwarder in this group has the same precondition.
void MainWindow::plotWhor(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double len)
{
    schem::plotWhor(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, len);
}

// Same precondition as plotWhor; `len` is passed unchanged to the vertical wire figure.
void MainWindow::plotWver(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double len)
{
    schem::plotWver(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, len);
}

// Unlike the other two wire forwarders, this one takes an end point (xEnd, yEnd) rather than a
// length, and passes both points through unchanged.
void MainWindow::plotWdia(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double xEnd,
                          double yEnd)
{
    schem::plotWdia(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, xEnd, yEnd);
}

// The fixed-size forwarders from here on take only the anchor; the figure's size comes from
// schem::resistorHor and its siblings, not from the caller.
void MainWindow::plotRhor(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotRhor(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotRver(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotRver(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotChor(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotChor(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotCver(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotCver(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

// Forwards to the figure built by schem::capacitorLarge; it has no size arguments, like the other
// fixed figures.
void MainWindow::plotCLarge(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotCLarge(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotLhor(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotLhor(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotLLarge(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotLLarge(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotLver(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotLver(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotG(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotG(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotGr(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotGr(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotPA(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotPA(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotPAR(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotPAR(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotOA(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotOA(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

void MainWindow::plotOAR(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotOAR(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}

// The two sizes reach schem::rectangle unchanged; no check is made here on zero or negative sizes.
void MainWindow::plotRect(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double xSize,
                          double ySize)
{
    schem::plotRect(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, xSize, ySize);
}

// Like plotRect, xSize and ySize go straight to schem::triangle.
void MainWindow::plotTri(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double xSize,
                         double ySize)
{
    schem::plotTri(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, xSize, ySize);
}

// `R` is handed unchanged to schem::hopHor; plotJver does the same with schem::hopVer.
void MainWindow::plotJhor(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double R)
{
    schem::plotJhor(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, R);
}

void MainWindow::plotJver(QCustomPlot *plot, QPen pen, double xLoc, double yLoc, double R)
{
    schem::plotJver(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc, R);
}

// If the plot or either of its axes is null, schem::plotSum returns without drawing. A null `plot`
// casts to null, so this forwarder then draws nothing.
void MainWindow::plotSum(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    // Besides its figure, this one leaves a text item on the plot, which `pen` does not style.
    schem::plotSum(static_cast<KeptPlot *>(plot), pen, xLoc, yLoc);
}
