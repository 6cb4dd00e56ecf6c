// A page's grid that puts its side column below the rest where the room is too narrow for them
// side by side, and back where it holds them.
#include "layout/screenfit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

namespace {

// A page of two blocks side by side, 300 and 200 px wide, 100 px high, and a wrapped text
// spanning both below them.
struct Page
{
    QWidget page;
    QGridLayout *grid = new QGridLayout(&page);
    QWidget *main = block("main", 300), *side = block("side", 200);
    QLabel *text = new QLabel(QStringLiteral("a text that wraps to the width the page gives it "
                                             "and takes more lines the narrower that is"),
                              &page);

    Page()
    {
        text->setObjectName(QStringLiteral("text"));
        text->setWordWrap(true);
        grid->addWidget(main, 0, 0);
        grid->addWidget(side, 0, 1);
        grid->addWidget(text, 1, 0, 1, 2);
    }
    QWidget *block(const char *name, int width)
    {
        auto *w = new QWidget(&page);
        w->setObjectName(QString::fromLatin1(name));
        w->setMinimumSize(width, 100);
        return w;
    }
    QVector<int> placeOf(QWidget *w) const
    {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return {row, column, rowSpan, columnSpan};
    }
    QSize least() const
    {
        grid->invalidate();
        return QSize(page.minimumSizeHint().width(),
                     grid->totalHeightForWidth(page.minimumSizeHint().width()));
    }
};

// The side block below the main one, the text below both.
QVector<screenfit::Arrangement> sideBelow(const Page &p)
{
    return {{{p.side, 1, 0}, {p.text, 2, 0, 1, 2}}};
}

} // namespace

class TestPageFold : public QObject
{
    Q_OBJECT

private slots:
    void foldsWhereTheRoomIsNarrower_data();
    void foldsWhereTheRoomIsNarrower();
    void unfoldsOnlyAfresh();
    void fieldsNarrowedSinceTheLastArrangement();
};

void TestPageFold::foldsWhereTheRoomIsNarrower_data()
{
    QTest::addColumn<int>("widthLess");   // the room's width less the form's least width
    QTest::addColumn<int>("heightLess");  // the room's height less the page's least height
    QTest::addColumn<bool>("folded");
    // The breadth of the bar the page scrolls down by.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QTest::newRow("as wide as the form") << 0 << 0 << false;
    QTest::newRow("a pixel narrower") << -1 << 0 << true;
    QTest::newRow("wide enough, with a bar to scroll down by") << bar << -1 << false;
    QTest::newRow("a pixel short of its bar") << bar - 1 << -1 << true;
    QTest::newRow("narrower than even the fold") << -400 << 0 << true;
}

void TestPageFold::foldsWhereTheRoomIsNarrower()
{
    QFETCH(int, widthLess);
    QFETCH(int, heightLess);
    QFETCH(bool, folded);
    Page p;
    const QSize form = p.least();
    screenfit::FoldingGrid grid(&p.page, p.grid, sideBelow(p));
    // The folded page is taller than the form: a room as high as the form's page holds it
    // without a bar only unfolded.
    grid.fitWidth(form + QSize(widthLess, heightLess), true);
    QCOMPARE(grid.folded(), folded);
    QCOMPARE(p.placeOf(p.side), folded ? QVector<int>({1, 0, 1, 1}) : QVector<int>({0, 1, 1, 1}));
    QCOMPARE(p.placeOf(p.text), folded ? QVector<int>({2, 0, 1, 2}) : QVector<int>({1, 0, 1, 2}));
    QCOMPARE(p.placeOf(p.main), QVector<int>({0, 0, 1, 1}));
    if (folded) QVERIFY(p.least().width() < form.width());
}

// Back in a room that holds the form, the page unfolds to the form's places and sizes, its items
// in the form's order, only where it is fitted afresh (a new text size or screen): a page that
// grew as it was drawn never unfolds on its own.
void TestPageFold::unfoldsOnlyAfresh()
{
    Page p;
    const QSize form = p.least();
    QVector<QLayoutItem *> order;
    for (int i = 0; i < p.grid->count(); ++i) order << p.grid->itemAt(i);
    screenfit::FoldingGrid grid(&p.page, p.grid, sideBelow(p));
    const QSize narrow = form - QSize(100, 0), wide = form + QSize(100, 400);
    grid.fitWidth(narrow, true);
    QVERIFY(grid.folded());
    grid.fitWidth(wide, false);
    QVERIFY(grid.folded());
    grid.fitWidth(wide, true);
    QVERIFY(!grid.folded());
    QCOMPARE(p.least(), form);
    for (int i = 0; i < p.grid->count(); ++i) QCOMPARE(p.grid->itemAt(i), order.at(i));
}

// A field's text cut short refolds its page only where the field gives back width the page was
// arranged with: a value flipping between a longer and a shorter one refolds the page once.
void TestPageFold::fieldsNarrowedSinceTheLastArrangement()
{
    Page p;
    auto *field = new QLineEdit(&p.page);
    p.grid->addWidget(field, 2, 0);
    field->setMinimumWidth(80);
    screenfit::FoldingGrid grid(&p.page, p.grid, sideBelow(p));
    const QSize wide = p.least() + QSize(100, 400);
    grid.fitWidth(wide, true);
    field->setMinimumWidth(120); // a longer value
    QVERIFY(!grid.narrowedSince(field));
    field->setMinimumWidth(80); // the value the page was arranged with
    QVERIFY(!grid.narrowedSince(field));
    field->setMinimumWidth(60); // shorter
    QVERIFY(grid.narrowedSince(field));
    grid.fitWidth(wide, true);
    QVERIFY(!grid.narrowedSince(field));
    // Folded further as it grew, the page was arranged with the longer value.
    field->setMinimumWidth(p.least().width() + 50);
    grid.fitWidth(wide, false);
    QVERIFY(grid.folded());
    field->setMinimumWidth(60);
    QVERIFY(grid.narrowedSince(field));
}

QTEST_MAIN(TestPageFold)
#include "tst_pagefold.moc"
