#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class Ui_Examples;

namespace screenfit {
class ScreenFit;
}

// The small modeless window of a running tutorial: it shows the description of the current
// example and asks the main window, through exampleNum, to set up the next or previous one.
// Stepping onto a tutorial's boundary (the next tutorial's overview, or 96) ends the
// tutorial: the main window goes back to the tutorial page and the dialog hides.
//
// Its size follows its font and its text: lines of a comfortable length at its font, wider where
// a step would not show whole at the working area's full height (and as wide on the next steps),
// and as high as the description at that width, within the area; where even so the screen is too
// small, the description scrolls in its box and the buttons stay in view. It stands beside the main
// window, which yields it room: the two never cover each other within the area.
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
    // Takes that width, or the least wider one that shows the description whole at the working
    // area's full height, two thirds of the area at most (the window beside keeps the rest), and
    // the height that shows the description whole at it, within the area.
    void fitToText();
    // The dialog's height that shows the description whole at the dialog's `width`, as the
    // screen bound asks of a dialog narrowed to the screen.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // From its showing to its hiding, the main window (its parent), kept by `fit`, leaves the
    // right of the working area to the dialog's frame, and the dialog stands beside the window
    // wherever the window moves or grows onto it. Null lets the window go (a newer dialog has it).
    void standBeside(screenfit::ScreenFit *fit);
    // The window leaves the dialog's frame width, and the dialog stands beside it.
    void takeRoom();

signals:
    void exampleNum(int exNumber);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_closeButton_clicked();
    void on_nextButton_clicked();
    void on_prevButton_clicked();
    void on_examplesButton_clicked();

private:
    // The description's height at the dialog's `width`.
    int textHeight(int width) const;
    // `least`, or the least wider width that shows the description whole at the area's full
    // height; two thirds of the area at most.
    int widthForText(int least) const;
    // Takes the `wanted` width, or as much of it as the working area leaves, and the height that
    // shows the description whole at that width, within that area; stays on it.
    void fitOnScreen(int wanted);
    // The working area: the one the main window keeps to, else the screen's.
    QRect area() const;
    // The window's room leaves the area's right `width` to the dialog.
    void leaveAside(int width);
    // The window within what the dialog leaves of the area: narrowed where wider, and moved the
    // least distance.
    void keepWindowToTheRest();
    // Just right of the window, at the height it stands, pulled back onto the area.
    void moveBeside();

    QPointer<screenfit::ScreenFit> fit;
    int taken = 0;   // the width the window leaves the dialog
    int yielded = 0; // the window's width before it left the dialog any
};
