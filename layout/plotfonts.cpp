#include "layout/plotfonts.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <utility>

namespace plotfonts {

namespace {

// Each text the form sets apart, with its size at kFormBodyPoints.
QVector<std::pair<QPointer<QWidget>, double>> shares;

QFont styledAs(const QFont &base, const QFont &own)
{
    QFont font(base);
    font.setWeight(own.weight());
    font.setItalic(own.italic());
    return font;
}

template <typename Text> void restyle(Text *text, const QFont &base)
{
    text->setFont(styledAs(base, text->font()));
    text->setSelectedFont(styledAs(base, text->selectedFont()));
}

class IndicatorStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int own = QProxyStyle::pixelMetric(metric, option, widget);
        if (!widget ||
            (metric != PM_IndicatorWidth && metric != PM_IndicatorHeight &&
             metric != PM_ExclusiveIndicatorWidth && metric != PM_ExclusiveIndicatorHeight))
            return own;
        QFont styleFont = widget->font();
        styleFont.setPointSizeF(kFormBodyPoints);
        const double grown =
            QFontMetricsF(widget->font()).height() / QFontMetricsF(styleFont).height();
        return grown > 1 ? int(std::lround(own * grown)) : own;
    }
};

void followWidgetFont(QCustomPlot *plot)
{
    const QFont base = drawnFont(plot, plot->font());
    // Tick labels drawn as cached pictures would keep the room of the font they were drawn in.
    plot->setPlottingHint(QCP::phCacheLabels, false);
    // An axis ignores a font that compares equal, whatever its resolution: hence the font of
    // another size first (tst_readable fontMenuRoundTripGivesTheSamePictures).
    const QFont other(base.family(), 1);
    for (QCPAxisRect *rect : plot->axisRects())
        for (QCPAxis *axis : rect->axes()) {
            const QFont label = styledAs(base, axis->labelFont());
            const QFont tick = styledAs(base, axis->tickLabelFont());
            axis->setLabelFont(other);
            axis->setLabelFont(label);
            axis->setTickLabelFont(other);
            axis->setTickLabelFont(tick);
            axis->setSelectedLabelFont(styledAs(base, axis->selectedLabelFont()));
            axis->setSelectedTickLabelFont(styledAs(base, axis->selectedTickLabelFont()));
        }
    // Legends (which pass their fonts to their entries) and titles, anywhere in the layout.
    for (QCPLayoutElement *element : plot->plotLayout()->elements(true)) {
        if (auto *legend = qobject_cast<QCPLegend *>(element)) restyle(legend, base);
        if (auto *title = qobject_cast<QCPTextElement *>(element)) restyle(title, base);
    }
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i))) restyle(text, base);
    plot->updateGeometry();
    plot->replot();
}

} // namespace

void growIndicators()
{
    if (!dynamic_cast<IndicatorStyle *>(QApplication::style()))
        QApplication::setStyle(new IndicatorStyle);
}

double bodyPoints()
{
    const double points = QApplication::font("QWidget").pointSizeF();
    return points > 0 && std::isfinite(points) ? points : kFormBodyPoints;
}

double apartPoints(double formPoints, double body)
{
    return formPoints * body / kFormBodyPoints;
}

double leastPoints(double body)
{
    return body * 7 / 10;
}

double schematicRoomPoints(double body)
{
    return body > kUnscrolledBodyPoints ? body : leastPoints(kFormBodyPoints);
}

void takeFormSizes(QWidget *root)
{
    static const QRegularExpression rule(
        QStringLiteral("font:\\s*([0-9.]+)pt\\s*(?:\"([^\"]*)\")?\\s*;?"));
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        QString sheet = w->styleSheet();
        const QRegularExpressionMatch match = rule.match(sheet);
        if (!match.hasMatch()) continue;
        shares.append({w, match.captured(1).toDouble()});
        if (const QString family = match.captured(2); !family.isEmpty()) {
            QFont font = w->font();
            font.setFamily(family);
            w->setFont(font);
        }
        w->setStyleSheet(sheet.remove(rule).trimmed());
    }
}

void setTextSizes(double body)
{
    for (const auto &[text, formPoints] : qAsConst(shares))
        if (text) {
            QFont font = text->font();
            font.setPointSizeF(apartPoints(formPoints, body));
            text->setFont(font);
        }
}

QFont drawnFont(const QCustomPlot *plot, const QFont &own)
{
    const QPixmap canvas(1, 1);
    return styledAs(QFont(plot->font(), &canvas), own);
}

void followWidgetFonts()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *plot = qobject_cast<QCustomPlot *>(widget)) followWidgetFont(plot);
}

} // namespace plotfonts
