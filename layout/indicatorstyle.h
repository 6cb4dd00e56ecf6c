#pragma once
// Check box and radio indicators that keep to the size of their text.
// Kept: the styles size them in pixels for about 10 pt text, a speck beside a 24 pt caption.

#include <QProxyStyle>

class IndicatorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Once.
    static void install();
};
