// How long an edit takes to settle on each page at the smallest and largest body the laptop
// sees, the window shown on a 1366 x 768 screen: from the field left (or the page's refresh) to
// the last drawing of the last plot it moves. A larger text must not make an edit much slower:
// each page at 24 pt should stay within 1.5 times its time at 10 pt. Each row also says how many
// times each plot drew for one edit (once is right). An edit that reaches no refresh (it set no
// design modified and drew no plot) measures nothing, and fails its row.
//
// Each row builds a window of its own: give the rounds (-iterations) rather than let QtTest
// repeat the function to fill its time.
//
//   QT_QPA_PLATFORM=offscreen ./bench_fonts -iterations 10
#include "app/window.h"
#include "pwmcontrol/sconpage.h"
#include "stability/bodegeneratorpage.h"
#include "stability/stabilitypage.h"
#include "tests/mainwindowtestaccess.h"
#include "tests/pagewalk.h"
#include "tests/windowtest.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <iterator>
#include <memory>
#include <numeric>

namespace {

struct PageEdit
{
    const char *name;
    const char *field;             // a field on the page, left after each change
    void (*refresh)(Window &);     // for a page with no field of its own, its refresh
    const char *shown;             // a widget of the face the page shows while edited
};

const PageEdit pageEdits[] = {
    {"linear selector", "LPScurrent", nullptr, "LPScurrent"},
    {"SOA", "SOA_Rload", nullptr, "SOA"},
    {"stability", nullptr, [](Window &w) { w.findChild<StabilityPage *>()->refreshStab(); },
     "GainPlot"},
    {"Howland pump", "IHCPmaxIout", nullptr, "IHCPbode"},
    {"Bode generator", nullptr,
     [](Window &w) { w.findChild<BodeGeneratorPage *>()->refreshDemoPlot(); }, "demoPlot"},
    {"heatsinks", "HSrtheta", nullptr, "HSplot"},
    {"switching selector", "SPScurrent", nullptr, "SPScurrent"},
    {"PWM power", "VsPWM", nullptr, "FilterFreq"},
    {"PWM filter", "filterVs", nullptr, "attenuationPlot"},
    {"PWM control", nullptr, [](Window &w) { w.findChild<SConPage *>()->refreshSCon(); },
     "SConTcl"},
    {"three-phase", "P3Vs", nullptr, "P3graph0"},
};

// The field's number a tenth larger, its unit suffix kept: "2.5" -> "2.75", "10n" -> "11n"; a
// zero (a requirement not given) becomes one: "0" -> "1".
QString nudged(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?[0-9]*\\.?[0-9]+)(.*)$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return text;
    const double value = m.captured(1).toDouble();
    return QString::number(value == 0 ? 1 : value * 1.1) + m.captured(2);
}

// Lets the edit's posted work (layouts, queued drawings) run out: rounds of events until one in
// which nothing more is asked for.
void settleEdit()
{
    windowtest::settleUntilQuiet(
        {QEvent::LayoutRequest, QEvent::MetaCall, QEvent::UpdateRequest, QEvent::Timer}, 0, 50);
}

} // namespace

class BenchFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settledEdit_data();
    void settledEdit();
};

void BenchFonts::initTestCase()
{
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
}

void BenchFonts::settledEdit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("points");
    for (int points : {10, 24})
        for (int i = 0; i < int(std::size(pageEdits)); ++i)
            QTest::newRow(
                qPrintable(QStringLiteral("%1 at %2 pt").arg(pageEdits[i].name).arg(points)))
                << i << points;
}

void BenchFonts::settledEdit()
{
    QFETCH(int, page);
    QFETCH(int, points);
    const PageEdit &edit = pageEdits[page];
    QHash<QCustomPlot *, int> drawings;
    QApplication::setFont(QFont(QString::fromLatin1(pagewalk::fontFamily), points));
    auto w = makeMainWindow();
    hooks(w).fitToScreen(pagewalk::screenFor(QSize(1366, 768 - 40)));
    w->resize(1366, 768 - 40);
    w->show();
    QWidget *shown = w->findChild<QWidget *>(QLatin1String(edit.shown));
    QVERIFY(shown);
    windowtest::reveal(shown);
    windowtest::settle();

    auto *field = edit.field ? w->findChild<QLineEdit *>(QLatin1String(edit.field)) : nullptr;
    QVERIFY(!edit.field || field);
    const QString first = field ? field->text() : QString();
    const QString second = nudged(first);
    for (QCustomPlot *plot : w->findChildren<QCustomPlot *>())
        connect(plot, &QCustomPlot::afterReplot, this, [&drawings, plot] { ++drawings[plot]; });
    bool flip = false;
    int edits = 0;
    int refreshed = 0;
    QBENCHMARK
    {
        flip = !flip;
        ++edits;
        w->designModified = false;
        const int drawnBefore = std::accumulate(drawings.cbegin(), drawings.cend(), 0);
        if (field) {
            field->setText(flip ? second : first);
            emit field->editingFinished();
        } else {
            edit.refresh(*w);
        }
        settleEdit();
        refreshed += w->designModified ||
                     std::accumulate(drawings.cbegin(), drawings.cend(), 0) > drawnBefore;
    }
    QVERIFY2(refreshed == edits, qPrintable(QStringLiteral("%1 of %2 edits reached no refresh: %3")
                                                .arg(edits - refreshed)
                                                .arg(edits)
                                                .arg(first + QStringLiteral(" <-> ") + second)));
    QStringList counts;
    for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
        counts << QStringLiteral("%1%2 %3")
                      .arg(it.key()->objectName(),
                           it.key()->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                      .arg(double(it.value()) / edits);
    counts.sort();
    qInfo().noquote() << "edit" << (field ? first + QStringLiteral(" <-> ") + second : QString())
                      << "drawings per edit:" << counts.join(QStringLiteral(", "));
}

QTEST_MAIN(BenchFonts)
#include "bench_fonts.moc"
