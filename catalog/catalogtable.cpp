/*
 * Cuts catalog table text into a header and rows, converts cells to numbers or flags the same way
 * under any locale, and steps a CellCursor through one row's cells. loadTable reads a size-bounded
 * file and passes its text to parseTable; readers then walk each row with a cursor whose count of
 * wanted cells keeps growing past the row's end, so consumed() can later be set against
 * cellCount() to spot a row that does not fit its header.
 */
#include "catalog/catalogtable.h"

#include "files/userfiles.h"

#include <cmath>

namespace catalog {

Table parseTable(const QString &text)
{
    Table table;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    // Skipping empty parts drops blank lines here; a line of only tabs survives this split but
    // yields no cells and is skipped below.
    const QStringList lines = plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    bool haveHeader = false;
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (cells.isEmpty()) continue;
        if (!haveHeader) {
            table.header = cells;
            haveHeader = true;
        } else {
            table.rows.append(cells);
        }
    }
    return table;
}

bool loadTable(const QString &path, Table &table)
{
    // The table is reset first, so a failed read leaves it empty rather than holding the caller's
    // earlier contents.
    table = Table();
    const userfiles::ReadFile file = userfiles::readWhole(path, kMaxTableBytes);
    if (!file.ok()) return false;
    table = parseTable(QString::fromLatin1(file.bytes));
    return true;
}

double realValue(const QString &cell)
{
    bool ok = false;
    const double value = cell.toDouble(&ok);
    // toDouble also takes "inf" and "nan"; no catalog value may be one.
    if (!ok || !std::isfinite(value)) return 0;
    return value;
}

int wholeValue(const QString &cell)
{
    bool ok = false;
    const int value = cell.toInt(&ok, 10);
    return ok ? value : 0;
}

int flagValue(const QString &cell)
{
    return cell == QLatin1String("Y") ? 1 : 0;
}

bool isPreReleasedCell(const QString &cell)
{
    return cell == QLatin1String("N");
}

const QString *CellCursor::next()
{
    // wanted_ advances even past the end, so the cursor still counts what was asked: on a row of 3
    // cells a fourth call returns null and leaves wanted_ at 4.
    const qint64 at = wanted_++;
    return at < cells_.size() ? &cells_.at(int(at)) : nullptr;
}

int CellCursor::available(int n) const
{
    // Clamped at zero because wanted_ may already be past the row's end.
    const qint64 left = qMax<qint64>(0, cells_.size() - wanted_);
    return int(qMin<qint64>(left, n));
}

void CellCursor::readText(QString &field)
{
    if (const QString *cell = next()) field = *cell;
}

void CellCursor::readReal(double &field)
{
    if (const QString *cell = next()) field = realValue(*cell);
}

void CellCursor::readWhole(int &field)
{
    if (const QString *cell = next()) field = wholeValue(*cell);
}

void CellCursor::readFlag(int &field)
{
    if (const QString *cell = next()) field = flagValue(*cell);
}

void CellCursor::readReals(QVector<double> &list, int n)
{
    // A corrupt count can be huge: take what the row has, count the rest without looping.
    if (n <= 0) return;
    const int have = available(n);
    for (int i = 0; i < have; ++i)
        list.append(realValue(cells_.at(int(wanted_) + i)));
    // Advances by the full n, not by what was taken: with wanted_ at 1, a row of 3 cells and n =
    // 5, two values are appended and wanted_ becomes 6.
    wanted_ += n;
}

void CellCursor::readTexts(QStringList &list, int n)
{
    if (n <= 0) return;
    const int have = available(n);
    for (int i = 0; i < have; ++i)
        list.append(cells_.at(int(wanted_) + i));
    wanted_ += n;
}

void CellCursor::skip(int n)
{
    if (n > 0) wanted_ += n;
}

void CellCursor::readReleased()
{
    // Sticky: once any released cell reads "N", the row stays marked as pre-released.
    if (const QString *cell = next()) preReleased_ = preReleased_ || isPreReleasedCell(*cell);
}

} // namespace catalog
