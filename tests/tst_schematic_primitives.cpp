// The schematic drawing primitives: for each one, the graphs it adds to a plot and their points
// in drawing order, written out from the figures' definitions (not from the drawing code); then
// the properties every stroke must have on a 2.1 plot: the caller's pen, no hit on clicks, drawn
// in point order even where it turns back in x or leaves the view, and a true extent. Last, the
// one helper that stands a text beside them.
#include "layout/plotkeeper.h"
#include "schematic/primitives.h"

#include <qcustomplot.h>

#include <QHash>
#include <QTest>

#include <cmath>

using Points = QVector<QPointF>;
using Strokes = QVector<Points>;
// Registering Strokes as a metatype lets the data table hold a whole figure in one column, so
// QTest::addColumn and QFETCH can pass the list of strokes from figure_data to figure.
Q_DECLARE_METATYPE(Strokes)

namespace {

// One degree is pi / 180 in degrees(), and one step along a coil turn is pi / 100 in expectedCoil.
const double pi = 3.14159265358979323846;

// Expected figures are written as offsets from the anchor and then moved. For example,
// shifted(1000, -200, {{50, 100}}) gives {(1050, -100)}.
Points shifted(double x, double y, const Points &offsets)
{
    Points out;
    for (const QPointF &p : offsets)
        out << QPointF(x + p.x(), y + p.y());
    return out;
}

// Moves every stroke of a figure written at the origin to the anchor (x, y), keeping the order of
// strokes and points. One definition can then serve rows at any anchor.
Strokes shiftedAll(double x, double y, const Strokes &offsets)
{
    Strokes out;
    for (const Points &s : offsets)
        out << shifted(x, y, s);
    return out;
}

// Four turns: entries 100k + j of 401, later turns overwriting the shared entry, leads around.
Points expectedCoil(double x, double y, double r)
{
    // Four turns of 101 points would be 404, but the last point of turn k and the first of turn k
    // + 1 are the same point (x + 2r(k + 1), y - 100). The later write stores that same point
    // again, which leaves 401 distinct entries.
    QVector<QPointF> entries(401);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j <= 100; ++j) {
            // Over a turn, t runs from 0 to pi, so x moves 2r to the right and y dips to its
            // lowest at j = 50. With r = 50 and k = 0, that lowest point is (50, -150).
            const double t = j * pi / 100;
            entries[100 * k + j] =
                QPointF(x + (r + 2 * r * k) - r * std::cos(t), y - 100 - r * std::sin(t));
        }
    Points p;
    // The lead goes down from (x, y) to entry 0 at (x, y - 100). After entry 400 at (x + 8r, y -
    // 100), that point is repeated and the lead comes back up to (x + 8r, y), giving 1 + 401 + 2 =
    // 404 points.
    p << QPointF(x, y) << entries << QPointF(x + 8 * r, y - 100) << QPointF(x + 8 * r, y);
    return p;
}

// Gives last + 1 points, one at each whole degree from 0 to last, converted to radians before
// calling at: degrees(180, …) yields 181 points and degrees(90, …) yields 91.
Points degrees(int last, std::function<QPointF(double)> at)
{
    Points p;
    for (int k = 0; k <= last; ++k)
        p << at(k * pi / 180);
    return p;
}

} // namespace

// Each test function gets a fresh KeptPlot from init and loses it in cleanup, so graph and item
// counts always start at zero.
class TestSchematicPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void figure_data();
    void figure();
    void keyPoints_data();
    void keyPoints();
    void sumAddsCentredSigma();
    void penAppliedUnchanged();
    void strokesNeverTakeALabelClick();
    void strokeTurningBackIsDrawnAcrossViewEdge();
    void rescaleCoversWholeFigure();
    void primitivesAddNothingElse();
    void textStandsOnItsAnchor_data();
    void textStandsOnItsAnchor();

private:
    // Looks up the primitive by name among those that take as many numbers as the row gives. A
    // known name with the wrong count of numbers fails the same way as an unknown one.
    void invoke(const QString &name, const QVector<double> &args, const QPen &pen);

    // Owned by the fixture, created before each test and deleted after it; it is null between
    // tests.
    KeptPlot *plot = nullptr;
};

void TestSchematicPrimitives::init()
{
    plot = new KeptPlot;
    // Gives the widget a size, which the pixel checks below need; the 400 x 400 also matches the
    // pixmap rendered in strokeTurningBackIsDrawnAcrossViewEdge.
    plot->resize(400, 400);
}

void TestSchematicPrimitives::cleanup()
{
    delete plot;
    // Cleared so that nothing can reach the deleted plot before the next init.
    plot = nullptr;
}

// The primitive a row names, by the number of its figures after the anchor's pen.
void TestSchematicPrimitives::invoke(const QString &name, const QVector<double> &a, const QPen &pen)
{
    using Two = void (*)(KeptPlot *, QPen, double, double);
    using Three = void (*)(KeptPlot *, QPen, double, double, double);
    using Four = void (*)(KeptPlot *, QPen, double, double, double, double);
    // Built once, since it is static. Each table holds only functions of one signature, so the
    // function pointer types check each primitive's parameter list at compile time.
    static const QHash<QString, Two> two = {
        {"plotRhor", schem::plotRhor},     {"plotRver", schem::plotRver},
        {"plotChor", schem::plotChor},     {"plotCver", schem::plotCver},
        {"plotCLarge", schem::plotCLarge}, {"plotLhor", schem::plotLhor},
        {"plotLLarge", schem::plotLLarge}, {"plotLver", schem::plotLver},
        {"plotG", schem::plotG},           {"plotGr", schem::plotGr},
        {"plotPA", schem::plotPA},         {"plotPAR", schem::plotPAR},
        {"plotOA", schem::plotOA},         {"plotOAR", schem::plotOAR},
        {"plotSum", schem::plotSum}};
    static const QHash<QString, Three> three = {{"plotWhor", schem::plotWhor},
                                                {"plotWver", schem::plotWver},
                                                {"plotJhor", schem::plotJhor},
                                                {"plotJver", schem::plotJver}};
    static const QHash<QString, Four> four = {
        {"plotWdia", schem::plotWdia}, {"plotRect", schem::plotRect}, {"plotTri", schem::plotTri}};
    bool found = false;
    // Any count of numbers other than 2, 3 or 4 matches no case and leaves found false.
    switch (a.size()) {
    case 2:
        // The assignment inside the condition is deliberate: found records the lookup result, and
        // the call is made only when the name exists.
        if ((found = two.contains(name))) two[name](plot, pen, a[0], a[1]);
        break;
    case 3:
        if ((found = three.contains(name))) three[name](plot, pen, a[0], a[1], a[2]);
        break;
    case 4:
        if ((found = four.contains(name))) four[name](plot, pen, a[0], a[1], a[2], a[3]);
        break;
    }
    // A failure here returns only from invoke. The calling test then fails on its own count
    // checks, because nothing was drawn.
    QVERIFY2(found, qPrintable(QString("no primitive %1 of %2 numbers").arg(name).arg(a.size())));
}

void TestSchematicPrimitives::figure_data()
{
    QTest::addColumn<QString>("primitive");
    QTest::addColumn<QVector<double>>("args");
    QTest::addColumn<Strokes>("expected");

    // plotWhor takes (x, y, length), with the end at x + length: 100 + 300 = 400.
    QTest::newRow("plotWhor") << "plotWhor" << QVector<double>{100, 50, 300}
                              << Strokes{{{100, 50}, {400, 50}}};
    // A zero length still gives two points, both on the anchor, not one.
    QTest::newRow("plotWhor zero length, both points on the anchor")
        << "plotWhor" << QVector<double>{7, 9, 0} << Strokes{{{7, 9}, {7, 9}}};
    QTest::newRow("plotWhor negative length runs left")
        << "plotWhor" << QVector<double>{0, 0, -250} << Strokes{{{0, 0}, {-250, 0}}};
    // The vertical wire ends at y - length: 30 - 400 = -370, below the anchor.
    QTest::newRow("plotWver goes toward smaller y")
        << "plotWver" << QVector<double>{20, 30, 400} << Strokes{{{20, 30}, {20, -370}}};
    QTest::newRow("plotWver negative length goes up")
        << "plotWver" << QVector<double>{0, 0, -100} << Strokes{{{0, 0}, {0, 100}}};
    // Unlike plotWhor and plotWver, the last two numbers of plotWdia are the end point itself, not
    // a length.
    QTest::newRow("plotWdia end in plot coordinates")
        << "plotWdia" << QVector<double>{100, 200, 700, -50} << Strokes{{{100, 200}, {700, -50}}};
    QTest::newRow("plotWdia vertical")
        << "plotWdia" << QVector<double>{300, 500, 300, -500} << Strokes{{{300, 500}, {300, -500}}};

    // The corners alternate +100 and -100 at offsets 50, 150, 250 and 350 from the anchor, and the
    // zigzag ends 400 to its right.
    QTest::newRow("plotRhor one six-point zigzag, first peak up")
        << "plotRhor" << QVector<double>{1000, -200}
        << shiftedAll(1000, -200,
                      {{{0, 0}, {50, 100}, {150, -100}, {250, 100}, {350, -100}, {400, 0}}});
    // The vertical resistor is five separate two-point graphs, not one zigzag. It spans 400 units
    // toward negative y and has corners at x = ±100.
    QTest::newRow("plotRver five strokes, first corner toward +x")
        << "plotRver" << QVector<double>{0, 0}
        << Strokes{{{0, 0}, {100, -50}},
                   {{100, -50}, {-100, -150}},
                   {{-100, -150}, {100, -250}},
                   {{100, -250}, {-100, -350}},
                   {{-100, -350}, {0, -400}}};
    // Four graphs: the lead to the first plate at 150, two plates 300 tall, and the lead from the
    // second plate at 250 to 400.
    QTest::newRow("plotChor lead plate plate lead") << "plotChor" << QVector<double>{-400, 100}
                                                    << shiftedAll(-400, 100,
                                                                  {{{0, 0}, {150, 0}},
                                                                   {{150, -150}, {150, 150}},
                                                                   {{250, -150}, {250, 150}},
                                                                   {{250, 0}, {400, 0}}});
    // The same capacitor turned vertical: plates at y = -150 and -250, 300 wide, with leads
    // reaching -400.
    QTest::newRow("plotCver") << "plotCver" << QVector<double>{0, 0}
                              << Strokes{{{0, 0}, {0, -150}},
                                         {{-150, -150}, {150, -150}},
                                         {{-150, -250}, {150, -250}},
                                         {{0, -250}, {0, -400}}};
    // The large capacitor has plates 600 wide and 200 apart, with 300-unit leads, 800 long in all.
    QTest::newRow("plotCLarge 800 long") << "plotCLarge" << QVector<double>{2000, -600}
                                         << shiftedAll(2000, -600,
                                                       {{{0, 0}, {0, -300}},
                                                        {{-300, -300}, {300, -300}},
                                                        {{-300, -500}, {300, -500}},
                                                        {{0, -500}, {0, -800}}});
    // Both strokes start at (-50, 0). The second stroke goes up to (0, -100) and back to the bar's
    // other end.
    QTest::newRow("plotG bar and triangle")
        << "plotG" << QVector<double>{0, 0}
        << Strokes{{{-50, 0}, {50, 0}}, {{-50, 0}, {0, -100}, {50, 0}}};
    // The stem drops 20 units; the bar then runs right to left, and the triangle below it is 40
    // wide.
    QTest::newRow("plotGr stem bar triangle")
        << "plotGr" << QVector<double>{10, 10}
        << shiftedAll(
               10, 10,
               {{{0, 0}, {0, -20}}, {{20, -20}, {-20, -20}}, {{-20, -20}, {0, -40}, {20, -20}}});

    // The triangle is 1000 long from base to tip and 1000 tall. The vertical and horizontal bars
    // at y = -200 make the plus, and the single bar at y = 200 is the minus.
    QTest::newRow("plotPA tip at 1000, plus at the lower input")
        << "plotPA" << QVector<double>{0, 0}
        << Strokes{{{0, -500}, {1000, 0}},     {{0, 500}, {1000, 0}},     {{0, -500}, {0, 500}},
                   {{100, -150}, {100, -250}}, {{50, -200}, {150, -200}}, {{50, 200}, {150, 200}}};
    // Every x offset of plotPA is negated, so the tip lies 1000 to the left of the anchor, at x =
    // 2000.
    QTest::newRow("plotPAR mirrored") << "plotPAR" << QVector<double>{3000, 0}
                                      << shiftedAll(3000, 0,
                                                    {{{0, -500}, {-1000, 0}},
                                                     {{0, 500}, {-1000, 0}},
                                                     {{0, -500}, {0, 500}},
                                                     {{-100, -150}, {-100, -250}},
                                                     {{-50, -200}, {-150, -200}},
                                                     {{-50, 200}, {-150, 200}}});
    // The smaller amplifier is 600 long and 600 tall, with its signs at y = ±150.
    QTest::newRow("plotOA tip at 600") << "plotOA" << QVector<double>{-200, 300}
                                       << shiftedAll(-200, 300,
                                                     {{{0, -300}, {600, 0}},
                                                      {{0, 300}, {600, 0}},
                                                      {{0, -300}, {0, 300}},
                                                      {{100, -100}, {100, -200}},
                                                      {{50, -150}, {150, -150}},
                                                      {{50, 150}, {150, 150}}});
    QTest::newRow("plotOAR tip at -600, minus from (-50,150) to (-150,150)")
        << "plotOAR" << QVector<double>{0, 0}
        << Strokes{{{0, -300}, {-600, 0}},      {{0, 300}, {-600, 0}},
                   {{0, -300}, {0, 300}},       {{-100, -100}, {-100, -200}},
                   {{-50, -150}, {-150, -150}}, {{-50, 150}, {-150, 150}}};

    // plotRect takes (x, y, w, h). The far corner is (10 + 200, 20 + 100) = (210, 120), and each
    // side is its own graph, drawn in the direction listed.
    QTest::newRow("plotRect corners (10,20) and (210,120)")
        << "plotRect" << QVector<double>{10, 20, 200, 100}
        << Strokes{{{10, 20}, {210, 20}},
                   {{210, 120}, {210, 20}},
                   {{10, 120}, {210, 120}},
                   {{10, 120}, {10, 20}}};
    // A negative width and height put the far corner at (-100, -50) with no reordering of the
    // sides.
    QTest::newRow("plotRect negative size mirrors")
        << "plotRect" << QVector<double>{0, 0, -100, -50}
        << Strokes{{{0, 0}, {-100, 0}},
                   {{-100, -50}, {-100, 0}},
                   {{0, -50}, {-100, -50}},
                   {{0, -50}, {0, 0}}};
    // plotTri takes (x, y, w, h): its base runs from (x, y) to (x, y + h) and its tip is at (x +
    // w, y + h / 2), here (400, 200).
    QTest::newRow("plotTri") << "plotTri" << QVector<double>{100, 100, 300, 200}
                             << Strokes{{{100, 100}, {400, 200}},
                                        {{400, 200}, {100, 300}},
                                        {{100, 300}, {100, 100}}};
    // With a zero height, the base becomes a single point, so the third graph has two equal
    // points.
    QTest::newRow("plotTri zero height collapses to a line drawn twice")
        << "plotTri" << QVector<double>{0, 0, 300, 0}
        << Strokes{{{0, 0}, {300, 0}}, {{300, 0}, {0, 0}}, {{0, 0}, {0, 0}}};

    // A semicircle from (x - r, y) through (x, y + r) to (x + r, y): with r = 50 it runs from 450
    // to 550 and peaks at y = 150.
    QTest::newRow("plotJhor 181 points over the wire")
        << "plotJhor" << QVector<double>{500, 100, 50} << Strokes{degrees(180, [](double t) {
               return QPointF(500 - 50 * std::cos(t), 100 + 50 * std::sin(t));
           })};
    // A negative radius starts the hop at (+30, 0) and ends it at (-30, 0), going below the wire
    // instead of above it.
    QTest::newRow("plotJhor negative radius hops below")
        << "plotJhor" << QVector<double>{0, 0, -30} << Strokes{degrees(180, [](double t) {
               return QPointF(30 * std::cos(t), -30 * std::sin(t));
           })};
    // Both quarters start at (x - r, y) = (960, -500). The first ends at (1000, -460) and the
    // second at (1000, -540).
    QTest::newRow("plotJver two 91-point quarters to the left")
        << "plotJver" << QVector<double>{1000, -500, 40}
        << Strokes{degrees(90,
                           [](double t) {
                               return QPointF(1000 - 40 * std::cos(t), -500 + 40 * std::sin(t));
                           }),
                   degrees(90, [](double t) {
                       return QPointF(1000 - 40 * std::cos(t), -500 - 40 * std::sin(t));
                   })};
    // Radius 25 about the anchor. Both halves start at (125, 200); one goes through (100, 225) and
    // the other through (100, 175).
    QTest::newRow("plotSum two 181-point half circles")
        << "plotSum" << QVector<double>{100, 200}
        << Strokes{degrees(180,
                           [](double t) {
                               return QPointF(100 + 25 * std::cos(t), 200 + 25 * std::sin(t));
                           }),
                   degrees(180, [](double t) {
                       return QPointF(100 + 25 * std::cos(t), 200 - 25 * std::sin(t));
                   })};

    // Radius 50 gives 8 × 50 = 400 units between the two leads.
    QTest::newRow("plotLhor one 404-point stroke, 101-point turns")
        << "plotLhor" << QVector<double>{0, 0} << Strokes{expectedCoil(0, 0, 50)};
    QTest::newRow("plotLhor away from the origin")
        << "plotLhor" << QVector<double>{-1234, 567} << Strokes{expectedCoil(-1234, 567, 50)};
    // Radius 100 doubles both the width and the depth of each turn, so the coil is 800 long.
    QTest::newRow("plotLLarge radius 100, 800 long")
        << "plotLLarge" << QVector<double>{600, 0} << Strokes{expectedCoil(600, 0, 100)};

    Strokes lver;
    // Eight graphs, each covering 50 units of y. Quarter q holds y = -50q down to -50q - 49, so
    // consecutive quarters share no point.
    for (int q = 0; q < 8; ++q) {
        Points s;
        // The first graph starts on the lead at (-100, 0), goes out to the anchor (0, 0), and then
        // begins its quarter at (-100, 0) again.
        if (q == 0) s << QPointF(-100, 0) << QPointF(0, 0);
        for (int n = 0; n < 50; ++n) {
            // For even q, m runs from -50 to -1, so x starts at -100 and widens toward -200. For
            // odd q, m runs from 0 to 49, so x starts at -200 and narrows toward -100 - 2√99.
            const double m = q % 2 == 0 ? n - 50 : n; // upper quarters, then lower ones
            // The x half-width is 2 × √(2500 - m²), an ellipse 100 wide and 50 tall on either side
            // of x = -100.
            s << QPointF(-100 - 2 * std::sqrt(2500 - m * m), -50 * q - n);
        }
        // Only the last graph carries the lead out to (0, -400), giving it 52 points.
        if (q == 7) s << QPointF(-100, -400) << QPointF(0, -400);
        lver << s;
    }
    QTest::newRow("plotLver eight quarter ellipses") << "plotLver" << QVector<double>{0, 0} << lver;
    // The same eight graphs, each moved by the anchor.
    QTest::newRow("plotLver away from the origin")
        << "plotLver" << QVector<double>{300, -700} << shiftedAll(300, -700, lver);
}

void TestSchematicPrimitives::figure()
{
    QFETCH(QString, primitive);
    QFETCH(QVector<double>, args);
    QFETCH(Strokes, expected);

    invoke(primitive, args, QPen(Qt::black));
    // The number of graphs must match before any are indexed; a primitive that merges or splits
    // strokes fails here.
    QCOMPARE(plot->graphCount(), expected.size());
    for (int g = 0; g < expected.size(); ++g) {
        const auto data = plot->graph(g)->data();
        QCOMPARE(data->size(), expected[g].size());
        int i = 0;
        // Points are read in the container's iteration order and compared with the expected order,
        // so the test also requires the stored order to be drawing order.
        for (auto it = data->constBegin(); it != data->constEnd(); ++it, ++i) {
            const QPointF want = expected[g][i];
            // A tolerance of 1e-9 absorbs rounding differences in sin and cos. The message prints
            // 17 significant digits so that a near miss shows its full value.
            if (std::fabs(it->key - want.x()) > 1e-9 || std::fabs(it->value - want.y()) > 1e-9)
                QFAIL(qPrintable(QString("graph %1 point %2: (%3, %4), expected (%5, %6)")
                                     .arg(g)
                                     .arg(i)
                                     .arg(it->key, 0, 'g', 17)
                                     .arg(it->value, 0, 'g', 17)
                                     .arg(want.x())
                                     .arg(want.y())));
        }
    }
}

// Landmarks of the curved figures, stated independently of any formula.
void TestSchematicPrimitives::keyPoints_data()
{
    QTest::addColumn<QString>("primitive");
    QTest::addColumn<QVector<double>>("args");
    QTest::addColumn<int>("graph");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("point");

    // The turn and lead landmarks below are taken at the origin, so the expected values are plain
    // offsets.
    const QVector<double> origin{0, 0};
    QTest::newRow("Lhor lead top") << "plotLhor" << origin << 0 << 0 << QPointF(0, 0);
    QTest::newRow("Lhor lead bottom") << "plotLhor" << origin << 0 << 1 << QPointF(0, -100);
    // Index 51 is the lead start followed by entry 50, the bottom of the first turn: (r, -100 - r)
    // = (50, -150).
    QTest::newRow("Lhor turn 1 lowest") << "plotLhor" << origin << 0 << 51 << QPointF(50, -150);
    // Index 101 is entry 100, the point that the first and second turns share.
    QTest::newRow("Lhor turns 1-2 meet") << "plotLhor" << origin << 0 << 101 << QPointF(100, -100);
    QTest::newRow("Lhor turn 2 lowest") << "plotLhor" << origin << 0 << 151 << QPointF(150, -150);
    QTest::newRow("Lhor turns 2-3 meet") << "plotLhor" << origin << 0 << 201 << QPointF(200, -100);
    QTest::newRow("Lhor turn 3 lowest") << "plotLhor" << origin << 0 << 251 << QPointF(250, -150);
    QTest::newRow("Lhor turns 3-4 meet") << "plotLhor" << origin << 0 << 301 << QPointF(300, -100);
    QTest::newRow("Lhor turn 4 lowest") << "plotLhor" << origin << 0 << 351 << QPointF(350, -150);
    QTest::newRow("Lhor last turn ends") << "plotLhor" << origin << 0 << 401 << QPointF(400, -100);
    // The lead up repeats the last point of the coil, so indexes 401 and 402 are equal.
    QTest::newRow("Lhor lead up") << "plotLhor" << origin << 0 << 402 << QPointF(400, -100);
    QTest::newRow("Lhor lead end") << "plotLhor" << origin << 0 << 403 << QPointF(400, 0);
    // With radius 100, the bottom of the first turn moves to (100, -200).
    QTest::newRow("LLarge turn 1 lowest")
        << "plotLLarge" << origin << 0 << 51 << QPointF(100, -200);
    QTest::newRow("LLarge lead end") << "plotLLarge" << origin << 0 << 403 << QPointF(800, 0);
    // Indexes 0 and 1 are the lead from (-100, 0) to the anchor, so the quarter begins at index 2,
    // back at (-100, 0).
    QTest::newRow("Lver first turn starts on the lead")
        << "plotLver" << origin << 0 << 2 << QPointF(-100, 0);
    QTest::newRow("Lver lower quarter starts deepest")
        << "plotLver" << origin << 1 << 0 << QPointF(-200, -50);
    // Here n = 49 and m = 49, so x = -100 - 2√(2500 - 2401) = -100 - 2√99.
    QTest::newRow("Lver first turn stops short")
        << "plotLver" << origin << 1 << 49 << QPointF(-100 - 2 * std::sqrt(99.0), -99);
    // Graph 7 has 50 quarter points and then the two lead points, so index 51 is the end of the
    // lead.
    QTest::newRow("Lver last lead") << "plotLver" << origin << 7 << 51 << QPointF(0, -400);
    // At t = 0, x = 0 - 50 × cos 0 = -50.
    QTest::newRow("Jhor starts at -R")
        << "plotJhor" << QVector<double>{0, 0, 50} << 0 << 0 << QPointF(-50, 0);
    QTest::newRow("Jhor peaks at R")
        << "plotJhor" << QVector<double>{0, 0, 50} << 0 << 90 << QPointF(0, 50);
    QTest::newRow("Jhor ends at +R")
        << "plotJhor" << QVector<double>{0, 0, 50} << 0 << 180 << QPointF(50, 0);
    QTest::newRow("Jver quarters share (-R, 0), upper")
        << "plotJver" << QVector<double>{0, 0, 50} << 0 << 0 << QPointF(-50, 0);
    QTest::newRow("Jver quarters share (-R, 0), lower")
        << "plotJver" << QVector<double>{0, 0, 50} << 1 << 0 << QPointF(-50, 0);
    QTest::newRow("Jver upper end")
        << "plotJver" << QVector<double>{0, 0, 50} << 0 << 90 << QPointF(0, 50);
    QTest::newRow("Jver lower end")
        << "plotJver" << QVector<double>{0, 0, 50} << 1 << 90 << QPointF(0, -50);
    QTest::newRow("Sum top") << "plotSum" << origin << 0 << 90 << QPointF(0, 25);
    QTest::newRow("Sum bottom") << "plotSum" << origin << 1 << 90 << QPointF(0, -25);
}

void TestSchematicPrimitives::keyPoints()
{
    QFETCH(QString, primitive);
    QFETCH(QVector<double>, args);
    QFETCH(int, graph);
    QFETCH(int, index);
    QFETCH(QPointF, point);

    invoke(primitive, args, QPen(Qt::black));
    // Checked before indexing, so a missing graph fails cleanly instead of reading past the end.
    QVERIFY(graph < plot->graphCount());
    const auto data = plot->graph(graph)->data();
    QVERIFY(index < data->size());
    // The iterator is advanced by index, relying on the same container order that figure checks.
    const auto it = data->constBegin() + index;
    QVERIFY2(std::fabs(it->key - point.x()) < 1e-9 && std::fabs(it->value - point.y()) < 1e-9,
             qPrintable(QString("(%1, %2)").arg(it->key).arg(it->value)));
}

void TestSchematicPrimitives::sumAddsCentredSigma()
{
    // Two calls at one anchor must give two separate sets of graphs and two signs; nothing from
    // the first call is reused.
    schem::plotSum(plot, QPen(Qt::black), 300, -40);
    schem::plotSum(plot, QPen(Qt::black), 300, -40);
    QCOMPARE(plot->graphCount(), 4);
    QCOMPARE(plot->itemCount(), 2);
    // Item 0 is the sign added by the first call.
    auto *text = qobject_cast<QCPItemText *>(plot->item(0));
    QVERIFY(text);
    QCOMPARE(text->text(), QString::fromUtf8("\u03A3"));
    QCOMPARE(text->position->coords(), QPointF(300, -40));
    // The sign is centred on the anchor, the middle of the circle drawn by the two halves.
    QCOMPARE(text->positionAlignment(), Qt::AlignCenter);
}

void TestSchematicPrimitives::penAppliedUnchanged()
{
    // Every field of the pen is set to a non-default value, so a primitive that replaces any one
    // of them fails the comparison.
    QPen pen(QColor(150, 0, 0), 5.5, Qt::DashDotLine, Qt::RoundCap, Qt::MiterJoin);
    schem::plotRver(plot, pen, 0, 0);
    schem::plotLver(plot, pen, 0, 0);
    schem::plotPA(plot, pen, 0, 0);
    schem::plotSum(plot, pen, 0, 0);
    // 5 resistor strokes, 8 coil quarters, 6 amplifier strokes and 2 circle halves; plotSum's sign
    // is an item, not a graph.
    QCOMPARE(plot->graphCount(), 5 + 8 + 6 + 2);
    for (int i = 0; i < plot->graphCount(); ++i)
        QCOMPARE(plot->graph(i)->pen(), pen);
}

// A page's value label sits on its wire; the click must reach the label even though the wire's
// stroke was added after it and lies right under the pointer.
void TestSchematicPrimitives::strokesNeverTakeALabelClick()
{
    plot->xAxis->setRange(0, 1000);
    plot->yAxis->setRange(0, 1000);
    auto *label = new QCPItemText(plot);
    label->position->setCoords(500, 500);
    label->setText("10k");
    // The wire runs straight through the label's point.
    schem::plotWhor(plot, QPen(Qt::black), 0, 500, 1000);
    // At x = 500 the zigzag is at offset 200, midway between its -100 and +100 corners, so it also
    // passes through (500, 500).
    schem::plotRhor(plot, QPen(Qt::black), 300, 500);
    // Replot lays out the axis rectangle; coordToPixel and the click need that layout to hit the
    // label's point.
    plot->replot();

    QCPAbstractItem *clicked = nullptr;
    QCPAbstractPlottable *clickedGraph = nullptr;
    connect(plot, &QCustomPlot::itemClick, this,
            [&](QCPAbstractItem *item, QMouseEvent *) { clicked = item; });
    connect(plot, &QCustomPlot::plottableClick, this,
            [&](QCPAbstractPlottable *p, int, QMouseEvent *) { clickedGraph = p; });
    // The click lands on the pixel of the label's anchor, where the label and both strokes meet.
    const QPoint at(int(plot->xAxis->coordToPixel(500)), int(plot->yAxis->coordToPixel(500)));
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicked, label);
    QVERIFY(!clickedGraph);
    for (int i = 0; i < plot->graphCount(); ++i) {
        // Not selectable, and selectTest reports -1 for a point right on the stroke, so no graph
        // can claim the click.
        QCOMPARE(plot->graph(i)->selectable(), QCP::stNone);
        QCOMPARE(plot->graph(i)->selectTest(QPointF(at), false), -1.0);
    }
}

// The second stroke of a vertical resistor runs from (100, -50) back to (-100, -150). With the
// view's left edge at x = 0 its right half must still be drawn.
void TestSchematicPrimitives::strokeTurningBackIsDrawnAcrossViewEdge()
{
    plot->axisRect()->setAutoMargins(QCP::msNone);
    // With no margins the axis rectangle fills the whole widget, and pixel positions map straight
    // onto the rendered image.
    plot->axisRect()->setMargins(QMargins(0, 0, 0, 0));
    plot->xAxis->setRange(0, 200);
    // The stroke from (100, -50) to (-100, -150) crosses x = 0 at y = -100, so only half of it
    // lies in this view.
    plot->yAxis->setRange(-200, 0);
    plot->xAxis->grid()->setVisible(false);
    // The grids are hidden so that only the stroke can darken a pixel.
    plot->yAxis->grid()->setVisible(false);
    schem::plotRver(plot, QPen(Qt::black, 3), 0, 0);
    plot->replot();
    // The pixmap has the widget's own size, so pixel coordinates from the axes index it directly.
    const QImage image = plot->toPixmap(400, 400).toImage();
    // On the stroke, halfway between its start and the view edge: (50, -75).
    const int px = int(std::lround(plot->xAxis->coordToPixel(50)));
    const int py = int(std::lround(plot->yAxis->coordToPixel(-75)));
    bool inked = false;
    // A 5 × 5 patch around the pixel tolerates rounding and antialiasing. A gray value below 128
    // counts as ink from the 3-pixel black pen.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            inked = inked || qGray(image.pixel(px + dx, py + dy)) < 128;
    QVERIFY(inked);
}

// The first stroke of a vertical inductor goes out along its lead to x = 0 and back: its extent
// is not that of its first and last points.
void TestSchematicPrimitives::rescaleCoversWholeFigure()
{
    schem::plotLver(plot, QPen(Qt::black), 0, 0);
    bool found = false;
    // The first graph's key range runs from the lead end at 0 down to its deepest point, n = 49
    // with m = -1, not just between its first and last points.
    const QCPRange first = plot->graph(0)->getKeyRange(found);
    QVERIFY(found);
    QCOMPARE(first.upper, 0.0);
    QCOMPARE(first.lower, -100 - 2 * std::sqrt(2499.0));
    // rescaleAxes spans every graph. The odd quarters reach x = -200 at their first points, and
    // the last lead ends at y = -400.
    plot->rescaleAxes();
    QCOMPARE(plot->xAxis->range().upper, 0.0);
    QVERIFY(plot->xAxis->range().lower < -199.9);
    QCOMPARE(plot->yAxis->range().upper, 0.0);
    QCOMPARE(plot->yAxis->range().lower, -400.0);
}

// Primitives never clear or remove: two calls at one anchor give two sets of graphs, and
// nothing but graphs (plotSum's sign aside) is added.
void TestSchematicPrimitives::primitivesAddNothingElse()
{
    schem::plotChor(plot, QPen(Qt::black), 0, 0);
    schem::plotChor(plot, QPen(Qt::black), 0, 0);
    schem::plotG(plot, QPen(Qt::black), 0, 0);
    // Each capacitor adds 4 graphs and the ground symbol adds 2, for 10 in all; a second call at
    // the same anchor adds its own 4.
    QCOMPARE(plot->graphCount(), 10);
    QCOMPARE(plot->plottableCount(), 10);
    // Unlike plotSum, these primitives add no text items.
    QCOMPARE(plot->itemCount(), 0);
    // After clearGraphs no plottable remains, so every plottable that was added was a graph.
    plot->clearGraphs();
    QCOMPARE(plot->plottableCount(), 0);
}

void TestSchematicPrimitives::textStandsOnItsAnchor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("linesDrawn");
    const int centred = Qt::AlignTop | Qt::AlignHCenter; // the library's own
    // A lines value of 0 passes no alignment for the lines, so the item keeps the library's
    // default: top and centred.
    QTest::newRow("lines as the library's")
        << "AMP" << QPointF(350, 0) << int(Qt::AlignCenter) << 0 << centred;
    // An explicit AlignLeft for the lines is stored as given, and it aligns both lines of the
    // two-line text.
    QTest::newRow("lines to the left")
        << "MATCHING\nNETWORK" << QPointF(600, -500) << int(Qt::AlignLeft | Qt::AlignVCenter)
        << int(Qt::AlignLeft) << int(Qt::AlignLeft);
}

// A text in plot units, standing by the point of its box asked for, and nothing else added.
void TestSchematicPrimitives::textStandsOnItsAnchor()
{
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    QFETCH(int, anchor);
    QFETCH(int, lines);
    QFETCH(int, linesDrawn);
    plot->xAxis->setRange(-1000, 1000);
    plot->yAxis->setRange(-1000, 1000);
    QCPItemText *item =
        schem::addText(plot, text, at.x(), at.y(), Qt::Alignment(anchor), Qt::Alignment(lines));
    QCOMPARE(plot->itemCount(), 1);
    QCOMPARE(plot->item(0), static_cast<QCPAbstractItem *>(item));
    QCOMPARE(plot->plottableCount(), 0);
    QCOMPARE(item->text(), text);
    // The position is held in plot units, so the text follows the axes when their ranges change.
    QCOMPARE(item->position->type(), QCPItemPosition::ptPlotCoords);
    QCOMPARE(item->position->coords(), at);
    // The pixel position must equal the axes' own mapping of the anchor, so no offset is added to
    // it.
    QCOMPARE(item->position->pixelPosition(),
             QPointF(plot->xAxis->coordToPixel(at.x()), plot->yAxis->coordToPixel(at.y())));
    QCOMPARE(int(item->positionAlignment()), anchor);
    // Compared with linesDrawn, not lines: when lines is 0 the stored alignment is the library's
    // default, not zero.
    QCOMPARE(int(item->textAlignment()), linesDrawn);
}

QTEST_MAIN(TestSchematicPrimitives)
#include "tst_schematic_primitives.moc"
