// A design file named on the command line opens when the window is built. The window reads
// the application's own argument list, so this test starts its application with one.
#include "app/window.h"
#include "soa/soapage.h"
#include "app/preferences.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kDesign = "cmdline.kwd";
const char *const kOther = "not-a-design.txt";
const char *const kPipe = "pipe.kwd";
const char *const kLoop = "loop.kwd";

void writeFile(const char *name, const QByteArray &bytes)
{
    QFile f(QString::fromLatin1(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

} // namespace

class TestDesignFileCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void opensTheNamedFile();
    void otherFilesAreReported();
    void unopenableFileIsReported_data();
    void unopenableFileIsReported();
};

void TestDesignFileCommandLine::opensTheNamedFile()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    QCOMPARE(w.fileName, QString::fromLatin1(kDesign));
    QVERIFY(w.hasFileName);
    QVERIFY(!w.designModified);
    QCOMPARE(w.ui->SOA_Rload->text(), QStringLiteral("47"));
    QCOMPARE(w.ui->Page->currentIndex(), 2);
    QCOMPARE(w.findChild<SOAPage *>()->SOAVs_pos, QStringLiteral("60"));
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        QVERIFY2(!box->isVisible(), qPrintable(box->text()));
}

void TestDesignFileCommandLine::otherFilesAreReported()
{
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.fileName = QString::fromLatin1(kOther);
    w.openFile();
    QStringList shown;
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        if (box->isVisible()) shown << box->text();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains("is not an Ampwright design file"));
}

void TestDesignFileCommandLine::unopenableFileIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << QStringLiteral("no such file.kwd")
                             << QStringLiteral("No such file or directory");
    QTest::newRow("a folder") << QStringLiteral("folder.kwd")
                              << QStringLiteral("It is a folder, not a file.");
    // Neither is read: a pipe would hold the window until some program wrote into it, and a
    // device such as /dev/zero never ends.
    const QString special = QStringLiteral("It is a device, a pipe or a socket, not a file.");
    QTest::newRow("a pipe") << QString::fromLatin1(kPipe) << special;
    QTest::newRow("a device") << QStringLiteral("/dev/zero") << special;
    QTest::newRow("a link to itself") << QString::fromLatin1(kLoop)
                                      << QStringLiteral("The path runs through a loop of symbolic "
                                                        "links, or too many of them.");
}

void TestDesignFileCommandLine::unopenableFileIsReported()
{
    // As at a start with no design file current yet: the window comes up with its defaults,
    // says once what it could not open, by its whole path, and Save still asks. The file that
    // did not open is not remembered: the close keeps the one before.
    QFETCH(QString, name);
    QFETCH(QString, why);
    QVERIFY(QDir().mkpath(QStringLiteral("folder.kwd")));
    QFile::remove(QString::fromLatin1(preferences::kFileName));
    const std::unique_ptr<Window> wMade = makeMainWindow();
    Window &w = *wMade;
    w.hasFileName = false;
    w.openCommandLineFile({"ampwright", name});
    QCOMPARE(w.fileName, QString::fromLatin1(kDesign));
    QVERIFY(!w.hasFileName);
    QVERIFY(!w.designModified);
    QStringList shown;
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        if (box->isVisible()) shown << box->text();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0], QStringLiteral("The design file \"%1\" could not be opened:\n%2")
                           .arg(QDir::current().absoluteFilePath(name), why));
    for (QMessageBox *box : w.findChildren<QMessageBox *>())
        box->close();
    QVERIFY(w.close());
    QCOMPARE(preferences::readLastDesignPath(), QString::fromLatin1(kDesign));
}

// The application gets the program and the design file as its arguments; QtTest gets only the
// program name (and whatever options were given after "--").
int main(int argc, char **argv)
{
    writeFile(kDesign, "KEST AMPWRIGHT SAVED PREFERENCES\n"
                       "Version: 8.2.0\n"
                       "Page: 2\n"
                       "SOAVs_pos: 60\n"
                       "SOA_Rload: 47\n");
    writeFile(kOther, "nothing to see\n");
    QFile::remove(QString::fromLatin1(kPipe));
    if (::mkfifo(kPipe, 0600) != 0) return 1;
    ::unlink(kLoop);
    if (::symlink(kLoop, kLoop) != 0) return 1;
    QByteArray file(kDesign);
    char *appArgs[] = {argv[0], file.data(), nullptr};
    int appArgc = 2;
    QApplication app(appArgc, appArgs);
    TestDesignFileCommandLine test;
    QStringList testArgs{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i)
        testArgs << QString::fromLocal8Bit(argv[i]);
    return QTest::qExec(&test, testArgs);
}

#include "tst_designfile_cmdline.moc"
