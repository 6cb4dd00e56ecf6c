// The labels of the page schematics stand clear of the drawing: no text of the stability, PWM
// control and current pump schematics lies on a symbol, a wire, a block frame or another text,
// nor hides one behind a backdrop, at the font sizes users read them in, on laptop-sized and
// larger windows, after each worked example that shows the schematic; a value stands nearer
// its own part than any other; and a click on a text reaches that text.
#include "app/window.h"
#include "examples/exampletable.h"
#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/screenfit.h"
#include "stability/stabilitypage.h"
#include "ui_mainwindow.h"

#include "mainwindowtestaccess.h"
#include "plotcheck.h"
#include "sharedwindow.h"
#include "windowtest.h"
#include "layout/schematicview.h"
#include "schematicgeometry.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTest>
#include <qcustomplot.h>

namespace {

const char *const fontFamily = "DejaVu Sans";

using windowtest::settle;

// A window made and shown on a desktop of `points`.
std::unique_ptr<Window> shownWindow(int points)
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), points));
    auto made = makeMainWindow();
    made->show();
    settle();
    return made;
}

using windowtest::reveal;

// A plot that draws to scale over a body of `points`: its axis rect the whole plot, no axes.
void bareDrawing(QCustomPlot &plot, double points)
{
    QFont font = plot.font();
    font.setPointSizeF(points);
    plot.setFont(font);
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins());
    plot.xAxis->setVisible(false);
    plot.yAxis->setVisible(false);
}

// The texts a user can click: shown, and the middle of their glyphs in the part of the plot in
// view.
QVector<QCPItemText *> textsInView(QCustomPlot *plot)
{
    QVector<QCPItemText *> found;
    const QRegion seen = plot->visibleRegion().intersected(plot->axisRect()->rect());
    for (QCPItemText *text : plot->findChildren<QCPItemText *>())
        if (text->realVisibility() && !text->text().trimmed().isEmpty() &&
            seen.contains(schemgeom::glyphBox(text).center().toPoint()))
            found << text;
    return found;
}

// Clicks the middle of `text`'s glyphs as a user does, `answer` given the dialog it opens; the
// text of the item the plot reports as clicked, quoted where it is another, or "nothing".
QString clickOn(QCustomPlot *plot, QCPItemText *text, std::function<void(QDialog *)> answer)
{
    QHash<const QCPAbstractItem *, QString> texts; // the page may draw them anew as it answers
    for (const QCPItemText *t : plot->findChildren<QCPItemText *>())
        texts[t] = t->text().simplified();
    const QPoint at = schemgeom::glyphBox(text).center().toPoint();
    const QCPAbstractItem *hit = nullptr; // compared only: it may be gone when told of
    const QMetaObject::Connection told = QObject::connect(
        plot, &QCustomPlot::itemClick, [&hit](QCPAbstractItem *item) { hit = item; });
    const auto watch = windowtest::watchNextDialog(std::move(answer));
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, at);
    QObject::disconnect(told);
    if (!hit) return QStringLiteral("nothing");
    return hit == text ? texts[text] : QStringLiteral("\"%1\"").arg(texts.value(hit, "a stroke"));
}

// The worked examples that show `family`'s schematic; the control wizard draws it in step 3 only.
QVector<int> examplesOf(examples::Family family)
{
    QVector<int> found;
    for (int n = 0; n < examples::descriptionCount; ++n) {
        const examples::Example e = examples::example(n);
        if (e.family != family) continue;
        if (family == examples::Family::Control && e.control.step != 3) continue;
        found << n;
    }
    return found;
}

// The texts whose backdrop hides a stroke: a backdrop covers its whole box, padding included.
QStringList backdropsOverDrawing(QCustomPlot *plot)
{
    QStringList found;
    const QVector<schemgeom::PixelSegment> strokes = schemgeom::strokeSegments(plot);
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (!text || !text->visible() || text->brush().style() == Qt::NoBrush) continue;
        const QRectF box = plotcheck::textBox(text);
        for (const schemgeom::PixelSegment &s : strokes)
            if (schem::segmentMeetsRect(s.a, s.b, box)) {
                found << QStringLiteral("the backdrop of \"%1\" hides a stroke")
                             .arg(text->text().simplified());
                break;
            }
    }
    return found;
}

// The symbols (parts) of any kind that stand about as near a text's glyphs as `own`, or nearer:
// less than twice as far. A value about as near two parts reads as either's.
QStringList rivalsOf(const QVector<schemgeom::PixelSymbol> &symbols, int own,
                     const QCPItemText *text)
{
    const QRectF box = schemgeom::glyphBox(text);
    const double toOwn = schemgeom::distanceToSegments(box, symbols[own].segments);
    QStringList rivals;
    for (int k = 0; k < symbols.size(); ++k) {
        const double d = schemgeom::distanceToSegments(box, symbols[k].segments);
        if (k != own && d < 2 * toOwn)
            rivals << QStringLiteral("\"%1\" %2 px from its part, %3 px from another")
                          .arg(text->text().simplified())
                          .arg(toOwn, 0, 'f', 1)
                          .arg(d, 0, 'f', 1);
    }
    return rivals;
}

} // namespace

class TestSchematicLabels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();
    void labelsClearOfDrawing_data();
    void labelsClearOfDrawing();
    void valuesBesideTheirParts_data();
    void valuesBesideTheirParts();
    void textsFollowTheDrawingUpToTheBody();
    void aNewTextStartsFromItsOwnPlace();
    void textsStopAtTheirFloor_data();
    void textsStopAtTheirFloor();
    void aPageViewKeepsToItsDrawing_data();
    void aPageViewKeepsToItsDrawing();
    void theLastAskForRoomHolds();
    void checkSeesALabelOnAWire();
    void textsOnALineStandApart_data();
    void textsOnALineStandApart();
    void hiddenPlotPlacedWhenShown();
    void aClickReachesTheTextClicked_data();
    void aClickReachesTheTextClicked();

private:
    // One window per font and screen for the rows that look at the stability page at one,
    // each row starting it afresh from its first design.
    sharedwindow::Windows windows;
};

void TestSchematicLabels::init()
{
    windows.beforeRow();
}

void TestSchematicLabels::cleanup()
{
    windows.afterRow();
}

void TestSchematicLabels::cleanupTestCase()
{
    windows.drop();
}

void TestSchematicLabels::labelsClearOfDrawing_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QVector<int>>("examples"); // -1: the page as a fresh start shows it
    QTest::addColumn<QSize>("largest");         // the most room the schematic gets, if less
    QTest::addColumn<QSize>("window");          // at least this large

    struct Screen
    {
        int points;
        QSize window;
    };
    const Screen screens[] = {{10, QSize(1366, 720)},
                              {12, QSize(1536, 864)},
                              {10, QSize(1920, 1080)},
                              {12, QSize(2560, 1440)}};
    for (const Screen &sc : screens) {
        const int w = sc.window.width(), h = sc.window.height(), points = sc.points;
        QTest::addRow("stability, %d pt, %d x %d", points, w, h)
            << points << "StabSch" << (QVector<int>{-1} << examplesOf(examples::Family::Stability))
            << QSize() << sc.window;
        QTest::addRow("PWM control step 3, %d pt, %d x %d", points, w, h)
            << points << "SControlSch"
            << (QVector<int>{-1} << examplesOf(examples::Family::Control)) << QSize() << sc.window;
        QTest::addRow("current pump, %d pt, %d x %d", points, w, h)
            << points << "IHCPschematic"
            << (QVector<int>{-1} << examplesOf(examples::Family::CurrentPump)) << QSize()
            << sc.window;
    }
    // The ends of the range of font sizes, on the schematic with the most labels in the least
    // room. A large font widens the window past a laptop's screen, and so gives the schematic
    // the room its labels take at the body's size. At a laptop's sizes it keeps to less: held
    // to less room than a 1536 px wide window leaves it, its labels, smaller, must still find
    // places clear of the wires, or cover them.
    for (int points : {9, 16})
        QTest::addRow("stability, %d pt", points)
            << points << "StabSch" << examplesOf(examples::Family::Stability) << QSize()
            << QSize(1366, 720);
    QTest::addRow("stability, 12 pt, schematic held to 1100 x 430 px")
        << 12 << "StabSch" << examplesOf(examples::Family::Stability) << QSize(1100, 430)
        << QSize(1366, 720);
}

void TestSchematicLabels::labelsClearOfDrawing()
{
    QFETCH(int, points);
    QFETCH(QString, plot);
    QFETCH(QVector<int>, examples);
    QFETCH(QSize, largest);
    QFETCH(QSize, window);
    QVERIFY(!examples.isEmpty());

    Window &w = windows.at({points, window}, [points] { return shownWindow(points); });
    // A schematic held to less room than its page gives it stays so: its window serves no
    // other row.
    const auto spent = qScopeGuard([&] {
        if (largest.isValid()) windows.spend();
    });
    w.resize(w.minimumSizeHint().expandedTo(window));
    auto *sch = w.findChild<QCustomPlot *>(plot);
    QVERIFY(sch);
    if (largest.isValid()) sch->setMaximumSize(largest);
    QStringList faults;
    for (int example : examples) {
        if (example >= 0) {
            w.loadExample(example);
        } else if (sch == w.ui->SControlSch) {
            // The wizard's defaults, taken on to the step that draws them.
            w.ui->NexttoStep2->click();
            w.ui->NexttoStep3->click();
        }
        reveal(sch);
        settle();
        if (largest.isValid()) QVERIFY(sch->width() <= largest.width());
        for (const QString &fault : plotcheck::textsOverDrawing(sch) +
                                        plotcheck::textsByAnotherSymbol(sch) +
                                        backdropsOverDrawing(sch))
            faults << QStringLiteral("example %1: %2").arg(example).arg(fault);
    }
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 labels on the drawing of %2 at %3 pt")
                                              .arg(faults.size())
                                              .arg(plot)
                                              .arg(points)));
}

// The checks themselves: a label put on a wire, and one on another label, are both found; moved
// off the wire, the first is not; put back on it behind a backdrop, it hides the wire.
void TestSchematicLabels::checkSeesALabelOnAWire()
{
    KeptPlot plot;
    plot.resize(400, 300);
    plot.setViewport(plot.rect()); // a hidden widget gets no resize event
    plot.xAxis->setRange(0, 400);
    plot.yAxis->setRange(0, 300);
    auto *wire = plot.addGraph();
    wire->setData({50, 350}, {150, 150});
    wire->setPen(QPen(Qt::black, 3));
    auto *label = new QCPItemText(&plot);
    label->setText(QStringLiteral("R_FB\n10 k"));
    label->position->setCoords(200, 150);
    auto *other = new QCPItemText(&plot);
    other->setText(QStringLiteral("C_FB"));
    other->position->setCoords(200, 150);
    plot.replot();
    const QStringList found = plotcheck::textsOverDrawing(&plot);
    QCOMPARE(found.size(), 3);
    QVERIFY(found[0].startsWith(QStringLiteral("\"R_FB 10 k\"")));
    QVERIFY(found[0].contains(QStringLiteral("on the stroke")));
    QVERIFY(found[1].contains(QStringLiteral("on \"C_FB\"")));

    // Held by its lower edge just above the wire (which is 1.5 px thick on either side), with
    // the other text gone.
    plot.removeItem(other);
    label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setPadding(QMargins(0, 0, 0, 2));
    plot.replot();
    QCOMPARE(plotcheck::textsOverDrawing(&plot), QStringList());
    label->setPadding(QMargins(0, 0, 0, 1));
    plot.replot();
    QCOMPARE(plotcheck::textsOverDrawing(&plot).size(), 1);

    // Back on the wire behind a backdrop: it is hidden, and that is found too.
    QCOMPARE(backdropsOverDrawing(&plot), QStringList());
    label->setPositionAlignment(Qt::AlignCenter);
    label->setPadding(QMargins());
    label->setBrush(Qt::white);
    plot.replot();
    QCOMPARE(backdropsOverDrawing(&plot).size(), 1);
}

void TestSchematicLabels::textsOnALineStandApart_data()
{
    QTest::addColumn<double>("apart"); // the gap between their glyphs, in word spaces
    QTest::addColumn<bool>("moved");
    QTest::newRow("a word space and a half apart: read as one, moved") << 1.5 << true;
    QTest::newRow("two and a half word spaces apart: left as given") << 2.5 << false;
}

// Two values side by side on a line, as a resistor's and a capacitor's in series, closer than
// two word spaces read as one value: the placement takes them apart, as far as the walks' check
// asks. Farther apart, they keep the places they were given.
void TestSchematicLabels::textsOnALineStandApart()
{
    QFETCH(double, apart);
    QFETCH(bool, moved);
    KeptPlot plot;
    plot.resize(400, 300);
    plot.setViewport(plot.rect());
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins());
    plot.xAxis->setRange(0, 400); // a plot unit a pixel
    plot.yAxis->setRange(0, 300);
    const QFont font(QString::fromLatin1(fontFamily), 10);
    auto *left = new QCPItemText(&plot);
    left->setFont(font);
    left->setText(QStringLiteral("1 kΩ"));
    left->setPositionAlignment(Qt::AlignRight | Qt::AlignVCenter);
    left->position->setCoords(200, 150);
    auto *right = new QCPItemText(&plot);
    right->setFont(font);
    right->setText(QStringLiteral("4.7 nF"));
    right->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    right->position->setCoords(200, 150);
    plot.replot();
    const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
    const auto gap = [&] {
        return schemgeom::glyphBox(right).left() - schemgeom::glyphBox(left).right();
    };
    right->position->setCoords(200 + apart * space - gap(), 150);
    plot.replot();
    QVERIFY(qAbs(gap() - apart * space) < 0.5);

    schem::keepLabelsClear(&plot);
    plot.replot();
    QCOMPARE(plotcheck::textsOnOthers(&plot), QStringList());
    QVERIFY(gap() >= 2 * space - 0.5);
    const auto given = [](const QCPItemText *text, Qt::Alignment alignment) {
        return text->positionAlignment() == alignment &&
               text->position->coords() == schem::anchorOf(text);
    };
    QCOMPARE(!given(left, Qt::AlignRight | Qt::AlignVCenter) ||
                 !given(right, Qt::AlignLeft | Qt::AlignVCenter),
             moved);
}

// A schematic redrawn on a hidden page keeps its labels until the page is shown again, and then
// shows them apart without being asked to replot: on show, at the size it had before.
void TestSchematicLabels::hiddenPlotPlacedWhenShown()
{
    QWidget page;
    page.resize(400, 300);
    auto *plot = new KeptPlot(&page);
    plot->setGeometry(0, 0, 400, 300);
    plot->xAxis->setRange(0, 400);
    plot->yAxis->setRange(0, 300);
    const auto text = [plot](double y) {
        auto *label = new QCPItemText(plot);
        label->setText(QStringLiteral("R_FB\n10 k"));
        label->position->setCoords(200, y);
        return label;
    };
    text(150);
    QCPItemText *label = text(60);
    schem::keepLabelsClear(plot);
    page.show();
    settle();
    plot->replot();
    QCOMPARE(plotcheck::textsOverDrawing(plot), QStringList());

    plot->hide();
    label->position->setCoords(200, 125); // on the other text's lower half
    plot->replot();
    QCOMPARE(label->positionAlignment(), Qt::AlignCenter); // not placed while hidden
    plot->show();
    QCOMPARE(plot->size(), QSize(400, 300));
    QCOMPARE(plotcheck::textsOverDrawing(plot), QStringList());
    QCOMPARE(schem::anchorOf(label), QPointF(200, 125));
    QVERIFY(label->positionAlignment() != Qt::AlignCenter ||
            label->position->coords() != QPointF(200, 125));
}

void TestSchematicLabels::aClickReachesTheTextClicked_data()
{
    windowtest::pointRows({10, 14});
}

// A click on a text of any of the clickable schematics reaches that text, and so its own part,
// however the page was come to; a label moved clear of a wire is clicked where it is drawn.
void TestSchematicLabels::aClickReachesTheTextClicked()
{
    QFETCH(int, points);
    const QSize laptop(1366, 720);
    // Opened at 10 pt, then set to its size by the Font menu, as a user changes it.
    Window &w = windows.at({points, laptop}, [&] {
        QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 10));
        auto made = makeMainWindow();
        MainWindowTestAccess(made.get())
            .fitToScreen(QRect(QPoint(), laptop + QSize(0, screenfit::kTitleBar)));
        made->resize(laptop);
        made->show();
        settle();
        made->findChild<QAction *>(QStringLiteral("action%1_pt").arg(points))->trigger();
        settle();
        return made;
    });
    auto *ui = w.ui;
    const auto fromHome = [ui](std::initializer_list<QAbstractButton *> buttons) {
        return [ui, steps = QVector<QAbstractButton *>(buttons)] {
            ui->HomeButton->click();
            for (QAbstractButton *b : steps)
                b->click();
        };
    };
    const auto example = [&w](int n) { return [&w, n] { w.loadExample(n); }; };
    const std::tuple<const char *, std::function<void()>, QCustomPlot *> routes[] = {
        {"PWM control step 3", fromHome({ui->PWMControlButton, ui->NexttoStep2, ui->NexttoStep3}),
         ui->SControlSch},
        {"SOA", fromHome({ui->SOAbutton}), ui->SOAsch},
        {"stability", fromHome({ui->LstabButton}), ui->StabSch},
        {"PWM power", fromHome({ui->PWMPowerButton}), ui->FullFilter},
        {"current pump", fromHome({ui->IHCPbutton}), ui->IHCPschematic},
        {"three-phase", fromHome({ui->ThreePhaseButton}), ui->P3schematic},
        {"example 74", example(74), ui->SControlSch},
        {"example 75", example(75), ui->SControlSch},
        {"example 76", example(76), ui->SControlSch},
    };
    const auto showing = [plot = ui->SControlSch](const QString &text) {
        for (QCPItemText *t : plot->findChildren<QCPItemText *>())
            if (t->text() == text) return t;
        return static_cast<QCPItemText *>(nullptr);
    };
    int astray = 0;
    for (const auto &[route, go, plot] : routes) {
        go();
        reveal(plot);
        settle();
        for (QWidget *p = plot; p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) area->ensureWidgetVisible(plot);
        settle();
        windowtest::saveShot(*plot, QStringLiteral("%1 %2 pt").arg(route).arg(points));
        const int count = textsInView(plot).size();
        QVERIFY2(count > 0, route);
        for (int k = 0; k < count; ++k) {
            const QVector<QCPItemText *> texts = textsInView(plot);
            QCOMPARE(texts.size(), count);
            const QString own = texts[k]->text().simplified();
            const QString reached = clickOn(plot, texts[k], [](QDialog *d) { d->reject(); });
            if (reached == own) continue;
            ++astray;
            qWarning("%s: \"%s\" reaches %s", route, qPrintable(own), qPrintable(reached));
        }
        if (route != std::get<0>(routes[0])) continue;
        // The wizard's own resistor, given a new value, shows it; its neighbour keeps its own.
        QCPItemText *resistor = showing(QStringLiteral("6.2 kΩ"));
        QVERIFY(resistor);
        clickOn(plot, resistor, [](QDialog *d) {
            d->findChild<QLineEdit *>()->setText(QStringLiteral("7.77k"));
            d->accept();
        });
        QVERIFY(showing(QStringLiteral("7.77 kΩ")));
        QVERIFY(showing(QStringLiteral("1.2 nF")));
        QVERIFY(!showing(QStringLiteral("6.2 kΩ")));
    }
    QCOMPARE(astray, 0);
}

void TestSchematicLabels::valuesBesideTheirParts_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("example");  // -1: the page as a fresh start shows it
    QTest::addColumn<int>("slot");     // of the stability schematic's labels
    QTest::addColumn<QPointF>("part"); // a point of the labelled part, plot units

    struct Case
    {
        const char *name;
        int example, slot;
        QPointF part;
    };
    // The feedback pairs, where a value between the two branches reads as the other's.
    const Case cases[] = {
        {"fresh page, R_FB", -1, 1, {600, 1000}},  {"fresh page, C_FB", -1, 4, {600, 1400}},
        {"example 13, C_FB", 13, 4, {600, 1400}},  {"example 13, R_FB", 13, 1, {600, 1000}},
        {"example 28, C_FB", 28, 13, {800, 1000}}, {"example 28, R_D", 28, 11, {200, 1000}},
        {"example 28, R_FB", 28, 10, {600, 1400}},
    };
    for (const auto &[points, window] :
         {std::pair(10, QSize(1366, 720)), std::pair(12, QSize(1536, 864)),
          std::pair(12, QSize(1920, 1080))})
        for (const Case &c : cases)
            QTest::addRow("%s, %d pt, %d x %d", c.name, points, window.width(), window.height())
                << points << window << c.example << c.slot << c.part;
}

// The part nearest a value's glyphs, of whatever kind, is the part it names, and clearly so.
void TestSchematicLabels::valuesBesideTheirParts()
{
    QFETCH(int, points);
    QFETCH(QSize, window);
    QFETCH(int, example);
    QFETCH(int, slot);
    QFETCH(QPointF, part);

    Window &w = windows.at({points, window}, [points] { return shownWindow(points); });
    w.resize(w.minimumSizeHint().expandedTo(window));
    if (example >= 0) w.loadExample(example);
    QCustomPlot *sch = w.ui->StabSch;
    reveal(sch);
    settle();
    QCPItemText *label = w.findChild<StabilityPage *>()->stabSchLabels[slot];
    QVERIFY(label && label->visible());
    const QVector<schemgeom::PixelSymbol> symbols = schemgeom::symbolsOf(sch);
    const int own = schemgeom::nearestSymbol(
        symbols, QPointF(sch->xAxis->coordToPixel(part.x()), sch->yAxis->coordToPixel(part.y())));
    QVERIFY(own >= 0);
    const QStringList rivals = rivalsOf(symbols, own, label);
    QVERIFY2(rivals.isEmpty(), qPrintable(rivals.join(QStringLiteral("; "))));
}

// The texts of a schematic drawn to scale are at the body's size where the drawing has room for
// it; squeezed below that room, they follow the drawing, so that they keep their places beside
// their parts.
void TestSchematicLabels::textsFollowTheDrawingUpToTheBody()
{
    KeptPlot plot;
    QFont font = plot.font();
    font.setPointSizeF(10);
    plot.setFont(font);
    plot.xAxis->setRange(0, 4000);
    plot.yAxis->setRange(0, 2000);
    plot.xAxis->setVisible(false);
    plot.yAxis->setVisible(false);
    auto *label = new QCPItemText(&plot);
    label->setText(QStringLiteral("R_FB\n10 k"));
    label->position->setCoords(2000, 1000);
    schem::scaleTextsToPageView(&plot, 100);
    schem::keepLabelsClear(&plot);
    const double dpi = plot.logicalDpiY();
    // About 0.12, 0.24 and 0.12 pixels per unit: the squeezed direction rules; the second has
    // room for more than the body's 10 pt.
    for (const QSize size : {QSize(480, 240), QSize(960, 480), QSize(960, 240)}) {
        plot.resize(size);
        plot.setViewport(plot.rect());
        plot.replot();
        const QRect rect = plot.axisRect()->rect();
        const double perUnit = std::min(rect.width() / 4000.0, rect.height() / 2000.0);
        // The scale rounded to the tenth of a point the texts take.
        QCOMPARE(label->font().pointSizeF(),
                 std::min(10.0, std::round(100 * perUnit * 72 / dpi * 10) / 10));
    }
}

// A page draws its labels anew at each refresh, and a new text is often made where one just
// deleted stood in memory: it is placed from the alignment its page gave it, not the deleted one's.
void TestSchematicLabels::aNewTextStartsFromItsOwnPlace()
{
    KeptPlot plot;
    plot.resize(400, 300);
    plot.setViewport(plot.rect());
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    schem::keepLabelsClear(&plot);
    const auto label = [&plot](Qt::Alignment alignment) {
        auto *text = new QCPItemText(&plot);
        text->setText(QStringLiteral("R_FB"));
        text->position->setCoords(50, 50);
        text->setPositionAlignment(alignment);
        return text;
    };
    QCPItemText *deleted = label(Qt::AlignLeft | Qt::AlignTop);
    plot.replot();
    const void *stood = deleted;
    plot.removeItem(deleted);
    QCPItemText *text = label(Qt::AlignRight | Qt::AlignBottom);
    if (static_cast<const void *>(text) != stood)
        QSKIP("the new text was made elsewhere in memory");
    // Given an offset before it is placed, as the pages give theirs.
    schem::setLabelOffset(text, QPointF(0, 5));
    plot.replot();
    QCOMPARE(text->positionAlignment(), Qt::AlignRight | Qt::AlignBottom);
    QVERIFY2(text->position->pixelPosition().y() < plot.yAxis->coordToPixel(50),
             "the offset holds the text up off its anchor");
}

void TestSchematicLabels::textsStopAtTheirFloor_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<double>("body");    // the plot's font
    QTest::addColumn<double>("room");    // the size in points the plot's scale gives its texts
    QTest::addColumn<double>("points");  // the size they take
    QTest::addColumn<double>("roomFor"); // the size its least room holds its texts at
    // Up to the sizes the window shows unscrolled (14 pt), a drawing asks for the room of its
    // texts at the form's least size, 7 pt; above them, for the room of its texts at the body's.
    QTest::newRow("page view, room for 7.5 pt") << false << 10.0 << 7.5 << 7.5 << 7.0;
    // Sizes in tenths of a point, the nearest one.
    QTest::newRow("page view, room for 7.46 pt: 7.5 pt") << false << 10.0 << 7.46 << 7.5 << 7.0;
    QTest::newRow("page view, room for 7.54 pt: 7.5 pt") << false << 10.0 << 7.54 << 7.5 << 7.0;
    QTest::newRow("page view, room for 6.5 pt: at the floor")
        << false << 10.0 << 6.5 << 7.0 << 7.0;
    QTest::newRow("picture, room for 5.5 pt: at the floor") << true << 10.0 << 5.5 << 7.0 << 7.0;
    // Labels are body text: more room leaves them at the body's size.
    QTest::newRow("page view, room for 13 pt: the plot's 10 pt")
        << false << 10.0 << 13.0 << 10.0 << 7.0;
    QTest::newRow("picture, room for 13 pt: the plot's 10 pt")
        << true << 10.0 << 13.0 << 10.0 << 7.0;
    QTest::newRow("page view, 14 pt body: room for 7 pt")
        << false << 14.0 << 11.0 << 11.0 << 7.0;
    QTest::newRow("page view, 15 pt body: room for 15 pt")
        << false << 15.0 << 15.0 << 15.0 << 15.0;
    QTest::newRow("picture, 16 pt body: room for 16 pt") << true << 16.0 << 18.0 << 16.0 << 16.0;
}

// Squeezed below the room its texts need at their floor, a schematic keeps them there and asks
// for the room the text-size rule takes for them as its minimum size; above it, they follow the
// drawing up to the plot's own font. A text is 100 plot units: an em of it in the page's view, a
// line of it in a picture.
void TestSchematicLabels::textsStopAtTheirFloor()
{
    QFETCH(bool, picture);
    QFETCH(double, body);
    QFETCH(double, room);
    QFETCH(double, points);
    QFETCH(double, roomFor);
    KeptPlot plot;
    bareDrawing(plot, body);
    auto *label = new QCPItemText(&plot);
    label->setText(QStringLiteral("R_FB\n10 k"));
    label->position->setCoords(2000, 1000);
    QFont at(plot.font());
    // Pixels of a text at `p` points in the height it is counted in.
    const auto pixels = [&](double p) {
        at.setPointSizeF(p);
        return picture ? QFontMetricsF(at).height() : p * plot.logicalDpiY() / 72;
    };
    const QRectF drawing(0, 0, 4000, 2000);
    if (picture) {
        schem::fitViewToPicture(&plot, drawing, 100);
    } else {
        plot.xAxis->setRange(0, 4000);
        plot.yAxis->setRange(0, 2000);
        schem::scaleTextsToPageView(&plot, 100);
    }
    const double perUnit = pixels(room) / 100;
    plot.resize(int(std::round(4000 * perUnit)), int(std::round(2000 * perUnit)));
    plot.setViewport(plot.rect());
    plot.replot();
    QCOMPARE(label->font().pointSizeF(), points);
    settle();
    QCOMPARE(plot.minimumSizeHint().height(), int(std::ceil(2000 * pixels(roomFor) / 100)));
}

void TestSchematicLabels::aPageViewKeepsToItsDrawing_data()
{
    QTest::addColumn<double>("body");
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("13 pt: the part the drawing covers, its texts at their least size")
        << 13.0 << false << true;
    QTest::newRow("14 pt: the part the drawing covers") << 14.0 << false << true;
    QTest::newRow("14 pt, dragged: the view as the user left it") << 14.0 << true << false;
    QTest::newRow("15 pt: the part the drawing covers, its texts at the body's size")
        << 15.0 << false << true;
    QTest::newRow("15 pt, dragged: the view as the user left it") << 15.0 << true << false;
}

// A page's view ten times as wide as its drawing: the plot asks only for the room of the part its
// drawing covers, and shows that part with its texts at the room's size (at least their floor);
// given the room, the whole view again, and at a size below the largest the window shows
// unscrolled, where the plot holds the whole view at its texts' room size. A view the user has
// dragged keeps its range and asks for room for all of it.
void TestSchematicLabels::aPageViewKeepsToItsDrawing()
{
    QFETCH(double, body);
    QFETCH(bool, dragged);
    QFETCH(bool, narrowed);
    KeptPlot plot;
    bareDrawing(plot, body);
    plot.addGraph()->setData({2000, 4000}, {1000, 1000});
    auto *label = new QCPItemText(&plot);
    label->setText(QStringLiteral("R_FB"));
    label->position->setCoords(3000, 1100);
    schem::scaleTextsToPageView(&plot, 100);
    schem::setPageView(&plot, QCPRange(0, 10000), QCPRange(0, 2000));
    if (dragged) plot.xAxis->setRange(1000, 11000);
    const auto layOut = [&plot](QSize size) {
        plot.resize(size);
        plot.setViewport(plot.rect());
        plot.replot();
        settle();
    };
    layOut(QSize(200, 100));
    layOut(plot.minimumSizeHint());
    // Pixels a plot unit takes with the texts at `points`.
    const auto perUnit = [&plot](double points) { return points * plot.logicalDpiY() / 72 / 100; };
    // Up to 14 pt the room is that of texts at 7 pt, which draw at their least size.
    const double room = plotfonts::schematicRoomPoints(body);
    const QCPRange x = plot.xAxis->range();
    if (!narrowed) {
        QCOMPARE(x, dragged ? QCPRange(1000, 11000) : QCPRange(0, 10000));
        QCOMPARE(plot.minimumSizeHint().width(), int(std::ceil(10000 * perUnit(room))));
        return;
    }
    QVERIFY2(x.lower <= 2000 && x.upper >= 4000 && x.size() < 3000,
             qPrintable(QStringLiteral("%1 to %2").arg(x.lower).arg(x.upper)));
    QVERIFY(plot.minimumSizeHint().width() < 3000 * perUnit(room));
    QCOMPARE(label->font().pointSizeF(), std::max(room, plotfonts::leastPoints(body)));
    layOut(QSize(int(std::ceil(10000 * perUnit(body))), plot.height()));
    QCOMPARE(plot.xAxis->range(), QCPRange(0, 10000));
    bareDrawing(plot, 13);
    const double least = plotfonts::schematicRoomPoints(13);
    layOut(QSize(int(std::ceil(10000 * perUnit(least))), int(std::ceil(2000 * perUnit(least)))));
    QCOMPARE(plot.xAxis->range(), QCPRange(0, 10000));
}

// A plot smaller than the room its drawing needs is given it after the drawing; a new drawing
// that needs less, laid out before then in a plot that holds it, is what the plot keeps, not
// the room of the drawing before.
void TestSchematicLabels::theLastAskForRoomHolds()
{
    KeptPlot plot;
    bareDrawing(plot, 15);
    schem::scaleTextsToPageView(&plot, 100);
    const auto draw = [&plot](double from, double to, QSize size) {
        plot.graph(0)->setData({from, to}, {1000, 1000});
        schem::setPageView(&plot, QCPRange(0, 10000), QCPRange(0, 2000));
        plot.resize(size);
        plot.setViewport(plot.rect());
        plot.replot();
    };
    plot.addGraph();
    draw(0, 10000, QSize(200, 100));
    draw(2000, 4000, QSize(1000, 500));
    const QSize asked = plot.minimumSizeHint();
    QVERIFY(asked.width() > 0 && asked.width() <= 1000);
    settle();
    QCOMPARE(plot.minimumSizeHint(), asked);
}

QTEST_MAIN(TestSchematicLabels)
#include "tst_schematic_labels.moc"
