// Every page's inputs, each listed once with the member that recomputes from it. A new field
// of a page is one more entry here; an input whose change does more than recompute names the
// member that answers it, the signal it answers, in its entry (see InputGroup::Input).
#include "app/mainwindow.h"

#include "pagekit/page.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

void MainWindow::bindPageInputs()
{
    // Stability page, and its R-C pole and R_ISO power calculators.
    stabInputs.bind(this,
                    {{ui->AmpSelectorStab, QOverload<int>::of(&QComboBox::activated),
                      &MainWindow::on_AmpSelectorStab_activated},
                     ui->StabInv,
                     ui->StabNon,
                     ui->CloadButton,
                     ui->LloadButton,
                     ui->compositeCheckBox,
                     ui->HidePhaseLegend,
                     {ui->hostSelector, QOverload<int>::of(&QComboBox::activated),
                      &MainWindow::on_hostSelector_activated},
                     ui->hostAOL,
                     ui->hostPole1,
                     ui->hostPole2,
                     ui->hostPole3},
                    [this] { refreshStab(); });
    RCPCinputs.bind(this,
                    {ui->RCPCR1, ui->RCPCF1, ui->RCPCR2, ui->RCPCC2, ui->RCPCF3, ui->RCPCC3,
                     ui->R_ISO_R, ui->R_ISO_I},
                    [this] { RCPC(); });
}

void MainWindow::startPageInputs()
{
    for (InputGroup *group : pageInputGroups())
        group->start();
}

QVector<InputGroup *> MainWindow::pageInputGroups()
{
    // The selector and SOA pages' groups keep the place their lists had in the window: the
    // walks of the tests pick inputs by their place here, and take the paths they took before.
    QVector<InputGroup *> groups = linearSelectorPage->inputGroups();
    groups += switchingSelectorPage->inputGroups();
    groups += soaPage->inputGroups();
    groups += {
        &stabInputs,
        &RCPCinputs,
    };
    const QVector<Page *> placed = {linearSelectorPage, switchingSelectorPage, soaPage};
    for (Page *page : pages)
        if (!placed.contains(page)) groups += page->inputGroups();
    return groups;
}
