#include "layout/notesheight.h"

#include "layout/plotfonts.h"
#include "layout/textroom.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace notesheight {

namespace {

// The lines a long text keeps in view where its page fits unscrolled.
constexpr int kLeastLines = 6;

// A box given "widthInChars" stands in a column of its own: its indented lines stand whole, with
// room for its scroll bar where the page has too little height for its text.
void fitWidth(QTextEdit *box)
{
    const int chars = box->property("widthInChars").toInt();
    if (chars <= 0) return;
    const QTextDocument *document = box->document();
    const QMargins margins = box->contentsMargins();
    const int width =
        int(std::ceil(document->defaultTextOption().tabStopDistance() +
                      chars * QFontMetricsF(box->font()).averageCharWidth() +
                      2 * document->documentMargin())) +
        margins.left() + margins.right() +
        box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box->verticalScrollBar());
    box->setMinimumWidth(width);
}

void fit(QTextEdit *box, Reach reach)
{
    fitWidth(box);
    const double text = box->document()->size().height();
    if (!std::isfinite(text)) return;
    const QMargins margins = box->contentsMargins();
    const int height = int(std::ceil(text)) + margins.top() + margins.bottom();
    // Below kUnscrolledBodyPoints a page fits its screen unscrolled where its long text scrolls
    // inside its box from a few lines on; from it on a page scrolls on every screen but the
    // largest, which has room for the whole text, and the box shows it whole instead.
    int least = height;
    if (box->font().pointSizeF() < plotfonts::kUnscrolledBodyPoints)
        least = std::min(height, int(std::ceil(2 * box->document()->documentMargin())) +
                                     kLeastLines * box->fontMetrics().lineSpacing() +
                                     margins.top() + margins.bottom());
    box->setMinimumHeight(least);
    // With room, the box takes the height of its text before the charts beside it take more than
    // their least (their size hint).
    box->setMaximumHeight(reach == Reach::UpToText ? height : QWIDGETSIZE_MAX);
}


} // namespace

void followText(QTextEdit *box, Reach reach)
{
    if (!box) return;
    // The watcher runs before the box hands its new font to its document: the fit at the new
    // font, at once, is the one the Font menu's pass sizes the window by.
    textroom::onFontChange(box, [box, reach] {
        box->document()->setDefaultFont(box->font());
        fit(box, reach);
    });
    // The document lays itself out anew at each change of its text, of the box's width and of
    // its font, and then says what size it has: at each append of a page's notes, which are
    // written a line at a time. The box is fitted once they are all written, in the next round
    // of events, so that the page is laid out for the notes it shows, not once a line.
    QObject::connect(box->document()->documentLayout(),
                     &QAbstractTextDocumentLayout::documentSizeChanged, box,
                     [box, reach] { fit(box, reach); }, Qt::QueuedConnection);
    fit(box, reach);
}

} // namespace notesheight
