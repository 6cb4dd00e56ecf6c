#pragma once

#include <QColor>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// What the three selector tables share on screen: centred cells that keep numbers as numbers
// (so a click on a header sorts numerically), the tint of a close match, and the hidden
// columns of the list index and the price.
namespace selectors {

// The yellow of a close match, as in the page legends.
inline QColor closeMatchTint()
{
    return QColor(255, 255, 160);
}

// A centred cell holding `value` in the edit role; tinted as a close match when asked.
QStandardItem *tableCell(const QVariant &value, bool tint = false);

// Shows rows of cells (tableCell's), in list order, the first cell of each holding its place in
// the list, under the header texts: the model sorts by the edit role; the view, given its model
// and its header (TwoLineHeader) once, hides its vertical header, the listed columns and the rows
// `hidden` marks, and sorts by `sortColumn` (sortTable). Rows as high as their text, and columns
// fitted to their header and cells, once the fill is sorted and again at every later font.
// A model of as many rows and columns keeps its cells, each taking the new one's values where
// they differ (the new cells are deleted), and its rows' order where the sort would leave it: a
// model cleared and filled anew resets its views' columns, rows and scroll bars, and a model
// sorted anew hides each hidden row again, which lay the page out again and draw the table a
// second time.
void showRows(QTableView *view, QStandardItemModel *model, const QStringList &headers,
              const QVector<QList<QStandardItem *>> &rows, const QVector<bool> &hidden,
              const QList<int> &hiddenColumns, int sortColumn);

// Sorts the rows by the column, ascending, with the header's indicator on it. The sort is
// stable: equal prices keep the order they had. After each fill, once its rows are hidden: the
// columns fitted to their header and cells, once, and the view's least height holding a few of
// the rows shown (ten above plotfonts::kUnscrolledBodyPoints, where its page scrolls anyway), at
// this font and each later.
void sortTable(QTableView *view, int column);

// The compiled-in picture `file` (in :/KestLinear/) on the label, drawn by its style sheet. The
// same picture again leaves the label as it is: a style sheet set anew, even the same, polishes
// the label again, which lays its page out and draws it a second time.
void showPicture(QLabel *label, const QString &file);

// A name shown as a link (underlined, blue) to a product page or drawing.
QString linkText(const QString &url, const QString &name);
// The chosen part's picture (a file of the compiled-in images) and its name as a link to `url`;
// no part (an empty name): neither, so nothing of the part chosen before stays.
void showChosenPart(QLabel *picture, const QString &pictureFile, QLabel *name, const QString &url,
                    const QString &partName);

// The first row, in the table's current order, that is not hidden; the row count when all are.
int firstShownRow(const QTableView *view);

} // namespace selectors
