#pragma once
// The one text-size rule: the body is the Font menu's (application) font; a text the form's style
// sheet sets apart keeps its share of it (the 20 pt verdict is twice the body); a text shrunk to
// fit stops at leastPoints. Kept, followWidgetFonts: QCustomPlot copies its widget's font into each
// axis, legend and text as they are made and keeps the copies.

class QCustomPlot;
class QFont;
class QWidget;

namespace plotfonts {

// The body size the form's own text sizes were given for.
constexpr double kFormBodyPoints = 10;

// The largest body at which pages stay unscrolled on a large enough screen (14 pt on 1920 x 1080).
constexpr double kUnscrolledBodyPoints = 14;

// Or kFormBodyPoints where the application's font has none in points.
double bodyPoints();

double apartPoints(double formPoints, double body);

// Seven tenths of the body (7 pt at 10 pt), under which a label no longer reads.
double leastPoints(double body);

// The size a schematic takes room for its texts at: the body above kUnscrolledBodyPoints (the
// drawing grows with its labels), else leastPoints of the form's body (the page stays unscrolled).
double schematicRoomPoints(double body);

// Once, at start: the sizes in the style sheets of `root` and its descendants into the table of
// shares; each sheet loses its font rule but keeps its colours (a page setting a sheet of its own
// then leaves the size alone), and a family it names becomes the widget's.
void takeFormSizes(QWidget *root);

void setTextSizes(double body);

// The plot's font in `own`'s weight and slant, at the resolution of the pixmap the plot draws on:
// the library measures a text at its font's resolution, and a screen font would measure legends
// and margins for another width.
QFont drawnFont(const QCustomPlot *plot, const QFont &own);

// Every plot text, shown or not, in its widget's font, keeping its own weight and slant (a
// selected axis label stays bold). After setTextSizes: a plot may have a size of its own.
void followWidgetFonts();

} // namespace plotfonts
