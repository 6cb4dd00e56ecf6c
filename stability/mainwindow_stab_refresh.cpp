// Stability page: the refresh that every edit of the page ends in.
#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <qcustomplot.h>

void MainWindow::refreshStab()
{
    const RememberInputs remembered(stabInputs);
    designModified = true;
    // A design file or an example may have chosen the part without resetting the option, and
    // a part offers only the loads and inputs it has: the models compute what the page shows.
    settleStabOptions();
    ui->StabilityDetails->clear();
    ui->phaseButton->setText(phaseShiftComponents ? QStringLiteral("View Phase Shift")
                                                  : QStringLiteral("View Phase Components"));
    // The model's result draws each Bode plot once; the schematic follows the same inputs.
    determineCase();
    drawStabCircuit();
}
