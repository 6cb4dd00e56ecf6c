// A notes box in a column of its own: given "widthInChars", it is at least as wide as its first
// tab stop and that many characters of its font, at the font it is made with and at each font it
// is given later, so that an indented line of that length stands on one line with its scroll
// bar shown; a box without it leaves its width to its layout.
#include "layout/textroom.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTest>

#include <cmath>

namespace {

const char *const kFamily = "DejaVu Sans";

// The lines `box` breaks its first paragraph into at its width.
int linesOfFirstParagraph(QTextBrowser &box)
{
    box.document()->setTextWidth(box.viewport()->width());
    box.document()->documentLayout()->documentSize();
    return box.document()->firstBlock().layout()->lineCount();
}

} // namespace

class TestNotesHeight : public QObject
{
    Q_OBJECT

private slots:
    void indentedLineStandsWhole_data();
    void indentedLineStandsWhole();
    void followsLaterFont();
    void widthLeftToLayoutWithoutChars();
    void heightFollowsTextToItsReach_data();
    void heightFollowsTextToItsReach();
};

void TestNotesHeight::indentedLineStandsWhole_data()
{
    QTest::addColumn<int>("points");
    for (int points : {10, 12, 18, 24})
        QTest::addRow("%d pt", points) << points;
}

// The pump writes its figures as a tab and a caption: 36 characters hold its widest default line.
// A line that fills the measure stands whole with the scroll bar shown.
void TestNotesHeight::indentedLineStandsWhole()
{
    QFETCH(int, points);
    QTextBrowser box;
    box.setFont(QFont(QString::fromLatin1(kFamily), points));
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setProperty("widthInChars", 36);
    textroom::followText(&box);

    const QFontMetricsF metrics(box.font());
    const double measure = 36 * metrics.averageCharWidth();
    const double least = box.document()->defaultTextOption().tabStopDistance() + measure;
    // As much of a caption as the measure holds.
    const QString words = QStringLiteral("Equiv. Output Capacitance: 127 nF, and more words after");
    QString line;
    for (const QChar c : words) {
        if (metrics.horizontalAdvance(line + c) > measure) break;
        line += c;
    }
    box.setPlainText(QStringLiteral("\t") + line);
    QVERIFY2(box.minimumWidth() >= least,
             qPrintable(QStringLiteral("%1 px for %2 px").arg(box.minimumWidth()).arg(least)));

    box.resize(box.minimumWidth(), 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(linesOfFirstParagraph(box), 1);
}

void TestNotesHeight::followsLaterFont()
{
    QTextBrowser box;
    box.setFont(QFont(QString::fromLatin1(kFamily), 10));
    box.setProperty("widthInChars", 36);
    textroom::followText(&box);
    const int small = box.minimumWidth();
    const double smallChar = QFontMetricsF(box.font()).averageCharWidth();
    box.setFont(QFont(QString::fromLatin1(kFamily), 20));
    const int large = box.minimumWidth();
    // The characters grow with the font; the tab stop and the frame stay.
    const double grown = 36 * (QFontMetricsF(box.font()).averageCharWidth() - smallChar);
    QVERIFY2(std::abs(large - small - grown) <= 1,
             qPrintable(QStringLiteral("%1 px, then %2 px").arg(small).arg(large)));
}

void TestNotesHeight::widthLeftToLayoutWithoutChars()
{
    QTextBrowser box;
    box.setPlainText(QStringLiteral("\tA line of notes"));
    textroom::followText(&box);
    QCOMPARE(box.minimumWidth(), 0);
}

void TestNotesHeight::heightFollowsTextToItsReach_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("pastText");
    QTest::addColumn<bool>("wholeAtLeast"); // the least height holds the whole text
    // Below 14 pt, where a page fits its screen unscrolled, six lines stay in view however little
    // room the page has; from 14 pt on, where the page scrolls anyway, the whole text. Notes grow
    // no higher than their text, a box filling a tab of its own on into the room its page leaves.
    QTest::newRow("notes, two lines, 12 pt") << 12 << 2 << false << true;
    QTest::newRow("notes, twenty lines, 12 pt") << 12 << 20 << false << false;
    QTest::newRow("notes, twenty lines, 14 pt") << 14 << 20 << false << true;
    QTest::newRow("a tab's text, two lines, 12 pt") << 12 << 2 << true << true;
    QTest::newRow("a tab's text, twenty lines, 12 pt") << 12 << 20 << true << false;
    QTest::newRow("a tab's text, twenty lines, 14 pt") << 14 << 20 << true << true;
}

void TestNotesHeight::heightFollowsTextToItsReach()
{
    QFETCH(int, points);
    QFETCH(int, lines);
    QFETCH(bool, pastText);
    QFETCH(bool, wholeAtLeast);
    QTextBrowser box;
    box.setFont(QFont(QString::fromLatin1(kFamily), points));
    box.resize(400, 100);
    textroom::followText(&box, pastText ? textroom::Reach::PastText : textroom::Reach::UpToText);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("Line %1").arg(i + 1);
    box.setPlainText(text.join(QLatin1Char('\n')));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QMargins margins = box.contentsMargins();
    const int whole =
        int(std::ceil(box.document()->size().height())) + margins.top() + margins.bottom();
    QCOMPARE(box.minimumHeight() == whole, wholeAtLeast);
    QVERIFY(box.minimumHeight() <= whole);
    QVERIFY(box.minimumHeight() >= std::min(whole, 6 * box.fontMetrics().lineSpacing()));
    QCOMPARE(box.maximumHeight(), pastText ? QWIDGETSIZE_MAX : whole);
}

QTEST_MAIN(TestNotesHeight)
#include "tst_notesheight.moc"
