// The PWM power page's schematic of the whole output network on FullFilter: amplifier, filter
// with parasitics, matching network and load, every value a label that is edited by clicking;
// and the dialogs that edit a filter inductor or capacitor together with its two parasitics.
#include "pwmpower/powerpage.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "layout/schematicview.h"
#include "pagekit/pagecontext.h"
#include "pwmpower/plotaxes.h"
#include "pwmpower/valuelabel.h"
#include "schematic/labeldialogs.h"
#include "schematic/primitives.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString kOhm = QString(QChar(0x03A9));
const QColor kFilterGreen(0, 180, 0), kMatchingBlue(0, 85, 255), kLoadRed(200, 0, 0);

// The drawing is a picture fitted to its plot: a line of text is kTextLine plot units high at
// most, and the places below leave each value that room beside its own part.
constexpr double kTextLine = 200;
constexpr double kReturnLine = -1600;      // the y of the B output's line
constexpr double kOverFilterCoil = 150;    // the bottom of a value above a filter coil (it hangs)
constexpr double kOverTopLine = 250;       // ... above a part of the load, in its line
constexpr double kUnderReturnCoil = -1950; // a mark under a coil of the return line
constexpr double kBesidePart = 250;        // the left edge of a value right of a vertical R or C
constexpr double kBesideInductor = 150;    // ... of a vertical inductor, which bulges to the left
constexpr double kBranchSpacing = 1600;    // between load branches: a value and the next coil

// Label positions are compared as the schematic placed them.
bool samePosition(double a, double b)
{
    if (a == 0 || b == 0) return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

bool samePlace(const QCPItemText *a, const QCPItemText *b)
{
    const QPointF pa = schem::anchorOf(a), pb = schem::anchorOf(b);
    return samePosition(pa.x(), pb.x()) && samePosition(pa.y(), pb.y());
}

struct PartDialog
{
    QDialog *dialog = nullptr;
    KeptPlot *canvas = nullptr;
    QFormLayout *form = nullptr;
};

// The dialog's frame: title, a small canvas for the part's picture, the typing hint.
PartDialog makePartDialog(QWidget *parent, const QString &title)
{
    PartDialog d;
    d.dialog = new QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    d.dialog->setWindowTitle(title);
    d.form = new QFormLayout(d.dialog);
    d.canvas = new KeptPlot(d.dialog);
    d.canvas->setObjectName(QStringLiteral("partPicture"));
    // Room for the picture's labels at the dialog's font.
    const int line = QFontMetrics(d.dialog->font()).lineSpacing();
    d.canvas->setMinimumSize(16 * line, 8 * line);
    pwmpower::hideAxesAndGrid(d.canvas);
    d.form->addRow(d.canvas);
    d.form->addRow(new QLabel(QStringLiteral("Enter as 470u, 2.2k, open, short, ..."), d.dialog));
    return d;
}

QLineEdit *addField(PartDialog &d, const QString &caption, const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text, d.dialog);
    edit->setObjectName(name);
    d.form->addRow(caption, edit);
    return edit;
}

void addButtons(PartDialog &d, const QString &hint)
{
    d.form->addRow(new QLabel(hint, d.dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, d.dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d.dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d.dialog, &QDialog::reject);
    d.form->addRow(buttons);
}

// An empty field keeps the part's text; anything typed is stored as typed.
void store(QString *target, const QLineEdit *edit)
{
    if (!edit->text().isEmpty()) *target = edit->text();
}

} // namespace

void PowerPage::setupSPower()
{
    ui->yVariable->clear();
    ui->yVariable->addItems({QStringLiteral("Impedance"), QStringLiteral("Current"),
                             QStringLiteral("Voltage"), QStringLiteral("Phase Shift"),
                             QStringLiteral("Power"), QStringLiteral("Overall Efficiency"),
                             QStringLiteral("Attenuation (dB)"),
                             QStringLiteral("Attenuation (%)")});
    ui->yVariable->setCurrentIndex(6);
    ui->SigTypePWM->clear();
    ui->SigTypePWM->addItems({QStringLiteral("Max V_out = "), QStringLiteral("Max I_out = ")});
    ui->SigTypePWM->setCurrentIndex(0);
    ui->FilterFreq->legend->setVisible(true);
    ui->FilterFreq->keepLegend();
    ui->FilterFreq->keepValueTitle();
    // Nothing draws on the top layer (a selection rectangle would): one buffer to clear and to copy
    // at each drawing, not two.
    ui->FilterFreq->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    ui->ExtendedLoad->setText(QStringLiteral("Extended Load"));
    ui->FullFilter->setInteraction(QCP::iSelectItems, true);
    connect(ui->FullFilter, &QCustomPlot::itemClick, this, &PowerPage::onSPowerItemClicked,
            Qt::UniqueConnection);
    schem::keepLabelsClear(ui->FullFilter);
    // Above and below, the drawing's own blank round its texts keeps it off the tab's frame: the
    // library's 15 px more each way made the page scroll at 12 pt in a 1366 x 720 window.
    ui->FullFilter->axisRect()->setMinimumMargins(QMargins(15, 0, 15, 0));
    // The tab that draws the network shares the page's height with the chart below it; the
    // others take the height their fields need and leave the rest to the chart.
    const auto shareWithSchematic = [this] {
        ui->gridLayout_42->setRowStretch(
            0, ui->PowerTabs->currentWidget()->findChild<KeptPlot *>() ? 100 : 0);
    };
    shareWithSchematic();
    connect(ui->PowerTabs, &QTabWidget::currentChanged, this, shareWithSchematic);
    // The refresh settles the filter type a half-bridge part allows, and draws the schematic
    // with it.
    refreshPower();
}

void PowerPage::extendLoad()
{
    ui->ExtendedLoad->setText(extendedLoad ? QStringLiteral("Condensed Load")
                                           : QStringLiteral("Extended Load"));
}

QCPItemText *PowerPage::addPowerText(const QString &text, double x, double y, Qt::Alignment align,
                                     const QColor &colour)
{
    QCPItemText *item = schem::addText(ui->FullFilter, text, x, y, align, Qt::AlignLeft);
    item->setColor(colour);
    return item;
}

// One series L-R-C branch of the load from the top line at x down to the return line; its
// labels go to powerSchLabels[labelBase .. labelBase + 2], to the right of their parts (the
// vertical inductor bulges to the left). The bottom end is a ground, or a wire along the return
// line back to x = returnTo.
void PowerPage::plotLoadBranch(double x, double returnTo, int labelBase, const QPen &pen,
                               bool toGround)
{
    KeptPlot *plot = ui->FullFilter;
    schem::plotWver(plot, pen, x, 0, 100);
    schem::plotLver(plot, pen, x, -100);
    schem::plotWver(plot, pen, x, -500, 100);
    schem::plotRver(plot, pen, x, -600);
    schem::plotWver(plot, pen, x, -1000, 100);
    schem::plotCver(plot, pen, x, -1100);
    schem::plotWver(plot, pen, x, -1500, -1500 - kReturnLine);
    if (toGround)
        schem::plotG(plot, pen, x, kReturnLine);
    else
        schem::plotWhor(plot, pen, x, kReturnLine, returnTo - x);

    QString *branch[6] = {MN, L1, L2, L3, L4, L5};
    const QString *values = branch[labelBase / 3];
    const double dx[3] = {kBesideInductor, kBesidePart, kBesidePart};
    const double y[3] = {-300, -800, -1300};
    const QString units[3] = {QStringLiteral("H"), kOhm, QStringLiteral("F")};
    for (int j = 0; j < 3; ++j) {
        QCPItemText *label =
            addPowerText(QString(), x + dx[j], y[j], Qt::AlignLeft | Qt::AlignVCenter);
        schem::displayItemText(values[j], label, units[j]);
        label->setColor(kLoadRed);
        powerSchLabels[labelBase + j] = label;
    }
}

void PowerPage::plotFullFilter()
{
    const RememberInputs remembered(powerNetworkInputs);
    for (QCPItemText *&label : powerFilterLabels)
        label = nullptr;
    for (QCPItemText *&label : powerSchLabels)
        label = nullptr;
    KeptPlot *plot = ui->FullFilter;
    plot->clearGraphs();
    plot->clearItems();
    pwmpower::hideAxesAndGrid(plot);

    const bool se = ui->SEpower->isChecked();
    const bool dc = ui->DCpower->isChecked();
    const bool si = ui->SIpower->isChecked();
    const int n = ui->PWMfilterOrder->value();

    const QPen ampPen(Qt::black, 2), filterPen(kFilterGreen, 2), mnPen(kMatchingBlue, 2),
        loadPen(kLoadRed, 2);
    const Qt::Alignment above = Qt::AlignHCenter | Qt::AlignBottom;
    const Qt::Alignment rightOf = Qt::AlignLeft | Qt::AlignVCenter;

    // Amplifier.
    schem::plotRect(plot, ampPen, -1500, kReturnLine - 300, 1500, 600 - kReturnLine);
    addPowerText(ui->ampSelectorPower->currentText(), -750, kReturnLine / 2, Qt::AlignCenter);
    addPowerText(QStringLiteral("A OUT"), -100, 0, Qt::AlignRight | Qt::AlignVCenter);
    addPowerText(QStringLiteral("B OUT"), -100, kReturnLine, Qt::AlignRight | Qt::AlignVCenter);

    // Filter: inductors in the top line with their values above them, capacitors hanging from it
    // with theirs on their right, in the room before the next stage.
    const double xf = n >= 5 ? 6000 : n >= 3 ? 4000 : n >= 1 ? 2000 : 0;
    QString *P[6] = {P1, P2, P3, P4, P5, P6};
    for (int k = 1; k <= n && k <= 6; ++k) {
        const QString *t = P[k - 1];
        if (k % 2 == 1) {
            const double x0 = (k - 1) * 1000.0;
            for (const double y : {0.0, kReturnLine}) {
                if (y != 0 && !si) break;
                schem::plotWhor(plot, filterPen, x0, y, 600);
                schem::plotLLarge(plot, filterPen, x0 + 600, y);
                schem::plotWhor(plot, filterPen, x0 + 1400, y, 600);
            }
            QCPItemText *label = addPowerText(QString(), x0 + 1000, kOverFilterCoil, above);
            displayLParasitics(t[0], t[1], t[2], label);
            label->setColor(kFilterGreen);
            powerFilterLabels[k - 1] = label;
            if (si)
                addPowerText(QStringLiteral("*"), x0 + 1000, kUnderReturnCoil, Qt::AlignCenter,
                             kFilterGreen);
        } else {
            const double x1 = k * 1000.0;
            schem::plotWver(plot, filterPen, x1, 0, 400);
            schem::plotCLarge(plot, filterPen, x1, -400);
            QCPItemText *label = addPowerText(QString(), x1 + 400, -800, rightOf);
            displayCParasitics(t[2], t[1], t[0], label);
            label->setColor(kFilterGreen);
            powerFilterLabels[k - 1] = label;
            if (si)
                schem::plotWver(plot, filterPen, x1, -1200, -1200 - kReturnLine);
            else
                schem::plotG(plot, filterPen, x1, -1200);
        }
    }
    // The captions' middle: over the tallest values above the top line, a line apart from them
    // (values stacked closer read as one text), and clear of the matching network's two lines.
    int filterLines = 0;
    for (int k = 0; k < n && k < 6; k += 2)
        if (powerFilterLabels[k])
            filterLines = std::max(filterLines, int(powerFilterLabels[k]->text().count('\n')) + 1);
    const double captionLine =
        std::max({kOverFilterCoil + kTextLine * (filterLines + 1.75),
                  extendedLoad ? kOverTopLine + kTextLine * 2.75 : 0.0, 2.5 * kTextLine});
    if (n >= 1) {
        // A little left of the middle: exactly between two coils it would name neither.
        addPowerText(QStringLiteral("FILTER"), xf / 2 - 50, captionLine, Qt::AlignCenter,
                     kFilterGreen);
        if (si)
            addPowerText(QStringLiteral("* Identical Inductor as Above"), xf, kUnderReturnCoil,
                         Qt::AlignLeft | Qt::AlignVCenter, kFilterGreen);
    }
    // A filter that ends with a capacitor leaves its value the room on its right.
    const double xe = n >= 1 && n % 2 == 0 ? xf + 600 : xf;

    // Matching network, its values on the right of its parts.
    const QLatin1String open("open");
    const bool matching =
        MN[0] != open && MN[1] != open && MN[2] != open && MN[2] != QLatin1String("0");
    double xs = xe;
    if (matching) {
        const double xm = xe + 1200;
        schem::plotWhor(plot, mnPen, xf, 0, xm - xf);
        schem::plotWver(plot, mnPen, xm, 0, 200);
        auto addMnLabel = [&](int j, double x, double y, const QString &unit) {
            QCPItemText *label = addPowerText(QString(), x, y, rightOf);
            schem::displayItemText(MN[j], label, unit);
            label->setColor(kMatchingBlue);
            powerSchLabels[j] = label;
        };
        if (MN[2] == QLatin1String("short")) {
            schem::plotLver(plot, mnPen, xm, -200);
            addMnLabel(0, xm + kBesideInductor, -400, QStringLiteral("H"));
        } else {
            schem::plotCver(plot, mnPen, xm, -200);
            addMnLabel(2, xm + kBesidePart, -400, QStringLiteral("F"));
        }
        schem::plotWver(plot, mnPen, xm, -600, 200);
        schem::plotRver(plot, mnPen, xm, -800);
        addMnLabel(1, xm + kBesidePart, -1000, kOhm);
        schem::plotWver(plot, mnPen, xm, -1200, -1200 - kReturnLine);
        if (se)
            schem::plotG(plot, mnPen, xm, kReturnLine);
        else
            schem::plotWhor(plot, mnPen, xm, kReturnLine, xf - xm);
        addPowerText(QStringLiteral("MATCHING\nNETWORK"), xm, captionLine, Qt::AlignCenter,
                     kMatchingBlue);
        xs = xm + 400; // the room its values take
    }
    const double xw = matching ? xs - 400 : xf; // where the load's wires start

    // Load: a branch keeps its values between it and the next one.
    if (!extendedLoad) {
        const double xL = xs + 1200;
        schem::plotWhor(plot, loadPen, xw, 0, xL - xw);
        addPowerText(QStringLiteral("LOAD"), xL, captionLine, Qt::AlignCenter, kLoadRed);
        plotLoadBranch(xL, xw, 15, loadPen, se);
    } else {
        // L1 in the top line with its values above it, L2 across it one level down with its
        // values below.
        const QString units[3] = {QStringLiteral("H"), kOhm, QStringLiteral("F")};
        QString *series[2] = {L1, L2};
        const double x0 = xs + 1200;
        schem::plotWhor(plot, loadPen, xw, 0, x0 - xw);
        for (int b = 0; b < 2; ++b) {
            const double y = b == 0 ? 0 : -800;
            if (b == 1) schem::plotWver(plot, loadPen, x0, 0, 800);
            schem::plotWhor(plot, loadPen, x0, y, 200);
            schem::plotLhor(plot, loadPen, x0 + 200, y);
            schem::plotWhor(plot, loadPen, x0 + 600, y, 400);
            schem::plotRhor(plot, loadPen, x0 + 1000, y);
            schem::plotWhor(plot, loadPen, x0 + 1400, y, 400);
            schem::plotChor(plot, loadPen, x0 + 1800, y);
            schem::plotWhor(plot, loadPen, x0 + 2200, y, 200);
            if (b == 1) schem::plotWver(plot, loadPen, x0 + 2400, -800, -800);
            for (int j = 0; j < 3; ++j) {
                QCPItemText *label =
                    b == 0 ? addPowerText(QString(), x0 + 400 + 800 * j, kOverTopLine, above)
                           : addPowerText(QString(), x0 + 400 + 800 * j, -800 - kOverTopLine,
                                          Qt::AlignHCenter | Qt::AlignTop);
                schem::displayItemText(series[b][j], label, units[j]);
                label->setColor(kLoadRed);
                powerSchLabels[3 + 3 * b + j] = label;
            }
        }
        const double xb = x0 + 2400; // the end of the series part
        schem::plotWhor(plot, loadPen, xb, 0, 1200);
        plotLoadBranch(xb + 1200, xw, 9, loadPen, se);
        schem::plotWhor(plot, loadPen, xb + 1200, 0, kBranchSpacing);
        plotLoadBranch(xb + 1200 + kBranchSpacing, xb + 1200, 12, loadPen, se);
        schem::plotWhor(plot, loadPen, xb + 1200 + kBranchSpacing, 0, kBranchSpacing);
        const double xL = xb + 1200 + 2 * kBranchSpacing;
        plotLoadBranch(xL, xb + 1200 + kBranchSpacing, 15, loadPen, se);
        addPowerText(QStringLiteral("LOAD"), (x0 + xL) / 2, captionLine, Qt::AlignCenter, kLoadRed);
    }

    // The other half of a dual-capacitor filter is not drawn: a note in the return line stands
    // in for it, on one line where the filter is wide enough for it. The line runs through under
    // the note, whose backdrop in the plot's white hides it a few pixels clear of the glyphs at
    // whatever size the drawing's scale gives them.
    if (dc && n >= 1) {
        schem::plotWhor(plot, filterPen, 0, kReturnLine, xf);
        QCPItemText *note = addPowerText(QStringLiteral("Identical Filter as Above"), xf / 2,
                                         kReturnLine, Qt::AlignCenter, kFilterGreen);
        note->setTextAlignment(Qt::AlignHCenter);
        note->setBrush(QBrush(Qt::white));
        note->setPadding(QMargins(3, 0, 3, 0));
        if (schem::textBoxInUnits(note, kTextLine).width() + 400 > xf)
            note->setText(QStringLiteral("Identical\nFilter as Above"));
    }

    schem::fitViewToPicture(plot, schem::drawnBox(plot, kTextLine).adjusted(-100, -100, 100, 100),
                            kTextLine);
    plot->replot();
    powerSchematicShown = powerSchematicState();
}

QString PowerPage::powerSchematicState() const
{
    QStringList state;
    for (const QString *t : {P1, P2, P3, P4, P5, P6, MN, L1, L2, L3, L4, L5})
        state << t[0] << t[1] << t[2];
    state << QString::number(ui->PWMfilterOrder->value())
          << QString::number(ui->SEpower->isChecked()) << QString::number(ui->DCpower->isChecked())
          << QString::number(ui->SIpower->isChecked()) << QString::number(extendedLoad)
          << ui->ampSelectorPower->currentText() << ui->FullFilter->font().toString();
    return state.join(QChar(0x1f));
}

void PowerPage::displayLParasitics(QString L, QString Rp, QString Cp, QCPItemText *item)
{
    item->setTextAlignment(Qt::AlignLeft);
    item->setText(pwmpower::inductorLabelText(L, Rp, Cp));
}

void PowerPage::displayCParasitics(QString C, QString Rp, QString Lp, QCPItemText *item)
{
    item->setTextAlignment(Qt::AlignLeft);
    item->setText(pwmpower::capacitorLabelText(C, Rp, Lp));
}

void PowerPage::onSPowerItemClicked(QCPAbstractItem *item1, QMouseEvent *event1)
{
    Q_UNUSED(event1);
    const auto *clicked = qobject_cast<QCPItemText *>(item1);
    if (clicked) {
        // Load branches from L5 back to L1, then the matching network.
        QString *branch[6] = {MN, L1, L2, L3, L4, L5};
        const QString units[3] = {QStringLiteral("H"), kOhm, QStringLiteral("F")};
        for (int b = 5; b >= 0; --b) {
            for (int j = 0; j < 3; ++j) {
                QCPItemText *label = powerSchLabels[3 * b + j];
                if (label && samePlace(label, clicked))
                    branch[b][j] = schem::changeSConValue(ctx.dialogParent(), label, units[j]);
            }
        }
        QString *P[6] = {P1, P2, P3, P4, P5, P6};
        for (int k = 0; k < 6; ++k) {
            QCPItemText *label = powerFilterLabels[k];
            if (!label || !samePlace(label, clicked)) continue;
            if (k % 2 == 0)
                changeInductor(&P[k][0], &P[k][1], &P[k][2], label);
            else
                changeCapacitor(&P[k][2], &P[k][1], &P[k][0], label);
        }
    }
    refreshPower(); // which redraws the schematic when a value changed
}

void PowerPage::changeInductor(QString *L, QString *R, QString *C, QCPItemText *P)
{
    PartDialog d =
        makePartDialog(ctx.dialogParent(), QStringLiteral("Inductor (with parasitic R & C)"));
    KeptPlot *pic = d.canvas;
    const QPen pen(Qt::black, 2);
    schem::plotWhor(pic, pen, 0, 0, 400);
    schem::plotLhor(pic, pen, 400, 0);
    schem::addText(pic, QStringLiteral("L"), 600, 100, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 800, 0, 200);
    schem::plotRhor(pic, pen, 1000, 0);
    schem::addText(pic, QStringLiteral("R_parasitic"), 1200, 250, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 1400, 0, 400);
    schem::plotWver(pic, pen, 200, 0, 400);
    schem::plotWver(pic, pen, 1600, 0, 400);
    schem::plotWhor(pic, pen, 200, -400, 500);
    schem::plotChor(pic, pen, 700, -400);
    schem::addText(pic, QStringLiteral("C_parasitic"), 900, -650, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 1100, -400, 500);
    pic->xAxis->setRange(-300, 2100);
    pic->yAxis->setRange(-800, 300);

    QLineEdit *editL = addField(d, QStringLiteral("L [Henries]"), QStringLiteral("inductance"), *L);
    QLineEdit *editR =
        addField(d, QStringLiteral("R_parasitic [Ohms]"), QStringLiteral("resistance"), *R);
    QLineEdit *editC =
        addField(d, QStringLiteral("C_parasitic [Farads]"), QStringLiteral("capacitance"), *C);
    editL->selectAll();
    editL->setFocus();
    addButtons(d, QStringLiteral("Hint: Go to the 'Filter Parasitics' tab for automatic R & C "
                                 "values"));

    if (d.dialog->exec() == QDialog::Accepted) {
        store(L, editL);
        store(R, editR);
        store(C, editC);
        displayLParasitics(*L, *R, *C, P);
    }
    delete d.dialog;
}

void PowerPage::changeCapacitor(QString *C, QString *R, QString *L, QCPItemText *P)
{
    PartDialog d =
        makePartDialog(ctx.dialogParent(), QStringLiteral("Capacitor (with parasitic R & L)"));
    KeptPlot *pic = d.canvas;
    const QPen pen(Qt::black, 2);
    schem::plotWhor(pic, pen, 0, 0, 200);
    schem::plotLhor(pic, pen, 200, 0);
    schem::addText(pic, QStringLiteral("L_parasitic"), 400, -300, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 600, 0, 200);
    schem::plotRhor(pic, pen, 800, 0);
    schem::addText(pic, QStringLiteral("R_parasitic"), 1000, 250, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 1200, 0, 200);
    schem::plotChor(pic, pen, 1400, 0);
    schem::addText(pic, QStringLiteral("C"), 1600, -300, Qt::AlignCenter);
    schem::plotWhor(pic, pen, 1800, 0, 200);
    pic->xAxis->setRange(-200, 2200);
    pic->yAxis->setRange(-600, 500);

    QLineEdit *editC = addField(d, QStringLiteral("C [Farads]"), QStringLiteral("capacitance"), *C);
    QLineEdit *editR =
        addField(d, QStringLiteral("R_parasitic [Ohms]"), QStringLiteral("resistance"), *R);
    QLineEdit *editL =
        addField(d, QStringLiteral("L_parasitic [Henries]"), QStringLiteral("inductance"), *L);
    editC->selectAll();
    editC->setFocus();
    addButtons(d, QStringLiteral("Hint: Go to the 'Filter Parasitics' tab for automatic R & L "
                                 "values"));

    if (d.dialog->exec() == QDialog::Accepted) {
        store(C, editC);
        store(R, editR);
        store(L, editL);
        displayCParasitics(*C, *R, *L, P);
    }
    delete d.dialog;
}
