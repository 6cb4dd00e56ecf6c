// Readable on a laptop screen however a page is reached: at 10 pt in a 1366 x 720 window and at
// 12 pt in 1536 x 864, every page opened from its home page button and every worked example
// reached through its tutorial's Next button shows its charts with room for their data (legends
// inside the widget, axis rects that keep their share, tick labels apart), its schematics with
// texts clear of each other and of every wire and symbol but their own, and the Main Menu button
// wherever the page is not the home page; the window and its minimum keep to the screen, and
// the plotting library has nothing to complain of on the way. The tabs of a page that hold a chart
// or a schematic are opened as the user would open them. The walk (pagewalk.h) stops once at each
// page and example, and the layout, texts and chart tests' checks at these sizes are made there
// too (see everyCheck).
#include "app/window.h"
#include "mainwindowtestaccess.h"
#include "threephasepagetestaccess.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "ui_examplesdialog.h"
#include "layout/screenfit.h"
#include "ui_mainwindow.h"

#include "chartchecks.h"
#include "pagewalk.h"
#include "plotcheck.h"
#include "sharedwindow.h"
#include "textchecks.h"
#include "windowtest.h"
#include "schematic/schematicstroke.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

using windowtest::saveShot;
using windowtest::settle;

using pagewalk::press;

void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    settle();
}

// What a shown plot lets the user down in, one line each, prefixed with `where`.
QStringList plotFaults(QCustomPlot *plot, const QString &where)
{
    QStringList found;
    if (plotcheck::hasShownAxes(plot)) {
        found << plotcheck::roomFaults(plot, 0.5);
        found << plotcheck::axisRectTooLow(plot, 0.4, 100);
    } else {
        found << plotcheck::textsOnOthers(plot);
        found << plotcheck::textsByAnotherSymbol(plot);
    }
    for (QString &line : found)
        line.prepend(where + QStringLiteral(" / ") + plot->objectName() + QStringLiteral(": "));
    return found;
}

// The tabs to open, outermost first, for `w` on `page` to show: each tab widget with the tab
// that holds `w`. Empty when `w` is hidden otherwise (a stack the page itself switches, a widget
// the page hides): the user cannot bring it up with a tab.
QVector<QPair<QTabWidget *, int>> tabsToOpen(QWidget *w, QWidget *page, bool *reachable)
{
    QVector<QPair<QTabWidget *, int>> tabs;
    *reachable = true;
    for (QWidget *child = w; child && child != page; child = child->parentWidget()) {
        QWidget *parent = child->parentWidget();
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        auto *tabWidget = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabWidget) {
            const int index = tabWidget->indexOf(child);
            if (index != tabWidget->currentIndex()) {
                if (!tabWidget->isTabEnabled(index)) *reachable = false;
                tabs.prepend({tabWidget, index});
            }
        } else if (stack && stack->currentWidget() != child) {
            *reachable = false;
        } else if (child->isHidden()) {
            *reachable = false;
        }
    }
    return tabs;
}

QString tabNames(const QVector<QPair<QTabWidget *, int>> &tabs)
{
    QStringList names;
    for (const auto &tab : tabs)
        names << QStringLiteral("tab \"%1\"").arg(tab.first->tabText(tab.second).remove('&'));
    return names.join(QStringLiteral(" / "));
}

using pagewalk::Screen;
using pagewalk::screenName;
using pagewalk::screens;

const Screen laptop = screens[0];

// A window larger than its screen, or one that cannot shrink to it, leaves its edge off the
// screen: the results' frame, the end of the Main Menu bar. A page that scrolls there is not
// seen whole.
QStringList offScreen(Window &w, const Screen &screen, const QString &where)
{
    QStringList found;
    if (auto *scroll = pagewalk::pageScroll(w))
        if (scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible())
            found << QStringLiteral("%1: the page scrolls").arg(where);
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    const auto larger = [&](QSize size) {
        return size.width() > screen.size.width() || size.height() > screen.size.height();
    };
    if (larger(w.size()))
        found << QStringLiteral("%1: the window is %2 x %3 px")
                     .arg(where)
                     .arg(w.width())
                     .arg(w.height());
    if (larger(least))
        found << QStringLiteral("%1: the window needs at least %2 x %3 px")
                     .arg(where)
                     .arg(least.width())
                     .arg(least.height());
    return found;
}

// Everything the current state of the window shows: the window on its screen, the Main Menu
// button, and every chart and schematic of the current page, those on other tabs with their tab
// opened and closed again.
QStringList shownFaults(Window &w, const Screen &screen, const QString &where)
{
    saveShot(w, where);
    QStringList found = offScreen(w, screen, where);
    QWidget *page = w.ui->Page->currentWidget();
    const QString here = QStringLiteral("%1 (page %2 %3)")
                             .arg(where)
                             .arg(w.ui->Page->currentIndex())
                             .arg(page->objectName());
    if (w.ui->Page->currentIndex() != 0 && !w.ui->HomeButton->isVisible())
        found << here + QStringLiteral(": no Main Menu button");
    const QList<QCustomPlot *> plots = page->findChildren<QCustomPlot *>();
    for (QCustomPlot *plot : plots)
        if (plot->isVisible()) found << plotFaults(plot, here);
    for (QCustomPlot *plot : plots) {
        if (plot->isVisible()) continue;
        bool reachable = false;
        const QVector<QPair<QTabWidget *, int>> tabs = tabsToOpen(plot, page, &reachable);
        if (!reachable || tabs.isEmpty()) continue;
        QVector<int> before;
        for (const auto &tab : tabs) {
            before << tab.first->currentIndex();
            clickTab(tab.first, tab.second);
        }
        const QString opened = here + QStringLiteral(" / ") + tabNames(tabs);
        saveShot(w, opened);
        if (plot->isVisible()) found << plotFaults(plot, opened);
        for (int i = tabs.size() - 1; i >= 0; --i)
            clickTab(tabs[i].first, before[i]);
    }
    return found;
}

using pagewalk::screenFor;
using pagewalk::windowOn;

// The window kept in `windows` for the screen, started afresh from its first design; a window
// that is not the screen's size is a fault of every row that uses it.
Window *windowKeptOn(sharedwindow::Windows &windows, const Screen &screen, QStringList *faults)
{
    QStringList made;
    Window &w = windows.at({screen.points, screen.size}, [&] { return windowOn(screen, &made); });
    if (w.size() != screen.size)
        *faults << QStringLiteral("%1: the window is %2 x %3 px")
                       .arg(screenName(screen))
                       .arg(w.width())
                       .arg(w.height());
    return &w;
}

bool reportNone(const QStringList &faults)
{
    for (const QString &line : faults)
        qWarning().noquote() << line;
    return faults.isEmpty();
}

} // namespace

class TestReadable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void schematicCheckSeesTextsOnOthers_data();
    void schematicCheckSeesTextsOnOthers();
    void chartCheckSeesCrowdedTicksAndLowAxes_data();
    void chartCheckSeesCrowdedTicksAndLowAxes();
    void chartCheckSeesTickLabelOnLegend_data();
    void chartCheckSeesTickLabelOnLegend();
    void pagesFromTheHomePage_data();
    void pagesFromTheHomePage();
    void examplesThroughTheirTutorial_data();
    void examplesThroughTheirTutorial();
    void stackedThreePhaseGraphs_data();
    void stackedThreePhaseGraphs();
    void powerChartAtItsLeastHeight_data();
    void powerChartAtItsLeastHeight();
    void fontMenuGivesTheWindowBack_data();
    void fontMenuGivesTheWindowBack();
    void fontMenuRoundTripGivesTheSamePictures_data();
    void fontMenuRoundTripGivesTheSamePictures();
    void pagesForgetAFontSession_data();
    void pagesForgetAFontSession();
    void cleanupTestCase() { windows.drop(); }

private:
    std::unique_ptr<plotcheck::LibraryComplaints> complaints;
    // One window per screen for the walks whose rows share a screen, each row starting it
    // afresh from its first design.
    sharedwindow::Windows windows;
};

// Every page and example the user reaches leaves the plotting library nothing to complain of.
void TestReadable::init()
{
    windows.beforeRow();
    complaints = std::make_unique<plotcheck::LibraryComplaints>();
}

void TestReadable::cleanup()
{
    windows.afterRow();
    const QString heard = plotcheck::stopHearing(complaints);
    QVERIFY2(heard.isEmpty(), qPrintable(heard));
}

void TestReadable::schematicCheckSeesTextsOnOthers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("at"); // plot units, 1 px each; the text's left edge, centred in y
    QTest::addColumn<QString>("fault");
    QTest::newRow("none added") << QString() << QPointF() << QString();
    QTest::newRow("beside its resistor") << "1 kΩ" << QPointF(105, 75) << QString();
    QTest::newRow("on a wire") << "V_IN" << QPointF(20, 200) << "crosses a wire";
    QTest::newRow("reaching across the amplifier")
        << "a value far too long" << QPointF(180, 130) << "crosses another symbol";
    QTest::newRow("across the end of its resistor")
        << "10 kΩ" << QPointF(80, 100) << "its own symbol, standing partly outside it";
    QTest::newRow("on the amplifier's name") << "AMP2" << QPointF(290, 100) << "overlaps \"AMP2\"";
    QTest::newRow("a space after the resistor's name")
        << "10 kΩ" << QPointF(113, 125) << "runs into \"10 kΩ\"";
    QTest::newRow("on a line item") << "V_M" << QPointF(40, 260) << "crosses a drawn QCPItemLine";
    QTest::newRow("across an ellipse item")
        << "Ph" << QPointF(290, 260) << "crosses a drawn QCPItemEllipse";
}

// A schematic of a resistor (a zigzag), a wire, an amplifier (a box with its name inside), and a
// lead and a winding drawn as line and ellipse items:
// the check finds a text put where it does not belong, and nothing else.
void TestReadable::schematicCheckSeesTextsOnOthers()
{
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    QFETCH(QString, fault);
    QCustomPlot plot;
    plot.resize(400, 300);
    plot.setViewport(plot.rect()); // a hidden widget gets no resize event
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins());
    plot.xAxis->setVisible(false);
    plot.yAxis->setVisible(false);
    plot.xAxis->setRange(0, 400);
    plot.yAxis->setRange(0, 300);
    const auto stroke = [&](const QVector<double> &x, const QVector<double> &y, int figure) {
        QCPGraph *graph = plot.addGraph();
        graph->setData(x, y);
        graph->setPen(QPen(Qt::black, 2));
        if (figure) graph->setProperty(schem::kFigureNumber, figure);
    };
    stroke({100, 110, 120, 130, 140}, {100, 110, 90, 110, 100}, 1); // resistor
    stroke({0, 400}, {200, 200}, 0);                                // wire
    stroke({260, 360, 360, 260, 260}, {50, 50, 150, 150, 50}, 2);   // amplifier
    // A lead and a winding drawn as items, as the three-phase schematic draws them.
    auto *lead = new QCPItemLine(&plot);
    lead->start->setCoords(20, 260);
    lead->end->setCoords(80, 260);
    auto *winding = new QCPItemEllipse(&plot);
    winding->topLeft->setCoords(300, 280);
    winding->bottomRight->setCoords(380, 240);
    const auto label = [&](const QString &t, QPointF p, Qt::Alignment a) {
        auto *item = new QCPItemText(&plot);
        item->setText(t);
        item->setPositionAlignment(a);
        item->position->setCoords(p);
    };
    label(QStringLiteral("AMP"), QPointF(310, 100), Qt::AlignCenter);
    label(QStringLiteral("R1"), QPointF(110, 125), Qt::AlignRight | Qt::AlignVCenter);
    if (!text.isEmpty()) label(text, at, Qt::AlignLeft | Qt::AlignVCenter);
    plot.replot();
    const QStringList found = plotcheck::textsOnOthers(&plot);
    if (fault.isEmpty()) {
        QCOMPARE(found, QStringList());
    } else {
        QCOMPARE(found.size(), 1);
        QVERIFY2(found[0].contains(fault), qPrintable(found[0]));
    }
}

void TestReadable::chartCheckSeesCrowdedTicksAndLowAxes_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("crowded"); // pairs of tick labels that run together
    QTest::addColumn<bool>("low");
    QTest::newRow("room for every label") << 400 << 0 << false;
    QTest::newRow("labels on top of each other") << 160 << 10 << false;
    QTest::newRow("too low for its data") << 110 << 10 << true;
}

// Eleven tick labels on the value axis, every 10 from 0 to 100.
void TestReadable::chartCheckSeesCrowdedTicksAndLowAxes()
{
    QFETCH(int, height);
    QFETCH(int, crowded);
    QFETCH(bool, low);
    QCustomPlot plot;
    plot.resize(400, height);
    plot.setViewport(plot.rect());
    plot.yAxis->setRange(0, 100);
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(10);
    plot.yAxis->setTicker(ticker);
    plot.replot();
    QCOMPARE(plotcheck::tickLabelsRunTogether(plot.yAxis).size(), crowded);
    QCOMPARE(plotcheck::tickLabelsRunTogether(plot.xAxis), QStringList());
    QCOMPARE(!plotcheck::axisRectTooLow(&plot, 0.4, 100).isEmpty(), low);
}

void TestReadable::chartCheckSeesTickLabelOnLegend_data()
{
    QTest::addColumn<int>("gap"); // pixels between the last tick label's end and the legend
    QTest::addColumn<int>("touching");
    QTest::newRow("legend's frame over the label") << -10 << 1;
    QTest::newRow("legend's frame 3 px off") << 3 << 1;
    QTest::newRow("legend's frame 40 px off") << 40 << 0;
}

// A legend in a column beside the axes, and a time axis numbered to 6000 at its right end: half
// of "6000" reaches past the axis rect.
void TestReadable::chartCheckSeesTickLabelOnLegend()
{
    QFETCH(int, gap);
    QFETCH(int, touching);
    QCustomPlot plot;
    plot.resize(500, 200);
    plot.setViewport(plot.rect());
    plot.legend->setVisible(true);
    plot.addGraph()->setName(QStringLiteral("Power"));
    plot.plotLayout()->addElement(0, 1, plot.legend);
    plot.plotLayout()->setColumnStretchFactor(1, 0.01);
    plot.xAxis->setRange(0, 6000);
    const double reach =
        QFontMetricsF(plot.xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("6000")) / 2;
    plot.plotLayout()->setColumnSpacing(0);
    plot.replot();
    const double end = plot.xAxis->axisRect()->right() + reach;
    plot.plotLayout()->setColumnSpacing(
        std::max(0, int(std::ceil(end + gap - plot.legend->outerRect().left()))));
    plot.replot();
    const QStringList found = plotcheck::tickLabelsOnLegend(&plot);
    QCOMPARE(found.size(), touching);
    if (touching) QVERIFY2(found[0].contains(QLatin1String("\"6000\"")), qPrintable(found[0]));
}

void TestReadable::pagesFromTheHomePage_data()
{
    QTest::addColumn<int>("screen");
    for (int i = 0; i < int(std::size(screens)); ++i)
        QTest::newRow(qPrintable(screenName(screens[i]))) << i;
}

namespace {

// What a shown state lets the user down in: the window on its screen, the Main Menu button, and
// every chart and schematic of the current page (see shownFaults).
void lookAtCharts(const pagewalk::Stop &stop, pagewalk::Found &found)
{
    if (stop.fromHome)
        found[QStringLiteral("charts and schematics")]
            << shownFaults(stop.w, stop.screen, stop.where);
}

// Every check made at a stop of the walk: this test's own, the charts' room and legends
// (tst_layout_plotroom, tst_layout at other sizes), the texts and notes (tst_texts_walk at other
// sizes) and the charts' layout (tst_plotlayout_walk at other sizes), which once walked the same
// pages and examples at the same fonts and screens.
pagewalk::Walk everyCheck()
{
    return pagewalk::Walk({lookAtCharts, pagewalk::lookAtPlotRoom, pagewalk::lookAtCurvesAndTexts,
                           pagewalk::lookAtSoaNotes, pagewalk::lookAtTutorialText,
                           pagewalk::lookAtPageScroll, textchecks::lookAtTexts,
                           textchecks::lookAtNotes, chartchecks::lookAtChartLayout},
                          textchecks::knownFaults());
}

} // namespace

// Each page as its home page button opens it, with each choice of what the PWM power chart and the
// three-phase drive show, and the PWM control's later steps as its Next buttons open them; the
// pages no button opens as a design file opens them.
void TestReadable::pagesFromTheHomePage()
{
    QFETCH(int, screen);
    const Screen &s = screens[screen];
    QStringList made;
    auto w = windowOn(s, &made);
    pagewalk::Walk walk = everyCheck();
    walk.add(QStringLiteral("window"), made);
    pagewalk::walkHomePages(*w, s, walk);
    walk.verify(screenName(s));
}

void TestReadable::examplesThroughTheirTutorial_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("tutorial"); // index in the tutorial page's list
    for (int i = 0; i < int(std::size(screens)); ++i)
        for (int t = 0; t < examples::tutorials().size(); ++t)
            QTest::addRow("%s, %s", qPrintable(screenName(screens[i])),
                          qPrintable(examples::tutorials().at(t).name))
                << i << t;
}

// The tutorial is started from the tutorial page and walked with Next to its end; after its first
// example the user goes to the Main Menu and carries on with Next from there.
void TestReadable::examplesThroughTheirTutorial()
{
    QFETCH(int, screen);
    QFETCH(int, tutorial);
    const Screen &s = screens[screen];
    QStringList made;
    Window *w = windowKeptOn(windows, s, &made);
    pagewalk::Walk walk = everyCheck();
    walk.add(QStringLiteral("window"), made);
    pagewalk::walkTutorial(*w, s, tutorial, walk);
    if (QTest::currentTestFailed()) return;
    walk.verify(QStringLiteral("%1 / tutorial \"%2\"")
                    .arg(screenName(s), examples::tutorials().at(tutorial).name));
}

void TestReadable::stackedThreePhaseGraphs_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("example"); // -1: the page as its home page button opens it
    QTest::addColumn<int>("graphs");
    QTest::addColumn<int>("through"); // a text size picked in the Font menu before the screen's
    for (int i = 0; i < int(std::size(screens)); ++i)
        for (const int example : {-1, 95})
            for (const int graphs : {1, 3, 6})
                QTest::addRow("%s, %s, %d graph(s)", qPrintable(screenName(screens[i])),
                              example < 0 ? "as opened" : "example 95", graphs)
                    << i << example << graphs << 0;
    for (int i = 0; i < int(std::size(screens)); ++i)
        for (const int through : {8, 14, 18})
            QTest::addRow("%s, example 95, 6 graphs, %d pt in the Font menu and back",
                          qPrintable(screenName(screens[i])), through)
                << i << 95 << 6 << through;
}

// The three-phase page's graphs share its column and one time axis: however many are shown, all
// of them, Download PWL and Main Menu stay on the screen; the graphs read as one set, an instant at
// one x in all of them, axes of one height and value titles placed alike, each its own and with
// its unit; the lowest alone numbers the time; and each graph keeps a scale to read its curve by:
// at least two labels on its value axis, apart. All of it holds too once the Font menu has drawn
// the graphs at another size and then at the screen's again.
void TestReadable::stackedThreePhaseGraphs()
{
    QFETCH(int, screen);
    QFETCH(int, example);
    QFETCH(int, graphs);
    const Screen &s = screens[screen];
    QStringList faults;
    Window *w = windowKeptOn(windows, s, &faults);
    QFETCH(int, through);
    // The Font menu cannot give the desktop's font back: a row that picks a size there leaves
    // its window to no other row.
    const auto spent = qScopeGuard([&] {
        if (through > 0) windows.spend();
    });
    press(w->ui->ThreePhaseButton);
    if (example >= 0) w->loadExample(example);
    // As the user picks them on the schematic, lines first.
    const QStringList keys{"I1", "I2", "I3", "DCA", "DCenv", "loadPower"};
    const QStringList titles{"A Line Current [A]", "B Line Current [A]",  "C Line Current [A]",
                             "A Duty Cycle",       "Duty Cycle Envelope", "load Power [W]"};
    threePhase(w)->P3graphables = QStringList{"null", "null", "null", "null", "null", "null"};
    for (int i = 0; i < graphs; ++i)
        threePhase(w)->P3graphables[i] = keys[i];
    threePhase(w)->refreshP3();
    settle();
    if (through > 0) {
        for (const int points : {through, s.points}) {
            w->findChild<QAction *>(QStringLiteral("action%1_pt").arg(points))->trigger();
            settle();
        }
    }
    const QString where = QString::fromLatin1(QTest::currentDataTag());
    saveShot(*w, where);
    // The graphs share the height of one: the page's least chart height is not theirs to keep.
    faults << offScreen(*w, s, where);
    const QRect screenRect(QPoint(), s.size);
    for (QWidget *shown : {static_cast<QWidget *>(w->ui->P3downloadPWL),
                           static_cast<QWidget *>(w->ui->HomeButton)}) {
        const QRect box(shown->mapTo(w, QPoint()), shown->size());
        if (!shown->isVisible() || !screenRect.contains(box))
            faults << QStringLiteral("%1: %2 at (%3, %4)-(%5, %6) is off the screen")
                          .arg(where, shown->objectName())
                          .arg(box.left())
                          .arg(box.top())
                          .arg(box.right())
                          .arg(box.bottom());
    }
    QCustomPlot *const all[] = {w->ui->P3graph0, w->ui->P3graph1, w->ui->P3graph2,
                                w->ui->P3graph3, w->ui->P3graph4, w->ui->P3graph5};
    QList<QCustomPlot *> shownPlots;
    for (int i = 0; i < int(std::size(all)); ++i) {
        QCustomPlot *plot = all[i];
        const QString name = where + QStringLiteral(" / ") + plot->objectName();
        if (plot->isVisible() != (i < graphs)) {
            faults << QStringLiteral("%1: %2").arg(name, i < graphs ? "not shown" : "shown");
            continue;
        }
        if (i >= graphs) continue;
        shownPlots << plot;
        if (plotcheck::shownTitle(plot) != titles[i])
            faults << QStringLiteral("%1: titled \"%2\"").arg(name, plotcheck::shownTitle(plot));
        if (!titles[i].endsWith(plot->yAxis->label()) ||
            plotview::unitOf(titles[i]) != plotview::unitOf(plot->yAxis->label()))
            faults
                << QStringLiteral("%1: value axis labelled \"%2\"").arg(name, plot->yAxis->label());
        if (plot->xAxis->tickLabels() != (i == graphs - 1))
            faults
                << QStringLiteral("%1: time %2numbered").arg(name, i == graphs - 1 ? "not " : "");
        QVector<double> labelled;
        for (double tick : plot->yAxis->tickVector())
            if (plot->yAxis->range().contains(tick)) labelled << tick;
        if (labelled.size() < 2)
            faults << QStringLiteral("%1: %2 value label(s) on a %3 px axis rect")
                          .arg(name)
                          .arg(labelled.size())
                          .arg(plot->axisRect()->height());
        for (const QString &lost : plotcheck::roomFaults(plot, 0.5))
            faults << QStringLiteral("%1: %2").arg(name, lost);
    }
    for (const QString &apart : plotcheck::stackFaults(shownPlots, w))
        faults << QStringLiteral("%1: %2").arg(where, apart);
    QVERIFY2(reportNone(faults),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
}

void TestReadable::powerChartAtItsLeastHeight_data()
{
    pagesFromTheHomePage_data();
}

// The PWM power chart squeezed to its least height by a taller page still keeps its axes 100 px
// high, whatever it displays: its least height comes from its texts.
void TestReadable::powerChartAtItsLeastHeight()
{
    QFETCH(int, screen);
    const Screen &s = screens[screen];
    QStringList faults;
    auto w = windowOn(s, &faults);
    press(w->ui->PWMPowerButton);
    QCustomPlot *plot = w->ui->FilterFreq;
    QComboBox *choice = w->ui->yVariable;
    choice->setFocus();
    for (int i = 0; i < choice->count(); ++i) {
        QTest::keyClick(choice, i == 0 ? Qt::Key_Home : Qt::Key_Down);
        settle();
        // What the texts around the axes take of the plot's height, as drawn now.
        const int texts = plot->height() - plot->axisRect()->height();
        const int least = static_cast<QWidget *>(plot)
                              ->minimumSizeHint()
                              .expandedTo(plot->minimumSize())
                              .height();
        if (least - texts < 100)
            faults << QStringLiteral("%1 / \"%2\": at its least height of %3 px the chart keeps "
                                     "%4 px for its axes")
                          .arg(screenName(s), choice->currentText())
                          .arg(least)
                          .arg(least - texts);
    }
    QVERIFY2(reportNone(faults),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
}

namespace {

// Shows `w` with 10 pt picked in the Font menu, at 1366 x 720 on a screen that holds it wider and
// taller at 18 pt, on the page the home page's button `page` opens (none: the home page).
void openAtTenPoints(Window &w, const QString &page)
{
    hooks(w).fitToScreen(screenFor(QSize(3200, 1600)));
    w.show();
    w.ui->action10_pt->trigger();
    settle();
    w.resize(laptop.size);
    settle();
    if (!page.isEmpty()) press(w.findChild<QPushButton *>(page));
}

} // namespace

void TestReadable::fontMenuGivesTheWindowBack_data()
{
    QTest::addColumn<QString>("page");    // the home page button that opens it; empty: home
    QTest::addColumn<QSize>("resizedTo"); // at the larger size, by the user; empty: left alone
    QTest::addColumn<QSize>("expected");  // back at the first size
    QTest::newRow("home page, left as the font grew it") << QString() << QSize() << laptop.size;
    QTest::newRow("home page, made larger at the larger font")
        << QString() << QSize(2900, 1300) << QSize(2900, 1300);
    QTest::newRow("PWM power page, left as the font grew it")
        << "PWMPowerButton" << QSize() << laptop.size;
    QTest::newRow("three-phase page, left as the font grew it")
        << "ThreePhaseButton" << QSize() << laptop.size;
}

// Working at 10 pt in a 1366 x 720 window, the user picks 18 pt in the Font menu, which grows the
// window as far as the page shown needs, and then 10 pt again: the window is the size the user gave it,
// and the page's charts are drawn for it.
void TestReadable::fontMenuGivesTheWindowBack()
{
    QFETCH(QString, page);
    QFETCH(QSize, resizedTo);
    QFETCH(QSize, expected);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    openAtTenPoints(w, page);
    QCOMPARE(w.size(), laptop.size);
    w.ui->action18_pt->trigger();
    settle();
    // Grown as far as the page shown needs, no further.
    QCOMPARE(w.size(), laptop.size.expandedTo(w.minimumSize().expandedTo(w.minimumSizeHint())));
    if (resizedTo.isValid()) {
        w.resize(resizedTo);
        settle();
    }
    w.ui->action10_pt->trigger();
    settle();
    QCOMPARE(w.size(), expected);
    // The page's charts drawn anew for the size they are given back.
    QStringList faults;
    for (QCustomPlot *plot : w.ui->Page->currentWidget()->findChildren<QCustomPlot *>())
        if (plot->isVisible() && plotcheck::hasShownAxes(plot))
            for (const QString &fault : plotcheck::roomFaults(plot, 0.5))
                faults << plot->objectName() + QStringLiteral(": ") + fault;
    QVERIFY2(reportNone(faults),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
}

void TestReadable::fontMenuRoundTripGivesTheSamePictures_data()
{
    QTest::addColumn<QString>("page"); // the home page button that opens it; empty: home
    QTest::newRow("home page") << QString();
    QTest::newRow("SOA page") << "SOAbutton";
    QTest::newRow("PWM power page") << "PWMPowerButton";
    QTest::newRow("three-phase page") << "ThreePhaseButton";
}

// A window taken from 10 pt to 24 pt in the Font menu and back, its page shown all the while,
// draws as a window that only ever had 10 pt picked, pixel for pixel: nothing measured or drawn
// at the larger text stays behind.
void TestReadable::fontMenuRoundTripGivesTheSamePictures()
{
    QFETCH(QString, page);
    const auto picture = [&page](const QVector<int> &sizes, const QString &shot) {
        const std::unique_ptr<Window> wMade = makeMainWindow();
        Window &w = *wMade;
        openAtTenPoints(w, page);
        for (const int points : sizes) {
            w.findChild<QAction *>(QStringLiteral("action%1_pt").arg(points))->trigger();
            settle();
        }
        settle();
        saveShot(w, shot);
        return windowtest::grabQuietly(w).toImage();
    };
    const QString where = QString::fromLatin1(QTest::currentDataTag());
    const QImage fresh = picture({}, where + QStringLiteral(" at 10 pt"));
    const QImage back = picture({24, 10}, where + QStringLiteral(" at 10, 24 and 10 pt"));
    QCOMPARE(back.size(), fresh.size());
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            differ += fresh.pixel(x, y) != back.pixel(x, y);
    QCOMPARE(differ, 0);
}

void TestReadable::pagesForgetAFontSession_data()
{
    pagesFromTheHomePage_data();
}

namespace {

// What the window makes of the page shown: its least size, its content's, and whether it scrolls.
QString layoutOf(Window &w)
{
    const auto *scroll = pagewalk::pageScroll(w);
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    const QSize content = scroll->widget()->minimumSizeHint();
    return QStringLiteral("window at least %1 x %2, content at least %3 x %4, %5")
        .arg(least.width())
        .arg(least.height())
        .arg(content.width())
        .arg(content.height())
        .arg(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible()
                 ? QStringLiteral("scrolls")
                 : QStringLiteral("whole"));
}

} // namespace

// Each page laid out in a window just made, and again in the same window after the user has
// picked 12 and 18 pt in the Font menu and then the screen's size: the same least size, shown
// whole both times. What a page needs comes from the size shown and the font, not from the sizes
// the window has been through, nor from the pages it has shown.
void TestReadable::pagesForgetAFontSession()
{
    QFETCH(int, screen);
    const Screen &s = screens[screen];
    QStringList faults;
    const int pages = makeMainWindow()->ui->Page->count();
    for (int index = 0; index < pages; ++index) {
        auto w = windowOn(s, &faults);
        w->ui->Page->setCurrentIndex(index);
        // The page's layout, its content's in the scroll area, and the window's, in turn.
        for (int round = 0; round < 3; ++round)
            settle();
        const QString where = QStringLiteral("%1 / page %2 %3")
                                  .arg(screenName(s))
                                  .arg(index)
                                  .arg(w->ui->Page->currentWidget()->objectName());
        const QString fresh = layoutOf(*w);
        saveShot(*w, where + QStringLiteral(" fresh"));
        for (const int points : {12, 18, s.points}) {
            w->findChild<QAction *>(QStringLiteral("action%1_pt").arg(points))->trigger();
            settle();
        }
        settle();
        const QString after = layoutOf(*w);
        saveShot(*w, where + QStringLiteral(" after the Font menu"));
        if (after != fresh)
            faults << QStringLiteral("%1: %2 when fresh, %3 after the Font menu")
                          .arg(where, fresh, after);
        faults << offScreen(*w, s, where);
    }
    QVERIFY2(reportNone(faults),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
