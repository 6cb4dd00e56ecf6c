#pragma once
// Tabs that ask for the room of the tab they show, not that of the largest tab they hold: a short
// tab leaves the rest of its page to the chart beside it.

#include <QTabWidget>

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
