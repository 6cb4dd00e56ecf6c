#include "selectors/selectortable.h"

#include "layout/plotfonts.h"
#include "layout/textroom.h"
#include "selectors/twolineheader.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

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
    TwoLineHeader::install(view);
    if (view->model() != model) {
        view->setModel(model);
        // The Font menu's font reaches a table with a style sheet before or after its headers: the
        // last of the three to take it measures them all at it, its columns and its least height.
        // Kept: tst_layout sizesFollowTheFont (HStable 212 px high at 10 pt, back from 24 pt);
        // the columns: sameWindowWhateverTheDesktopFont, pagesScrollByTheirOwnNeed.
        const QWidgetList watched{view, view->horizontalHeader(), view->verticalHeader()};
        for (QWidget *w : watched)
            textroom::onFontChange(w, [view] {
                view->resizeColumnsToContents();
                keepRowsInView(view);
            });
    }
    view->verticalHeader()->hide();
    // Rows as high as their text at the font of the moment: the header's default height is the
    // style's, sized for about 10 pt.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->show();
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, hiddenColumns.contains(column));
    view->resizeColumnsToContents();
}

void sortTable(QTableView *view, int column)
{
    // The indicator alone sorts only when it moves; sorting the model as well makes the
    // order right whatever the indicator showed before.
    view->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    if (view->model()) view->model()->sort(column, Qt::AscendingOrder);
    keepRowsInView(view);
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
    picture->setStyleSheet(partName.isEmpty() ? QString()
                                              : QStringLiteral("image: url(:/KestLinear/") +
                                                    pictureFile + QStringLiteral(")"));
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
