#pragma once
// The window and its dialogs kept within the screen's working area: a page that needs more room
// scrolls in a scroll area of its own, and a wide page folds its side columns below the rest.
// Kept: QScrollArea asks for 36 x 24 lines at most, not its page's least size within the screen.
// Kept: a QBoxLayout direction cannot fold the forms' grids, whose items span rows and columns.
// Kept: a page that grows as it is drawn folds anew (tst_layout chartsReadAtTheirPagesOwnHeight).

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVector>

#include <initializer_list>
#include <utility>
#include <vector>

class QGridLayout;
class QLayoutItem;
class QMainWindow;
class QScreen;
class QStackedWidget;

namespace screenfit {

struct Place
{
    const QObject *item;
    int row, column, rowSpan = 1, columnSpan = 1;
};
using Arrangement = QVector<Place>;

// `items` one below another from `top` in column `left`, each `span` columns wide.
Arrangement column(int top, int left, int span, std::initializer_list<const QObject *> items);
// `items` side by side in `top` from column `left`, a cell each.
Arrangement row(int top, int left, std::initializer_list<const QObject *> items);

// A grid of `page` in the form's arrangement where the page fits its width, else the first of
// `narrower` that fits, else the last. An arrangement names only the items it moves.
class FoldingGrid
{
public:
    FoldingGrid(QWidget *page, QGridLayout *grid, QVector<Arrangement> narrower);
    // Takes the first arrangement whose least width (plus a scroll bar's where taller than `room`)
    // fits `room`. From the form's where `afresh` (new font, screen, tab or face), else from the
    // one shown: a chart redrawn folded may need less room, and the page would flip between two.
    bool fitWidth(const QSize &room, bool afresh);
    void unfold() { arrange(0); }
    bool folded() const { return current > 0; }
    const QWidget *owner() const { return page; }
    // A field of the page narrower than as the page was last arranged (a long text cut short).
    bool narrowedSince(const QWidget *field) const { return field->minimumWidth() < widths[field]; }

private:
    void arrange(int index);

    QWidget *page;
    QGridLayout *grid;
    QVector<std::pair<QLayoutItem *, Place>> items; // the form's, in its order
    QVector<Arrangement> arrangements;
    int current = 0;
    QHash<const QWidget *, int> widths; // its fields' least widths as last arranged
};

// The title bar a window manager adds, at most, to a window whose frame is not known yet.
constexpr int kTitleBar = 32;

// The client room of `widget`'s window in `available` (by default its screen's working area): less
// the window manager's frame as far as known (once shown), a title bar at least.
QSize roomOnScreen(const QWidget *widget, QRect available = QRect());

// Moves top-level `widget` the least distance that brings its frame at `size` (asked for, maybe
// not had yet) within `available` (by default its screen's working area).
void pullOntoScreen(QWidget *widget, const QSize &size, QRect available = QRect());

// A scroll area that asks for its content's least size (its wrapped texts at the area's width),
// with the bars it will need, within `room`.
class BoundedScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit BoundedScrollArea(QWidget *parent = nullptr);
    void setRoom(const QSize &most)
    {
        if (std::exchange(room, most) != most) updateGeometry();
    }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // A drawing's area that asks for none of the drawing's width: the texts about it keep to the
    // screen's width and the drawing alone scrolls sideways.
    void setScrolling(bool on)
    {
        if (std::exchange(scrolls, on) != on) updateGeometry();
    }
    bool scrolling() const { return scrolls; }

protected:
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize bounded(QSize need) const;
    QSize room = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    bool scrolls = false;
};

// Puts `fields` (a dialog's, above its buttons) in a BoundedScrollArea in their place.
BoundedScrollArea *scrollInPlace(QWidget *fields);
// Puts `drawing` in a BoundedScrollArea in its place, one that never scrolls down.
BoundedScrollArea *scrollSideways(QWidget *drawing);

// Fits `dialog` to its screen's working area: its scroll area, if any, gets what its buttons
// leave; a dialog too wide wraps its texts.
void keepDialogOnScreen(QWidget *dialog);

// Keeps the window's `pages` within the screen: each page scrolls in its own area and folds where
// too narrow, measured and folded only shown.
class ScreenFit : public QObject
{
public:
    ScreenFit(QMainWindow *window, QStackedWidget *pages);

    void setAvailable(const QRect &area);
    QRect available() const { return area; }
    // The area's right part the window leaves to a dialog beside it, from the next refit.
    void setAside(int width) { aside = width; }
    // For the bars' present height (it follows the font), and for the part aside.
    void refit();
    // Folds `grid` into the first of `narrower` the screen's width holds. A page's grids are tried
    // in the order given (an inner one first, whose fold may spare the page's); where none fits,
    // its drawings scroll by themselves, then its tab bars take two lines: tried again each time.
    void foldWhereNarrow(QGridLayout *grid, QVector<Arrangement> narrower);
    // Object names of the pages shown folded.
    QStringList foldedPages() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void foldAnew(BoundedScrollArea *scroll);
    // The scroll area of the page that holds `widget`.
    BoundedScrollArea *scrollOf(const QWidget *widget) const;

    QMainWindow *window;
    QStackedWidget *pages;
    std::vector<FoldingGrid> folds;
    QHash<const QWidget *, bool> nothingFits; // as last folded
    QRect area;
    int aside = 0;
    QSize room; // what the window's bars leave of it less `aside`, every page's
    QPointer<QScreen> followed;
};

} // namespace screenfit
