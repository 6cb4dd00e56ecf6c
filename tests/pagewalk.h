#pragma once
// What the window layout walks share: every face of every tab and stack of a page shown in turn,
// each page at the window's least size, the charts' room on each face, the worked examples that
// set a page up, and a screen roomy enough for any page.

#include "app/mainwindow.h"
#include "mainwindowtestaccess.h"
#include "examples/exampletable.h"
#include "ui_mainwindow.h"

#include "captioncheck.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <functional>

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

} // namespace pagewalk
