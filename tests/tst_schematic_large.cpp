// The page schematics at the large sizes of the Font menu on a laptop's screen, where a drawing
// may be wider than its page and scroll sideways: as a user first sees each, no label is cut
// mid-word by the edge of the part shown, a part's name stays clear of its symbol's strokes, and
// an edit draws the schematic once; opened from examples, the SOA page's op-amp name stands off
// its strokes, and the drawings that fit at 18 pt do not scroll.
#include "app/window.h"
#include "examples/examplesdialog.h"
#include "mainwindowtestaccess.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"

#include "pagewalk.h"
#include "plotcheck.h"
#include "schematicgeometry.h"
#include "schematicwindow.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace pagewalk;

namespace {

const QSize kLaptop(1366, 696); // a 1366 x 768 screen less its task bar and title

// The texts of the shown schematics of the current page that the left or right edge of the
// part of them in view cuts: partly in view, partly out of it; across only, a text below the part
// of the page in view is cut all the same. With `whole`, also the texts and strokes of a drawing
// that scrolls sideways wholly out of view: a user who does not scroll misses them.
QStringList textsCutByTheView(Window &w, bool whole = false)
{
    QStringList cut;
    for (QCustomPlot *plot : w.ui->Page->currentWidget()->findChildren<QCustomPlot *>()) {
        if (!plot->isVisible()) continue;
        auto *area = qobject_cast<QScrollArea *>(plot->parentWidget()->parentWidget());
        const bool sideways = area && area->widget() == plot;
        const double left = sideways ? area->horizontalScrollBar()->value() : 0;
        const double right = left + (sideways ? area->viewport()->width() : plot->width());
        const auto out = [&](const QString &what, double from, double to) {
            const bool crosses =
                (from + 0.5 < left && left < to - 0.5) || (from + 0.5 < right && right < to - 0.5);
            const bool beyond = to <= left + 0.5 || right - 0.5 <= from;
            if (crosses || (whole && sideways && beyond))
                cut << QStringLiteral("%1: %2 at %3-%4 px, %5-%6 px in view")
                           .arg(plot->objectName(), what)
                           .arg(from)
                           .arg(to)
                           .arg(left)
                           .arg(right);
        };
        for (QCPItemText *text : plotcheck::detail::shownTexts(plot)) {
            const QRectF box = schem::glyphBox(text);
            out(QStringLiteral("\"%1\"").arg(text->text().simplified()), box.left(), box.right());
        }
        for (const schemgeom::PixelSegment &s : schemgeom::strokeSegments(plot))
            if (whole && sideways)
                out(QStringLiteral("a stroke"), std::min(s.a.x(), s.b.x()),
                    std::max(s.a.x(), s.b.x()));
    }
    return cut;
}

} // namespace

class TestSchematicLarge : public QObject
{
    Q_OBJECT

private slots:
    void labelsWholeWhereTheDrawingFirstShows_data();
    void labelsWholeWhereTheDrawingFirstShows();
    void partNameClearOfItsSymbol_data();
    void partNameClearOfItsSymbol();
    void examplesAtLargeSizes_data();
    void examplesAtLargeSizes();
    void howlandDrawsOncePerEdit_data();
    void howlandDrawsOncePerEdit();
    void labelsPlacedAgainStandStill_data();
    void labelsPlacedAgainStandStill();
};

void TestSchematicLarge::labelsWholeWhereTheDrawingFirstShows_data()
{
    windowtest::pointRows({18, 24});
}

// Each page as its home page button opens it (the PWM control design at its third step), and
// PWM power with its examples (38-45, with a matching network and the note "* Identical Inductor
// as Above", which read "* Identical" at 24 pt): every part and label in view as the drawing first
// shows, its texts down to their least size where needed (at 24 pt the Howland load and its
// "10 Ω" and the stability page's C_LOAD were out of view). The PWM control design's drawing is
// wider than the screen at 24 pt even so: it shows no label cut by the edge.
void TestSchematicLarge::labelsWholeWhereTheDrawingFirstShows()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, kLaptop);
    QStringList cut;
    QWidget *home = w->ui->Page->widget(0);
    for (QPushButton *button : home->findChildren<QPushButton *>()) {
        if (!button->isVisible()) continue;
        // A grab of the window lays out the pages it does not show: a drawing then has its size
        // before its page shows, and draws once as the page is laid out about it.
        windowtest::grabQuietly(*w);
        press(button);
        if (w->ui->NexttoStep2->isVisible()) {
            press(w->ui->NexttoStep2);
            press(w->ui->NexttoStep3);
        }
        windowtest::saveShot(*w, QStringLiteral("%1 pt %2").arg(points).arg(button->objectName()));
        const bool wider = points == 24 && button == w->ui->PWMControlButton;
        for (const QString &c : textsCutByTheView(*w, !wider))
            cut << button->objectName() + QStringLiteral(": ") + c;
        w->ui->actionMain_Menu->trigger();
        settle();
    }
    for (int example = 38; example <= 45; ++example) {
        w->openExDia(example);
        w->displayExample(example);
        w->exampleDialog->close();
        schematicwindow::showTabOf(w->ui->FullFilter);
        for (const QString &c : textsCutByTheView(*w, true))
            cut << QStringLiteral("example %1: %2").arg(example).arg(c);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

void TestSchematicLarge::partNameClearOfItsSymbol_data()
{
    windowtest::pointRows({18, 20, 24});
}

// The composite examples as their tutorial reaches them: the host op-amp's name stands clear of
// the strokes of the symbol it is written in, or wholly inside it.
void TestSchematicLarge::partNameClearOfItsSymbol()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, kLaptop);
    QStringList crossed;
    for (int nexts : {1, 2, 3}) {
        nextInTutorial(*w, QStringLiteral("LX356 / OP07 composite"), nexts);
        const int example = w->exampleDialog->currentExample;
        // The example shows another tab: the schematic as its tab shows it.
        schematicwindow::showTabOf(w->ui->StabSch);
        for (const QString &fault : plotcheck::textsOnOthers(w->ui->StabSch))
            if (fault.startsWith(QLatin1String("\"LX356DF\"")))
                crossed << QStringLiteral("example %1: %2").arg(example).arg(fault);
    }
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QStringLiteral("\n"))));
}

void TestSchematicLarge::examplesAtLargeSizes_data()
{
    windowtest::pointRows({18, 24});
}

// Examples opened directly. SOA (15, 16): "LX356DF" touches no stroke (it crossed the left one of
// its op-amp's symbol). At 18 pt the stability (13, 14), PWM power (43-45) and PWM control (third
// step from Home, 74-76) drawings fit their page's width (they scrolled sideways by 10, 2 and
// 39 px, the last with "PWM Output (Vs * Duty Cycle):" losing its colon at the edge); at 24 pt the
// stability drawing, which scrolls, shows no label cut by the edge of its first view ("R_CL 15 Ω"
// was, by 6 px).
void TestSchematicLarge::examplesAtLargeSizes()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, kLaptop);
    QStringList faults;
    const auto look = [&](const QString &shown, QCustomPlot *plot) {
        schematicwindow::showTabOf(plot);
        windowtest::saveShot(*w, QStringLiteral("%1 pt %2").arg(points).arg(shown));
        auto *area = qobject_cast<QScrollArea *>(plot->parentWidget()->parentWidget());
        QVERIFY(area);
        const int by = area->horizontalScrollBar()->maximum();
        if (points == 18 && by > 0)
            faults << QStringLiteral("%1: scrolls by %2 px").arg(shown).arg(by);
        for (const QString &c : textsCutByTheView(*w))
            faults << QStringLiteral("%1: %2").arg(shown, c);
    };
    press(w->ui->PWMControlButton);
    press(w->ui->NexttoStep2);
    press(w->ui->NexttoStep3);
    look(QStringLiteral("PWM control from Home"), w->ui->SControlSch);
    for (int example : {13, 14, 43, 44, 45, 74, 75, 76}) {
        w->loadExample(example);
        look(QStringLiteral("example %1").arg(example), example < 40   ? w->ui->StabSch
                                                        : example < 70 ? w->ui->FullFilter
                                                                       : w->ui->SControlSch);
    }
    for (int example : {15, 16}) {
        w->loadExample(example);
        schematicwindow::showTabOf(w->ui->SOAsch);
        for (QCPItemText *text : plotcheck::detail::shownTexts(w->ui->SOAsch)) {
            const QRectF box = schem::glyphBox(text);
            for (const schemgeom::PixelSegment &s : schemgeom::strokeSegments(w->ui->SOAsch))
                if (text->text() == QLatin1String("LX356DF") &&
                    schem::segmentMeetsRect(
                        s.a, s.b, box.adjusted(-s.halfPen, -s.halfPen, s.halfPen, s.halfPen)))
                    faults << QStringLiteral("example %1: \"LX356DF\" on a stroke").arg(example);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

void TestSchematicLarge::howlandDrawsOncePerEdit_data()
{
    windowtest::pointRows({10, 24});
}

// An edit of a value the pump's labels show (the load's voltage range follows the current).
void TestSchematicLarge::howlandDrawsOncePerEdit()
{
    QFETCH(int, points);
    auto w = windowAfterMenu(points, kLaptop);
    press(w->ui->IHCPbutton);
    int drawn = 0;
    connect(w->ui->IHCPschematic, &QCustomPlot::afterReplot, this, [&drawn] { ++drawn; });
    for (const char *current : {"3", "12", "0.5"}) {
        w->ui->IHCPmaxIout->setText(QString::fromLatin1(current));
        emit w->ui->IHCPmaxIout->editingFinished();
        settle();
    }
    QCOMPARE(drawn, 3);
}


void TestSchematicLarge::labelsPlacedAgainStandStill_data()
{
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("opens"); // the home page's button to its page
    QTest::newRow("current pump") << "IHCPschematic" << "IHCPbutton";
    QTest::newRow("stability") << "StabSch" << "LstabButton";
    QTest::newRow("PWM power") << "FullFilter" << "PWMPowerButton";
    QTest::newRow("SOA") << "SOAsch" << "SOAbutton";
}

// At 24 pt, the window resized to 1001 x 797 and 1315 x 434 (as a screen of each size fits it),
// the pages switched quickly, example 59 opened, the window at 660 x 624 and the pages switched
// quickly again: the page scrolls sideways, the drawing with it. Placed again, every label stays
// where it stands, and so after the page is scrolled sideways ("C_COMP 0 pF" moved 54 px: the
// labels were placed for the part of the page in view, which scrolling and switching pages change
// with no drawing).
void TestSchematicLarge::labelsPlacedAgainStandStill()
{
    QFETCH(QString, plot);
    QFETCH(QString, opens);
    auto w = windowAfterMenu(24, QSize(1920, 1080));
    auto *sch = w->findChild<QCustomPlot *>(plot);
    auto *button = w->findChild<QPushButton *>(opens);
    QVERIFY(sch && button);
    const auto resize = [&w](QSize size) {
        hooks(w).fitToScreen(screenFor(size));
        w->resize(size);
        settle();
    };
    // From Home: its page, Home and its page again, with no pause.
    const auto switchQuickly = [&] {
        button->click();
        w->ui->actionMain_Menu->trigger();
        button->click();
        settle();
    };
    resize(QSize(1001, 797));
    resize(QSize(1315, 434));
    switchQuickly();
    w->openExDia(59);
    w->displayExample(59);
    w->exampleDialog->close();
    resize(QSize(660, 624));
    w->ui->actionMain_Menu->trigger();
    switchQuickly();
    windowtest::reveal(sch);
    settle();
    QVERIFY(sch->isVisible());
    const auto places = [sch] {
        QVector<std::pair<QString, QRectF>> at;
        for (QCPItemText *text : sch->findChildren<QCPItemText *>())
            if (text->visible()) at.append({text->text().simplified(), schem::glyphBox(text)});
        return at;
    };
    const QVector<std::pair<QString, QRectF>> before = places();
    windowtest::saveShot(*w, QStringLiteral("%1 placed").arg(plot));
    QStringList moved;
    const auto placeAgain = [&](const QString &after) {
        sch->replot();
        const QVector<std::pair<QString, QRectF>> now = places();
        windowtest::saveShot(*w, QStringLiteral("%1 placed again %2").arg(plot, after));
        QCOMPARE(now.size(), before.size());
        for (int k = 0; k < now.size(); ++k)
            if (now[k] != before[k])
                moved << QStringLiteral("%1: \"%2\" from %3, %4 to %5, %6 px")
                             .arg(after, before[k].first)
                             .arg(before[k].second.left())
                             .arg(before[k].second.top())
                             .arg(now[k].second.left())
                             .arg(now[k].second.top());
    };
    placeAgain(QStringLiteral("as shown"));
    // Scrolled halfway by a user, with no drawing.
    for (QWidget *p = sch; p; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p))
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum() / 2);
    settle();
    placeAgain(QStringLiteral("with the page scrolled"));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestSchematicLarge)
#include "tst_schematic_large.moc"
