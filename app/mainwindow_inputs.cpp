// Every page's inputs, each listed once with the member that recomputes from it. A new field
// of a page is one more entry here; an input whose change does more than recompute names the
// member that answers it, the signal it answers, in its entry (see InputGroup::Input).
#include "app/mainwindow.h"

#include "pagekit/page.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

void MainWindow::bindPageInputs()
{
    // Linear selector. The slew-rate button's handler only switches the fields: the frequency
    // button's, toggled with it, refreshes.
    LPSinputs.bind(
        this,
        {ui->LPScurrent,
         ui->LPSVpp,
         {ui->LPSFreqButton, &QRadioButton::toggled, &MainWindow::on_LPSFreqButton_toggled},
         ui->LPSFreq,
         {ui->LPSSRButton, &QRadioButton::toggled, &MainWindow::on_LPSSRButton_toggled},
         ui->LPSSR,
         ui->LPSBridgeCheckBox,
         ui->LPSParallelCheckBox,
         ui->LPSNumAmps,
         ui->LPSRelax},
        [this] { refreshLPS(); });

    // PWM selector.
    SPSinputs.bind(this,
                   {ui->SPScurrent, ui->SPSvoltage, ui->SPSfrequency, ui->SPSparallelCheckBox,
                    ui->SPSnumAmps, ui->SPSrelax},
                   [this] { refreshSPS(); });
}

void MainWindow::startPageInputs()
{
    for (InputGroup *group : pageInputGroups())
        group->start();
}

QVector<InputGroup *> MainWindow::pageInputGroups()
{
    // The SOA and stability pages' groups keep the places their lists had in the window: the
    // walks of the tests pick inputs by their place here, and take the paths they took before.
    QVector<InputGroup *> groups = {&LPSinputs, &SPSinputs};
    groups += soaPage->inputGroups();
    groups += stabilityPage->inputGroups();
    for (Page *page : pages)
        if (page != soaPage && page != stabilityPage) groups += page->inputGroups();
    return groups;
}
