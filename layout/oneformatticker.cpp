#include "layout/oneformatticker.h"

#include <cmath>

void OneFormatTicker::labelsFor(double step)
{
    // The fewest decimals that write the step exactly (to a part in a million of it); every
    // tick is a whole multiple of the step, so they write every label.
    decimals = 0;
    if (step > 0 && std::isfinite(step))
        for (double scaled = step; decimals < 15; ++decimals, scaled *= 10)
            if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled && std::round(scaled) >= 1)
                break;
}

QString OneFormatTicker::getTickLabel(double tick, const QLocale &locale, QChar, int)
{
    // A tick that rounding left a hair off zero still reads 0, not -0.00000.
    if (std::fabs(tick) < 0.5 * std::pow(10.0, -decimals)) tick = 0;
    return locale.toString(tick, 'f', decimals);
}
