// The SOA page's supply schematic: drawing it from its layout, and editing the supplies,
// boost supplies and current-sharing resistor by clicking their values.
#include "soa/soapage.h"

#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/pagecontext.h"
#include "schematic/primitives.h"
#include "layout/schematicview.h"
#include "schematic/labeldialogs.h"
#include "soa/supplyschematic.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <qcustomplot.h>

namespace {

// The height of a text line in schematic units: a supply's two lines fill the room above its
// pin's bar, and a boost value's the room beside its bar, clear of the amplifier.
constexpr double kTextLine = 200;

// The boost a part's last option adds beyond each main supply, in volts.
double boostVolts(const amp &part)
{
    // The boost value is read from the part's last boost option, at index getBoostOptions() − 1.
    return part.getBoost(part.getBoostOptions() - 1);
}

} // namespace

void SOAPage::plotSOAsch()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    KeptPlot *sch = ui->SOAsch;
    // Every label slot is reset because clearItems deletes the old texts. A role that the new
    // layout does not place stays null, and the click handler and the editors skip null slots.
    sch->clearGraphs();
    sch->clearItems();
    for (QPointer<QCPItemText> &label : SOAschLabels)
        label = nullptr;

    soa::SupplySchematicInput in;
    in.partName = part.getAmpName();
    in.boostOptions = part.getBoostOptions();
    // The parallel count is parsed in base 10, and text that is not a number gives 0.
    in.parallel = ui->NumParallel->text().toInt(nullptr, 10);
    in.bridge = ui->BridgeCheckBox->isChecked();
    // Both bridge supply styles count only when the bridge box is checked, whatever their buttons
    // show.
    in.bridgeSame = in.bridge && ui->BridgeSameSuppliesButton->isChecked();
    in.bridgeUnipolar = in.bridge && ui->BridgeUnipolarSuppliesButton->isChecked();
    // The load line has read and coloured these fields; the drawing only needs the values.
    in.R = eng::parseFieldText(ui->SOA_Rload->text(), QStringLiteral("R"), nullptr);
    in.C = eng::parseFieldText(ui->SOA_Cload->text(), QStringLiteral("C"), nullptr);
    in.L = eng::parseFieldText(ui->SOA_Lload->text(), QStringLiteral("R"), nullptr);
    using Load = soa::SupplySchematicInput::Load;
    // A DC Motor load wins over the parallel and series buttons. With none of these chosen, the
    // load is drawn as None.
    if (ui->loadTypeBox->currentText() == QLatin1String("DC Motor"))
        in.load = Load::DcMotor;
    else if (ui->SOA_parallel->isChecked())
        in.load = Load::Parallel;
    else if (ui->SOA_series->isChecked())
        in.load = Load::Series;
    else
        in.load = Load::None;
    in.boostSup = boostSup;
    in.vsPos = SOAVs_pos;
    in.vsNeg = SOAVs_neg;
    in.vbPos = SOAVb_pos;
    in.vbNeg = SOAVb_neg;
    in.rCS = SOAR_CS;

    // The layout returns strokes, plain texts, editable labels and the picture's bounds, all in
    // schematic units.
    const soa::SupplySchematic s = soa::layoutSupplySchematic(in);

    const QPen mainPen(Qt::black, 3);
    const QPen shortPen(Qt::red, 3);
    for (const soa::SchStroke &st : s.strokes) {
        // Strokes the layout marks as shorted are drawn in red; all others are drawn in black.
        const QPen &pen = st.shorted ? shortPen : mainPen;
        switch (st.kind) {
        case soa::SchPrimitive::Whor:
            schem::plotWhor(sch, pen, st.x, st.y, st.a);
            break;
        case soa::SchPrimitive::Wver:
            schem::plotWver(sch, pen, st.x, st.y, st.a);
            break;
        case soa::SchPrimitive::Wdia:
            schem::plotWdia(sch, pen, st.x, st.y, st.a, st.b);
            break;
        case soa::SchPrimitive::Rhor:
            schem::plotRhor(sch, pen, st.x, st.y);
            break;
        case soa::SchPrimitive::Lhor:
            schem::plotLhor(sch, pen, st.x, st.y);
            break;
        case soa::SchPrimitive::Chor:
            schem::plotChor(sch, pen, st.x, st.y);
            break;
        case soa::SchPrimitive::Jhor:
            schem::plotJhor(sch, pen, st.x, st.y, st.a);
            break;
        case soa::SchPrimitive::G:
            schem::plotG(sch, pen, st.x, st.y);
            break;
        case soa::SchPrimitive::PA:
            schem::plotPA(sch, pen, st.x, st.y);
            break;
        case soa::SchPrimitive::PAR:
            schem::plotPAR(sch, pen, st.x, st.y);
            break;
        }
    }

    for (const soa::SchText &t : s.texts)
        schem::addText(sch, t.text, t.pos.x(), t.pos.y(), t.align);
    for (const soa::SchLabel &l : s.labels) {
        auto *item = new QCPItemText(sch);
        item->setPositionAlignment(l.align);
        item->position->setCoords(l.pos);
        // Each label is stored under its role's index, which is how clicks and the supply editors
        // find it later.
        SOAschLabels[static_cast<int>(l.role)] = item;
        schem::displayStabText(l.value, item, l.caption, l.unit);
        // A value beyond the open-circuit one is no supply or resistor the page can use.
        const double v = eng::parseValue(l.value);
        // An infinite value keeps its normal text. Any other value that isFigure rejects is
        // replaced by the caption, the no-result text and the unit, shown in red.
        if (v != infiniteValue && !soa::isFigure(v)) {
            item->setText(l.caption + QLatin1Char('\n') + eng::noResultText() + QLatin1Char(' ') +
                          l.unit);
            item->setColor(Qt::red);
        }
    }

    // The view is fitted to the layout's bounding box, with kTextLine as the margin, before the
    // labels are moved clear of the drawing.
    schem::fitViewToPicture(sch, QRectF(s.xMin, s.yMin, s.xMax - s.xMin, s.yMax - s.yMin),
                            kTextLine);
    schem::keepLabelsClear(sch);
    sch->replot();
}

void SOAPage::onSOAschItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    Q_UNUSED(event1)
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());

    // Labels are matched by where they stand, so a text drawn over a label's spot counts as it.
    int hit = -1;
    // When the click is on anything other than a text item, or on no stored label, hit stays −1.
    if (auto *text = qobject_cast<QCPItemText *>(item1)) {
        const QPointF at = text->position->coords();
        for (int i = 0; i < soa::kSupplyLabelCount && hit < 0; ++i) {
            if (SOAschLabels[i] && SOAschLabels[i]->position->coords() == at) hit = i;
        }
    }

    using L = soa::SupplyLabel;
    switch (static_cast<L>(hit)) {
    case L::PosSupply:
    case L::PosSupply2:
    case L::NegSupply:
    case L::NegSupply2:
        // Either positive label opens the editor focused on +V_S, and either negative label opens
        // it focused on −V_S.
        changeSOAVsValue(hit == int(L::PosSupply) || hit == int(L::PosSupply2)
                             ? QStringLiteral("P")
                             : QStringLiteral("N"));
        // The boost supplies follow the main ones.
        if (part.getBoostOptions() > 0) {
            // Without boost, the boost supplies equal the main ones. With boost they sit
            // boostVolts beyond them; for example, ±40 V with 5 V of boost gives +45 V and −45 V.
            if (!boostSup) {
                SOAVb_pos = SOAVs_pos;
                SOAVb_neg = SOAVs_neg;
            } else {
                const double b = boostVolts(part);
                SOAVb_pos = eng::number2String(eng::parseValue(SOAVs_pos) + b);
                SOAVb_neg = eng::number2String(eng::parseValue(SOAVs_neg) - b);
            }
        }
        break;
    case L::PosBoost:
    case L::PosBoost2:
    case L::NegBoost:
    case L::NegBoost2:
        changeSOAVbValue();
        break;
    case L::RCS:
        // The R_CS editor edits the clicked label in place and returns the resulting value text,
        // which is stored.
        SOAR_CS = schem::changeStabValue(ctx.dialogParent(), SOAschLabels[hit],
                                         QStringLiteral("R_CS"), QString::fromUtf8("Ω"), SOAR_CS);
        break;
    }
    // The replot and refreshSOA run after every click, including clicks that matched no label.
    ui->SOAsch->replot();
    refreshSOA();
}

void SOAPage::changeSOAVsValue(QString PorN)
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    QDialog dialog(ctx.dialogParent(), schem::kValueDialogFlags);
    dialog.setWindowTitle(QStringLiteral("Change Supply Voltage"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Enter new supply voltage"), &dialog));
    // The stated limit is half the part's total supply rating; for example, a Vss_max of 100 shows
    // ±50 V.
    form->addRow(new QLabel(QString::fromUtf8("Maximum ±V_S = ±") +
                                eng::number2String(0.5 * part.getVss_max()) + QStringLiteral(" V"),
                            &dialog));
    auto *pos = new QLineEdit(SOAVs_pos, &dialog);
    pos->setObjectName(QStringLiteral("SupplyPositive"));
    auto *neg = new QLineEdit(SOAVs_neg, &dialog);
    neg->setObjectName(QStringLiteral("SupplyNegative"));
    form->addRow(QStringLiteral("+V_S [Volts]"), pos);
    form->addRow(QStringLiteral("-V_S [Volts]"), neg);
    QDialogButtonBox *buttons = schem::okCancel(&dialog);
    form->addRow(buttons);

    // The clicked supply comes first, selected, so that typing replaces it.
    QLineEdit *first = PorN == QLatin1String("P") ? pos : neg;
    QLineEdit *second = first == pos ? neg : pos;
    QWidget::setTabOrder(first, second);
    QWidget::setTabOrder(second, buttons);
    first->setFocus();
    first->selectAll();

    // A cancelled dialog leaves both supplies and their labels unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    // An emptied field keeps its previous value. Only the first positive and negative supply
    // labels are updated here.
    if (!pos->text().isEmpty()) {
        SOAVs_pos = pos->text();
        if (QCPItemText *label = SOAschLabels[int(soa::SupplyLabel::PosSupply)])
            schem::displayStabText(SOAVs_pos, label, QStringLiteral("+V_S ="), QStringLiteral("V"));
    }
    if (!neg->text().isEmpty()) {
        SOAVs_neg = neg->text();
        if (QCPItemText *label = SOAschLabels[int(soa::SupplyLabel::NegSupply)])
            schem::displayStabText(SOAVs_neg, label, QStringLiteral("-V_S ="), QStringLiteral("V"));
    }
}

void SOAPage::changeSOAVbValue()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    const double b = boostVolts(part);
    QDialog dialog(ctx.dialogParent(), schem::kValueDialogFlags);
    dialog.setWindowTitle(QStringLiteral("Change Boost Supply Voltage"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Enter new boost supply voltage"), &dialog));
    form->addRow(new QLabel(
        QStringLiteral("Boost Voltages are low-current supplies that increase voltage swing"),
        &dialog));
    auto *choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("BoostChoice"));
    choice->addItem(QStringLiteral("No Boost"));
    choice->addItem(QString::fromUtf8("±V_S ± ") + eng::number2String(b) + QStringLiteral(" V"));
    // The choice always opens on No Boost, whatever boostSup holds, so accepting without changing
    // it turns the boost off.
    choice->setCurrentIndex(0);
    form->addRow(QStringLiteral("V_B [Volts]"), choice);
    form->addRow(schem::okCancel(&dialog));

    if (dialog.exec() != QDialog::Accepted) return;
    if (choice->currentIndex() == 1) {
        boostSup = true;
        // Choosing the boost sets the supplies to the current main supplies plus and minus b, and
        // is not adjusted later by this dialog alone.
        SOAVb_pos = eng::number2String(eng::parseValue(SOAVs_pos) + b);
        SOAVb_neg = eng::number2String(eng::parseValue(SOAVs_neg) - b);
    } else {
        boostSup = false;
        SOAVb_pos = SOAVs_pos;
        SOAVb_neg = SOAVs_neg;
    }
    // Only the first positive and negative boost labels are updated here, and only if the current
    // layout placed them.
    if (QCPItemText *label = SOAschLabels[int(soa::SupplyLabel::PosBoost)])
        schem::displayStabText(SOAVb_pos, label, QStringLiteral("+V_B ="), QStringLiteral("V"));
    if (QCPItemText *label = SOAschLabels[int(soa::SupplyLabel::NegBoost)])
        schem::displayStabText(SOAVb_neg, label, QStringLiteral("-V_B ="), QStringLiteral("V"));
}
