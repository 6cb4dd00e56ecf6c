#pragma once
// The one text-size rule: the body is the Font menu's (application) font; a text the form's style
// sheet sets apart keeps its share of it (the 20 pt verdict is twice the body); a text shrunk to
// fit (fitPoints: `need` wide at the body, in `room` of any one unit) stops at leastPoints.

class QCustomPlot;
class QFont;
class QWidget;

namespace plotfonts {

// The body size the form's own text sizes were given for.
constexpr double kFormBodyPoints = 10;

// The largest body at which pages stay unscrolled on a large enough screen (14 pt on 1920 x 1080).
constexpr double kUnscrolledBodyPoints = 14;

// Check box and radio indicators grown with their text past the form's body. Once.
// Kept: the styles size them in pixels for about 10 pt text, a speck beside a 24 pt caption.
void growIndicators();

// Or kFormBodyPoints where the application's font has none in points.
double bodyPoints();

// Seven tenths of the body, under which a label no longer reads.
double leastPoints(double body);
double fitPoints(double body, double room, double need);
double apartPoints(double formPoints, double body);

// A schematic's room for its texts: the body above kUnscrolledBodyPoints (the drawing grows with
// its labels), else leastPoints of the form's body (the page stays unscrolled).
double schematicRoomPoints(double body);

// Once, at start: the style sheets' sizes into the table of shares, their font rules removed (a
// sheet set later leaves the size alone); a family a rule names becomes the widget's.
void takeFormSizes(QWidget *root);

void setTextSizes(double body);

// `own`'s weight and slant in the plot's font at the resolution of the pixmap it draws on: the
// library measures a text at its font's resolution. Kept: tst_layout's grabs (the charts' texts).
QFont drawnFont(const QCustomPlot *plot, const QFont &own);

// Every plot text in its widget's font, in its own weight and slant. After setTextSizes.
// Kept: QCustomPlot copies its widget's font into each axis, legend and text as they are made.
void followWidgetFonts();

} // namespace plotfonts
