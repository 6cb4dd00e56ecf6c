#include "layout/indicatorstyle.h"

#include "layout/plotfonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        if (!widget) return own;
        QFont styleFont = widget->font();
        // The styles draw their indicators for a text of about the form's body size.
        styleFont.setPointSizeF(plotfonts::kFormBodyPoints);
        const double grown =
            QFontMetricsF(widget->font()).height() / QFontMetricsF(styleFont).height();
        return std::isfinite(grown) && grown > 1 ? int(std::lround(own * grown)) : own;
    }
    default:
        return own;
    }
}

void IndicatorStyle::install()
{
    if (!dynamic_cast<IndicatorStyle *>(QApplication::style()))
        QApplication::setStyle(new IndicatorStyle);
}
