// Every text grows with the Font menu and shows whole, walked as a user walks the window: one
// window for each size picked in the Font menu on a 1366 x 768 screen (14, 18 and 24 pt over a
// 10 pt desktop), at 12 pt on a 1366 x 720 one and at 18 pt on a 1920 x 1080 one, its pages
// opened from the home page, with the texts' checks (textchecks.h) and the charts' (tick labels
// apart, titles along their axes, legends clear of curves and labels, schematic texts whole:
// pagewalk.h) at each page. At a laptop's own sizes (10 pt in 1366 x 720, 12 pt in 1536 x 864)
// the same checks, and those of the notes that show whole there, are made by the walk of
// tst_readable.
#include "app/window.h"
#include "mainwindowtestaccess.h"
#include "layout/plotfonts.h"
#include "layout/screenfit.h"

#include "pagewalk.h"
#include "textchecks.h"
#include "windowtest.h"

#include <QAction>
#include <QTest>

#include <memory>

namespace {

using windowtest::settle;

// The sizes picked in the Font menu over a 10 pt desktop; 12 pt on the small laptop's 1366 x 720
// too, where a chart is too narrow for its legend beside it and too crowded for one inside; and
// 18 pt on a large screen, where the schematics have the room to draw their labels at the body's
// size side by side.
const pagewalk::Screen screens[] = {{12, QSize(1366, 720)},
                                    {14, QSize(1366, 768)},
                                    {18, QSize(1366, 768)},
                                    {24, QSize(1366, 768)},
                                    {18, QSize(1920, 1080)}};

// The window of the screen whose row runs; gone before the application.
std::unique_ptr<Window> window;

Window &windowOn(const pagewalk::Screen &s)
{
    window.reset();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    window = makeMainWindow();
    hooks(window).fitToScreen(pagewalk::screenFor(s.size));
    window->resize(s.size);
    window->show();
    settle();
    if (auto *action = window->findChild<QAction *>(QStringLiteral("action%1_pt").arg(s.points)))
        action->trigger();
    settle();
    return *window;
}

} // namespace

class TestTextsWalk : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { window.reset(); }
    void sizeRule_data();
    void sizeRule();
    void walk_data();
    void walk();
};

void TestTextsWalk::sizeRule_data()
{
    QTest::addColumn<double>("form");
    QTest::addColumn<double>("body");
    QTest::addColumn<double>("apart");
    QTest::addColumn<double>("least");
    // The verdict is 20 pt over the form's 10 pt body: twice the body at every size.
    QTest::newRow("verdict at the form's size") << 20.0 << 10.0 << 20.0 << 7.0;
    QTest::newRow("verdict at 24 pt") << 20.0 << 24.0 << 48.0 << 16.8;
    QTest::newRow("heading at 6 pt") << 14.0 << 6.0 << 8.4 << 4.2;
    QTest::newRow("part name at 12 pt") << 32.0 << 12.0 << 38.4 << 8.4;
}

void TestTextsWalk::sizeRule()
{
    QFETCH(double, form);
    QFETCH(double, body);
    QFETCH(double, apart);
    QFETCH(double, least);
    QCOMPARE(plotfonts::apartPoints(form, body), apart);
    QCOMPARE(plotfonts::leastPoints(body), least);
}

void TestTextsWalk::walk_data()
{
    QTest::addColumn<int>("screen");
    for (int i = 0; i < int(std::size(screens)); ++i)
        QTest::newRow(qPrintable(pagewalk::screenName(screens[i]))) << i;
}

void TestTextsWalk::walk()
{
    QFETCH(int, screen);
    const pagewalk::Screen &s = screens[screen];
    Window &w = windowOn(s);
    pagewalk::Walk walk(
        {textchecks::lookAtTexts, pagewalk::lookAtPlotRoom, pagewalk::lookAtCurvesAndTexts});
    pagewalk::walkHomePages(w, s, walk);
    // Each page laid out in its own least height where the screen is short, as the examples
    // that set it up fill it.
    for (int n : pagewalk::settingUpExamples()) {
        w.loadExample(n);
        settle();
        walk.stopAt({w, s, QStringLiteral("%1 / example %2").arg(pagewalk::screenName(s)).arg(n),
                     n, true, true, false});
    }
    walk.verify(pagewalk::screenName(s));
}

QTEST_MAIN(TestTextsWalk)
#include "tst_texts_walk.moc"
