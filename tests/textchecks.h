#pragma once
// The texts' checks at the stops of the page walk (pagewalk.h): a text the form sets apart from
// the body keeps its share of the body's size; notes, warnings and descriptions show whole where
// the page has room; table rows, match boxes, table headers and the demonstration board hold
// their texts; schematic labels are body text.
// Each looks at the stop that opens its page, and leaves the page as it found it.

#include "app/window.h"

#include "pagewalk.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;
class QTextEdit;
class QWidget;

namespace textchecks {

using pagewalk::Found;
using pagewalk::Stop;
using windowtest::saveShot;
using windowtest::settle;

template <typename T> T *find(Window &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found) qFatal("no widget %s", name);
    return found;
}

// How much of a text box's document its box hides, in pixels.
int hiddenOf(const QTextEdit *box);

// The captions of `root` whose own widget is smaller than their text, one line each. Where the
// window shows them is the page's scrolling, not theirs.
QStringList notWhole(QWidget *root);

// Index of the page each check looks at.
enum Page {
    Home = 0,
    LinearSelector = 1,
    Soa = 2,
    Stability = 4,
    CurrentPump = 5,
    BodeGenerator = 6,
    Heatsinks = 7,
    SwitchingSelector = 8,
    Tutorials = 11,
    DemoBoard = 18,
};

bool isSelector(int page);

// The page schematics, by name; the control wizard's shows in its last step.
inline const char *const schematics[] = {"SOAsch",      "StabSch",       "FullFilter",
                                         "SControlSch", "IHCPschematic", "P3schematic"};

// The schematics the stop shows.
QVector<QCustomPlot *> shownSchematics(Window &w);

// Labels are body text. Up to the sizes the window shows unscrolled on a screen large enough,
// the drawing keeps to the room that leaves the page unscrolled, and its labels may be smaller
// down to the least size; larger texts scroll, and the drawing takes the room its labels need,
// but for a drawing that scrolls sideways by itself: its labels may be smaller down to the least
// size, the drawing as wide as the screen leaves it.
void lookAtSchematicLabels(const Stop &stop, Found &found);

// A button that carries its caption in its picture (the style sheet's "image") shows the caption
// no smaller than the same words at the least size a text shrinks to: the picture is drawn in the
// button's contents, as large as they hold at its aspect, and the caption is the ink in its right
// half. Empty where it reads.
QString pictureCaptionSmall(QPushButton *button, const QString &caption, double body);

// The checks at every size: the body's size is the screen's, and on each page its texts.
void lookAtTexts(const Stop &stop, Found &found);

// The checks at a laptop's own sizes, where the notes, the descriptions and the tables show
// whole; at larger sizes they scroll there.
void lookAtNotes(const Stop &stop, Found &found);

// What the texts' checks still find, at the sizes where each does.
QVector<pagewalk::KnownFault> knownFaults();

} // namespace textchecks
