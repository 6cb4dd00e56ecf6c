#pragma once
// The demonstration board page: its Connect button opens the board's serial port and greets it.

#include "pagekit/page.h"

class DemoBoardPage : public Page
{
    Q_OBJECT

public:
    DemoBoardPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    // Opens COM4 at 4800 baud, 8N1, writes "ok*" and closes it; a port that cannot be opened is
    // reported in a message.
    void connectUART();

private:
    void on_connectButton_clicked() { connectUART(); }
};
