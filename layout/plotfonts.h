#pragma once
// The one rule for the size of every text the window shows, plots and schematics included.
//
// The body text is the size picked in the Font menu (the application's font). A text the form
// sets apart from the body in its style sheet (a heading, a part's name, the stability verdict)
// keeps the share of the body's size the form gives it at kFormBodyPoints: a 20 pt verdict over a
// 10 pt body is twice the body at any size. Plot texts are body text. A text made smaller to fit
// (a legend, a schematic's labels where its drawing has less room than their own size) steps down
// from its own size and never below leastPoints of its body. A schematic's labels are body text.
//
// QCustomPlot copies its widget's font into each axis, legend, title and text item as they are
// made, and keeps those copies when the widget's font later changes: followWidgetFonts brings them
// to the widget's font again.

#include <QVector>

class QFont;
class QWidget;

namespace plotfonts {

// The body size the form's own text sizes were given for.
constexpr double kFormBodyPoints = 10;

// The body's size now: the application's font, or kFormBodyPoints where it has none in points.
double bodyPoints();

// The size of a text the form gives `formPoints`, over a body of `body`.
double apartPoints(double formPoints, double body);

// The least size a text made smaller to fit is drawn at, over a body of `body`: seven tenths of
// it (7 pt at 10 pt), under which a label no longer reads.
double leastPoints(double body);

// The largest body the window is laid out to show its pages unscrolled at, on a screen large
// enough for it (14 pt on 1920 x 1080; 10 pt fits 1366 x 720 and 12 pt 1536 x 864); at larger
// ones its pages scroll where they need to.
constexpr double kUnscrolledBodyPoints = 14;

// The size a schematic's texts take the room for, over a body of `body`: above
// kUnscrolledBodyPoints the body's own, so that a drawing grows with its labels. Up to it the
// drawing keeps to the room that leaves its page unscrolled, which holds its texts at leastPoints
// of the form's body: a page given more draws them larger, up to the body's size.
double schematicRoomPoints(double body);

// The sizes a text of `points` over a body of `body` is tried at when it must shrink to fit: its
// own, then a point less each time while that stays above leastPoints(body), and that least
// size last (10, 9, 8, 7 at 10 pt; 12, 11, 10, 9, 8.4 at 12 pt).
QVector<double> shrinkingSizes(double points, double body);

// Takes the sizes in points the style sheets of `root` and its descendants give their texts, at
// the form's body size, out of the sheets, each kept as the widget's form value (formValue); a
// family a rule names becomes the widget's own. Once, as the form is built, before a page sets a
// sheet of its own.
void takeFormSizes(QWidget *root);

// Gives each of those texts its size over a body of `body` (apartPoints), as its own font: its
// style sheet keeps its colours and loses its size, so a page that sets a new sheet (the
// verdict's colour) leaves the size alone. Run at start-up and when the body changes.
void setTextSizes(QWidget *root, double body);

// Gives every text of every plot of the application, shown or not, its plot widget's font as it
// is now, each keeping its own weight and slant (a selected axis label stays bold), and lets the
// plot lay itself out anew. Texts sized by a rule of their own (a legend made smaller to fit, a
// schematic drawn to scale) start again from this font at the next drawing. Run after
// setTextSizes: a plot may have a size of its own.
void followWidgetFonts();

} // namespace plotfonts
