#pragma once

#include "catalog/amp.h"
#include "catalog/heatsink.h"
#include "catalog/packagestyle.h"
#include "catalog/pwm.h"
#include "selectors/heatsinkselector.h"
#include "selectors/linearselector.h"
#include "selectors/pwmselector.h"

#include <QVector>

// A part's row in its selector table before any requirement: the part's own figures, in the
// table's units. A selection starts every row from here and changes only what the requirement
// moves, and a hidden row falls back to it; so the three tables' rows are made in this one
// place, one overload per kind of part.
namespace selectors {

// Swing at no load, the gain-bandwidth product as the bandwidth.
LinearRow catalogRow(const amp &part, int index, const QVector<packageStyle> &packages);
// Output voltage at no load, a tenth of the switching frequency as the bandwidth.
PwmRow catalogRow(const pwm &part, int index, const QVector<packageStyle> &packages);
// Sizes and weight in millimetres and grams when `metric`, else inches and ounces.
HeatsinkRow catalogRow(const heatsink &sink, int index, bool metric);

// The whole table before any requirement, one row per part in list order; `units` are the
// overload's last argument (the package list, or whether the table is metric).
template <class Part, class Units>
auto catalogRows(const QVector<Part> &parts, const Units &units)
    -> QVector<decltype(catalogRow(parts.at(0), 0, units))>
{
    QVector<decltype(catalogRow(parts.at(0), 0, units))> rows;
    rows.reserve(parts.size());
    for (int k = 0; k < parts.size(); ++k)
        rows.append(catalogRow(parts.at(k), k, units));
    return rows;
}

} // namespace selectors
