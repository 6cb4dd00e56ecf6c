#pragma once
// Stacks and tabs that ask for the room of the face they show, not that of the largest face they
// hold: a short tab leaves the rest of its page to the chart beside it.

#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

// A value the form gave `widget` under `name`, kept with it the first time this is asked, before
// anything changes it: later calls give the form's value back whatever the widget holds now.
QVariant formValue(QWidget *widget, const char *name, const QVariant &now);

// Lays `stack` out from its current page from now on, and again each time it shows another.
void sizeFromShown(QStackedWidget *stack);

// A stack whose height follows its pages' least sizes alone. QStackedWidget's height for a width
// is that of its tallest page at that width, which a scroll area holding it would keep.
class ShownStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

// A tab widget whose sizes are those of the tab shown. QTabWidget's own sizes are those of its
// largest tab, whichever is shown.
class ShownTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit ShownTabWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tabInserted(int index) override;
};
