#pragma once
// Widgets sized from their text at the Font menu's size: fields from their digits, captions and
// boxed texts clear of their neighbours, charts from their texts and every decade label (which
// QCPAxisTickerText draws however crowded), lines that wrap only where narrow.
// Kept: Qt sizes fields by 17 "x", charts not at all, and a wrapping QLabel at a width of its own.

#include <QLabel>

#include <functional>

// A label on one line where its layout gives the room, wrapped where not: it asks for its one
// line's width and needs only its widest word's.
class WrapWhereNarrowLabel : public QLabel
{
public:
    explicit WrapWhereNarrowLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    // An unwrapped twin that measures the one line.
    mutable QLabel line;
};

namespace textroom {

// Sets a caption (words, not a value or unit) after another label in its row two spaces in:
// nearer, the value before reads as part of it ("2.92 dB Phase Margin").
void keepCaptionsApart(QWidget *root);

// Sizes `root`'s widgets from their font: each boxed label two spaces inside its box on each
// side, its lines whole; by the form's properties, "widthInDigits" (a field at most, or exactly
// where fixed; a label at least), a free field its value and a digit wide, "leastSizeInLines"
// (lines of its text, or of the text around it), "leastAxesLines" (a chart
// plotview::chartLeastHeight high, as wide as its key axis title and decade labels; square where
// fixed); last, the grids naming one "columnsSharedWith" group alike columns, so boxes one above
// the other line their values and units up.
void sizeFromContent(QWidget *root);

// Has every widget of `window`, hidden ones too, measure anew at the font: lists and labels keep
// sizes of the old font. After the passes above.
void measureAnew(QWidget *window);

// Runs `apply` at each font change of `widget`, hidden too (which relays its text only as it
// shows): a size that follows at once does not hold the window at an old font's size.
void onFontChange(QWidget *widget, std::function<void()> apply);

// Sizes each dialog as it shows (sizeFromContent, then screenfit::keepDialogOnScreen), and pulls
// it back on screen where it grows after. Once.
void keepRoomInDialogs();

} // namespace textroom
