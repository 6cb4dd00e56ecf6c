// Step 3 of the wizard: the control schematic with its clickable values.
#include "pwmcontrol/sconpage.h"

#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "layout/schematicview.h"
#include "pagekit/pagecontext.h"
#include "pwmcontrol/sconloop.h"
#include "pwmcontrol/sconschematic.h"
#include "pwmpower/powerport.h"
#include "schematic/labeldialogs.h"
#include "schematic/primitives.h"
#include "ui_mainwindow.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void SConPage::drawSConSchematic()
{
    // Constructed over SConDrawingInputs and held for the whole call.
    const RememberInputs remembered(SConDrawingInputs);
    ctx.markModified();
    // Drawn as it stands (values suggested again, step 3 opened again): nothing to draw anew.
    if (ui->SControlSch->itemCount() > 0 && sconSchematicState() == sconSchematicShown) return;
    // Every label pointer is reset before the canvas is cleared and redrawn. drawSCon then sets
    // only the labels the new drawing holds, so labels absent from the new topology stay null and
    // clicks and refreshes skip them.
    for (auto &pair : sconLabels)
        pair[0] = pair[1] = nullptr;
    for (auto &label : sconRangeLabels)
        label = nullptr;
    sconVsLabel = nullptr;
    sconVccLabel = nullptr;

    if (ui->V1button->isChecked())
        drawV1();
    else if (ui->V2button->isChecked())
        drawV2();
    else if (ui->I1button->isChecked())
        drawI1();
    else
        drawI2();
}

void SConPage::drawV1()
{
    // Each wrapper fixes one topology for drawSCon.
    drawSCon(scon::Topology::Voltage1);
}

void SConPage::drawV2()
{
    drawSCon(scon::Topology::Voltage2);
}

void SConPage::drawI1()
{
    drawSCon(scon::Topology::Current1);
}

void SConPage::drawI2()
{
    drawSCon(scon::Topology::Current2);
}

void SConPage::drawSCon(scon::Topology topology)
{
    KeptPlot *sch = ui->SControlSch;
    sch->clearGraphs();
    sch->clearItems();

    const pwm part = ctx.parts().findSwitching(ui->ampSelectorSCon->currentText());
    scon::SchematicInput in;
    in.topology = topology;
    in.fullBridge = power()->fullBridge();
    in.hideBlocks = ui->SConHideBlocks->isChecked();
    in.partName = part.getAmpName();
    in.errorAmp = part.getErrorAmp();
    in.positiveDC = part.getPositiveDC();
    // The drawing is built from the topology, the bridge, the hide-blocks box and the part's
    // amplifier properties. The strokes and texts are then rendered in the order they are listed.
    const scon::Drawing d = scon::controlSchematic(in);

    for (const scon::Stroke &s : d.strokes) {
        QPen pen(scon::inkColour(s.ink), 2, Qt::SolidLine);
        // Dotted inks take a 1 px dotted pen in place of the 2 px solid one.
        if (scon::inkDotted(s.ink)) pen = QPen(scon::inkColour(s.ink), 1, Qt::DotLine);
        switch (s.shape) {
        case scon::Shape::ResistorHor:
            schem::plotRhor(sch, pen, s.x, s.y);
            break;
        case scon::Shape::ResistorVer:
            schem::plotRver(sch, pen, s.x, s.y);
            break;
        case scon::Shape::CapacitorHor:
            schem::plotChor(sch, pen, s.x, s.y);
            break;
        case scon::Shape::CapacitorVer:
            schem::plotCver(sch, pen, s.x, s.y);
            break;
        case scon::Shape::WireHor:
            schem::plotWhor(sch, pen, s.x, s.y, s.a);
            break;
        case scon::Shape::WireVer:
            schem::plotWver(sch, pen, s.x, s.y, s.a);
            break;
        case scon::Shape::Ground:
            schem::plotG(sch, pen, s.x, s.y);
            break;
        case scon::Shape::HopVer:
            schem::plotJver(sch, pen, s.x, s.y, s.a);
            break;
        case scon::Shape::Rect:
            schem::plotRect(sch, pen, s.x, s.y, s.a, s.b);
            break;
        case scon::Shape::OpAmp:
            schem::plotOA(sch, pen, s.x, s.y);
            break;
        case scon::Shape::OpAmpLeft:
            schem::plotOAR(sch, pen, s.x, s.y);
            break;
        }
    }

    const scon::ValueStrings values = sconValues();
    for (const scon::Text &t : d.texts) {
        auto *item = new QCPItemText(sch);
        item->position->setCoords(t.x, t.y);
        item->setPositionAlignment(t.align);
        schem::setLabelOffset(item, t.offset);
        switch (t.role) {
        case scon::TextRole::Plain:
            item->setText(t.text);
            item->setColor(t.colour);
            break;
        case scon::TextRole::Value:
            // copy is 1-based and selects one of the two label slots of a value. A value drawn
            // twice therefore has a twin that editing rewrites as well.
            sconLabels[t.value][t.copy - 1] = item;
            schem::displayItemText(values[t.value], item, scon::valueUnit(t.value));
            break;
        case scon::TextRole::Range:
            sconRangeLabels[t.range] = item;
            // A range label takes the stored text and colour, so a redraw shows the last computed
            // ranges without a new loop computation.
            item->setText(sconRanges[t.range]);
            item->setColor(sconRangeColours[t.range]);
            break;
        case scon::TextRole::VsSupply:
            sconVsLabel = item;
            showSConSupply(item, scon::FieldVs);
            break;
        case scon::TextRole::VccSupply:
            sconVccLabel = item;
            showSConSupply(item, scon::FieldVcc);
            break;
        }
    }

    schem::setPageView(sch, QCPRange(d.xMin, d.xMax), QCPRange(d.yMin, d.yMax));
    schem::scaleTextsToPageView(sch, scon::kTextEm);
    schem::keepLabelsClear(sch);
    sch->replot();
    // Recording the state here lets the next refreshSCon and drawSConSchematic skip work while
    // nothing shown has changed.
    sconSchematicShown = sconSchematicState();
}

QString SConPage::sconSchematicState() const
{
    // Each item that decides what the schematic shows goes in, including the value texts and every
    // range's text and colour name. They are joined by the ASCII unit separator so that
    // neighbouring texts cannot run together into a matching string.
    QStringList state{QString::number(int(sconTopology())),
                      QString::number(power()->fullBridge()),
                      QString::number(ui->SConHideBlocks->isChecked()),
                      ui->ampSelectorSCon->currentText(),
                      ui->SConVs->text(),
                      ui->SConVcc->text(),
                      ui->SControlSch->font().toString()};
    for (const QString &value : sconValues().text)
        state << value;
    for (int i = 0; i < scon::RangeCount; ++i)
        state << sconRanges[i] << sconRangeColours[i].name();
    return state.join(QChar(0x1f));
}

void SConPage::onSConItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    Q_UNUSED(event1);
    // A label is found by comparing its anchor point with that of every stored label. A null label
    // never matches, and a click on a non-text item matches nothing.
    auto *clicked = qobject_cast<QCPItemText *>(item1);
    if (clicked) {
        const QPointF at = schem::anchorOf(clicked);
        auto matches = [&at](const QPointer<QCPItemText> &label) {
            return label && schem::anchorOf(label) == at;
        };
        // A value label asks for the new value and rewrites its twin too.
        auto editValue = [&](int value) {
            const QString unit = scon::valueUnit(value);
            QPointer<QCPItemText> *pair = sconLabels[value];
            // Both copies are checked, and the twin is the other copy, which is null when the
            // value is drawn only once. The dialog's result becomes the stored value text.
            for (int i = 0; i < 2; ++i) {
                if (!matches(pair[i])) continue;
                QCPItemText *twin = pair[1 - i].data();
                *sconValue(value) =
                    twin ? schem::changeSConValue(ctx.dialogParent(), pair[i].data(), unit, twin)
                         : schem::changeSConValue(ctx.dialogParent(), pair[i].data(), unit);
            }
        };
        auto editSupply = [&](const QPointer<QCPItemText> &label, QLineEdit *field) {
            // A supply label writes its result into step 2's line edit rather than into the stored
            // values.
            if (matches(label))
                field->setText(
                    schem::changeSConValue(ctx.dialogParent(), label.data(), QStringLiteral("V")));
        };
        using namespace scon;
        for (int value : {Cint, Rint, Vref, Vbias, Rbias, Rin, Rf, Rnf, Cnf, Rdf, Cdf, Rdin, Rdif,
                          Cdif, Rbh, Rbl})
            editValue(value);
        editSupply(sconVsLabel, ui->SConVs);
        editSupply(sconVccLabel, ui->SConVcc);
        for (int value : {Rv, Cv, Rs})
            editValue(value);
    }
    // Runs after every click, including one that edited nothing, so the loop and the schematic
    // follow the new values.
    refreshSCon();
}
