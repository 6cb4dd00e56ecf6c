#pragma once
// What the window tests share: letting a window settle, failing on slots that lost their widget,
// and answering the modal dialogs a click opens.

#include <QEvent>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

class QDialog;
class QWidget;

namespace windowtest {

// Changes an input as its user does: types into a field and leaves it with Return, clicks a
// button or a box's title, chooses an item by its text ("#n": the nth of a list the program
// fills), sets a spin box, shows a tab. False where the value names no item or the widget is no
// input this can change.
bool changeAsUser(QWidget *input, const QString &value);

// Brings every tab and stack above `w` round to the face that holds it, as the page's own
// buttons would.
void reveal(QWidget *w);

// Rounds of events until one passes, after the first `least`, in which none of `asked` is asked
// for again, `most` rounds at the most. Empty where one passed, else what the last round still
// asked for: each event with the class and name of what it went to (or of its nearest named
// parent).
QString settleUntilQuiet(std::initializer_list<QEvent::Type> asked, int least, int most);

// Lets posted events (layouts, queued replots, resizes they cause) run their course: rounds of
// events until one passes in which no layout or queued call is asked for again. A layout request
// climbs one level of widgets a round, and a label deep in a scrolling page (in a grid, a group
// box, a tab, the page's stack, its scroll area) needs more rounds than a shallow one. A window
// still asking after the bound never goes quiet: the running test fails, naming what kept asking.
bool settle();

// The widget as a picture. A grab draws the plots of hidden pages, which have no size, and the
// plotting library says so: those messages are the grab's own, not the page's, and are not
// passed on.
QPixmap grabQuietly(QWidget &w);

// With AMPWRIGHT_SHOTS naming a folder, each state checked is kept there as a PNG named after
// it, to be looked at.
void saveShot(QWidget &w, const QString &where);

// A data row for each text size, in a column "points".
void pointRows(std::initializer_list<int> sizes);

QtMessageHandler &previousHandler();

void failOnUnboundSlotsHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &msg);

// A renamed widget silently disconnects its slot; this turns the warning into a failure.
void failOnUnboundSlots();

// Handlers still waiting for a dialog; a test that expected a dialog that never came must not
// leave one behind to answer the next test's dialog (see dropPendingDialogHandlers).
QList<QPointer<QTimer>> &pendingHandlers();

QTimer *startDialogWatch(std::function<void(QDialog *)> act, bool *seen);

// Runs `act` on the next modal dialog as soon as it is shown, then removes itself.
void onNextDialog(std::function<void(QDialog *)> act);

// The same, but the watch lasts only as long as the returned guard; `seen` tells whether a
// dialog came.
std::unique_ptr<QTimer> watchNextDialog(std::function<void(QDialog *)> act, bool *seen = nullptr);

void dropPendingDialogHandlers();

} // namespace windowtest
