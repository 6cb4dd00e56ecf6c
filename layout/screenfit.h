#pragma once
// A main window that keeps to its screen: where a page needs more room than the screen's working
// area leaves (a large size from the Font menu, a small laptop), the page scrolls in a scroll area
// of its own rather than the window growing past the screen.

#include "layout/pagefold.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QScrollArea>

#include <vector>

class QMainWindow;
class QScreen;
class QStackedWidget;

namespace screenfit {

// The margins a window manager adds around a window whose frame is not known yet (not shown,
// or a platform that draws none): a title bar above it, which on the desktops in use is at most
// this high at their usual font sizes.
constexpr int kTitleBar = 32;

// The room a window or dialog's client area has on the screen `widget` is on: that screen's
// working area less the frame its window manager draws, as far as known, a title bar at least.
QSize roomOnScreen(const QWidget *widget);

// Moves the top-level `widget` the least distance that brings its frame, at `size`, within the
// working area of its screen: a size just asked for, which a shown window may not have yet.
void pullOntoScreen(QWidget *widget, const QSize &size);

// A resizable scroll area that asks for its content's least size where `room` holds it, scroll
// bars counted where the content needs them, and never for more than `room`.
class BoundedScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit BoundedScrollArea(QWidget *parent = nullptr);
    void setRoom(const QSize &room);
    QSize roomGiven() const { return room; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent *event) override;
    // What the area asks room for, where the content's sizes are `need`.
    virtual QSize roomFor(QSize need) const { return need; }

private:
    QSize bounded(QSize need) const;
    QSize room = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
};

// Puts `fields`, the part of a dialog above its buttons, in a BoundedScrollArea in its place in
// the dialog's layout: where the screen leaves the dialog less room than they need, they scroll
// and the buttons stay in view.
BoundedScrollArea *scrollInPlace(QWidget *fields);

// A scroll area for a drawing that may be wider than its page can be. Where the page holds the
// drawing, the area asks for the drawing's whole least size. Where it cannot (setScrolling), the
// area asks for the drawing's height, and a scroll bar's more where it is narrower than the
// drawing, but for none of its width: the texts and controls about the drawing are laid out in
// the width the screen gives, and the drawing alone scrolls sideways.
class SidewaysScrollArea : public BoundedScrollArea
{
    Q_OBJECT

public:
    explicit SidewaysScrollArea(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
    void setScrolling(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether the drawing is wider than the view.
    bool wider() const;
    bool scrolls = false;
    // wider() at the last resize.
    bool across = false;
};

// Puts `drawing` in a SidewaysScrollArea in its place in its parent's layout.
SidewaysScrollArea *scrollSideways(QWidget *drawing);

// Keeps `dialog` within the working area of its screen: the scroll area it holds, if any, is
// given what the rest of the dialog (its buttons) leaves of that area, and the dialog no larger
// than that area. Run as the dialog shows, and where its content changes.
void keepDialogOnScreen(QWidget *dialog);

// Keeps the window's pages within the working area of its screen: each page of `pages` scrolls
// in a scroll area of its own, bounded by what the window's bars leave of that area, and folds
// its side columns below the rest where the screen is too narrow for them. The stack sizes
// itself from the page it shows: a page is measured and folded only as it shows.
class ScreenFit : public QObject
{
public:
    ScreenFit(QMainWindow *window, QStackedWidget *pages);

    // The working area to keep within, as a new screen or a changed one gives it.
    void setAvailable(const QRect &area);
    // Bounds the pages anew for the window's present menu and status bars, whose height follows
    // the font, and folds the page shown where it is wider than the screen.
    void refit();
    // Folds `grid` of `page` into the first of `narrower` whose width the screen holds, where it
    // does not hold the form's arrangement: for the tab or face of the page shown. A page may
    // fold several grids, tried in the order given: an inner grid first, which where it fits by
    // its own fold spares the page's. Where no arrangement fits, the page's parts that can scroll
    // by themselves do (its drawings, scrollSideways; its tab bars kept whole, wholeTabBar), and
    // the arrangements are tried again.
    void foldWhereNarrow(QWidget *page, QGridLayout *grid, QVector<pagefold::Arrangement> narrower);
    // The object names of the pages shown folded.
    QStringList foldedPages() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    // Folds `page` afresh, for the tab or face it shows.
    void foldAnew(const QWidget *page);
    // Folds the one page of `grid`; whether the page then fits the screen's width.
    bool fit(pagefold::FoldingGrid &grid, bool afresh);
    // A page's own scroll area; the page that holds `widget`.
    static BoundedScrollArea *scrollOf(const QWidget *page);
    const QWidget *pageOf(const QWidget *widget) const;

    QMainWindow *window;
    QStackedWidget *pages;
    std::vector<pagefold::FoldingGrid> folds;
    // The pages whose parts scroll by themselves, as last folded.
    QHash<const QWidget *, bool> partsScroll;
    QRect area;
    QPointer<QScreen> followed;
    bool handleWatched = false;
};

} // namespace screenfit
