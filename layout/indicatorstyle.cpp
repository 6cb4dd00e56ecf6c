/*
 * Scales check box and radio indicator sizes by how much taller the widget's font is than the form
 * body size, leaving other metrics and smaller fonts unchanged.
 */
#include "layout/indicatorstyle.h"

#include "layout/plotfonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    if (!widget || (metric != PM_IndicatorWidth && metric != PM_IndicatorHeight &&
                    metric != PM_ExclusiveIndicatorWidth && metric != PM_ExclusiveIndicatorHeight))
        return own;
    QFont styleFont = widget->font();
    styleFont.setPointSizeF(plotfonts::kFormBodyPoints);
    // Example: a widget font whose line is twice as tall as at the body size gives grown 2, so a
    // 13 px indicator becomes 26.
    const double grown = QFontMetricsF(widget->font()).height() / QFontMetricsF(styleFont).height();
    return grown > 1 ? int(std::lround(own * grown)) : own;
}

void IndicatorStyle::install()
{
    if (!dynamic_cast<IndicatorStyle *>(QApplication::style()))
        QApplication::setStyle(new IndicatorStyle);
}
