// The one test file that reads the shell's own header: every window a test holds is the
// program's MainWindow, made by makeMainWindow().
#include "mainwindowtestaccess.h"

#include "app/mainwindow.h"
#include "layout/screenfit.h"
#include "motor/threephasepage.h"
#include "threephasepagetestaccess.h"

namespace {

MainWindow *shell(Window *window)
{
    return static_cast<MainWindow *>(window);
}

} // namespace

QVector<InputGroup *> MainWindowTestAccess::pageInputGroups()
{
    return shell(w)->pageInputGroups();
}

void MainWindowTestAccess::fitToScreen(const QRect &available)
{
    shell(w)->fitToScreen(available);
}

QStringList MainWindowTestAccess::foldedPages()
{
    return shell(w)->screenFit->foldedPages();
}

ThreePhasePage *threePhase(Window &window)
{
    return window.findChild<ThreePhasePage *>();
}
