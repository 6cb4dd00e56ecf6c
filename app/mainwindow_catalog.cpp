// Part catalog members of the window: its five part lists and the lookups over them.
#include "app/mainwindow.h"

#include "catalog/partlists.h"

void MainWindow::loadPartLists()
{
    // Reloads the lists only; the part combo boxes keep their old items until fillAllDropDownMenus
    // refills them from partLists.
    partLists.loadPartLists();
}

amp MainWindow::findLinear(QString ampName)
{
    // Forwards to partLists, the same lookup applyDesign uses to check a file's compensation
    // option against the part's count of options.
    return partLists.findLinear(ampName);
}

pwm MainWindow::findSwitching(QString ampName)
{
    return partLists.findSwitching(ampName);
}

int MainWindow::ampVectorIndex(QString ampName)
{
    return partLists.ampVectorIndex(ampName);
}

QString MainWindow::interpretPackage(QString code)
{
    return partLists.interpretPackage(code);
}

QString MainWindow::interpretPackageFullDesc(QString code)
{
    return partLists.interpretPackageFullDesc(code);
}

QString MainWindow::beforeV7IndextoAmpName(int index)
{
    // Maps a part index as files before V7 stored it to its name; applyDesign hands these
    // partLists lookups to its DesignReader.
    return partLists.beforeV7IndextoAmpName(index);
}

QString MainWindow::beforeV7IndextoPwmName(int index)
{
    return partLists.beforeV7IndextoPwmName(index);
}

QString MainWindow::beforeV7IndextoHostName(int index)
{
    return partLists.beforeV7IndextoHostName(index);
}
