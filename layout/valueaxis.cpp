#include "layout/valueaxis.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"

#include <QFontMetrics>

namespace plotview {
namespace detail {

namespace {

constexpr int kLineTop = 1;
constexpr int kRectTopUnderLine = 2;

QCPTextElement *titleLine(QCustomPlot *plot)
{
    // The layout a layout element stands in is its QObject parent.
    return plot->plotLayout()->findChild<QCPTextElement *>(valueTitleLineName(),
                                                           Qt::FindDirectChildrenOnly);
}

// Measured as if the title stood above whatever it does now: where it stands follows from the
// plot's size, not from where it stood before.
int heightUnderTitleLine(QCustomPlot *plot)
{
    const QCPAxis *axis = plot->yAxis;
    const QCPAxisRect *rect = axis->axisRect();
    int height = rect->height();
    if (!titleLine(plot))
        height -= QFontMetrics(axis->tickLabelFont()).height() + kLineTop + kRectTopUnderLine -
                  rect->margins().top();
    return height;
}

} // namespace

bool titleFitsAlong(QCustomPlot *plot, ValueAxisMemory &memory)
{
    QCPAxis *axis = plot->yAxis;
    // A label other than the one left here is a new title from the page.
    if (axis->label() != memory.shownLabel) memory.title = axis->label();
    return QFontMetrics(axis->labelFont()).horizontalAdvance(memory.title) <=
           heightUnderTitleLine(plot);
}

void fitValueTitle(QCustomPlot *plot, ValueAxisMemory &memory, bool along)
{
    QCPAxis *axis = plot->yAxis;
    QCPLayoutGrid *layout = plot->plotLayout();
    const QString title = memory.title;
    QCPTextElement *line = titleLine(plot);
    memory.inLine = !along;
    if (along) {
        axis->setLabel(title);
        memory.shownLabel = title;
        if (line) {
            layout->remove(line);
            layout->simplify();
        }
        return;
    }
    // The unit along the axis where it reads whole there; else the line above alone names it.
    QString unit = unitOf(title);
    if (QFontMetrics(axis->labelFont()).horizontalAdvance(unit) > heightUnderTitleLine(plot))
        unit.clear();
    axis->setLabel(unit);
    memory.shownLabel = unit;
    if (!line) {
        layout->insertRow(0);
        layout->setRowSpacing(0);
        line = new QCPTextElement(plot);
        line->setObjectName(QLatin1String(valueTitleLineName()));
        line->setMargins(QMargins(0, kLineTop, 0, 0));
        layout->addElement(0, 0, line);
    }
    line->setFont(axis->tickLabelFont());
    line->setText(title);
}

int titleLineHeight(const QCustomPlot *plot)
{
    const PlotKeeper *keeper = PlotKeeper::find(plot);
    if (!keeper || !keeper->valueTitle) return 0;
    return QFontMetrics(plot->yAxis->tickLabelFont()).height() + kLineTop;
}

void keepTop(QCustomPlot *plot, bool underTitleLine)
{
    QCPAxisRect *rect = plot->axisRect();
    if (!underTitleLine) {
        rect->setAutoMargins(rect->autoMargins() | QCP::msTop);
        return;
    }
    rect->setAutoMargins(rect->autoMargins() & ~QCP::msTop);
    QMargins margins = rect->margins();
    margins.setTop(kRectTopUnderLine);
    rect->setMargins(margins);
}

} // namespace detail
} // namespace plotview
