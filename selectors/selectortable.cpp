#include "selectors/selectortable.h"

#include "layout/plotfonts.h"
#include "layout/textroom.h"
#include "selectors/twolineheader.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <numeric>

namespace selectors {

namespace {

// The least height of a table: its header and a few of its rows up to kUnscrolledBodyPoints,
// where its page may fit its screen unscrolled; above it, where the page scrolls anyway, enough
// rows to compare parts by and room for the scroll bar of columns wider than the page, the page
// scrolling further.
void keepRowsInView(QTableView *view)
{
    if (!view->model()) return;
    const bool scrolls = view->font().pointSizeF() > plotfonts::kUnscrolledBodyPoints;
    int shown = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown += !view->isRowHidden(row);
    const int rows = std::min(scrolls ? 10 : 3, shown);
    // A row holds one line of text, as high as its vertical header makes it: its cells may still
    // stand in the columns of the last font.
    const int row = rows > 0 ? view->verticalHeader()->sectionSizeHint(firstShownRow(view)) : 0;
    const int bar = scrolls ? view->horizontalScrollBar()->sizeHint().height() : 0;
    view->setMinimumHeight(2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height() +
                           rows * row + bar);
}

// Whether the model's rows stand as a stable sort by the column leaves them, which then moves
// nothing (a sort moves each hidden row of the views, and the view draws the table again).
bool inOrder(const QAbstractItemModel *model, int column)
{
    const auto *items = qobject_cast<const QStandardItemModel *>(model);
    if (!items) return !model;
    for (int row = 1; row < items->rowCount(); ++row)
        if (*items->item(row, column) < *items->item(row - 1, column)) return false;
    return true;
}

// The headers' lines and the columns.
void fitColumns(QTableView *view)
{
    if (auto *header = qobject_cast<TwoLineHeader *>(view->horizontalHeader()))
        header->fitColumns();
    else
        view->resizeColumnsToContents();
}

// Rows as high as their text at the font of the moment (the header's default height is the
// style's, sized for about 10 pt), measured here once: a header resizing its rows to their
// contents by itself measures every cell again at each layout, sort and change of row. Then the
// least height, which holds the header.
void fitRows(QTableView *view)
{
    view->resizeRowsToContents();
    keepRowsInView(view);
}

// Each cell drawn as the view draws it above its grid, with the grid's right and bottom edge of
// the cell over it, in place of the view's grid: Qt's raster engine draws the lines of a painter
// that sets no clip a span per pixel, and the view's grid took twice its cells' time to draw (2.5
// ms a drawing at 10 pt). The view, drawing no grid, gives each cell one pixel more each way,
// which holds the grid's edges; the cell's size counts them, as the view's grid does.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        cell.rect.adjust(0, 0, -1, -1);
        QStyledItemDelegate::paint(painter, cell, index);
        const QColor grid = gridColor(option.widget, option);
        painter->fillRect(QRect(option.rect.right(), option.rect.top(), 1, option.rect.height()),
                          grid);
        painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                          grid);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(1, 1);
    }

    static QColor gridColor(const QWidget *view, const QStyleOption &option)
    {
        return QColor::fromRgba(
            QRgb(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    }
};

// The cells draw the grid where its colour is opaque: one a little transparent would show the
// row's background under it, which the view's grid leaves out.
void drawGridByCells(QTableView *view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    if (!view->showGrid() || GridCellDelegate::gridColor(view, option).alpha() != 255) return;
    view->setItemDelegate(new GridCellDelegate(view));
    view->setShowGrid(false);
}

// Where each row of the list stands in the model once filled.
QVector<int> fillTableModel(QStandardItemModel *model, const QStringList &headers,
                            const QVector<QList<QStandardItem *>> &rows, int sortColumn)
{
    QVector<int> placed(rows.size());
    std::iota(placed.begin(), placed.end(), 0);
    const bool sameShape =
        model->rowCount() == rows.size() && model->columnCount() == headers.size() &&
        std::all_of(rows.cbegin(), rows.cend(), [&headers](const QList<QStandardItem *> &cells) {
            return cells.size() == headers.size();
        });
    if (!sameShape) {
        model->clear();
        model->setColumnCount(headers.size());
        model->setHorizontalHeaderLabels(headers);
        model->setSortRole(Qt::EditRole);
        for (const QList<QStandardItem *> &cells : rows)
            model->appendRow(cells);
        return placed;
    }
    model->setHorizontalHeaderLabels(headers);
    // The order a new model takes once sorted: by the sort column, rows of equal value in list
    // order. Where the model's rows stand in it already they keep their places: a model sorted
    // anew hides each hidden row of its views again, and the view draws the table a second time.
    QVector<int> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&rows, sortColumn](int a, int b) {
        return *rows.at(a).at(sortColumn) < *rows.at(b).at(sortColumn);
    });
    bool standing = true;
    for (int row = 0; row < rows.size() && standing; ++row)
        standing = model->item(row, 0)->data(Qt::EditRole) ==
                   rows.at(sorted.at(row)).at(0)->data(Qt::EditRole);
    if (standing) {
        for (int row = 0; row < rows.size(); ++row)
            placed[sorted.at(row)] = row;
    } else {
        model->sort(0, Qt::AscendingOrder); // back in list order, as a new model starts
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < headers.size(); ++column) {
            const std::unique_ptr<QStandardItem> cell(rows.at(row).at(column));
            QStandardItem *kept = model->item(placed.at(row), column);
            // The roles tableCell gives; a value that stays tells no view.
            for (const int role :
                 {int(Qt::EditRole), int(Qt::TextAlignmentRole), int(Qt::BackgroundRole)}) {
                const QVariant value = cell->data(role);
                if (value != kept->data(role)) kept->setData(value, role);
            }
        }
    }
    return placed;
}

void showTableModel(QTableView *view, QStandardItemModel *model, const QList<int> &hiddenColumns)
{
    TwoLineHeader::install(view);
    if (view->model() != model) {
        view->setModel(model);
        drawGridByCells(view);
        // The Font menu's font reaches a table with a style sheet before or after its headers: the
        // last of the three to take it measures them all at it, its columns and its least height.
        // Kept: tst_layout sizesFollowTheFont (HStable 212 px high at 10 pt, back from 24 pt);
        // the columns: sameWindowWhateverTheDesktopFont, pagesScrollByTheirOwnNeed.
        const QWidgetList watched{view, view->horizontalHeader(), view->verticalHeader()};
        for (QWidget *w : watched)
            textroom::onFontChange(w, [view] {
                fitColumns(view);
                fitRows(view);
            });
    }
    view->verticalHeader()->hide();
    view->horizontalHeader()->show();
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, hiddenColumns.contains(column));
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

void showRows(QTableView *view, QStandardItemModel *model, const QStringList &headers,
              const QVector<QList<QStandardItem *>> &rows, const QVector<bool> &hidden,
              const QList<int> &hiddenColumns, int sortColumn)
{
    const QVector<int> placed = fillTableModel(model, headers, rows, sortColumn);
    showTableModel(view, model, hiddenColumns);
    for (int row = 0; row < rows.size(); ++row)
        view->setRowHidden(placed.at(row), hidden.at(row));
    sortTable(view, sortColumn);
}

void sortTable(QTableView *view, int column)
{
    // The indicator alone sorts, and fits the columns, only when it moves; sorting the model as
    // well makes the order right whatever the indicator showed before.
    QHeaderView *header = view->horizontalHeader();
    const bool moves = header->sortIndicatorSection() != column ||
                       header->sortIndicatorOrder() != Qt::AscendingOrder;
    header->setSortIndicator(column, Qt::AscendingOrder);
    if (!inOrder(view->model(), column)) view->model()->sort(column, Qt::AscendingOrder);
    if (!moves) fitColumns(view);
    fitRows(view);
}

void showPicture(QLabel *label, const QString &file)
{
    const QString sheet = QStringLiteral("image: url(:/KestLinear/") + file + QLatin1Char(')');
    if (label->styleSheet() != sheet) label->setStyleSheet(sheet);
}

QString linkText(const QString &url, const QString &name)
{
    return QStringLiteral("<html><head/><body><p><a href=\"") + url +
           QStringLiteral("\"><span style=\" text-decoration: underline; color:#0000ff;\">") +
           name + QStringLiteral("</span></a></p></body></html>");
}

void showChosenPart(QLabel *picture, const QString &pictureFile, QLabel *name, const QString &url,
                    const QString &partName)
{
    if (!partName.isEmpty())
        showPicture(picture, pictureFile);
    else if (!picture->styleSheet().isEmpty())
        picture->setStyleSheet(QString());
    name->setText(linkText(url, partName));
    name->setTextFormat(Qt::RichText);
}

int firstShownRow(const QTableView *view)
{
    const int rows = view->model() ? view->model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (!view->isRowHidden(row)) return row;
    return rows;
}

} // namespace selectors
