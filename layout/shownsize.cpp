#include "layout/shownsize.h"

#include <QEvent>
#include <QLayout>
#include <QTabBar>

#include <algorithm>

namespace {

// What a stacked layout counts of the pages it does not show: nothing, their heights alone, or
// their whole sizes as QStackedLayout does.
enum class Hidden { Left, HeightOnly, Counted };

// A stacked layout leaves out of its sizes a page that ignores its own size hints both ways;
// out of its width alone, one that ignores its width hints.
void showing(QStackedWidget *stack, Hidden hidden = Hidden::Left)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        const QSizePolicy form =
            formValue(page, "formSizePolicy", QVariant::fromValue(page->sizePolicy()))
                .value<QSizePolicy>();
        QSizePolicy policy = form;
        if (page != stack->currentWidget() && hidden == Hidden::Left)
            policy = QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        else if (page != stack->currentWidget() && hidden == Hidden::HeightOnly)
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
        if (page->sizePolicy() != policy) page->setSizePolicy(policy);
    }
    stack->updateGeometry();
}

QStackedWidget *pagesOf(QTabWidget *tabs)
{
    return tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QVariant formValue(QWidget *widget, const char *name, const QVariant &now)
{
    const QVariant kept = widget->property(name);
    if (kept.isValid()) return kept;
    widget->setProperty(name, now);
    return now;
}

void sizeFromShown(QStackedWidget *stack)
{
    showing(stack);
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, [stack] { showing(stack); });
}

void widthFromShown(QTabWidget *tabs, bool on)
{
    QStackedWidget *stack = pagesOf(tabs);
    const auto apply = [stack, tabs] {
        showing(stack,
                tabs->property("widthFromShown").toBool() ? Hidden::HeightOnly : Hidden::Counted);
        tabs->updateGeometry();
    };
    // Before the tab widget tells of a change of tab: the layouts around it measure it anew then.
    if (!tabs->property("widthFromShown").isValid())
        QObject::connect(stack, &QStackedWidget::currentChanged, tabs, apply);
    tabs->setProperty("widthFromShown", on);
    wholeTabBar(tabs, on);
    apply();
}

void wholeTabBar(QTabWidget *tabs, bool on)
{
    QTabBar *bar = tabs->tabBar();
    const bool scrolls = formValue(bar, "formScrollButtons", bar->usesScrollButtons()).toBool();
    const int elide = formValue(bar, "formElideMode", int(bar->elideMode())).toInt();
    bar->setUsesScrollButtons(!on && scrolls);
    bar->setElideMode(on ? Qt::ElideNone : Qt::TextElideMode(elide));
    tabs->updateGeometry();
}

ShownStackedWidget::ShownStackedWidget(QWidget *parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

void ShownStackedWidget::childEvent(QChildEvent *event)
{
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    QStackedWidget::childEvent(event);
}

bool ShownStackedWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A page not shown that lays itself out anew tells no layout above it: a window that is
    // given the room of its largest page hears it from here.
    if (event->type() == QEvent::LayoutRequest && watched != currentWidget()) updateGeometry();
    return QStackedWidget::eventFilter(watched, event);
}

namespace {

// A page's least size. The stack's layout keeps its items' sizes until it lays them out again,
// and counts a hidden page as empty: the page is asked.
QSize leastOf(const QWidget *page)
{
    return page->minimumSizeHint().expandedTo(page->minimumSize());
}

} // namespace

QSize ShownStackedWidget::sizeHint() const
{
    // As wide as the shown page wants, as high as the tallest: the size a window opens at.
    QSize size = QStackedWidget::sizeHint();
    if (const QWidget *shown = currentWidget())
        size.setWidth(shown->sizeHint().expandedTo(leastOf(shown)).width() +
                      contentsMargins().left() + contentsMargins().right());
    return size;
}

QSize ShownStackedWidget::minimumSizeHint() const
{
    const QWidget *shown = currentWidget();
    if (!shown) return QStackedWidget::minimumSizeHint();
    return leastOf(shown).grownBy(contentsMargins());
}

QSize ShownStackedWidget::leastOfAnyPage() const
{
    // Each page's height is asked at the widest page's least width, which the window gives every
    // page: a page whose texts wrap where it is narrower wraps them no further than that.
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, leastOf(widget(i)).width());
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height =
            std::max(height, leastHeightOf(widget(i), QSize(width, leastOf(widget(i)).height())));
    return QSize(width, height).grownBy(contentsMargins());
}

int ShownStackedWidget::leastHeightAt(int width) const
{
    const QWidget *shown = currentWidget();
    if (!shown) return QStackedWidget::minimumSizeHint().height();
    const QMargins frame = contentsMargins();
    const QSize page(width - frame.left() - frame.right(), leastOf(shown).height());
    return leastHeightOf(shown, page) + frame.top() + frame.bottom();
}

int ShownStackedWidget::leastHeightOf(const QWidget *page, QSize least)
{
    // A page counts its wrapped texts on one line in its least size.
    const QLayout *layout = page->layout();
    if (!layout || !layout->hasHeightForWidth()) return least.height();
    const QMargins margins = page->contentsMargins();
    const int inner = std::max(0, least.width() - margins.left() - margins.right());
    return std::max(least.height(),
                    layout->minimumHeightForWidth(inner) + margins.top() + margins.bottom());
}

bool ShownStackedWidget::hasHeightForWidth() const
{
    // A layout asks QStackedLayout for the height at a width, never this widget, and it answers
    // with the tallest page's at that width: the page scroll area asks `leastHeightAt` instead.
    return false;
}

int ShownStackedWidget::heightForWidth(int) const
{
    return -1;
}

ShownTabWidget::ShownTabWidget(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { updateGeometry(); });
    sizeFromShown(pagesOf(this));
}

QSize ShownTabWidget::sizeHint() const
{
    const QSize all = QTabWidget::sizeHint();
    const QWidget *shown = currentWidget();
    if (!shown) return all;
    // What the frame and the tab bar add stays; the pages' part is the shown page's.
    QSize largest(0, 0);
    for (int i = 0; i < count(); ++i)
        largest = largest.expandedTo(widget(i)->sizeHint());
    return (all - largest + shown->sizeHint()).expandedTo(minimumSizeHint());
}

void ShownTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // The stack does not tell of a page added to it.
    showing(pagesOf(this));
}
