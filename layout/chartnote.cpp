/*
 * Shows or removes one centred text over a plot's axes, found again by its object name among the
 * plot's direct children, so setting and reading share no other state. A non-empty text reuses the
 * item if found, else creates and styles it.
 */
#include "layout/chartnote.h"

namespace plotview {
namespace {

const QLatin1String kNoteName("plotview_chartNote");

QCPItemText *noteOf(const QCustomPlot *plot)
{
    return plot->findChild<QCPItemText *>(kNoteName, Qt::FindDirectChildrenOnly);
}

} // namespace

void setChartNote(QCustomPlot *plot, const QString &text)
{
    QCPItemText *note = noteOf(plot);
    if (text.isEmpty()) {
        if (note) plot->removeItem(note);
        return;
    }
    if (!note) {
        note = new QCPItemText(plot);
        note->setObjectName(kNoteName);
        // The key axis title's font, which plotfonts::followWidgetFonts then keeps up.
        note->setFont(plot->xAxis->labelFont());
        // Ratio coordinates keep it mid-axes whatever the axis ranges.
        note->position->setType(QCPItemPosition::ptAxisRectRatio);
        note->position->setCoords(0.5, 0.5);
        note->setPositionAlignment(Qt::AlignCenter);
        note->setSelectable(false);
        note->setPadding(QMargins(4, 2, 4, 2));
        note->setBrush(QColor(255, 255, 255, 220));
    }
    note->setText(text);
}

QString chartNote(const QCustomPlot *plot)
{
    const QCPItemText *note = noteOf(plot);
    return note ? note->text() : QString();
}

} // namespace plotview
