#pragma once
// Widgets sized from the text they show at the Font menu's size: fields as wide as their digits,
// captions clear of the text before them, boxed texts clear of their box, charts as large as their
// texts need, and lines of text that wrap only where their page is narrower than they are.
// Kept: Qt sizes fields by seventeen "x" and charts not at all, QCPAxisTickerText draws every
// decade however crowded, and a wrapping QLabel asks for a width of its own choosing.

#include <QLabel>

#include <functional>

// A label that keeps its text on one line where its layout gives it the room, and wraps it at its
// word spaces where not: it asks for the width of its one line and needs only its widest word's.
class WrapWhereNarrowLabel : public QLabel
{
public:
    explicit WrapWhereNarrowLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    // A label that never wraps, given this one's text and looks, measures the one line.
    mutable QLabel line;
};

namespace textroom {

// Sets each caption (a label of words, not a value or a unit) that follows another label in its
// row two word spaces of its font further in: nearer, a value or unit before it reads as part of
// it ("2.92 dB Phase Margin").
void keepCaptionsApart(QWidget *root);

// Gives each boxed label two word spaces of room inside its box on each side, its lines whole.
void keepRoomInBoxes(QWidget *root);

// Gives the grids of the boxes that name one group in "columnsSharedWith" the same least width in
// each column, the widest their texts need, and grows their columns that hold a field alike: the
// boxes one above the other stand their values and units in one column each. After
// sizeFromContent.
void shareColumns(QWidget *root);

// Sizes the widgets of `root` from their font: a field given "widthInDigits" at most that many
// digits wide (that wide where its width is fixed), a label given it at least that wide; a field
// left to its layout at least as wide as its value and a digit; a widget given "leastSizeInLines"
// at least that size in lines of its text (of the text around it where it shows none); a chart
// given "leastAxesLines" as high as plotview::chartLeastHeight gives, as wide as its key axis
// title along its axes and as its decade labels side by side (as wide as high where its size is
// fixed).
void sizeFromContent(QWidget *root);

// Makes every widget and layout of `window` measure anew at the present font, hidden ones too:
// Qt's lists and labels keep least sizes measured at the old font, and hidden widgets tell no
// layout of theirs (the window's least size counts them). After the passes above.
void measureAnew(QWidget *window);

// Runs `apply` at each change of `widget`'s font from now on, a hidden widget's too, which lays
// out its text anew only once it shows: a size that follows the font at once does not hold the
// window open at a font left behind.
void onFontChange(QWidget *widget, std::function<void()> apply);

// Gives each dialog, as it shows, the room of its texts at its font (keepRoomInBoxes,
// sizeFromContent), then keeps it within its screen (screenfit::keepDialogOnScreen), and pulls it
// back onto the screen where it grows after. Once.
void keepRoomInDialogs();

} // namespace textroom
