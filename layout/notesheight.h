#pragma once
// Notes and descriptions as high as their text at their width, before the charts beside grow.
// Below plotfonts::kUnscrolledBodyPoints (pages fit unscrolled) a few lines at least, the rest
// scrolled in the box; from it on (pages scroll anyway) the whole text.
// Kept: a QTextEdit asks for a fixed 256 x 192 px, whatever its text or font.

class QTextEdit;

namespace notesheight {

// How high a box may grow: up to its text, or past it (a box that fills a tab of its own).
enum class Reach { UpToText, PastText };

// Fits `box` to its document from now on, at each change of text, width or font; where the form
// gives "widthInChars", at least its first tab stop and that many characters wide. Once per box.
void followText(QTextEdit *box, Reach reach = Reach::UpToText);

} // namespace notesheight
