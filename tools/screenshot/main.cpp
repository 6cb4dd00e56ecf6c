// Draws the picture of the window that the README shows: the SOA page of the audio tutorial's
// first example (a 4 ohm speaker), with its plot, in a window of a common laptop screen's size
// at the Font menu's 10 pt.
//   ampwright_screenshot <file.png>
// Runs offscreen, and points the release check at a closed local port.
#include "app/window.h"
#include "app/resources.h"
#include "examples/exampletable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("AMPWRIGHT_RELEASE_HOST"))
        qputenv("AMPWRIGHT_RELEASE_HOST", "http://127.0.0.1:9");
    QApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: ampwright_screenshot <file.png>\n";
        return 2;
    }
    initAmpwrightResources();

    const std::unique_ptr<Window> windowMade = makeMainWindow();
    Window &window = *windowMade;
    window.resize(1366, 720);
    window.show();
    // The offscreen platform's default font is 12 pt, larger than a laptop desktop's: the picture
    // shows the window as the Font menu's 10 pt gives it, the size this window is made for.
    if (auto *tenPoints = window.findChild<QAction *>(QStringLiteral("action10_pt")))
        tenPoints->trigger();
    auto *tutorials = window.findChild<QComboBox *>(QStringLiteral("ExampleSelection"));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("SOAdisplayTab"));
    const int audio = tutorials ? tutorials->findText(QStringLiteral("LX22 - Audio")) : -1;
    if (audio < 0 || !tabs) {
        err << "the window has no audio tutorial or no SOAdisplayTab\n";
        return 1;
    }
    window.displayExample(examples::firstExample(audio));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("SOA")) tabs->setCurrentIndex(i);
    // Layouts and the plots' queued replots run their course before the picture is taken.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();

    // A grab draws the plots of hidden pages too, which have no size, and the plotting library
    // says so: nothing the picture shows.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (!window.grab().save(args.at(1), "PNG")) {
        err << "could not write " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
