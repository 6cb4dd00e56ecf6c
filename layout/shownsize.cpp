#include "layout/shownsize.h"

#include <QStackedWidget>
#include <QVariant>

namespace {

// The size policy the form gave a page, kept with it before it is first changed.
class FormPolicy : public QObject
{
public:
    static QSizePolicy of(QWidget *page)
    {
        for (QObject *child : page->children())
            if (auto *kept = dynamic_cast<FormPolicy *>(child)) return kept->policy;
        return (new FormPolicy(page))->policy;
    }

private:
    explicit FormPolicy(QWidget *page) : QObject(page), policy(page->sizePolicy()) {}
    const QSizePolicy policy;
};

// A stacked layout leaves out of its sizes a page that ignores its own size hints both ways.
void showing(QStackedWidget *stack)
{
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        const QSizePolicy form = FormPolicy::of(page);
        const QSizePolicy policy = page == stack->currentWidget()
                                       ? form
                                       : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        if (page->sizePolicy() != policy) page->setSizePolicy(policy);
    }
    stack->updateGeometry();
}

// Lays `stack` out from its current page from now on, and again each time it shows another.
void sizeFromShown(QStackedWidget *stack)
{
    if (!stack || stack->property("sizedFromShown").toBool()) return;
    stack->setProperty("sizedFromShown", true);
    showing(stack);
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, [stack] { showing(stack); });
}

} // namespace

ShownTabWidget::ShownTabWidget(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { updateGeometry(); });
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
    sizeFromShown(findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly));
}
