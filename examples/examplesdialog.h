#pragma once

#include <QDialog>

#include <functional>

class Ui_Examples;

// The small modeless window of a running tutorial: it shows the description of the current
// example and asks the main window, through exampleNum, to set up the next or previous one.
// Stepping onto a tutorial's boundary (the next tutorial's overview, or 96) ends the
// tutorial: the main window goes back to the tutorial page and the dialog hides.
//
// Its size follows its font and its text: lines of a comfortable length at its font, and as high
// as the description at that width, within the working area of its screen; where the screen is
// too small, the description scrolls in its box and the buttons stay in view.
class Examples : public QDialog
{
    Q_OBJECT

public:
    explicit Examples(QWidget *parent = nullptr);
    ~Examples() override;

    Ui_Examples *ui = nullptr;
    int currentExample = 0; // written only by showDescription
    // Asked before Next or Previous sets up example n; false leaves the dialog and the window as
    // they are (the user kept changes the step would replace). Unset: every step goes on.
    std::function<bool(int n)> mayStepTo;

    void showDescription(int n);

    // The size that shows the description whole in lines of a comfortable length at the
    // dialog's font, the screen left aside.
    QSize sizeHint() const override;
    // Takes that size, or as much of it as the working area of its screen leaves.
    void fitToText();
    // The dialog's height that shows the description whole at the dialog's `width`, as the
    // screen bound asks of a dialog narrowed to the screen.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void exampleNum(int exNumber);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_closeButton_clicked();
    void on_nextButton_clicked();
    void on_prevButton_clicked();
    void on_examplesButton_clicked();

private:
    // The description's height at the dialog's `width`.
    int textHeight(int width) const;
    // Takes the `wanted` width, or as much of it as the working area of the screen leaves, and
    // the height that shows the description whole at that width, within that area; stays on it.
    void fitOnScreen(int wanted);
};
