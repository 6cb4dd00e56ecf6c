#pragma once
// Texts that keep their room whatever size the Font menu picks: a caption stands clear of the
// text before it in its row, a boxed text clear of its box. Their sizes follow plotfonts.

class QWidget;

namespace textroom {

// Sets each caption (a label of words, not a value or a unit) that follows another label in its
// row of a layout two word spaces of its font further in: nearer, a value or unit before it reads
// as part of it ("2.92 dB Phase Margin"). Run again when the font changes.
void keepCaptionsApart(QWidget *root);

// Gives each boxed label two word spaces of room inside its box on each side, and a least width
// that keeps each of its lines whole.
void keepRoomInBoxes(QWidget *root);

// Gives the grids of the boxes that name the same group in their "columnsSharedWith" property
// the same least width in each column, the widest their texts need at the present font: boxes
// one above the other then stand their values and units in one column each. Run again when the
// font changes.
void shareColumns(QWidget *root);

// Grows the sizes in pixels the form gives the fields of `root` (value fields, number boxes,
// drop-down lists: their widths) and its charts with their font: the form's sizes hold their
// values and texts at 10 pt, and stay the least at smaller sizes. Run when the font changes.
void keepFormSizesWithFont(QWidget *root);

// Makes the widgets of `root` that keep a size measured at an earlier font (drop-down lists,
// labels with no text) measure it anew. Run when the font changes.
void measureAfresh(QWidget *root);

// Makes every layout of `root` measure its widgets anew. A widget tells its layout of a new size
// only while it is shown, so a hidden page or tab would otherwise keep the sizes of its last
// layout; the window's least size counts hidden pages too. Run once the pages are filled and
// when the font changes.
void measureHiddenAnew(QWidget *root);

// Gives each dialog, as it shows, the room of the window's own texts: its fields' widths and its
// boxed texts' room at the font it shows with (keepFormSizesWithFont, keepRoomInBoxes), and each
// field the width of its value at the least; then keeps it within its screen
// (screenfit::keepDialogOnScreen). Once for the application.
void keepRoomInDialogs();

} // namespace textroom
