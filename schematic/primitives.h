#pragma once
// The drawing primitives every page's schematic is built from: each adds one fixed figure at the
// anchor (xLoc, yLoc), in plot units, as graphs in `pen`; they keep no state and never clear or
// replot.

#include <QPen>

class KeptPlot;
class QCPItemText;

namespace schem {

void plotWhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double len);
void plotWver(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double len);
void plotWdia(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xEnd, double yEnd);
void plotRhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotRver(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotChor(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotCver(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotCLarge(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotLhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotLLarge(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotLver(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotG(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotGr(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotPA(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotPAR(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotOA(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotOAR(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
void plotRect(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xSize, double ySize);
void plotTri(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double xSize, double ySize);
void plotJhor(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double R);
void plotJver(KeptPlot *plot, QPen pen, double xLoc, double yLoc, double R);
void plotSum(KeptPlot *plot, QPen pen, double xLoc, double yLoc);

// A text standing on (x, y), in plot units, by the point of its box `anchor` names; its lines
// aligned by `lines`, or centred as the library's where none is given. A page styles it further.
QCPItemText *addText(KeptPlot *plot, const QString &text, double x, double y, Qt::Alignment anchor,
                     Qt::Alignment lines = {});

// A canvas for a drawing: no legend, no axes, no grid lines along the key axis.
void bareCanvas(KeptPlot *plot);

} // namespace schem
