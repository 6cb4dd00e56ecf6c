#include "app/wheelguard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace wheelguard {

namespace {

// What the wheel changes. A scroll bar is what scrolls.
bool turnedByWheel(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) ||
           qobject_cast<const QAbstractSpinBox *>(object) ||
           (qobject_cast<const QAbstractSlider *>(object) &&
            !qobject_cast<const QScrollBar *>(object));
}

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && turnedByWheel(watched)) {
            // Focus by click or Tab only: one the wheel gave would let the wheel turn it.
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && turnedByWheel(watched) &&
                   !static_cast<QWidget *>(watched)->hasFocus()) {
            // Not accepted: the application hands it on to the widgets around.
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void leaveWheelToPages()
{
    static QPointer<WheelGuard> guard;
    if (guard) return;
    guard = new WheelGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace wheelguard
