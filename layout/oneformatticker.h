#pragma once

#include "layout/stepticker.h"

// Ticks on the library's readable steps, their labels apart, every label written with the same
// number of decimals, as many as the step needs: "0.00005", "0.00010", "0.00015" rather than a
// power of ten beside plain decimals on one axis. For axes whose numbers run small (times in
// seconds).
class OneFormatTicker : public ApartTicker
{
public:
    using ApartTicker::ApartTicker;

protected:
    void labelsFor(double step) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;

private:
    int decimals = 0;
};
