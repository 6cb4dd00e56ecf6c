// Each chart keeps its room however its page is reached: through the home page's buttons, after
// each worked example that sets a page up, and after a font size change. The walk at the fonts a
// window starts with is tst_readable's (pagewalk::lookAtPlotRoom); the rest of the layout walk is
// tst_layout's.
#include "app/window.h"
#include "ui_mainwindow.h"

#include "layout/plotfonts.h"
#include "pagewalk.h"
#include "sharedwindow.h"
#include "windowtest.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace pagewalk;
using windowtest::settle;

namespace {

// A legend whose text was made smaller to fit still reads: no smaller than the least size over
// the body.
void legendsRead(QWidget *page, const QString &route, QStringList *faults)
{
    const double least = plotfonts::leastPoints(plotfonts::bodyPoints());
    for (QCustomPlot *plot : page->findChildren<QCustomPlot *>()) {
        if (!plot->isVisible() || !plot->legend || !plot->legend->visible()) continue;
        const double points = plot->legend->font().pointSizeF();
        if (points < least - 1e-9)
            *faults << QStringLiteral("%1: %2's legend at %3 pt, under %4 pt")
                           .arg(route, plot->objectName())
                           .arg(points)
                           .arg(least);
    }
}

} // namespace

class TestLayoutPlotRoom : public QObject
{
    Q_OBJECT

private slots:
    void init() { windows.beforeRow(); }
    void cleanup() { windows.afterRow(); }
    void cleanupTestCase() { windows.drop(); }
    void plotsKeepTheirRoom_data();
    void plotsKeepTheirRoom();

private:
    // One window per font, each row starting it afresh from its first design.
    sharedwindow::Windows windows;
};

void TestLayoutPlotRoom::plotsKeepTheirRoom_data()
{
    QTest::addColumn<int>("example"); // -1: the pages as the home page's buttons open them
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("changedTo"); // 0, or the size picked from the menu afterwards
    // The pages and examples at 10 and 12 pt from the start are stops of the walk on a laptop's
    // screen (pagewalk::lookAtPlotRoom, in tst_readable), which makes this check there.
    QTest::addRow("home page, %d pt, then %d pt", laptopPoints, 12) << -1 << laptopPoints << 12;
    for (int n : settingUpExamples())
        QTest::addRow("example %d, %d pt, then %d pt", n, laptopPoints, 12)
            << n << laptopPoints << 12;
    // Example 34's SOA chart has seven entries in its legend and room for them only between its
    // curves: at the Font menu's larger sizes too.
    for (int menu : {14, 18, 24})
        QTest::addRow("example 34, %d pt, then %d pt", laptopPoints, menu)
            << 34 << laptopPoints << menu;
    // Example 83's current pump page gives its chart what its schematic and notes leave of the
    // page's own least height, which the window gives it at the larger sizes.
    for (int menu : {18, 24})
        QTest::addRow("example 83, %d pt, then %d pt", laptopPoints, menu)
            << 83 << laptopPoints << menu;
}

// Each chart keeps most of its width for its axes, its legend inside the widget and off the
// curves, its captions whole and its tick labels apart, however its page is reached: through
// the home page's buttons, after a worked example, after a font size change; at 10 pt the
// window still fits a laptop screen.
void TestLayoutPlotRoom::plotsKeepTheirRoom()
{
    QFETCH(int, example);
    QFETCH(int, points);
    QFETCH(int, changedTo);
    Window &w = windows.at({points, laptop}, [points] {
        QApplication::setFont(QFont(QString::fromLatin1(fontFamily), points));
        auto made = makeMainWindow();
        onRoomyScreen(*made);
        made->show();
        settle();
        return made;
    });
    // The Font menu cannot give the desktop's font back: a row that picks a size there leaves
    // its window to no other row.
    const auto spent = qScopeGuard([&] {
        if (changedTo) windows.spend();
    });
    w.resize(minimumOf(&w).expandedTo(laptop));
    const QString route = QString::fromLatin1(QTest::currentDataTag());
    QStringList faults;
    const auto fontChange = [&] {
        if (changedTo) chooseMenuSize(w, changedTo);
    };
    const auto fitsLaptop = [&] {
        const QSize min = minimumOf(&w);
        if (points == laptopPoints && !changedTo && min.width() > laptop.width())
            faults << QStringLiteral("%1: window at least %2 px wide").arg(route).arg(min.width());
        w.resize(min.expandedTo(laptop));
        settle();
    };
    if (example < 0) {
        fontChange();
        QWidget *home = w.ui->Page->widget(0);
        for (QPushButton *button : home->findChildren<QPushButton *>()) {
            w.ui->Page->setCurrentWidget(home);
            settle();
            if (!button->isVisible()) continue;
            button->click();
            settle();
            fitsLaptop();
            checkPlotRoom(w.ui->Page->currentWidget(), route + " / " + button->objectName(),
                          &faults);
            legendsRead(w.ui->Page->currentWidget(), route + " / " + button->objectName(), &faults);
        }
    } else {
        w.loadExample(example);
        settle();
        fontChange();
        fitsLaptop();
        QWidget *page = w.ui->Page->currentWidget();
        windowtest::saveShot(w, route);
        checkPlotRoom(page, route, &faults);
        legendsRead(page, route, &faults);
        if (page == w.ui->page_4) {
            // Hide Legends, and show them again.
            w.ui->StabilityTab->setCurrentWidget(w.ui->page_4_tabBode);
            for (const char *state : {"legends hidden", "legends shown again"}) {
                w.ui->HidePhaseLegend->click();
                settle();
                checkPlotRoom(page, route + ", " + state, &faults);
            }
        }
        fitsLaptop();
    }
    for (const QString &line : qAsConst(faults))
        qWarning().noquote() << line;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 plots lose room").arg(faults.size())));
}

QTEST_MAIN(TestLayoutPlotRoom)
#include "tst_layout_plotroom.moc"
