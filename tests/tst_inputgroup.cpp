// A page's input group: which changes recompute, and how many times. A recompute the user did not
// ask for (a page setting its own fields) or one missed (a refilled part list) changes what the
// page shows; one run twice doubles the work of every edit.
#include "app/inputgroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

// A window with one slot bound by name, as MainWindow binds the form's.
class NamedSlotWindow : public QObject
{
    Q_OBJECT

public:
    int namedRuns = 0;

public slots:
    void on_ownField_editingFinished() { ++namedRuns; }
};

class TestInputGroup : public QObject
{
    Q_OBJECT

private slots:
    void programmaticChangesDoNotRecompute_data();
    void programmaticChangesDoNotRecompute();
    void refilledListUnderTheSameIndexRecomputes();
    void inputWithItsOwnSlotRecomputesOnce();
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

    emit list.activated(1);
    QCOMPARE(runs, 0); // the noted part chosen again

    list.clear();
    list.addItems({"LX1", "LX3", "LX2"});
    list.setCurrentIndex(1);
    emit list.activated(1);
    QCOMPARE(runs, 1);
}

// An input the window binds a slot to by name keeps that slot as its one refresh: the group
// does not connect it again.
void TestInputGroup::inputWithItsOwnSlotRecomputesOnce()
{
    NamedSlotWindow window;
    QLineEdit own;
    own.setObjectName("ownField");
    QLineEdit plain;
    plain.setObjectName("plainField");
    int runs = 0;
    InputGroup group;
    group.bind(&window, {&own, &plain}, [&runs] { ++runs; });
    QObject::connect(&own, &QLineEdit::editingFinished, &window,
                     &NamedSlotWindow::on_ownField_editingFinished);

    own.setText("4.7k");
    emit own.editingFinished();
    QCOMPARE(window.namedRuns, 1);
    QCOMPARE(runs, 0);

    plain.setText("10");
    emit plain.editingFinished();
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestInputGroup)
#include "tst_inputgroup.moc"
