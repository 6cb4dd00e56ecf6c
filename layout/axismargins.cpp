#include "layout/plotkeeper.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineTop = 1, kUnderLine = 2;

QString fullTitle(const KeptPlot *plot, const QString &left)
{
    const QCPTextElement *line = plot->valueTitleLine();
    const QString label = plot->yAxis->label();
    return line && label == left ? line->text() : label;
}

// Along the value axis as high as under the title's line, wherever the title stands (size decides).
bool readsAlong(const KeptPlot *plot, const QString &text)
{
    const QCPAxisRect *rect = plot->axisRect();
    int height = rect->height();
    if (!plot->valueTitleLine()) height += rect->margins().top() - plot->valueTitleLineHeight();
    return QFontMetrics(plot->yAxis->labelFont()).horizontalAdvance(text) <= height;
}

} // namespace

bool KeptPlot::fitValueTitle()
{
    const QString title = fullTitle(this, valueLabelLeft);
    bool along = readsAlong(this, title);
    // One placement for a stack, or its axis rects would differ in height. Kept: without it
    // tst_plotview stackedPlotsReadAsOne's plots draw one another again without end.
    if (plotview::stacked(this))
        for (QCustomPlot *plot : plotview::ShownMarginGroup::shownPlots(this))
            if (const KeptPlot *other = of(plot); other != this && other->titleKept)
                along = along && readsAlong(other, fullTitle(other, other->valueLabelLeft));
    QCPAxisRect *rect = axisRect();
    if (along) {
        yAxis->setLabel(title);
        valueLabelLeft = title;
        rect->setAutoMargins(rect->autoMargins() | QCP::msTop);
        if (!titleLine) return false;
        plotLayout()->remove(std::exchange(titleLine, nullptr));
        plotLayout()->simplify();
        return true;
    }
    // The unit along the axis where it reads whole there; else the line above alone names it.
    const QString unit = plotview::unitOf(title);
    valueLabelLeft = readsAlong(this, unit) ? unit : QString();
    yAxis->setLabel(valueLabelLeft);
    const bool moved = !titleLine;
    if (moved) {
        plotLayout()->insertRow(0);
        plotLayout()->setRowSpacing(0);
        titleLine = new QCPTextElement(this);
        titleLine->setMargins(QMargins(0, kLineTop, 0, 0));
        plotLayout()->addElement(0, 0, titleLine);
    }
    titleLine->setFont(yAxis->tickLabelFont());
    titleLine->setText(title);
    rect->setAutoMargins(rect->autoMargins() & ~QCP::msTop);
    QMargins margins = rect->margins();
    margins.setTop(kUnderLine);
    rect->setMargins(margins);
    return moved;
}

int KeptPlot::valueTitleLineHeight() const
{
    return titleKept ? QFontMetrics(yAxis->tickLabelFont()).height() + kLineTop + kUnderLine : 0;
}

void KeptPlot::keepLastKeyLabelRoom(QCustomPlot *plot)
{
    QCPAxis *key = plot->xAxis;
    QCPAxisRect *rect = key->axisRect();
    // A key axis not drawn (a schematic) keeps the margins its page gave it.
    if (!key->visible()) return;
    rect->update(QCPLayoutElement::upPreparation); // the ticks of the range this drawing shows
    const QVector<double> ticks = key->tickLabels() ? key->tickVector() : QVector<double>();
    const QVector<QString> labels = key->tickVectorLabels();
    const QFontMetricsF metrics(key->tickLabelFont());
    const double right = rect->right();
    double reach = -qInf();
    for (int i = 0; i < ticks.size(); ++i) {
        // Before any layout, a label is taken at the axes' end.
        const double x = rect->width() > 0 ? std::min(key->coordToPixel(ticks[i]), right) : right;
        reach = std::max(reach, x + metrics.horizontalAdvance(labels[i]) / 2 - right);
    }
    // Half a digit apart, so the label reads as the axis's, not the next text's.
    const double spare = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    const double spacing = reach > 0 ? 0 : plot->plotLayout()->columnSpacing();
    QMargins least = rect->minimumMargins();
    least.setRight(int(std::max(0.0, std::ceil(reach + spare - spacing))));
    rect->setMinimumMargins(least);
}
