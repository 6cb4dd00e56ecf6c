// Value labels of the PWM schematics and the one-value dialog behind them.
#include "app/mainwindow.h"

#include "schematic/labeldialogs.h"

void MainWindow::displayItemText(QString text, QCPItemText *item, QString type, QCPItemText *item2)
{
    schem::displayItemText(text, item, type, item2);
}

void MainWindow::displayNoResultItem(const QString &text, QCPItemText *item)
{
    schem::displayNoResultItem(text, item);
}

QString MainWindow::changeSConValue(QCPItemText *item, QString type, QCPItemText *item2)
{
    return schem::changeSConValue(this, item, type, item2);
}
