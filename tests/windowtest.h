#pragma once
// What the window tests share: letting a window settle, failing on slots that lost their widget,
// and answering the modal dialogs a click opens.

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
#include <QtTest>

#include <functional>
#include <memory>

namespace windowtest {

// Changes an input as its user does: types into a field and leaves it with Return, clicks a
// button or a box's title, chooses an item by its text ("#n": the nth of a list the program
// fills), sets a spin box, shows a tab. False where the value names no item or the widget is no
// input this can change.
inline bool changeAsUser(QWidget *input, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto *box = qobject_cast<QGroupBox *>(input)) {
        // What a click on the box's title does.
        box->setChecked(!box->isChecked());
        emit box->clicked(box->isChecked());
    } else if (auto *button = qobject_cast<QAbstractButton *>(input)) {
        button->click();
    } else if (auto *combo = qobject_cast<QComboBox *>(input)) {
        const int index =
            value.startsWith(QLatin1Char('#')) ? value.mid(1).toInt() : combo->findText(value);
        if (index < 0) return false;
        combo->setCurrentIndex(index);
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

// Brings every tab and stack above `w` round to the face that holds it, as the page's own
// buttons would.
inline void reveal(QWidget *w)
{
    for (QWidget *child = w; child; child = child->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget());
        if (!stack) continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

// Rounds of events until one passes, after the first `least`, in which none of `asked` is asked
// for again, `most` rounds at the most. Empty where one passed, else what the last round still
// asked for: each event with the class and name of what it went to (or of its nearest named
// parent).
inline QString settleUntilQuiet(std::initializer_list<QEvent::Type> asked, int least, int most)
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
    for (int round = 0; round < most; ++round) {
        watch.requests = 0;
        watch.lastRound = round == most - 1;
        QApplication::processEvents();
        if (round >= least && watch.requests == 0) break;
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (watch.requests == 0) return QString();
    watch.described.removeDuplicates();
    return watch.described.join(QStringLiteral("; "));
}

// Lets posted events (layouts, queued replots, resizes they cause) run their course: rounds of
// events until one passes in which no layout or queued call is asked for again. A layout request
// climbs one level of widgets a round, and a label deep in a scrolling page (in a grid, a group
// box, a tab, the page's stack, its scroll area) needs more rounds than a shallow one. A window
// still asking after the bound never goes quiet: the running test fails, naming what kept asking.
inline bool settle()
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

// The widget as a picture. A grab draws the plots of hidden pages, which have no size, and the
// plotting library says so: those messages are the grab's own, not the page's, and are not
// passed on.
inline QPixmap grabQuietly(QWidget &w)
{
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QPixmap picture = w.grab();
    qInstallMessageHandler(before);
    return picture;
}

// With AMPWRIGHT_SHOTS naming a folder, each state checked is kept there as a PNG named after
// it, to be looked at.
inline void saveShot(QWidget &w, const QString &where)
{
    const QString folder = qEnvironmentVariable("AMPWRIGHT_SHOTS");
    if (folder.isEmpty()) return;
    QString name = where;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    grabQuietly(w).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A data row for each text size, in a column "points".
inline void pointRows(std::initializer_list<int> sizes)
{
    QTest::addColumn<int>("points");
    for (int points : sizes)
        QTest::addRow("%d pt", points) << points;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void failOnUnboundSlotsHandler(QtMsgType type, const QMessageLogContext &context,
                                      const QString &msg)
{
    if (msg.contains(QLatin1String("No matching signal")))
        QFAIL(qPrintable(msg));
    if (previousHandler())
        previousHandler()(type, context, msg);
}

// A renamed widget silently disconnects its slot; this turns the warning into a failure.
inline void failOnUnboundSlots()
{
    previousHandler() = qInstallMessageHandler(failOnUnboundSlotsHandler);
}

// Handlers still waiting for a dialog; a test that expected a dialog that never came must not
// leave one behind to answer the next test's dialog (see dropPendingDialogHandlers).
inline QList<QPointer<QTimer>> &pendingHandlers()
{
    static QList<QPointer<QTimer>> handlers;
    return handlers;
}

inline QTimer *startDialogWatch(std::function<void(QDialog *)> act, bool *seen)
{
    if (seen)
        *seen = false;
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Answered once its window is mapped, as a user sees it: a dialog closed before then
        // leaves the window system to focus a window no longer there.
        if (dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
            timer->stop();
            if (seen)
                *seen = true;
            act(dialog);
        }
    });
    timer->start();
    return timer;
}

// Runs `act` on the next modal dialog as soon as it is shown, then removes itself.
inline void onNextDialog(std::function<void(QDialog *)> act)
{
    QTimer *timer = startDialogWatch(std::move(act), nullptr);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (!timer->isActive())
            timer->deleteLater();
    });
    pendingHandlers() << timer;
}

// The same, but the watch lasts only as long as the returned guard; `seen` tells whether a
// dialog came.
inline std::unique_ptr<QTimer> watchNextDialog(std::function<void(QDialog *)> act,
                                               bool *seen = nullptr)
{
    return std::unique_ptr<QTimer>(startDialogWatch(std::move(act), seen));
}

inline void dropPendingDialogHandlers()
{
    for (const QPointer<QTimer> &timer : pendingHandlers())
        delete timer.data();
    pendingHandlers().clear();
}

} // namespace windowtest
