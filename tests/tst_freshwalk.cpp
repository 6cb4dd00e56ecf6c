// What a page shows depends on its inputs alone, not on the way the user came there. A window is
// walked (fields typed and left, part and mode choices, examples, Font-menu changes, page and
// tab switches, resizes, designs opened, dialogs cancelled), and at each checkpoint the page it
// shows is compared with a window that opens the design the walked one has just saved: every
// named text, field, button, table and plot curve of the page (schematics are plots too).
#include "app/window.h"
#include "layout/schematicview.h"
#include "values/engvalues.h"
#include "mainwindowtestaccess.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QMap>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString number(double v)
{
    return std::isfinite(v) ? QString::number(v, 'g', 9) : QStringLiteral("nonfinite");
}

// A plot as its user sees it: each curve's points, each text and the axes' ranges and labels.
QString plotPrint(QCustomPlot *plot)
{
    QStringList parts;
    for (int i = 0; i < plot->graphCount(); ++i) {
        const QCPGraph *g = plot->graph(i);
        QStringList points;
        for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it)
            points << number(it->key) + QLatin1Char(',') + number(it->value);
        parts << QStringLiteral("graph %1 \"%2\" %3 %4 [%5]")
                     .arg(i)
                     .arg(g->name())
                     .arg(g->visible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                     .arg(g->pen().color().name(), points.join(QLatin1Char(' ')));
    }
    // Each text where its page put it: a label moved clear of the drawing where it is shown.
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *text = qobject_cast<QCPItemText *>(plot->item(i)))
            parts << QStringLiteral("text \"%1\" %2 at %3,%4")
                         .arg(text->text(), text->color().name(), number(schem::anchorOf(text).x()),
                              number(schem::anchorOf(text).y()));
    }
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2}) {
        if (axis->visible())
            parts << QStringLiteral("axis \"%1\" %2..%3")
                         .arg(axis->label(), number(axis->range().lower),
                              number(axis->range().upper));
    }
    return parts.join(QLatin1Char('\n'));
}

QString tablePrint(QTableView *view)
{
    QStringList rows;
    const QAbstractItemModel *model = view->model();
    if (!model) return QString();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->isRowHidden(r)) continue;
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('\n'));
}

// Whether the user sees a widget on its page, or sees it by choosing a tab.
bool seen(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w; p && p != page; p = p->parentWidget()) {
        if (!p->isHidden()) continue;
        const QWidget *stack = p->parentWidget();
        if (!stack || !qobject_cast<const QTabWidget *>(stack->parentWidget())) return false;
    }
    return true;
}

QString stateOf(const QWidget *w)
{
    return w->isEnabled() ? QStringLiteral(" [enabled]") : QStringLiteral(" [disabled]");
}

// What one widget shows; empty for a widget that shows nothing of its own.
QString shown(QWidget *w)
{
    if (auto *plot = qobject_cast<QCustomPlot *>(w)) return plotPrint(plot) + stateOf(w);
    if (auto *table = qobject_cast<QTableView *>(w)) return tablePrint(table) + stateOf(w);
    if (auto *text = qobject_cast<QTextEdit *>(w)) return text->toPlainText() + stateOf(w);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() && !label->pixmap(Qt::ReturnByValue).isNull())
            return QStringLiteral("picture") + stateOf(w);
        return QLatin1Char('"') + label->text() + QStringLiteral("\" ") +
               label->palette().color(QPalette::WindowText).name() + stateOf(w);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return QLatin1Char('"') + edit->text() + QStringLiteral("\" ") +
               edit->palette().color(QPalette::Text).name() + stateOf(w);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return QLatin1Char('"') + combo->currentText() + QLatin1Char('"') + stateOf(w);
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value()) + stateOf(w);
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (!box->isCheckable()) return QString();
        return (box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked")) +
               stateOf(w);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return QLatin1Char('"') + button->text() + QStringLiteral("\" ") +
               (button->isCheckable() ? (button->isChecked() ? QStringLiteral("checked")
                                                             : QStringLiteral("unchecked"))
                                      : QString()) +
               stateOf(w);
    return QString();
}

// Every named widget of a page and what it shows.
QMap<QString, QString> pagePrint(QWidget *page)
{
    QMap<QString, QString> figures;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // A tab bar's scroll buttons are the bar's own, and follow its width.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            qobject_cast<QTabBar *>(w->parentWidget()) || !seen(w, page))
            continue;
        const QString s = shown(w);
        if (!s.isEmpty()) figures.insert(w->objectName(), s);
    }
    return figures;
}

// The first line where two prints part, for a readable failure.
QString whereTheyPart(const QString &a, const QString &b)
{
    if (a.size() + b.size() < 600)
        return QStringLiteral("\n      walked: %1\n      fresh:  %2").arg(a, b);
    const QStringList la = a.split(QLatin1Char('\n'));
    const QStringList lb = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QString x = la.value(i), y = lb.value(i);
        if (x != y)
            return QStringLiteral("line %1 of %2/%3:\n      walked: %4\n      fresh:  %5")
                .arg(i + 1)
                .arg(la.size())
                .arg(lb.size())
                .arg(x.left(300), y.left(300));
    }
    return QString();
}

QStringList differences(const QMap<QString, QString> &walked, const QMap<QString, QString> &fresh)
{
    QStringList out;
    QStringList names = walked.keys() + fresh.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString &name : names) {
        const QString a = walked.value(name), b = fresh.value(name);
        if (a != b) out << QStringLiteral("  %1: %2").arg(name, whereTheyPart(a, b));
    }
    return out;
}

QAction *fontAction(Window &w, int points)
{
    return w.findChild<QAction *>(QStringLiteral("action%1_pt").arg(points));
}

void change(QWidget *input, const QString &value)
{
    windowtest::changeAsUser(input, value);
}

// Goes to a page as its user does: home, the page's button, and the wizard's Next buttons.
void goTo(Window &w, int index)
{
    if (w.ui->Page->currentIndex() == index) return;
    static const char *const buttons[] = {nullptr,           "LPSbutton",        "SOAbutton",
                                          nullptr,           "LstabButton",      "IHCPbutton",
                                          nullptr,           "HSbutton",         "SPSButton",
                                          "PWMPowerButton",  "ThreePhaseButton", "Examples",
                                          "FilterButton",    "PWMControlButton", "PWMControlButton",
                                          "PWMControlButton"};
    const char *button = index >= 0 && index < 16 ? buttons[index] : nullptr;
    if (!button) {
        w.ui->Page->setCurrentIndex(index);
        return;
    }
    w.ui->HomeButton->click();
    w.findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
    if (index >= 14) w.findChild<QAbstractButton *>(QStringLiteral("NexttoStep2"))->click();
    if (index >= 15) w.findChild<QAbstractButton *>(QStringLiteral("NexttoStep3"))->click();
}

// Brings the page and the tabs that hold a widget to the front, as the user does to reach it.
void reveal(Window &w, QWidget *widget)
{
    for (QWidget *p = widget; p && p != &w; p = p->parentWidget()) {
        if (p->parentWidget() == w.ui->Page) goTo(w, w.ui->Page->indexOf(p));
    }
    for (QWidget *p = widget; p && p != &w; p = p->parentWidget()) {
        QWidget *holder = p->parentWidget();
        if (!holder) break;
        if (auto *stack = qobject_cast<QStackedWidget *>(holder)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
        }
    }
}

// Answers every modal dialog the walk opens with Cancel (or Escape), as its user may.
class CancelDialogs
{
public:
    CancelDialogs()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A long computation's progress is waited for, not cancelled: a cancelled refresh
            // keeps its page's figures before it, and says so.
            if (dialog && !qobject_cast<QProgressDialog *>(dialog)) {
                ++cancelled;
                dialog->reject();
            }
        });
        timer.start();
    }
    int cancelled = 0;

private:
    QTimer timer;
};

} // namespace

class TestFreshWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hiddenPagesAtStartUpShowTheirDesign();
    void pathsShowWhatAFreshWindowShows_data();
    void pathsShowWhatAFreshWindowShows();
    void seededWalk();

private:
    std::unique_ptr<Window> walked;    // every step the user takes
    std::unique_ptr<Window> reference; // only ever opens what the walked one saved
    QTemporaryDir folder;
    int saves = 0;
    int points = 0; // the Font menu's size, 0 while none was chosen
    QSize size{1366, 720};

    void makeWindow(std::unique_ptr<Window> &w);
    // Saves the walked window's design, opens it in `fresh` (the reference when null) and
    // returns where the walked window's page differs from it.
    QStringList compareWithFresh(Window *fresh = nullptr);
    void step(const QString &what);
    // A step the user could take now, drawn at random; empty when the draw found none.
    QString drawStep(QRandomGenerator &random);
    // Fields typed a text that cannot be used, and the text they had before.
    QHash<QString, QString> badFields;
};

void TestFreshWalk::makeWindow(std::unique_ptr<Window> &w)
{
    w = makeMainWindow();
    w->resize(size);
    w->show();
    windowtest::settle();
}

void TestFreshWalk::initTestCase()
{
    QVERIFY(folder.isValid());
    windowtest::failOnUnboundSlots();
    makeWindow(walked);
    makeWindow(reference);
    QApplication::setActiveWindow(walked.get());
}

void TestFreshWalk::cleanupTestCase()
{
    walked.reset();
    reference.reset();
}

QStringList TestFreshWalk::compareWithFresh(Window *fresh)
{
    Window &f = fresh ? *fresh : *reference;
    const QString path = folder.filePath(QStringLiteral("walk%1.kwd").arg(++saves));
    walked->fileName = path;
    walked->hasFileName = true;
    if (!walked->saveEntries(false)) return {QStringLiteral("the design could not be saved")};
    f.fileName = path;
    f.openFile();
    windowtest::settle();
    QWidget *page = walked->ui->Page->currentWidget();
    QWidget *freshPage = f.ui->Page->currentWidget();
    if (page->objectName() != freshPage->objectName())
        return {QStringLiteral("  the fresh window shows %1").arg(freshPage->objectName())};
    QMap<QString, QString> a = pagePrint(page), b = pagePrint(freshPage);
    return differences(a, b);
}

// One step, as text: "page=N", "example=N", "font=N", "size=WxH", "open=N" (the design of the
// Nth save), or "name=value" changing an input.
void TestFreshWalk::step(const QString &what)
{
    const int equals = what.indexOf(QLatin1Char('='));
    const QString key = what.left(equals);
    const QString value = what.mid(equals + 1);
    if (key == QLatin1String("page")) {
        goTo(*walked, value.toInt());
    } else if (key == QLatin1String("example")) {
        walked->loadExample(value.toInt());
    } else if (key == QLatin1String("font")) {
        points = value.toInt();
        fontAction(*walked, points)->trigger();
        fontAction(*reference, points)->trigger();
    } else if (key == QLatin1String("size")) {
        const QStringList wh = value.split(QLatin1Char('x'));
        size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
        walked->resize(size);
        reference->resize(size);
    } else if (key == QLatin1String("home")) {
        walked->ui->HomeButton->click();
        walked->findChild<QAbstractButton *>(value)->click();
    } else if (key == QLatin1String("cancel")) {
        // The file dialog answered with Cancel by the dialog watch.
        walked->findChild<QAction *>(value)->trigger();
    } else if (key == QLatin1String("open")) {
        walked->fileName = folder.filePath(QStringLiteral("walk%1.kwd").arg(value));
        walked->openFile();
    } else {
        QWidget *input = walked->findChild<QWidget *>(key);
        QVERIFY2(input, qPrintable(what));
        reveal(*walked, input);
        // On a sheet the user has not turned to, the input is out of reach.
        if (input->isVisible() && input->isEnabled()) change(input, value);
    }
    windowtest::settle();
}

void TestFreshWalk::hiddenPagesAtStartUpShowTheirDesign()
{
    // Read before any visit: a page computed at start-up holds what its own design gives.
    std::unique_ptr<Window> started, opened;
    makeWindow(started);
    makeWindow(opened);
    QApplication::setActiveWindow(walked.get());
    const QString path = folder.filePath(QStringLiteral("startup.kwd"));
    started->fileName = path;
    started->hasFileName = true;
    QVERIFY(started->saveEntries(false));
    opened->fileName = path;
    opened->openFile();
    windowtest::settle();
    for (const int page : {9, 12}) {
        QVERIFY(started->ui->Page->currentIndex() != page);
        const QStringList diff = differences(pagePrint(started->ui->Page->widget(page)),
                                             pagePrint(opened->ui->Page->widget(page)));
        QVERIFY2(diff.isEmpty(),
                 qPrintable(QStringLiteral("page %1:\n").arg(page) + diff.join(QLatin1Char('\n'))));
    }
}

void TestFreshWalk::pathsShowWhatAFreshWindowShows_data()
{
    QTest::addColumn<QStringList>("steps");
    // The first row sees the window as it starts.
    QTest::newRow("start-up, PWM power page") << QStringList{"home=PWMPowerButton"};
    QTest::newRow("control Vs typed back to a number")
        << QStringList{"page=14", "SConVs=x", "SConVs=60"};
    QTest::newRow("control notes after example 73") << QStringList{"example=73", "page=14"};
    // Step 2's notes are the validation's, whether the loop was computed by an open or not.
    QTest::newRow("control input range beyond any number in step 2")
        << QStringList{"page=14", "SConVinMin=-1e308", "SConVinMax=1e308"};
    QTest::newRow("control Vcc beyond any number in step 2")
        << QStringList{"page=14", "SConVcc=1e400"};
    QTest::newRow("control Vs unreadable in step 2") << QStringList{"page=14", "SConVs=abc"};
    QTest::newRow("power page after example 75")
        << QStringList{"example=75", "home=PWMPowerButton"};
    QTest::newRow("control schematic drawn anew") << QStringList{"page=15", "SConHideBlocks="};
    QTest::newRow("pole calculator after example 8")
        << QStringList{"home=LstabButton", "RCPCR1=abc", "example=8"};
    QTest::newRow("filter load kind after example 70")
        << QStringList{"home=FilterButton", "MNbutton=", "filterLoadIsC=", "example=70"};
    QTest::newRow("filter Vs beyond the part's")
        << QStringList{"home=FilterButton", "filterVs=480"};
    QTest::newRow("filter notes of the ladder and of the matching network")
        << QStringList{"home=FilterButton", "filterR_L=abc", "MNbutton=", "filterRload=-1"};
    QTest::newRow("filter schematic after an L load edit")
        << QStringList{"home=FilterButton", "filterLload=2m"};
    QTest::newRow("filter schematic after a load-kind button")
        << QStringList{"home=FilterButton", "filterLoadIsC="};
    QTest::newRow("SOA load typed bad and back")
        << QStringList{"home=SOAbutton", "SOA_Rload=1k", "SOA_Rload=abc", "SOA_Rload=1k"};
    // A flat waveform has no span of its own to scale its axis by.
    QTest::newRow("SOA flat current after example 15")
        << QStringList{"home=SOAbutton", "example=15", "SOAdisplayCycles=3", "SOAdisplayTab=1"};
    QTest::newRow("SOA flat current after a large one")
        << QStringList{"example=16", "example=15", "home=SOAbutton"};
    // Fields that do not count (their group off, another fan shape) show no mark of a text they
    // held when they did, nor of a unit change.
    QTest::newRow("heatsink size typed bad, constraints off, metric") << QStringList{
        "home=HSbutton", "HSconstCheckBox=", "HSH=abc", "HSL=-2", "HSconstCheckBox=", "HSmetric="};
    QTest::newRow("heatsink fan typed bad, forced flow off, English") << QStringList{
        "home=HSbutton", "HSfluidCheckBox=", "HSfanDia=abc", "HSfluidCheckBox=", "HSenglish="};
    QTest::newRow("heatsink sizes back in a unit change") << QStringList{
        "home=HSbutton", "HSconstCheckBox=", "HSH=2", "HSmetric=", "HSconstCheckBox="};
    QTest::newRow("PWM power schematic at 6 pt") << QStringList{"home=PWMPowerButton", "font=6"};
    // Another page's example that writes the page's inputs: the schematic too is one amplifier's.
    QTest::newRow("SOA bridge cleared by the pump's last example")
        << QStringList{"home=SOAbutton", "BridgeCheckBox=", "example=84", "home=SOAbutton"};
    QTest::newRow("linear selector's slew rate read, then the frequency")
        << QStringList{"home=LPSbutton", "LPSSRButton=", "LPSFreqButton="};
    QTest::newRow("SOA custom case temperature typed bad, then off") << QStringList{
        "home=SOAbutton", "custTempCheckBox=", "custTempLine=abc", "custTempCheckBox="};
    QTest::newRow("stability host gain typed bad, composite off") << QStringList{
        "home=LstabButton", "compositeCheckBox=", "hostAOL=abc", "compositeCheckBox="};
}

void TestFreshWalk::pathsShowWhatAFreshWindowShows()
{
    QFETCH(QStringList, steps);
    for (const QString &s : steps)
        step(s);
    windowtest::saveShot(*walked, QStringLiteral("walk ") + QTest::currentDataTag());
    const QStringList diff = compareWithFresh();
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after %1, page %2 differs:\n%3")
                                            .arg(steps.join(QStringLiteral(", ")))
                                            .arg(walked->ui->Page->currentIndex())
                                            .arg(diff.join(QLatin1Char('\n')))));
}

QString TestFreshWalk::drawStep(QRandomGenerator &random)
{
    const auto pick = [&random](const auto &list) { return list.at(random.bounded(list.size())); };
    const int kind = random.bounded(100);
    if (kind < 8) {
        return QStringLiteral("example=%1").arg(random.bounded(96));
    } else if (kind < 16) {
        static const QStringList buttons = {"LPSbutton",      "SOAbutton",        "LstabButton",
                                            "IHCPbutton",     "HSbutton",         "SPSButton",
                                            "PWMPowerButton", "ThreePhaseButton", "Examples",
                                            "FilterButton",   "PWMControlButton"};
        return QStringLiteral("home=") + pick(buttons);
    } else if (kind < 24) {
        QList<QTabWidget *> tabs;
        for (QTabWidget *t : walked->ui->Page->currentWidget()->findChildren<QTabWidget *>())
            if (t->isVisible() && !t->objectName().isEmpty()) tabs << t;
        if (tabs.isEmpty()) return QString();
        QTabWidget *t = pick(tabs);
        return t->objectName() + QLatin1Char('=') + QString::number(random.bounded(t->count()));
    } else if (kind < 29) {
        static const QList<int> sizes = {6, 8, 10, 12, 14, 18, 20, 24};
        return QStringLiteral("font=%1").arg(pick(sizes));
    } else if (kind < 33) {
        static const QStringList sizes = {"1366x720", "1536x864", "1100x650", "1900x1000"};
        return QStringLiteral("size=") + pick(sizes);
    } else if (kind < 37) {
        if (saves == 0) return QString();
        return QStringLiteral("open=%1").arg(1 + random.bounded(saves));
    } else if (kind < 40) {
        return QStringLiteral("cancel=") +
               (random.bounded(2) ? QStringLiteral("actionOpen") : QStringLiteral("actionSave_As"));
    } else if (kind < 55 && !badFields.isEmpty()) {
        // A text that could not be used, typed back to what it was.
        const QString name = pick(badFields.keys());
        return name + QLatin1Char('=') + badFields.take(name);
    }
    QVector<QWidget *> inputs;
    for (const InputGroup *group : hooks(walked).pageInputGroups())
        inputs += group->inputs();
    // The filter page's two sheets.
    for (const char *sheet : {"MNbutton", "orderButton", "useMNvalues"})
        inputs << walked->findChild<QWidget *>(QString::fromLatin1(sheet));
    QWidget *input = pick(inputs);
    if (!input->isEnabled()) return QString();
    const QString name = input->objectName();
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        const QString was = edit->text();
        const double v = eng::parseValue(was);
        const int choice = random.bounded(10);
        if (choice < 3) {
            static const QStringList bad = {"abc", "", "0", "-1", "1e400"};
            badFields.insert(name, was);
            return name + QLatin1Char('=') + pick(bad);
        }
        static const double factors[] = {0.5, 2, 0.1, 10, 1.3, 0.8, -1};
        const double f = factors[random.bounded(7)];
        return name + QLatin1Char('=') +
               (std::isfinite(v) && v != 0 ? QString::number(v * f, 'g', 3) : QStringLiteral("1"));
    }
    if (auto *combo = qobject_cast<QComboBox *>(input)) {
        if (combo->count() == 0) return QString();
        return name + QStringLiteral("=#") + QString::number(random.bounded(combo->count()));
    }
    if (auto *spin = qobject_cast<QSpinBox *>(input))
        return name + QLatin1Char('=') +
               QString::number(spin->minimum() +
                               random.bounded(std::min(spin->maximum() - spin->minimum(), 10) + 1));
    return name + QLatin1Char('=');
}

void TestFreshWalk::seededWalk()
{
    const quint32 seed = qEnvironmentVariableIsSet("AMPWRIGHT_WALK_SEED")
                             ? qEnvironmentVariableIntValue("AMPWRIGHT_WALK_SEED")
                             : 40212u;
    const int steps = qEnvironmentVariableIsSet("AMPWRIGHT_WALK_STEPS")
                          ? qEnvironmentVariableIntValue("AMPWRIGHT_WALK_STEPS")
                          : 300;
    qInfo("walk seed %u, %d steps (AMPWRIGHT_WALK_SEED, AMPWRIGHT_WALK_STEPS)", seed, steps);
    QRandomGenerator random(seed);
    CancelDialogs cancels;
    QStringList path;
    QStringList found;
    // A few checkpoints compare with a window that has never been walked or opened anything but
    // the one design.
    const QList<int> freshAt = {steps / 3, steps - 1};
    for (int i = 0; i < steps; ++i) {
        QString s;
        while (s.isEmpty())
            s = drawStep(random);
        path << s;
        step(s);
        if (QTest::currentTestFailed()) return;
        // A checkpoint every second step, and after every step that writes many inputs at once
        // or re-lays the page: an open costs the reference window a whole recompute.
        static const QStringList wide = {"example=", "open=", "font=", "size="};
        const bool checkpoint = i % 2 == 1 || freshAt.contains(i) ||
                                std::any_of(wide.begin(), wide.end(),
                                            [&s](const QString &w) { return s.startsWith(w); });
        if (!checkpoint) continue;
        std::unique_ptr<Window> fresh;
        if (freshAt.contains(i)) {
            makeWindow(fresh);
            if (points) fontAction(*fresh, points)->trigger();
            QApplication::setActiveWindow(walked.get());
        }
        const QStringList diff = compareWithFresh(fresh.get());
        if (diff.isEmpty()) continue;
        qInfo().noquote()
            << found.size() + 1
            << QStringLiteral("step %1 (%2), page %3 %4, against a %5 window:\n%6\n  the steps "
                              "before: %7")
                   .arg(i)
                   .arg(s)
                   .arg(walked->ui->Page->currentIndex())
                   .arg(walked->ui->Page->currentWidget()->objectName(),
                        fresh ? QStringLiteral("fresh") : QStringLiteral("reference"),
                        diff.join(QLatin1Char('\n')),
                        path.mid(std::max(0, path.size() - 12)).join(QStringLiteral(", ")));
        found << QStringLiteral("step %1").arg(i);
        // Opening its own design brings the walked window back to what its inputs give, so that
        // one fault is reported once.
        walked->openFile();
        windowtest::settle();
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 of %2 pages differ from a fresh window "
                                                        "on the saved design:\n")
                                             .arg(found.size())
                                             .arg(steps) +
                                         found.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestFreshWalk)
#include "tst_freshwalk.moc"
