#pragma once
// What the window layout walks share: every face of every tab and stack of a page shown in turn,
// each page at the window's least size, the charts' room on each face, the worked examples that
// set a page up, a screen roomy enough for any page, and the walk a user takes on a laptop's
// screen, which stops once at each page and example and makes every check there.

#include "windowtest.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class Window;
class QAbstractButton;
class QScrollArea;
class QWidget;

namespace pagewalk {

inline const char *const fontFamily = "DejaVu Sans";

// The widgets that switch between faces of a page: tab widgets and stacked widgets (but not the
// stacks tab widgets keep inside themselves).
QList<QWidget *> switchers(QWidget *page);

int faceCount(QWidget *switcher);

int currentFace(QWidget *switcher);

void showFace(QWidget *switcher, int index);

using windowtest::reveal;

using windowtest::settle;

// Runs `check` on every face of every tab and stack inside `root`, once the face has settled;
// it gets the name of the face.
void forAllFaces(QWidget *root, const std::function<void(const QString &)> &check);

// Checks `root` on every face of every tab and stack inside it; `where` names the face.
void checkAllFaces(QWidget *root, const QString &where, QStringList *clipped);

// Names every clipped widget in the log; the failure message alone would be cut short.
bool noneClipped(const QStringList &clipped);

// The scroll area of the page the window shows, which holds the page's content.
QScrollArea *pageScroll(Window &w);

QSize minimumOf(QWidget *w);

// Shows each page of the window in turn, Main Menu as it shows there, at the window's least
// size for that page, and hands the page to `look`.
void eachPageAtLeastSize(Window &w, const std::function<void(QWidget *page, int index)> &look);

// What the charts of `page` lose of their room on each of its faces: each fault names the
// route that reached the page, the page, the face and the plot.
void checkPlotRoom(QWidget *page, const QString &route, QStringList *faults);

// The worked examples that set a page up (not those that only show one, nor the overviews).
QList<int> settingUpExamples();

// A laptop screen's working area, and the font size the window must fit it at.
inline const QSize laptop(1366, 720);
inline const int laptopPoints = 10;

// The working area of a screen of `size` with a task bar along its foot.
QRect workingArea(QSize size);

// A screen large enough for any page at any size: the window asks for its content's own least
// size, which is what the checks at the least size look at. (On a smaller screen the content
// scrolls at that size; windowKeepsToItsScreen looks at that.)
void onRoomyScreen(Window &w);

void chooseMenuSize(Window &w, int points);

// ---------------------------------------------------------------------------------------------
// The walk a user takes at one font on one screen: the pages as the home page's buttons open
// them, and the worked examples as their tutorials show them. It stops once at each page and
// example, and each check a test gives it looks there: the walks of several tests are one.

struct Screen
{
    int points;
    QSize size;
};

// 10 pt in a 1366 x 720 window, 12 pt in a 1536 x 864 one.
inline const Screen screens[] = {{laptopPoints, laptop}, {12, QSize(1536, 864)}};

QString screenName(const Screen &s);

// A screen whose working area leaves a window of `size`, title bar counted.
QRect screenFor(QSize size);

// A window at the screen's size and font; a window that cannot shrink to it is itself a fault.
std::unique_ptr<Window> windowOn(const Screen &screen, QStringList *faults);

void press(QAbstractButton *button);

// A window opened at 10 pt on a screen whose working area is `size`, then set to `points` by the
// Font menu, as a user changes it.
std::unique_ptr<Window> windowAfterMenu(int points, QSize size);

// Starts the tutorial named `name`, presses its Next `nexts` times and closes its dialog.
void nextInTutorial(Window &w, const QString &name, int nexts);

// A place the walk stops at.
struct Stop
{
    Window &w;
    const Screen &screen;
    QString where;        // the route that reached it, to begin each fault's line
    int example = -1;     // the worked example shown, or -1 for a page as opened
    bool fromHome = true; // false: a page no home page button opens, shown as a design file does
    bool opens = false;   // the stop that opens the page (not a later choice or step on it)
    bool fresh = false;   // the window's first design, as a user who has only opened pages has it
};

// What the checks find at a stop, by the name of the check.
using Found = QMap<QString, QStringList>;

// One look at a stop, filing what it finds under its checks' names.
using StopCheck = std::function<void(const Stop &, Found &)>;

// A fault the window still has: the check that finds it, where, and why it stays.
struct KnownFault
{
    QString check;
    int points;
    int example;
    const char *reason;
};

// Every check made at every stop of a walk, and what each found; the faults a known fault
// explains apart from the others.
class Walk
{
public:
    explicit Walk(QVector<StopCheck> checks, QVector<KnownFault> known = {});

    void stopAt(const Stop &stop);
    void add(const QString &check, const QStringList &lines);

    // Names every fault in the log, then fails on the first check that found one; a check's
    // known faults fail as expected where the walk reached them.
    void verify(const QString &tag) const;

private:
    const KnownFault *knownAt(const QString &check, const Stop &stop) const;

    QStringList names;
    QVector<StopCheck> looks;
    QVector<KnownFault> known;
    QMap<QString, QStringList> faults;
    QMap<QString, QStringList> explained;
    QMap<QString, const char *> reasons;
};

// Each page as its home page button opens it, with each choice of what the PWM power chart and
// the three-phase drive show, and the PWM control's later steps as its Next buttons open them;
// then the pages no button opens, each as a design file opens it.
void walkHomePages(Window &w, const Screen &s, Walk &walk);

// The tutorial started from the tutorial page and walked with Next to its end; after its first
// example the user goes to the Main Menu and carries on with Next from there.
void walkTutorial(Window &w, const Screen &s, int tutorial, Walk &walk);

// The checks the layout tests make at each stop of the walk.

// Each chart keeps most of its width for its axes, its legend inside the widget and off the
// curves, its captions whole and its tick labels apart, on every face of the page, however the
// page is reached; a stability example's Bode plots too with their legends hidden, and shown
// again.
void lookAtPlotRoom(const Stop &stop, Found &found);

// On every face of every page, no legend hides a curve and no schematic text is cut by the
// edge of its drawing.
void lookAtCurvesAndTexts(const Stop &stop, Found &found);

// At the laptop's own sizes the page a stop shows fits the window on every face of its tabs and
// stacks: the window's page scrolls neither down nor sideways.
void lookAtPageScroll(const Stop &stop, Found &found);

// The SOA page's notes show whole after each of its worked examples.
void lookAtSoaNotes(const Stop &stop, Found &found);

// The tutorial dialog shows its step's whole text wherever the screen holds the dialog's height.
void lookAtTutorialText(const Stop &stop, Found &found);

} // namespace pagewalk
