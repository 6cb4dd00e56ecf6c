#pragma once
// Stacks and tabs that ask for the room of the face they show, not that of the largest face they
// hold: a short tab leaves the rest of its page to the chart beside it.

#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

class QLayoutItem;

// A value the form gave `widget` under `name`, kept with it the first time this is asked, before
// anything changes it: later calls give the form's value back whatever the widget holds now.
QVariant formValue(QWidget *widget, const char *name, const QVariant &now);

// Lays `stack` out from its current page from now on, and again each time it shows another.
void sizeFromShown(QStackedWidget *stack);

// A stack as wide as the page it shows needs, and as high as its pages' least sizes ask: each
// page is laid out across the room it is given, never across the widest page's width, and a
// scroll area holding the stack scrolls sideways only where the page shown needs it. Its height
// for a width, as QStackedWidget's, would be its tallest page's at that width.
class ShownStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ShownStackedWidget(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The least size of the widest and of the tallest page, whichever is shown: a window that
    // holds the stack is given that room, so that its size never depends on the pages seen.
    QSize leastOfAnyPage() const;

protected:
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // `size` as wide as `measure` finds the page shown, where there is one.
    QSize shownWidth(QSize size, QSize (QLayoutItem::*measure)() const) const;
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
