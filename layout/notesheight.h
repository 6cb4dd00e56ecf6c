#pragma once
// Notes, warnings and descriptions that show whole: a box of text as high as its text at the
// width it has, at any font, taken before the page's charts grow past their least height. Below
// plotfonts::kUnscrolledBodyPoints, where a page fits its screen unscrolled, a page without that
// room keeps a few lines of the text in view and scrolls the rest inside its box; from that body
// on, where a page scrolls anyway, the box shows its whole text and the page scrolls further.
// A box that stands in a column of its own is as wide as the lines the form asks for.

class QTextEdit;

namespace notesheight {

// How high a box may grow: no higher than its text, or on into whatever room its page leaves (a
// box that fills a tab of its own).
enum class Reach { UpToText, PastText };

// Makes `box` as high as its document where its page has room (see `Reach`), from now on: at each
// change of its text, its width or its font; and, where the form gives it "widthInChars", at least
// as wide as its first tab stop and that many characters of its font. Once per box.
void followText(QTextEdit *box, Reach reach = Reach::UpToText);

} // namespace notesheight
