// The bare main window form, pages 4 (stability), 7 (heatsink selector) and 10 (three-phase
// motor): start states, what the widgets do when worked, style sheets, layout and focus order as
// setupUi leaves them, before any MainWindow code touches a widget. Names, texts and tips are
// tst_form_b's.
#include "ui_mainwindow.h"

#include "formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTest>
#include <qcustomplot.h>

#include <memory>
#include <tuple>

namespace {
using formtest::u8;

// The same three page names as in tst_form_b. focusRingUnbroken walks every descendant of each
// page.
const char *const pageNames[] = {"page_4", "page_6", "page_9"};
} // namespace

// Private inheritance of BuiltForm supplies build, drop, find and the members the slots work on.
class TestFormBStates : public QObject, private formtest::BuiltForm
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void comboItems();
    void tabs_data();
    void tabs();
    void startStates_data();
    void startStates();
    void stabSlider();
    void hsRelaxSteps_data();
    void hsRelaxSteps();
    void radioPartnersReportThroughToggled_data();
    void radioPartnersReportThroughToggled();
    void checkableGroupsGateTheirContents_data();
    void checkableGroupsGateTheirContents();
    void styleSheets_data();
    void styleSheets();
    void heatsinkTable();
    void threePhaseLayout();
    void layoutAtStartSize();
    void focusChains_data();
    void focusChains();
    void focusRingUnbroken();

};

// The form is built once: the rows read it, and the few that work a widget put it back as
// setupUi left it, whether they pass or fail.
void TestFormBStates::initTestCase()
{
    build();
}

void TestFormBStates::cleanupTestCase()
{
    // Runs once, after every slot. Slots that change a widget restore it through a scope guard, so
    // later rows still read the form as setupUi left it.
    drop();
}

void TestFormBStates::comboItems()
{
    // Part lists are filled at run time; the form leaves them empty.
    for (const char *name :
         {"AmpSelectorStab", "hostSelector", "HSpart", "HSpackage", "P3ampSelector"}) {
        auto *c = find<QComboBox>(name);
        QVERIFY(c);
        QVERIFY2(c->count() == 0, name);
        // QComboBox reports -1 as currentIndex while it has no items.
        QCOMPARE(c->currentIndex(), -1);
    }
    auto *comm = find<QComboBox>("P3commType");
    QVERIFY(comm);
    // P3commType is the only combo box filled by the form. QComboBox makes the first item added
    // current, so index 0, "Sinusoidal", is expected.
    QCOMPARE(comm->count(), 3);
    QCOMPARE(comm->itemText(0), QStringLiteral("Sinusoidal"));
    QCOMPARE(comm->itemText(1), QStringLiteral("Trapezoidal"));
    QCOMPARE(comm->itemText(2), QStringLiteral("Six-Step"));
    QCOMPARE(comm->currentIndex(), 0);
}

void TestFormBStates::tabs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("StabilityTab") << "StabilityTab"
                                  << QStringList{"Schematic", "Bode Plots", "R-C Pole Calculators",
                                                 "Composite"};
    QTest::newRow("StabilityTabOutput")
        << "StabilityTabOutput" << QStringList{"Analysis Results", "Advanced"};
    QTest::newRow("P3outputTabs") << "P3outputTabs"
                                  << QStringList{"Schematic", "Power", "Thermal", "Advanced"};
}

void TestFormBStates::tabs()
{
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    auto *t = find<QTabWidget>(name);
    QVERIFY(t);
    QStringList shown;
    // Titles are gathered in tab order, so one list comparison checks their count, text and order
    // together.
    for (int i = 0; i < t->count(); ++i)
        shown << t->tabText(i);
    QCOMPARE(shown, titles);
    // Each tab widget in the table must open on its first tab.
    QCOMPARE(t->currentIndex(), 0);
}

void TestFormBStates::startStates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    // "enabled" is what the user sees: a widget inside an unchecked group box is disabled.
    const QList<std::tuple<const char *, bool, bool>> rows = {
        {"StabInv", true, true},
        {"StabNon", false, true},
        {"CloadButton", true, true},
        {"LloadButton", false, true},
        {"HidePhaseLegend", false, true},
        {"compositeCheckBox", false, true},
        {"HSchoosePart", true, true},
        {"HSchoosePackage", false, true},
        {"HSenglish", true, true},
        {"HSmetric", false, true},
        {"HSconstCheckBox", false, true},
        {"HSfluidCheckBox", false, true},
        {"HSfanCirc", true, false},
        {"HSfanRect", false, false},
        {"P3dispDC", false, true},
        {"P3removeDiode", false, true},
        {"P3removeSwitching", false, true},
    };
    // Rows are tagged by object name; the tuple's second and third fields become the checked and
    // enabled columns.
    for (const auto &r : rows)
        QTest::newRow(std::get<0>(r)) << std::get<0>(r) << std::get<1>(r) << std::get<2>(r);
}

void TestFormBStates::startStates()
{
    QFETCH(QString, name);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // isCheckable is asserted first, because QGroupBox::isChecked returns false for a group box
    // that is not checkable. A row expecting false would otherwise pass unnoticed.
    if (auto *g = qobject_cast<QGroupBox *>(wid)) {
        QVERIFY(g->isCheckable());
        QCOMPARE(g->isChecked(), checked);
    } else {
        // Every row that is not a group box must be a button; a name that resolves to any other
        // class fails at QVERIFY(b).
        auto *b = qobject_cast<QAbstractButton *>(wid);
        QVERIFY(b);
        QCOMPARE(b->isChecked(), checked);
    }
    // isEnabled is false whenever an ancestor is disabled. HSfanCirc and HSfanRect are the only
    // rows expected disabled, and they are disabled only through an enclosing unchecked group.
    QCOMPARE(wid->isEnabled(), enabled);
}

void TestFormBStates::stabSlider()
{
    auto *s = find<QSlider>("StabSlider");
    QVERIFY(s);
    // The guard puts the starting value back when the slot returns. That covers a failing QCOMPARE
    // too, because a failing QCOMPARE returns early.
    const auto restore = qScopeGuard([s, start = s->value()] { s->setValue(start); });
    QCOMPARE(s->orientation(), Qt::Horizontal);
    QCOMPARE(s->minimum(), 0);
    QCOMPARE(s->maximum(), 4);
    QCOMPARE(s->singleStep(), 1);
    QCOMPARE(s->value(), 2);
    // Only five positions exist, whatever is asked of it.
    s->setValue(9);
    QCOMPARE(s->value(), 4);
    s->setValue(-3);
    QCOMPARE(s->value(), 0);
}

void TestFormBStates::hsRelaxSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");
    // Traces with step 5 and range 1 to 99: 10 down one step gives 5; 10 down two steps goes 5
    // then 0, clamped to 1; 95 up one step gives 100, clamped to 99; 10 up one step gives 15.
    QTest::newRow("default down one step") << 10 << -1 << 5;
    QTest::newRow("down two steps stops at the minimum") << 10 << -2 << 1;
    QTest::newRow("up from 95 stops at the maximum") << 95 << 1 << 99;
    QTest::newRow("default up one step") << 10 << 1 << 15;
}

void TestFormBStates::hsRelaxSteps()
{
    QFETCH(int, start);
    QFETCH(int, steps);
    QFETCH(int, expected);
    auto *r = find<QSpinBox>("HSrelax");
    QVERIFY(r);
    // Captures the value before this row changes it; the QCOMPARE below confirms that value is 10.
    const auto restore = qScopeGuard([r, was = r->value()] { r->setValue(was); });
    QCOMPARE(r->minimum(), 1);
    QCOMPARE(r->maximum(), 99);
    QCOMPARE(r->singleStep(), 5);
    QCOMPARE(r->value(), 10);
    r->setValue(start);
    // dir is the sign of steps. The loop counts i toward steps, so steps = -2 makes exactly two
    // stepBy(-1) calls.
    const int dir = steps < 0 ? -1 : 1;
    for (int i = 0; i != steps; i += dir)
        r->stepBy(dir);
    QCOMPARE(r->value(), expected);
}

// The partners without slots of their own rely on the exclusive pair: one toggled(false) of the
// bound button per switch.
void TestFormBStates::radioPartnersReportThroughToggled_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("partner");
    QTest::newRow("inverting mode") << "StabInv"
                                    << "StabNon";
    QTest::newRow("output type") << "CloadButton"
                                 << "LloadButton";
    QTest::newRow("units") << "HSenglish"
                           << "HSmetric";
    QTest::newRow("choose part or package") << "HSchoosePart"
                                            << "HSchoosePackage";
    QTest::newRow("fan shape") << "HSfanCirc"
                               << "HSfanRect";
}

void TestFormBStates::radioPartnersReportThroughToggled()
{
    QFETCH(QString, bound);
    QFETCH(QString, partner);
    auto *b = find<QRadioButton>(bound);
    auto *p = find<QRadioButton>(partner);
    QVERIFY(b && p);
    // Auto-exclusivity groups only sibling buttons, so both buttons must share a parent and the
    // bound one must be autoExclusive.
    QVERIFY(b->autoExclusive() && b->parent() == p->parent());
    // Remembers whichever button was checked at the start, or neither. Rechecking it later
    // unchecks the other through the same exclusivity.
    QAbstractButton *checked = b->isChecked() ? b : p->isChecked() ? p : nullptr;
    const auto restore = qScopeGuard([checked] {
        if (checked) checked->setChecked(true);
    });
    // The spy starts after the state is captured, so it records only the toggle that checking p
    // causes.
    QSignalSpy spy(b, &QAbstractButton::toggled);
    // Every bound button in the table starts checked (see startStates). Checking the partner
    // therefore unchecks it, and it emits exactly one toggled(false).
    p->setChecked(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QVERIFY(!b->isChecked());
}

void TestFormBStates::checkableGroupsGateTheirContents_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("inside");
    QTest::newRow("composite") << "compositeCheckBox"
                               << QStringList{"hostSelector", "hostAOL", "hostPole1", "hostPole2",
                                              "hostPole3"};
    QTest::newRow("size constraints")
        << "HSconstCheckBox" << QStringList{"HSH", "HSL", "HSW", "HSWeight", "HSHunit"};
    QTest::newRow("flow") << "HSfluidCheckBox"
                          << QStringList{"HSlinearFlow", "HSflowDimensions", "HSfanDia",
                                         "HSfanX",       "HSfanY",           "HSvolumeFlow"};
}

void TestFormBStates::checkableGroupsGateTheirContents()
{
    QFETCH(QString, group);
    QFETCH(QStringList, inside);
    auto *g = find<QGroupBox>(group);
    QVERIFY(g);
    // last is the final listed widget when it is a line edit, or null otherwise. For the flow row
    // it is HSvolumeFlow. The guard restores both the group's check state and that field's text.
    auto *last = qobject_cast<QLineEdit *>(find<QWidget>(inside.last()));
    const auto restore =
        qScopeGuard([g, last, checked = g->isChecked(), text = last ? last->text() : QString()] {
            g->setChecked(checked);
            if (last) last->setText(text);
        });
    QSignalSpy clicks(g, &QGroupBox::clicked);
    // Every listed widget starts disabled, because each of these groups starts unchecked.
    for (const QString &n : inside)
        QVERIFY2(!find<QWidget>(n)->isEnabled(), qPrintable(n));

    // Gives the last field a known text, to show later that unchecking the group greys the field
    // out without clearing it.
    if (auto *e = qobject_cast<QLineEdit *>(find<QWidget>(inside.last())))
        e->setText(QStringLiteral("kept"));
    // The user's way to tick the title's check box by keyboard; it emits clicked like a mouse
    // click.
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Space);
    // Exactly one clicked is expected from the key press. The spy is not read again after
    // setChecked below.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(g->isChecked());
    for (const QString &n : inside)
        QVERIFY2(find<QWidget>(n)->isEnabled(), qPrintable(n));

    // setChecked changes the state from code and does not emit clicked.
    g->setChecked(false);
    for (const QString &n : inside)
        QVERIFY2(!find<QWidget>(n)->isEnabled(), qPrintable(n));
    // The text set before the group was checked survives its disabling.
    if (auto *e = qobject_cast<QLineEdit *>(find<QWidget>(inside.last())))
        QCOMPARE(e->text(), QStringLiteral("kept"));
}

void TestFormBStates::styleSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // Style sheets are compared as exact strings, including trailing newlines such as closeMatch's
    // final "\n". Rows with an empty string assert that the widget has no sheet of its own.
    const QList<QPair<const char *, const char *>> rows = {
        {"StabSch", "border-color: rgb(0, 0, 0);"},
        {"Stability", "font: 20pt \"Agency FB\";"},
        {"page_4_label_calcC", "font: 42pt \"Agency FB\";"},
        {"page_4_label_calcF", "font: 42pt \"Agency FB\";"},
        {"page_4_label_calcR", "font: 42pt \"Agency FB\";"},
        {"HSimage", "image: url(:/KestLinear/TK21.jpg);"},
        {"HSName", "font: 20pt \"Agency FB\";"},
        {"HStable", "background-color: rgb(240, 255, 240);\n"
                    "alternate-background-color: rgb(220, 255, 220);"},
        {"page_6_label_goodMatch",
         "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
         "rgba(240, 255, 240, 255), stop:0.495 rgba(240, 255, 240, 255), stop:0.505 rgba(220, "
         "255, 220, 255), stop:1 rgba(220, 255, 220, 255));"},
        {"page_6_label_closeMatch", "background-color: rgb(255, 255, 160);\n"},
        {"P3editMotor", "image: url(:/KestLinear/ThreePhaseEditMotor.png);\n"
                        "background-color: rgb(255, 255, 255);"},
        {"P3editWaveform", "image: url(:/KestLinear/ThreePhaseEditWaveform.png);\n"
                           "background-color: rgb(255, 255, 255);"},
        {"page_4_label_maxStability", ""},
        {"P3TextBrowser", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.first) << r.first << u8(r.second);
}

void TestFormBStates::styleSheets()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    QWidget *wid = find<QWidget>(name);
    QVERIFY(wid);
    // styleSheet returns only the widget's own sheet, not one inherited from a parent, so each row
    // pins the sheet set on that exact widget.
    QCOMPARE(wid->styleSheet(), sheet);
}

void TestFormBStates::heatsinkTable()
{
    auto *t = find<QTableView>("HStable");
    QVERIFY(t);
    QVERIFY(t->alternatingRowColors());
    // With no edit triggers and no selection mode, the table is read-only and cannot be selected.
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectItems);
    QVERIFY(t->isSortingEnabled());
    QVERIFY(!t->isCornerButtonEnabled());
    QCOMPARE(t->textElideMode(), Qt::ElideMiddle);
    QCOMPARE(t->gridStyle(), Qt::SolidLine);
    QCOMPARE(t->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContents);
    QCOMPARE(t->defaultDropAction(), Qt::IgnoreAction);
    QCOMPARE(t->horizontalHeader()->defaultSectionSize(), 120);
    QVERIFY(!t->verticalHeader()->stretchLastSection());
    QVERIFY(!t->model()); // the selector brings its own model

    auto *name = find<QLabel>("HSName");
    QVERIFY(name->openExternalLinks());
    QCOMPARE(name->alignment(), Qt::Alignment(Qt::AlignCenter));
    auto *image = find<QLabel>("HSimage");
    QCOMPARE(image->frameShape(), QFrame::NoFrame);
    QCOMPARE(image->alignment(), Qt::Alignment(Qt::AlignCenter));
    for (const char *swatch : {"page_6_label_goodMatch", "page_6_label_closeMatch"}) {
        auto *l = find<QLabel>(swatch);
        // A line of its font for each of the table's two row colours, at any font.
        QCOMPARE(l->property("leastSizeInLines").toSizeF(), QSizeF(0, 2));
        // QWIDGETSIZE_MAX means the label's height is not capped.
        QCOMPARE(l->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(l->frameShape(), QFrame::StyledPanel);
        QCOMPARE(l->alignment(), Qt::Alignment(Qt::AlignCenter));
    }
    // At start HSpackage is disabled and HSpart enabled, while HSchoosePart is the checked radio
    // button.
    QVERIFY(!find<QComboBox>("HSpackage")->isEnabled());
    QVERIFY(find<QComboBox>("HSpart")->isEnabled());
    // Masking with AlignHCenter accepts any alignment that centres horizontally, whatever its
    // vertical flag.
    for (const char *g :
         {"HSconstCheckBox", "HSfluidCheckBox", "HSflowDimensions", "page_6_groupBox_units"})
        QVERIFY2(find<QGroupBox>(g)->alignment() & Qt::AlignHCenter, g);
    // page_6_groupBox_legend is the one group box on the page expected not to be centred.
    QVERIFY(!(find<QGroupBox>("page_6_groupBox_legend")->alignment() & Qt::AlignHCenter));
}

void TestFormBStates::threePhaseLayout()
{
    // The six graph slots are numbered from top to bottom, in a column as wide as the group.
    auto *grid = qobject_cast<QGridLayout *>(find<QGroupBox>("groupBox_4")->layout());
    QVERIFY(grid);
    auto *stack = find<QWidget>("P3graphStack");
    // cellIn's result for the stack must span every column of groupBox_4's grid and lie in a row
    // above the download button's.
    QCOMPARE(formtest::cellIn(grid, stack).columnSpan, grid->columnCount());
    QVERIFY(formtest::cellIn(grid, stack).row <
            formtest::cellIn(grid, find<QWidget>("P3downloadPWL")).row);
    int lastIndex = -1;
    // The layout index must rise strictly from P3graph0 to P3graph5. lastIndex starts at -1 so
    // index 0 passes, and a graph missing from that layout gives -1 and fails.
    for (int k = 0; k < 6; ++k) {
        auto *g = find<QCustomPlot>(QStringLiteral("P3graph%1").arg(k));
        QVERIFY(g);
        const int index = stack->layout()->indexOf(g);
        QVERIFY(index > lastIndex);
        lastIndex = index;
    }
    // The minimum-heatsink row is shown by the form; the page's set-up hides it.
    for (const char *n : {"label_318", "P3minHS", "label_328"})
        QVERIFY(!find<QWidget>(n)->isHidden());

    // Both picture buttons must use 20-point "Agency FB", a base size of 40 by 30, and be neither
    // checkable nor flat.
    for (const char *n : {"P3editMotor", "P3editWaveform"}) {
        auto *b = find<QPushButton>(n);
        QCOMPARE(b->font().family(), QStringLiteral("Agency FB"));
        QCOMPARE(b->font().pointSize(), 20);
        QCOMPARE(b->baseSize(), QSize(40, 30));
        QVERIFY(!b->isCheckable());
        QVERIFY(!b->isFlat());
    }
    // The flat holder group has no vertical spacing and zero margins.
    auto *holder = find<QGroupBox>("P3editMotor2");
    QVERIFY(holder->isFlat());
    auto *hg = qobject_cast<QGridLayout *>(holder->layout());
    QVERIFY(hg);
    QCOMPARE(hg->verticalSpacing(), 0);
    QCOMPARE(hg->contentsMargins(), QMargins(0, 0, 0, 0));
}

// At the window's start size the right column of the stability page stays narrow, the plots
// get real room, and nothing collapses.
void TestFormBStates::layoutAtStartSize()
{
    // Shown and laid out: a form of its own, so that the other tests keep reading one that was
    // never shown.
    std::unique_ptr<QMainWindow> sharedWindow = std::move(w);
    // The shared pair is moved aside, and the guard moves it back on return, pass or fail.
    // Overwriting the unique_ptrs then destroys the window built here.
    std::unique_ptr<Ui_MainWindow> sharedForm = std::move(ui);
    w.reset(new QMainWindow);
    ui.reset(new Ui_MainWindow);
    formtest::setUp(*ui, w.get());
    const auto restore = qScopeGuard([&] {
        ui = std::move(sharedForm);
        w = std::move(sharedWindow);
    });

    // 1230 by 691 is the start size every height and width bound below is checked at.
    w->resize(1230, 691);
    w->show();
    // Geometry is only real once the window is exposed. Without this wait, widths and heights
    // could still be their unlaid-out values.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // Index 4 is the stability page (see pageIndex). processEvents lets the layout settle before
    // sizes are read.
    ui->Page->setCurrentIndex(4);
    QApplication::processEvents();
    // Narrow beside the schematic, and no narrower than its texts at larger fonts.
    const int column = find<QWidget>("StabilityTab")->width() / 2;
    for (const char *n : {"AmpSelectorStab", "StabilityTabOutput", "StabTutorial"})
        QVERIFY2(find<QWidget>(n)->width() < column, n);
    QVERIFY(find<QWidget>("StabilityTab")->width() > 700);
    QVERIFY(find<QWidget>("StabSch")->height() > 250);
    find<QTabWidget>("StabilityTab")->setCurrentIndex(1);
    QApplication::processEvents();
    // As wide as its caption.
    auto *phase = find<QWidget>("phaseButton");
    // The button must be exactly as wide as its size hint, neither stretched nor squeezed.
    QCOMPARE(phase->width(), phase->sizeHint().width());
    QVERIFY(find<QWidget>("GainPlot")->height() > 150);

    // The heatsink table adjusts to its contents; a full catalog must not squeeze the curve.
    QStandardItemModel catalog(80, 8);
    ui->HStable->setModel(&catalog);
    ui->Page->setCurrentIndex(7);
    QApplication::processEvents();
    QVERIFY(find<QWidget>("HSplot")->height() >= 150);
    QVERIFY(find<QWidget>("HStable")->height() >= 90);
    QVERIFY(find<QWidget>("HSimage")->height() >= 100);
    // Sizes at the start size are kept, so the growth after the resize can be measured.
    const int tableAtStart = find<QWidget>("HStable")->height();
    const int plotAtStart = find<QWidget>("HSplot")->height();
    w->resize(1600, 1000);
    QApplication::processEvents();
    // At 1600 by 1000 the table must grow by more than 50 pixels, while the plot must not shrink.
    QVERIFY(find<QWidget>("HStable")->height() > tableAtStart + 50);
    QVERIFY(find<QWidget>("HSplot")->height() >= plotAtStart);
    // The view is detached before catalog, a local, goes out of scope.
    ui->HStable->setModel(nullptr);
    // Back to the start size, so the three-phase page is measured at the same size as the
    // stability page.
    w->resize(1230, 691);
    QApplication::processEvents();

    // Index 10 is the three-phase motor page.
    ui->Page->setCurrentIndex(10);
    QApplication::processEvents();
    for (int k = 0; k < 6; ++k)
        QVERIFY(find<QWidget>(QStringLiteral("P3graph%1").arg(k))->height() >= 60);
    // The picture buttons keep their own height; the tabs below them take the rest.
    auto *editMotor = find<QWidget>("P3editMotor");
    QCOMPARE(editMotor->height(), editMotor->sizeHint().height());
}

void TestFormBStates::focusChains_data()
{
    QTest::addColumn<QStringList>("order");
    // The names must occur in this relative order along nextInFocusChain, not necessarily next to
    // each other.
    QTest::newRow("three-phase page, then the home button")
        << QStringList{"P3ampSelector",     "P3Vs",           "P3Vcc",        "P3Fsw",
                       "P3useMaxVs",        "P3useTypVcc",    "P3useMaxFsw",  "P3commType",
                       "P3editMotor",       "P3editWaveform", "P3outputTabs", "P3Tambient",
                       "P3heatsink",        "P3TIM",          "P3dispDC",     "P3removeDiode",
                       "P3removeSwitching", "P3TextBrowser",  "P3startTime",  "P3endTime",
                       "P3downloadPWL",     "HomeButton"};
    QTest::newRow("stability inputs") << QStringList{
        "AmpSelectorStab", "StabInv",   "StabNon",     "CloadButton",  "LloadButton", "StabSlider",
        "StabAuto",        "RCPCR1",    "RCPCF1",      "RCPCR2",       "RCPCC2",      "RCPCF3",
        "RCPCC3",          "R_ISO_R",   "R_ISO_I",     "hostSelector", "hostAOL",     "hostPole1",
        "hostPole2",       "hostPole3", "StabTutorial"};
    QTest::newRow("heatsink inputs")
        << QStringList{"HSchoosePart", "HSpart",      "HSchoosePackage", "HSpackage",
                       "HSrtheta",     "HSenglish",   "HSmetric",        "HSH",
                       "HSL",          "HSW",         "HSWeight",        "HSrelax",
                       "HStable",      "HSsortPrice", "HSreset",         "HSfanCirc",
                       "HSfanDia",     "HSfanRect",   "HSfanX",          "HSfanY"};
}

void TestFormBStates::focusChains()
{
    QFETCH(QStringList, order);
    QWidget *first = find<QWidget>(order.first());
    QVERIFY(first);
    QList<QWidget *> chain;
    QWidget *cur = first;
    // The walk collects the whole chain from the first name until it returns to it or reaches
    // null. The chain holds every widget in it, including ones that never take focus.
    do {
        chain << cur;
        cur = cur->nextInFocusChain();
    } while (cur && cur != first && chain.size() < 5000);
    int last = -1;
    for (const QString &n : order) {
        // A tab widget takes focus through its tab bar.
        QWidget *wid = find<QWidget>(n);
        if (wid->focusProxy()) wid = wid->focusProxy();
        // indexOf gives -1 for a widget not in the chain, which can never exceed last. Each name
        // must sit strictly after the one before it.
        const int at = chain.indexOf(wid);
        QVERIFY2(at > last, qPrintable(n));
        last = at;
    }
}

// Tab must be able to leave every page: reordering a chain around compound widgets can cut a
// loop out of the window's focus ring, trapping the keyboard inside a few fields.
void TestFormBStates::focusRingUnbroken()
{
    QSet<QWidget *> ring;
    QWidget *cur = ui->HomeButton;
    do {
        ring.insert(cur);
        cur = cur->nextInFocusChain();
    } while (cur && cur != ui->HomeButton && ring.size() < 100000);
    // The walk from HomeButton must come back to HomeButton; a walk that ends on null leaves cur
    // unequal and fails.
    QCOMPARE(cur, static_cast<QWidget *>(ui->HomeButton));
    // Every descendant of the three pages must lie on that ring, so no widget sits in a loop cut
    // off from it.
    for (const char *page : pageNames)
        for (QWidget *wid : find<QWidget>(page)->findChildren<QWidget *>())
            QVERIFY2(ring.contains(wid), qPrintable(wid->objectName()));
}

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestFormBStates)
#include "tst_form_b_states.moc"
