/*
 * Sizes every text from one body size. takeFormSizes runs once at start: it moves each style
 * sheet's font size into a table of shares keyed by widget, and the table drops a widget when it
 * is destroyed. setTextSizes then gives each widget in the table its share of a new body, and
 * followWidgetFonts makes each plot's axes, legend and items use the plot's font. A proxy style
 * grows check and radio indicators with their widget's font, and makes tabs taller by their
 * title's extra lines.
 */
#include "layout/plotfonts.h"

#include "layout/plotkeeper.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace plotfonts {

namespace {

// A text's size set apart by its form style sheet, kept while the text lives.
QHash<const QWidget *, double> formSizes;

// Family, size and resolution come from base; own gives only weight and slant.
QFont styledAs(const QFont &base, const QFont &own)
{
    QFont font(base);
    font.setWeight(own.weight());
    font.setItalic(own.italic());
    return font;
}

// Each font `object` holds (its QFont properties) in `base`, in its own weight and slant. Through a
// font of another size first: an axis ignores one that compares equal, whatever its resolution
// (tst_readable fontMenuRoundTripGivesTheSamePictures).
void restyle(QObject *object, const QFont &base)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.userType() != QMetaType::QFont) continue;
        const QFont own = property.read(object).value<QFont>();
        property.write(object, QFont(base.family(), 1));
        property.write(object, styledAs(base, own));
    }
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
        // A 20 pt widget measured against 10 pt gives about 2, so a 13 px indicator becomes about
        // 26 px; at 10 pt or less the style's own size stands.
        const double grown =
            QFontMetricsF(widget->font()).height() / QFontMetricsF(styleFont).height();
        return grown > 1 ? int(std::lround(own * grown)) : own;
    }
    // A tab is as high as its title's lines: the bar measures one.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        // A title with one newline adds one line spacing to the bar's height.
        const int lines = tab ? int(tab->text.count(QLatin1Char('\n'))) : 0;
        return QProxyStyle::sizeFromContents(type, option, size, widget) +
               QSize(0, lines * option->fontMetrics.lineSpacing());
    }
};

void followWidgetFont(KeptPlot *plot)
{
    const QFont base = drawnFont(plot, plot->font());
    // Tick labels drawn as cached pictures would keep the room of the font they were drawn in.
    plot->setPlottingHint(QCP::phCacheLabels, false);
    for (QCPAxisRect *rect : plot->axisRects())
        for (QCPAxis *axis : rect->axes())
            restyle(axis, base);
    // Legends, their entries and titles, anywhere in the layout.
    for (QCPLayoutElement *element : plot->plotLayout()->elements(true))
        if (element) restyle(element, base);
    for (int i = 0; i < plot->itemCount(); ++i)
        restyle(plot->item(i), base);
    // Layouts ask minimumSizeHint again under the new font.
    plot->updateGeometry();
    plot->replot();
}

} // namespace

void growIndicators()
{
    // A second call leaves the installed IndicatorStyle in place.
    if (!dynamic_cast<IndicatorStyle *>(QApplication::style()))
        QApplication::setStyle(new IndicatorStyle);
}

double bodyPoints()
{
    const double points = QApplication::font("QWidget").pointSizeF();
    // A font given in pixels has no point size and reads as -1, so it falls back to
    // kFormBodyPoints, as a non-finite size does.
    return points > 0 && std::isfinite(points) ? points : kFormBodyPoints;
}

double apartPoints(double formPoints, double body)
{
    // A 20 pt form text at a 14 pt body becomes 20 * 14 / 10 = 28 pt.
    return formPoints * body / kFormBodyPoints;
}

double leastPoints(double body)
{
    return body * 7 / 10;
}

double fitPoints(double body, double room, double need)
{
    // Body 10 with need 200: room 150 gives 7.5 pt, room 100 is raised to 7 pt, and room 300 is
    // capped at 10 pt.
    return std::fmax(leastPoints(body), std::fmin(body * room / need, body));
}

double schematicRoomPoints(double body)
{
    // A body of 16 gives 16 pt; any body of 14 or less gives 7 pt.
    return body > kUnscrolledBodyPoints ? body : leastPoints(kFormBodyPoints);
}

void takeFormSizes(QWidget *root)
{
    // Matches a rule such as font: 20pt "Family"; the size is group 1 and the optional quoted
    // family is group 2.
    static const QRegularExpression rule(
        QStringLiteral("font:\\s*([0-9.]+)pt\\s*(?:\"([^\"]*)\")?\\s*;?"));
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        QString sheet = w->styleSheet();
        const QRegularExpressionMatch match = rule.match(sheet);
        if (!match.hasMatch()) continue;
        formSizes.insert(w, match.captured(1).toDouble());
        QObject::connect(w, &QObject::destroyed, [w] { formSizes.remove(w); });
        if (const QString family = match.captured(2); !family.isEmpty()) {
            QFont font = w->font();
            font.setFamily(family);
            w->setFont(font);
        }
        // Every matching rule is removed from the sheet, but the table keeps the size of the first
        // one only.
        w->setStyleSheet(sheet.remove(rule).trimmed());
    }
}

void setTextSizes(double body)
{
    // An unknown widget reads as 0 from the table, so only widgets that had a form size are
    // resized.
    for (QWidget *text : QApplication::allWidgets())
        if (const double formPoints = formSizes.value(text); formPoints > 0) {
            QFont font = text->font();
            font.setPointSizeF(apartPoints(formPoints, body));
            text->setFont(font);
        }
}

QFont drawnFont(const QCustomPlot *plot, const QFont &own)
{
    // A 1 x 1 pixmap gives the font the resolution of the device the plot draws on.
    const QPixmap canvas(1, 1);
    return styledAs(QFont(plot->font(), &canvas), own);
}

void followWidgetFonts()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *plot = qobject_cast<KeptPlot *>(widget)) followWidgetFont(plot);
}

} // namespace plotfonts
