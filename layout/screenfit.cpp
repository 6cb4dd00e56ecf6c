#include "layout/screenfit.h"

#include <QEvent>
#include <QResizeEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace screenfit {

QSize clientRoom(const QRect &available, const QMargins &frame)
{
    const int top = std::max(frame.top(), kTitleBar);
    return QSize(std::max(0, available.width() - frame.left() - frame.right()),
                 std::max(0, available.height() - top - frame.bottom()));
}

BoundedScrollArea::BoundedScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void BoundedScrollArea::setRoom(const QSize &most)
{
    if (most == room) return;
    room = most;
    updateGeometry();
}

QSize BoundedScrollArea::bounded(QSize need) const
{
    // A scroll bar takes room across the other way, which may call for the other bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = false, down = false;
    for (int round = 0; round < 2; ++round) {
        down = need.height() + (across ? bar : 0) > room.height();
        across = need.width() + (down ? bar : 0) > room.width();
    }
    return (need + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(room);
}

QSize BoundedScrollArea::least() const
{
    const QWidget *content = widget();
    return content ? content->minimumSizeHint().expandedTo(content->minimumSize()) : QSize(0, 0);
}

QSize BoundedScrollArea::minimumSizeHint() const
{
    if (!widget()) return QScrollArea::minimumSizeHint();
    return bounded(least());
}

QSize BoundedScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    if (!content) return QScrollArea::sizeHint();
    return bounded(content->sizeHint().expandedTo(content->minimumSizeHint()));
}

void BoundedScrollArea::fitContent()
{
    QWidget *content = widget();
    if (!content) return;
    const QSize need = least();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize view = maximumViewportSize();
    bool down = false, across = false;
    for (int round = 0; round < 2; ++round) {
        down = need.height() > view.height() - (across ? bar : 0);
        across = need.width() > view.width() - (down ? bar : 0);
    }
    view -= QSize(down ? bar : 0, across ? bar : 0);
    if (content->size() != view.expandedTo(need)) content->resize(view.expandedTo(need));
}

bool BoundedScrollArea::event(QEvent *event)
{
    // The content's least size moved: the window's follows, and the content's own size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        fitContent();
    }
    return QScrollArea::event(event);
}

bool BoundedScrollArea::viewportEvent(QEvent *event)
{
    // The content's own requests reach the viewport, its parent widget.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        fitContent();
    }
    return QScrollArea::viewportEvent(event);
}

void BoundedScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
}

ScreenFit::ScreenFit(QMainWindow *owner)
    : QObject(owner), window(owner), scroll(new BoundedScrollArea)
{
    scroll->setObjectName(QStringLiteral("pageScroll"));
    QWidget *content = window->takeCentralWidget();
    scroll->setWidget(content);
    window->setCentralWidget(scroll);
    window->installEventFilter(this);
    follow(window->screen());
}

void ScreenFit::setAvailable(const QRect &available)
{
    area = available;
    refit();
}

void ScreenFit::refit()
{
    if (!area.isValid()) return;
    const QMargins frame =
        window->frameGeometry().isValid() && window->isVisible()
            ? QMargins(window->geometry().left() - window->frameGeometry().left(),
                       window->geometry().top() - window->frameGeometry().top(),
                       window->frameGeometry().right() - window->geometry().right(),
                       window->frameGeometry().bottom() - window->geometry().bottom())
            : QMargins();
    // What the window adds around its central widget: the menu bar, the status bar.
    QSize chrome;
    if (QLayout *layout = window->layout()) {
        layout->invalidate();
        chrome = layout->totalMinimumSize() - scroll->minimumSizeHint();
    }
    scroll->setRoom(
        (clientRoom(area, frame) - chrome.expandedTo(QSize(0, 0))).expandedTo(QSize(0, 0)));
}

void ScreenFit::follow(QScreen *screen)
{
    if (!screen || screen == followed) return;
    if (followed) disconnect(followed, nullptr, this, nullptr);
    followed = screen;
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::setAvailable);
    setAvailable(screen->availableGeometry());
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Show) {
        if (!handleWatched && window->windowHandle()) {
            handleWatched = true;
            connect(window->windowHandle(), &QWindow::screenChanged, this, &ScreenFit::follow);
            follow(window->windowHandle()->screen());
        }
        // The frame the window manager drew is known now.
        refit();
    }
    return false;
}

} // namespace screenfit
