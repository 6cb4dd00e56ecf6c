#pragma once
// Whether a catalog table's rows fit its header, read as the program's readers read them: the
// tests' check of every table the program carries and of the fixtures.

#include "catalog/catalogtable.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tablefit {

// Whether a table's rows fit its header: every row must use exactly the cells it has. A
// misplaced or missing cell shifts every later value of its row by one column, which the
// readers cannot see; this check can.
struct RowFit
{
    int row = 0;       // data row, from 1
    QString firstCell; // usually the part name
    int cells = 0;
    qint64 consumed = 0;
};

struct TableFit
{
    bool opened = false;
    int rows = 0;
    QStringList unknownColumns; // header names no field of the record has
    QVector<RowFit> misfits;
};

// Walks every row of the table at `path` with the readers of Record (see catalog::readTable).
template <class Record> TableFit checkTable(const QString &path)
{
    TableFit fit;
    catalog::Table table;
    fit.opened = catalog::loadTable(path, table);
    if (!fit.opened) return fit;
    for (const QString &name : qAsConst(table.header)) {
        Record probe;
        catalog::CellCursor none{QStringList()};
        if (!probe.readColumn(name, none)) fit.unknownColumns << name;
    }
    fit.rows = table.rows.size();
    for (int r = 0; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r);
        Record record;
        catalog::CellCursor cells(row);
        for (const QString &name : qAsConst(table.header))
            record.readColumn(name, cells);
        if (cells.consumed() != cells.cellCount())
            fit.misfits.append({r + 1, row.value(0), cells.cellCount(), cells.consumed()});
    }
    return fit;
}

} // namespace tablefit
