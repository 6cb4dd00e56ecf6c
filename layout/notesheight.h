#pragma once
// Notes, warnings and descriptions that show whole: a box of text as high as its text at the
// width it has, at any font, so that the page's charts give up their height before a line of a
// note is hidden. A page without the room for it scrolls as a whole.

class QTextEdit;

namespace notesheight {

// Makes `box` as high as its document, from now on: at each change of its text, its width or
// its font. Once per box.
void followText(QTextEdit *box);

} // namespace notesheight
