// Every dialog within the working area of its screen at every Font menu size, scrolling inside
// where it must, its buttons in view.
#include "app/window.h"
#include "threephasepagetestaccess.h"
#include "layout/screenfit.h"
#include "layout/textroom.h"
#include "motor/motordialog.h"
#include "soa/loadcalc.h"
#include "soa/signaldialog.h"

#include "windowtest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QTest>

#include <memory>
#include <qcustomplot.h>

namespace {

using windowtest::settle;

const char *const fontFamily = "DejaVu Sans";

// Where the frame of the top-level `dialog` lies outside `area`, a title bar counted where none
// is drawn: it stands above the dialog's contents, which it pushes down.
QString outside(const QWidget *dialog, const QRect &area)
{
    const QRect frame = dialog->frameGeometry().adjusted(
        0, 0, 0,
        std::max(0, screenfit::kTitleBar - (dialog->geometry().y() - dialog->frameGeometry().y())));
    if (area.contains(frame)) return QString();
    return QStringLiteral("%1,%2 %3 x %4 outside %5 x %6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

// What of `dialog` a user cannot reach on a screen whose working area is `area`: its frame
// beyond the area, a button of its own (OK, Cancel) beyond the dialog. The fields' own buttons
// scroll with them.
QStringList unreachable(QDialog *dialog, const QRect &area)
{
    QStringList faults;
    const QString title = dialog->windowTitle() + QStringLiteral(": ");
    if (const QString out = outside(dialog, area); !out.isEmpty()) faults << title + out;
    const auto *body = dialog->findChild<screenfit::BoundedScrollArea *>();
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (!button->isVisible() || (body && body->isAncestorOf(button))) continue;
        const QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
        if (!dialog->rect().contains(inDialog))
            faults << title + button->text() + QStringLiteral(" out of view");
    }
    return faults;
}

// The working area of a 1366 x 768 laptop screen with a task bar, the smallest the window is made
// for; a smaller screen (the offscreen one, 800 x 600) is looked at as that one.
QRect onLaptop(const QRect &available)
{
    const QSize laptop(1366, 768 - 40);
    return available.width() >= laptop.width() && available.height() >= laptop.height()
               ? available
               : QRect(QPoint(), laptop);
}

} // namespace

class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dialogsKeepWithinTheScreen_data();
    void dialogsKeepWithinTheScreen();
    void valueDialogsKeepWithinTheScreen_data();
    void valueDialogsKeepWithinTheScreen();
    void grownDialogComesBackOntoTheScreen();
    void longListItemIsCutShort_data();
    void longListItemIsCutShort();
    void motorPictureKeepsThreeQuarters_data();
    void motorPictureKeepsThreeQuarters();
};

void TestDialogFit::cleanup()
{
    QApplication::setFont(QFont());
}

void TestDialogFit::dialogsKeepWithinTheScreen_data()
{
    QTest::addColumn<int>("points");
    for (int points : {8, 10, 12, 14, 18, 24})
        QTest::addRow("%d pt", points) << points;
}

// Opened at each Font menu size, a dialog stays within the screen's working area, its buttons
// (OK, Cancel) in view; where its fields need more, they scroll inside it, only where the screen
// is too low for them with the motor's picture and the profile's table as small as they go, the
// waveform's constant beside its control where the screen is wide enough. The offscreen screen,
// 800 x 600, is smaller than any the program is made for: on it the motor's fields and picture
// scroll from 12 pt, the waveform's fields from 24 pt, with a profile pattern's table too; the
// load calculator's from 18 pt; the signal dialog fits whole. (Under X on a 1366 x 768 screen,
// the motor's scrolled 15 px at 14 pt, and the waveform's 5 px with example 95's profile at 18 pt.)
void TestDialogFit::dialogsKeepWithinTheScreen()
{
    QFETCH(int, points);
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), points));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    settle();
    const struct
    {
        const char *name;
        int scrollsFrom;
    } dialogs[] = {{"motor, profile", 24},
                   {"motor, profile pattern", 24},
                   {"motor, constant", 12},
                   {"load calculator", 18},
                   {"signal", 99}};
    for (const auto &dialog : dialogs) {
        const QString name = QString::fromLatin1(dialog.name);
        QPointer<QDialog> d;
        std::unique_ptr<QDialog> own;
        if (name.startsWith(QLatin1String("motor"))) {
            threePhase(w)->openP3MotorDialog(name.startsWith(QLatin1String("motor, profile")) ? 0
                                                                                              : 1);
            d = threePhase(w)->P3motorDialog;
            if (name.endsWith(QLatin1String("pattern"))) {
                settle();
                auto *type = d->findChild<QComboBox *>(QStringLiteral("ControlType"));
                QVERIFY(windowtest::changeAsUser(type, QStringLiteral("Profile Pattern")));
            }
        } else {
            own.reset(name == QLatin1String("signal")
                          ? static_cast<QDialog *>(new SignalDialog(soa::SignalTexts(), &w))
                          : new LoadCalc(&w));
            d = own.get();
            d->show();
        }
        settle();
        QVERIFY2(d && d->isVisible(), dialog.name);
        windowtest::saveShot(*d, QStringLiteral("%1 %2 pt").arg(name).arg(points));
        const QStringList faults = unreachable(d, d->screen()->availableGeometry());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        const auto *body = d->findChild<screenfit::BoundedScrollArea *>();
        const bool scrolled = body && (body->verticalScrollBar()->isVisible() ||
                                       body->horizontalScrollBar()->isVisible());
        // The sizes they scroll from are the offscreen screen's; a larger screen (under X)
        // lets them scroll later or not at all.
        if (d->screen()->availableGeometry().height() <= 600)
            QVERIFY2(scrolled == (points >= dialog.scrollsFrom),
                     qPrintable(name + (scrolled ? QStringLiteral(" scrolls")
                                                 : QStringLiteral(" does not scroll"))));
        d->close();
        settle();
    }
}

// A dialog standing low on the screen that its layout makes taller after it shows (the motor's
// profile table brought in by "Profile Pattern") comes back up onto the screen, whole.
void TestDialogFit::grownDialogComesBackOntoTheScreen()
{
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 8));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    settle();
    threePhase(w)->openP3MotorDialog(0);
    QDialog *d = threePhase(w)->P3motorDialog;
    settle();
    const QRect area = d->screen()->availableGeometry();
    const int before = d->height();
    d->move(d->x(), area.bottom() + 1 - d->frameGeometry().height() - screenfit::kTitleBar);
    settle();
    QCOMPARE(outside(d, area), QString());
    auto *type = d->findChild<QComboBox *>(QStringLiteral("ControlType"));
    QVERIFY(windowtest::changeAsUser(type, QStringLiteral("Profile Pattern")));
    settle();
    QVERIFY(d->height() > before);
    QCOMPARE(outside(d, area), QString());
    d->close();
}

void TestDialogFit::valueDialogsKeepWithinTheScreen_data()
{
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QStringList>("titles"); // some of the dialogs its labels open
    QTest::newRow("PWM control step 3") << "SControlSch" << QStringList{"New Value"};
    QTest::newRow("current pump") << "IHCPschematic"
                                  << QStringList{"IHCP Load", "Resistance and Tolerance",
                                                 "Change Compensation Capacitor"};
    QTest::newRow("PWM power") << "FullFilter"
                               << QStringList{"Inductor (with parasitic R & C)", "New Value"};
}

// At the Font menu's largest size, each dialog a click on a schematic's value opens stays within
// a laptop screen's working area with its OK and Cancel in view: a long caption or list item
// wraps or is cut short ("None - Pure Resistance (type 'short' below)" of the pump's load alone
// made its dialog 1,395 px wide on a 1366 px screen). Under X, on a 1366 x 768 screen, within
// that screen itself.
void TestDialogFit::valueDialogsKeepWithinTheScreen()
{
    QFETCH(QString, plot);
    QFETCH(QStringList, titles);
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 24));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    settle();
    auto *sch = w.findChild<QCustomPlot *>(plot);
    QVERIFY(sch);
    if (plot == QLatin1String("SControlSch")) {
        w.findChild<QPushButton *>(QStringLiteral("NexttoStep2"))->click();
        w.findChild<QPushButton *>(QStringLiteral("NexttoStep3"))->click();
    }
    windowtest::reveal(sch);
    settle();
    QStringList seen, faults;
    // Every dialog a click opens, one after another, is looked at and cancelled.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || !d->windowHandle() || !d->windowHandle()->isExposed()) return;
        answer.stop();
        settle();
        seen << d->windowTitle();
        windowtest::saveShot(*d, d->windowTitle());
        faults << unreachable(d, onLaptop(d->screen()->availableGeometry()));
        d->reject();
        answer.start();
    });
    answer.start();
    QVector<QPointer<QCPItemText>> labels;
    for (int i = 0; i < sch->itemCount(); ++i)
        if (auto *text = qobject_cast<QCPItemText *>(sch->item(i)); text && text->visible())
            labels << text;
    for (const QPointer<QCPItemText> &label : labels) {
        // A click may draw the schematic anew, and with it its labels.
        if (!label) continue;
        sch->replot();
        const QPointF centre =
            (label->topLeft->pixelPosition() + label->bottomRight->pixelPosition()) / 2;
        QTest::mouseClick(sch, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    answer.stop();
    for (const QString &title : titles)
        QVERIFY2(seen.contains(title), qPrintable(title + QStringLiteral(" was not opened")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestDialogFit::longListItemIsCutShort_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits") << QStringLiteral("A list item of many words, whole") << true;
    QTest::newRow("wider than the screen")
        << QStringLiteral("A list item of many words ").repeated(8) << false;
}

// A list item wider than the screen is cut short where the list shows it, the dialog, its OK and
// Cancel within the screen's working area; an item that fits is shown whole.
void TestDialogFit::longListItemIsCutShort()
{
    QFETCH(QString, item);
    QFETCH(bool, fits);
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), 24));
    textroom::keepRoomInDialogs();
    QDialog d;
    d.setWindowTitle(QStringLiteral("Long item"));
    auto *layout = new QVBoxLayout(&d);
    auto *list = new QComboBox;
    list->addItems({QStringLiteral("Short"), item});
    layout->addWidget(list);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    settle();
    windowtest::saveShot(d, d.windowTitle());
    const QStringList faults = unreachable(&d, d.screen()->availableGeometry());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(list->width() > list->fontMetrics().horizontalAdvance(item), fits);
}

QTEST_MAIN(TestDialogFit)
void TestDialogFit::motorPictureKeepsThreeQuarters_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("atFloor"); // the picture at three quarters, the fields scrolling
    QTest::addColumn<bool>("linear");  // Linear Motor ticked once the dialog shows
    // On the offscreen screen, 800 x 600: at 11 pt the picture gives up 50 of its 340 px; at 12 pt
    // it would give up more than a quarter of its 400.
    QTest::newRow("11 pt, shrunk, the dialog whole") << 11 << false << false;
    QTest::newRow("12 pt, at three quarters, the dialog scrolling") << 12 << true << false;
    // Its force constant's longer unit took a second line the dialog scrolled for.
    QTest::newRow("11 pt, a linear motor, the dialog whole") << 11 << false << true;
}

// Where the screen is too low for the motor dialog, its wiring picture shrinks, to three
// quarters of the height its labels ask at body size (twenty lines) and no further: lower still,
// the dialog's fields scroll instead.
void TestDialogFit::motorPictureKeepsThreeQuarters()
{
    QFETCH(int, points);
    QFETCH(bool, atFloor);
    QFETCH(bool, linear);
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), points));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    settle();
    threePhase(w)->openP3MotorDialog(1);
    QDialog *d = threePhase(w)->P3motorDialog;
    settle();
    if (linear) {
        d->findChild<QAbstractButton *>(QStringLiteral("LinearMotorCheckBox"))->click();
        settle();
    }
    if (d->screen()->availableGeometry().size() != QSize(800, 600))
        QSKIP("the rows are sized for an 800 x 600 screen, the offscreen one");
    const int whole = 20 * d->fontMetrics().lineSpacing();
    const int picture = d->findChild<QWidget *>(QStringLiteral("MotorPicButton"))->height();
    const int scrolls =
        d->findChild<screenfit::BoundedScrollArea *>()->verticalScrollBar()->maximum();
    const QString at = QStringLiteral("picture %1 of %2 px, the fields scroll by %3 px")
                           .arg(picture)
                           .arg(whole)
                           .arg(scrolls);
    if (atFloor) {
        QVERIFY2(picture == whole * 3 / 4 && scrolls > 0, qPrintable(at));
    } else {
        QVERIFY2(picture > whole * 3 / 4 && picture < whole && scrolls == 0, qPrintable(at));
    }
    d->close();
}

#include "tst_dialogfit.moc"
