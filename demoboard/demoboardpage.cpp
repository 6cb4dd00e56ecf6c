// The demonstration-board link: open the board's serial port, greet it, close it again.
#include "demoboard/demoboardpage.h"

#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>

// Factory used to build this page; the page is parented to `parent`, so Qt's object tree deletes
// it along with that parent.
Page *makeDemoBoardPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new DemoBoardPage(ui, ctx, parent);
}

DemoBoardPage::DemoBoardPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    // Each click of Connect runs connectUART, which opens the port afresh and closes it again
    // before returning.
    connect(ui->connectButton, &QPushButton::clicked, this,
            &DemoBoardPage::on_connectButton_clicked);
}

void DemoBoardPage::connectUART()
{
    // A local object: its destructor closes the port when connectUART returns, on the success path
    // and on the failure path alike.
    QSerialPort port;
    port.setPortName(QStringLiteral("COM4"));
    port.setBaudRate(QSerialPort::Baud4800, QSerialPort::AllDirections);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    // When the open fails, control falls through to the report below, which reads errorString
    // while the port object still exists.
    if (port.open(QIODevice::ReadWrite)) {
        port.write("ok*", 3);
        // The port closes when this function returns: let the greeting reach the board first.
        port.waitForBytesWritten(1000);
        return;
    }
    qDebug().noquote() << port.errorString();
    QMessageBox::warning(ctx.dialogParent(), QStringLiteral("Demo Board"),
                         QStringLiteral("Could not open the demo board's serial port COM4: ") +
                             port.errorString());
}

#include "moc_demoboardpage.cpp"
