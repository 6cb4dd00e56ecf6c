#include "app/window.h"
#include "app/resources.h"
#include "app/version.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>

#include <csignal>

int main(int argc, char *argv[])
{
    // A save past the file size limit (ulimit -f) would end the program by this signal, the
    // unsaved design with it; ignored, the write fails (EFBIG) and the save says why.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    initAmpwrightResources();

    const QPixmap splashImage =
        QPixmap(QStringLiteral(":/KestLinear/kest_splashscreen.png"))
            .scaled(640, 480, Qt::KeepAspectRatio, Qt::FastTransformation);
    QSplashScreen splash(splashImage);
    splash.show();
    splash.showMessage(QObject::tr("Kest Voltrane Ampwright Tool V%1 is loading ...")
                           .arg(QString::fromLatin1(kAmpwrightVersion)),
                       Qt::AlignTop | Qt::AlignLeft, Qt::black);
    application.processEvents();

    const std::unique_ptr<Window> windowMade = makeMainWindow();
    Window &window = *windowMade;
    window.show();
    splash.finish(&window);
    splash.raise();
    return application.exec();
}
