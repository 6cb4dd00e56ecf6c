// The charts as a user meets them at the sizes picked in the Font menu, one window per size and
// screen walked through the pages: each chart shows its curves or says on the chart why it cannot,
// plots placed one above the other line their axes up, a time axis writes its labels in one
// format, the last label of a decade axis is drawn, and the three-phase graphs are laid out alike
// however their example is reached (chartchecks.h). At 10 pt in 1366 x 720 and 12 pt in
// 1536 x 864 the walk of tst_readable makes these checks.
#include "app/window.h"
#include "mainwindowtestaccess.h"
#include "examples/examplesdialog.h"
#include "layout/screenfit.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "chartchecks.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QMessageBox>
#include <QTest>

#include <memory>

using windowtest::settle;

namespace {

// The window on a screen of `size`, made at `points` and taken to each size of `menu` in turn by
// the Font menu, every page shown at each.
std::unique_ptr<Window> windowOn(int points, QSize size, const QVector<int> &menu)
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    auto w = makeMainWindow();
    hooks(w).fitToScreen(QRect(QPoint(), size + QSize(0, screenfit::kTitleBar)));
    w->resize(size);
    w->show();
    settle();
    for (const int picked : menu) {
        for (QAction *action : w->findChildren<QAction *>())
            if (action->objectName() == QStringLiteral("action%1_pt").arg(picked))
                action->trigger();
        for (int index = 0; index < w->ui->Page->count(); ++index) {
            w->ui->Page->setCurrentIndex(index);
            settle();
        }
    }
    w->ui->actionMain_Menu->trigger();
    settle();
    return w;
}

void goHomeAndClick(Window &w, QAbstractButton *button)
{
    w.ui->HomeButton->click();
    settle();
    button->click();
    settle();
}

} // namespace

class TestPlotLayoutWalk : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
};

void TestPlotLayoutWalk::walk_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QVector<int>>("menu"); // the Font menu's sizes picked after start, in turn
    QTest::addColumn<bool>("tutorial");     // whether example 91 is also reached by the tutorial
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)})
        for (const int menu : {14, 18, 24})
            QTest::addRow("menu %d pt, %d x %d", menu, screen.width(), screen.height())
                << 10 << screen << QVector<int>{menu} << (menu == 18 && screen.width() == 1366);
    // The way back from the largest size leaves the layout a fresh window has (tst_readable
    // walks the fresh windows at these sizes).
    QTest::newRow("menu 24 then 10 pt, 1366 x 720")
        << 10 << QSize(1366, 720) << QVector<int>{24, 10} << true;
    QTest::newRow("menu 24 then 12 pt, 1536 x 864")
        << 12 << QSize(1536, 864) << QVector<int>{24, 12} << false;
}

void TestPlotLayoutWalk::walk()
{
    QFETCH(int, points);
    QFETCH(QSize, screen);
    QFETCH(QVector<int>, menu);
    QFETCH(bool, tutorial);
    const std::unique_ptr<Window> window = windowOn(points, screen, menu);
    Window &w = *window;
    auto *ui = w.ui;
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QStringList faults;

    goHomeAndClick(w, ui->SOAbutton);
    chartchecks::lookAtSoaCharts(w, row + QStringLiteral(" / SOA page"), faults);

    goHomeAndClick(w, ui->LstabButton);
    chartchecks::lookAtBodeAxes(w, row + QStringLiteral(" / stability page"), faults);

    goHomeAndClick(w, ui->PWMPowerButton);
    ui->yVariable->setCurrentIndex(0);
    emit ui->yVariable->activated(0);
    settle();
    chartchecks::lookAtOpenLoad(w, row + QStringLiteral(" / PWM power page"), faults);

    goHomeAndClick(w, ui->bodePlotGenButton);
    chartchecks::lookAtDecades(w, row + QStringLiteral(" / Bode generator"), faults);

    if (tutorial) {
        w.openExDia(90);
        settle();
        // The plot chosen on the PWM power page above is the user's change, asked about first.
        bool asked = false;
        const auto answer = windowtest::watchNextDialog(
            [](QDialog *d) { qobject_cast<QMessageBox *>(d)->button(QMessageBox::No)->click(); },
            &asked);
        QTest::mouseClick(w.exampleDialog->ui->nextButton, Qt::LeftButton);
        QVERIFY(asked);
        settle();
        QCOMPARE(w.exampleDialog->currentExample, 91);
        chartchecks::lookAtExample91(w, row + QStringLiteral(" / example 91"), faults);
        w.exampleDialog->close();
    }
    for (const QString &line : qAsConst(faults))
        qWarning().noquote() << line;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

QTEST_MAIN(TestPlotLayoutWalk)
#include "tst_plotlayout_walk.moc"
