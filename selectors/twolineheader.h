#pragma once

#include <QHeaderView>

class QFontMetrics;
class QTableView;

namespace selectors {

// `text` on two lines: broken before its unit (the part in brackets at its end), or where it has
// none at the space that leaves its lines the most alike in width at `metrics`; whole where it
// has no space.
QString inTwoLines(const QString &text, const QFontMetrics &metrics);

// The column header of a selector table. A header whose text on one line is wider than its
// column's cells stands on two lines (inTwoLines), so that long captions over short numbers do
// not push the table off the side of its page; the others keep one line. The view sizes its
// columns to their header and cells (QTableView::resizeColumnsToContents) at each fill; a font
// change (selectors::showTableModel) and a sort that moves the arrow size them anew. The model's
// header texts stay as they are.
class TwoLineHeader : public QHeaderView
{
    Q_OBJECT

public:
    // Takes the place of the view's horizontal header, keeping what the form set on it.
    static void install(QTableView *view);

    // The lines the header of `logicalIndex` is drawn on at the header's font.
    QString shownText(int logicalIndex) const;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    explicit TwoLineHeader(QTableView *view);
    // The section's size for its text on `lines`.
    QSize sizeOf(int logicalIndex, const QString &lines) const;
};

} // namespace selectors
