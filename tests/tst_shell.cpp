// The application shell: release check, last-file memory, closing with unsaved changes, font
// sizes and the demo-board serial link.
#include "app/window.h"
#include "demoboard/demoboardpage.h"
#include "app/preferences.h"
#include "app/releasecheck.h"
#include "filesizelimit.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Watches for the next modal message box, records its title and text and answers it.
class BoxAnswerer : public QObject
{
public:
    // Modal boxes run their own event loop, so the test cannot answer them from the calling code;
    // this timer is polled from inside that nested loop and looks at the active modal widget every
    // 20 ms. The answerer must therefore exist before the call that opens the box.
    explicit BoxAnswerer(QMessageBox::StandardButton answer) : answer(answer)
    {
        timer.setInterval(20);
        // Each tick handles at most one dialog. A file dialog is rejected and counted apart from
        // message boxes, so answering Save on a design without a path ends in a cancelled save
        // rather than a hung test.
        connect(&timer, &QTimer::timeout, this, [this] {
            // A save dialog that the answer Save brings up is cancelled.
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                ++fileDialogs;
                dialog->reject();
                return;
            }
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Title and text are overwritten by each box seen, so after several boxes they hold
            // the last one, while seen counts them all.
            title = box->windowTitle();
            text = box->text();
            ++seen;
            // If the box lacks the wanted button it is rejected instead, so the nested loop still
            // ends and the test goes on.
            if (QAbstractButton *b = box->button(this->answer))
                b->click();
            else
                box->reject();
        });
        timer.start();
    }
    // Read afresh on each tick, so assigning a new answer between two calls, as unkeptPathSaidOnce
    // does, changes how the next box is answered.
    QMessageBox::StandardButton answer;
    QTimer timer;
    QString title;
    QString text;
    int seen = 0;
    int fileDialogs = 0;
};

// An unopenable file yields the text <missing> rather than an empty string. This lets a check
// against QString() tell an empty file from no file; rememberedPath relies on that after
// truncating.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

// Serves one fixed status line and body to every HTTP request on 127.0.0.1.
class ReleaseServer : public QTcpServer
{
public:
    // `missing`: bytes the header announces beyond the body, so that the answer breaks off.
    explicit ReleaseServer(const QByteArray &body, const QByteArray &status = "200 OK",
                           int missing = 0)
        : body(body), status(status), missing(missing)
    {
        // Each pending socket answers on its first readyRead. The request is drained and
        // discarded, and the fixed reply is written whatever was asked.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    // Content-Length is the body size plus missing. With body 9.0.3 and missing 5
                    // the header announces 10 bytes but only 5 follow before the disconnect, so
                    // the client sees a reply that breaks off.
                    s->write("HTTP/1.1 " + this->status +
                             "\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(this->body.size() + this->missing) +
                             "\r\nConnection: close\r\n\r\n" + this->body);
                    s->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system pick a free port, read back with serverPort(). The test checks
        // isListening() because a failed listen is not reported here.
        listen(QHostAddress::LocalHost, 0);
    }
    QByteArray body;
    QByteArray status;
    int missing;
};

// The signals the process `pid` ignores, as the system lists them: bit n - 1 for signal n.
quint64 ignoredSignals(qint64 pid)
{
    // Reads the Linux process status file. An unreadable file counts as no ignored signals, so a
    // caller that polls simply retries.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:")) return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

} // namespace

// Each private slot is one test function run by QTest. A slot with a _data twin runs once per row
// that its twin adds.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void buildsWithEverySlotBound();
    void homePageTexts();
    void navigation_data();
    void navigation();
    void mainMenuShortcut();
    void releaseComparison_data();
    void releaseComparison();
    void releaseCheckOverHttp_data();
    void releaseCheckOverHttp();
    void releaseUrl();

    void rememberedPath();
    void unreadablePreferencesArePassedOver_data();
    void unreadablePreferencesArePassedOver();
    void startsWithRememberedPath();
    void closePrompt_data();
    void closePrompt();
    void unkeptPathSaidOnce_data();
    void unkeptPathSaidOnce();
    void fontActionsCheckExactlyOne();
    void wheelTurnsOnlyWhatHasTheFocus_data();
    void wheelTurnsOnlyWhatHasTheFocus();
    void programOutlivesTheFileSizeLimit();
    void serialGreeting();
    void serialMissingPortIsReported();
};

namespace {
// A message handler is a plain function pointer with no context, so what it records has to live in
// a namespace-level list that each test clears first.
QStringList slotWarnings;
// Keeps messages of every type, as long as they mention connectSlotsByName.
void recordSlotWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains("connectSlotsByName"))
        slotWarnings << message;
}

// The warnings that name preferences.txt.
QStringList warnings;
// Only warnings that name the preferences file are kept, so other output during a close does not
// change the count that unkeptPathSaidOnce compares.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String(preferences::kFileName)))
        warnings << message;
}
} // namespace

// The auto-connection by name runs while the window is built. The handler is therefore installed
// only around construction, and the inner block also destroys the window before the previous
// handler comes back.
void TestShell::buildsWithEverySlotBound()
{
    // A renamed widget would leave its slot silently unbound; Qt only warns.
    slotWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordSlotWarnings);
    {
        const std::unique_ptr<Window> w = makeMainWindow();
    }
    // Restored before the check, because a failing QVERIFY returns at once and would otherwise
    // leave the recording handler in place for later tests.
    qInstallMessageHandler(previous);
    QVERIFY2(slotWarnings.isEmpty(), qPrintable(slotWarnings.join('\n')));
}

void TestShell::homePageTexts()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    // The same release number is the local side in releaseComparison, so both tests must change
    // together.
    QCOMPARE(w.ui->VersionLabel->text(), QString("Version 9.0.2"));
    QCOMPARE(w.ui->SupportLink->textFormat(), Qt::RichText);
    QVERIFY(w.ui->SupportLink->text().contains(
        "<span style=\" text-decoration: underline; color:#0000ff;\">"));
    QVERIFY(w.ui->SupportLink->text().contains("<a href=\"https://"));
}

// Maps a button's object name to the index of the stacked page it opens. The last row reaches page
// 13 from a button on the PWM power page, like PWMControlButton does from home.
void TestShell::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("linear selector") << "LPSbutton" << 1;
    QTest::newRow("SOA") << "SOAbutton" << 2;
    QTest::newRow("stability") << "LstabButton" << 4;
    QTest::newRow("Howland pump") << "IHCPbutton" << 5;
    QTest::newRow("heatsinks") << "HSbutton" << 7;
    QTest::newRow("PWM selector") << "SPSButton" << 8;
    QTest::newRow("PWM power") << "PWMPowerButton" << 9;
    QTest::newRow("three-phase") << "ThreePhaseButton" << 10;
    QTest::newRow("examples") << "Examples" << 11;
    QTest::newRow("PWM filter") << "FilterButton" << 12;
    QTest::newRow("PWM control") << "PWMControlButton" << 13;
    QTest::newRow("to PWM control from PWM power") << "ToPWMControl" << 13;
}

// Each row starts on page 0 with Home hidden. Clicking the button shows Home, the Main Menu action
// goes back to page 0 but leaves Home shown, and only the Home button itself hides it again.
void TestShell::navigation()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QVERIFY(!w.ui->HomeButton->isVisible());
    // Looked up by object name, so a renamed widget fails this row through the null check instead
    // of crashing.
    auto *b = w.findChild<QAbstractButton *>(button);
    QVERIFY(b);
    b->click();
    QCOMPARE(w.ui->Page->currentIndex(), page);
    QVERIFY(w.ui->HomeButton->isVisible());
    // The menu's Main Menu goes home but leaves the button shown; the button hides itself.
    w.ui->actionMain_Menu->trigger();
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QVERIFY(w.ui->HomeButton->isVisible());
    b->click();
    w.ui->HomeButton->click();
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QVERIFY(!w.ui->HomeButton->isVisible());
}

// Ctrl+M is expected to have the effect the Main Menu action has in navigation: page 0, with Home
// left visible.
void TestShell::mainMenuShortcut()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    // Activated once mapped: a shortcut reaches the active window alone.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ui->SOAbutton->click();
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QVERIFY(w.ui->HomeButton->isVisible());
}

void TestShell::releaseComparison_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    QTest::newRow("same release") << "9.0.2" << false;
    QTest::newRow("newer patch") << "9.0.3" << true;
    QTest::newRow("newer minor, two parts") << "9.1" << true;
    QTest::newRow("newer major, one part") << "10" << true;
    QTest::newRow("older patch") << "9.0.1" << false;
    QTest::newRow("older major") << "8.9.9" << false;
    QTest::newRow("one equal part") << "9" << false;
    QTest::newRow("two equal parts") << "9.0" << false;
    QTest::newRow("four parts, first three equal") << "9.0.2.1" << false;
    QTest::newRow("trailing line break") << "9.0.3\n" << true;
    QTest::newRow("white space around parts") << " 9 . 0 . 3 " << true;
    QTest::newRow("error page reads as zeros") << "<html><body>404</body></html>" << false;
    QTest::newRow("empty part reads zero") << "9..3" << true;
}

void TestShell::releaseComparison()
{
    QFETCH(QString, published);
    QFETCH(bool, newer);
    QCOMPARE(release::isNewerRelease("9.0.2", published), newer);
}

// message says whether the update box must appear. Only a complete 200 reply whose body is a newer
// number produces it; error statuses and a reply broken off after 9.0.3 must not.
void TestShell::releaseCheckOverHttp_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("message");
    const QByteArray ok("200 OK");
    QTest::newRow("newer") << QByteArray("9.0.3\n") << ok << 0 << true;
    QTest::newRow("older") << QByteArray("8.9.9") << ok << 0 << false;
    QTest::newRow("equal") << QByteArray("9.0.2") << ok << 0 << false;
    QTest::newRow("empty answer") << QByteArray() << ok << 0 << false;
    // An error page's body is no release number, whatever it reads as.
    QTest::newRow("404 page whose body is 404")
        << QByteArray("404") << QByteArray("404 Not Found") << 0 << false;
    QTest::newRow("400 with a newer number")
        << QByteArray("9.0.3") << QByteArray("400 Bad Request") << 0 << false;
    QTest::newRow("server error with a newer number")
        << QByteArray("10") << QByteArray("500 Internal Server Error") << 0 << false;
    QTest::newRow("answer broken off after a newer number")
        << QByteArray("9.0.3") << ok << 5 << false;
}

void TestShell::releaseCheckOverHttp()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, status);
    QFETCH(int, missing);
    QFETCH(bool, message);
    // The environment variable is set before the window is made because the check starts during
    // construction. The test then reads the reply from the manager it finds afterwards.
    ReleaseServer server(body, status, missing);
    QVERIFY(server.isListening());
    qputenv("AMPWRIGHT_RELEASE_HOST",
            QByteArray("http://127.0.0.1:") + QByteArray::number(server.serverPort()));
    BoxAnswerer answerer(QMessageBox::Ok);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    // Reset right after construction so windows made by later tests do not aim at this server,
    // which dies with the row. The pending request was already built with the earlier value, as
    // this test relies on.
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
    auto *manager = w.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    bool done = false;
    // QTRY_VERIFY spins the event loop, which is what lets the reply arrive, the comparison run
    // and any box be shown and answered. This is why connecting to finished after construction is
    // not too late.
    connect(manager, &QNetworkAccessManager::finished, this, [&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    QCOMPARE(answerer.seen, message ? 1 : 0);
    if (message) {
        QCOMPARE(answerer.title, QString("Update"));
        QVERIFY(answerer.text.startsWith("There is a new update available. Go to "));
        QVERIFY(answerer.text.endsWith(" to download the newest modules and amplifiers."));
    }
}

// The fixed path is appended to the host. A host ending in a slash yields a single slash, and with
// no host set the default uses https.
void TestShell::releaseUrl()
{
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:8080/");
    QCOMPARE(release::releaseUrl().toString(),
             QString("http://127.0.0.1:8080/resources/tools/AmpwrightCurrentVersion.txt"));
    qunsetenv("AMPWRIGHT_RELEASE_HOST");
    QCOMPARE(release::releaseUrl().scheme(), QString("https"));
    QCOMPARE(release::releaseUrl().path(),
             QString("/resources/tools/AmpwrightCurrentVersion.txt"));
    // Puts back the local port that the other tests expect, so later windows do not contact the
    // real release host.
    qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
}

// Each call here is given an explicit preferences path inside a temporary directory, so the
// preferences file in the working directory that other tests use is left alone.
void TestShell::rememberedPath()
{
    QTemporaryDir dir;
    const QString prefs = dir.filePath("preferences.txt");
    const QString design = dir.filePath("amp design.kwd");

    QCOMPARE(preferences::readLastDesignPath(prefs), QString()); // no file yet

    QFile d(design);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.close();
    preferences::writeLastDesignPath(design, prefs);
    // The file holds the path alone. The comparison is exact, so a trailing newline would fail it.
    QCOMPARE(readFile(prefs), design); // one path, no line end
    QCOMPARE(preferences::readLastDesignPath(prefs), design);

    QFile::remove(design); // a path that no longer opens is forgotten
    QCOMPARE(preferences::readLastDesignPath(prefs), QString());

    // Writing an empty path leaves an empty file rather than deleting it: readFile returns an
    // empty string, not <missing>.
    preferences::writeLastDesignPath(QString(), prefs); // truncates
    QCOMPARE(readFile(prefs), QString());
}

// Each row names either what the preferences file links to, or, when that is empty, the path a
// regular preferences file holds. The name pipe stands for a fifo created fresh in each row.
void TestShell::unreadablePreferencesArePassedOver_data()
{
    // What preferences.txt links to ("" for a file of its own), and the path it holds.
    QTest::addColumn<QString>("prefsIs");
    QTest::addColumn<QString>("remembered");
    QTest::newRow("preferences a pipe") << "pipe" << QString();
    QTest::newRow("preferences a link to a device") << "/dev/zero" << QString();
    QTest::newRow("remembers a pipe") << QString() << "pipe";
    QTest::newRow("remembers a device") << QString() << "/dev/zero";
}

void TestShell::unreadablePreferencesArePassedOver()
{
    // Read at every start: a pipe would hold the window from showing until something wrote
    // into it, a device would be read until the memory ran out. Neither is opened, and the
    // window starts as without a remembered design; the close writes into neither.
    QFETCH(QString, prefsIs);
    QFETCH(QString, remembered);
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    // mkfifo returns 0 on success; the fifo belongs to the temporary directory and goes with it.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Turns the row's name pipe into this row's fifo path and leaves any other name, such as
    // /dev/zero, as it is.
    const auto where = [&](const QString &name) { return name == "pipe" ? pipe : name; };
    const QString prefs = dir.filePath("preferences.txt");
    if (prefsIs.isEmpty()) {
        QFile file(prefs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(where(remembered).toUtf8());
    } else {
        QVERIFY(QFile::link(where(prefsIs), prefs));
    }
    QCOMPARE(preferences::readLastDesignPath(prefs), QString());
    // In the rows where the preferences file is a link to the fifo, a write that opened it would
    // block here with no reader.
    preferences::writeLastDesignPath(dir.filePath("design.kwd"), prefs);
    struct stat st = {};
    // stat is given the fifo's own path, so this checks it still exists as a fifo after the write,
    // not replaced by a regular file.
    QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

// Uses the one-argument write, which goes to the default preferences file in the working
// directory, and relative names. The file removals at the end undo both.
void TestShell::startsWithRememberedPath()
{
    QFile design("remembered.kwd");
    QVERIFY(design.open(QIODevice::WriteOnly));
    design.close();
    preferences::writeLastDesignPath("remembered.kwd");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    // The remembered path fills fileName only. hasFileName stays false and the window stays on the
    // home page, so nothing counts as opened.
    QCOMPARE(w.fileName, QString("remembered.kwd"));
    QVERIFY(!w.hasFileName);
    QVERIFY(!w.designModified);
    QCOMPARE(w.ui->Page->currentIndex(), 0);
    QVERIFY(w.ui->HomeButton->isHidden());
    QFile::remove("remembered.kwd");
    QFile::remove("preferences.txt");
}

// answer is stored as an int and cast back to a button in closePrompt; asked and closes are the
// expected box count and close() result.
void TestShell::closePrompt_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unmodified closes without asking") << false << int(QMessageBox::No) << false
                                                      << true;
    QTest::newRow("modified, No closes") << true << int(QMessageBox::No) << true << true;
    QTest::newRow("modified, Cancel stays open") << true << int(QMessageBox::Cancel) << true
                                                 << false;
    // No design file yet: Save asks for a path; cancelling it saves nothing, so the window
    // must stay open rather than lose the design.
    QTest::newRow("modified, Save with the save dialog cancelled stays open")
        << true << int(QMessageBox::Save) << true << false;
}

void TestShell::closePrompt()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    // Removed first so the final comparison can only see what this close wrote.
    QFile::remove("preferences.txt");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    // Only fileName is set, not hasFileName, so a Save answer has to ask for a path, which the
    // answerer cancels. This path is also what the close writes to the preferences file.
    w.fileName = "some/design.kwd";
    if (modified) {
        // Editing a field and emitting editingFinished is what marks the design modified here, as
        // the following comparison checks.
        w.ui->tempA->setText("40");
        emit w.ui->tempA->editingFinished();
    }
    QCOMPARE(w.designModified, modified);
    // Made after the edit and before close(), because close() is the call that runs the box.
    BoxAnswerer answerer{QMessageBox::StandardButton(answer)};
    QCOMPARE(w.close(), closes);
    QCOMPARE(answerer.seen, asked ? 1 : 0);
    // A file dialog appears only for the Save answer, and the answerer cancels it.
    QCOMPARE(answerer.fileDialogs, answer == QMessageBox::Save ? 1 : 0);
    if (asked) {
        QCOMPARE(answerer.title, QString("Close Ampwright"));
        QCOMPARE(answerer.text, QString("Save Changes?\n"));
    }
    // Written in every case, also when the window stays open.
    QCOMPARE(readFile("preferences.txt"), QString("some/design.kwd"));
    w.designModified = false;
}

void TestShell::unkeptPathSaidOnce_data()
{
    // What makes the write fail: the tests run as root as well, who may write in a folder that
    // is read-only, so another cause stands in for it; the close answers each alike.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder in its place") << "folder"
                                           << "It is a folder, not a file.";
    QTest::newRow("a link into a folder not there") << "link"
                                                    << "No such file or directory.";
    QTest::newRow("past the file size limit")
        << "limit"
        << "The file would be larger than the system lets this program write.";
}

// The last design's path is not kept where preferences.txt cannot be written: the console says
// so once, however often the close is tried.
void TestShell::unkeptPathSaidOnce()
{
    QFETCH(QString, cause);
    QFETCH(QString, why);
    const QString prefs = QString::fromLatin1(preferences::kFileName);
    QFile::remove(prefs);
    const auto cleanUp = qScopeGuard([&prefs] {
        QDir().rmdir(prefs);
        QFile::remove(prefs);
    });
    if (cause == "folder") QVERIFY(QDir().mkdir(prefs));
    // The link points into a folder that does not exist relative to the working directory, so
    // opening the preferences file for writing fails with no such file.
    if (cause == "link") QVERIFY(QFile::link("no such folder/preferences.txt", prefs));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    w.fileName = "some/design.kwd";

    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    {
        // Only the limit row applies the limit, and only for the two closes inside this block.
        const std::unique_ptr<FileSizeLimit> limit(cause == "limit" ? new FileSizeLimit(4)
                                                                    : nullptr);
        w.ui->tempA->setText("40");
        emit w.ui->tempA->editingFinished();
        BoxAnswerer answerer(QMessageBox::Cancel);
        // The first close meets Cancel and stays open, the second, answered No, closes. Both write
        // the preferences file, as closePrompt shows for a window that stays open, yet exactly one
        // warning is expected.
        const bool closedAtCancel = w.close();
        answerer.answer = QMessageBox::No;
        const bool closed = w.close();
        // Restored before the checks so that a failing QVERIFY, which returns at once, does not
        // leave the recording handler installed.
        qInstallMessageHandler(previous);
        QVERIFY(!closedAtCancel);
        QVERIFY(closed);
    }
    // The warning names the absolute path and the cause the row expects.
    QCOMPARE(warnings, QStringList(QStringLiteral("%1 could not be written, so the last design's "
                                                  "path is not kept for the next start: %2")
                                       .arg(QFileInfo(prefs).absoluteFilePath(), why)));
}

// The eight size actions start unchecked, and each trigger must leave exactly one of them checked.
// The application font for QWidget then takes the chosen point size.
void TestShell::fontActionsCheckExactlyOne()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    const QList<QAction *> actions = {w.ui->action24_pt, w.ui->action20_pt, w.ui->action18_pt,
                                      w.ui->action14_pt, w.ui->action12_pt, w.ui->action10_pt,
                                      w.ui->action8_pt,  w.ui->action6_pt};
    for (QAction *a : actions)
        QVERIFY(!a->isChecked());
    w.ui->action12_pt->trigger();
    for (QAction *a : actions)
        QCOMPARE(a->isChecked(), a == w.ui->action12_pt);
    QCOMPARE(QApplication::font("QWidget").pointSize(), 12);
    QCOMPARE(QApplication::font("QWidget").family(), QString("MS Shell Dlg 2"));
    // A checkable action toggles itself on trigger, so triggering the checked one unchecks it
    // first; the window has to check it again.
    w.ui->action12_pt->trigger(); // the user's click unchecked it; it is checked again
    QVERIFY(w.ui->action12_pt->isChecked());
    w.ui->action6_pt->trigger();
    for (QAction *a : actions)
        QCOMPARE(a->isChecked(), a == w.ui->action6_pt);
    QCOMPARE(QApplication::font("QWidget").pointSize(), 6);
}

// page is the stacked page index to show, list the object name of the combo box the wheel passes
// over, focused whether it is given focus first.
void TestShell::wheelTurnsOnlyWhatHasTheFocus_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    QTest::newRow("SOA amplifier list, not clicked: the page scrolls")
        << 2 << QString("AmpSelecterSOA") << false;
    QTest::newRow("SOA amplifier list, clicked: the part changes")
        << 2 << QString("AmpSelecterSOA") << true;
    QTest::newRow("PWM control step 2's amplifier list, not clicked")
        << 14 << QString("ampSelectorSCon") << false;
}

// At 18 pt the pages scroll, and a turn of the wheel that passes over a part list must not
// switch the part on the way.
void TestShell::wheelTurnsOnlyWhatHasTheFocus()
{
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(bool, focused);
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.show();
    // A wheel event that relies on focus needs the window active, so the test waits for that
    // before going on.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ui->Page->setCurrentIndex(page);
    // The larger font makes the page taller than its scroll area. QTRY_VERIFY waits for the layout
    // to give the scroll bar some range.
    w.ui->action18_pt->trigger();
    auto *parts = w.findChild<QComboBox *>(list);
    QVERIFY(parts);
    QScrollArea *area = nullptr;
    // Walks up from the combo box to the nearest scroll area around it; that area's bar is the one
    // an unused turn should move.
    for (QWidget *up = parts->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea *>(up);
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Starts at the top so a downward turn can only raise the value.
    bar->setValue(0);
    if (focused) parts->setFocus(Qt::MouseFocusReason);
    QCOMPARE(parts->hasFocus(), focused);
    const QString part = parts->currentText();

    // As the window system delivers a turn of the wheel: to the widget under the pointer, then
    // to those around it until one takes it.
    const QPoint at = parts->rect().center();
    // One notch down: an angle delta of -120 in y, with no pixel delta.
    QWheelEvent wheel(at, parts->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked spontaneous so the application handles it as it would one from the window system,
    // passing it on to the parents when the combo box ignores it.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(parts, &wheel);

    // Exactly one of the two moves. With focus the part changes and the page stays still; without
    // it the part stays and the page scrolls.
    QCOMPARE(parts->currentText() != part, focused);
    QCOMPARE(bar->value() > 0, !focused);
    QCOMPARE(parts->hasFocus(), focused); // the wheel gave it no focus
}

// A save past the file size limit (ulimit -f) raises SIGXFSZ, whose default ends the program
// and the unsaved design with it. The program ignores it from its start, so the write fails
// and is reported as a full disk is (tst_designfile failedWriteKeepsThePreviousFile).
void TestShell::programOutlivesTheFileSizeLimit()
{
    // What the program is started with: an ignored signal would stay ignored in it.
    const auto previous = std::signal(SIGXFSZ, SIG_DFL);
    QProcess program;
    program.start(QStringLiteral(AMPWRIGHT_PROGRAM), QStringList());
    // Restored at once after start, so the test process keeps its own disposition for the rest of
    // the run.
    std::signal(SIGXFSZ, previous);
    QVERIFY(program.waitForStarted());
    // The mask bit that the status file uses for SIGXFSZ, one below the signal number.
    const quint64 fileSizeSignal = quint64(1) << (SIGXFSZ - 1);
    // Polled for up to 30 seconds until the program has set the signal to ignored. An unreadable
    // status counts as not yet ignored.
    QTRY_VERIFY_WITH_TIMEOUT(ignoredSignals(program.processId()) & fileSizeSignal, 30000);
    // Killed outright, since only its signal disposition was needed.
    program.kill();
    QVERIFY(program.waitForFinished());
}

// A pseudo-terminal pair stands in for the board: one end is linked at /dev/COM4, which the page
// opens, and the test reads from the other end. Creating the link in /dev needs root, and an
// existing COM4 is never replaced.
void TestShell::serialGreeting()
{
    const QString socat = QStandardPaths::findExecutable("socat");
    if (socat.isEmpty())
        QSKIP("socat is not installed");
    if (geteuid() != 0)
        QSKIP("creating /dev/COM4 needs root");
    if (QFile::exists("/dev/COM4"))
        QSKIP("/dev/COM4 already exists on this machine");
    const QString boardEnd = QDir::temp().filePath("ampwright-demo-board");
    QProcess link;
    link.start(socat, {"pty,raw,echo=0,link=/dev/COM4", "pty,raw,echo=0,link=" + boardEnd});
    QVERIFY(link.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("/dev/COM4") && QFile::exists(boardEnd), 5000);

    // Opened through the link's real device, and before connectUART, so the greeting cannot be
    // sent before anyone reads.
    QSerialPort board(QFileInfo(boardEnd).canonicalFilePath());
    QVERIFY(board.open(QIODevice::ReadOnly));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    BoxAnswerer answerer(QMessageBox::Ok);
    w.findChild<DemoBoardPage *>()->connectUART();
    // No box means the page opened the port without reporting an error.
    QCOMPARE(answerer.seen, 0);
    QByteArray received;
    // Reads until three bytes have come or a three-second wait brings nothing, then expects
    // exactly ok* and no more.
    while (received.size() < 3 && board.waitForReadyRead(3000))
        received += board.readAll();
    QCOMPARE(received, QByteArray("ok*"));
    board.close();
    link.terminate();
    link.waitForFinished(3000);
}

// Without a COM4 port the page must report it in one box whose text names the port.
void TestShell::serialMissingPortIsReported()
{
    if (QFile::exists("/dev/COM4"))
        QSKIP("a COM4 port exists on this machine");
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    BoxAnswerer answerer(QMessageBox::Ok);
    // Requires one debug message of any text during the connect and keeps it out of the output; if
    // none appears, the test fails.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".+"));
    w.findChild<DemoBoardPage *>()->connectUART();
    QCOMPARE(answerer.seen, 1);
    QVERIFY(answerer.text.contains("COM4"));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
