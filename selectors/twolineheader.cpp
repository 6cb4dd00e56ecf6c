#include "selectors/twolineheader.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace selectors {

QString inTwoLines(const QString &text, const QFontMetrics &metrics)
{
    const int unit = text.lastIndexOf(QLatin1String(" ("));
    if (unit > 0 && text.endsWith(QLatin1Char(')')))
        return text.left(unit) + QLatin1Char('\n') + text.mid(unit + 1);
    QString best = text;
    int widest = metrics.horizontalAdvance(text);
    for (int at = text.indexOf(QLatin1Char(' ')); at >= 0;
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = text.left(at), second = text.mid(at + 1);
        const int width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < widest) {
            widest = width;
            best = first + QLatin1Char('\n') + second;
        }
    }
    return best;
}

TwoLineHeader::TwoLineHeader(QTableView *view) : QHeaderView(Qt::Horizontal, view)
{
    // The arrow moves to the column sorted by, which takes its room from the one it leaves.
    connect(this, &QHeaderView::sortIndicatorChanged, this, &TwoLineHeader::fitColumns);
}

void TwoLineHeader::install(QTableView *view)
{
    const QHeaderView *form = view->horizontalHeader();
    if (qobject_cast<const TwoLineHeader *>(form)) return;
    auto *header = new TwoLineHeader(view);
    header->setVisible(!form->isHidden());
    header->setCascadingSectionResizes(form->cascadingSectionResizes());
    header->setDefaultSectionSize(form->defaultSectionSize());
    header->setHighlightSections(form->highlightSections());
    header->setSortIndicatorShown(form->isSortIndicatorShown());
    header->setStretchLastSection(form->stretchLastSection());
    // Drawn on the lines it is measured on: broken where they are, never cut short.
    header->setDefaultAlignment(Qt::Alignment(int(form->defaultAlignment()) | Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    view->setHorizontalHeader(header);
}

QString TwoLineHeader::headerText(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

QString TwoLineHeader::shownText(int logicalIndex) const
{
    const QString text = headerText(logicalIndex);
    if (logicalIndex < decided.size() && !text.isNull() && decided.at(logicalIndex).text == text)
        return decided.at(logicalIndex).lines;
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (!view || view->sizeHintForColumn(logicalIndex) >= sizeOf(logicalIndex, text).width())
        return text;
    return inTwoLines(text, fontMetrics());
}

QSize TwoLineHeader::sizeOf(int logicalIndex, const QString &lines) const
{
    // The style's room about the text, and beside it for the sort arrow, as it gives it to the
    // widest line alone; then as high as the lines. At the font the header is drawn at, where
    // QHeaderView measures at its bold: the lines are broken where they are measured.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QStringList parts = lines.split(QLatin1Char('\n'));
    option.text = *std::max_element(
        parts.cbegin(), parts.cend(), [&option](const QString &a, const QString &b) {
            return option.fontMetrics.horizontalAdvance(a) <
                   option.fontMetrics.horizontalAdvance(b);
        });
    // Room for the sort arrow on the one section that shows it, where QHeaderView gives every
    // section that room: a row of short numbers under long captions would not fit its page.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    const QSize widest =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    const int taller = option.fontMetrics.size(0, lines).height() -
                       option.fontMetrics.size(0, option.text).height();
    return QSize(widest.width(), widest.height() + taller);
}

void TwoLineHeader::fitColumns()
{
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (!view) return;
    // Each column's cells measured once, for its header's lines and its width, which then is what
    // QTableView::resizeColumnsToContents would give it. A hidden column is decided on as it shows.
    QVector<Decided> now(count());
    QVector<int> cells(count(), -1);
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section)) continue;
        const QString text = headerText(section);
        cells[section] = view->sizeHintForColumn(section);
        now[section] = {text, cells.at(section) >= sizeOf(section, text).width()
                                  ? text
                                  : inTwoLines(text, fontMetrics())};
    }
    decided = now;
    for (int section = 0; section < count(); ++section)
        if (cells.at(section) >= 0)
            resizeSection(section, qBound(minimumSectionSize(),
                                          std::max(cells.at(section), sectionSizeHint(section)),
                                          maximumSectionSize()));
}

QSize TwoLineHeader::sectionSizeFromContents(int logicalIndex) const
{
    return sizeOf(logicalIndex, shownText(logicalIndex));
}

} // namespace selectors
