#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"

#include "pagekit/chartkit.h"
#include "plotcheck.h"
#include "schematic/editorgeometry.h"
#include "windowtest.h"

#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <limits>

// Where a legend goes by the plot's size, the tick steps an axis's length allows, and the
// captions that keep their room.
class TestPlotView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void legendTakesThePlaceItsSizeAllows_data();
    void legendTakesThePlaceItsSizeAllows();
    void legendPlaceKeepsItsBound_data();
    void legendPlaceKeepsItsBound();
    void minimumSizeComesFromContent_data();
    void minimumSizeComesFromContent();
    void shortValueAxisKeepsItsRange_data();
    void shortValueAxisKeepsItsRange();
    void legendTakesEmptyCorner_data();
    void legendTakesEmptyCorner();
    void legendStandsClearOfCurves_data();
    void legendStandsClearOfCurves();
    void curveSegmentMeetsBox_data();
    void curveSegmentMeetsBox();
    void tickStepFollowsAxisLength_data();
    void tickStepFollowsAxisLength();
    void lastKeyLabelRoom_data();
    void lastKeyLabelRoom();
    void timeTicksStandApartInOneFormat_data();
    void timeTicksStandApartInOneFormat();
    void valueTicksStandApart_data();
    void valueTicksStandApart();
    void padWidensBothEnds();
    void valueSpanFollowsTheValuesAlone_data();
    void valueSpanFollowsTheValuesAlone();
    void unitKeepsMatchedBrackets_data();
    void unitKeepsMatchedBrackets();
    void shortPlotKeepsLegendAndTitleClear();
    void legendsOfAHiddenTabFitOnceShown();
    void stackedPlotsReadAsOne_data();
    void stackedPlotsReadAsOne();
    void linedUpPlotsFollowEachOther_data();
    void linedUpPlotsFollowEachOther();

private:
    std::unique_ptr<plotcheck::LibraryComplaints> complaints;
};

namespace {

enum Place { Beside, Inside, Above };

Place placeOf(QCustomPlot *plot)
{
    if (plot->legend->layout() == plot->axisRect()->insetLayout()) return Inside;
    if (plot->legend->layout() == plot->plotLayout()) return Above;
    return Beside;
}

// A plot of `size`, shown, with `entries` straight curves named `name` 1, 2, ... that cross
// the axis rect from corner to corner.
void fillPlot(QCustomPlot &plot, QSize size, int entries, const QString &name)
{
    plot.resize(size);
    plot.show();
    plot.legend->setVisible(true);
    for (int i = 0; i < entries; ++i) {
        QCPGraph *g = plot.addGraph();
        g->setName(QStringLiteral("%1 %2").arg(name).arg(i + 1));
        g->setData({0, 10}, {i % 2 ? 10.0 : 0.0, i % 2 ? 0.0 : 10.0});
    }
    plot.xAxis->setRange(0, 10);
    plot.yAxis->setRange(0, 10);
}

// Where the legend stands breaks that place's own bound: inside the axis rect, a legend over a
// quarter of its room there; above it, an axis rect under 40 % of the plot's height; beside it,
// under 60 % of its width. Empty when the bound is kept.
QString placeBoundBroken(QCustomPlot &plot)
{
    const QRect rect = plot.axisRect()->rect();
    const QRect box = plot.legend->outerRect();
    // A legend inside stands within the axis rect's inner margins, and covers that area.
    const QRect area = plot.axisRect()->insetLayout()->rect();
    const double cover = double(box.width()) * box.height() / (area.width() * area.height());
    const double height = double(rect.height()) / plot.height();
    switch (placeOf(&plot)) {
    case Beside:
        if (rect.width() < 0.6 * plot.width())
            return QStringLiteral("beside: the axes keep %1 px of the width").arg(rect.width());
        break;
    case Inside:
        if (!rect.contains(box) || cover > 0.25)
            return QStringLiteral("inside: the legend covers %1 of the axes").arg(cover);
        break;
    case Above:
        if (box.bottom() >= rect.top() || height < 0.4)
            return QStringLiteral("above: the axes keep %1 of the height").arg(height);
        break;
    }
    return QString();
}

// What no placement may break: the legend whole inside its widget with every entry, in order,
// and the axis rect at least 40 % of the plot's height.
QString brokenBound(QCustomPlot &plot, int entries)
{
    const QRect box = plot.legend->outerRect();
    if (!plot.rect().contains(box))
        return QStringLiteral("legend (%1, %2) %3 x %4 leaves the %5 x %6 plot")
            .arg(box.left())
            .arg(box.top())
            .arg(box.width())
            .arg(box.height())
            .arg(plot.width())
            .arg(plot.height());
    // Every entry, read in the order its curve was added: down each column of a legend filled
    // rows first, across each row of one filled columns first.
    const bool down = plot.legend->fillOrder() == QCPLayoutGrid::foRowsFirst;
    QPoint last(-1, -1);
    for (int i = 0; i < entries; ++i) {
        const QCPAbstractLegendItem *item = plot.legend->itemWithPlottable(plot.graph(i));
        if (!item) return QStringLiteral("no entry for %1").arg(plot.graph(i)->name());
        const QPoint at = down ? QPoint(item->outerRect().left(), item->outerRect().top())
                               : QPoint(item->outerRect().top(), item->outerRect().left());
        if (std::make_pair(at.x(), at.y()) < std::make_pair(last.x(), last.y()))
            return QStringLiteral("%1 reads before the entry added before it")
                .arg(plot.graph(i)->name());
        last = at;
    }
    if (plot.axisRect()->height() < 0.4 * plot.height())
        return QStringLiteral("axis rect %1 px high in a %2 px plot")
            .arg(plot.axisRect()->height())
            .arg(plot.height());
    return QString();
}

// How far apart a value axis's labels stand at the least, centre to centre: a line and a fifth.
double pitch(const QCPAxis *axis)
{
    return 1.2 * QFontMetricsF(axis->tickLabelFont()).height();
}

// A ticker whose step is read directly: the step of a lone label, which no second one shows.
template <typename Ticker> struct OpenTicker : Ticker
{
    using Ticker::Ticker;
    double stepFor(const QCPRange &range) { return this->getTickStep(range); }
};

// Gives `plot` a value axis `pitches` tick label pitches long, ticked by a fresh `Ticker` on
// `lower` to `upper`; the step it takes there.
template <typename Ticker>
double valueStepAt(QCustomPlot &plot, double pitches, double lower, double upper)
{
    auto *ticker = new OpenTicker<Ticker>(plot.yAxis);
    plot.yAxis->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
    plot.yAxis->setRange(lower, upper);
    plot.resize(500, 400);
    plot.show();
    if (!QTest::qWaitForWindowExposed(&plot)) return 0;
    plot.replot();
    const int axis = qRound(pitches * pitch(plot.yAxis));
    plot.resize(500, plot.height() - plot.axisRect()->height() + axis);
    plot.replot();
    plot.replot(); // ticked on the layout the first drawing made
    return ticker->stepFor(plot.yAxis->range());
}

} // namespace

// The rule asks the library nothing it has to refuse.
// The fixtures' sizes are measured for this font, whatever the platform's default.
void TestPlotView::initTestCase()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
}

void TestPlotView::init()
{
    complaints = std::make_unique<plotcheck::LibraryComplaints>();
}

void TestPlotView::cleanup()
{
    const QString heard = plotcheck::stopHearing(complaints);
    QVERIFY2(heard.isEmpty(), qPrintable(heard));
}

// Which place the rule gives a legend, by the plot's size, the legend's and where the curves
// run: inside the axes in a corner no curve reaches, where it covers a quarter of them at most;
// else above them, where they keep 40 % of the plot's height and 100 px; else beside them, where
// they keep 60 % of its width. The legend keeps the body's text where one of these holds, and each
// place keeps its own bound; where none holds, its text takes the least size a text reads at, once,
// and the rule again, else it stands above all the same.
void TestPlotView::legendTakesThePlaceItsSizeAllows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clearCorner"); // the curves keep to the lower half of the axes
    QTest::addColumn<int>("place");
    QTest::newRow("a clear corner: inside")
        << QSize(420, 400) << 2 << "curve" << true << int(Inside);
    QTest::newRow("curves in every corner: above")
        << QSize(420, 400) << 2 << "curve" << false << int(Above);
    QTest::newRow("a clear corner, but over a quarter of the axes: above")
        << QSize(420, 320) << 9 << "Pole Noise Gain" << true << int(Above);
    QTest::newRow("short wide plot, curves in every corner: above in a row")
        << QSize(1300, 240) << 8 << "True Power in Load" << false << int(Above);
    // Above, the axes would keep under 40 %, and inside the legend is wider than the axes.
    QTest::newRow("short wide plot, many entries: beside")
        << QSize(1300, 170) << 8 << "True Power in Load" << false << int(Beside);
    QTest::newRow("no place within bounds: whole in the widget")
        << QSize(340, 190) << 9 << "Pole Noise Gain" << false << -1;
}

void TestPlotView::legendTakesThePlaceItsSizeAllows()
{
    QFETCH(QSize, size);
    QFETCH(int, entries);
    QFETCH(QString, name);
    QFETCH(bool, clearCorner);
    QFETCH(int, place);
    KeptPlot plot;
    const double body = plot.legend->font().pointSizeF();
    fillPlot(plot, size, entries, name);
    if (clearCorner) plot.yAxis->setRange(0, 25);
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.keepLegend();
    plot.replot();
    if (place >= 0) {
        QCOMPARE(plot.legend->font().pointSizeF(), body);
        const QString broken = brokenBound(plot, entries);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        const QString bound = placeBoundBroken(plot);
        QVERIFY2(bound.isEmpty(), qPrintable(bound));
        QCOMPARE(int(placeOf(&plot)), place);
        const QStringList hidden = plotcheck::curvesUnderLegend(&plot);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    } else {
        // The last resort: the least size a text reads at, where it still stands whole.
        QCOMPARE(plot.legend->font().pointSizeF(), plotfonts::leastPoints(body));
        QVERIFY(plot.rect().contains(plot.legend->outerRect()));
        QVERIFY(plotcheck::curvesUnderLegend(&plot).isEmpty());
    }
    if (placeOf(&plot) == Inside)
        QVERIFY(plot.legend->brush().color().alpha() < 255); // the curves show through
    const QSize least = static_cast<QWidget &>(plot).minimumSizeHint();
    // Given a clear corner with room, the legend goes inside again.
    plot.yAxis->setRange(0, 25);
    plot.resize(1200, 600);
    plot.replot();
    QCOMPARE(plot.legend->font().pointSizeF(), body);
    QCOMPARE(int(placeOf(&plot)), int(Inside));
    // The least size the widget asks for does not follow where its legend stands: in a scroll
    // area, a legend that went above at the least height would heighten it and go back inside.
    // The legend's cell adds the pixel it is given and the spacing of its row, no more.
    const QSize now = static_cast<QWidget &>(plot).minimumSizeHint();
    const int slack = plot.plotLayout()->rowSpacing();
    QVERIFY2(std::abs(now.width() - least.width()) <= slack + 1 &&
                 std::abs(now.height() - least.height()) <= slack + 1,
             qPrintable(QStringLiteral("%1 x %2, then %3 x %4")
                            .arg(least.width())
                            .arg(least.height())
                            .arg(now.width())
                            .arg(now.height())));
}

void TestPlotView::legendPlaceKeepsItsBound_data()
{
    QTest::addColumn<double>("share"); // what the legend would cover of the axes inside
    QTest::addColumn<int>("place");
    QTest::newRow("inside covers 20 %: inside") << 0.20 << int(Inside);
    QTest::newRow("inside would cover 30 %: beside, the axes too low for it above")
        << 0.30 << int(Beside);
}

// Plots sized a little to each side of the inside bound, from what the legend and the axes
// measure where they have the room: inside where the legend covers a quarter of the axis rect at
// most, else out of the axes.
void TestPlotView::legendPlaceKeepsItsBound()
{
    QFETCH(double, share);
    QFETCH(int, place);
    KeptPlot plot;
    fillPlot(plot, QSize(500, 600), 3, QStringLiteral("curve"));
    // The curves below the value range: the legend's bound alone decides.
    plot.yAxis->setRange(20, 30);
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.keepLegend();
    plot.replot();
    QCOMPARE(int(placeOf(&plot)), int(Inside));
    const QSize legend = plot.legend->outerRect().size();
    const QRect area = plot.axisRect()->insetLayout()->rect();
    const int margins = plot.height() - area.height();
    plot.resize(plot.width(),
                margins + qRound(legend.width() * legend.height() / (share * area.width())));
    plot.replot();
    QCOMPARE(int(placeOf(&plot)), place);
    const QString bound = placeBoundBroken(plot);
    QVERIFY2(bound.isEmpty(), qPrintable(bound));
}

void TestPlotView::minimumSizeComesFromContent_data()
{
    QTest::addColumn<QVector<QSize>>("sizes"); // the window's sizes in turn
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("place"); // where the legend stands at the first size
    QTest::newRow("above, wide then narrow")
        << QVector<QSize>{{1100, 360}, {800, 360}} << 16 << int(Above);
    QTest::newRow("above, tall then short")
        << QVector<QSize>{{900, 700}, {900, 260}} << 12 << int(Above);
}

// A window whose plot's legend was fitted to one size can be given a smaller one: the plot
// asks for what its content needs, never for the room its legend was once wrapped to.
void TestPlotView::minimumSizeComesFromContent()
{
    QFETCH(QVector<QSize>, sizes);
    QFETCH(int, entries);
    QFETCH(int, place);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *plot = new KeptPlot;
    column->addWidget(plot);
    window.resize(sizes.first());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fillPlot(*plot, plot->size(), entries, QStringLiteral("Pole Noise Gain"));
    // A title in a row of its own, as the pages have: the legend's row goes among empty cells.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, new QCPTextElement(plot, QStringLiteral("Title")));
    plot->keepLegend();
    plot->replot();
    windowtest::settle();
    QCOMPARE(int(placeOf(plot)), place);
    for (const QSize &size : sizes) {
        window.resize(size);
        windowtest::settle();
        QCOMPARE(window.size(), size);
        const QString broken = brokenBound(*plot, entries);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
    QSize least = sizes.first();
    for (const QSize &size : sizes)
        least = least.boundedTo(size);
    const QSize asked = static_cast<QWidget *>(plot)->minimumSizeHint();
    QVERIFY2(least.expandedTo(asked) == least,
             qPrintable(QStringLiteral("%1 x %2").arg(asked.width()).arg(asked.height())));
}

void TestPlotView::legendTakesEmptyCorner_data()
{
    QTest::addColumn<int>("emptyCorner"); // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    QTest::addColumn<int>("expected");
    QTest::newRow("top-left") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("top-right") << 1 << int(Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("bottom-left") << 2 << int(Qt::AlignLeft | Qt::AlignBottom);
    QTest::newRow("bottom-right") << 3 << int(Qt::AlignRight | Qt::AlignBottom);
}

// The legend goes to the one inner corner no curve reaches.
void TestPlotView::legendTakesEmptyCorner()
{
    QFETCH(int, emptyCorner);
    QFETCH(int, expected);
    KeptPlot plot;
    plot.resize(330, 400);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.legend->setVisible(true);
    plot.xAxis->setRange(0, 10);
    plot.yAxis->setRange(0, 10);
    // A dense blob of points in every corner but the empty one.
    for (int c = 0; c < 4; ++c) {
        if (c == emptyCorner) continue;
        QCPGraph *g = plot.addGraph();
        g->setName(QStringLiteral("curve %1").arg(c));
        g->setLineStyle(QCPGraph::lsNone);
        const double x0 = (c % 2) ? 8 : 0;
        const double y0 = (c / 2) ? 0 : 8;
        QVector<double> x, y;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                x << x0 + 0.1 * i;
                y << y0 + 0.1 * j;
            }
        g->setData(x, y);
    }
    plot.keepLegend();
    plot.replot();
    QCOMPARE(int(placeOf(&plot)), int(Inside));
    QCOMPARE(int(plot.axisRect()->insetLayout()->insetAlignment(0)), expected);
}

void TestPlotView::legendStandsClearOfCurves_data()
{
    QTest::addColumn<double>("band"); // the free band's height, in the one-column legend's
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("columns"); // inside; above, as many as its width holds
    // A band about the middle is no corner: the rule looks at corners alone.
    QTest::newRow("band higher than the legend: above") << 1.15 << int(Above) << 3;
    QTest::newRow("band too low for any legend: above") << 0.1 << int(Above) << 3;
}

// Lines across the axis rect at every corner: the legend stands in the rows above the axes,
// which keep their share; no curve runs under it, and it keeps the body's text.
void TestPlotView::legendStandsClearOfCurves()
{
    QFETCH(double, band);
    QFETCH(int, place);
    QFETCH(int, columns);
    KeptPlot plot;
    const double points = plot.legend->font().pointSizeF();
    // Four named lines, first off the value range: the legend's own size, in one column.
    fillPlot(plot, QSize(330, 420), 4, QStringLiteral("curve"));
    for (int i = 0; i < 4; ++i)
        plot.graph(i)->setData({0, 10}, {-5, -5});
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.keepLegend();
    plot.replot();
    QCOMPARE(int(placeOf(&plot)), int(Inside));
    QCOMPARE(plot.legend->columnCount(), 1);
    const double high = plot.legend->outerRect().height();
    const QRect area = plot.axisRect()->insetLayout()->rect();
    // The named lines bound a band about the middle; unnamed ones half a legend apart, or as
    // near as the band where it is lower, fill the rest, so that no corner is clear.
    const double top = area.center().y() - band * high / 2;
    const double bottom = area.center().y() + band * high / 2;
    const double apart = std::min(band, 0.5) * high;
    const auto line = [&](QCPGraph *g, double pixel) {
        const double value = plot.yAxis->pixelToCoord(pixel);
        g->setData({0, 10}, {value, value});
    };
    line(plot.graph(0), top);
    line(plot.graph(1), bottom);
    line(plot.graph(2), top - apart);
    line(plot.graph(3), bottom + apart);
    for (double y = top - 2 * apart; y > area.top() - apart; y -= apart)
        line(plot.addGraph(), y);
    for (double y = bottom + 2 * apart; y < area.bottom() + apart; y += apart)
        line(plot.addGraph(), y);
    for (int i = 4; i < plot.graphCount(); ++i)
        plot.graph(i)->removeFromLegend();
    plot.replot();
    QCOMPARE(int(placeOf(&plot)), place);
    QCOMPARE(plot.legend->font().pointSizeF(), points);
    QCOMPARE(plot.legend->columnCount(), columns);
    const QStringList hidden = plotcheck::curvesUnderLegend(&plot);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    const QString bound = placeBoundBroken(plot);
    QVERIFY2(bound.isEmpty(), qPrintable(bound));
}

void TestPlotView::curveSegmentMeetsBox_data()
{
    QTest::addColumn<QPointF>("from"); // key and value, on log axes: a decade is 100 px
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("reversed"); // the key axis runs right to left
    QTest::addColumn<bool>("meets");
    QTest::addColumn<int>("mapped"); // ends converted to pixels
    // The box spans keys 10..100 and values 10..100: pixels 100..200 each way.
    const double nan = qQNaN();
    QTest::newRow("both ends left of it: ruled out unconverted")
        << QPointF(1, 50) << QPointF(5, 20) << false << false << 0;
    QTest::newRow("both ends below it: ruled out unconverted")
        << QPointF(1, 2) << QPointF(500, 5) << false << false << 0;
    QTest::newRow("key axis reversed, both ends past its high side: ruled out")
        << QPointF(200, 50) << QPointF(900, 20) << true << false << 0;
    QTest::newRow("ends either side, through it")
        << QPointF(1, 30) << QPointF(1000, 30) << false << true << 2;
    QTest::newRow("ends past two sides, round its corner")
        << QPointF(1, 50) << QPointF(50, 1000) << false << false << 2;
    // Straight in values the segment keeps to key + value = 1001, clear of the box; straight in
    // pixels, as drawn, it passes (31.6, 31.6), inside it.
    QTest::newRow("straight in pixels, not in values")
        << QPointF(1, 1000) << QPointF(1000, 1) << false << true << 2;
    QTest::newRow("a lone point after a gap, inside")
        << QPointF(nan, nan) << QPointF(20, 20) << false << true << 2;
    QTest::newRow("an end in a gap meets nothing")
        << QPointF(20, 20) << QPointF(nan, nan) << false << false << 2;
}

// The legend corner test's segments: those with both ends past one side of the box in the curve's
// values are left out before a logarithm is taken; the others are tested as drawn, in pixels.
void TestPlotView::curveSegmentMeetsBox()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, reversed);
    QFETCH(bool, meets);
    QFETCH(int, mapped);
    const double flip = reversed ? -1 : 1, shift = reversed ? 300 : 0;
    int converted = 0;
    const schem::PixelMap pixels = [&](QPointF c) {
        ++converted;
        return QPointF(shift + flip * 100 * std::log10(c.x()), 300 - 100 * std::log10(c.y()));
    };
    const QRectF box(100, 100, 100, 100);
    const auto values = [&](QPointF p) {
        return QPointF(std::pow(10, (p.x() - shift) / flip / 100),
                       std::pow(10, (300 - p.y()) / 100));
    };
    QCOMPARE(schem::curveSegmentMeetsRect(from, to, values(box.topLeft()),
                                          values(box.bottomRight()), pixels, box),
             meets);
    QCOMPARE(converted, mapped);
}

void TestPlotView::tickStepFollowsAxisLength_data()
{
    QTest::addColumn<bool>("vertical");
    // Vertical: how many lines of tick text the first step's ticks stand apart; horizontal: the
    // plot's width in pixels.
    QTest::addColumn<double>("room");
    QTest::addColumn<QVector<double>>("steps");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("fits"); // whether any step's labels stand apart
    const QVector<double> phase{45, 90, 180};
    const QVector<double> flow{100, 200, 400};
    QTest::newRow("phase, 45° steps 1.3 lines apart: 45°")
        << true << 1.3 << phase << -180.0 << 180.0 << 45.0 << true;
    QTest::newRow("phase, 45° steps 1.1 lines apart: 90°")
        << true << 1.1 << phase << -180.0 << 180.0 << 90.0 << true;
    QTest::newRow("phase, 90° steps 1.1 lines apart: 180°")
        << true << 0.55 << phase << -180.0 << 180.0 << 180.0 << true;
    // No step keeps its labels apart: the coarsest, the least crowded.
    QTest::newRow("phase, 180° steps 1.0 line apart: 180° all the same")
        << true << 0.25 << phase << -180.0 << 180.0 << 180.0 << false;
    QTest::newRow("flow, wide: 100") << false << 1000.0 << flow << 0.0 << 1100.0 << 100.0 << true;
    QTest::newRow("flow, narrow: 200") << false << 400.0 << flow << 0.0 << 1100.0 << 200.0 << true;
    QTest::newRow("flow, narrower: 400")
        << false << 230.0 << flow << 0.0 << 1100.0 << 400.0 << true;
    QTest::newRow("flow, too narrow for any: 400 all the same")
        << false << 100.0 << flow << 0.0 << 1100.0 << 400.0 << false;
}

// A fixed-step axis keeps its step where its labels stand apart and takes the next one where
// they would not: on a vertical axis a line and a fifth of tick text from centre to centre, on
// a horizontal one clear of each other; where no step does, the last.
void TestPlotView::tickStepFollowsAxisLength()
{
    QFETCH(bool, vertical);
    QFETCH(double, room);
    QFETCH(QVector<double>, steps);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, expected);
    QFETCH(bool, fits);
    KeptPlot plot;
    QCPAxis *axis = vertical ? plot.yAxis : plot.xAxis;
    const double line = QFontMetricsF(axis->tickLabelFont()).height();
    plot.resize(vertical ? QSize(600, 400) : QSize(int(room), 400));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plotview::setTickSteps(axis, steps, 2);
    axis->setRange(lower, upper);
    plot.replot();
    if (vertical) {
        // The axis rect as high as puts the first step's ticks `room` lines apart.
        const int margins = plot.height() - plot.axisRect()->height();
        const double length = room * line * (upper - lower) / steps.first();
        plot.resize(600, margins + qRound(length));
        plot.replot();
    }
    const QVector<double> ticks = axis->tickVector();
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(ticks[1] - ticks[0], expected);
    QCOMPARE(axis->ticker().dynamicCast<ApartTicker>()->steps(), steps);
    if (vertical) {
        const auto apart = [&](double step) {
            return step * plot.axisRect()->height() / (upper - lower) / line;
        };
        QVERIFY2((apart(expected) >= 1.2) == fits,
                 qPrintable(QStringLiteral("%1 lines between labels").arg(apart(expected))));
        const int taken = steps.indexOf(expected);
        if (taken > 0)
            QVERIFY2(apart(steps[taken - 1]) < 1.2,
                     qPrintable(QStringLiteral("%1 steps were %2 lines apart")
                                    .arg(steps[taken - 1])
                                    .arg(apart(steps[taken - 1]))));
    } else {
        const QStringList crowded = plotcheck::tickLabelsRunTogether(axis);
        QVERIFY2(crowded.isEmpty() == fits, qPrintable(crowded.join("; ")));
    }
}

void TestPlotView::lastKeyLabelRoom_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("past"); // px the last label ends past the "half a digit less the
                                      // column spacing" mark short of the axes' end
    QTest::addColumn<bool>("room");
    // At 18 pt half a digit is more than the layout's 5 px spacing: a label ending just short of
    // the axes' end is given the rest; one ending further short is not.
    QTest::newRow("18 pt, a pixel short of the mark") << 18 << -1.0 << false;
    QTest::newRow("18 pt, a pixel past the mark") << 18 << 1.0 << true;
    QTest::newRow("18 pt, past the axes' end") << 18 << 10.0 << true;
    // At 8 pt half a digit is less than the spacing: only a label past the axes' end gets room.
    QTest::newRow("8 pt, at the axes' end") << 8 << 0.0 << false;
}

// The room right of the axes for the key axis's last label, against where the label ends.
void TestPlotView::lastKeyLabelRoom()
{
    QFETCH(int, points);
    QFETCH(double, past);
    QFETCH(bool, room);
    QCustomPlot plot;
    const QFont font(QStringLiteral("DejaVu Sans"), points);
    plot.xAxis->setTickLabelFont(font);
    QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
    ticker->setTickStep(250);
    plot.xAxis->setTicker(ticker);
    plot.resize(600, 300);
    plot.xAxis->setRange(0, 1800);
    plot.replot();
    const QCPAxisRect *rect = plot.axisRect();
    const QFontMetricsF metrics(font);
    const double half = metrics.horizontalAdvance(QStringLiteral("1750")) / 2;
    const double spare = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    const double spacing = plot.plotLayout()->columnSpacing();
    // Where "1750" ends relative to the axes' end: the mark, moved by `past`, or the end itself
    // where half a digit is within the spacing.
    const double reach = (spare > spacing ? spacing - spare : 0) + past;
    // The range whose 1750 tick puts the label's end there.
    const double tickX = rect->right() + reach - half;
    const double upper = 1750 * rect->width() / (tickX - rect->left());
    QVERIFY(upper > 1750 && upper < 2000); // the last tick stays 1750
    plot.xAxis->setRange(0, upper);
    KeptPlot::keepLastKeyLabelRoom(&plot);
    const int right = rect->minimumMargins().right();
    QVERIFY2((right > 0) == room, qPrintable(QStringLiteral("%1 px of room").arg(right)));
    if (room) QCOMPARE(right, int(std::ceil(reach + spare - (reach > 0 ? 0 : spacing))));
}

void TestPlotView::timeTicksStandApartInOneFormat_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    // Five milliseconds of a three-phase run: the library's five ticks where they stand apart,
    // fewer on a short axis at a large text; every label with the decimals of the step.
    QTest::newRow("wide axis: the library's step") << 900 << 10 << 0.001 << 3;
    QTest::newRow("axis at 18 pt with room for all") << 450 << 18 << 0.001 << 3;
    QTest::newRow("shorter axis at 18 pt: fewer ticks") << 350 << 18 << 0.002 << 3;
    QTest::newRow("very short axis at 24 pt: the ends alone") << 200 << 24 << 0.005 << 3;
}

void TestPlotView::timeTicksStandApartInOneFormat()
{
    QFETCH(int, width);
    QFETCH(int, points);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QCustomPlot plot;
    plot.xAxis->setTickLabelFont(QFont(QStringLiteral("DejaVu Sans"), points));
    plot.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ApartTicker(plot.xAxis)));
    plot.xAxis->setNumberFormat(QStringLiteral("f"));
    plot.xAxis->setRange(0.025, 0.030);
    plot.resize(width, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.replot();
    const QVector<double> ticks = plot.xAxis->tickVector();
    QVERIFY(ticks.size() >= 2);
    QVERIFY2(qAbs(ticks[1] - ticks[0] - step) < 1e-12,
             qPrintable(QStringLiteral("ticks %1 apart").arg(ticks[1] - ticks[0])));
    const QStringList crowded = plotcheck::tickLabelsRunTogether(plot.xAxis);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join("; ")));
    for (const QString &label : plot.xAxis->tickVectorLabels())
        QCOMPARE(label.size() - label.indexOf(QLatin1Char('.')) - 1, decimals);
}

void TestPlotView::valueTicksStandApart_data()
{
    QTest::addColumn<double>("pitches"); // the axis's length in tick label pitches
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("expected"); // between the labels, or the lone label's step
    // A load current of 1.7 A peak: the library's seven labels 0.5 A apart need 6.8 pitches.
    QTest::newRow("room for the library's step") << 7.2 << -1.7 << 1.7 << 0.5;
    QTest::newRow("just short of it: its next readable step") << 6.4 << -1.7 << 1.7 << 1.0;
    QTest::newRow("long axis: the library's step") << 25.0 << 0.0 << 37.3 << 5.0;
    QTest::newRow("short axis: fewer") << 4.2 << 0.0 << 37.3 << 10.0;
    QTest::newRow("small span") << 7.0 << -0.004 << 0.013 << 0.0025;
    QTest::newRow("large span") << 9.0 << -2e4 << 9.1e4 << 2e4;
    QTest::newRow("off zero: 2") << 4.2 << 12.0 << 19.5 << 2.0;
    QTest::newRow("off zero, shorter: 2.5") << 3.2 << 12.0 << 19.5 << 2.5;
    // The step that keeps labels apart (2, 5) leaves the 0 alone: two rounder values inside.
    QTest::newRow("short axis at a large text: two labels") << 2.2 << -1.7 << 1.7 << 2.0;
    QTest::newRow("cramped: two labels") << 2.4 << -4.65 << 4.65 << 5.0;
    QTest::newRow("a pitch long: the ends") << 1.1 << 0.1 << 0.9 << 0.8;
    // Not two labels fit: a single one.
    QTest::newRow("under a pitch: the least readable step") << 0.8 << 0.0 << 37.3 << 50.0;
    QTest::newRow("under a pitch, the readable step short of a pitch: the next")
        << 0.8 << 0.0 << 41.6 << 100.0;
}

// A value axis numbers its span with labels at least a pitch apart: the library's step where
// they stand apart, else its next readable ones; two labels at least where the axis is a pitch
// long and more, inside the range the page set.
void TestPlotView::valueTicksStandApart()
{
    QFETCH(double, pitches);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, expected);
    KeptPlot plot;
    const double lone = valueStepAt<ApartTicker>(plot, pitches, lower, upper);
    QCOMPARE(plot.yAxis->range(), QCPRange(lower, upper));
    QVector<double> shown;
    for (double tick : plot.yAxis->tickVector())
        if (plot.yAxis->range().contains(tick)) shown << tick;
    QVERIFY2(shown.size() >= (pitches > 1 ? 2 : 1), qPrintable(QString::number(shown.size())));
    const double step = shown.size() >= 2 ? shown[1] - shown[0] : lone;
    QVERIFY2(std::abs(step - expected) < 1e-9 * expected, qPrintable(QString::number(step)));
    const double apart = step * plot.axisRect()->height() / (upper - lower) / pitch(plot.yAxis);
    QVERIFY2(apart >= 1, qPrintable(QStringLiteral("%1 pitches apart").arg(apart)));
    const QStringList crowded = plotcheck::tickLabelsRunTogether(plot.yAxis);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join("; ")));
}

void TestPlotView::padWidensBothEnds()
{
    KeptPlot plot;
    plot.yAxis->setRange(0, 100);
    chartkit::padRange(plot.yAxis);
    QCOMPARE(plot.yAxis->range().lower, -4.0);
    QCOMPARE(plot.yAxis->range().upper, 104.0);
}

void TestPlotView::valueSpanFollowsTheValuesAlone_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("a swing, 4 % beyond each end") << QVector<double>{-1, 3, 1} << -1.16 << 3.16;
    QTest::newRow("flat at 0") << QVector<double>{0, 0, 0} << -1.0 << 1.0;
    QTest::newRow("flat below 0, a fifth of its size") << QVector<double>{-5, -5} << -5.5 << -4.5;
    QTest::newRow("no values") << QVector<double>{} << -1.0 << 1.0;
    QTest::newRow("none finite") << QVector<double>{nan, inf} << -1.0 << 1.0;
    QTest::newRow("the finite ones only") << QVector<double>{nan, 0, -inf, 10} << -0.4 << 10.4;
}

void TestPlotView::valueSpanFollowsTheValuesAlone()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, lower);
    QFETCH(double, upper);
    const QCPRange span = chartkit::valueSpan(values);
    QVERIFY2(qAbs(span.lower - lower) < 1e-12 && qAbs(span.upper - upper) < 1e-12,
             qPrintable(QStringLiteral("%1..%2").arg(span.lower).arg(span.upper)));
}

void TestPlotView::unitKeepsMatchedBrackets_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("unit");
    QTest::newRow("plain") << "A Line Current [A]"
                           << "[A]";
    QTest::newRow("round brackets inside square ones") << "Power [W (or VA) rms]"
                                                       << "[W (or VA) rms]";
    QTest::newRow("square brackets inside round ones") << "Gain (x [dB])"
                                                       << "(x [dB])";
    QTest::newRow("round brackets alone") << "Efficiency (%)"
                                          << "(%)";
    QTest::newRow("only the last group") << "Load (R) Voltage [V]"
                                         << "[V]";
    QTest::newRow("trailing space") << "Impedance [Ω]  "
                                    << "[Ω]";
    QTest::newRow("no unit") << "Attenuation"
                             << "";
    QTest::newRow("bracket not at the end") << "Power [W] in load"
                                            << "";
    QTest::newRow("unopened bracket") << "Power W (or VA) rms]"
                                      << "";
    QTest::newRow("crossed brackets") << "Power [W (or VA] rms)"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlotView::unitKeepsMatchedBrackets()
{
    QFETCH(QString, title);
    QFETCH(QString, unit);
    QCOMPARE(plotview::unitOf(title), unit);
}

// A plot too short for its value title, whose curves fill every corner: the title stands in a
// line above the axes and the legend beside them, whole inside the widget, whichever of the
// two is settled first.
// A short wide plot with a long value title and curves in every corner: the title stands whole in
// its line, the legend in the widget and off the curves.
void TestPlotView::shortPlotKeepsLegendAndTitleClear()
{
    KeptPlot plot;
    plot.resize(1000, 170);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.legend->setVisible(true);
    plot.keepLegend();
    plot.keepValueTitle();
    const QString title = QStringLiteral("Power [W (or VA) rms]");
    for (int i = 0; i < 5; ++i) {
        QCPGraph *g = plot.addGraph();
        g->setName(QStringLiteral("curve %1").arg(i));
        g->setData({0, 5, 10}, {i % 2 ? 0.0 : 10.0, 5, i % 2 ? 10.0 : 0.0});
    }
    plot.xAxis->setRange(0, 10);
    plot.yAxis->setRange(0, 10);
    plot.yAxis->setLabel(title);
    plot.replot();
    plot.replot();
    QCOMPARE(plotcheck::shownTitle(&plot), title);
    // Its unit is longer than the short axis: the line above alone names it, none cut along it.
    const QFontMetrics labelFont(plot.yAxis->labelFont());
    QVERIFY(labelFont.horizontalAdvance(QStringLiteral("[W (or VA) rms]")) >
            plot.axisRect()->height());
    QCOMPARE(plot.yAxis->label(), QString());
    QVERIFY2(plot.rect().contains(plot.legend->outerRect()),
             qPrintable(QStringLiteral("legend at %1, %2 in a plot %3 wide")
                            .arg(plot.legend->outerRect().left())
                            .arg(plot.legend->outerRect().top())
                            .arg(plot.width())));
    QVERIFY(plotcheck::curvesUnderLegend(&plot).isEmpty());
}

// Two plots on a tab that is hidden while their legends fill: once the tab shows, each axis
// rect keeps 60 % of its plot's width and each legend stands whole inside its plot, and the
// hidden plots asked no width of the window.
void TestPlotView::legendsOfAHiddenTabFitOnceShown()
{
    QTabWidget tabs;
    tabs.resize(1000, 600);
    tabs.addTab(new QWidget, QStringLiteral("first"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *upper = new KeptPlot;
    auto *lower = new KeptPlot;
    column->addWidget(upper);
    column->addWidget(lower);
    tabs.addTab(page, QStringLiteral("plots"));
    for (KeptPlot *plot : {upper, lower}) {
        plot->legend->setVisible(true);
        plot->keepLegend();
    }
    plotview::lineUpKeyAxes({upper, lower});
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const int minimumWidth = tabs.minimumSizeHint().width();
    for (QCustomPlot *plot : {upper, lower}) {
        for (int i = 0; i < 8; ++i) {
            QCPGraph *g = plot->addGraph();
            g->setName(QStringLiteral("a curve of a long name %1").arg(i));
            g->setData({1, 2}, {double(i), double(i + 1)});
        }
        plot->rescaleAxes();
        plot->replot();
    }
    QApplication::processEvents();
    QCOMPARE(tabs.minimumSizeHint().width(), minimumWidth);

    tabs.setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    for (QCustomPlot *plot : {upper, lower}) {
        const QString name = plot == upper ? QStringLiteral("upper") : QStringLiteral("lower");
        QVERIFY2(plot->axisRect()->width() >= 0.6 * plot->width(),
                 qPrintable(QStringLiteral("%1: axis rect %2 of %3")
                                .arg(name)
                                .arg(plot->axisRect()->width())
                                .arg(plot->width())));
        QVERIFY2(plot->rect().contains(plot->legend->outerRect()), qPrintable(name));
        QVERIFY(plot->legend->outerRect().height() >=
                plot->legend->minimumOuterSizeHint().height());
    }
    QCOMPARE(upper->axisRect()->rect().right(), lower->axisRect()->rect().right());
}

void TestPlotView::shortValueAxisKeepsItsRange_data()
{
    // The axis rect's height in tick label pitches; the page sets 0.1 to 0.9.
    QTest::addColumn<double>("pitches");
    QTest::addColumn<int>("labels");
    QTest::newRow("two pitches: 0.25 and 0.75") << 2.1 << 2;
    QTest::newRow("under two pitches: 0.25 and 0.75") << 1.9 << 2;
    QTest::newRow("a pitch and more: the ends") << 1.1 << 2;
    QTest::newRow("under a pitch: none") << 0.9 << 0;
}

// A plot too short for two labels on the library's steps is numbered on rounder values inside
// the range the page set, which it keeps at every height.
void TestPlotView::shortValueAxisKeepsItsRange()
{
    QFETCH(double, pitches);
    QFETCH(int, labels);
    KeptPlot plot;
    plot.xAxis->setRange(0, 10);
    plot.yAxis->setRange(0.1, 0.9);
    plotview::setTickSteps(plot.yAxis, {});
    plot.resize(400, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.replot();
    const int margins = plot.height() - plot.axisRect()->height();
    plot.resize(400, margins + qRound(pitches * pitch(plot.yAxis)));
    windowtest::settle();
    plot.replot();
    QCOMPARE(plot.yAxis->range(), QCPRange(0.1, 0.9));
    QCOMPARE(plot.yAxis->tickVectorLabels().size(), labels);
    const QStringList crowded = plotcheck::tickLabelsRunTogether(plot.yAxis);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join("; ")));
}

void TestPlotView::stackedPlotsReadAsOne_data()
{
    QTest::addColumn<int>("height"); // asked of the column the plots share
    QTest::addColumn<bool>("hideMiddle");
    QTest::addColumn<int>("points");  // the plots' text size after the first drawing; 0: as made
    QTest::addColumn<bool>("inLine"); // the titles' placement
    // Whether the top plot alone is drawn again with wider value labels than any other's.
    QTest::addColumn<bool>("widenTop");
    // The long title is some 190 px at the default text size, the short ones some 40 px.
    QTest::newRow("every title fits along its axis") << 1000 << false << 0 << false << false;
    QTest::newRow("the long title alone does not fit") << 420 << false << 0 << true << false;
    QTest::newRow("the column below its least height") << 150 << false << 0 << true << false;
    QTest::newRow("the middle plot hidden") << 1000 << true << 0 << false << false;
    QTest::newRow("the text made larger after a drawing") << 420 << false << 14 << true << false;
    QTest::newRow("the top plot's labels widened after a drawing")
        << 1000 << false << 0 << false << true;
}

// Plots stacked on one key axis whose value labels differ in width and whose titles differ in
// length: their axis rects line up to the pixel, share one height, the lowest's key numbers on
// top of its share, and fill the column between them; their titles take one placement, in a line
// above the axes wherever one of them does not fit along its axis. A hidden plot takes no room.
void TestPlotView::stackedPlotsReadAsOne()
{
    QFETCH(int, height);
    QFETCH(bool, hideMiddle);
    QFETCH(int, points);
    QFETCH(bool, inLine);
    QFETCH(bool, widenTop);
    QWidget column;
    auto *box = new QVBoxLayout(&column);
    box->setContentsMargins(0, 0, 0, 0);
    const QString titles[] = {QStringLiteral("U [V]"),
                              QStringLiteral("A rather long value title [A]"),
                              QStringLiteral("P [W]")};
    const QCPRange ranges[] = {{0, 1}, {-12000, 12000}, {-0.5, 0.5}};
    QList<QCustomPlot *> plots;
    for (int i = 0; i < 3; ++i) {
        auto *plot = new KeptPlot(&column);
        plot->setObjectName(QStringLiteral("plot %1").arg(i));
        box->addWidget(plot);
        plot->yAxis->setRange(ranges[i]);
        plot->yAxis->setLabel(titles[i]);
        plot->xAxis->setRange(0, 1);
        plot->xAxis->setTickLabels(i == 2);
        plot->keepValueTitle();
        plots << plot;
    }
    plotview::stackOnOneKeyAxis(&column);
    plotview::stackOnOneKeyAxis(&column); // a second call changes nothing
    if (hideMiddle) {
        // Labels wider than any shown plot's, which must take no room.
        plots[1]->yAxis->setRange(-987654, 987654);
        plots[1]->hide();
    }
    column.resize(500, height);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    for (QCustomPlot *plot : plots)
        plot->replot();
    windowtest::settle();
    if (points > 0) {
        QFont font = column.font();
        font.setPointSize(points);
        for (QCustomPlot *plot : plots) {
            plot->setFont(font);
            plot->xAxis->setTickLabelFont(font);
            plot->yAxis->setTickLabelFont(font);
            plot->yAxis->setLabelFont(font);
            plot->replot();
        }
        windowtest::settle();
    }
    if (widenTop) {
        // The others follow at a drawing of their own, which the top one's asks for.
        plots[0]->yAxis->setRange(-123456, 123456);
        plots[0]->replot();
        windowtest::settle();
    }
    if (hideMiddle) plots.removeAt(1);
    const QStringList faults = plotcheck::stackFaults(plots, &column);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    int used = column.layout()->spacing() * (plots.size() - 1);
    for (QCustomPlot *plot : plots) {
        QCOMPARE(plotcheck::titleInLine(plot), inLine);
        QVERIFY2(plotcheck::valueTitleCut(plot).isEmpty(),
                 qPrintable(plotcheck::valueTitleCut(plot).join(QString())));
        used += plot->height();
    }
    QCOMPARE(used, std::max(height, column.minimumSizeHint().height()));
    // The stack is as wide as its widest plot needs, not their sum.
    int widest = 0;
    for (QCustomPlot *plot : plots)
        widest = std::max(widest, static_cast<QWidget *>(plot)->minimumSizeHint().width());
    QCOMPARE(column.minimumSizeHint().width(), widest);
    const int half = QFontMetrics(plots.first()->yAxis->tickLabelFont()).height() / 2 + 1;
    struct Rect : QCPAxisRect
    {
        using QCPAxisRect::calculateAutoMargin;
    };
    int widestOwn = 0;
    for (QCustomPlot *plot : plots)
        widestOwn =
            std::max(widestOwn, (plot->axisRect()->*&Rect::calculateAutoMargin)(QCP::msLeft));
    for (int i = 0; i < plots.size(); ++i) {
        QCPAxisRect *rect = plots[i]->axisRect();
        // Each takes the margin the widest value labels and title of the shown plots need, and no
        // more: a hidden plot's wider labels take no room.
        QCOMPARE(rect->margins().left(), widestOwn);
        // Above and below its axes a plot keeps half a value label, centred on the end ticks;
        // only a title line above and the lowest one's key numbers below take more.
        if (!inLine) QCOMPARE(rect->margins().top(), half);
        if (i + 1 < plots.size())
            QCOMPARE(rect->margins().bottom(), half);
        else
            QVERIFY(rect->margins().bottom() > half);
    }
    // Where the titles stand above, one of them would not read along its axis.
    if (inLine) {
        int longest = 0;
        for (QCustomPlot *plot : plots)
            longest = std::max(longest, QFontMetrics(plot->yAxis->labelFont())
                                            .horizontalAdvance(plotcheck::shownTitle(plot)));
        QVERIFY(longest > plots.first()->axisRect()->height());
    }
}

void TestPlotView::linedUpPlotsFollowEachOther_data()
{
    QTest::addColumn<double>("upper"); // the upper plot's new value range, -upper to upper
    QTest::addColumn<bool>("redrawn"); // whether the lower plot is drawn again
    QTest::newRow("wider value labels above: the lower axes follow") << 123456.0 << true;
    QTest::newRow("labels as wide as before: the lower plot stays") << 2.0 << false;
}

// Two plots a page places one above the other, their key axes lined up: the upper one drawn
// with wider value labels moves its axes, and the lower one is drawn again to stand under them;
// labels of the same width leave the lower one as it was drawn.
void TestPlotView::linedUpPlotsFollowEachOther()
{
    QFETCH(double, upper);
    QFETCH(bool, redrawn);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QCustomPlot *plots[] = {new KeptPlot, new KeptPlot};
    for (QCustomPlot *plot : plots) {
        column->addWidget(plot);
        plot->yAxis->setRange(-1, 1);
    }
    plotview::lineUpKeyAxes({plots[0], plots[1]});
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    windowtest::settle();
    int lowerDrawings = 0;
    connect(plots[1], &QCustomPlot::afterReplot, [&lowerDrawings] { ++lowerDrawings; });
    plots[0]->yAxis->setRange(-upper, upper);
    plots[0]->replot();
    windowtest::settle();
    QCOMPARE(lowerDrawings > 0, redrawn);
    QCOMPARE(plots[1]->axisRect()->left(), plots[0]->axisRect()->left());
}

QTEST_MAIN(TestPlotView)
#include "tst_plotview.moc"
