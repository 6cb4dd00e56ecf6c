#pragma once
// Widgets sized from their text at the Font menu's size.
// Kept: Qt sizes fields by 17 "x", charts not at all, a wrapping QLabel at a width of its own,
// and a QTextEdit at a fixed 256 x 192 px whatever its text or font.

#include <QLabel>

#include <functional>

class QTextEdit;

// On one line where its layout gives the room, wrapped where not unless the form keeps it on one
// line (a result); at least as wide as the digits the form gives it ("widthInDigits") or its text.
class WrapWhereNarrowLabel : public QLabel
{
public:
    explicit WrapWhereNarrowLabel(QWidget *parent = nullptr) : QLabel(parent) { setWordWrap(true); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // An unwrapped twin that measures the one line.
    mutable QLabel line;
};

namespace textroom {

// A caption after another label in its row two spaces in: nearer, the value before reads as part
// of it ("2.92 dB Phase Margin"). Kept: tst_layout textsReadAtEveryMenuSize.
void keepCaptionsApart(QWidget *root);

// Sizes `root`'s widgets from their font, by the form's properties "widthInDigits",
// "leastSizeInLines", "leastAxesLines" and "columnsSharedWith"; boxed labels two spaces inside.
void sizeFromContent(QWidget *root);

// After the passes above: lists and labels keep sizes of the old font, the status bar its height
// till its posted request. Kept: tst_form_c sizeLimits, tst_readable fontMenuGivesTheWindowBack.
void measureAnew(QWidget *window);

// Runs `apply` at each font change of `widget`, hidden too (which relays its text only as it
// shows): a size that follows at once does not hold the window at an old font's size.
void onFontChange(QWidget *widget, std::function<void()> apply);

// Sizes each dialog as it shows, and pulls it back on screen where it grows after. Once.
void keepRoomInDialogs();

// How high a notes box may grow: up to its text, or past it (a box that fills a tab of its own).
// Kept: tst_notesheight heightFollowsTextToItsReach (the SOA page's Advanced tab).
enum class Reach { UpToText, PastText };

// Fits `box` to its document at each change of text, width or font: the whole text from
// plotfonts::kUnscrolledBodyPoints or "wholeTextFromPoints" (pages scroll anyway), a few lines at
// least below; with "widthInChars", its first tab stop and that many characters wide. Once a box.
// Kept: tst_layout windowKeepsToItsScreen, pagesShowWholeCaptions (a fit not queued: never quiet).
void followText(QTextEdit *box, Reach reach = Reach::UpToText);

} // namespace textroom
