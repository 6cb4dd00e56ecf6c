// MainWindow's value-label members, kept for the SOA supply and Howland pump schematics that call
// them as members; the work is done by schematic/labeldialogs.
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
