#pragma once
// The one rule for the size of every text, plots and schematics included. The body is the size
// the Font menu picks (the application's font). A text the form's style sheet sets apart (a
// heading, a part's name, the verdict) keeps its share of the body: a 20 pt verdict over the
// form's 10 pt body is twice the body at any size. A text made smaller to fit never goes below
// leastPoints of its body. QCustomPlot copies its widget's font into each axis, legend and text
// as they are made and keeps the copies: followWidgetFonts brings them to the widget's font.

class QWidget;

namespace plotfonts {

// The body size the form's own text sizes were given for.
constexpr double kFormBodyPoints = 10;

// The largest body at which the pages keep unscrolled on a screen large enough for them (14 pt on
// 1920 x 1080); above it they scroll where they need to.
constexpr double kUnscrolledBodyPoints = 14;

// The application's font, or kFormBodyPoints where it has none in points.
double bodyPoints();

// The size of a text the form gives `formPoints`, over a body of `body`.
double apartPoints(double formPoints, double body);

// Seven tenths of the body (7 pt at 10 pt), under which a label no longer reads.
double leastPoints(double body);

// The size a schematic takes the room for its texts at: the body's above kUnscrolledBodyPoints,
// so that the drawing grows with its labels; up to it, leastPoints of the form's body, the room
// that keeps its page unscrolled (a page given more draws them larger, up to the body's size).
double schematicRoomPoints(double body);

// Reads the sizes the style sheets of `root` and its descendants give their texts into one table
// of shares; each sheet loses its size (keeping its colours, so that a page setting a sheet of its
// own leaves the size alone) and a family the rule names becomes the widget's. Once, at start.
void takeFormSizes(QWidget *root);

// Gives each text of that table its share of `body`, as its own font.
void setTextSizes(double body);

// Gives every text of every plot, shown or not, its plot widget's font, each keeping its own
// weight and slant (a selected axis label stays bold). After setTextSizes: a plot may have a
// size of its own.
void followWidgetFonts();

} // namespace plotfonts
