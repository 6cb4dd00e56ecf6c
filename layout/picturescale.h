#pragma once
// A schematic drawn to scale: its texts follow the pixels a plot unit takes (the more squeezed
// way), from plotfonts::leastPoints up to the plot's font, and stay beside their parts; the plot's
// minimum size holds it with its texts at plotfonts::schematicRoomPoints. Run by PlotKeeper after
// each layout, before the labels are placed.
// Kept: QCustomPlot sizes an item's text in points only, never in plot units.

#include <QRectF>
#include <QSize>

class QCPItemText;
class QCPRange;
class QCustomPlot;

namespace schem {

// Two ways to draw to scale; a plot takes the one last asked for.
// The page's own view (the page sets the ranges, the user may pan and zoom): a text is `em` plot
// units high. Sized only while shown (a hidden plot's size is not the one it will have); the room
// asked follows the font hidden too, so that a font left behind does not hold the window open.
// Call once per plot.
void scaleTextsToPageView(QCustomPlot *plot, double em);

// Call at each drawing. Where texts take their own size (schematicRoomPoints, above 14 pt) and
// the plot cannot hold the whole view, it shows the part the drawing covers (strokes and texts, a
// line about them, as first laid out at this font) and asks for that part's room alone. Kept:
// without it the stability schematic scrolls sideways on 1366 px at 24 pt (tst_layout).
// A view the user dragged or zoomed since is left as it is.
void setPageView(QCustomPlot *plot, const QCPRange &x, const QCPRange &y);

// One scale on both axes, `drawing` centred in the axis rect; a line of text is `lineUnits` high.
// Applied hidden too: the view follows from the drawing alone. Call before the replot.
void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits);

// A text's box in plot units at its largest (the plot's font, a line `lineUnits` high), where its
// page put it (given alignment and offset), padding left out. y runs up: top() is the lower edge.
QRectF textBoxInUnits(const QCPItemText *text, double lineUnits);

// The graphs' points and the plot-anchored texts' boxes (textBoxInUnits), in plot units.
QRectF drawnBox(const QCustomPlot *plot, double lineUnits);

// Kept between layouts in the plot's plotview::PlotKeeper.
struct PlotScale
{
    bool picture = false; // fitted to a picture (fitViewToPicture), else the page's own view
    double textUnits = 0; // plot units: a line of text (picture) or an em of it; 0: not scaled
    QRectF given;         // the box fitted to (picture), the view the page set (page view)
    QRectF shown;         // the narrowed part of it last shown (page view)
    QRectF covered;       // the part of it the drawing covers, at the font of coveredBody
    double coveredBody = 0;
    QSize asked; // the least size last asked for
};

// For a plot whose layout is current; narrows a page view as setPageView says. A `hidden` page
// view only asks for its room (scaleTextsToPageView).
void scaleTexts(QCustomPlot *plot, PlotScale &scale, bool hidden);

} // namespace schem
