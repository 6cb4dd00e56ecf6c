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

// Lines kept in view where the page fits unscrolled.
constexpr int kLeastLines = 6;

void fit(QTextEdit *box, Reach reach)
{
    const QTextDocument *document = box->document();
    const QMargins margins = box->contentsMargins();
    // A box with "widthInChars" stands in a column of its own: its indented lines whole, room kept
    // for its scroll bar.
    if (const int chars = box->property("widthInChars").toInt(); chars > 0)
        box->setMinimumWidth(int(std::ceil(document->defaultTextOption().tabStopDistance() +
                                           chars * QFontMetricsF(box->font()).averageCharWidth() +
                                           2 * document->documentMargin())) +
                             margins.left() + margins.right() +
                             box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                       box->verticalScrollBar()));
    const int height = int(std::ceil(document->size().height())) + margins.top() + margins.bottom();
    const int fewLines = int(std::ceil(2 * document->documentMargin())) +
                         kLeastLines * box->fontMetrics().lineSpacing() + margins.top() +
                         margins.bottom();
    const bool unscrolled = box->font().pointSizeF() < plotfonts::kUnscrolledBodyPoints;
    box->setMinimumHeight(unscrolled ? std::min(height, fewLines) : height);
    // The text's height before the charts beside take more than their least.
    box->setMaximumHeight(reach == Reach::UpToText ? height : QWIDGETSIZE_MAX);
}

} // namespace

void followText(QTextEdit *box, Reach reach)
{
    // Runs before the box hands the font to its document: the Font menu's pass sizes the window
    // by this fit.
    textroom::onFontChange(box, [box, reach] {
        box->document()->setDefaultFont(box->font());
        fit(box, reach);
    });
    // Queued: notes are appended a line at a time, and the page is laid out once for them all.
    QObject::connect(box->document()->documentLayout(),
                     &QAbstractTextDocumentLayout::documentSizeChanged, box,
                     [box, reach] { fit(box, reach); }, Qt::QueuedConnection);
    fit(box, reach);
}

} // namespace notesheight
