// A field of fixed width that spans columns of a grid holding nothing of their own widens the grid
// by no more than its row needs, whatever wider item spans those columns too, at each font.
#include "layout/textroom.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QtTest>

#include <algorithm>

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

} // namespace

class TestTextRoom : public QObject
{
    Q_OBJECT

private slots:
    void spanningFieldWidensItsGridOnce_data();
    void spanningFieldWidensItsGridOnce();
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

QTEST_MAIN(TestTextRoom)
#include "tst_textroom.moc"
