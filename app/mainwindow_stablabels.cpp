// MainWindow's value-label members, as the label tests call them; the pages call
// schematic/labeldialogs, which does the work, directly.
#include "app/mainwindow.h"

#include "schematic/labeldialogs.h"

void MainWindow::displayStabText(QString text, QCPItemText *item, QString label, QString type)
{
    schem::displayStabText(text, item, label, type);
}

QString MainWindow::changeStabValue(QCPItemText *item, QString label, QString type, QString oldText)
{
    return schem::changeStabValue(this, item, label, type, oldText);
}

int MainWindow::changeCcomp(QCPItemText *item, amp linear, int oldCompOption)
{
    return schem::changeCcomp(this, item, linear, oldCompOption);
}
