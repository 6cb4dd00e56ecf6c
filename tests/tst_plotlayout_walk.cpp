// The charts as a user meets them, one window per font and screen walked through the pages: each
// chart shows its curves or says on the chart why it cannot, plots placed one above the other
// line their axes up, a time axis writes its labels in one format, the last label of a decade
// axis is drawn, and the three-phase graphs are laid out alike however their example is reached.
#include "app/mainwindow.h"
#include "mainwindowtestaccess.h"
#include "examples/examplesdialog.h"
#include "layout/chartnote.h"
#include "layout/screenfit.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "plotcheck.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using windowtest::settle;

namespace {

// The window on a screen of `size`, made at `points` and taken to each size of `menu` in turn by
// the Font menu, every page shown at each.
std::unique_ptr<MainWindow> windowOn(int points, QSize size, const QVector<int> &menu)
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    auto w = std::make_unique<MainWindow>();
    hooks(w).fitToScreen(QRect(QPoint(), size + QSize(0, screenfit::kTitleBar)));
    w->resize(size);
    w->show();
    settle();
    for (const int points : menu) {
        for (QAction *action : w->findChildren<QAction *>())
            if (action->objectName() == QStringLiteral("action%1_pt").arg(points))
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

void goHomeAndClick(MainWindow &w, QAbstractButton *button)
{
    w.ui->HomeButton->click();
    settle();
    button->click();
    settle();
}

// The points of the plottable inside both axis ranges.
int pointsInView(QCPAbstractPlottable *p)
{
    int inside = 0;
    const auto count = [&](double key, double value) {
        if (p->keyAxis()->range().contains(key) && p->valueAxis()->range().contains(value))
            ++inside;
    };
    if (auto *g = qobject_cast<QCPGraph *>(p))
        for (const QCPGraphData &d : *g->data())
            count(d.key, d.value);
    if (auto *c = qobject_cast<QCPCurve *>(p))
        for (const QCPCurveData &d : *c->data())
            count(d.key, d.value);
    return inside;
}

// The axis rect's left and right edges in the window's pixels.
QPair<int, int> edgesInWindow(QCustomPlot *plot)
{
    const QRect r = plot->axisRect()->rect();
    const QPoint left = plot->mapTo(plot->window(), r.topLeft());
    return {left.x(), left.x() + r.width()};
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
    QTest::newRow("10 pt, 1366 x 720") << 10 << QSize(1366, 720) << QVector<int>() << true;
    QTest::newRow("12 pt, 1536 x 864") << 12 << QSize(1536, 864) << QVector<int>() << false;
    // The way back from the largest size leaves the layout a fresh window has.
    QTest::newRow("menu 24 then 10 pt, 1366 x 720")
        << 10 << QSize(1366, 720) << QVector<int>{24, 10} << true;
    QTest::newRow("menu 24 then 12 pt, 1536 x 864")
        << 12 << QSize(1536, 864) << QVector<int>{24, 12} << false;
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)})
        for (const int menu : {14, 18, 24})
            QTest::addRow("menu %d pt, %d x %d", menu, screen.width(), screen.height())
                << 10 << screen << QVector<int>{menu} << (menu == 18 && screen.width() == 1366);
}

void TestPlotLayoutWalk::walk()
{
    QFETCH(int, points);
    QFETCH(QSize, screen);
    QFETCH(QVector<int>, menu);
    QFETCH(bool, tutorial);
    const std::unique_ptr<MainWindow> window = windowOn(points, screen, menu);
    MainWindow &w = *window;
    auto *ui = w.ui;

    // A fresh SOA page: the part's axes start at a hundredth of its continuous current, the
    // light load's line below it; the axes reach down to the line.
    goHomeAndClick(w, ui->SOAbutton);
    ui->SOAdisplayTab->setCurrentWidget(ui->SOApage_tabSOA);
    settle();
    QCPCurve *loadLine = nullptr;
    for (int i = 0; i < ui->SOA->plottableCount(); ++i)
        if (ui->SOA->plottable(i)->name() == QLatin1String("Load Line"))
            loadLine = qobject_cast<QCPCurve *>(ui->SOA->plottable(i));
    QVERIFY(loadLine);
    double largest = 0;
    for (const QCPCurveData &d : *loadLine->data())
        largest = std::max(largest, d.value);
    QVERIFY(ui->SOA->yAxis->range().contains(largest));
    // Its dips through zero current take the axis no lower than a decade below the line's own.
    QVERIFY(ui->SOA->yAxis->range().lower >=
            std::pow(10.0, std::floor(std::log10(largest)) - 1) / 1.001);
    QVERIFY(pointsInView(loadLine) > 0);
    QCOMPARE(plotview::chartNote(ui->SOA), QString());

    // Its waveforms share one time axis: their axes line up, and each time label has as many
    // decimals as the others, with no power of ten among them. A grab of the window first draws
    // them on their hidden tab.
    windowtest::grabQuietly(w);
    ui->SOAdisplayTab->setCurrentWidget(ui->SOApage_tabWaveform);
    settle();
    QCOMPARE(edgesInWindow(ui->voltageViewer), edgesInWindow(ui->currentViewer));
    for (QCustomPlot *plot : {ui->voltageViewer, ui->currentViewer}) {
        const QVector<QString> labels = plot->xAxis->tickVectorLabels();
        QVERIFY(labels.size() >= 2);
        const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.(\\d+))?$"));
        QSet<int> decimals;
        for (const QString &label : labels) {
            const QRegularExpressionMatch m = plain.match(label);
            QVERIFY2(m.hasMatch(), qPrintable(label));
            if (label != QLatin1String("0")) decimals << m.captured(2).size();
        }
        QVERIFY2(decimals.size() == 1, qPrintable(labels.toList().join(QLatin1String(", "))));
    }

    // The stability page's gain and phase plots, one above the other, line their axes up
    // wherever their legends stand.
    goHomeAndClick(w, ui->LstabButton);
    qobject_cast<QTabWidget *>(ui->page_4_tabBode->parentWidget()->parentWidget())
        ->setCurrentWidget(ui->page_4_tabBode);
    settle();
    QVERIFY(ui->GainPlot->isVisible());
    QCOMPARE(edgesInWindow(ui->GainPlot), edgesInWindow(ui->PhasePlot));

    // A fresh PWM power page showing impedances with the load open: no curve at a stand-in
    // value off the axis, but one line on the chart saying why.
    goHomeAndClick(w, ui->PWMPowerButton);
    ui->yVariable->setCurrentIndex(0);
    emit ui->yVariable->activated(0);
    settle();
    QCustomPlot *power = ui->FilterFreq;
    int curves = 0;
    for (int i = 0; i < power->graphCount(); ++i)
        if (power->graph(i)->name() != QLatin1String("Signal Frequency")) {
            QVERIFY(pointsInView(power->graph(i)) > 0);
            ++curves;
        }
    QCOMPARE(curves, 0);
    QCOMPARE(plotview::chartNote(power),
             QStringLiteral("The load is open: no finite impedance to draw"));

    // The Bode generator's last decade label is drawn whole inside its plot, clear of the legend.
    goHomeAndClick(w, ui->bodePlotGenButton);
    QCustomPlot *demo = ui->demoPlot;
    demo->replot();
    const QVector<QString> decadeLabels = demo->xAxis->tickVectorLabels();
    QCOMPARE(decadeLabels.last(), QStringLiteral("100M"));
    const double end = demo->xAxis->coordToPixel(demo->xAxis->tickVector().last()) +
                       QFontMetricsF(demo->xAxis->tickLabelFont()).horizontalAdvance("100M") / 2;
    QVERIFY2(end <= demo->width(), qPrintable(QString::number(end - demo->width())));
    const QStringList onLegend = plotcheck::tickLabelsOnLegend(demo);
    QVERIFY2(onLegend.isEmpty(), qPrintable(onLegend.join(QLatin1String("; "))));

    // Example 91 opened from the tutorial page's list, and reached by the tutorial's Next: the
    // three-phase titles stand in the same place.
    if (!tutorial) return;
    const auto titlesInLine = [&] {
        QList<bool> inLine;
        for (QCustomPlot *plot : ui->P3graphStack->findChildren<QCustomPlot *>())
            if (plot->isVisible()) inLine << plotcheck::titleInLine(plot);
        return inLine;
    };
    w.loadExample(91);
    settle();
    const QList<bool> fresh = titlesInLine();
    QVERIFY(!fresh.isEmpty());
    w.openExDia(90);
    settle();
    QTest::mouseClick(w.exampleDialog->ui->nextButton, Qt::LeftButton);
    settle();
    QCOMPARE(w.exampleDialog->currentExample, 91);
    QCOMPARE(titlesInLine(), fresh);
    w.exampleDialog->close();
}

QTEST_MAIN(TestPlotLayoutWalk)
#include "tst_plotlayout_walk.moc"
