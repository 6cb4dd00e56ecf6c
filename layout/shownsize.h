#pragma once
// Stacks and tabs that ask for the room of the face they show, not that of the largest face they
// hold: a short tab leaves the rest of its page to the chart beside it.

#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

// The least size of `widget`, asked of it: a layout keeps its items' sizes until it lays them out
// again, and a stacked layout counts a hidden page as empty.
QSize leastSize(const QWidget *widget);

// Has the layouts from `item` up to `top` measure anew at once: a layout keeps the sizes it found,
// and the item of a widget those of the widget, until a change climbs to them, a level an event
// round.
void measureUpTo(QObject *item, const QWidget *top);

// A value the form gave `widget` under `name`, kept with it the first time this is asked, before
// anything changes it: later calls give the form's value back whatever the widget holds now.
QVariant formValue(QWidget *widget, const char *name, const QVariant &now);

// Lays `stack` out from its current page from now on, and again each time it shows another.
void sizeFromShown(QStackedWidget *stack);
// Lays `tabs` out, where `on`, as wide as the tab it shows and as high as its tallest tab: a tab
// whose width the screen holds is not made to scroll sideways by a wider one. Else as wide as its
// widest tab, as QTabWidget does.
void widthFromShown(QTabWidget *tabs, bool on);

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
