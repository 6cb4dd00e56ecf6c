#include "layout/plotfonts.h"

#include "layout/shownsize.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plotfonts {

namespace {

// The name under which a widget keeps the size its form's style sheet gave its text.
constexpr char kFormPoints[] = "formTextPoints";

// A style sheet's font declaration with a size in points and perhaps a family after it.
const QRegularExpression &sizeRule()
{
    static const QRegularExpression rule(
        QStringLiteral("font:\\s*([0-9.]+)pt\\s*(?:\"([^\"]*)\"|'([^']*)')?\\s*;?"));
    return rule;
}

// `base` in the weight and slant of `own`.
QFont styledAs(const QFont &base, const QFont &own)
{
    QFont font(base);
    font.setWeight(own.weight());
    font.setItalic(own.italic());
    return font;
}

template <typename Text> void restyle(Text *text, const QFont &base)
{
    // Set even where equal: fonts compare alike whatever resolution they carry.
    text->setFont(styledAs(base, text->font()));
    text->setSelectedFont(styledAs(base, text->selectedFont()));
}

// Every text of `plot` in the plot widget's font (followWidgetFonts).
void followWidgetFont(QCustomPlot *plot)
{
    // The plot draws on a pixmap of its own, and the library measures each text in the
    // resolution its font carries: a widget's font (and the library's first fonts, copied from
    // it) carries the screen's, which would measure a legend or a margin for text wider or
    // narrower than the pixmap draws it.
    const QPixmap canvas(1, 1);
    const QFont base(plot->font(), &canvas);
    // The library keeps each tick label drawn as a picture, by its text alone, and measures the
    // axes' margins on those pictures until its next drawing: after a font change a label would
    // take the room it took in the font it was last drawn in.
    plot->setPlottingHint(QCP::phCacheLabels, false);
    for (QCPAxisRect *rect : plot->axisRects()) {
        for (QCPAxis *axis : rect->axes()) {
            // An axis keeps its font where the new one compares equal, and fonts compare
            // equal whatever resolution they carry: it takes a font of another size first.
            const QFont label = styledAs(base, axis->labelFont());
            const QFont tick = styledAs(base, axis->tickLabelFont());
            const QFont other(label.family(), 1);
            axis->setLabelFont(other);
            axis->setLabelFont(label);
            axis->setTickLabelFont(other);
            axis->setTickLabelFont(tick);
            axis->setSelectedLabelFont(styledAs(base, axis->selectedLabelFont()));
            axis->setSelectedTickLabelFont(styledAs(base, axis->selectedTickLabelFont()));
        }
    }
    // Legends and titles may stand anywhere in the layout, a legend inside an axis rect too.
    for (QCPLayoutElement *element : plot->plotLayout()->elements(true)) {
        // The legend passes its fonts on to its entries.
        if (auto *legend = qobject_cast<QCPLegend *>(element)) restyle(legend, base);
        if (auto *title = qobject_cast<QCPTextElement *>(element)) restyle(title, base);
    }
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i))) restyle(text, base);
    plot->updateGeometry();
    plot->replot();
}

} // namespace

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

QVector<double> shrinkingSizes(double points, double body)
{
    QVector<double> sizes;
    if (!(points > 0) || !std::isfinite(points) || !std::isfinite(body)) return sizes;
    sizes << points;
    const double least = leastPoints(body);
    for (double p = std::floor(points - 0.5); p >= least; p -= 1)
        sizes << p;
    if (sizes.last() > least) sizes << least;
    return sizes;
}

void takeFormSizes(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        QString sheet = w->styleSheet();
        const QRegularExpressionMatch match = sizeRule().match(sheet);
        if (!match.hasMatch()) continue;
        formValue(w, kFormPoints, match.captured(1).toDouble());
        // The family stays the widget's own; the size is the rule's from now on.
        const QString family = match.captured(2) + match.captured(3);
        if (!family.isEmpty()) {
            QFont font = w->font();
            font.setFamily(family);
            w->setFont(font);
        }
        sheet.remove(sizeRule());
        w->setStyleSheet(sheet.trimmed());
    }
}

void setTextSizes(QWidget *root, double body)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        const QVariant form = formValue(w, kFormPoints, QVariant());
        if (!form.isValid()) continue;
        QFont font = w->font();
        const double points = apartPoints(form.toDouble(), body);
        if (font.pointSizeF() != points || !(font.resolve() & QFont::SizeResolved)) {
            font.setPointSizeF(points);
            w->setFont(font);
        }
    }
}

void followWidgetFonts()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *plot = qobject_cast<QCustomPlot *>(widget)) followWidgetFont(plot);
}

} // namespace plotfonts
