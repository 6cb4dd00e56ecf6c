#include "layout/shownsize.h"

#include <QLayout>

namespace {

// QStackedLayout leaves out of its sizes what a hidden page's policy ignores.
void showing(QStackedWidget *stack,
             QSizePolicy hidden = QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored))
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        page->setSizePolicy(page == stack->currentWidget()
                                ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                : hidden);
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
        showing(stack, QSizePolicy(on ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                                   QSizePolicy::Preferred));
        tabs->updateGeometry();
    };
    // On the stack, before the tab widget's signal: the layouts around measure it anew then.
    // Kept: tst_layout windowKeepsToItsScreen (9 pt desktop, 18 pt, 1366 x 768).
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
    QSize largest(0, 0);
    for (int i = 0; i < count(); ++i)
        largest = largest.expandedTo(widget(i)->sizeHint());
    return (all - largest + shown->sizeHint()).expandedTo(minimumSizeHint());
}

void ShownTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // The stack does not tell of a page added to it. Kept: the SOA page's grab at 18 pt (its side
    // column narrower, its signal text wrapped).
    showing(pagesOf(this));
}
