// The window as the program opens it, shown at the size it asks for on the screen it is on,
// without a test's stand-in for the screen: its frame within the screen's working area at start
// and after each change in the Font menu, there and back.
#include "app/window.h"

#include "pagewalk.h"
#include "windowtest.h"

#include <QAction>
#include <QDebug>
#include <QScreen>
#include <QTest>

class TestWindowStart : public QObject
{
    Q_OBJECT

private slots:
    void keepsToTheScreenThroughTheFontMenu_data();
    void keepsToTheScreenThroughTheFontMenu();
};

void TestWindowStart::keepsToTheScreenThroughTheFontMenu_data()
{
    windowtest::pointRows({14, 24});
}

void TestWindowStart::keepsToTheScreenThroughTheFontMenu()
{
    QFETCH(int, points);
    QApplication::setFont(QFont(QString::fromLatin1(pagewalk::fontFamily), 10));
    // As main() opens it.
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    windowtest::settle();
    QStringList faults;
    const auto look = [&](const QString &when) {
        const QRect area = w.screen()->availableGeometry();
        const QRect frame = w.frameGeometry();
        windowtest::saveShot(w, QStringLiteral("window start %1 %2").arg(points).arg(when));
        if (area.contains(frame)) return;
        QString fault;
        QDebug(&fault).noquote() << when << ": the window's frame" << frame
                                 << "outside the screen's working area" << area;
        faults << fault;
    };
    look(QStringLiteral("at start"));
    pagewalk::chooseMenuSize(w, points);
    look(QStringLiteral("at %1 pt").arg(points));
    pagewalk::chooseMenuSize(w, 10);
    look(QStringLiteral("back at 10 pt"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
