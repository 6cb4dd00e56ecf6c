// Stability page: the schematic canvas, the option buttons the selected part allows, and the
// drawing of the chosen circuit from its layout.
#include "app/mainwindow.h"

#include "layout/schematicview.h"
#include "schematic/schematicstroke.h"
#include "stability/stabschematic.h"
#include "ui_mainwindow.h"

#include <qcustomplot.h>

namespace {

// A fresh 3-pixel pen per stroke, coloured by what stabPenColour gives for the stroke's StabPen.
QPen stabPen(stab::StabPen which)
{
    QPen pen;
    pen.setWidth(3);
    pen.setColor(stab::stabPenColour(which));
    return pen;
}

} // namespace

void MainWindow::setupStabSch()
{
    QCustomPlot *sch = ui->StabSch;
    // Item selection is added to the plot's present interactions rather than replacing them.
    sch->setInteractions(sch->interactions() | QCP::iSelectItems);
    // Each click on an item reaches onStabSchItemClicked, which may pick a different label than
    // the one QCustomPlot reports.
    connect(sch, &QCustomPlot::itemClick, this, &MainWindow::onStabSchItemClicked);
    sch->legend->setVisible(false);
    // Its strokes are graphs, which the hidden legend would list: each taken off it at a redraw
    // lays the legend out again.
    sch->setAutoAddPlottableToLegend(false);
    sch->xAxis->setVisible(false);
    sch->yAxis->setVisible(false);
    sch->xAxis->grid()->setVisible(false);
    sch->xAxis->grid()->setSubGridVisible(false);
    schem::scaleTextsToPageView(sch, stab::kStabTextEm);
    schem::keepLabelsClear(sch);
}

// CompOption is replaced by what validCompOption makes of it against the selected part's SR
// options, so an option kept from another part is not used with this one.
void MainWindow::settleCompOption()
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());
    CompOption = stab::validCompOption(CompOption, part.getSROptions());
}

void MainWindow::settleStabOptions()
{
    // Settled first, so the schematic and the models drawn after this call see an option the part
    // has.
    settleCompOption();
    const amp part = findLinear(ui->AmpSelectorStab->currentText());

    stab::StabOptionsInput options;
    options.inputs = part.getInputs();
    options.loads = part.getLoads();
    options.circuitType = part.getCircuitType();
    options.capacitive = ui->CloadButton->isChecked();
    options.composite = ui->compositeCheckBox->isChecked();
    // allowedOptions decides from the part's inputs, loads and circuit type, and from the load and
    // composite choices now on the page.
    const stab::StabOptions allowed = stab::allowedOptions(options);

    ui->StabInv->setEnabled(true);
    ui->LloadButton->setEnabled(allowed.inductiveEnabled);
    // The capacitive button is only ever checked here, never cleared, and the inductive one is
    // only enabled or disabled.
    if (allowed.capacitive && !ui->CloadButton->isChecked()) ui->CloadButton->setChecked(true);
    ui->compositeCheckBox->setEnabled(allowed.compositeEnabled);
    // A disallowed composite is unchecked; an allowed one is left as the user set it.
    if (!allowed.composite) ui->compositeCheckBox->setChecked(false);
    // An input is forced only when allowed.check names one; otherwise the user's choice stands,
    // and the enable states are applied after it.
    if (allowed.check == stab::InputCheck::NonInverting)
        ui->StabNon->setChecked(true);
    else if (allowed.check == stab::InputCheck::Inverting)
        ui->StabInv->setChecked(true);
    ui->StabNon->setEnabled(allowed.nonInvertingEnabled);
    ui->StabInv->setEnabled(allowed.invertingEnabled);
}

// Settles the options and redraws the schematic without running a Bode model.
void MainWindow::decideStabSch()
{
    settleStabOptions();
    drawStabCircuit();
}

void MainWindow::drawStabCircuit()
{
    const amp part = findLinear(ui->AmpSelectorStab->currentText());

    stab::StabSchematicInput in;
    in.capacitive = ui->CloadButton->isChecked();
    in.composite = ui->compositeCheckBox->isChecked();
    in.inverting = ui->StabInv->isChecked();
    in.compOption = CompOption;
    in.values = stabCircuitValues();
    // The whole drawing follows from this layout; nothing below reads the page again.
    const stab::StabSchematic s = stab::layoutStabSchematic(part, in);

    QCustomPlot *sch = ui->StabSch;
    // Old strokes and labels are deleted and every label slot is nulled, so a slot the new layout
    // does not fill stays null, which onStabSchItemClicked skips.
    sch->clearGraphs();
    sch->clearItems();
    for (QPointer<QCPItemText> &label : stabSchLabels)
        label = nullptr;
    drawStabSchematic(sch, s);
    // The view is a fixed box round the layout's centre, so every circuit is drawn at the same
    // scale.
    schem::setPageView(sch,
                       QCPRange(s.centre.x() - stab::kStabViewHalfWidth,
                                s.centre.x() + stab::kStabViewHalfWidth),
                       QCPRange(s.centre.y() - stab::kStabViewHalfHeight,
                                s.centre.y() + stab::kStabViewHalfHeight));
    sch->replot();
}

void MainWindow::drawStabSchematic(QCustomPlot *plot, const stab::StabSchematic &s)
{
    using P = stab::StabPrimitive;
    for (const stab::StabStroke &st : s.strokes) {
        const QPen pen = stabPen(st.pen);
        // There is no default: a kind outside these cases draws nothing.
        switch (st.kind) {
        case P::Whor:
            plotWhor(plot, pen, st.x, st.y, st.len);
            break;
        case P::Wver:
            plotWver(plot, pen, st.x, st.y, st.len);
            break;
        case P::Rhor:
            plotRhor(plot, pen, st.x, st.y);
            break;
        case P::Rver:
            plotRver(plot, pen, st.x, st.y);
            break;
        case P::Chor:
            plotChor(plot, pen, st.x, st.y);
            break;
        case P::Cver:
            plotCver(plot, pen, st.x, st.y);
            break;
        case P::Lhor:
            plotLhor(plot, pen, st.x, st.y);
            break;
        case P::G:
            plotG(plot, pen, st.x, st.y);
            break;
        case P::PA:
            plotPA(plot, pen, st.x, st.y);
            break;
        case P::OA:
            plotOA(plot, pen, st.x, st.y);
            break;
        case P::GZ:
            plotGZ(plot, pen, st.x, st.y);
            break;
        case P::UpTri:
            plotUpTri(plot, pen, st.x, st.y);
            break;
        }
    }

    for (const stab::StabText &t : s.texts) {
        auto *item = new QCPItemText(plot);
        item->position->setCoords(t.pos);
        item->setPositionAlignment(t.align);
        schem::setLabelOffset(item, t.offset);
        item->setText(t.text);
        // A negative slot marks fixed text that no click edits.
        if (t.slot >= 0) stabSchLabels[t.slot] = item;
    }
    for (const stab::StabValueLabel &l : s.labels) {
        auto *item = new QCPItemText(plot);
        // Each value label has a slot, which is how a click on it finds the value to edit.
        stabSchLabels[l.slot] = item;
        item->position->setCoords(l.pos);
        item->setPositionAlignment(l.align);
        schem::setLabelOffset(item, l.offset);
        displayStabText(l.value, item, l.caption, l.unit);
        // A negative part value is as unusable as an unreadable one.
        bool readable = false;
        // Only a parsed value below zero turns red; readable is not consulted.
        if (eng::parseItemText(l.value, &readable) < 0) item->setColor(QColor(255, 0, 0));
    }
}

void MainWindow::plotCcomp(QCustomPlot *plot, amp linear)
{
    // Drawn through the same routine, so its value labels are also recorded in stabSchLabels.
    drawStabSchematic(plot, stab::layoutCompensationNetwork(linear, CompOption));
}

void MainWindow::plotUpTri(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, stab::upTriangle(xLoc, yLoc));
}

void MainWindow::plotGZ(QCustomPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, stab::boosterTriangle(xLoc, yLoc));
}
