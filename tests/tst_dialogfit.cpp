// Every dialog within the working area of its screen at every Font menu size, scrolling inside
// where it must, its buttons in view.
#include "app/mainwindow.h"
#include "layout/screenfit.h"
#include "motor/motordialog.h"
#include "soa/loadcalc.h"
#include "soa/signaldialog.h"

#include "windowtest.h"

#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <memory>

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

} // namespace

class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dialogsKeepWithinTheScreen_data();
    void dialogsKeepWithinTheScreen();
};

void TestDialogFit::cleanup()
{
    QApplication::setFont(QFont());
}

void TestDialogFit::dialogsKeepWithinTheScreen_data()
{
    QTest::addColumn<int>("points");
    for (int points : {8, 10, 14, 18, 24})
        QTest::addRow("%d pt", points) << points;
}

// Opened at each Font menu size, a dialog stays within the screen's working area, its buttons
// (OK, Cancel) in view; where its fields need more, they scroll inside it. The offscreen screen,
// 800 x 600, is smaller than any the program is made for: on it the motor's fields and picture
// scroll from 10 pt, the waveform's fields from 18 pt (they take no room of the motor's picture
// or of the profile's table), and from 10 pt once a profile pattern brings its table; the load
// calculator's from 18 pt; the signal dialog fits whole.
void TestDialogFit::dialogsKeepWithinTheScreen()
{
    QFETCH(int, points);
    QApplication::setFont(QFont(QString::fromLatin1(fontFamily), points));
    MainWindow w;
    w.show();
    settle();
    const struct
    {
        const char *name;
        int scrollsFrom;
    } dialogs[] = {{"motor, profile", 18},
                   {"motor, profile pattern", 10},
                   {"motor, constant", 10},
                   {"load calculator", 18},
                   {"signal", 99}};
    for (const auto &dialog : dialogs) {
        const QString name = QString::fromLatin1(dialog.name);
        QPointer<QDialog> d;
        std::unique_ptr<QDialog> own;
        if (name.startsWith(QLatin1String("motor"))) {
            w.openP3MotorDialog(name.startsWith(QLatin1String("motor, profile")) ? 0 : 1);
            d = w.P3motorDialog;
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
        const QString out = outside(d, d->screen()->availableGeometry());
        QVERIFY2(out.isEmpty(), qPrintable(name + QStringLiteral(": ") + out));
        const auto *body = d->findChild<screenfit::BoundedScrollArea *>();
        for (QPushButton *button : d->findChildren<QPushButton *>()) {
            // The fields' own buttons scroll with them.
            if (!button->isVisible() || (body && body->isAncestorOf(button))) continue;
            const QRect inDialog(button->mapTo(d, QPoint(0, 0)), button->size());
            QVERIFY2(d->rect().contains(inDialog),
                     qPrintable(name + QStringLiteral(": ") + button->text() + " out of view"));
        }
        const bool scrolled = body && (body->verticalScrollBar()->isVisible() ||
                                       body->horizontalScrollBar()->isVisible());
        QVERIFY2(scrolled == (points >= dialog.scrollsFrom),
                 qPrintable(name + (scrolled ? QStringLiteral(" scrolls")
                                             : QStringLiteral(" does not scroll"))));
        d->close();
        settle();
    }
}

QTEST_MAIN(TestDialogFit)
#include "tst_dialogfit.moc"
