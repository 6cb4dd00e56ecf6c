#pragma once
// The window and its dialogs kept within the screen's working area: a page that needs more room
// scrolls in a scroll area of its own, and a wide page folds its side columns below the rest.
// Kept: QScrollArea asks for 36 x 24 lines at most, not its page's least size within the screen.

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

// The title bar a window manager adds, at most, to a window whose frame is not known yet.
constexpr int kTitleBar = 32;

// The client room on the screen of `widget`: its working area less the window's frame, a title
// bar at least.
QSize roomOnScreen(const QWidget *widget);

// Moves top-level `widget` the least distance that brings its frame at `size` (asked for, maybe
// not had yet) within its screen's working area.
void pullOntoScreen(QWidget *widget, const QSize &size);

// A scroll area that asks for its content's least size (its wrapped texts at the area's width),
// with the bars it will need, within `room`.
class BoundedScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit BoundedScrollArea(QWidget *parent = nullptr);
    void setRoom(const QSize &room);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // A drawing's area (scrollSideways), where its page cannot hold the drawing: it asks for the
    // drawing's height (and a bar's where narrower) but none of its width, so the texts about it
    // keep to the screen's width and the drawing alone scrolls sideways.
    void setScrolling(bool on);

protected:
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize bounded(QSize need) const;
    QSize room = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    bool scrolls = false;
};

// Puts a dialog's `fields` (above its buttons) in a BoundedScrollArea in their place: on a short
// screen they scroll and the buttons stay in view.
BoundedScrollArea *scrollInPlace(QWidget *fields);

// Puts `drawing` in a BoundedScrollArea in its place in its parent's layout, one that never
// scrolls down.
BoundedScrollArea *scrollSideways(QWidget *drawing);

// Fits `dialog` to its screen's working area: its scroll area, if any, gets what its buttons
// leave; a dialog too wide wraps its texts. Run as it shows and where its content changes.
void keepDialogOnScreen(QWidget *dialog);

// Keeps the window's `pages` within the screen: each page scrolls in its own area, bounded by what
// the window's bars leave, and folds where too narrow; a page is measured and folded only shown.
class ScreenFit : public QObject
{
public:
    ScreenFit(QMainWindow *window, QStackedWidget *pages);

    void setAvailable(const QRect &area);
    // Bounds the pages anew for the bars' present height (it follows the font) and folds the one
    // shown.
    void refit();
    // Folds `grid` of `page` into the first of `narrower` the screen's width holds, where the
    // form's arrangement does not fit, for the tab or face shown. Grids are tried in the order
    // given (an inner one first, whose fold may spare the page's). Where none fits, the page's
    // drawings and tab bars scroll by themselves and the arrangements are tried again.
    void foldWhereNarrow(QWidget *page, QGridLayout *grid, QVector<pagefold::Arrangement> narrower);
    // Object names of the pages shown folded.
    QStringList foldedPages() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void foldAnew(const QWidget *page);
    static BoundedScrollArea *scrollOf(const QWidget *page);
    const QWidget *pageOf(const QWidget *widget) const;

    QMainWindow *window;
    QStackedWidget *pages;
    std::vector<pagefold::FoldingGrid> folds;
    QHash<const QWidget *, bool> partsScroll; // as last folded
    QRect area;
    // What the window's bars leave of it, every page's.
    QSize room;
    QPointer<QScreen> followed;
};

} // namespace screenfit
