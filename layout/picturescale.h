#pragma once

#include <QRectF>
#include <QSize>

class QCPItemText;
class QCPRange;
class QCustomPlot;

namespace schem {

// A schematic drawn to scale is one picture whose labels are placed beside their parts in plot
// units. Its texts are body text, at the plot's font; the plot asks, as its minimum size, for the
// room that holds the drawing with its texts at the size the text-size rule takes room for
// (plotfonts::schematicRoomPoints). Where the plot has less room than its texts' own size needs,
// they follow the pixels a plot unit takes (across or up, whichever way the drawing is the more
// squeezed), never below the least size the rule allows over the plot's font
// (plotfonts::leastPoints), and they keep their places beside their parts. Applied at each layout
// of the plot, before it is drawn and before its labels are placed (keepLabelsClear).

// Two ways to draw to scale; a plot takes the one last asked for.
//
// The page's own view: the page sets the axis ranges (and may pan and zoom), texts are `em` plot
// units high. Its texts are sized only while the plot is shown: a hidden plot's size is not the
// one it will have. The room it asks for follows the font hidden or shown, so that a font left
// behind does not hold the window open. Call once per plot.
void scaleTextsToPageView(QCustomPlot *plot, double em);

// Shows the page's own view: the ranges the page draws its picture in. Above the text size up to
// which a page keeps unscrolled (plotfonts::schematicRoomPoints gives the texts their own size),
// a plot that cannot hold the whole view with its texts at that size shows the part of it the
// drawing covers (its strokes and texts, a line about them), and as much around that part as its
// size holds; it asks for the room of that part alone (as the drawing first lays out at a font,
// whatever its labels say later), so that its page does not scroll over empty room (kept:
// without it the stability and pump schematics scroll sideways at 18 and 20 pt on a 1366 px
// screen). A view the user has dragged or zoomed since is shown as it is. Call at each drawing.
void setPageView(QCustomPlot *plot, const QCPRange &x, const QCPRange &y);

// The view fitted to a picture: one scale on both axes with the drawing's box centred in the axis
// rect; a line of text is `lineUnits` plot units high. Applied hidden or shown: the view follows
// from the drawing alone. Call after each drawing with its box, before the replot that shows it.
void fitViewToPicture(QCustomPlot *plot, const QRectF &drawing, double lineUnits);

// The box of a text anchored in plot units, in plot units, as large as a line of `lineUnits`
// makes it at most, where its page put it (its given alignment and offset, keepLabelsClear): its
// shape taken at its plot's font, with room for the rounding of small sizes. Padding left out.
// Its y runs up, as the plot's does: top() is the lower edge.
QRectF textBoxInUnits(const QCPItemText *text, double lineUnits);

// What a plot draws, in plot units: the points of its graphs and the boxes of its texts anchored
// in plot units (textBoxInUnits). The box to fit the view to.
QRectF drawnBox(const QCustomPlot *plot, double lineUnits);

// What a plot drawn to scale keeps from one layout to the next (in its plotview::PlotKeeper).
struct PlotScale
{
    enum class View { None, Page, Picture } view = View::None;
    double textUnits = 0; // plot units: an em of text (Page) or a line of it (Picture)
    QRectF picture;       // the box the view is fitted to (Picture)
    QRectF page;          // the view the page set (Page)
    QRectF shown;         // the part of it last shown (Page)
    QRectF covered;       // the part of it the drawing covers, at the font of coveredBody (Page)
    double coveredBody = 0;
    QSize asked;          // the least size last asked for
};

// Scales a plot whose layout is current by `scale`, showing the part of a page view it narrows
// to (setPageView); nothing for a plot not drawn to scale.
void scaleTexts(QCustomPlot *plot, PlotScale &scale);

// Asks, for a plot drawn to scale, for the room that holds it with its texts (as scaleTexts does),
// without sizing its texts: for a plot not shown.
void keepRoomForTexts(QCustomPlot *plot, PlotScale &scale);

} // namespace schem
