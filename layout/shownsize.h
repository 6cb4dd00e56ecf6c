#pragma once
// Stacks and tabs that ask for the room of the face they show, not of their largest: a short tab
// leaves the rest of its page to the chart beside it.
// Kept: QTabWidget's hint is its largest tab's (tst_layout tabsLeaveTheChartWhatTheyDoNotNeed).

#include <QStackedWidget>
#include <QTabWidget>

// Asked of `widget` itself: a layout keeps its items' sizes until it relays them, and a stacked
// layout counts a hidden page as empty.
QSize leastSize(const QWidget *widget);

// Has the layouts from `item` up to `top` measure anew at once, not a level an event round.
void measureUpTo(QObject *item, const QWidget *top);

// Sizes `stack` from the page it shows, the others QSizePolicy::Ignored.
void sizeFromShown(QStackedWidget *stack);
// Where `on`, `tabs` as wide as the tab shown and as high as its tallest; else its largest.
void widthFromShown(QTabWidget *tabs, bool on);

// A tab widget sized from the tab shown.
class ShownTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit ShownTabWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tabInserted(int index) override;
};
