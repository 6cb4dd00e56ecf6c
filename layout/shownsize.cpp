#include "layout/shownsize.h"

#include <QLayout>

namespace {

// What a stack counts of its hidden pages: nothing, their heights, or all as QStackedLayout does
// (it leaves out what a page's policy ignores; the forms' pages have the default policy).
enum class Hidden { Left, HeightOnly, Counted };

void showing(QStackedWidget *stack, Hidden hidden = Hidden::Left)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        const bool shown = page == stack->currentWidget() || hidden == Hidden::Counted;
        page->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            shown || hidden == Hidden::HeightOnly ? QSizePolicy::Preferred
                                                                  : QSizePolicy::Ignored);
    }
    stack->updateGeometry();
}

QStackedWidget *pagesOf(QTabWidget *tabs)
{
    return tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QSize leastSize(const QWidget *widget)
{
    return widget->minimumSizeHint().expandedTo(widget->minimumSize());
}

void measureUpTo(QObject *item, const QWidget *top)
{
    for (QObject *level = item; level; level = level->parent()) {
        if (auto *layout = qobject_cast<QLayout *>(level)) {
            layout->invalidate();
        } else if (auto *widget = qobject_cast<QWidget *>(level)) {
            if (widget->layout()) widget->layout()->invalidate();
            widget->updateGeometry();
        }
        if (level == top) break;
    }
}

void sizeFromShown(QStackedWidget *stack)
{
    showing(stack);
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, [stack] { showing(stack); });
}

void widthFromShown(QTabWidget *tabs, bool on)
{
    QStackedWidget *stack = pagesOf(tabs);
    const auto apply = [stack, tabs, on] {
        showing(stack, on ? Hidden::HeightOnly : Hidden::Counted);
        tabs->updateGeometry();
    };
    // On the stack, before the tab widget's signal: the layouts around measure it anew then.
    QObject::disconnect(stack, &QStackedWidget::currentChanged, tabs, nullptr);
    QObject::connect(stack, &QStackedWidget::currentChanged, tabs, apply);
    apply();
}

ShownTabWidget::ShownTabWidget(QWidget *parent) : QTabWidget(parent)
{
    sizeFromShown(pagesOf(this));
}

QSize ShownTabWidget::sizeHint() const
{
    const QSize all = QTabWidget::sizeHint();
    const QWidget *shown = currentWidget();
    if (!shown) return all;
    // Frame and tab bar kept; the pages' part is the shown page's.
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
