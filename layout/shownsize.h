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

// Has `widget` measure its hint anew: a QLabel keeps its hint, grown to its least size then, until
// its text or contents change; a QComboBox keeps its least size until its style changes.
void forgetHint(QWidget *widget);

// Sizes `faces`, a stack or a tab widget, from the face it shows: the others' sizes ignored
// across `ignored` (QSizePolicy::Ignored), at once and at each change of face.
void sizeFromShown(QWidget *faces, Qt::Orientations ignored = Qt::Horizontal | Qt::Vertical);

// A tab widget sized from the tab shown.
class ShownTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;
    QSize sizeHint() const override;

protected:
    void tabInserted(int index) override;
    bool event(QEvent *event) override;

private:
    QSize barHint; // as it last laid its bar out
};
