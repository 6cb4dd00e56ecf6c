#pragma once
// What the window layout walks share: every face of every tab and stack of a page shown in turn,
// each page at the window's least size, the charts' room on each face, the worked examples that
// set a page up, a screen roomy enough for any page, and the walk a user takes on a laptop's
// screen, which stops once at each page and example and makes every check there.

#include "app/mainwindow.h"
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

#include <algorithm>
#include <functional>
#include <memory>

namespace pagewalk {

inline const char *const fontFamily = "DejaVu Sans";

// The widgets that switch between faces of a page: tab widgets and stacked widgets (but not the
// stacks tab widgets keep inside themselves).
inline QList<QWidget *> switchers(QWidget *page)
{
    QList<QWidget *> found;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (qobject_cast<QTabWidget *>(w) ||
            (qobject_cast<QStackedWidget *>(w) && !qobject_cast<QTabWidget *>(w->parentWidget())))
            found << w;
    }
    return found;
}

inline int faceCount(QWidget *switcher)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher)) return t->count();
    return static_cast<QStackedWidget *>(switcher)->count();
}

inline int currentFace(QWidget *switcher)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher)) return t->currentIndex();
    return static_cast<QStackedWidget *>(switcher)->currentIndex();
}

inline void showFace(QWidget *switcher, int index)
{
    if (auto *t = qobject_cast<QTabWidget *>(switcher))
        t->setCurrentIndex(index);
    else
        static_cast<QStackedWidget *>(switcher)->setCurrentIndex(index);
}

using windowtest::reveal;

using windowtest::settle;

// Runs `check` on every face of every tab and stack inside `root`, once the face has settled;
// it gets the name of the face.
inline void forAllFaces(QWidget *root, const std::function<void(const QString &)> &check)
{
    settle();
    check(QString());
    for (QWidget *s : switchers(root)) {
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

// Checks `root` on every face of every tab and stack inside it; `where` names the face.
inline void checkAllFaces(QWidget *root, const QString &where, QStringList *clipped)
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

// Names every clipped widget in the log; the failure message alone would be cut short.
inline bool noneClipped(const QStringList &clipped)
{
    for (const QString &line : clipped)
        qWarning().noquote() << line;
    return clipped.isEmpty();
}

// The scroll area of the page the window shows, which holds the page's content.
inline QScrollArea *pageScroll(MainWindow &w)
{
    QWidget *page = w.ui->Page->currentWidget();
    return page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("Scroll"),
                                          Qt::FindDirectChildrenOnly);
}

inline QSize minimumOf(QWidget *w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

// Shows each page of the window in turn, Main Menu as it shows there, at the window's least
// size for that page, and hands the page to `look`.
inline void eachPageAtLeastSize(MainWindow &w,
                                const std::function<void(QWidget *page, int index)> &look)
{
    for (int index = 0; index < w.ui->Page->count(); ++index) {
        w.ui->Page->setCurrentIndex(index);
        w.ui->HomeButton->setVisible(index != 0);
        settle();
        w.resize(minimumOf(&w));
        // Its wrapped texts, at its least width, may ask for more height.
        settle();
        w.resize(minimumOf(&w));
        look(w.ui->Page->widget(index), index);
    }
}

// What the charts of `page` lose of their room on each of its faces: each fault names the
// route that reached the page, the page, the face and the plot.
inline void checkPlotRoom(QWidget *page, const QString &route, QStringList *faults)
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

// The worked examples that set a page up (not those that only show one, nor the overviews).
inline QList<int> settingUpExamples()
{
    QList<int> numbers;
    for (int n = 0; n < examples::descriptionCount; ++n) {
        const examples::Family family = examples::example(n).family;
        if (family != examples::Family::None && family != examples::Family::PageOnly) numbers << n;
    }
    return numbers;
}

// A laptop screen's working area, and the font size the window must fit it at.
inline const QSize laptop(1366, 720);
inline const int laptopPoints = 10;

// The working area of a screen of `size` with a task bar along its foot.
inline QRect workingArea(QSize size)
{
    return QRect(QPoint(), size - QSize(0, 40));
}

// A screen large enough for any page at any size: the window asks for its content's own least
// size, which is what the checks at the least size look at. (On a smaller screen the content
// scrolls at that size; windowKeepsToItsScreen looks at that.)
inline void onRoomyScreen(MainWindow &w)
{
    hooks(w).fitToScreen(workingArea(QSize(4000, 2400)));
}

inline void chooseMenuSize(MainWindow &w, int points)
{
    for (QAction *action : w.findChildren<QAction *>())
        if (action->objectName() == QStringLiteral("action%1_pt").arg(points)) action->trigger();
    settle();
}

// ---------------------------------------------------------------------------------------------
// The walk a user takes at one font on one screen: the pages as the home page's buttons open
// them, and the worked examples as their tutorials show them. It stops once at each page and
// example, and each check a test gives it looks there: the walks of several tests are one.

struct Screen
{
    int points;
    QSize size;
};

// 10 pt in a 1366 x 720 window, 12 pt in a 1536 x 864 one.
inline const Screen screens[] = {{laptopPoints, laptop}, {12, QSize(1536, 864)}};

inline QString screenName(const Screen &s)
{
    return QStringLiteral("%1 pt, %2 x %3").arg(s.points).arg(s.size.width()).arg(s.size.height());
}

// A screen whose working area leaves a window of `size`, title bar counted.
inline QRect screenFor(QSize size)
{
    return QRect(QPoint(), size + QSize(0, screenfit::kTitleBar));
}

// A window at the screen's size and font; a window that cannot shrink to it is itself a fault.
inline std::unique_ptr<MainWindow> windowOn(const Screen &screen, QStringList *faults)
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), screen.points));
    auto w = std::make_unique<MainWindow>();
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

inline void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// A window opened at 10 pt on a screen whose working area is `size`, then set to `points` by the
// Font menu, as a user changes it.
inline std::unique_ptr<MainWindow> windowAfterMenu(int points, QSize size)
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 10));
    auto w = std::make_unique<MainWindow>();
    hooks(w).fitToScreen(screenFor(size));
    w->resize(size);
    w->show();
    settle();
    chooseMenuSize(*w, points);
    settle();
    return w;
}

// Starts the tutorial named `name`, presses its Next `nexts` times and closes its dialog.
inline void nextInTutorial(MainWindow &w, const QString &name, int nexts)
{
    press(w.ui->Examples);
    w.ui->ExampleSelection->setCurrentText(name);
    press(w.ui->startTutorial);
    for (int i = 0; i < nexts; ++i)
        press(w.exampleDialog->ui->nextButton);
    w.exampleDialog->close();
    settle();
}

// A place the walk stops at.
struct Stop
{
    MainWindow &w;
    const Screen &screen;
    QString where;        // the route that reached it, to begin each fault's line
    int example = -1;     // the worked example shown, or -1 for a page as opened
    bool fromHome = true; // false: a page no home page button opens, shown as a design file does
    bool opens = false;   // the stop that opens the page (not a later choice or step on it)
    bool fresh = false;   // the window's first design, as a user who has only opened pages has it
};

// What the checks find at a stop, by the name of the check.
using Found = QMap<QString, QStringList>;

// One look at a stop, filing what it finds under its checks' names.
using StopCheck = std::function<void(const Stop &, Found &)>;

// A fault the window still has: the check that finds it, where, and why it stays.
struct KnownFault
{
    QString check;
    int points;
    int example;
    const char *reason;
};

// Every check made at every stop of a walk, and what each found; the faults a known fault
// explains apart from the others.
class Walk
{
public:
    explicit Walk(QVector<StopCheck> checks, QVector<KnownFault> known = {})
        : looks(std::move(checks)), known(std::move(known))
    {
    }

    void stopAt(const Stop &stop)
    {
        Found found;
        for (const StopCheck &look : qAsConst(looks))
            look(stop, found);
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if (!names.contains(it.key())) names << it.key();
            const KnownFault *why = knownAt(it.key(), stop);
            if (why) {
                explained[it.key()] << it.value();
                reasons[it.key()] = why->reason;
            } else {
                add(it.key(), it.value());
            }
        }
    }

    void add(const QString &check, const QStringList &lines)
    {
        if (!names.contains(check)) names << check;
        faults[check] << lines;
    }

    // Names every fault in the log, then fails on the first check that found one; a check's
    // known faults fail as expected where the walk reached them.
    void verify(const QString &tag) const
    {
        for (const QString &name : names)
            for (const QString &line : faults.value(name) + explained.value(name))
                qWarning().noquote() << name + QStringLiteral(": ") + line;
        for (const QString &name : names) {
            if (reasons.contains(name)) {
                QEXPECT_FAIL("", reasons.value(name), Continue);
                QVERIFY2(explained.value(name).isEmpty(),
                         qPrintable(QStringLiteral("%1: %2").arg(name, reasons.value(name))));
            }
            QVERIFY2(faults.value(name).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 faults at %3 (listed above)")
                                    .arg(name)
                                    .arg(faults.value(name).size())
                                    .arg(tag)));
        }
    }

private:
    const KnownFault *knownAt(const QString &check, const Stop &stop) const
    {
        for (const KnownFault &k : known)
            if (k.check == check && k.points == stop.screen.points && k.example == stop.example)
                return &k;
        return nullptr;
    }

    QStringList names;
    QVector<StopCheck> looks;
    QVector<KnownFault> known;
    QMap<QString, QStringList> faults;
    QMap<QString, QStringList> explained;
    QMap<QString, const char *> reasons;
};

// Each page as its home page button opens it, with each choice of what the PWM power chart and
// the three-phase drive show, and the PWM control's later steps as its Next buttons open them;
// then the pages no button opens, each as a design file opens it.
inline void walkHomePages(MainWindow &w, const Screen &s, Walk &walk)
{
    const QString name = screenName(s);
    walk.stopAt({w, s, name + QStringLiteral(" / home page"), -1, true, false, true});
    QWidget *home = w.ui->Page->widget(0);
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
        if (w.ui->NexttoStep2->isVisible()) {
            press(w.ui->NexttoStep2);
            walk.stopAt({w, s, where + QStringLiteral(" / Next to step 2"), -1, true, false, true});
            press(w.ui->NexttoStep3);
            walk.stopAt({w, s, where + QStringLiteral(" / Next to step 3"), -1, true, false, true});
        }
        if (!w.ui->HomeButton->isVisible()) {
            walk.add(QStringLiteral("way home"),
                     {where + QStringLiteral(": no way back to the home page")});
            w.ui->actionMain_Menu->trigger();
            settle();
            continue;
        }
        press(w.ui->HomeButton);
        if (w.ui->Page->currentWidget() != home)
            walk.add(QStringLiteral("way home"),
                     {where + QStringLiteral(": Main Menu does not lead home")});
    }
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

// The tutorial started from the tutorial page and walked with Next to its end; after its first
// example the user goes to the Main Menu and carries on with Next from there.
inline void walkTutorial(MainWindow &w, const Screen &s, int tutorial, Walk &walk)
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
    hooks(w).fitToScreen(screen.adjusted(0, 0, dialog->frameGeometry().width(), 0));
    w.resize(s.size);
    settle();
    const QString tag = QStringLiteral("%1 / tutorial \"%2\"").arg(screenName(s), t.name);
    QVector<int> seen;
    while (dialog->isVisible()) {
        const int n = dialog->currentExample;
        QVERIFY2(!seen.contains(n) && seen.size() <= t.last - t.first,
                 qPrintable(QStringLiteral("the tutorial came back to example %1").arg(n)));
        seen << n;
        const QString where = QStringLiteral("%1 / example %2").arg(tag).arg(n);
        walk.stopAt({w, s, where, n});
        if (n == t.first && w.ui->HomeButton->isVisible()) {
            press(w.ui->HomeButton);
            walk.stopAt({w, s, where + QStringLiteral(" / Main Menu")});
        }
        press(dialog->ui->nextButton);
    }
    QCOMPARE(seen.size(), t.last - t.first + 1);
    hooks(w).fitToScreen(screen);
    w.resize(s.size);
    settle();
    walk.stopAt({w, s, tag + QStringLiteral(" / after its last example")});
}

// The checks the layout tests make at each stop of the walk.

// Each chart keeps most of its width for its axes, its legend inside the widget and off the
// curves, its captions whole and its tick labels apart, on every face of the page, however the
// page is reached; a stability example's Bode plots too with their legends hidden, and shown
// again.
inline void lookAtPlotRoom(const Stop &stop, Found &found)
{
    if (!stop.fromHome) return;
    const QString name = QStringLiteral("plot room");
    MainWindow &w = stop.w;
    QWidget *page = w.ui->Page->currentWidget();
    checkPlotRoom(page, stop.where, &found[name]);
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

// On every face of every page, no legend hides a curve and no schematic text is cut by the
// edge of its drawing.
inline void lookAtCurvesAndTexts(const Stop &stop, Found &found)
{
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

// At the laptop's own sizes the page a stop shows fits the window on every face of its tabs and
// stacks: the window's page scrolls neither down nor sideways.
inline void lookAtPageScroll(const Stop &stop, Found &found)
{
    if (!stop.opens && stop.example < 0) return;
    QAbstractScrollArea *scroll = pageScroll(stop.w);
    QWidget *page = stop.w.ui->Page->currentWidget();
    QStringList &faults = found[QStringLiteral("page scroll")];
    forAllFaces(page, [&](const QString &face) {
        // The page's new least size reaches the scroll bars a few rounds of events later.
        settle();
        const int down = scroll->verticalScrollBar()->maximum();
        const int across = scroll->horizontalScrollBar()->maximum();
        if (down > 0 || across > 0)
            faults << QStringLiteral("%1: %2%3 scrolls %4 px down and %5 px sideways")
                          .arg(stop.where, page->objectName(), face)
                          .arg(down)
                          .arg(across);
    });
    // The face the page was left on lays the page out again.
    settle();
}

// The SOA page's notes show whole after each of its worked examples.
inline void lookAtSoaNotes(const Stop &stop, Found &found)
{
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

// The tutorial dialog shows its step's whole text wherever the screen holds the dialog's height.
inline void lookAtTutorialText(const Stop &stop, Found &found)
{
    const Examples *dialog = stop.w.exampleDialog;
    if (stop.example < 0 || !dialog || !dialog->isVisible()) return;
    const int hidden = dialog->ui->textBrowser->verticalScrollBar()->maximum();
    if (hidden > 0 && dialog->height() < screenfit::roomOnScreen(dialog).height())
        found[QStringLiteral("tutorial text")]
            << QStringLiteral("%1: %2 px of the text hidden in a %3 x %4 px dialog")
                   .arg(stop.where)
                   .arg(hidden)
                   .arg(dialog->width())
                   .arg(dialog->height());
}

} // namespace pagewalk
