#pragma once
// Texts that keep their room whatever size the Font menu picks: a caption stands clear of the
// text before it in its row, a boxed text clear of its box. Their sizes follow plotfonts.

#include <QFont>
#include <QLabel>

#include <tuple>

// A label that keeps its text on one line where its layout gives it the room, and wraps it at its
// word spaces where not: it asks for the width of its one line, and needs only that of its widest
// word (a verdict, a line of instructions, on a screen narrower than they are at a large text).
class WrapWhereNarrowLabel : public QLabel
{
public:
    explicit WrapWhereNarrowLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    // The last size asked, and the text, font and margins it was measured for.
    mutable std::tuple<QString, QFont, QMargins> hintFor;
    mutable QSize hint;
};

namespace textroom {

// Sets each caption (a label of words, not a value or a unit) that follows another label in its
// row of a layout two word spaces of its font further in: nearer, a value or unit before it reads
// as part of it ("2.92 dB Phase Margin"). Run again when the font changes.
void keepCaptionsApart(QWidget *root);

// Gives each boxed label two word spaces of room inside its box on each side, and a least width
// that keeps each of its lines whole.
void keepRoomInBoxes(QWidget *root);

// Gives the grids of the boxes that name the same group in their "columnsSharedWith" property
// the same least width in each column, the widest their texts need at the present font (a field,
// its least width), and grows the columns that hold a field alike in all of them: boxes one above
// the other then stand their values and units in one column each, however wide the column they
// share. Run again when the font changes, after sizeFromContent.
void shareColumns(QWidget *root);

// Sizes the fields and charts of `root` from their font: a field the form gives a
// "widthInDigits" is at most that many digits wide (and that wide where its width is fixed), a
// label given it (a readout, a wrapped caption) at least that wide; a field left to its layout at
// least as wide as its value and a digit; a chart given "leastAxesLines" is at least as high as
// its value axis holding that many lines of tick labels with its other texts (and as wide, where
// its size is fixed). A widget whose size no text of its own gives (a picture, a colour swatch, a
// table of rows, a button drawn as a diagram) and that the form gives "leastSizeInLines" is at
// least that size, width by height, in lines of the text around it (of its own font, where it
// shows a text), so that it grows with its neighbours' texts. A field of fixed width spanning
// columns of a grid that hold nothing of their own widens its grid no more than its own row asks.
// Run when the font changes.
void sizeFromContent(QWidget *root);

// Makes every widget and layout of `window` measure anew at the present font, those of hidden
// pages and tabs too, which the window's least size counts and which keep the sizes of their last
// layout until they show; then the window's least size is the new text's once its layout is
// activated. Run when the font changes, after the passes that set sizes from it.
void measureAnew(QWidget *window);

// Gives each dialog, as it shows, the room of the window's own texts at the font it shows with
// (keepRoomInBoxes, sizeFromContent), then keeps it within its screen
// (screenfit::keepDialogOnScreen). Once for the application.
void keepRoomInDialogs();

} // namespace textroom
