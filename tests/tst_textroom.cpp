// A field of fixed width that spans columns of a grid holding nothing of their own widens the grid
// by no more than its row needs, whatever wider item spans those columns too, at each font; a
// chart's least height is the same wherever its last size put its value title; a label's size
// after a larger font is the one it had before; a label that wraps where narrow keeps to one line
// wherever it has the room of that line; a window that never goes quiet fails the test that waits
// for it; a widget made where one gone stood keeps nothing of that one's form.
#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/textroom.h"

#include "layout/plotview.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A page of one grid, laid out as the form lays out a page of tabs above a row of fields: an
// item `across` px wide spanning all seven columns, added first; below it, between two springs, a
// caption, a field fourteen digits wide spanning columns 2 and 3, and its unit. With `shared`,
// column 3 holds a label of its own in a third row.
class Page : public QWidget
{
public:
    Page(int acrossWidth, bool fixed, bool shared)
    {
        grid = new QGridLayout(this);
        across = new QWidget;
        across->setMinimumWidth(acrossWidth);
        grid->addWidget(across, 0, 0, 1, 7);
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Display Frequency Range: ")), 1, 1);
        field = new QLineEdit(QStringLiteral("auto"));
        field->setProperty("widthInDigits", 14);
        if (fixed) field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->addWidget(field, 1, 2, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Hz")), 1, 4);
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 5);
        if (shared) grid->addWidget(new QLabel(QStringLiteral("to")), 2, 3);
    }

    int leastWidth() const
    {
        grid->invalidate();
        return grid->minimumSize().width();
    }

    QGridLayout *grid = nullptr;
    QWidget *across = nullptr;
    QLineEdit *field = nullptr;
};

// A chart filling `page`, its axes' texts at `font`.
KeptPlot *chartOn(QWidget *page, const QFont &font)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *plot = new KeptPlot;
    layout->addWidget(plot);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        axis->setLabelFont(font);
        axis->setTickLabelFont(font);
    }
    return plot;
}

// A widget whose size hint changes at every layout it is given: its page never goes quiet.
class Restless : public QWidget
{
public:
    Restless() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {wide ? 120 : 100, 20}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        wide = !wide;
        updateGeometry();
    }

private:
    bool wide = false;
};

} // namespace

class TestTextRoom : public QObject
{
    Q_OBJECT

private slots:
    void spanningFieldWidensItsGridOnce_data();
    void spanningFieldWidensItsGridOnce();
    void chartLeastHeightForgetsWhereTheTitleStood();
    void chartKeepsRoomForItsLegendWherePagesScroll();
    void chartAtItsLeastWidthShowsItsKeyTitle();
    void chartAtItsLeastWidthKeepsItsDecadesApart();
    void labelForgetsTheLeastSizeOfALargerFont();
    void labelWrapsOnlyWhereNarrowerThanItsLine_data();
    void labelWrapsOnlyWhereNarrowerThanItsLine();
    void boxedLabelKeepsItsLinesWhole_data();
    void boxedLabelKeepsItsLinesWhole();
    void restlessPageFailsToSettle();
    void widgetWhereOneWentKeepsNothingOfIt();
};

void TestTextRoom::spanningFieldWidensItsGridOnce_data()
{
    QTest::addColumn<int>("across");   // least width of the item above the row, px
    QTest::addColumn<bool>("fixed");   // the field's width is fixed
    QTest::addColumn<bool>("shared");  // a column of the field's span holds an item of its own
    QTest::addColumn<bool>("counted"); // the field's width is its first column's least width
    QTest::newRow("item above wider than the row") << 1200 << true << false << true;
    QTest::newRow("row wider than the item above") << 100 << true << false << true;
    QTest::newRow("field left to its layout") << 1200 << false << false << false;
    QTest::newRow("column of the span holds its own item") << 1200 << true << true << false;
}

void TestTextRoom::spanningFieldWidensItsGridOnce()
{
    QFETCH(int, across);
    QFETCH(bool, fixed);
    QFETCH(bool, shared);
    QFETCH(bool, counted);
    Page page(across, fixed, shared);
    for (const qreal points : {10.0, 24.0}) {
        QFont font = page.font();
        font.setPointSizeF(points);
        page.setFont(font);
        textroom::sizeFromContent(&page);
        const QString at = QStringLiteral("at %1 pt").arg(points);
        if (counted) {
            const int both = page.leastWidth();
            page.across->hide();
            const int row = page.leastWidth();
            page.across->show();
            const QMargins margins = page.grid->contentsMargins();
            const int above = across + margins.left() + margins.right();
            // The wider of the two, never the field's width added to the item above's.
            QVERIFY2(both == std::max(above, row),
                     qPrintable(QStringLiteral("%1: %2 px, the item above asks %3, the row %4")
                                    .arg(at)
                                    .arg(both)
                                    .arg(above)
                                    .arg(row)));
        }
        // Where the field is not counted first, the grid's columns stay as the form made them.
        QVERIFY2(page.grid->columnMinimumWidth(2) == (counted ? page.field->minimumWidth() : 0),
                 qPrintable(at));
    }
}

// A chart given "leastAxesLines" whose value title stands in a line above the axes when the chart
// is short, and along the axis when it is tall: its least height counts the title's line either
// way, so that a page measured after the chart was drawn tall asks for what a new one asks.
void TestTextRoom::chartLeastHeightForgetsWhereTheTitleStood()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *plot = new KeptPlot;
    layout->addWidget(plot);
    plot->setLeastAxesLines(6);
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->yAxis->setLabel(QStringLiteral("Filter Attenuation [dB]"));
    plot->keepValueTitle();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const auto titleLines = [plot] {
        int lines = 0;
        for (int i = 0; i < plot->plotLayout()->elementCount(); ++i)
            lines += qobject_cast<QCPTextElement *>(plot->plotLayout()->elementAt(i)) != nullptr;
        return lines;
    };
    QList<int> least;
    for (const int height : {120, 600}) {
        page.resize(500, height);
        QCoreApplication::processEvents();
        plot->replot();
        // Short, the title stands above the axes; tall, along the axis.
        QCOMPARE(titleLines(), height < 300 ? 1 : 0);
        textroom::sizeFromContent(&page);
        least << plot->minimumSizeHint().height();
    }
    QCOMPARE(least.at(0), least.at(1));
    const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
    QVERIFY(least.at(0) >= 8 * line); // the axis's six lines, its top label's and the title's
}

// Where pages scroll by their own need (a body above the size up to which they keep unscrolled),
// a chart with a legend keeps four lines more for a legend put above its axes; at that size and
// for a chart without a legend, none.
void TestTextRoom::chartKeepsRoomForItsLegendWherePagesScroll()
{
    const QFont desktop = QApplication::font();
    for (const double body :
         {plotfonts::kUnscrolledBodyPoints, plotfonts::kUnscrolledBodyPoints + 1}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), int(body)));
        QList<int> least;
        int line = 0;
        for (const bool legend : {false, true}) {
            QWidget page;
            auto *layout = new QVBoxLayout(&page);
            auto *plot = new KeptPlot;
            layout->addWidget(plot);
            plot->setLeastAxesLines(6);
            plot->legend->setVisible(legend);
            textroom::sizeFromContent(&page);
            least << plot->minimumSizeHint().height();
            line = QFontMetrics(plot->yAxis->tickLabelFont()).height();
        }
        const int room = body > plotfonts::kUnscrolledBodyPoints ? 4 * line : 0;
        QVERIFY2(std::abs(least.at(1) - least.at(0) - room) <= 1,
                 qPrintable(QStringLiteral("%1 pt: %2 px, %3 px with a legend")
                                .arg(body)
                                .arg(least.at(0))
                                .arg(least.at(1))));
    }
    QApplication::setFont(desktop);
}

// A chart given "leastAxesLines" is at least as wide as its key axis title along its axes, at a
// small text and a large one; where the form gives it a larger least width, that one.
void TestTextRoom::chartAtItsLeastWidthShowsItsKeyTitle()
{
    for (const int points : {10, 24}) {
        QWidget page;
        const QFont font(QStringLiteral("DejaVu Sans"), points);
        KeptPlot *plot = chartOn(&page, font);
        plot->setLeastAxesLines(9);
        plot->setMinimumWidth(300);
        plot->xAxis->setLabel(QStringLiteral("Differential Voltage (Vs-Vo) [V]"));
        plot->yAxis->setLabel(QStringLiteral("Output Current [A]"));
        plot->yAxis->setRange(0, 10);
        textroom::sizeFromContent(&page);
        page.resize(page.minimumSizeHint());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        plot->replot();
        const int title = QFontMetrics(font).horizontalAdvance(plot->xAxis->label());
        const QString at = QStringLiteral("%1 pt: chart %2 px wide, axes %3 px, title %4 px")
                               .arg(points)
                               .arg(plot->width())
                               .arg(plot->axisRect()->width())
                               .arg(title);
        QVERIFY2(plot->axisRect()->width() >= title, qPrintable(at));
        QVERIFY2(plot->width() >= 300, qPrintable(at));
        if (points == 10) QVERIFY2(plot->width() == 300, qPrintable(at)); // the form's, larger
    }
}

// A chart whose key axis labels every decade by a text ticker is at least as wide as its labels
// side by side, each a digit's width from the next: at its least width, at a small text and a
// large one, the nearest two stand a pixel apart at least and three digits at most.
void TestTextRoom::chartAtItsLeastWidthKeepsItsDecadesApart()
{
    const QStringList names{"1", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M"};
    for (const int points : {10, 24}) {
        QWidget page;
        const QFont font(QStringLiteral("DejaVu Sans"), points);
        QCustomPlot *plot = chartOn(&page, font);
        QSharedPointer<QCPAxisTickerText> decades(new QCPAxisTickerText);
        for (int i = 0; i < names.size(); ++i) decades->addTick(std::pow(10.0, i), names.at(i));
        plot->xAxis->setTicker(decades);
        plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
        plot->xAxis->setRange(1, 1e8);
        plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
        plot->yAxis->setLabel(QStringLiteral("Gain [dB]"));
        plot->yAxis->setRange(-20, 140);
        textroom::sizeFromContent(&page);
        page.resize(page.minimumSizeHint());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        plot->replot();
        const QFontMetrics metrics(font);
        double nearest = std::numeric_limits<double>::max();
        for (int i = 0; i + 1 < names.size(); ++i) {
            const double centres = plot->xAxis->coordToPixel(std::pow(10.0, i + 1)) -
                                   plot->xAxis->coordToPixel(std::pow(10.0, i));
            nearest = std::min(nearest, centres - (metrics.horizontalAdvance(names.at(i)) +
                                                   metrics.horizontalAdvance(names.at(i + 1))) /
                                                      2.0);
        }
        const QString at = QStringLiteral("%1 pt: chart %2 px wide, nearest labels %3 px apart")
                               .arg(points)
                               .arg(plot->width())
                               .arg(nearest);
        QVERIFY2(nearest >= 1, qPrintable(at));
        QVERIFY2(nearest <= 3 * metrics.horizontalAdvance(QLatin1Char('0')), qPrintable(at));
    }
}

// A label whose least size the form gives in lines, after a larger font and back, asks for the
// size it asked for at first: QLabel's size hint, grown to the least size it had as it measured,
// is measured anew with the window.
void TestTextRoom::labelForgetsTheLeastSizeOfALargerFont()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *swatch = new QLabel(QStringLiteral("Good Match"));
    swatch->setProperty("leastSizeInLines", QSizeF(0, 2));
    swatch->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 160);"));
    layout->addWidget(swatch);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QList<QSize> hints;
    for (const qreal points : {10.0, 18.0, 10.0}) {
        QFont font = page.font();
        font.setPointSizeF(points);
        page.setFont(font);
        textroom::sizeFromContent(&page);
        textroom::measureAnew(&page);
        QCoreApplication::processEvents();
        hints << swatch->sizeHint();
        QCOMPARE(swatch->sizeHint().height(), swatch->minimumHeight()); // two lines, no more
    }
    QCOMPARE(hints.at(2), hints.at(0));
}

void TestTextRoom::labelWrapsOnlyWhereNarrowerThanItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("verdict") << "MARGINALLY STABLE";
    QTest::newRow("rich instruction")
        << "<html><head/><body><p>Then import the design to the &quot;<span style=\" "
           "font-weight:600;\">PWM Power</span>&quot; page: -----------&gt;</p></body></html>";
}

// A label that wraps where narrow asks for the size of its text on one line, as a label that never
// wraps does, and needs only the width of its widest word: as wide as its line, it stands on one
// line; a pixel narrower, on two.
void TestTextRoom::labelWrapsOnlyWhereNarrowerThanItsLine()
{
    QFETCH(QString, text);
    QLabel oneLine(text);
    WrapWhereNarrowLabel label;
    label.setText(text);
    // Each change of font or margins after the last asks for the size anew.
    const struct
    {
        qreal points;
        int margin;
        bool boxed;
    } looks[] = {{10, 0, false}, {24, 0, false}, {24, 8, false}, {24, 0, true}};
    for (const auto &look : looks) {
        const QString at = QStringLiteral("at %1 pt, %2 px margins%3")
                               .arg(look.points)
                               .arg(look.margin)
                               .arg(look.boxed ? QStringLiteral(", boxed") : QString());
        QFont font = label.font();
        font.setPointSizeF(look.points);
        const QMargins margins(look.margin, 0, look.margin, 0);
        for (QLabel *each : {static_cast<QLabel *>(&label), &oneLine}) {
            each->setFont(font);
            each->setContentsMargins(margins);
            each->setFrameStyle(look.boxed ? QFrame::Box : QFrame::NoFrame);
            each->setIndent(look.boxed ? 6 : -1);
        }
        const QSize line = oneLine.sizeHint();
        QVERIFY2(label.sizeHint() == line, qPrintable(at));
        QVERIFY2(label.minimumSizeHint().width() < line.width(), qPrintable(at));
        QVERIFY2(label.heightForWidth(line.width()) == line.height(), qPrintable(at));
        QVERIFY2(label.heightForWidth(line.width() - 1) > line.height(), qPrintable(at));
    }
}

void TestTextRoom::boxedLabelKeepsItsLinesWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain, two lines") << "Gain & Phase\nMargins";
    QTest::newRow("rich, two lines") << "<p>Gain &amp; Phase<br>Margins</p>";
}

// A boxed label is as wide as its widest line and two spaces inside its frame on each side: its
// line breaks are kept, plain or rich.
void TestTextRoom::boxedLabelKeepsItsLinesWhole()
{
    QFETCH(QString, text);
    QWidget page;
    auto *label = new QLabel(text, &page);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    new QVBoxLayout(&page);
    page.layout()->addWidget(label);
    textroom::sizeFromContent(&page);
    const QFontMetrics metrics(label->font());
    const int widest = metrics.horizontalAdvance(QStringLiteral("Gain & Phase"));
    const int inside = 2 * (label->frameWidth() + 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    QVERIFY2(label->minimumWidth() >= widest + inside, qPrintable(text));
    QVERIFY2(label->minimumWidth() < widest + inside + metrics.horizontalAdvance(QLatin1Char('M')),
             qPrintable(text));
}

// settle() fails the test whose window still asks for layouts after its bound, naming the page
// asked for.
void TestTextRoom::restlessPageFailsToSettle()
{
    QWidget page;
    page.setObjectName(QStringLiteral("restlessPage"));
    auto *layout = new QVBoxLayout(&page);
    // Room for either hint, the window's own size left alone: only the page's layout is asked
    // for again.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(new Restless);
    page.resize(300, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QString busy = windowtest::settleUntilQuiet({QEvent::LayoutRequest}, 7, 64);
    QVERIFY2(busy.contains(QLatin1String("LayoutRequest to QWidget \"restlessPage\"")),
             qPrintable(busy));
    // Nothing checked after it: an expected failure that never came fails the test.
    QEXPECT_FAIL("", "its page never goes quiet", Continue);
    windowtest::settle();
}

// A field and a label made at the address of one destroyed (placement new, on purpose) start from
// their own form: not the least width the field before had, nor the size the text before had set
// apart by its style sheet.
void TestTextRoom::widgetWhereOneWentKeepsNothingOfIt()
{
    QWidget page;
    alignas(QLineEdit) alignas(QLabel) char room[std::max(sizeof(QLineEdit), sizeof(QLabel))];
    auto *field = new (room) QLineEdit(&page);
    field->setMinimumWidth(400);
    textroom::sizeFromContent(&page);
    field->~QLineEdit();
    field = new (room) QLineEdit(&page);
    textroom::sizeFromContent(&page);
    const int least = field->minimumWidth();
    field->~QLineEdit(); // before any check: the page would delete it
    QVERIFY2(least < 400, qPrintable(QString::number(least)));

    auto *label = new (room) QLabel(QStringLiteral("STABLE"), &page);
    label->setStyleSheet(QStringLiteral("font: 20pt;"));
    plotfonts::takeFormSizes(&page);
    label->~QLabel();
    label = new (room) QLabel(QStringLiteral("STABLE"), &page);
    const qreal own = label->font().pointSizeF();
    plotfonts::setTextSizes(12);
    const qreal now = label->font().pointSizeF();
    label->~QLabel();
    QCOMPARE(now, own);
}

QTEST_MAIN(TestTextRoom)
#include "tst_textroom.moc"
