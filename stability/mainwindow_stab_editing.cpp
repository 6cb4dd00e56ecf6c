// Stability page: editing the schematic. A click on a value label asks for the new value, the
// compensation capacitor chooses the compensation option (changeCcomp, shared with the pump
// page), and the page is refreshed.
#include "app/mainwindow.h"

#include "layout/schematicview.h"
#include "stability/stabschematic.h"
#include "ui_mainwindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <qcustomplot.h>

#include <utility>

namespace {

const Qt::WindowFlags kNoteDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

} // namespace

void MainWindow::onStabSchItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    // The library gives the topmost item within its tolerance of the click, which where labels
    // stand close may be a neighbour of the one clicked on: a label whose box holds the click
    // comes first, then the one whose middle is nearest.
    auto *clicked = qobject_cast<QCPItemText *>(item1);
    if (clicked && event1) {
        const QPointF at = event1->pos();
        const auto rank = [at](const QCPItemText *label) {
            const QRectF box(label->topLeft->pixelPosition(), label->bottomRight->pixelPosition());
            return std::make_pair(!box.contains(at), QLineF(box.center(), at).length());
        };
        const double reach = ui->StabSch->selectionTolerance();
        for (QCPItemText *label : stabSchLabels) {
            const double distance = label ? label->selectTest(at, false) : -1;
            if (distance >= 0 && distance < reach && rank(label) < rank(clicked)) clicked = label;
        }
    }
    // Labels are told apart by where they stand, so every label at the clicked place is edited.
    if (clicked) {
        const QPointF at = schem::anchorOf(clicked);
        for (int slot : stab::stabClickOrder()) {
            QCPItemText *label = stabSchLabels[slot];
            if (!label || !stab::sameLabelPlace(schem::anchorOf(label), at)) continue;
            if (slot == stab::kSlotCcomp) {
                CompOption =
                    changeCcomp(label, findLinear(ui->AmpSelectorStab->currentText()), CompOption);
            } else if (slot == stab::kSlotRcomp) {
                changeRcomp();
            } else {
                stab::CircuitValues values = stabCircuitValues();
                QString &text = values.*stab::stabLabelValue(slot);
                text = changeStabValue(label, stab::stabLabelCaption(slot),
                                       stab::stabLabelUnit(slot), text);
                setStabCircuitValues(values);
            }
        }
    }
    refreshStab(); // which redraws the schematic with the new values
}

void MainWindow::changeRcomp()
{
    QDialog dialog(this, kNoteDialogFlags);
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
