#pragma once

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include <cmath>

// A details box that holds fewer lines than its text shows whole lines at either end it scrolls
// to: the room below its last whole line is left blank, in the box's own colour. At the window's
// own sizes the three-phase details cannot have their text's height: at 10 pt in 1366 x 720 the
// column under the inputs (250 px at least) holds 601 px, and the tab bar and check boxes take
// 140 px of what is left, where the text needs up to 316 px; the graphs beside keep the other
// column. So the box scrolls, and a line cut across at its edge would read as a fault.
class WholeLinesBrowser : public QTextBrowser
{
public:
    explicit WholeLinesBrowser(QWidget *parent = nullptr) : QTextBrowser(parent)
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        // A text that arrives after the box was laid out, and a new font's line height.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { keepWholeLines(); });
    }

protected:
    // The view's resize, which follows the box's and its margins' (delivered as the box shows).
    void resizeEvent(QResizeEvent *event) override
    {
        // A box at its end, as a new text leaves it (one with no scroll counts), stays there.
        QScrollBar *bar = verticalScrollBar();
        const bool atEnd = bar->value() == bar->maximum();
        QTextBrowser::resizeEvent(event);
        if (atEnd) bar->setValue(bar->maximum());
        keepWholeLines();
    }

private:
    void keepWholeLines()
    {
        const QTextDocument *text = document();
        const int room = contentsRect().height();
        const QTextLayout *first = text->firstBlock().layout();
        int blank = 0;
        // A text the box shows whole keeps all its room.
        const qreal line = first && first->lineCount() > 0 ? first->lineAt(0).height() : 0;
        if (text->size().height() > room && line > 0) {
            const qreal margin = text->documentMargin();
            const int lines = std::max(1, int((room - margin) / line));
            blank = std::max(0, room - int(std::ceil(margin + lines * line)));
        }
        if (blank != viewportMargins().bottom()) setViewportMargins(0, 0, 0, blank);
    }
};
