#include "layout/plotkeeper.h"

#include "layout/plotview.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace plotview {
namespace detail {

QCPTextElement *titleLine(const QCustomPlot *plot)
{
    // The layout a layout element stands in is its QObject parent.
    return plot->plotLayout()->findChild<QCPTextElement *>(valueTitleLineName(),
                                                           Qt::FindDirectChildrenOnly);
}

namespace {

constexpr int kLineTop = 1;
constexpr int kRectTopUnderLine = 2;

QString fullTitle(const QCustomPlot *plot, const QString &left)
{
    const QCPTextElement *line = titleLine(plot);
    const QString label = plot->yAxis->label();
    return line && label == left ? line->text() : label;
}

// Along the value axis as high as under the title's line, wherever the title stands now: its
// place follows from the plot's size.
bool readsAlong(const QCustomPlot *plot, const QString &text)
{
    const QCPAxisRect *rect = plot->axisRect();
    int height = rect->height();
    if (!titleLine(plot))
        height += rect->margins().top() - kRectTopUnderLine - titleLineHeight(plot);
    return QFontMetrics(plot->yAxis->labelFont()).horizontalAdvance(text) <= height;
}

} // namespace

bool fitValueTitle(QCustomPlot *plot, QString &left)
{
    bool along = readsAlong(plot, fullTitle(plot, left));
    // One placement for a stack, or its axis rects would differ in height. Kept: without it
    // tst_plotview stackedPlotsReadAsOne's plots draw one another again without end.
    for (QCustomPlot *other :
         stacked(plot) ? ShownMarginGroup::shownPlots(plot) : QList<QCustomPlot *>()) {
        const PlotKeeper *keeper = PlotKeeper::find(other);
        if (other != plot && keeper && keeper->valueTitle)
            along = along && readsAlong(other, fullTitle(other, keeper->valueLabelLeft));
    }
    QCPAxis *axis = plot->yAxis;
    QCPAxisRect *rect = axis->axisRect();
    QCPLayoutGrid *layout = plot->plotLayout();
    const QString title = fullTitle(plot, left);
    QCPTextElement *line = titleLine(plot);
    if (along) {
        axis->setLabel(title);
        left = title;
        rect->setAutoMargins(rect->autoMargins() | QCP::msTop);
        if (!line) return false;
        layout->remove(line);
        layout->simplify();
        return true;
    }
    // The unit along the axis where it reads whole there; else the line above alone names it.
    QString unit = unitOf(title);
    if (!readsAlong(plot, unit)) unit.clear();
    axis->setLabel(unit);
    left = unit;
    const bool moved = !line;
    if (moved) {
        layout->insertRow(0);
        layout->setRowSpacing(0);
        line = new QCPTextElement(plot);
        line->setObjectName(QLatin1String(valueTitleLineName()));
        line->setMargins(QMargins(0, kLineTop, 0, 0));
        layout->addElement(0, 0, line);
    }
    line->setFont(axis->tickLabelFont());
    line->setText(title);
    rect->setAutoMargins(rect->autoMargins() & ~QCP::msTop);
    QMargins margins = rect->margins();
    margins.setTop(kRectTopUnderLine);
    rect->setMargins(margins);
    return moved;
}

int titleLineHeight(const QCustomPlot *plot)
{
    const PlotKeeper *keeper = PlotKeeper::find(plot);
    if (!keeper || !keeper->valueTitle) return 0;
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() + kLineTop;
}

void keepLastKeyLabelRoom(QCustomPlot *plot)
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

} // namespace detail
} // namespace plotview
