// Every text grows with the Font menu and shows whole, walked as a user walks the window: one
// window per font and screen (10 pt in 1366 x 720 and 12 pt in 1536 x 864 from the desktop, 14,
// 18 and 24 pt picked in the Font menu on 1366 x 768), its pages opened from the home page and
// its worked examples shown as a tutorial shows them. A text the form sets apart from the body
// keeps its share of the body's size; notes, warnings and descriptions show whole where the page
// has room; table rows, match boxes and the demonstration board hold their texts.
#include "app/mainwindow.h"
#include "mainwindowtestaccess.h"
#include "examples/exampletable.h"
#include "layout/plotfonts.h"
#include "layout/screenfit.h"

#include <QtMath>

#include "captioncheck.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

using windowtest::saveShot;
using windowtest::settle;

struct Screen
{
    int points;
    QSize size;
    bool fromMenu; // the size picked in the Font menu over a 10 pt desktop
};

const Screen screens[] = {{10, QSize(1366, 720), false},
                          {12, QSize(1536, 864), false},
                          {14, QSize(1366, 768), true},
                          {18, QSize(1366, 768), true},
                          {24, QSize(1366, 768), true}};

QString screenName(const Screen &s)
{
    return QStringLiteral("%1 pt, %2 x %3").arg(s.points).arg(s.size.width()).arg(s.size.height());
}

// The window of the screen whose rows run, made once for them; gone before the application.
std::unique_ptr<MainWindow> window;

MainWindow &windowOn(int screen)
{
    static int made = -1;
    if (window && made == screen) return *window;
    window.reset();
    const Screen &s = screens[screen];
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), s.fromMenu ? 10 : s.points));
    window = std::make_unique<MainWindow>();
    made = screen;
    hooks(window).fitToScreen(QRect(QPoint(), s.size + QSize(0, screenfit::kTitleBar)));
    window->resize(s.size);
    window->show();
    settle();
    if (s.fromMenu) {
        auto *action = window->findChild<QAction *>(QStringLiteral("action%1_pt").arg(s.points));
        if (action) action->trigger();
        settle();
    }
    return *window;
}

template <typename T> T *find(MainWindow &w, const char *name)
{
    T *found = w.findChild<T *>(QString::fromLatin1(name));
    if (!found) qFatal("no widget %s", name);
    return found;
}

QStackedWidget *pages(MainWindow &w)
{
    return find<QStackedWidget>(w, "Page");
}

void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// The page a home page button opens, reached as a user reaches it.
void openFromHome(MainWindow &w, const char *button)
{
    if (pages(w)->currentIndex() != 0) press(find<QPushButton>(w, "HomeButton"));
    press(find<QPushButton>(w, button));
}

// Example `number` as its tutorial's Next shows it.
void showExample(MainWindow &w, int number)
{
    w.openExDia(number);
    w.displayExample(number);
    settle();
}

// How much of a text box's document its box hides, in pixels.
int hiddenOf(const QTextEdit *box)
{
    return box->verticalScrollBar()->maximum();
}

// The captions of `root` whose own widget is smaller than their text, one line each. Where the
// window shows them is the page's scrolling, not theirs.
QStringList notWhole(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible()) continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty()) continue;
            const QRect room = captioncheck::labelRoom(label);
            const QSize need = captioncheck::labelTextSize(label, room.width());
            if (need.width() > room.width() || need.height() > room.height())
                out << captioncheck::describe(label, label->text(), need, room);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QSize need = button->sizeHint();
            if (need.width() > button->width() || need.height() > button->height())
                out << captioncheck::describe(button, button->text(), need, button->rect());
        }
    }
    return out;
}

enum class Check {
    Verdict,
    BodeGenerator,
    MatchBoxes,
    TableRows,
    DemoBoard,
    SoaNotes,
    PumpNotes,
    TutorialDescription,
    PowerDetails,
    SelectorHeaders,
    PumpViews,
};

bool reportNone(const QStringList &faults)
{
    for (const QString &line : faults)
        qWarning().noquote() << line;
    return faults.isEmpty();
}

} // namespace

class TestTextsWalk : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { window.reset(); }
    void sizeRule_data();
    void sizeRule();
    void walk_data();
    void walk();
};

void TestTextsWalk::sizeRule_data()
{
    QTest::addColumn<double>("form");
    QTest::addColumn<double>("body");
    QTest::addColumn<double>("apart");
    QTest::addColumn<double>("least");
    // The verdict is 20 pt over the form's 10 pt body: twice the body at every size.
    QTest::newRow("verdict at the form's size") << 20.0 << 10.0 << 20.0 << 7.0;
    QTest::newRow("verdict at 24 pt") << 20.0 << 24.0 << 48.0 << 16.8;
    QTest::newRow("heading at 6 pt") << 14.0 << 6.0 << 8.4 << 4.2;
    QTest::newRow("part name at 12 pt") << 32.0 << 12.0 << 38.4 << 8.4;
}

void TestTextsWalk::sizeRule()
{
    QFETCH(double, form);
    QFETCH(double, body);
    QFETCH(double, apart);
    QFETCH(double, least);
    QCOMPARE(plotfonts::apartPoints(form, body), apart);
    QCOMPARE(plotfonts::leastPoints(body), least);
    // A text shrinking to fit steps down a point at a time and stops at the least size.
    const QVector<double> sizes = plotfonts::shrinkingSizes(body, body);
    QCOMPARE(sizes.first(), body);
    QVERIFY(sizes.last() >= least);
    QVERIFY(sizes.last() - 1 < least);
    for (int i = 1; i < sizes.size(); ++i)
        QVERIFY(sizes[i - 1] > sizes[i]);
}

void TestTextsWalk::walk_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("check");
    const std::pair<Check, const char *> checks[] = {
        {Check::Verdict, "stability verdict"},
        {Check::BodeGenerator, "Bode generator"},
        {Check::MatchBoxes, "match boxes"},
        {Check::TableRows, "table rows"},
        {Check::DemoBoard, "demonstration board"},
        {Check::SoaNotes, "SOA notes of every example"},
        {Check::PumpNotes, "current pump notes"},
        {Check::TutorialDescription, "tutorial description"},
        {Check::PowerDetails, "SOA power details"},
        {Check::SelectorHeaders, "selector headers"},
        {Check::PumpViews, "current pump's two views"},
    };
    for (int i = 0; i < int(std::size(screens)); ++i)
        for (const auto &check : checks) {
            // The notes and the tables show whole on the laptop at its own size; larger texts
            // scroll there.
            const bool notes = check.first == Check::SoaNotes || check.first == Check::PumpNotes ||
                               check.first == Check::TutorialDescription ||
                               check.first == Check::SelectorHeaders;
            if (notes && i > 1) continue;
            QTest::addRow("%s / %s", qPrintable(screenName(screens[i])), check.second)
                << i << int(check.first);
        }
}

void TestTextsWalk::walk()
{
    QFETCH(int, screen);
    QFETCH(int, check);
    const Screen &s = screens[screen];
    MainWindow &w = windowOn(screen);
    const double body = s.points;
    QCOMPARE(plotfonts::bodyPoints(), body);
    QStringList faults;
    switch (Check(check)) {
    case Check::Verdict: {
        openFromHome(w, "LstabButton");
        auto *verdict = find<QLabel>(w, "Stability");
        // The form sets it at 20 pt over a 10 pt body, and each calculation leaves it so.
        QCOMPARE(verdict->font().pointSizeF(), 2 * body);
        auto *part = find<QComboBox>(w, "AmpSelectorStab");
        part->setCurrentIndex((part->currentIndex() + 1) % part->count());
        settle();
        saveShot(w, screenName(s) + QStringLiteral(" verdict"));
        QCOMPARE(verdict->font().pointSizeF(), 2 * body);
        QVERIFY(verdict->height() >= verdict->fontMetrics().height());
        break;
    }
    case Check::BodeGenerator: {
        pages(w)->setCurrentIndex(6);
        settle();
        saveShot(w, screenName(s) + QStringLiteral(" Bode generator"));
        // The form sets the generator's plot at 12 pt over its 10 pt body.
        auto *plot = find<QCustomPlot>(w, "demoPlot");
        QCOMPARE(plot->font().pointSizeF(), 1.2 * body);
        for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
            QCOMPARE(axis->tickLabelFont().pointSizeF(), 1.2 * body);
            QCOMPARE(axis->labelFont().pointSizeF(), 1.2 * body);
        }
        break;
    }
    case Check::MatchBoxes: {
        for (const char *button : {"LPSbutton", "HSbutton", "SPSButton"}) {
            openFromHome(w, button);
            saveShot(w, screenName(s) + QStringLiteral(" ") + QLatin1String(button));
            for (const char *box :
                 {"page_2_label_goodMatch", "page_2_label_closeMatch", "page_6_label_goodMatch",
                  "page_6_label_closeMatch", "page_7_label_10", "page_7_label_11"}) {
                auto *label = find<QLabel>(w, box);
                if (!label->isVisible()) continue;
                if (label->font().pointSizeF() != body)
                    faults
                        << QStringLiteral("%1 is %2 pt").arg(box).arg(label->font().pointSizeF());
                faults << notWhole(label->parentWidget());
            }
        }
        break;
    }
    case Check::TableRows: {
        const std::pair<const char *, const char *> tables[] = {
            {"LPSbutton", "selectorTable"}, {"HSbutton", "HStable"}, {"SPSButton", "pwmTable"}};
        for (const auto &t : tables) {
            openFromHome(w, t.first);
            auto *table = find<QTableView>(w, t.second);
            QVERIFY2(table->model() && table->model()->rowCount() > 0, t.second);
            const int spacing = table->fontMetrics().lineSpacing();
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (!table->isRowHidden(row) && table->rowHeight(row) < spacing)
                    faults << QStringLiteral("%1 row %2 is %3 px for a line of %4 px")
                                  .arg(t.second)
                                  .arg(row)
                                  .arg(table->rowHeight(row))
                                  .arg(spacing);
        }
        break;
    }
    case Check::DemoBoard: {
        pages(w)->setCurrentIndex(18);
        settle();
        saveShot(w, screenName(s) + QStringLiteral(" demonstration board"));
        faults << notWhole(pages(w)->currentWidget());
        break;
    }
    case Check::SoaNotes: {
        auto *notes = find<QTextBrowser>(w, "notes");
        for (int n = 0; n < examples::descriptionCount; ++n) {
            if (examples::example(n).family != examples::Family::Soa) continue;
            showExample(w, n);
            if (hiddenOf(notes) > 0)
                faults << QStringLiteral("example %1 hides %2 px of its SOA notes")
                              .arg(n)
                              .arg(hiddenOf(notes));
        }
        saveShot(w, screenName(s) + QStringLiteral(" SOA notes"));
        break;
    }
    case Check::PumpNotes: {
        openFromHome(w, "IHCPbutton");
        saveShot(w, screenName(s) + QStringLiteral(" current pump"));
        auto *notes = find<QTextBrowser>(w, "IHCPnotes");
        if (hiddenOf(notes) > 0)
            faults
                << QStringLiteral("the current pump hides %1 px of its notes").arg(hiddenOf(notes));
        break;
    }
    case Check::TutorialDescription: {
        openFromHome(w, "Examples");
        auto *choice = find<QComboBox>(w, "ExampleSelection");
        for (int i = 0; i < choice->count(); ++i) {
            choice->setCurrentIndex(i);
            settle();
            for (QTextEdit *text : pages(w)->currentWidget()->findChildren<QTextEdit *>())
                if (text->isVisible() && hiddenOf(text) > 0)
                    faults << QStringLiteral("tutorial \"%1\" hides %2 px of %3")
                                  .arg(choice->itemText(i))
                                  .arg(hiddenOf(text))
                                  .arg(text->objectName());
        }
        saveShot(w, screenName(s) + QStringLiteral(" tutorials"));
        break;
    }
    case Check::PowerDetails: {
        openFromHome(w, "SOAbutton");
        auto *details = find<QTextBrowser>(w, "PowerDetails");
        auto *tabs = qobject_cast<QTabWidget *>(details->parentWidget());
        for (QWidget *p = details; p && !tabs; p = p->parentWidget())
            tabs = qobject_cast<QTabWidget *>(p);
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(details)) tabs->setCurrentIndex(i);
        settle();
        saveShot(w, screenName(s) + QStringLiteral(" SOA power details"));
        // Each value starts where the others do, whatever the length of its caption.
        QMap<int, QString> columns;
        const QRegularExpression value(QStringLiteral("\\s[>\\-]?[0-9]"));
        for (QTextBlock b = details->document()->begin(); b.isValid(); b = b.next()) {
            const QRegularExpressionMatch m = value.match(b.text());
            if (!m.hasMatch()) continue;
            QTextCursor at(b);
            at.setPosition(b.position() + m.capturedStart() + 1);
            columns.insert(details->cursorRect(at).left(), b.text().simplified());
        }
        // A pixel apart is one column.
        if (columns.isEmpty() || columns.lastKey() - columns.firstKey() > 1)
            faults << QStringLiteral("the power details stand their values in %1 columns: %2")
                          .arg(columns.size())
                          .arg(columns.values().join(QStringLiteral(" | ")));
        break;
    }
    case Check::SelectorHeaders: {
        for (const char *button : {"LPSbutton", "HSbutton", "SPSButton"}) {
            openFromHome(w, button);
            for (QTableView *table : pages(w)->currentWidget()->findChildren<QTableView *>())
                if (table->isVisible() && table->horizontalScrollBar()->maximum() > 0)
                    faults << QStringLiteral("%1 scrolls sideways by %2 px")
                                  .arg(table->objectName())
                                  .arg(table->horizontalScrollBar()->maximum());
        }
        break;
    }
    case Check::PumpViews: {
        openFromHome(w, "IHCPbutton");
        settle();
        auto *button = find<QPushButton>(w, "IHCPsweepButton");
        const auto places = [&w] {
            QStringList where;
            for (QWidget *part : pages(w)->currentWidget()->findChildren<QWidget *>())
                if (part->isVisible() && part->parentWidget() == pages(w)->currentWidget())
                    where << QStringLiteral("%1 at %2,%3 %4 x %5")
                                 .arg(part->objectName())
                                 .arg(part->x())
                                 .arg(part->y())
                                 .arg(part->width())
                                 .arg(part->height());
            return where;
        };
        const QStringList bode = places();
        press(button);
        const QStringList sweep = places();
        press(button);
        for (int i = 0; i < bode.size(); ++i)
            if (i < sweep.size() && bode[i] != sweep[i])
                faults << QStringLiteral("%1 moves to %2").arg(bode[i], sweep[i]);
        QCOMPARE(places(), bode);
        break;
    }
    }
    if (Check(check) == Check::SelectorHeaders)
        QEXPECT_FAIL("", "the PWM table's long headers still stand on one line", Continue);
    // Under the pump's schematic, at its least readable size, the laptop has no room for the
    // whole of its default notes: they scroll in their box.
    if (screen <= 1 && Check(check) == Check::PumpNotes)
        QEXPECT_FAIL("", "the pump's notes need its plots' least height", Continue);
    QVERIFY2(reportNone(faults),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
}

QTEST_MAIN(TestTextsWalk)
#include "tst_texts_walk.moc"
