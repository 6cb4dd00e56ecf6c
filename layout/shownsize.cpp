#include "layout/shownsize.h"

#include <QEvent>
#include <QLayout>

namespace {

// A stacked layout leaves out of its sizes a page that ignores its own size hints both ways.
void showing(QStackedWidget *stack)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        const QSizePolicy form =
            formValue(page, "formSizePolicy", QVariant::fromValue(page->sizePolicy()))
                .value<QSizePolicy>();
        const QSizePolicy policy = page == stack->currentWidget()
                                       ? form
                                       : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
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

QSize ShownStackedWidget::sizeHint() const
{
    return shownWidth(QStackedWidget::sizeHint(), &QLayoutItem::sizeHint);
}

QSize ShownStackedWidget::minimumSizeHint() const
{
    return shownWidth(QStackedWidget::minimumSizeHint(), &QLayoutItem::minimumSize);
}

QSize ShownStackedWidget::leastOfAnyPage() const
{
    return QStackedWidget::minimumSizeHint();
}

QSize ShownStackedWidget::shownWidth(QSize size, QSize (QLayoutItem::*measure)() const) const
{
    const int index = currentIndex();
    const QLayoutItem *shown = index >= 0 && layout() ? layout()->itemAt(index) : nullptr;
    if (shown) {
        const QMargins margins = contentsMargins();
        size.setWidth((shown->*measure)().width() + margins.left() + margins.right());
    }
    return size;
}

bool ShownStackedWidget::hasHeightForWidth() const
{
    // A layout asks QStackedLayout for the height at a width, never this widget, and it answers
    // with the tallest page's at that width: the pages' least sizes answer for it instead.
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
