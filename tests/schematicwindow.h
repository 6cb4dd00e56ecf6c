#pragma once
// What the schematic window tests share: reaching a page as a user does (a worked example
// through the tutorial's Next, the tab that holds a widget), and the faults of a schematic as
// shown.

#include "windowtest.h"

#include <qcustomplot.h>

#include <QSize>
#include <QStringList>

#include <memory>

class Window;
class QWidget;

namespace schematicwindow {

using windowtest::settle;

// The window as a user has it: the application font DejaVu Sans at `points`, the window shown and
// then given `size` (an empty size leaves it at the size it takes).
std::unique_ptr<Window> windowAt(int points, const QSize &size);

// Worked example `n` as the tutorial's Next button sets it up: the step before it shown, then
// Next, then the dialog closed, which gives the window back the width it left the dialog.
void nextToExample(Window &w, int n);

// Brings the tabs above `w` round to the one that holds it, and lays it out as shown.
void showTabOf(QWidget *w);

// Everything the user would find wrong with a shown schematic's texts, each fault logged: texts
// on strokes, on each other or by another part like their own, cut by the canvas's edge, and
// framed texts that lose an edge. Shows the tab that holds the plot and draws it first.
QStringList schematicFaults(QCustomPlot *plot);

} // namespace schematicwindow
