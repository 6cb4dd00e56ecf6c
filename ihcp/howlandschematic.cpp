// The pump page's set-up and its schematic: the circuit drawn from the page state with a
// clickable label on every value, the texts of those labels, editing the values on the
// schematic, and moving the operating point to and from the SOA page.
#include "ihcp/howlandpage.h"

#include "ihcp/pumplabels.h"
#include "ihcp/sweepbutton.h"
#include "layout/plotkeeper.h"
#include "layout/schematicview.h"
#include "pagekit/pagecontext.h"
#include "schematic/labeldialogs.h"
#include "schematic/primitives.h"
#include "soa/soaport.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <qcustomplot.h>

namespace {

const Qt::Alignment kBelow = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment kAbove = Qt::AlignHCenter | Qt::AlignBottom;
const Qt::Alignment kRightOf = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kLeftOf = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

void HowlandPage::setupIHCP()
{
    ihcp::keepWidestCaption(ui->IHCPsweepButton,
                            {QStringLiteral("Sweep Load Impedance"), QStringLiteral("Bode Plot")});
    KeptPlot *sch = ui->IHCPschematic;
    connect(sch, &QCustomPlot::itemClick, this, &HowlandPage::onIHCPItemClicked);
    schem::bareCanvas(sch);
    sch->plotLayout()->insertRow(0);
    sch->plotLayout()->addElement(
        0, 0, new QCPTextElement(sch, QStringLiteral("Improved Howland Current Pump")));
    // Pan and zoom; labels are not selectable, yet their clicks are still reported.
    sch->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // Its texts grow with the drawing, and so keep their places beside their parts.
    schem::scaleTextsToPageView(sch, 220);

    KeptPlot *bode = ui->IHCPbode;
    bode->plotLayout()->insertRow(0);
    bode->plotLayout()->addElement(0, 0, IHCPbodeTitle);

    setupIHCPplots();
    drawIHCP();
}

void HowlandPage::drawIHCP()
{
    const amp part = IHCPamp();
    const bool inv = ui->IHCPInvButton->isChecked();
    const bool suits = part.getInputs() == QLatin1String("both");
    const bool showCcomp =
        part.getSROptions() >= 2 || (part.getSROptions() == 1 && part.getCcomp(0) != 0);

    const QPen pen(Qt::black, 2);
    const QPen damping(QColor(255, 128, 0), 2);
    const QPen compensation(QColor(0, 0, 255), 2);

    KeptPlot *sch = ui->IHCPschematic;
    sch->clearGraphs();
    sch->clearItems();
    for (QPointer<QCPItemText> *label :
         {&IHCPRinLabel, &IHCPRipLabel, &IHCPRfnLabel, &IHCPRfpLabel, &IHCPRsLabel, &IHCPRdLabel,
          &IHCPCdLabel, &IHCPloadLabel, &IHCPCcompLabel, &IHCPVinLabel, &IHCPVloadLabel})
        *label = nullptr;

    if (!suits) {
        schem::addText(sch,
                       QStringLiteral("This product is not recommended for IHCP operation. \n"
                                      "Please select a different amplifier."),
                       1500, -100, Qt::AlignCenter);
    } else {
        const QString ohm = QStringLiteral("Ω");
        // A wire between two points on one horizontal or vertical line.
        const auto wire = [&](double x1, double y1, double x2, double y2, const QPen &p) {
            if (y1 == y2)
                schem::plotWhor(sch, p, x1, y1, x2 - x1);
            else
                schem::plotWver(sch, p, x1, y1, y1 - y2);
        };

        schem::plotPA(sch, pen, 0, 0);
        schem::addText(sch, QStringLiteral("AMP"), 350, 0, Qt::AlignCenter);

        schem::plotRhor(sch, pen, 400, 1400);
        IHCPRfnLabel = schem::addText(sch, QString(), 600, 1200, kBelow);
        displayTolText(IHCPRfn, IHCPRfnT, IHCPRfnLabel, ohm);
        schem::plotRhor(sch, pen, 400, -1400);
        IHCPRfpLabel = schem::addText(sch, QString(), 600, -1600, kBelow);
        displayTolText(IHCPRfp, IHCPRfpT, IHCPRfpLabel, ohm);
        schem::plotRhor(sch, pen, -1600, 1400);
        // The input pair's values stand on the outer sides of their resistors, or the two
        // would face each other between them and neither would say which is which.
        IHCPRinLabel = schem::addText(sch, QString(), -1400, 1200, kAbove);
        schem::setLabelOffset(IHCPRinLabel, QPointF(0, 350));
        displayTolText(IHCPRin, IHCPRinT, IHCPRinLabel, ohm);
        schem::plotRhor(sch, pen, -1600, -1400);
        IHCPRipLabel = schem::addText(sch, QString(), -1400, -1200, kBelow);
        schem::setLabelOffset(IHCPRipLabel, QPointF(0, -350));
        displayTolText(IHCPRin, IHCPRinT, IHCPRipLabel, ohm);
        schem::plotRhor(sch, pen, 1600, 0);
        IHCPRsLabel = schem::addText(sch, QString(), 1800, 200, kAbove);
        displayTolText(IHCPRs, IHCPRsT, IHCPRsLabel, ohm);

        schem::plotRver(sch, damping, 3200, -200);
        IHCPRdLabel = schem::addText(sch, QString(), 3400, -400, kRightOf);
        schem::displayStabText(IHCPRd, IHCPRdLabel, QStringLiteral("R_D"), ohm);
        schem::plotCver(sch, damping, 3200, -800);
        IHCPCdLabel = schem::addText(sch, QString(), 3450, -1000, kRightOf);
        schem::displayStabText(IHCPCd, IHCPCdLabel, QStringLiteral("C_D"), QStringLiteral("F"));

        schem::plotRect(sch, pen, 4500, -200, 300, -800);
        IHCPloadLabel = schem::addText(sch, QString(), 4900, -600, kRightOf);
        const bool inductive = IHCPCload == QLatin1String("short");
        displayLoadText(IHCPRload, inductive ? QStringLiteral("L") : QStringLiteral("C"),
                        inductive ? IHCPLload : IHCPCload, IHCPFreq, IHCPloadLabel);

        IHCPVloadLabel =
            schem::addText(sch, QStringLiteral("V at Load = "), 4650, 500, Qt::AlignCenter);

        if (showCcomp) {
            schem::plotChor(sch, compensation, 300, -600);
            wire(300, -600, 300, -350, compensation);
            wire(700, -600, 700, -150, compensation);
            IHCPCcompLabel =
                schem::addText(sch,
                               QStringLiteral("C_COMP\n") +
                                   QString::number(part.getCcomp(IHCPcompOption(part)), 'g', 6) +
                                   QStringLiteral(" pF"),
                               800, -600, kRightOf);
        }

        // Input side and the two input nodes.
        wire(-1800, 1400, -1600, 1400, pen);
        wire(-1800, -1400, -1600, -1400, pen);
        wire(-1200, 1400, 400, 1400, pen);
        wire(-400, 1400, -400, 200, pen);
        wire(-400, 200, 0, 200, pen);
        wire(-1200, -1400, 400, -1400, pen);
        wire(-400, -1400, -400, -200, pen);
        wire(-400, -200, 0, -200, pen);
        // Output node: the negative feedback leaves before the sense resistor ...
        wire(1000, 0, 1600, 0, pen);
        wire(800, 1400, 1300, 1400, pen);
        wire(1300, 1400, 1300, 0, pen);
        // ... the positive feedback after it, from the load node.
        wire(2000, 0, 4650, 0, pen);
        wire(800, -1400, 2300, -1400, pen);
        wire(2300, -1400, 2300, 0, pen);
        wire(3200, 0, 3200, -200, damping);
        wire(3200, -600, 3200, -800, damping);
        schem::plotG(sch, damping, 3200, -1200);
        wire(4650, 0, 4650, -200, pen);
        wire(4650, -1000, 4650, -1200, pen);
        schem::plotG(sch, pen, 4650, -1200);

        // The signal drives one input resistor; the other one's free end is grounded (both
        // grounds hang down from their line).
        const double line = inv ? 1400 : -1400;
        schem::addText(sch, QStringLiteral("V_IN"), -1900, line, kLeftOf);
        wire(-1800, -line, -1800, -line - 200, pen);
        schem::plotG(sch, pen, -1800, -line - 200);
        // The input range stands towards the middle of the drawing, a line's height clear of
        // the terminal's name: at its anchor the two would touch corner to corner and read as
        // one text.
        const double inward = inv ? -1 : 1;
        IHCPVinLabel =
            schem::addText(sch, QStringLiteral("V_IN = "), -2300, line + 400 * inward, kLeftOf);
        schem::setLabelOffset(IHCPVinLabel, QPointF(0, 200 * inward));
    }

    schem::setPageView(sch, QCPRange(-4500, 7500), QCPRange(-2100, 2300));
    schem::keepLabelsClear(sch);
    // Drawn by the page's refresh, which follows every arrangement and colours the labels of
    // values it cannot use: drawing here too would draw each edit twice.
}

void HowlandPage::displayTolText(QString text, QString tol, QCPItemText *item, QString type,
                                 QCPItemText *item2)
{
    const double value = eng::parseItemValue(text, item); // colours item
    const QString label = ihcp::toleranceLabelText(text, value, tol, type);
    item->setText(label);
    if (item2) item2->setText(label);
}

void HowlandPage::displayLoadText(QString R, QString CorL, QString value, QString freq,
                                  QCPItemText *item)
{
    // Each read colours the label; the frequency, read last, decides its colour.
    const double r = eng::parseItemValue(R, item);
    const double x = eng::parseItemValue(value, item);
    eng::parseItemValue(freq, item);
    item->setText(ihcp::loadLabelText(R, r, CorL, value, x, freq));
}

void HowlandPage::onIHCPItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    Q_UNUSED(event1)
    // Labels are told apart by where they stand; positions compare in the fuzzy sense of
    // QPointF equality.
    if (auto *text = qobject_cast<QCPItemText *>(item1)) {
        const QPointF at = schem::anchorOf(text);
        const auto hit = [&at](const QPointer<QCPItemText> &label) {
            return label && schem::anchorOf(label) == at;
        };
        const QString ohm = QStringLiteral("Ω");

        if (hit(IHCPRdLabel))
            IHCPRd = schem::changeStabValue(ctx.dialogParent(), IHCPRdLabel, QStringLiteral("R_D"),
                                            ohm, IHCPRd);
        if (hit(IHCPCdLabel))
            IHCPCd = schem::changeStabValue(ctx.dialogParent(), IHCPCdLabel, QStringLiteral("C_D"),
                                            QStringLiteral("F"), IHCPCd);
        if (hit(IHCPRinLabel)) changeRtolerance(&IHCPRin, &IHCPRinT, IHCPRinLabel, IHCPRipLabel);
        if (hit(IHCPRipLabel)) changeRtolerance(&IHCPRin, &IHCPRinT, IHCPRipLabel, IHCPRinLabel);
        if (hit(IHCPRfnLabel)) changeRtolerance(&IHCPRfn, &IHCPRfnT, IHCPRfnLabel);
        if (hit(IHCPRfpLabel)) changeRtolerance(&IHCPRfp, &IHCPRfpT, IHCPRfpLabel);
        if (hit(IHCPRsLabel)) changeRtolerance(&IHCPRs, &IHCPRsT, IHCPRsLabel);
        if (hit(IHCPloadLabel)) {
            QString kind, value;
            if (IHCPCload == QLatin1String("short")) {
                kind = QStringLiteral("L");
                value = IHCPLload;
            } else {
                // The load keeps one reactive element: a capacitance clears the inductance.
                IHCPLload = QStringLiteral("short");
                kind = QStringLiteral("C");
                value = IHCPCload;
            }
            changeLoad(&IHCPRload, &value, &kind, &IHCPFreq, IHCPloadLabel);
            if (kind == QLatin1String("C")) {
                IHCPLload = QStringLiteral("short");
                IHCPCload = value;
            } else {
                IHCPCload = QStringLiteral("short");
                IHCPLload = value;
            }
        }
        if (hit(IHCPCcompLabel))
            CompOptionIHCP =
                schem::changeCcomp(ctx.dialogParent(), IHCPCcompLabel, IHCPamp(), CompOptionIHCP);
    }
    ui->IHCPschematic->replot();
    refreshIHCP();
}

void HowlandPage::changeRtolerance(QString *R, QString *T, QCPItemText *P, QCPItemText *P2)
{
    QDialog dialog(ctx.dialogParent(), schem::kValueDialogFlags);
    dialog.setWindowTitle(QStringLiteral("Resistance and Tolerance"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Enter as 470u, 2.2k, open, short, ..."), &dialog));
    auto *resistance = new QLineEdit(*R, &dialog);
    resistance->setObjectName(QStringLiteral("IHCPresistance"));
    form->addRow(QStringLiteral("Resistance (Ω)"), resistance);
    auto *tolerance = new QComboBox(&dialog);
    tolerance->setObjectName(QStringLiteral("IHCPtolerance"));
    tolerance->addItems(
        {"0 (trim pot)", "0.005", "0.01", "0.05", "0.1", "0.25", "0.5", "1", "2", "5"});
    const int current = tolerance->findText(*T, Qt::MatchExactly | Qt::MatchCaseSensitive);
    tolerance->setCurrentIndex(current >= 0 ? current : 0);
    form->addRow(QStringLiteral("Tolerance (%)"), tolerance);
    form->addRow(new QLabel(
        QStringLiteral("Hint: Click the 'Auto' button for calculated minimum tolerances."),
        &dialog));
    form->addRow(schem::okCancel(&dialog));

    resistance->selectAll();
    if (dialog.exec() != QDialog::Accepted) return;
    if (!resistance->text().isEmpty()) {
        *R = resistance->text();
        *T = tolerance->currentText();
    }
    displayTolText(*R, *T, P, QStringLiteral("Ω"), P2);
}

void HowlandPage::changeLoad(QString *R, QString *X, QString *CorL, QString *F, QCPItemText *P)
{
    QDialog dialog(ctx.dialogParent(), schem::kValueDialogFlags);
    dialog.setWindowTitle(QStringLiteral("IHCP Load"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Enter as 470u, 2.2k, open, short, ..."), &dialog));
    auto *resistance = new QLineEdit(*R, &dialog);
    resistance->setObjectName(QStringLiteral("IHCPloadResistance"));
    form->addRow(QStringLiteral("Resistance (Ω)"), resistance);
    auto *type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("IHCPloadType"));
    type->addItems({"Series Inductance (H)", "Series Capacitance (F)",
                    "None - Pure Resistance (type 'short' below)"});
    type->setCurrentIndex(*CorL == QLatin1String("C") ? 1 : 0);
    form->addRow(QStringLiteral("Load Type"), type);
    auto *reactive = new QLineEdit(*X, &dialog);
    reactive->setObjectName(QStringLiteral("IHCPloadReactive"));
    form->addRow(QStringLiteral("Reactive Element (H or F - see above)"), reactive);
    auto *frequency = new QLineEdit(*F, &dialog);
    frequency->setObjectName(QStringLiteral("IHCPloadFrequency"));
    form->addRow(QStringLiteral("Frequency (Hz)"), frequency);
    form->addRow(schem::okCancel(&dialog));

    resistance->selectAll();
    if (dialog.exec() != QDialog::Accepted) return;
    if (!resistance->text().isEmpty()) *R = resistance->text();
    if (!reactive->text().isEmpty()) {
        switch (type->currentIndex()) {
        case 0:
            *CorL = QStringLiteral("L");
            *X = reactive->text();
            break;
        case 1:
            *CorL = QStringLiteral("C");
            *X = reactive->text();
            break;
        default:
            *CorL = QStringLiteral("L");
            *X = QStringLiteral("short");
            break;
        }
    }
    if (!frequency->text().isEmpty()) *F = frequency->text();
    displayLoadText(*R, *CorL, *X, *F, P);
}

void HowlandPage::ImportSOAtoIHCP()
{
    soa::SoaPort *soaPage = ctx.port<soa::SoaPort>();
    if (!soaPage) return;
    const soa::OperatingPoint point = soaPage->operatingPoint();
    // Both boxes list the same linear parts; a change runs the pump page's part handler.
    ui->IHCPampSelector->setCurrentText(point.part);
    IHCPRload = point.Rload;
    IHCPCload = point.Cload;
    IHCPLload = point.Lload;
    IHCPFreq = point.freq;
    ui->IHCPmaxIout->setText(point.maxOut);
    ui->IHCPminIout->setText(point.minOut);
    drawIHCP();
    refreshIHCP();
}

void HowlandPage::ExportIHCPtoSOA()
{
    soa::SoaPort *soaPage = ctx.port<soa::SoaPort>();
    if (!soaPage) return;
    soa::OperatingPoint point;
    point.part = ui->IHCPampSelector->currentText();
    // The amplifier drives the sense resistor and the load in series, which keeps one reactive
    // element.
    point.Rload = eng::engString(eng::parseValue(IHCPRs) + eng::parseValue(IHCPRload), QString());
    const bool capacitive = IHCPCload != QLatin1String("short");
    point.Cload = capacitive ? IHCPCload : QStringLiteral("short");
    point.Lload = capacitive ? QStringLiteral("short") : IHCPLload;
    point.freq = IHCPFreq;
    // The pump's signal is its load current.
    point.maxOut = ui->IHCPmaxIout->text();
    point.minOut = ui->IHCPminIout->text();
    soaPage->takeOperatingPoint(point);
}
