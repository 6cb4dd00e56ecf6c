#include "layout/chartnote.h"

namespace plotview {
namespace {

const QLatin1String kNoteName("plotview_chartNote");

// Drawn in the key axis title's font as it is at each drawing, so that the Font menu reaches the
// note as it reaches the axes.
class NoteText : public QCPItemText
{
public:
    using QCPItemText::QCPItemText;

protected:
    void draw(QCPPainter *painter) override
    {
        mFont = parentPlot()->xAxis->labelFont();
        QCPItemText::draw(painter);
    }
};

QCPItemText *noteOf(const QCustomPlot *plot)
{
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i)))
            if (text->objectName() == kNoteName) return text;
    return nullptr;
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
        note = new NoteText(plot);
        note->setObjectName(kNoteName);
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
