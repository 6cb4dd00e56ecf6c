/*
 * Keeps a push button at least as wide as the widest of its captions, measured at its current
 * font, and measures again after each font change so that switching captions never resizes it.
 */
#include "ihcp/sweepbutton.h"

#include "layout/textroom.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace ihcp {

namespace {

void fitWidest(QPushButton *button, const QStringList &captions)
{
    int widest = 0;
    for (const QString &caption : captions) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
        // Each caption is sized as the style lays out a push button around that text, with padding
        // and frame included.
        widest =
            std::max(widest, button->style()
                                 ->sizeFromContents(QStyle::CT_PushButton, &option, text, button)
                                 .width());
    }
    if (button->minimumWidth() != widest) button->setMinimumWidth(widest);
}

} // namespace

void keepWidestCaption(QPushButton *button, const QStringList &captions)
{
    if (!button) return;
    fitWidest(button, captions);
    textroom::onFontChange(button, [button, captions] { fitWidest(button, captions); });
}

} // namespace ihcp
