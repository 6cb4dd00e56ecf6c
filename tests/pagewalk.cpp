/*
 * Shows the main window's pages, the faces of their tabs and stacks, and its tutorials one by one,
 * and runs the layout checks at each place it reaches. forAllFaces is the loop most checks go
 * through: it checks the page as it stands, then every face of each switcher in turn, and puts
 * each switcher back on the face it had. walkHomePages and walkTutorial call Walk::stopAt at each
 * place; stopAt runs every StopCheck, files what each finds under the check's name, and sets apart
 * what a KnownFault for that check, font size and example explains. Walk::verify reports
 * everything once the walk is done. The window makers set the application font before
 * makeMainWindow and fit the window to a screen before resizing and showing it.
 */
#include "pagewalk.h"

#include "app/window.h"
#include "mainwindowtestaccess.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "layout/screenfit.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "captioncheck.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace pagewalk {

// findChildren searches the whole tree, so switchers on faces not shown, and switchers nested
// inside other faces, are listed too. A QStackedWidget whose parent is a QTabWidget is the tab
// widget's own page stack; taking it as well would show the same faces twice.
QList<QWidget *> switchers(QWidget *page)
{
    QList<QWidget *> found;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (qobject_cast<QTabWidget *>(w) ||
            (qobject_cast<QStackedWidget *>(w) && !qobject_cast<QTabWidget *>(w->parentWidget())))
            found << w;
    }
    return found;
}

// Whatever is not a QTabWidget is taken to be a QStackedWidget, so `switcher` must be one of the
// widgets switchers() returns; currentFace and showFace rely on the same.
int faceCount(QWidget *switcher)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher)) return t->count();
    return static_cast<QStackedWidget *>(switcher)->count();
}

int currentFace(QWidget *switcher)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher)) return t->currentIndex();
    return static_cast<QStackedWidget *>(switcher)->currentIndex();
}

void showFace(QWidget *switcher, int index)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher))
        t->setCurrentIndex(index);
    else
        static_cast<QStackedWidget *>(switcher)->setCurrentIndex(index);
}

// The page as it stands gets an empty face name. Each face after it gets " / " with the switcher's
// object name and face index: a tab widget named "plotTabs" on its third face gives " / plotTabs
// 2", which callers append to their route. Switchers are walked one at a time, each from the faces
// the others were left on, not in every combination. The face count is read again on each pass.
void forAllFaces(QWidget *root, const std::function<void(const QString &)> &check)
{
    // Pending layout is finished before the first check, so that check sees the page as the caller
    // left it.
    settle();
    check(QString());
    for (QWidget *s : switchers(root)) {
        // The switcher's current face is read before reveal and set again after its last face, so
        // the check leaves the page on the face it found.
        const int start = currentFace(s);
        reveal(s);
        for (int i = 0; i < faceCount(s); ++i) {
            showFace(s, i);
            settle();
            check(QStringLiteral(" / %1 %2").arg(s->objectName()).arg(i));
        }
        showFace(s, start);
    }
}

// `clipped` also holds the lines of earlier calls. A new line is kept out when a line already
// there ends in the same ": " plus widget text, whatever its face or `where`, so each clipped
// caption is listed once, under the first place it was seen.
void checkAllFaces(QWidget *root, const QString &where, QStringList *clipped)
{
    forAllFaces(root, [&](const QString &face) {
        for (const QString &line : captioncheck::clippedCaptions(root)) {
            // One line a widget, naming the first face that shows it cut.
            const QString tail = QStringLiteral(": ") + line;
            if (std::none_of(clipped->cbegin(), clipped->cend(),
                             [&](const QString &seen) { return seen.endsWith(tail); }))
                *clipped << where + face + tail;
        }
    });
}

bool noneClipped(const QStringList &clipped)
{
    for (const QString &line : clipped)
        qWarning().noquote() << line;
    return clipped.isEmpty();
}

// The scroll area is the page's direct child named after the page plus "Scroll": "page_4Scroll"
// for a page named "page_4". A page without one gives null.
QScrollArea *pageScroll(Window &w)
{
    QWidget *page = w.ui->Page->currentWidget();
    return page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("Scroll"),
                                          Qt::FindDirectChildrenOnly);
}

// Each dimension takes the larger of the size hint and the set minimum: a hint of 800 x 500 with a
// minimum of 900 x 400 gives 900 x 500.
QSize minimumOf(QWidget *w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

void eachPageAtLeastSize(Window &w, const std::function<void(QWidget *page, int index)> &look)
{
    for (int index = 0; index < w.ui->Page->count(); ++index) {
        w.ui->Page->setCurrentIndex(index);
        // The Main Menu button is hidden on page 0 and shown on every other page, so each page is
        // measured with the room the button takes there.
        w.ui->HomeButton->setVisible(index != 0);
        settle();
        // The first resize brings the window to its least width; the second takes the extra height
        // that texts wrapped at that width ask for.
        w.resize(minimumOf(&w));
        // Its wrapped texts, at its least width, may ask for more height.
        settle();
        w.resize(minimumOf(&w));
        look(w.ui->Page->widget(index), index);
    }
}

// Only visible plots are measured, so plots on faces not shown are not read. A line already in
// `faults`, for instance from an earlier call with the same route, is not added again.
void checkPlotRoom(QWidget *page, const QString &route, QStringList *faults)
{
    forAllFaces(page, [&](const QString &face) {
        for (QCustomPlot *plot : page->findChildren<QCustomPlot *>()) {
            if (!plot->isVisible()) continue;
            const QString where = QStringLiteral("%1: %2%3 / %4: ")
                                      .arg(route, page->objectName(), face, plot->objectName());
            QStringList found = plotcheck::roomFaults(plot);
            found << plotcheck::curvesUnderLegend(plot);
            for (const QString &fault : qAsConst(found))
                if (!faults->contains(where + fault)) *faults << where + fault;
        }
    });
}

QList<int> settingUpExamples()
{
    QList<int> numbers;
    for (int n = 0; n < examples::descriptionCount; ++n) {
        const examples::Family family = examples::example(n).family;
        if (family != examples::Family::None && family != examples::Family::PageOnly) numbers << n;
    }
    return numbers;
}

// 40 px at the foot are left to the task bar: a 4000 x 2400 screen gives a working area of 4000 x
// 2360 at the origin.
QRect workingArea(QSize size)
{
    return QRect(QPoint(), size - QSize(0, 40));
}

void onRoomyScreen(Window &w)
{
    hooks(w).fitToScreen(workingArea(QSize(4000, 2400)));
}

void chooseMenuSize(Window &w, int points)
{
    // Every action named "action<points>_pt" is triggered, so 12 looks for "action12_pt". When no
    // action has that name, only the settle happens.
    for (QAction *action : w.findChildren<QAction *>())
        if (action->objectName() == QStringLiteral("action%1_pt").arg(points)) action->trigger();
    settle();
}

QString screenName(const Screen &s)
{
    return QStringLiteral("%1 pt, %2 x %3").arg(s.points).arg(s.size.width()).arg(s.size.height());
}

QRect screenFor(QSize size)
{
    // Only the height grows, by screenfit::kTitleBar, so that a window of `size` and its title bar
    // together fit the working area.
    return QRect(QPoint(), size + QSize(0, screenfit::kTitleBar));
}

// The font is set before makeMainWindow so the window is built in it, and fitToScreen comes before
// the resize so the window's limits are the screen's. The size is compared only after show and
// settle, once the window has been laid out. A window that ends up at another size is still
// returned, with the fault filed.
std::unique_ptr<Window> windowOn(const Screen &screen, QStringList *faults)
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), screen.points));
    auto w = makeMainWindow();
    hooks(w).fitToScreen(screenFor(screen.size));
    w->resize(screen.size);
    w->show();
    settle();
    if (w->size() != screen.size)
        *faults << QStringLiteral("%1: the window is %2 x %3 px")
                       .arg(screenName(screen))
                       .arg(w->width())
                       .arg(w->height());
    return w;
}

void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// Unlike windowOn, the window is built at 10 pt and only then set to `points` through the Font
// menu, so the check covers the change a user makes.
std::unique_ptr<Window> windowAfterMenu(int points, QSize size)
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 10));
    auto w = makeMainWindow();
    hooks(w).fitToScreen(screenFor(size));
    w->resize(size);
    w->show();
    settle();
    chooseMenuSize(*w, points);
    settle();
    return w;
}

void nextInTutorial(Window &w, const QString &name, int nexts)
{
    press(w.ui->Examples);
    w.ui->ExampleSelection->setCurrentText(name);
    press(w.ui->startTutorial);
    for (int i = 0; i < nexts; ++i)
        press(w.exampleDialog->ui->nextButton);
    w.exampleDialog->close();
    settle();
}

Walk::Walk(QVector<StopCheck> checks, QVector<KnownFault> known)
    : looks(std::move(checks)), known(std::move(known))
{
}

// The looks run in the order given and add to one Found for this stop. Check names are kept in the
// order first met, and verify reports them in that order. All of a check's lines at this stop go
// to `explained` when knownAt matches the check, the font size and the example; otherwise they all
// go to `faults`. A check that filed an empty list still has its name kept.
void Walk::stopAt(const Stop &stop)
{
    Found found;
    for (const StopCheck &look : qAsConst(looks))
        look(stop, found);
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!names.contains(it.key())) names << it.key();
        const KnownFault *why = knownAt(it.key(), stop);
        // The reason is recorded whenever a known fault matches the stop, even when its check
        // found nothing here, so verify then expects that check to fail.
        if (why) {
            explained[it.key()] << it.value();
            reasons[it.key()] = why->reason;
        } else {
            add(it.key(), it.value());
        }
    }
}

// Lines are appended as they come, with no test for lines already there. walkHomePages files its
// "way home" faults this way, outside any stop.
void Walk::add(const QString &check, const QStringList &lines)
{
    if (!names.contains(check)) names << check;
    faults[check] << lines;
}

void Walk::verify(const QString &tag) const
{
    // Every line is logged before the first QVERIFY2, because a failing QVERIFY2 returns from the
    // test function and would leave the later checks' lines out of the log.
    for (const QString &name : names)
        for (const QString &line : faults.value(name) + explained.value(name))
            qWarning().noquote() << name + QStringLiteral(": ") + line;
    for (const QString &name : names) {
        if (reasons.contains(name)) {
            // With Continue, an expected failure lets the test go on to the same check's
            // unexplained faults and to the checks after it. When nothing explained is left for
            // the check, the passing QVERIFY2 is reported as an unexpected pass.
            QEXPECT_FAIL("", reasons.value(name), Continue);
            QVERIFY2(explained.value(name).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(name, reasons.value(name))));
        }
        // A check with three unexplained faults fails with "<name>: 3 faults at <tag> (listed
        // above)".
        QVERIFY2(faults.value(name).isEmpty(),
                 qPrintable(QStringLiteral("%1: %2 faults at %3 (listed above)")
                                .arg(name)
                                .arg(faults.value(name).size())
                                .arg(tag)));
    }
}

// The first matching known fault wins, in the order given. A known fault whose example is -1
// matches stops that show no worked example. The pointer points into `known`, which nothing
// changes after construction.
const KnownFault *Walk::knownAt(const QString &check, const Stop &stop) const
{
    for (const KnownFault &k : known)
        if (k.check == check && k.points == stop.screen.points && k.example == stop.example)
            return &k;
    return nullptr;
}

// The stop fields, in order, are window, screen, route, example, fromHome, opens and fresh. The
// home page is a fresh stop that opens nothing. Each button's page is a stop that opens it. The
// pages no button reached are shown afterwards with fromHome false.
void walkHomePages(Window &w, const Screen &s, Walk &walk)
{
    const QString name = screenName(s);
    walk.stopAt({w, s, name + QStringLiteral(" / home page"), -1, true, false, true});
    QWidget *home = w.ui->Page->widget(0);
    // Page 0, the home page, counts as opened from the start, so the second loop never shows it
    // again.
    QSet<int> opened{0};
    for (QPushButton *button : home->findChildren<QPushButton *>()) {
        if (!button->isVisible()) continue;
        const QString where =
            QStringLiteral("%1 / home page button %2").arg(name, button->objectName());
        press(button);
        opened << w.ui->Page->currentIndex();
        walk.stopAt({w, s, where, -1, true, true, true});
        // The choices a page offers for what its chart or schematic shows, each picked with the
        // keyboard as a user steps through them.
        for (QComboBox *choice : {w.ui->yVariable, w.ui->P3commType}) {
            if (!choice->isVisible()) continue;
            choice->setFocus();
            // Home selects the first choice and each Down the next, so count presses visit every
            // choice once. The choice already looked at when the page opened is skipped, so a box
            // that starts on its first choice gets no extra stop for it.
            const int shown = choice->currentIndex(); // looked at above
            for (int i = 0; i < choice->count(); ++i) {
                QTest::keyClick(choice, i == 0 ? Qt::Key_Home : Qt::Key_Down);
                settle();
                if (choice->currentIndex() == shown) continue;
                walk.stopAt({w, s,
                             QStringLiteral("%1 / %2 \"%3\"")
                                 .arg(where, choice->objectName(), choice->currentText()),
                             -1, true, false, true});
            }
        }
        // NexttoStep3 is pressed without a visibility test, after NexttoStep2 has been pressed.
        if (w.ui->NexttoStep2->isVisible()) {
            press(w.ui->NexttoStep2);
            walk.stopAt({w, s, where + QStringLiteral(" / Next to step 2"), -1, true, false, true});
            press(w.ui->NexttoStep3);
            walk.stopAt({w, s, where + QStringLiteral(" / Next to step 3"), -1, true, false, true});
        }
        // A page without the Main Menu button offers no way home. The fault is filed and the
        // window goes home through the menu action, so the next button can be pressed.
        if (!w.ui->HomeButton->isVisible()) {
            walk.add(QStringLiteral("way home"),
                     {where + QStringLiteral(": no way back to the home page")});
            w.ui->actionMain_Menu->trigger();
            settle();
            continue;
        }
        press(w.ui->HomeButton);
        // A Main Menu button that does not reach the home page is filed, and the loop still goes
        // on to the next button.
        if (w.ui->Page->currentWidget() != home)
            walk.add(QStringLiteral("way home"),
                     {where + QStringLiteral(": Main Menu does not lead home")});
    }
    // Each page index no button reached is set directly, with the Main Menu button shown, then
    // left through the menu action.
    for (int index = 0; index < w.ui->Page->count(); ++index) {
        if (opened.contains(index)) continue;
        w.ui->Page->setCurrentIndex(index);
        w.ui->HomeButton->show();
        settle();
        walk.stopAt({w, s,
                     QStringLiteral("%1 / page %2 %3")
                         .arg(name)
                         .arg(index)
                         .arg(w.ui->Page->widget(index)->objectName()),
                     -1, false, true, true});
        w.ui->actionMain_Menu->trigger();
        settle();
    }
}

void walkTutorial(Window &w, const Screen &s, int tutorial, Walk &walk)
{
    const examples::Tutorial &t = examples::tutorials().at(tutorial);
    press(w.ui->Examples);
    w.ui->ExampleSelection->setCurrentIndex(tutorial);
    press(w.ui->startTutorial);
    Examples *dialog = w.exampleDialog;
    QVERIFY(dialog && dialog->isVisible());
    // A screen that holds the window at the screen's size and the dialog beside it: on the
    // screen alone the window leaves the dialog its width (tst_examples_window
    // dialogAndWindowApart), and its pages would have less than the room they are laid out for.
    const QRect screen = screenFor(s.size);
    // A dialog with a 400 px wide frame on the 1366 x 720 screen gives a working area 1766 px
    // wide.
    hooks(w).fitToScreen(screen.adjusted(0, 0, dialog->frameGeometry().width(), 0));
    w.resize(s.size);
    settle();
    const QString tag = QStringLiteral("%1 / tutorial \"%2\"").arg(screenName(s), t.name);
    QVector<int> seen;
    // The loop ends when Next closes the dialog after the last example. Before each stop the
    // example must be new, and the count may not pass last - first + 1: with first 5 and last 8, a
    // fifth pass finds four already seen, fails and returns.
    while (dialog->isVisible()) {
        const int n = dialog->currentExample;
        QVERIFY2(!seen.contains(n) && seen.size() <= t.last - t.first,
                 qPrintable(QStringLiteral("the tutorial came back to example %1").arg(n)));
        seen << n;
        const QString where = QStringLiteral("%1 / example %2").arg(tag).arg(n);
        // Only the example number is given, so the stop takes fromHome true, opens false and fresh
        // false.
        walk.stopAt({w, s, where, n});
        // The Main Menu detour is taken only on the tutorial's first example, and the next Next is
        // pressed from the home page.
        if (n == t.first && w.ui->HomeButton->isVisible()) {
            press(w.ui->HomeButton);
            walk.stopAt({w, s, where + QStringLiteral(" / Main Menu")});
        }
        press(dialog->ui->nextButton);
    }
    QCOMPARE(seen.size(), t.last - t.first + 1);
    // The dialog is closed by now, so the screen goes back to the window's own and the last stop
    // sees the window as the tutorial leaves it.
    hooks(w).fitToScreen(screen);
    w.resize(s.size);
    settle();
    walk.stopAt({w, s, tag + QStringLiteral(" / after its last example")});
}

void lookAtPlotRoom(const Stop &stop, Found &found)
{
    // Pages no home page button opens are not checked for plot room.
    if (!stop.fromHome) return;
    const QString name = QStringLiteral("plot room");
    Window &w = stop.w;
    QWidget *page = w.ui->Page->currentWidget();
    checkPlotRoom(page, stop.where, &found[name]);
    // Bode plots are looked at only for worked examples on page_4, and the tab shown before is
    // restored at the end. HidePhaseLegend is clicked twice; the first look is labelled as legends
    // hidden and the second as shown again.
    if (stop.example < 0 || page != w.ui->page_4) return;
    const int tab = w.ui->StabilityTab->currentIndex();
    w.ui->StabilityTab->setCurrentWidget(w.ui->page_4_tabBode);
    for (const char *state : {"legends hidden", "legends shown again"}) {
        w.ui->HidePhaseLegend->click();
        settle();
        checkPlotRoom(page, stop.where + QStringLiteral(", ") + QLatin1String(state), &found[name]);
    }
    w.ui->StabilityTab->setCurrentIndex(tab);
    settle();
}

void lookAtCurvesAndTexts(const Stop &stop, Found &found)
{
    // Runs at every stop, pages no button opens included. A line already filed under this check at
    // this stop is not added again.
    QWidget *page = stop.w.ui->Page->currentWidget();
    QStringList &hidden = found[QStringLiteral("curves and schematic texts")];
    forAllFaces(page, [&](const QString &face) {
        for (QCustomPlot *plot : page->findChildren<QCustomPlot *>()) {
            if (!plot->isVisible()) continue;
            const QString where =
                QStringLiteral("%1: %2%3 / %4: ")
                    .arg(stop.where, page->objectName(), face, plot->objectName());
            for (const QString &line :
                 plotcheck::curvesUnderLegend(plot) + plotcheck::textsCut(plot))
                if (!hidden.contains(where + line)) hidden << where + line;
        }
    });
}

void lookAtPageScroll(const Stop &stop, Found &found)
{
    // Only stops that open a page or show an example are checked, not later choices or steps on an
    // opened page.
    if (!stop.opens && stop.example < 0) return;
    QAbstractScrollArea *scroll = pageScroll(stop.w);
    QWidget *page = stop.w.ui->Page->currentWidget();
    QStringList &faults = found[QStringLiteral("page scroll")];
    forAllFaces(page, [&](const QString &face) {
        // The page's new least size reaches the scroll bars a few rounds of events later.
        settle();
        const int down = scroll->verticalScrollBar()->maximum();
        const int across = scroll->horizontalScrollBar()->maximum();
        // A scroll bar maximum above 0 is how far, in pixels, the content runs past what shows; 0
        // on both bars means the page fits.
        if (down > 0 || across > 0)
            faults << QStringLiteral("%1: %2%3 scrolls %4 px down and %5 px sideways")
                          .arg(stop.where, page->objectName(), face)
                          .arg(down)
                          .arg(across);
    });
    // The face the page was left on lays the page out again.
    settle();
}

void lookAtSoaNotes(const Stop &stop, Found &found)
{
    // Only stops showing an example of the SOA family are checked. The notes widget is found by
    // its name anywhere in the window.
    if (stop.example < 0 || examples::example(stop.example).family != examples::Family::Soa) return;
    auto *notes = stop.w.findChild<QTextBrowser *>(QStringLiteral("notes"));
    const int hidden = notes->verticalScrollBar()->maximum();
    QStringList &faults = found[QStringLiteral("SOA notes")];
    if (hidden > 0)
        faults << QStringLiteral("%1: example %2 hides %3 px of its SOA notes")
                      .arg(stop.where)
                      .arg(stop.example)
                      .arg(hidden);
}

void lookAtTutorialText(const Stop &stop, Found &found)
{
    const Examples *dialog = stop.w.exampleDialog;
    // Nothing is looked at when no example is shown or the dialog is closed.
    if (stop.example < 0 || !dialog || !dialog->isVisible()) return;
    const int hidden = dialog->ui->textBrowser->verticalScrollBar()->maximum();
    // Hidden text counts only while the dialog is shorter than the room the screen has for it; a
    // dialog already at that height that still scrolls is not filed.
    if (hidden > 0 && dialog->height() < screenfit::roomOnScreen(dialog).height())
        found[QStringLiteral("tutorial text")]
            << QStringLiteral("%1: %2 px of the text hidden in a %3 x %4 px dialog")
                   .arg(stop.where)
                   .arg(hidden)
                   .arg(dialog->width())
                   .arg(dialog->height());
}

} // namespace pagewalk
