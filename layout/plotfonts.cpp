#include "layout/plotfonts.h"

#include <qcustomplot.h>

#include <QApplication>

namespace plotfonts {

namespace {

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
    const QFont font = styledAs(base, text->font());
    const QFont selected = styledAs(base, text->selectedFont());
    if (text->font() != font) text->setFont(font);
    if (text->selectedFont() != selected) text->setSelectedFont(selected);
}

} // namespace

void followWidgetFont(QCustomPlot *plot)
{
    if (!plot) return;
    const QFont base = plot->font();
    for (QCPAxisRect *rect : plot->axisRects()) {
        for (QCPAxis *axis : rect->axes()) {
            const QFont label = styledAs(base, axis->labelFont());
            const QFont tick = styledAs(base, axis->tickLabelFont());
            if (axis->labelFont() != label) axis->setLabelFont(label);
            if (axis->tickLabelFont() != tick) axis->setTickLabelFont(tick);
            axis->setSelectedLabelFont(styledAs(base, axis->selectedLabelFont()));
            axis->setSelectedTickLabelFont(styledAs(base, axis->selectedTickLabelFont()));
        }
    }
    // Legends and titles may stand anywhere in the layout, a legend inside an axis rect too.
    for (QCPLayoutElement *element : plot->plotLayout()->elements(true)) {
        if (auto *legend = qobject_cast<QCPLegend *>(element)) {
            // The legend passes its fonts on to its entries.
            restyle(legend, base);
        } else if (auto *title = qobject_cast<QCPTextElement *>(element)) {
            restyle(title, base);
        }
    }
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i))) restyle(text, base);
    plot->updateGeometry();
    plot->replot(QCustomPlot::rpQueuedReplot);
}

void followWidgetFonts()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *plot = qobject_cast<QCustomPlot *>(widget)) followWidgetFont(plot);
}

} // namespace plotfonts
