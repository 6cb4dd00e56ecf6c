#include "layout/shownsize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>

#include <utility>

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

void forgetHint(QWidget *widget)
{
    QEvent changed(qobject_cast<QComboBox *>(widget) ? QEvent::StyleChange
                                                     : QEvent::ContentsRectChange);
    QCoreApplication::sendEvent(widget, &changed);
}

void sizeFromShown(QWidget *faces, Qt::Orientations ignored)
{
    auto *stack = qobject_cast<QStackedWidget *>(faces);
    if (!stack) stack = faces->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    const auto apply = [stack, faces, ignored] {
        // QStackedLayout leaves out of its sizes what a hidden page's policy ignores.
        const auto policy = [stack, ignored](QWidget *page, Qt::Orientation orientation) {
            return page != stack->currentWidget() && ignored & orientation ? QSizePolicy::Ignored
                                                                           : QSizePolicy::Preferred;
        };
        for (int i = 0; i < stack->count(); ++i) {
            QWidget *page = stack->widget(i);
            page->setSizePolicy(policy(page, Qt::Horizontal), policy(page, Qt::Vertical));
        }
        stack->updateGeometry();
        // A tab widget at once: its stack's request reaches it an event round later.
        faces->updateGeometry();
    };
    // On the stack, before the tab widget's signal: the layouts around measure it anew then.
    // Kept: tst_layout windowKeepsToItsScreen (9 pt desktop, 18 pt, 1366 x 768).
    QObject::disconnect(stack, &QStackedWidget::currentChanged, faces, nullptr);
    QObject::connect(stack, &QStackedWidget::currentChanged, faces, apply);
    apply();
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
    // Sized from the first tab on, anew at each: the stack does not tell of a page added to it.
    // Kept: the SOA page's grab at 18 pt (its side column narrower, its signal text wrapped).
    sizeFromShown(this);
}

bool ShownTabWidget::event(QEvent *event)
{
    // A tab's layout request moves nothing of it while its bar keeps its size, but QTabWidget
    // repaints all of itself for it (PWM power's tab at each edit): the request alone passed up.
    if (event->type() != QEvent::LayoutRequest || !isVisible()) return QTabWidget::event(event);
    const QSize bar = tabBar()->sizeHint();
    if (std::exchange(barHint, bar) != bar) return QTabWidget::event(event);
    updateGeometry();
    return QWidget::event(event);
}
