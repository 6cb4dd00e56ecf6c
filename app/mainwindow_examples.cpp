// The tutorial page, the tutorial buttons of the other pages, the examples dialog and the
// dispatch of a worked example to the set-up of its page.
#include "app/mainwindow.h"

#include "examples/examplesdialog.h"
#include "examples/exampletable.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "ui_mainwindow.h"

void MainWindow::on_ExampleSelection_activated(int index)
{
    ui->ExDesc->setPlainText(examples::readDescription(examples::overviewNumber(index)));
}

void MainWindow::on_startTutorial_clicked()
{
    const int first = examples::firstExample(ui->ExampleSelection->currentIndex());
    if (first < 0 || !mayShowExample(first)) return;
    // The dialog is on screen first, so the user sees the text while the page is computed.
    openExDia(first);
    displayExample(first);
}

void MainWindow::openExDia(int exNum)
{
    // An older dialog still shown keeps working; the window makes room for the newest alone.
    if (exampleDialog) exampleDialog->standBeside(nullptr);
    auto *dialog = new Examples(this);
    exampleDialog = dialog;
    dialog->showDescription(exNum);
    dialog->mayStepTo = [this](int n) { return mayShowExample(n); };
    connect(dialog, &Examples::exampleNum, this, &MainWindow::loadExample, Qt::DirectConnection);

    // As large as its font and text ask, within the working area; the window leaves it the right
    // of the area and keeps to the rest; the dialog just right of the window, a tenth of its
    // height down, pulled back onto the area as it shows (its frame known then).
    dialog->standBeside(screenFit);
    dialog->fitToText();
    dialog->takeRoom();
    const QRect frame = frameGeometry();
    dialog->move(frame.x() + frame.width(), frame.y() + frame.height() / 10);
    dialog->show();
}

bool MainWindow::mayShowExample(int exNum)
{
    const examples::Family family = examples::example(exNum).family;
    if (family == examples::Family::None || family == examples::Family::PageOnly) return true;
    // An example left as it was set up is no work of the user's: a tutorial's next step, or the
    // next tutorial, replaces it without a question.
    if (exampleAsSetUp == designContent() && !pageHoldsUncomputedInputs()) return true;
    return mayReplaceDesign(tr("Tutorials"));
}

void MainWindow::loadExample(int exNumber)
{
    displayExample(exNumber);
}

void MainWindow::displayExample(int exNum)
{
    const examples::Example e = examples::example(exNum);
    if (e.family == examples::Family::None) return;
    if (e.family == examples::Family::PageOnly) ui->Page->setCurrentIndex(e.page);
    for (Page *page : pages)
        if (page->applyExample(e)) break;
    switch (e.family) {
    case examples::Family::CurrentPump:
        // The pump's last example starts the SOA page from one amplifier too.
        if (e.pump.uncheckSoaBridgeParallel) {
            ui->BridgeCheckBox->setChecked(false);
            ui->ParallelCheckBox->setChecked(false);
        }
        break;
    default: // the pages' own
        break;
    }
    // An example is no file of the user's: Save asks for a name, as for a new design, rather
    // than writing the example over the design file that was open. The path stays where the
    // dialogs start and is the one the next start offers.
    if (e.family != examples::Family::PageOnly) hasFileName = false;
    // A set-up computes its own page; one that also writes another page's inputs (the pump's
    // last example clears the SOA page's bridge) leaves that page's figures of the inputs
    // before, which a design saved now and opened again would not show.
    for (InputGroup *group : pageInputGroups())
        group->recomputeIfChanged();
    exampleAsSetUp = designContent();
}

void MainWindow::showTutorialPage(int comboIndex)
{
    ui->Page->setCurrentIndex(11);
    ui->ExampleSelection->setCurrentIndex(comboIndex);
    on_ExampleSelection_activated(comboIndex);
}

void MainWindow::on_StabTutorial_clicked()
{
    showTutorialPage(1);
}

void MainWindow::on_PWMTutFilter_clicked()
{
    showTutorialPage(6);
}

void MainWindow::on_PWMTut_clicked()
{
    on_PWMTutFilter_clicked();
}
