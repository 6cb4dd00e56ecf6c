// Editing the pump's values on its schematic, and moving the operating point to and from the
// SOA page.
#include "app/mainwindow.h"

#include "layout/schematicview.h"
#include "schematic/labeldialogs.h"
#include "soa/soaport.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <qcustomplot.h>

// Edits the pump's values through dialogs opened from clicks on its schematic labels, and moves
// the load and current range between the pump page and the SOA page. A click picks a label by its
// anchor, and the matching dialog writes back through pointers into the page's QString fields,
// only on accept and only from non-empty boxes. After any click the schematic is replotted and
// refreshIHCP recomputes everything from the new strings. The load keeps a single reactive
// element, capacitor or inductor, with the other held at "short", both while editing and when
// exported.
void MainWindow::onIHCPItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    Q_UNUSED(event1)
    // Labels are told apart by where they stand; positions compare in the fuzzy sense of
    // QPointF equality.
    if (auto *text = qobject_cast<QCPItemText *>(item1)) {
        // The checks are separate ifs, so when several labels share an anchor each matching dialog
        // opens in turn; a null label never matches.
        const QPointF at = schem::anchorOf(text);
        const auto hit = [&at](const QPointer<QCPItemText> &label) {
            return label && schem::anchorOf(label) == at;
        };
        const QString ohm = QStringLiteral("Ω");

        if (hit(IHCPRdLabel))
            IHCPRd = changeStabValue(IHCPRdLabel, QStringLiteral("R_D"), ohm, IHCPRd);
        if (hit(IHCPCdLabel))
            IHCPCd =
                changeStabValue(IHCPCdLabel, QStringLiteral("C_D"), QStringLiteral("F"), IHCPCd);
        // IHCPRin and IHCPRinT feed both input resistors, so the clicked label is passed first and
        // the other input label goes along as the second one.
        if (hit(IHCPRinLabel)) changeRtolerance(&IHCPRin, &IHCPRinT, IHCPRinLabel, IHCPRipLabel);
        if (hit(IHCPRipLabel)) changeRtolerance(&IHCPRin, &IHCPRinT, IHCPRipLabel, IHCPRinLabel);
        if (hit(IHCPRfnLabel)) changeRtolerance(&IHCPRfn, &IHCPRfnT, IHCPRfnLabel);
        if (hit(IHCPRfpLabel)) changeRtolerance(&IHCPRfp, &IHCPRfpT, IHCPRfpLabel);
        if (hit(IHCPRsLabel)) changeRtolerance(&IHCPRs, &IHCPRsT, IHCPRsLabel);
        // Example: with Cload "short" and Lload "10u", the dialog offers L at 10u; choosing a
        // capacitance of 1u stores Cload "1u" and Lload "short".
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
        // The returned option replaces CompOptionIHCP; IHCPcompOption maps an option the part
        // lacks back to 0.
        if (hit(IHCPCcompLabel))
            CompOptionIHCP = changeCcomp(IHCPCcompLabel, IHCPamp(), CompOptionIHCP);
    }
    // Replot and refresh run after every click, including clicks on items that are not text
    // labels.
    ui->IHCPschematic->replot();
    refreshIHCP();
}

void MainWindow::changeRtolerance(QString *R, QString *T, QCPItemText *P, QCPItemText *P2)
{
    QDialog dialog(this, schem::kValueDialogFlags);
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
    // The match is exact and case-sensitive: a stored tolerance not in the list, such as "3",
    // shows as the first entry and is saved as "0 (trim pot)" if accepted.
    const int current = tolerance->findText(*T, Qt::MatchExactly | Qt::MatchCaseSensitive);
    tolerance->setCurrentIndex(current >= 0 ? current : 0);
    form->addRow(QStringLiteral("Tolerance (%)"), tolerance);
    form->addRow(new QLabel(
        QStringLiteral("Hint: Click the 'Auto' button for calculated minimum tolerances."),
        &dialog));
    form->addRow(schem::okCancel(&dialog));

    resistance->selectAll();
    // Cancel returns before the label is redrawn, so both strings and the label stay as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    // An empty resistance box discards the tolerance choice as well; the label is still redrawn
    // with the old values.
    if (!resistance->text().isEmpty()) {
        *R = resistance->text();
        *T = tolerance->currentText();
    }
    displayTolText(*R, *T, P, QStringLiteral("Ω"), P2);
}

void MainWindow::changeLoad(QString *R, QString *X, QString *CorL, QString *F, QCPItemText *P)
{
    QDialog dialog(this, schem::kValueDialogFlags);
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
    // Only "C" preselects capacitance; anything else shows inductance, and the pure-resistance
    // entry is never preselected.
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
    // The type choice is applied only when the reactive box has text; the pure-resistance entry
    // then stores an inductance of "short" whatever was typed.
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
    // Each box is applied on its own, so an empty frequency keeps the old one while other changes
    // still land.
    if (!frequency->text().isEmpty()) *F = frequency->text();
    displayLoadText(*R, *CorL, *X, *F, P);
}

void MainWindow::ImportSOAtoIHCP()
{
    const soa::OperatingPoint point = port<soa::SoaPort>()->operatingPoint();
    // Both boxes list the same linear parts; a change runs the pump page's part slot.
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

void MainWindow::ExportIHCPtoSOA()
{
    // The amplifier drives the sense resistor and the load in series.
    const double rs = parseValue(IHCPRs);
    const double rload = parseValue(IHCPRload);
    soa::OperatingPoint point;
    point.part = ui->IHCPampSelector->currentText();
    // Example: Rs of 10 and Rload of 100 export as one 110 Ω resistance.
    point.Rload = engString(rs + rload, QString());
    // Only one reactive element is exported: the capacitance when Cload is not "short", otherwise
    // the inductance.
    const bool capacitive = IHCPCload != QLatin1String("short");
    point.Cload = capacitive ? IHCPCload : QStringLiteral("short");
    point.Lload = capacitive ? QStringLiteral("short") : IHCPLload;
    point.freq = IHCPFreq;
    point.maxOut = ui->IHCPmaxIout->text();
    point.minOut = ui->IHCPminIout->text();
    port<soa::SoaPort>()->takeOperatingPoint(point);
}
