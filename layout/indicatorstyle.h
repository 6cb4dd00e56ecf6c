#pragma once
// Check boxes and radio buttons whose indicators keep to the size of their text: the styles size
// them in pixels for a text of about 10 pt, which beside an 18 or 24 pt caption reads as a speck.

#include <QProxyStyle>

class IndicatorStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Makes the application's style one whose indicators keep to their text, once.
    static void install();
};
