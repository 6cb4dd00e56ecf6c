// Pages laid out as the way to them leaves them: each row reaches a page the way a user did when
// it came out scrolling, cut or squeezed, and looks at it there.
#include "app/window.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "mainwindowtestaccess.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "captioncheck.h"
#include "pagewalk.h"
#include "plotcheck.h"
#include "sharedwindow.h"
#include "windowtest.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace pagewalk;

namespace {

// How far the shown page scrolls down and across.
QSize scrolledBy(Window &w)
{
    const QScrollArea *scroll = pageScroll(w);
    return QSize(scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum());
}

// The shown part of `box`'s text, of all of it, where that is less.
QString textHidden(const QTextEdit *box)
{
    const int hidden = box->verticalScrollBar()->maximum();
    if (hidden <= 0 || !box->isVisible()) return QString();
    return QStringLiteral("%1 shows %2 of %3 px")
        .arg(box->objectName())
        .arg(box->viewport()->height())
        .arg(box->viewport()->height() + hidden);
}

// The lines of `box` cut across by the top or bottom of its view, scrolled to `value`.
QStringList linesCut(QTextEdit *box, int value)
{
    QScrollBar *bar = box->verticalScrollBar();
    bar->setValue(value);
    const int top = bar->value(), bottom = top + box->viewport()->height();
    QStringList cut;
    const auto across = [](const QRectF &line, int edge) {
        return line.top() <= edge - 1 && line.bottom() >= edge + 1;
    };
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QPointF at = box->document()->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QRectF line = block.layout()->lineAt(i).rect().translated(at);
            if (across(line, top) || across(line, bottom))
                cut << QStringLiteral("\"%1\" (%2 to %3 px in a view of %4 to %5 px)")
                           .arg(block.text())
                           .arg(line.top())
                           .arg(line.bottom())
                           .arg(top)
                           .arg(bottom);
        }
    }
    return cut;
}

} // namespace

class TestPageFaults : public QObject
{
    Q_OBJECT

private slots:
    void heatsinkFitsWithRowsToCompare_data();
    void heatsinkFitsWithRowsToCompare();
    void notesShowWholeWhereThePageScrolls_data();
    void notesShowWholeWhereThePageScrolls();
    void poleFieldsWholeByTheirTutorial();
    void bodeGeneratorAfterEveryPage();
    void tablesShowRowsWhereThePageScrolls_data();
    void tablesShowRowsWhereThePageScrolls();
    void pwmStepThreeNoNeedlessBar();
    void laptopPagesWholeAtFourteenPoints_data();
    void laptopPagesWholeAtFourteenPoints();
    void laptopPagesWholeAtTwelvePoints_data();
    void laptopPagesWholeAtTwelvePoints();
    void threePhaseDetailsTakeTheRoom_data();
    void threePhaseDetailsTakeTheRoom();
    void threePhaseDetailsShowWholeLines_data();
    void threePhaseDetailsShowWholeLines();
    void longFieldTextNeverWidensThePage_data();
    void longFieldTextNeverWidensThePage();
    void powerChartKeepsItsAxesAtFourteenPoints_data();
    void powerChartKeepsItsAxesAtFourteenPoints();
    void stabilityPagesAtTheScreensResolution_data();
    void stabilityPagesAtTheScreensResolution();
    void pwmPowerWholeAtTwelvePointsAtTheScreensResolution_data();
    void pwmPowerWholeAtTwelvePointsAtTheScreensResolution();
    void pwmPowerTabsWholeOnTheLaptop_data();
    void pwmPowerTabsWholeOnTheLaptop();
    void extendedLoadDrawsEachPlotOnceOnTheLaptop_data();
    void extendedLoadDrawsEachPlotOnceOnTheLaptop();
    void soaAdvancedTabShowsItsTextsWhole_data();
    void soaAdvancedTabShowsItsTextsWhole();
    void cleanupTestCase() { windows.drop(); }

private:
    // The window at 14 pt on a 1366 x 768 screen after `route`: buttons pressed from the home page,
    // or examples opened; PWM power on its first tab.
    Window &onLaptopAtFourteenPoints(const QStringList &route);
    sharedwindow::Windows windows;
};

void TestPageFaults::heatsinkFitsWithRowsToCompare_data()
{
    QTest::addColumn<bool>("fromHome"); // else by the introduction's fourth Next
    QTest::newRow("from Home") << true;
    QTest::newRow("the introduction's fourth Next") << false;
}

// At 10 pt in 1366 x 720 the heatsink page shows whole, its table sharing the room its chart
// leaves: six rows to compare parts by, where it showed four of 35 above a chart of 181 px.
void TestPageFaults::heatsinkFitsWithRowsToCompare()
{
    QFETCH(bool, fromHome);
    auto w = windowAfterMenu(10, QSize(1366, 720));
    if (fromHome)
        press(w->ui->HSbutton);
    else
        nextInTutorial(*w, QStringLiteral("Non-Technical Introduction"), 4);
    QCOMPARE(w->ui->Page->currentWidget(), w->ui->page_6);
    QCOMPARE(scrolledBy(*w), QSize(0, 0));
    const QTableView *table = w->ui->HStable;
    int whole = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const int top = table->rowViewportPosition(row);
        whole += !table->isRowHidden(row) && top >= 0 &&
                 top + table->rowHeight(row) <= table->viewport()->height();
    }
    QVERIFY2(whole >= 6, qPrintable(QStringLiteral("%1 rows whole").arg(whole)));
    QVERIFY(w->ui->HSplot->axisRect()->height() >= 100);
}

void TestPageFaults::notesShowWholeWhereThePageScrolls_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("page");
    QTest::newRow("Howland pump, 14 pt") << 14 << 0;
    QTest::newRow("PWM control step 2, 24 pt") << 24 << 1;
}

// A page that scrolls down anyway shows its notes whole, not a few lines of them.
void TestPageFaults::notesShowWholeWhereThePageScrolls()
{
    QFETCH(int, points);
    QFETCH(int, page);
    auto w = windowAfterMenu(points, QSize(1366, 696));
    QTextEdit *notes = nullptr;
    if (page == 0) {
        press(w->ui->IHCPbutton);
        notes = w->ui->IHCPnotes;
    } else {
        press(w->ui->PWMControlButton);
        press(w->ui->NexttoStep2);
        notes = w->ui->SConNotes;
    }
    QVERIFY(scrolledBy(*w).height() > 0);
    QCOMPARE(textHidden(notes), QString());
}

// Examples 12 and 14 reached by their tutorial at 18 pt show the R-C pole fields whole.
void TestPageFaults::poleFieldsWholeByTheirTutorial()
{
    auto w = windowAfterMenu(18, QSize(1366, 696));
    QStringList cut;
    for (int nexts : {1, 2, 1}) {
        press(w->ui->Examples);
        w->ui->ExampleSelection->setCurrentText(QStringLiteral("LX356 / OP07 composite"));
        press(w->ui->startTutorial);
        for (int i = 0; i < nexts; ++i)
            press(w->exampleDialog->ui->nextButton);
        const int example = w->exampleDialog->currentExample;
        w->exampleDialog->close();
        w->ui->StabilityTab->setCurrentWidget(w->ui->page_4_tabCalculators);
        settle();
        for (const QString &field : captioncheck::fieldsCut(w->ui->page_4_tabCalculators))
            cut << QStringLiteral("example %1: %2").arg(example).arg(field);
    }
    QVERIFY2(noneClipped(cut), qPrintable(cut.join(QStringLiteral("; "))));
}

// At 24 pt the Bode plot generator scrolls no more sideways after every other page showed.
void TestPageFaults::bodeGeneratorAfterEveryPage()
{
    auto fresh = windowAfterMenu(24, QSize(1366, 696));
    fresh->ui->Page->setCurrentWidget(fresh->ui->page_5);
    settle();
    const int first = scrolledBy(*fresh).width();
    fresh.reset();
    auto w = windowAfterMenu(24, QSize(1366, 696));
    for (int index = 0; index < w->ui->Page->count(); ++index) {
        w->ui->Page->setCurrentIndex(index);
        settle();
    }
    w->ui->Page->setCurrentWidget(w->ui->page_5);
    settle();
    QCOMPARE(scrolledBy(*w).width(), first);
}

void TestPageFaults::tablesShowRowsWhereThePageScrolls_data()
{
    windowtest::pointRows({14, 18, 24});
}

// The three selector tables show at least ten rows, or all they have, on a page that scrolls
// anyway.
void TestPageFaults::tablesShowRowsWhereThePageScrolls()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, QSize(1366, 696));
    QStringList few;
    for (QTableView *table : {w->ui->selectorTable, w->ui->pwmTable, w->ui->HStable}) {
        for (int index = 0; index < w->ui->Page->count(); ++index)
            if (w->ui->Page->widget(index)->isAncestorOf(table))
                w->ui->Page->setCurrentIndex(index);
        settle();
        int shown = 0, whole = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->isRowHidden(row)) continue;
            ++shown;
            const int top = table->rowViewportPosition(row);
            whole += top >= 0 && top + table->rowHeight(row) <= table->viewport()->height();
        }
        if (scrolledBy(*w).height() > 0 && whole < std::min(shown, 10))
            few << QStringLiteral("%1: %2 rows").arg(table->objectName()).arg(whole);
    }
    QVERIFY2(few.isEmpty(), qPrintable(few.join(QStringLiteral("; "))));
}

// At 14 pt PWM control's third step scrolls only where it needs to.
void TestPageFaults::pwmStepThreeNoNeedlessBar()
{
    auto w = windowAfterMenu(14, QSize(1366, 696));
    press(w->ui->PWMControlButton);
    press(w->ui->NexttoStep2);
    press(w->ui->NexttoStep3);
    const QScrollArea *scroll = pageScroll(*w);
    const QWidget *content = scroll->widget();
    const int least = std::max(content->minimumSizeHint().height(),
                               content->heightForWidth(content->width()));
    QCOMPARE(scroll->verticalScrollBar()->maximum(),
             std::max(0, least - scroll->viewport()->height()));
}

namespace {

// Follows `route` from the home page: a button's name is pressed, a number opens that example,
// "example N" opens it in the examples dialog, which is then closed, "N pt" is chosen in the Font
// menu, a page's name shows that page as a design file does; on PWM power the first tab is shown
// (unless `keepTab`), which its other tabs' fields and notes do not widen.
void follow(Window &w, const QStringList &route, bool keepTab = false)
{
    for (const QString &step : route) {
        bool example = false;
        const int number = step.toInt(&example);
        if (example) {
            w.loadExample(number);
        } else if (step.startsWith(QLatin1String("example "))) {
            const int shown = step.mid(8).toInt();
            w.openExDia(shown);
            w.displayExample(shown);
            w.exampleDialog->close();
        } else if (step.endsWith(QLatin1String(" pt"))) {
            chooseMenuSize(w, step.chopped(3).toInt());
        } else if (auto *button = w.findChild<QPushButton *>(step)) {
            press(button);
        } else if (auto *tab = w.ui->Page->findChild<QWidget *>(step);
                   tab && tab->parentWidget() != w.ui->Page) {
            qobject_cast<QTabWidget *>(tab->parentWidget()->parentWidget())->setCurrentWidget(tab);
        } else {
            w.ui->Page->setCurrentWidget(tab);
        }
        settle();
    }
    if (w.ui->Page->currentWidget() == w.ui->page_8 && !keepTab) {
        w.ui->PowerTabs->setCurrentIndex(0);
        settle();
    }
}

// A window made at the screen's own resolution, as the program runs (offscreen 100 dpi), not at
// the 96 dpi QtTest sets, then set to `points` by the Font menu.
std::unique_ptr<Window> windowAtTheScreensResolution(int points, QSize screen)
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    std::unique_ptr<Window> w = windowAfterMenu(points, screen);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    return w;
}

} // namespace

void TestPageFaults::laptopPagesWholeAtFourteenPoints_data()
{
    QTest::addColumn<QStringList>("route"); // buttons pressed from the home page, or an example
    const QStringList pwmControl{"PWMControlButton"};
    QTest::newRow("PWM control step 1") << pwmControl;
    QTest::newRow("PWM control step 3") << pwmControl + QStringList{"NexttoStep2", "NexttoStep3"};
    QTest::newRow("PWM control step 3, example 74") << QStringList{"74"}; // 3 px
    QTest::newRow("PWM power") << QStringList{"PWMPowerButton"};
    // 40-45 scrolled 15 and 8 px.
    for (int example : {39, 40, 43, 44, 57, 58, 59, 60, 71})
        QTest::addRow("PWM power, example %d", example) << QStringList{QString::number(example)};
}

// At 14 pt in a 1366 x 768 window these pages scrolled down for a strip, their bottom row out of
// view; PWM control's first step showed its description but for 16 px of it (the first circuit's).
void TestPageFaults::laptopPagesWholeAtFourteenPoints()
{
    QFETCH(QStringList, route);
    Window &w = onLaptopAtFourteenPoints(route);
    windowtest::saveShot(w, QStringLiteral("14 pt, ") + QTest::currentDataTag());
    QCOMPARE(scrolledBy(w), QSize(0, 0));
    // Each circuit's description, the first (the one the other rows draw) last.
    for (QPushButton *circuit : {w.ui->I2button, w.ui->I1button, w.ui->V2button, w.ui->V1button}) {
        if (!circuit->isVisible()) break;
        press(circuit);
        QCOMPARE(scrolledBy(w), QSize(0, 0));
        QCOMPARE(textHidden(w.ui->SConDesc), QString());
    }
}

void TestPageFaults::powerChartKeepsItsAxesAtFourteenPoints_data()
{
    QTest::addColumn<QStringList>("route");
    // 0: QtTest's 96 dpi; 1: the screen's as the window is made; 2: the screen's the whole row, as
    // the program runs (the fonts made as the example opens too), from the tab it opens on.
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("everyTab"); // else the first, which draws the network
    QTest::addColumn<int>("height");    // the window's room
    QTest::newRow("from Home") << QStringList{"PWMPowerButton"} << 0 << true << 768;
    QTest::newRow("example 43") << QStringList{"43"} << 0 << false << 768;
    // 58 px on the folded tabs, under the Power display's two rows of legend.
    QTest::newRow("example 43, every tab") << QStringList{"43"} << 0 << true << 768;
    // 99 px on the tabs the page folds for, the key axis's texts taller than their font's line.
    QTest::newRow("example 52, at the screen's resolution") << QStringList{"52"} << 1 << true << 768;
    // 57 px on the folded tabs under the legend's two rows.
    for (int example : {43, 53})
        QTest::addRow("example %d, at the screen's resolution", example)
            << QStringList{QString::number(example)} << 1 << true << 768;
    // A 768 px screen's height less a title bar, on the tab the example opens: 56 px under the
    // legend's two rows, the page scrolled all the same.
    QTest::newRow("example 43, 736 px high, at the screen's resolution")
        << QStringList{"43"} << 2 << true << 736;
    // Opened on another display: the Power display asks the room as it is chosen, and its chart
    // is drawn once, at the height it is then given (twice, the short height first); at 768 px
    // the page then begins to scroll, and its bar narrows the chart (twice, the wider first).
    for (int height : {736, 768})
        QTest::addRow("example 52, %d px high, at the screen's resolution", height)
            << QStringList{"52"} << 2 << true << height;
}

// PWM power's chart at 14 pt in a 1366 x 768 window, on each display and tab: its axes 100 px high
// at least (75-86 px under the Power display's two rows of legend), their top label clear of the
// legend (cut by it).
void TestPageFaults::powerChartKeepsItsAxesAtFourteenPoints()
{
    QFETCH(QStringList, route);
    QFETCH(int, resolution);
    QFETCH(bool, everyTab);
    QFETCH(int, height);
    std::unique_ptr<Window> own;
    const bool allOwn = resolution == 2;
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, !allOwn);
    const auto back = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });
    if (resolution == 1)
        own = windowAtTheScreensResolution(14, QSize(1366, height));
    else if (allOwn)
        own = windowAfterMenu(14, QSize(1366, height));
    // The tab and display the example opens first, as it opens them.
    if (own) follow(*own, route, allOwn);
    Window &w = own ? *own : onLaptopAtFourteenPoints(route);
    QCustomPlot *plot = w.ui->FilterFreq;
    QStringList faults;
    int drawn = 0;
    const QObject counting; // the window may outlive the row
    connect(plot, &QCustomPlot::afterReplot, &counting, [&drawn] { ++drawn; });
    const int displays = w.ui->yVariable->count();
    for (int shown = -1; shown < displays * (everyTab ? w.ui->PowerTabs->count() : 1); ++shown) {
        if (shown >= 0) {
            w.ui->PowerTabs->setCurrentIndex(shown / displays);
            settle();
            drawn = 0;
            windowtest::changeAsUser(w.ui->yVariable, QStringLiteral("#%1").arg(shown % displays));
            settle();
        }
        const QString where = QStringLiteral("%1, %2: ")
                                  .arg(w.ui->PowerTabs->tabText(w.ui->PowerTabs->currentIndex()),
                                       w.ui->yVariable->currentText());
        // A display that asks its chart taller draws it once, at the height it is left.
        if (shown >= 0 && drawn != 1) faults << where + QStringLiteral("drawn %1 times").arg(drawn);
        if (plot->axisRect()->height() < 100)
            faults << where + QStringLiteral("axes %1 px high").arg(plot->axisRect()->height());
        const QVector<double> ticks = plot->yAxis->tickVector();
        const QFontMetrics metrics(plot->yAxis->tickLabelFont());
        for (int i = 0; i < ticks.size(); ++i) {
            const double y = plot->yAxis->coordToPixel(ticks[i]);
            const QRectF label(0, y - metrics.height() / 2.0, plot->axisRect()->left(),
                               metrics.height());
            if (plot->yAxis->range().contains(ticks[i]) && plot->legend->visible() &&
                label.intersects(plot->legend->outerRect()))
                faults << where + QStringLiteral("the label \"%1\" under the legend")
                                      .arg(plot->yAxis->tickVectorLabels().value(i));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The room the legend asked goes with its font: back at 10 pt the chart asks its own least.
    if (allOwn) {
        const auto least = [plot] { return static_cast<QWidget *>(plot)->minimumSizeHint(); };
        const int asked = least().height();
        w.findChild<QAction *>(QStringLiteral("action10_pt"))->trigger();
        settle();
        QVERIFY2(least().height() < asked, qPrintable(QStringLiteral("%1 px").arg(asked)));
        QCOMPARE(scrolledBy(w), QSize(0, 0));
    }
}

void TestPageFaults::stabilityPagesAtTheScreensResolution_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("route"); // as follow() takes it
    QTest::addColumn<bool>("scrolls");      // the page scrolls down anyway
    // 19 px, the square chart taller than the page.
    const QSize laptop(1366, 720);
    const QStringList bode{"page_25", "bodePlotGenButton"};
    QTest::newRow("Bode generator from the staff page, 12 pt") << 12 << laptop << bode << false;
    QTest::newRow("Bode generator after 10 pt and back to 12 pt")
        << 12 << laptop << QStringList{"10 pt", "12 pt"} + bode << false;
    // 630 of its 639 px in view, the page scrolling 134 px anyway.
    const QSize screen(1366, 768);
    QTest::newRow("stability Advanced details, example 13, 14 pt")
        << 14 << screen << QStringList{"13", "page_4_tabAdvanced"} << true;
    QTest::newRow("stability Advanced details, from Home, 14 pt")
        << 14 << screen << QStringList{"LstabButton", "page_4_tabAdvanced"} << true;
}

// At the screen's own resolution, as the program runs, not QtTest's 96 dpi: the Bode generator
// whole at 12 pt on the laptop, and the stability details whole where the page scrolls anyway.
void TestPageFaults::stabilityPagesAtTheScreensResolution()
{
    QFETCH(int, points);
    QFETCH(QSize, screen);
    QFETCH(QStringList, route);
    QFETCH(bool, scrolls);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    const std::unique_ptr<Window> w = windowAfterMenu(points, screen);
    follow(*w, route);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    windowtest::saveShot(*w, QStringLiteral("%1 pt, ").arg(points) + QTest::currentDataTag());
    if (!scrolls) QCOMPARE(scrolledBy(*w), QSize(0, 0));
    QCOMPARE(textHidden(w->ui->StabilityDetails), QString());
}

void TestPageFaults::pwmPowerWholeAtTwelvePointsAtTheScreensResolution_data()
{
    QTest::addColumn<QStringList>("route"); // as follow() takes it
    QTest::newRow("from Home") << QStringList{"PWMPowerButton"};
    // 6 px: the schematic asked room for the blank margins above and below its circuit.
    for (int example : {57, 59, 60})
        QTest::addRow("example %d", example) << QStringList{QString::number(example)};
}

// PWM power at 12 pt in a 1366 x 720 window at the screen's own resolution, as the program runs:
// its first tab whole (the tabs it folds for scroll down anyway).
void TestPageFaults::pwmPowerWholeAtTwelvePointsAtTheScreensResolution()
{
    QFETCH(QStringList, route);
    const std::unique_ptr<Window> w = windowAtTheScreensResolution(12, QSize(1366, 720));
    follow(*w, route);
    windowtest::saveShot(*w, QStringLiteral("12 pt, own resolution, ") + QTest::currentDataTag());
    QCOMPARE(scrolledBy(*w), QSize(0, 0));
}

void TestPageFaults::pwmPowerTabsWholeOnTheLaptop_data()
{
    QTest::addColumn<int>("points");         // 12 in a 1366 x 720 window, 14 in 1366 x 768
    QTest::addColumn<QStringList>("route");  // as follow() takes it, the tab left as it opens
    QTest::addColumn<int>("tab");            // the tab the route shows
    QTest::addColumn<bool>("ownResolution"); // the screen's, else QtTest's 96 dpi
    for (bool own : {false, true}) {
        const char *dpi = own ? "the screen's resolution" : "96 dpi";
        // 18 px at 96 dpi, the frequency range and the buttons below the chart out of view; 82
        // px at 100 dpi, the amplifier's power folded below its caption.
        QTest::addRow("12 pt, example 57, %s", dpi) << 12 << QStringList{"example 57"} << 2 << own;
        QTest::addRow("12 pt, example 60, %s", dpi) << 12 << QStringList{"example 60"} << 2 << own;
        QTest::addRow("12 pt, Define Circuit Parameters from Home, %s", dpi)
            << 12 << QStringList{"PWMPowerButton", "tab_3"} << 2 << own;
        // 18 px at 96 dpi, 55 px at 100 dpi.
        QTest::addRow("12 pt, Advanced Options from Home, %s", dpi)
            << 12 << QStringList{"PWMPowerButton", "tab_4"} << 3 << own;
        // 10 px at either resolution, the row below the chart cut: the amplifier's power folded
        // below its caption made the electrical parameters a row taller than the heatsinking.
        QTest::addRow("14 pt, Define Circuit Parameters from Home, %s", dpi)
            << 14 << QStringList{"PWMPowerButton", "tab_3"} << 2 << own;
        for (int example : {40, 43})
            QTest::addRow("14 pt, example %d, %s", example, dpi)
                << 14 << QStringList{QString::number(example)} << 2 << own;
    }
}

// PWM power at 12 pt in a 1366 x 720 window, and at 14 pt in 1366 x 768, on the tab the way to it
// leaves shown: whole, its chart 100 px high at least.
void TestPageFaults::pwmPowerTabsWholeOnTheLaptop()
{
    QFETCH(int, points);
    QFETCH(QStringList, route);
    QFETCH(int, tab);
    QFETCH(bool, ownResolution);
    const QSize screen(1366, points == 12 ? 720 : 768);
    const std::unique_ptr<Window> w = ownResolution ? windowAtTheScreensResolution(points, screen)
                                                    : windowAfterMenu(points, screen);
    follow(*w, route, true);
    windowtest::saveShot(*w, QStringLiteral("tab, ") + QTest::currentDataTag());
    QCOMPARE(w->ui->PowerTabs->currentIndex(), tab);
    QCOMPARE(scrolledBy(*w), QSize(0, 0));
    QVERIFY2(w->ui->FilterFreq->axisRect()->height() >= 100,
             qPrintable(QString::number(w->ui->FilterFreq->axisRect()->height())));
}

void TestPageFaults::extendedLoadDrawsEachPlotOnceOnTheLaptop_data()
{
    QTest::addColumn<bool>("ownResolution"); // the screen's, else QtTest's 96 dpi
    QTest::newRow("96 dpi") << false;
    QTest::newRow("the screen's resolution") << true;
}

// On a 1366 x 720 screen Extended Load drew PWM power's chart twice: at the edit, and again as
// the taller schematic laid the page out anew. Each click, there and back, draws the chart and
// the schematic once.
void TestPageFaults::extendedLoadDrawsEachPlotOnceOnTheLaptop()
{
    QFETCH(bool, ownResolution);
    const QSize screen(1366, 720);
    const std::unique_ptr<Window> w =
        ownResolution ? windowAtTheScreensResolution(10, screen) : windowAfterMenu(10, screen);
    follow(*w, {"PWMPowerButton"});
    QMap<QString, int> drawn;
    for (QCustomPlot *plot :
         std::initializer_list<QCustomPlot *>{w->ui->FilterFreq, w->ui->FullFilter})
        connect(plot, &QCustomPlot::afterReplot, this,
                [&drawn, plot] { ++drawn[plot->objectName()]; });
    for (const char *load : {"Condensed Load", "Extended Load"}) {
        drawn.clear();
        press(w->ui->ExtendedLoad);
        QCOMPARE(w->ui->ExtendedLoad->text(), QLatin1String(load));
        QCOMPARE(drawn.value(QStringLiteral("FilterFreq")), 1);
        QCOMPARE(drawn.value(QStringLiteral("FullFilter")), 1);
    }
}

Window &TestPageFaults::onLaptopAtFourteenPoints(const QStringList &route)
{
    const QSize screen(1366, 768);
    Window &w = windows.at({14, screen}, [&] { return windowAfterMenu(14, screen); });
    follow(w, route);
    return w;
}

void TestPageFaults::laptopPagesWholeAtTwelvePoints_data()
{
    QTest::addColumn<QStringList>("route"); // buttons pressed from the home page, or an example
    QTest::newRow("Howland") << QStringList{"IHCPbutton"};
    for (int example = 80; example <= 84; ++example)
        QTest::addRow("Howland, example %d", example) << QStringList{QString::number(example)};
    // 35 px, its Previous button cut: the schematic as high as its page's whole view, blank
    // margins and all.
    QTest::newRow("PWM control step 3")
        << QStringList{"PWMControlButton", "NexttoStep2", "NexttoStep3"};
    // 16 px: the full bridge's drawing is taller.
    QTest::newRow("PWM control step 3, example 74") << QStringList{"example 74"};
}

// At 12 pt in a 1366 x 720 window, one step up from the laptop's own size, the Howland page
// scrolled 201 px down, its notes below the chart with 128 of their 617 px in view.
void TestPageFaults::laptopPagesWholeAtTwelvePoints()
{
    QFETCH(QStringList, route);
    const QSize screen(1366, 720);
    Window &w = windows.at({12, screen}, [&] { return windowAfterMenu(12, screen); });
    follow(w, route);
    windowtest::saveShot(w, QStringLiteral("12 pt, ") + QTest::currentDataTag());
    QCOMPARE(scrolledBy(w), QSize(0, 0));
}

void TestPageFaults::threePhaseDetailsTakeTheRoom_data()
{
    QTest::addColumn<QStringList>("route"); // buttons pressed from the home page, or an example
    QTest::newRow("from Home") << QStringList{"ThreePhaseButton"};
    for (int example : {87, 95})
        QTest::addRow("example %d", example) << QStringList{QString::number(example)};
}

// At 12 pt in 1536 x 864 the three-phase details showed 205 of their 323 px on the Advanced tab
// while the picture buttons above them stood 102 px high, 41 px their own height: the box above
// the details keeps no more than its own height while they are cut.
void TestPageFaults::threePhaseDetailsTakeTheRoom()
{
    QFETCH(QStringList, route);
    const QSize screen(1536, 864);
    Window &w = windows.at({12, screen}, [&] { return windowAfterMenu(12, screen); });
    follow(w, route);
    w.ui->P3outputTabs->setCurrentWidget(w.ui->page_9_tabAdvanced);
    settle();
    QVERIFY(w.ui->P3TextBrowser->verticalScrollBar()->maximum() > 0);
    const QWidget *inputs = w.ui->groupBox;
    QVERIFY2(inputs->height() <= inputs->sizeHint().height(),
             qPrintable(QStringLiteral("the inputs %1 px high, their own height %2 px")
                            .arg(inputs->height())
                            .arg(inputs->sizeHint().height())));
}

void TestPageFaults::threePhaseDetailsShowWholeLines_data()
{
    QTest::addColumn<int>("screen"); // of pagewalk::screens
    QTest::addColumn<QStringList>("route");
    for (int s = 0; s < 2; ++s) {
        const QByteArray name = screenName(screens[s]).toUtf8();
        QTest::addRow("%s, from Home", name.constData()) << s << QStringList{"ThreePhaseButton"};
        for (int example = 87; example <= 95; ++example)
            QTest::addRow("%s, example %d", name.constData(), example)
                << s << QStringList{QString::number(example)};
    }
}

// At the sizes the window is made for, the three-phase details hold more lines than the page has
// room for beside its graphs: they scroll, and showed a line cut across at the end they scrolled
// to. They show whole lines at either end, their scroll bar, and the page no scroll, no caption cut
// and no chart under 100 px.
void TestPageFaults::threePhaseDetailsShowWholeLines()
{
    QFETCH(int, screen);
    QFETCH(QStringList, route);
    const Screen &s = screens[screen];
    Window &w = windows.at({s.points, s.size}, [&] { return windowAfterMenu(s.points, s.size); });
    follow(w, route);
    w.ui->P3outputTabs->setCurrentWidget(w.ui->page_9_tabAdvanced);
    settle();
    windowtest::saveShot(w, QTest::currentDataTag());
    QTextEdit *details = w.ui->P3TextBrowser;
    QScrollBar *bar = details->verticalScrollBar();
    QVERIFY(bar->isVisible() || bar->maximum() == 0);
    QStringList cut = linesCut(details, bar->value());
    cut << linesCut(details, bar->minimum()) << linesCut(details, bar->maximum());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QCOMPARE(scrolledBy(w), QSize(0, 0));
    QStringList faults = captioncheck::clippedCaptions(w.ui->page_9);
    for (QCustomPlot *plot : w.ui->page_9->findChildren<QCustomPlot *>())
        if (plot->isVisible() && plotcheck::hasShownAxes(plot))
            for (const QString &fault : plotcheck::axisRectTooLow(plot, 0, 100))
                faults << plot->objectName() + QStringLiteral(": ") + fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestPageFaults::longFieldTextNeverWidensThePage_data()
{
    windowtest::pointRows({10, 18});
}

// 10,000 characters pasted into the SOA page's ambient temperature widened the page to tens of
// thousands of pixels, every result out of view; with "25" typed back, the page stayed folded
// until it was left. The field takes what a number needs and scrolls the rest; a page it folds
// comes back with the short text.
void TestPageFaults::longFieldTextNeverWidensThePage()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, QSize(1366, 720));
    press(w->ui->SOAbutton);
    const QSize scrolled = scrolledBy(*w);
    const QStringList folded = hooks(w).foldedPages();
    QLineEdit *field = w->ui->tempA;
    field->setFocus();
    field->selectAll();
    field->insert(QString(10000, QLatin1Char('7'))); // a paste
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    QCOMPARE(scrolledBy(*w).width(), 0);
    QVERIFY(windowtest::changeAsUser(field, QStringLiteral("25")));
    settle();
    QCOMPARE(hooks(w).foldedPages(), folded);
    QCOMPARE(scrolledBy(*w), scrolled);
}

void TestPageFaults::soaAdvancedTabShowsItsTextsWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("route"); // buttons pressed from the home page, or an example
    for (const Screen &s : screens) {
        const QString size = QStringLiteral("%1 pt, ").arg(s.points);
        QTest::newRow(qPrintable(size + QStringLiteral("from Home")))
            << s.points << s.size << QStringList{"SOAbutton"};
        for (int n = 0; n < examples::descriptionCount; ++n)
            if (examples::example(n).family == examples::Family::Soa)
                QTest::newRow(qPrintable(size + QStringLiteral("example %1").arg(n)))
                    << s.points << s.size << QStringList{QString::number(n)};
    }
}

// The SOA page's Advanced tab at 10 pt in 1366 x 720 and 12 pt in 1536 x 864: the power details
// and the notes whole on a page that does not scroll, the charts of the other tabs 100 px high
// at least. After example 34 at 10 pt the details scrolled with their last line cut in half and
// the notes hid 18 % of their text, while the column beside them had room to spare.
void TestPageFaults::soaAdvancedTabShowsItsTextsWhole()
{
    QFETCH(int, points);
    QFETCH(QSize, screen);
    QFETCH(QStringList, route);
    Window &w = windows.at({points, screen}, [&] { return windowAfterMenu(points, screen); });
    follow(w, route);
    QTabWidget *tabs = w.ui->SOAdisplayTab;
    QStringList faults;
    for (QCustomPlot *chart : {w.ui->SOA, w.ui->voltageViewer, w.ui->currentViewer}) {
        tabs->setCurrentWidget(chart->parentWidget());
        settle();
        if (chart->axisRect()->height() < 100)
            faults << QStringLiteral("%1's axes %2 px high")
                          .arg(chart->objectName())
                          .arg(chart->axisRect()->height());
    }
    tabs->setCurrentWidget(w.ui->SOApage_tabAdvanced);
    settle();
    windowtest::saveShot(w, QStringLiteral("SOA advanced, ") + QTest::currentDataTag());
    for (const QTextEdit *box : {w.ui->PowerDetails, w.ui->notes})
        if (const QString hidden = textHidden(box); !hidden.isEmpty()) faults << hidden;
    if (scrolledBy(w) != QSize(0, 0))
        faults << QStringLiteral("the page scrolls %1 x %2 px")
                      .arg(scrolledBy(w).width())
                      .arg(scrolledBy(w).height());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestPageFaults)
#include "tst_pagefaults.moc"
