// Stability page: the schematic canvas, the option buttons the selected part allows, and the
// drawing of the chosen circuit from its layout; and editing it: a click on a value label asks
// for the new value, the compensation capacitor chooses the compensation option, and the page is
// refreshed.
#include "stability/stabilitypage.h"

#include "layout/plotkeeper.h"
#include "layout/schematicview.h"
#include "pagekit/pagecontext.h"
#include "schematic/labeldialogs.h"
#include "schematic/primitives.h"
#include "schematic/schematicstroke.h"
#include "stability/stabschematic.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include <utility>

namespace {

// Flags for the note dialog of changeRcomp: a title bar and a system menu, and none of the other
// window hints.
const Qt::WindowFlags kNoteDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// Each stroke gets its own pen, 3 pixels wide, in the colour that the layout's pen kind maps to.
QPen stabPen(stab::StabPen which)
{
    QPen pen;
    pen.setWidth(3);
    pen.setColor(stab::stabPenColour(which));
    return pen;
}

} // namespace

// Runs once at start, before the first drawing: it adds item selection to the canvas's
// interactions and routes item clicks to onStabSchItemClicked, which is how value labels become
// editable.
void StabilityPage::setupStabSch()
{
    KeptPlot *sch = ui->StabSch;
    sch->setInteractions(sch->interactions() | QCP::iSelectItems);
    connect(sch, &QCustomPlot::itemClick, this, &StabilityPage::onStabSchItemClicked);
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

// validCompOption maps the stored option onto the selected part's options. A design file, an
// example or a part change can leave CompOption pointing at another part's option list.
void StabilityPage::settleCompOption()
{
    const amp part = stabPart();
    CompOption = stab::validCompOption(CompOption, part.getSROptions());
}

// The order matters. The option is settled first. The allowed options are then computed from the
// part's inputs, loads and circuit type, together with the load and composite buttons as they
// stand. Only after that are the buttons forced and enabled, so the drawing that follows sees a
// circuit the part supports.
void StabilityPage::settleStabOptions()
{
    settleCompOption();
    const amp part = stabPart();

    stab::StabOptionsInput options;
    options.inputs = part.getInputs();
    options.loads = part.getLoads();
    options.circuitType = part.getCircuitType();
    options.capacitive = ui->CloadButton->isChecked();
    options.composite = ui->compositeCheckBox->isChecked();
    const stab::StabOptions allowed = stab::allowedOptions(options);

    ui->StabInv->setEnabled(true);
    ui->LloadButton->setEnabled(allowed.inductiveEnabled);
    if (allowed.capacitive && !ui->CloadButton->isChecked()) ui->CloadButton->setChecked(true);
    ui->compositeCheckBox->setEnabled(allowed.compositeEnabled);
    if (!allowed.composite) ui->compositeCheckBox->setChecked(false);
    // A forced input is checked before the enables below, so the refresh and drawing that follow
    // use that input.
    if (allowed.check == stab::InputCheck::NonInverting)
        ui->StabNon->setChecked(true);
    else if (allowed.check == stab::InputCheck::Inverting)
        ui->StabInv->setChecked(true);
    ui->StabNon->setEnabled(allowed.nonInvertingEnabled);
    ui->StabInv->setEnabled(allowed.invertingEnabled);
}

// Settles the buttons and draws. start calls it before the first refreshStab.
void StabilityPage::decideStabSch()
{
    settleStabOptions();
    drawStabCircuit();
}

// Rebuilds the whole drawing from the layout of the current part, buttons, CompOption and circuit
// values. The view is centred on the layout's centre with fixed half extents: a centre at x = 10
// shows x from 10 − kStabViewHalfWidth to 10 + kStabViewHalfWidth.
void StabilityPage::drawStabCircuit()
{
    const amp part = stabPart();

    stab::StabSchematicInput in;
    in.capacitive = ui->CloadButton->isChecked();
    in.composite = ui->compositeCheckBox->isChecked();
    in.inverting = ui->StabInv->isChecked();
    in.compOption = CompOption;
    in.values = stabCircuitValues();
    const stab::StabSchematic s = stab::layoutStabSchematic(part, in);

    KeptPlot *sch = ui->StabSch;
    sch->clearGraphs();
    sch->clearItems();
    // clearItems deletes the old texts; every slot is reset so that a slot the new drawing lacks
    // reads null.
    for (QPointer<QCPItemText> &label : stabSchLabels)
        label = nullptr;
    drawStabSchematic(sch, s);
    schem::setPageView(
        sch,
        QCPRange(s.centre.x() - stab::kStabViewHalfWidth, s.centre.x() + stab::kStabViewHalfWidth),
        QCPRange(s.centre.y() - stab::kStabViewHalfHeight,
                 s.centre.y() + stab::kStabViewHalfHeight));
    sch->replot();
}

// Strokes go first, each dispatched by its primitive kind, either to the schem drawing functions
// or to the page's two triangle helpers. Plain texts come next and claim a slot only when their
// slot is 0 or more. Value labels come last and always claim their slot, so a later text in the
// same slot replaces an earlier one in stabSchLabels.
void StabilityPage::drawStabSchematic(KeptPlot *plot, const stab::StabSchematic &s)
{
    using P = stab::StabPrimitive;
    for (const stab::StabStroke &st : s.strokes) {
        const QPen pen = stabPen(st.pen);
        switch (st.kind) {
        case P::Whor:
            schem::plotWhor(plot, pen, st.x, st.y, st.len);
            break;
        case P::Wver:
            schem::plotWver(plot, pen, st.x, st.y, st.len);
            break;
        case P::Rhor:
            schem::plotRhor(plot, pen, st.x, st.y);
            break;
        case P::Rver:
            schem::plotRver(plot, pen, st.x, st.y);
            break;
        case P::Chor:
            schem::plotChor(plot, pen, st.x, st.y);
            break;
        case P::Cver:
            schem::plotCver(plot, pen, st.x, st.y);
            break;
        case P::Lhor:
            schem::plotLhor(plot, pen, st.x, st.y);
            break;
        case P::G:
            schem::plotG(plot, pen, st.x, st.y);
            break;
        case P::PA:
            schem::plotPA(plot, pen, st.x, st.y);
            break;
        case P::OA:
            schem::plotOA(plot, pen, st.x, st.y);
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
        if (t.slot >= 0) stabSchLabels[t.slot] = item;
    }
    for (const stab::StabValueLabel &l : s.labels) {
        auto *item = new QCPItemText(plot);
        stabSchLabels[l.slot] = item;
        item->position->setCoords(l.pos);
        item->setPositionAlignment(l.align);
        schem::setLabelOffset(item, l.offset);
        schem::displayStabText(l.value, item, l.caption, l.unit);
        // A negative part value is as unusable as an unreadable one.
        bool readable = false;
        if (eng::parseItemText(l.value, &readable) < 0) item->setColor(QColor(255, 0, 0));
    }
}

// Draws with the current CompOption and does not clear the plot, so the network is added to
// whatever is already drawn.
void StabilityPage::plotCcomp(KeptPlot *plot, amp linear)
{
    drawStabSchematic(plot, stab::layoutCompensationNetwork(linear, CompOption));
}

// The triangle's outline comes from stab::upTriangle at the given point and is added as one
// figure.
void StabilityPage::plotUpTri(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, stab::upTriangle(xLoc, yLoc));
}

void StabilityPage::plotGZ(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::addFigure(plot, pen, stab::boosterTriangle(xLoc, yLoc));
}

// With no mouse event, the item the library reported is kept as is.
void StabilityPage::onStabSchItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    // The library gives the topmost item within its tolerance of the click, which where labels
    // stand close may be a neighbour of the one clicked on: a label whose box holds the click
    // comes first, then the one whose middle is nearest.
    auto *clicked = qobject_cast<QCPItemText *>(item1);
    if (clicked && event1) {
        const QPointF at = event1->pos();
        // The pairs compare element by element. A label whose box holds the click, ranked (false,
        // 12), beats one that does not, ranked (true, 3), however near the second one's middle is.
        const auto rank = [at](const QCPItemText *label) {
            const QRectF box(label->topLeft->pixelPosition(), label->bottomRight->pixelPosition());
            return std::make_pair(!box.contains(at), QLineF(box.center(), at).length());
        };
        const double reach = ui->StabSch->selectionTolerance();
        for (QCPItemText *label : stabSchLabels) {
            // selectTest gives −1 for a miss; only labels hit within the canvas's selection
            // tolerance are candidates.
            const double distance = label ? label->selectTest(at, false) : -1;
            if (distance >= 0 && distance < reach && rank(label) < rank(clicked)) clicked = label;
        }
    }
    // Labels are told apart by where they stand, so every label at the clicked place is edited.
    if (clicked) {
        // The labels at the clicked place are edited one after another in stabClickOrder. C_COMP
        // returns the new option. R_COMP only shows its note. Any other slot edits its text in a
        // copy of the circuit values and writes the whole set back.
        const QPointF at = schem::anchorOf(clicked);
        for (int slot : stab::stabClickOrder()) {
            QCPItemText *label = stabSchLabels[slot];
            if (!label || !stab::sameLabelPlace(schem::anchorOf(label), at)) continue;
            if (slot == stab::kSlotCcomp) {
                CompOption = schem::changeCcomp(ctx.dialogParent(), label, stabPart(), CompOption);
            } else if (slot == stab::kSlotRcomp) {
                changeRcomp();
            } else {
                stab::CircuitValues values = stabCircuitValues();
                // stabLabelValue gives a pointer to the CircuitValues member that belongs to the
                // slot, so the dialog edits that text in place within the copy.
                QString &text = values.*stab::stabLabelValue(slot);
                text =
                    schem::changeStabValue(ctx.dialogParent(), label, stab::stabLabelCaption(slot),
                                           stab::stabLabelUnit(slot), text);
                setStabCircuitValues(values);
            }
        }
    }
    // Runs even when nothing was edited, for example when the click hit a non-text item or the
    // dialog was cancelled.
    refreshStab(); // which redraws the schematic with the new values
}

// A modal note that changes nothing: R_COMP follows C_COMP. The form, label and buttons are
// children of the dialog on the stack, so they are freed when the dialog is destroyed on return.
void StabilityPage::changeRcomp()
{
    QDialog dialog(ctx.dialogParent(), kNoteDialogFlags);
    dialog.setWindowTitle(QStringLiteral("Change Compensation Resistor"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("R_COMP is paired with C_COMP. See Product Datasheet "
                                           "for details. Select C_COMP to alter compensation."),
                            &dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    form->addRow(buttons);
    dialog.exec();
}
