#include "layout/notesheight.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace notesheight {

namespace {

void fit(QTextEdit *box)
{
    const double text = box->document()->size().height();
    if (!std::isfinite(text)) return;
    const QMargins margins = box->contentsMargins();
    int height = int(std::ceil(text)) + margins.top() + margins.bottom();
    // A line too long to break makes room for its scroll bar below.
    if (box->lineWrapMode() == QTextEdit::NoWrap && box->horizontalScrollBar()->maximum() > 0)
        height += box->horizontalScrollBar()->sizeHint().height();
    if (box->minimumHeight() != height) box->setMinimumHeight(height);
    if (box->maximumHeight() != height) box->setMaximumHeight(height);
}

} // namespace

void followText(QTextEdit *box)
{
    if (!box) return;
    // The document lays itself out anew at each change of its text, of the box's width and of
    // its font, and then says what size it has.
    QObject::connect(box->document()->documentLayout(),
                     &QAbstractTextDocumentLayout::documentSizeChanged, box, [box] { fit(box); });
    fit(box);
}

} // namespace notesheight
