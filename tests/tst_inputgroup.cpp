// A page's input group: which changes recompute, and how many times. A recompute the user did not
// ask for (a page setting its own fields) or one missed (a refilled part list) changes what the
// page shows; one run twice doubles the work of every edit.
#include "pagekit/inputgroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

// A window whose member answers one input in place of the group's recompute, as MainWindow's
// handlers do.
class HandlerWindow : public QObject
{
    Q_OBJECT

public:
    int handlerRuns = 0;
    void ownFieldLeft() { ++handlerRuns; }
};

class TestInputGroup : public QObject
{
    Q_OBJECT

private slots:
    void programmaticChangesDoNotRecompute_data();
    void programmaticChangesDoNotRecompute();
    void refilledListUnderTheSameIndexRecomputes();
    void inputWithAHandlerRunsItAlone();
    void pageRecordDecides();
};

void TestInputGroup::programmaticChangesDoNotRecompute_data()
{
    QTest::addColumn<bool>("combo");
    QTest::newRow("combo box: index set by the page") << true;
    QTest::newRow("group box: checked by the page") << false;
}

// A page that sets its own inputs (an example, a design file) recomputes once, itself, after it
// has set them all: the group answers only the user's own signals.
void TestInputGroup::programmaticChangesDoNotRecompute()
{
    QFETCH(bool, combo);
    QObject window;
    QComboBox list;
    list.addItems({"A", "B", "C"});
    QGroupBox box;
    box.setCheckable(true);
    box.setChecked(false);
    int runs = 0;
    InputGroup group;
    group.bind(&window, {combo ? static_cast<QWidget *>(&list) : &box}, [&runs] { ++runs; });
    group.start();

    if (combo)
        list.setCurrentIndex(2);
    else
        box.setChecked(true);
    QCOMPARE(runs, 0);

    // The user's choice of the same new state does recompute: it was never computed.
    if (combo)
        emit list.activated(2);
    else
        emit box.clicked(true);
    QCOMPARE(runs, 1);
}

// A part list refilled (the pre-released parts shown or hidden) may hold another part at the
// index the user had: choosing it is a change.
void TestInputGroup::refilledListUnderTheSameIndexRecomputes()
{
    QObject window;
    QComboBox list;
    list.addItems({"LX1", "LX2"});
    list.setCurrentIndex(1);
    int runs = 0;
    InputGroup group;
    group.bind(&window, {&list}, [&runs, &group] {
        ++runs;
        group.remember();
    });
    group.start();

    emit list.activated(1);
    QCOMPARE(runs, 0); // the noted part chosen again

    list.clear();
    list.addItems({"LX1", "LX3", "LX2"});
    list.setCurrentIndex(1);
    emit list.activated(1);
    QCOMPARE(runs, 1);
}

// An input whose entry names a handler is answered by it alone, once per change, from the
// moment the group is bound, while the page sets itself up too; the group's recompute waits
// for start().
void TestInputGroup::inputWithAHandlerRunsItAlone()
{
    HandlerWindow window;
    QLineEdit own;
    QLineEdit plain;
    int runs = 0;
    InputGroup group;
    group.bind(&window, {{&own, &QLineEdit::editingFinished, &HandlerWindow::ownFieldLeft}, &plain},
               [&runs] { ++runs; });
    QCOMPARE(group.inputs(), (QVector<QWidget *>{&own, &plain}));

    own.setText("4.7k");
    emit own.editingFinished();
    plain.setText("10");
    emit plain.editingFinished();
    QCOMPARE(window.handlerRuns, 1);
    QCOMPARE(runs, 0);

    group.start();
    own.setText("5.6k");
    emit own.editingFinished();
    QCOMPARE(window.handlerRuns, 2);
    QCOMPARE(runs, 0);
    emit plain.editingFinished(); // as it was at start()
    QCOMPARE(runs, 0);
    plain.setText("12");
    emit plain.editingFinished();
    QCOMPARE(runs, 1);
}

// A page that records what its figures were computed from is asked, whatever the inputs were
// when the group last saw them: a field left unchanged recomputes while the page says its
// figures are not those of the inputs, and a changed one does not once they are.
void TestInputGroup::pageRecordDecides()
{
    QObject window;
    QLineEdit field;
    bool computed = true;
    int runs = 0;
    InputGroup group;
    group.bind(
        &window, {&field}, [&runs] { ++runs; }, [&computed] { return computed; });
    group.start();

    emit field.editingFinished();
    QCOMPARE(runs, 0);
    computed = false;
    emit field.editingFinished();
    QCOMPARE(runs, 1);
    group.remember(); // no notes of the group's own to stand in for the page's record
    emit field.editingFinished();
    QCOMPARE(runs, 2);
    computed = true;
    field.setText("40");
    emit field.editingFinished();
    QCOMPARE(runs, 2);
}

QTEST_MAIN(TestInputGroup)
#include "tst_inputgroup.moc"
