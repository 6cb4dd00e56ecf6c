#include "ihcp/sweepbutton.h"

#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace ihcp {

namespace {

class WidestCaption : public QObject
{
public:
    WidestCaption(QPushButton *button, const QStringList &captions)
        : QObject(button), captions(captions)
    {
        fit(button);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fit(static_cast<QPushButton *>(watched));
        return false;
    }

private:
    void fit(QPushButton *button) const
    {
        int widest = 0;
        for (const QString &caption : captions) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = caption;
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
            widest = std::max(widest,
                              button->style()
                                  ->sizeFromContents(QStyle::CT_PushButton, &option, text, button)
                                  .width());
        }
        if (button->minimumWidth() != widest) button->setMinimumWidth(widest);
    }

    QStringList captions;
};

} // namespace

void keepWidestCaption(QPushButton *button, const QStringList &captions)
{
    if (button) new WidestCaption(button, captions);
}

} // namespace ihcp
