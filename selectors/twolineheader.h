#pragma once

#include <QHeaderView>
#include <QVector>

class QFontMetrics;
class QTableView;

namespace selectors {

// `text` on two lines: broken before its unit (the part in brackets at its end), or where it has
// none at the space that leaves its lines the most alike in width at `metrics`; whole where it
// has no space.
QString inTwoLines(const QString &text, const QFontMetrics &metrics);

// The column header of a selector table. A header whose text on one line is wider than its
// column's cells stands on two lines (inTwoLines), so that long captions over short numbers do
// not push the table off the side of its page; the others keep one line. Which headers stand on
// two lines is decided with the columns' sizes (fitColumns) at each fill, font change
// (selectors::showRows) and sort that moves the arrow, and held until the next: a header is
// measured far more often than its cells change, and each decision measures every cell of its
// column. The model's header texts stay as they are.
class TwoLineHeader : public QHeaderView
{
    Q_OBJECT

public:
    // Takes the place of the view's horizontal header, keeping what the form set on it.
    static void install(QTableView *view);

    // The lines the header of `logicalIndex` is drawn on at the header's font: as last decided,
    // or, for a text not decided on yet, as its cells now leave it.
    QString shownText(int logicalIndex) const;
    // Decides each header's lines from its column's cells as they are now and sizes the columns
    // to their header and cells (QTableView::resizeColumnsToContents).
    void fitColumns();

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    explicit TwoLineHeader(QTableView *view);
    // The section's size for its text on `lines`.
    QSize sizeOf(int logicalIndex, const QString &lines) const;
    QString headerText(int logicalIndex) const;

    struct Decided
    {
        QString text, lines;
    };
    QVector<Decided> decided; // by logical index, at the last fitColumns
};

} // namespace selectors
