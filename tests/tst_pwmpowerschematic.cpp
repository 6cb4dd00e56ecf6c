// The PWM power page's schematic of the output network as the user sees it: after each worked
// example that draws it, at 10 pt in 1366 x 720, 12 pt in 1536 x 864 and 10 pt in 1920 x 1080,
// every text stands whole, clear of the other texts and of every stroke but its own part's, and
// beside the part it names; values stacked in one column read as one text, so two stand a line
// apart.
#include "app/window.h"
#include "ui_mainwindow.h"

#include "schematicgeometry.h"
#include "layout/schematicview.h"
#include "layout/plotfonts.h"
#include "plotcheck.h"
#include "schematicwindow.h"
#include "sharedwindow.h"

#include <QTest>

using windowtest::settle;

class TestPwmPowerSchematic : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { windows.drop(); }
    void textsStandClear_data();
    void textsStandClear();
    void noteGapAtScale_data();
    void noteGapAtScale();

private:
    // One window per font and size, each row starting it afresh from its first design.
    sharedwindow::Windows windows;
};

void TestPwmPowerSchematic::textsStandClear_data()
{
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("order");      // of the filter, set after the example; -1: the example's
    QTest::addColumn<QString>("output"); // the output stage's button, clicked after the example
    QTest::addColumn<bool>("extended");  // the load extended after the example
    QTest::addColumn<int>("points");
    QTest::addColumn<QSize>("size");
    // The lines of the note that stands in for a dual-capacitor filter's other half (0: none);
    // -1: not looked at.
    QTest::addColumn<int>("noteLines");
    for (const auto &[points, size] :
         {std::pair(10, QSize(1366, 720)), std::pair(12, QSize(1536, 864)),
          std::pair(10, QSize(1920, 1080))}) {
        for (int n : {39, 40, 41, 42, 43, 44, 45, 47, 52, 53, 57, 58, 59, 60, 71})
            QTest::addRow("example %d, %d pt, %dx%d", n, points, size.width(), size.height())
                << n << -1 << QString() << false << points << size << -1;
        // The widest drawings: six filter stages, a matching network and the extended load.
        QTest::addRow("example 40, order 6, dual capacitor, extended load, %d pt, %dx%d", points,
                      size.width(), size.height())
            << 40 << 6 << "DCpower" << true << points << size << 1;
        QTest::addRow("example 40, order 5, split inductor, extended load, %d pt, %dx%d", points,
                      size.width(), size.height())
            << 40 << 5 << "SIpower" << true << points << size << 0;
        // The note on one line where the filter is wide enough for it, else on two.
        QTest::addRow("example 40, order 3, dual capacitor, %d pt, %dx%d", points, size.width(),
                      size.height())
            << 40 << 3 << "DCpower" << false << points << size << 1;
        QTest::addRow("example 40, order 2, dual capacitor, %d pt, %dx%d", points, size.width(),
                      size.height())
            << 40 << 2 << "DCpower" << false << points << size << 2;
        // No filter: no other half to stand in for.
        QTest::addRow("example 40, order 0, dual capacitor, %d pt, %dx%d", points, size.width(),
                      size.height())
            << 40 << 0 << "DCpower" << false << points << size << 0;
    }
}

void TestPwmPowerSchematic::textsStandClear()
{
    QFETCH(int, example);
    QFETCH(int, order);
    QFETCH(QString, output);
    QFETCH(bool, extended);
    QFETCH(int, points);
    QFETCH(QSize, size);
    QFETCH(int, noteLines);
    Window &w = windows.at({points, size}, [&] { return schematicwindow::windowAt(points, size); });
    schematicwindow::nextToExample(w, example);
    if (order >= 0) w.ui->PWMfilterOrder->setValue(order);
    if (!output.isEmpty()) w.findChild<QAbstractButton *>(output)->click();
    if (extended) w.ui->ExtendedLoad->click();
    settle();
    QCustomPlot *plot = w.ui->FullFilter;
    QStringList faults = schematicwindow::schematicFaults(plot);
    windowtest::saveShot(w, QString::fromLatin1(QTest::currentDataTag()));
    faults << plotcheck::textsOnOthers(plot) << plotcheck::textsStackedAsOne(plot);
    // The note that stands in for the other half of a dual-capacitor filter stands in the gap it
    // leaves in the return line, where its anchor is.
    int notes = 0;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *note = qobject_cast<QCPItemText *>(plot->item(i));
        if (!note || !note->text().simplified().startsWith(QLatin1String("Identical Filter")))
            continue;
        ++notes;
        if (noteLines >= 0) QCOMPARE(note->text().count(QLatin1Char('\n')) + 1, noteLines);
        const QRectF box = schemgeom::glyphBox(note);
        const double line = note->position->pixelPosition().y();
        if (!(box.top() < line && line < box.bottom()))
            faults << QStringLiteral("the note %1-%2 px is off its line at %3 px")
                          .arg(box.top())
                          .arg(box.bottom())
                          .arg(line);
    }
    if (noteLines >= 0) QCOMPARE(notes, noteLines > 0 ? 1 : 0);
    for (const QString &f : qAsConst(faults))
        qWarning().noquote() << f;
    QCOMPARE(w.size(), size);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    QVERIFY(plotcheck::smallestPoints(plot) >= plotfonts::leastPoints(plot->font().pointSizeF()) - 1e-9);
}

// The dual-capacitor note hides the return line it stands in from half a pen to half a line of
// the note clear of its glyphs on each side, as the user sees the line stop there: at a size from
// the Font menu whose texts stand smaller than the room the drawing asks for them, and after an
// earlier drawing of another scale.
void TestPwmPowerSchematic::noteGapAtScale_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("afterWidest"); // drawn after the widest drawing, extended load
    for (int points : {6, 10}) {
        for (int order : {2, 3, 4, 6})
            QTest::addRow("%d pt, order %d", points, order) << points << order << false;
        QTest::addRow("%d pt, order 2 after the widest drawing", points) << points << 2 << true;
    }
}

void TestPwmPowerSchematic::noteGapAtScale()
{
    QFETCH(int, points);
    QFETCH(int, order);
    QFETCH(bool, afterWidest);
    const QSize size(1366, 720);
    Window &w = windows.at({points, size, 1}, [&] {
        auto made = makeMainWindow();
        made->show();
        settle();
        made->resize(size);
        made->findChild<QAction *>(QStringLiteral("action%1_pt").arg(points))->trigger();
        settle();
        return made;
    });
    Ui_MainWindow *ui = w.ui;
    ui->Page->setCurrentIndex(9);
    QCustomPlot *plot = ui->FullFilter;
    schematicwindow::showTabOf(plot);
    ui->ampSelectorPower->setCurrentText(QStringLiteral("NV314"));
    emit ui->ampSelectorPower->activated(ui->ampSelectorPower->currentIndex());
    ui->FBPower->click();
    ui->DCpower->click();
    if (afterWidest) {
        ui->PWMfilterOrder->setValue(6);
        ui->ExtendedLoad->click();
        settle();
        plot->replot();
        ui->ExtendedLoad->click();
    }
    ui->PWMfilterOrder->setValue(order);
    settle();
    plot->replot();
    QVERIFY(ui->DCpower->isChecked());
    windowtest::saveShot(*plot, QStringLiteral("note gap ") + QTest::currentDataTag());

    QCPItemText *note = nullptr;
    for (int i = 0; i < plot->itemCount(); ++i) {
        auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (text && text->text().simplified() == QLatin1String("Identical Filter as Above"))
            note = text;
    }
    QVERIFY(note);
    const QRectF glyphs = schemgeom::glyphBox(note);
    const double halfLine = glyphs.height() / (note->text().count(QLatin1Char('\n')) + 1) / 2;
    const double y = note->position->pixelPosition().y();
    QVERIFY(glyphs.top() < y && y < glyphs.bottom());
    // The note's backdrop covers its glyphs and its padding; the line runs on past it both ways.
    QVERIFY(schemgeom::hasBackdrop(note));
    const QRectF hidden = plotcheck::textBox(note);
    double lineFrom = qInf(), lineTo = -qInf();
    for (int g = 0; g < plot->graphCount(); ++g) {
        QCPGraph *graph = plot->graph(g);
        if (!graph->visible()) continue;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            const QPointF p = graph->coordsToPixels(it->key, it->value);
            if (std::fabs(p.y() - y) > 0.5) continue;
            lineFrom = std::min(lineFrom, p.x());
            lineTo = std::max(lineTo, p.x());
        }
    }
    QVERIFY(lineFrom < hidden.left() && hidden.right() < lineTo);
    const double halfPen = 1; // the filter's 2 px pen
    for (const double gap : {glyphs.left() - hidden.left(), hidden.right() - glyphs.right()}) {
        QVERIFY2(gap >= halfPen && gap <= halfLine + 1,
                 qPrintable(QStringLiteral("the line stops %1 px from the note, %2 px wanted")
                                .arg(gap)
                                .arg(halfLine)));
    }
}

QTEST_MAIN(TestPwmPowerSchematic)
#include "tst_pwmpowerschematic.moc"
