// The PWM power plot and the Bode plots on a laptop screen, reached as a user reaches them:
// through the home page's buttons, a tutorial's Next, or a worked example loaded on the way.
// Each keeps its axes readable: its legend inside the widget, an axis rect of at least 100
// pixels, 40 % of the plot's height and half its width, and tick labels apart.
#include "app/window.h"
#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "layout/plotview.h"
#include "layout/screenfit.h"
#include "mainwindowtestaccess.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <QTest>

#include <memory>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The value-axis tick labels that stand closer than a line to their neighbour.
QStringList valueLabelsTouching(QCPAxis *axis)
{
    QStringList touching;
    const QVector<double> ticks = axis->tickVector();
    const int line = QFontMetrics(axis->tickLabelFont()).height();
    for (int i = 1; i < ticks.size(); ++i) {
        const double apart =
            std::abs(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]));
        if (axis->range().contains(ticks[i]) && axis->range().contains(ticks[i - 1]) &&
            apart < line)
            touching << QStringLiteral("labels %1 and %2 only %3 px apart")
                            .arg(ticks[i - 1])
                            .arg(ticks[i])
                            .arg(apart);
    }
    return touching;
}

// What the plot loses of its room, one line each, named by `where`.
QStringList roomLost(QCustomPlot *plot, const QString &where)
{
    QStringList faults = plotcheck::roomFaults(plot, 0.5);
    faults << valueLabelsTouching(plot->yAxis);
    const int height = plot->axisRect()->height();
    if (height < 100 || height < 0.4 * plot->height())
        faults << QStringLiteral("axis rect %1 px high in a %2 px plot")
                      .arg(height)
                      .arg(plot->height());
    // A value title in its line above leaves its unit on the axis wherever the unit fits there.
    if (const QCPTextElement *line = KeptPlot::of(plot)->valueTitleLine()) {
        const QString unit = plotview::unitOf(line->text());
        if (QFontMetrics(plot->yAxis->labelFont()).horizontalAdvance(unit) <= height &&
            plot->yAxis->label() != unit)
            faults << QStringLiteral("the axis reads \"%1\" under the title \"%2\"")
                          .arg(plot->yAxis->label(), line->text());
    }
    for (QString &fault : faults)
        fault.prepend(where + QStringLiteral(" / ") + plot->objectName() + QStringLiteral(": "));
    return faults;
}

// A window at the font size and window size given, shown the way a laptop shows it, with the
// Main Menu button every page but the home page has.
std::unique_ptr<Window> laptopWindow(int points, QSize size)
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    auto w = makeMainWindow();
    w->show();
    settle();
    w->resize(w->minimumSizeHint().expandedTo(w->minimumSize()).expandedTo(size));
    settle();
    return w;
}

// Steps the tutorial that holds example `n` onto it with Next, and closes its dialog, which
// gives the window back the width it left the dialog.
void nextOnto(Window &w, int n)
{
    for (int i = 0; i < examples::tutorials().size(); ++i)
        if (examples::tutorials()[i].first <= n && n <= examples::tutorials()[i].last)
            w.ui->ExampleSelection->setCurrentIndex(i);
    QTest::mouseClick(w.ui->startTutorial, Qt::LeftButton);
    settle();
    w.exampleDialog->showDescription(n - 1);
    QTest::mouseClick(w.exampleDialog->ui->nextButton, Qt::LeftButton);
    w.exampleDialog->close();
    w.ui->HomeButton->show();
    settle();
}

// One row for each laptop screen and each route: the home page alone (-1), or the home page
// and then the tutorial's Next onto each of `examples`.
void addRoutes(std::initializer_list<int> examples)
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("example");
    for (const auto &screen :
         {std::make_pair(10, QSize(1366, 720)), std::make_pair(12, QSize(1536, 864))}) {
        QTest::addRow("%d pt, home page", screen.first) << screen.first << screen.second << -1;
        for (int example : examples)
            QTest::addRow("%d pt, example %d", screen.first, example)
                << screen.first << screen.second << example;
    }
}

} // namespace

class TestPagePlots : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void powerPlotKeepsItsRoom_data();
    void powerPlotKeepsItsRoom();
    void bodePlotsKeepTheirRoom_data();
    void bodePlotsKeepTheirRoom();
    void bodeLayoutFollowsTheSizeNotTheRoute_data();
    void bodeLayoutFollowsTheSizeNotTheRoute();
    void filterChartsKeepTheirRoom_data();
    void filterChartsKeepTheirRoom();
    void timePlotsKeepTheirRoom_data();
    void timePlotsKeepTheirRoom();
    void eachPlotDrawsOncePerEdit_data();
    void eachPlotDrawsOncePerEdit();
    void resultDigitsKeepThePageWidth();

private:
    std::unique_ptr<plotcheck::LibraryComplaints> complaints;
};

// Each display, route and size leaves the plotting library nothing to complain of.
void TestPagePlots::init()
{
    complaints = std::make_unique<plotcheck::LibraryComplaints>();
}

void TestPagePlots::cleanup()
{
    QApplication::setFont(QFont());
    const QString heard = plotcheck::stopHearing(complaints);
    QVERIFY2(heard.isEmpty(), qPrintable(heard));
}

void TestPagePlots::powerPlotKeepsItsRoom_data()
{
    addRoutes({43, 44, 45, 47, 71});
}

// Home → PWM Power, and the power examples, on each of the displays with the most entries.
void TestPagePlots::powerPlotKeepsItsRoom()
{
    QFETCH(int, points);
    QFETCH(QSize, size);
    QFETCH(int, example);
    const auto w = laptopWindow(points, size);
    QTest::mouseClick(w->ui->PWMPowerButton, Qt::LeftButton);
    settle();
    if (example >= 0) nextOnto(*w, example);
    QCOMPARE(w->ui->Page->currentWidget(), w->ui->page_8);
    QStringList faults;
    for (const QString &display : {QStringLiteral("Power"), QStringLiteral("Overall Efficiency"),
                                   QStringLiteral("Current")}) {
        const int index = w->ui->yVariable->findText(display);
        QVERIFY(index >= 0);
        w->ui->yVariable->setCurrentIndex(index);
        emit w->ui->yVariable->activated(index);
        settle();
        QVERIFY(w->ui->FilterFreq->graphCount() > 1);
        faults << roomLost(w->ui->FilterFreq, display);
    }
    for (const QString &line : qAsConst(faults))
        qWarning().noquote() << line;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestPagePlots::bodePlotsKeepTheirRoom_data()
{
    addRoutes({5, 6, 13, 14});
}

// Home → Stability → Bode Plots, and the tutorial's Next onto the examples with the most
// phase components; with the legends hidden too.
void TestPagePlots::bodePlotsKeepTheirRoom()
{
    QFETCH(int, points);
    QFETCH(QSize, size);
    QFETCH(int, example);
    const auto w = laptopWindow(points, size);
    QTest::mouseClick(w->ui->LstabButton, Qt::LeftButton);
    settle();
    if (example >= 0) nextOnto(*w, example);
    w->ui->StabilityTab->setCurrentWidget(w->ui->page_4_tabBode);
    settle();
    QStringList faults;
    for (const QString &state :
         {QStringLiteral("legends shown"), QStringLiteral("legends hidden")}) {
        for (QCustomPlot *plot : {w->ui->GainPlot, w->ui->PhasePlot})
            faults << roomLost(plot, state);
        QTest::mouseClick(w->ui->HidePhaseLegend, Qt::LeftButton);
        settle();
    }
    // The phase axis keeps its 45° steps where it has the room for them.
    const QVector<double> ticks = w->ui->PhasePlot->yAxis->tickVector();
    QVERIFY(ticks.size() >= 2);
    if (w->ui->PhasePlot->axisRect()->height() >= 200) QCOMPARE(ticks[1] - ticks[0], 45.0);
    for (const QString &line : qAsConst(faults))
        qWarning().noquote() << line;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestPagePlots::bodeLayoutFollowsTheSizeNotTheRoute_data()
{
    QTest::addColumn<int>("example");
    for (int example : {5, 8, 13})
        QTest::addRow("example %d", example) << example;
}

// An example loaded into a fresh window and the same example reached through the home page
// and the Bode tab: the same window size, so the same plots.
void TestPagePlots::bodeLayoutFollowsTheSizeNotTheRoute()
{
    QFETCH(int, example);
    const QSize laptop(1366, 720);
    QVector<QVector<QRect>> seen;
    for (bool throughHome : {false, true}) {
        const auto w = laptopWindow(10, laptop);
        w->ui->HomeButton->show();
        if (throughHome) {
            QTest::mouseClick(w->ui->LstabButton, Qt::LeftButton);
            settle();
            w->ui->StabilityTab->setCurrentWidget(w->ui->page_4_tabBode);
            settle();
        }
        w->loadExample(example);
        settle();
        w->ui->StabilityTab->setCurrentWidget(w->ui->page_4_tabBode);
        settle();
        QVector<QRect> rects;
        for (QCustomPlot *plot : {w->ui->GainPlot, w->ui->PhasePlot})
            rects << plot->geometry() << plot->axisRect()->rect() << plot->legend->outerRect();
        seen << rects;
    }
    QCOMPARE(seen[1], seen[0]);
}

void TestPagePlots::filterChartsKeepTheirRoom_data()
{
    addRoutes({});
}

// Home → PWM filter: both charts keep their room, the attenuation chart's axes 100 px high.
void TestPagePlots::filterChartsKeepTheirRoom()
{
    QFETCH(int, points);
    QFETCH(QSize, size);
    const auto w = laptopWindow(points, size);
    QTest::mouseClick(w->ui->FilterButton, Qt::LeftButton);
    settle();
    QCOMPARE(w->ui->Page->currentWidget(), w->ui->page_11);
    QStringList faults;
    for (QCustomPlot *plot : {w->ui->filterPlot, w->ui->attenuationPlot})
        faults << roomLost(plot, QStringLiteral("PWM filter"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

void TestPagePlots::timePlotsKeepTheirRoom_data()
{
    windowtest::pointRows({14, 18, 20, 24});
}

// Example 95's time plots, six in one column, on a 1366 x 768 screen where the page scrolls at
// these sizes: each keeps axes 100 px high at least.
void TestPagePlots::timePlotsKeepTheirRoom()
{
    QFETCH(int, points);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    const auto w = makeMainWindow();
    // A 1366 x 768 screen with a task bar along its foot.
    hooks(w).fitToScreen(QRect(0, 0, 1366, 768 - 40));
    w->resize(1366, 768 - 40 - screenfit::kTitleBar);
    w->show();
    settle();
    w->ui->HomeButton->show();
    w->loadExample(95);
    settle();
    windowtest::reveal(w->ui->P3graph0);
    windowtest::settle();
    QStringList low;
    int shown = 0;
    for (QCustomPlot *plot : w->ui->P3graphStack->findChildren<QCustomPlot *>()) {
        if (!plot->isVisible()) continue;
        ++shown;
        if (plot->axisRect()->height() < 100)
            low << QStringLiteral("%1: axes %2 px high")
                       .arg(plot->objectName())
                       .arg(plot->axisRect()->height());
    }
    QVERIFY(shown > 1);
    QVERIFY2(low.isEmpty(), qPrintable(low.join("; ")));
}

void TestPagePlots::eachPlotDrawsOncePerEdit_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("field"); // left after each change
    QTest::addColumn<QString>("chart"); // the chart the edit moves
    const std::pair<const char *, const char *> edits[] = {
        {"SOA_Rload", "SOA"},    {"IHCPmaxIout", "IHCPbode"},     {"HSrtheta", "HSplot"},
        {"VsPWM", "FilterFreq"}, {"filterVs", "attenuationPlot"}, {"P3Vs", "P3graph0"}};
    for (int points : {10, 24})
        for (const auto &edit : edits)
            QTest::addRow("%s at %d pt", edit.second, points)
                << points << edit.first << edit.second;
}

// An edit draws each chart of the window once at most, the chart it moves among them, however
// large the text: no chart is drawn again to follow its own layout or another chart's.
void TestPagePlots::eachPlotDrawsOncePerEdit()
{
    QFETCH(int, points);
    QFETCH(QString, field);
    QFETCH(QString, chart);
    const auto w = laptopWindow(points, QSize(1366, 720));
    auto *edit = w->findChild<QLineEdit *>(field);
    auto *moved = w->findChild<QCustomPlot *>(chart);
    QVERIFY(edit && moved);
    windowtest::reveal(moved);
    windowtest::settle();
    QHash<QCustomPlot *, int> drawings;
    // The charts: a schematic drawn in a plot scales its texts to its room after its drawing.
    for (QCustomPlot *plot : w->findChildren<QCustomPlot *>())
        if (plotcheck::hasShownAxes(plot))
            connect(plot, &QCustomPlot::afterReplot, this, [&drawings, plot] { ++drawings[plot]; });
    // The field's number a tenth larger, its unit suffix kept.
    const QString before = edit->text();
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("^([0-9]*\\.?[0-9]+)(.*)$")).match(before);
    QVERIFY(number.hasMatch());
    const QString larger =
        QString::number(number.captured(1).toDouble() * 1.1) + number.captured(2);
    for (const QString &value : {larger, before}) {
        edit->setText(value);
        emit edit->editingFinished();
        windowtest::settle();
    }
    QStringList faults;
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        if (it.value() > 2)
            faults << QStringLiteral("%1 drawn %2 times in two edits")
                          .arg(it.key()->objectName())
                          .arg(it.value());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(drawings.value(moved), 2);
    QApplication::setFont(QFont());
}

// A result that takes more digits after an edit leaves its page as wide as it was: on a screen
// wide enough for the page's columns side by side, the window stands at the page's least width,
// and a wider page would widen it, which under X comes back as a second resize that draws the
// page's plots again.
void TestPagePlots::resultDigitsKeepThePageWidth()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    hooks(w).fitToScreen(QRect(0, 0, 1920, 1080));
    w.show();
    windowtest::reveal(w.ui->SOA);
    windowtest::settle();
    const int least = w.minimumSizeHint().width();
    w.ui->SOA_Rload->setText(QStringLiteral("1.1k")); // "0.8" W in the load becomes "0.727"
    emit w.ui->SOA_Rload->editingFinished();
    windowtest::settle();
    QCOMPARE(w.ui->PdLoad->text(), QStringLiteral("0.727"));
    QCOMPARE(w.minimumSizeHint().width(), least);
}

QTEST_MAIN(TestPagePlots)
#include "tst_pageplots.moc"
