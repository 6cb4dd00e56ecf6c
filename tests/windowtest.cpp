/*
 * Helpers the window tests share: they change inputs as a user would, bring hidden pages forward,
 * run events until a window stops asking for layout, save pictures of it, and answer modal
 * dialogs. settle is settleUntilQuiet with fixed events and bounds, and saveShot draws through
 * grabQuietly. Two function-local statics hold state for the whole process: the handler that
 * failOnUnboundSlots put itself in front of, and the onNextDialog timers that
 * dropPendingDialogHandlers deletes. The dialog watches poll on a 5 ms timer, whose timeouts still
 * arrive inside a modal dialog's own event loop.
 */
#include "windowtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVector>
#include <QWindow>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace windowtest {

bool changeAsUser(QWidget *input, const QString &value)
{
    // The old text is selected first, so the typed keys replace it.
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto *box = qobject_cast<QGroupBox *>(input)) {
        // What a click on the box's title does.
        box->setChecked(!box->isChecked());
        // setChecked emits only toggled, so clicked is emitted by hand for the slots that listen
        // to it.
        emit box->clicked(box->isChecked());
    } else if (auto *button = qobject_cast<QAbstractButton *>(input)) {
        button->click();
    } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
        // "#2" picks index 2 directly; a text that is not in the list gives -1, and the call
        // fails.
        const int index =
            value.startsWith(QLatin1Char('#')) ? value.mid(1).toInt() : combo->findText(value);
        if (index < 0) return false;
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal a user's choice sends, so it is
        // emitted here.
        emit combo->activated(index);
    } else if (auto *spin = qobject_cast<QSpinBox *>(input)) {
        spin->setValue(value.toInt());
    } else if (auto *tabs = qobject_cast<QTabWidget *>(input)) {
        tabs->setCurrentIndex(value.toInt());
    } else {
        return false;
    }
    return true;
}

void reveal(QWidget *w)
{
    // Walks up from w. Each level whose parent is a stack becomes that stack's face, and where the
    // stack belongs to a tab widget the change goes through the tab widget, so its tab bar
    // follows.
    for (QWidget *child = w; child; child = child->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget());
        if (!stack) continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

QString settleUntilQuiet(std::initializer_list<QEvent::Type> asked, int least, int most)
{
    struct Watch : QObject
    {
        QVector<QEvent::Type> types;
        int requests = 0;
        bool lastRound = false; // described, as no other round need be
        QStringList described;
        bool eventFilter(QObject *receiver, QEvent *event) override
        {
            if (!types.contains(event->type())) return false;
            ++requests;
            if (!lastRound) return false;
            const QObject *named = receiver;
            // Climbs to the nearest object that has a name, or to the top if none of them has one.
            while (named->objectName().isEmpty() && named->parent())
                named = named->parent();
            described << QLatin1String(
                             QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())) +
                             QStringLiteral(" to ") + receiver->metaObject()->className() +
                             (named == receiver ? QStringLiteral(" \"")
                                                : QStringLiteral(" in \"")) +
                             named->objectName() + QLatin1Char('"');
            return false;
        }
    } watch;
    watch.types = asked;
    QCoreApplication::instance()->installEventFilter(&watch);
    // Rounds start at 0, so with least 7 a quiet round ends the loop no sooner than the eighth
    // round. Only the round with index most - 1 records descriptions.
    for (int round = 0; round < most; ++round) {
        watch.requests = 0;
        watch.lastRound = round == most - 1;
        QApplication::processEvents();
        if (round >= least && watch.requests == 0) break;
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    // requests belongs to the last round run: it is zero if the loop broke on a quiet round, and
    // otherwise it counts what the final round still asked for.
    if (watch.requests == 0) return QString();
    watch.described.removeDuplicates();
    return watch.described.join(QStringLiteral("; "));
}

bool settle()
{
    // A queued replot may move a plot's texts, and with them its least size.
    const QString busy = settleUntilQuiet({QEvent::LayoutRequest, QEvent::MetaCall}, 7, 64);
    // A verification, not a plain failure: a test that means to wait for a restless window can
    // expect it to fail.
    QTest::qVerify(busy.isEmpty(), "settle()",
                   qPrintable(QStringLiteral("never quiet, still asking after 64 rounds: ") + busy),
                   __FILE__, __LINE__);
    return busy.isEmpty();
}

QPixmap grabQuietly(QWidget &w)
{
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Every message during the grab is dropped, and then the previous handler is put back.
    const QPixmap picture = w.grab();
    qInstallMessageHandler(before);
    return picture;
}

void saveShot(QWidget &w, const QString &where)
{
    const QString folder = qEnvironmentVariable("AMPWRIGHT_SHOTS");
    if (folder.isEmpty()) return;
    QString name = where;
    // Each run of other characters becomes one underscore, so "window start 14 at start" is saved
    // as window_start_14_at_start.png.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    grabQuietly(w).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void pointRows(std::initializer_list<int> sizes)
{
    QTest::addColumn<int>("points");
    for (int points : sizes)
        QTest::addRow("%d pt", points) << points;
}

QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void failOnUnboundSlotsHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &msg)
{
    // The running test fails on the warning about a slot name with no matching signal. Every
    // message is also passed to the handler that was there before, if there was one.
    if (msg.contains(QLatin1String("No matching signal"))) QFAIL(qPrintable(msg));
    if (previousHandler()) previousHandler()(type, context, msg);
}

void failOnUnboundSlots()
{
    previousHandler() = qInstallMessageHandler(failOnUnboundSlotsHandler);
}

QList<QPointer<QTimer>> &pendingHandlers()
{
    static QList<QPointer<QTimer>> handlers;
    return handlers;
}

QTimer *startDialogWatch(std::function<void(QDialog *)> act, bool *seen)
{
    if (seen) *seen = false;
    // The timer has no parent: the caller owns it, either through pendingHandlers or through the
    // returned guard.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Answered once its window is mapped, as a user sees it: a dialog closed before then
        // leaves the window system to focus a window no longer there.
        if (dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
            // The timer is stopped before act runs, so a nested event loop inside act cannot
            // answer the same dialog twice.
            timer->stop();
            if (seen) *seen = true;
            act(dialog);
        }
    });
    timer->start();
    return timer;
}

void onNextDialog(std::function<void(QDialog *)> act)
{
    QTimer *timer = startDialogWatch(std::move(act), nullptr);
    // This is connected after the watch, so it runs after act in the same timeout. Once the watch
    // has stopped, the timer deletes itself later and its QPointer in pendingHandlers turns null.
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (!timer->isActive()) timer->deleteLater();
    });
    pendingHandlers() << timer;
}

std::unique_ptr<QTimer> watchNextDialog(std::function<void(QDialog *)> act, bool *seen)
{
    return std::unique_ptr<QTimer>(startDialogWatch(std::move(act), seen));
}

void dropPendingDialogHandlers()
{
    for (const QPointer<QTimer> &timer : pendingHandlers())
        delete timer.data();
    pendingHandlers().clear();
}

} // namespace windowtest
