#include "selectors/selectortable.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace selectors {

namespace {

// `text` broken at the space that leaves its two lines the most alike in width; whole where it
// has none.
QString inTwoLines(const QString &text, const QFontMetrics &metrics)
{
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

// Gives each header whose text is wider than its column's values two lines: a table of long
// captions over short numbers otherwise runs off the side of its page. The header's own text
// stays as it is; only its size and alignment say how it is drawn.
void wrapHeaders(QTableView *view, QStandardItemModel *model)
{
    QHeaderView *header = view->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < model->columnCount(); ++column) {
        model->setHeaderData(column, Qt::Horizontal, QVariant(), Qt::SizeHintRole);
        if (view->isColumnHidden(column)) continue;
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = text;
        const QSize single =
            header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        const QString lines = inTwoLines(text, metrics);
        if (lines == text || static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(
                                 column) >= single.width())
            continue;
        // The style's room around the text, as it gives it to a single line.
        const QSize around = single - metrics.size(0, text);
        QSize wrapped = metrics.size(0, lines) + around;
        // A size given in the model leaves out the room of the sort arrow.
        if (header->isSortIndicatorShown())
            wrapped.rwidth() +=
                metrics.height() + header->style()->pixelMetric(QStyle::PM_HeaderMargin);
        model->setHeaderData(column, Qt::Horizontal, wrapped, Qt::SizeHintRole);
        model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter | Qt::TextWordWrap),
                             Qt::TextAlignmentRole);
    }
}

} // namespace

QStandardItem *tableCell(const QVariant &value, bool tint)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::EditRole);
    item->setTextAlignment(Qt::AlignCenter);
    if (tint) item->setBackground(QBrush(closeMatchTint(), Qt::SolidPattern));
    return item;
}

void resetTableModel(QStandardItemModel *model, const QStringList &headers)
{
    model->clear();
    model->setColumnCount(headers.size());
    model->setHorizontalHeaderLabels(headers);
    model->setSortRole(Qt::EditRole);
}

void showTableModel(QTableView *view, QStandardItemModel *model, const QList<int> &hiddenColumns)
{
    if (view->model() != model) view->setModel(model);
    view->verticalHeader()->hide();
    // Rows as high as their text at the font of the moment: the header's default height is the
    // style's, sized for about 10 pt.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->show();
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, hiddenColumns.contains(column));
    wrapHeaders(view, model);
    view->resizeColumnsToContents();
}

void sortTable(QTableView *view, int column)
{
    // The indicator alone sorts only when it moves; sorting the model as well makes the
    // order right whatever the indicator showed before.
    view->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    if (view->model()) view->model()->sort(column, Qt::AscendingOrder);
}

QString linkText(const QString &url, const QString &name)
{
    return QStringLiteral("<html><head/><body><p><a href=\"") + url +
           QStringLiteral("\"><span style=\" text-decoration: underline; color:#0000ff;\">") +
           name + QStringLiteral("</span></a></p></body></html>");
}

int firstShownRow(const QTableView *view)
{
    const int rows = view->model() ? view->model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (!view->isRowHidden(row)) return row;
    return rows;
}

} // namespace selectors
