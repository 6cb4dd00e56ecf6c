#pragma once
// Notes, warnings and descriptions that show whole: a box of text as high as its text at the
// width it has, at any font, taken before the page's charts grow past their least height. A page
// without that room keeps a few lines of the text in view and scrolls the rest inside its box.

class QTextEdit;

namespace notesheight {

// Makes `box` as high as its document where its page has room, from now on: at each change of its text, its width or
// its font. Once per box.
void followText(QTextEdit *box);

} // namespace notesheight
