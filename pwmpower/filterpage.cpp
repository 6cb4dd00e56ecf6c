// The filter design page: refresh, order and ripple, attenuation plot, matching network, the
// page's buttons, its worked examples and the hand-over to the power page. Arithmetic in
// pwmpower/filterdesign.h; the schematic canvas in filterschematic.cpp.
#include "pwmpower/filterpage.h"

#include "catalog/partlists.h"
#include "examples/exampletable.h"
#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/chartkit.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "pwmpower/fieldcheck.h"
#include "pwmpower/filterdesign.h"
#include "pwmpower/plotaxes.h"
#include "pwmpower/powerport.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <cmath>

namespace {

const QString kOhm = QString(QChar(0x03A9));

pwmpower::FilterType filterPageType(const Ui_MainWindow *ui)
{
    if (ui->SIbutton->isChecked()) return pwmpower::FilterType::SplitInductor;
    if (ui->DCbutton->isChecked()) return pwmpower::FilterType::DualCapacitor;
    return pwmpower::FilterType::SingleEnded;
}

const QString kSizeConsequence = QStringLiteral("the filter cannot be sized");

// The fields the order, the ladder and the plot are computed from; NaN for each field that
// cannot be used (red, with its note).
struct FilterFields
{
    double Vs, Vrip, Fsw, Fcut, RL; // V, V, Hz, Hz, ohm
    QStringList notes;
};

FilterFields readFilterFields(const Ui_MainWindow *ui)
{
    pwmpower::FieldReader reader(kSizeConsequence);
    FilterFields f;
    f.Vs = reader.read(ui->filterVs, QStringLiteral("Vs"));
    f.Fsw = reader.read(ui->filterFsw, QStringLiteral("Fsw"));
    f.Fcut = reader.read(ui->filterFcut, QStringLiteral("Fcut"));
    f.Vrip = reader.read(ui->filterVrip, QStringLiteral("The allowable ripple"));
    f.RL = reader.read(ui->filterR_L, QStringLiteral("R_LOAD"));
    f.notes = reader.notes;
    return f;
}

// A figure of the page, or the placeholder in red when it could not be computed; *shown
// turns false then.
void showFigure(QLabel *label, double value, const QString &unit, bool *shown = nullptr)
{
    if (pwmpower::isShowable(value)) {
        eng::setEngLabel(value, label, unit);
        eng::setResultRed(label, false);
    } else {
        eng::setNoResult(label);
        if (shown) *shown = false;
    }
}

} // namespace

Page *makeFilterPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new FilterPage(ui, ctx, parent);
}

FilterPage::FilterPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent) : Page(ui, ctx, parent)
{
    filterInputs.bind(this,
                      {ui->ampSelectorFilter, ui->filterVs, ui->filterFsw, ui->filterFcut,
                       ui->filterVrip, ui->filterR_L, ui->filterOrderActual, ui->HBbutton,
                       ui->FBbutton, ui->SEbutton, ui->DCbutton, ui->SIbutton, ui->dbAttenuation,
                       ui->percentAttenuation},
                      [this] { refreshFilter(); });
    MNinputs.bind(
        this,
        {ui->filterRload, ui->filterLoadIsC, ui->filterCload, ui->filterLoadIsL, ui->filterLload},
        [this] { matchingNetwork(); });

    // The "use" buttons fill a field from the part or from another field first.
    connect(ui->useMaxVs, &QPushButton::clicked, this, &FilterPage::on_useMaxVs_clicked);
    connect(ui->useMaxFsw, &QPushButton::clicked, this, &FilterPage::on_useMaxFsw_clicked);
    connect(ui->useFswOver10, &QPushButton::clicked, this, &FilterPage::on_useFswOver10_clicked);
    connect(ui->useRecN, &QPushButton::clicked, this, &FilterPage::on_useRecN_clicked);
    connect(ui->orderButton, &QPushButton::clicked, this, &FilterPage::on_orderButton_clicked);
    connect(ui->MNbutton, &QPushButton::clicked, this, &FilterPage::on_MNbutton_clicked);
    connect(ui->useMNvalues, &QPushButton::clicked, this, &FilterPage::on_useMNvalues_clicked);
    connect(ui->loadFilterToPower, &QPushButton::clicked, this,
            &FilterPage::on_loadFilterToPower_clicked);
}

void FilterPage::start()
{
    setupFilterPlot();
    ui->ampSelectorFilter->setCurrentText(QStringLiteral("NV22"));
    refreshFilter();
}

void FilterPage::afterDesignOpened()
{
    matchingNetwork();
    refreshFilter();
}

// The page's notes: one line for each input that keeps a figure from being computed.
void FilterPage::showFilterNotes()
{
    if (!filterNotes) return;
    const QStringList notes = filterLadderNotes + filterMatchingNotes;
    filterNotes->setText(notes.join(QLatin1Char('\n')));
    filterNotes->setVisible(!notes.isEmpty());
}

void FilterPage::refreshFilter()
{
    const RememberInputs remembered(filterInputs);
    ctx.markModified();
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorFilter->currentText());

    if (part.getOutputs() <= 1) {
        ui->HBbutton->setChecked(true);
        ui->FBbutton->setEnabled(false);
    } else {
        ui->FBbutton->setEnabled(true);
    }
    const bool halfBridge = ui->HBbutton->isChecked();
    if (halfBridge) ui->SEbutton->setChecked(true); // a half bridge has only the one output line
    ui->DCbutton->setEnabled(!halfBridge);
    ui->SIbutton->setEnabled(!halfBridge);
    // After the half bridge has settled the filter type, so that the leg capacitor is never
    // offered for a single-ended filter.
    const bool split = ui->SIbutton->isChecked();
    ui->Cleg->setVisible(split);
    ui->ClegLabel->setVisible(split);

    // The limits first: a field they turn into a message is read as that message, as a design
    // file that holds it is.
    // A value that cannot be used at all (0, unreadable) is named by its own note instead.
    const double Vs = pwmpower::usableValue(ui->filterVs);
    if (Vs > part.getVs_max() || ui->filterVs->text() == QLatin1String("Exceeds Abs Max"))
        ui->filterVs->setText(QStringLiteral("Exceeds Abs Max"));
    else if (part.getVs_min() > Vs)
        ui->filterVs->setText(QStringLiteral("Vs too Low"));

    const double fk = pwmpower::usableValue(ui->filterFsw) / 1000.0;
    if (fk > part.getFsw_max() || ui->filterFsw->text() == QLatin1String("Exceeds Abs Max"))
        ui->filterFsw->setText(QStringLiteral("Exceeds Abs Max"));
    else if (part.getFsw_min() > fk)
        ui->filterFsw->setText(QStringLiteral("Fsw too Low"));

    if (part.getFsw_max() == part.getFsw_min()) {
        eng::setEngLineEdit(part.getFsw_max() * 1000.0, ui->filterFsw, QString());
        ui->filterFsw->setEnabled(false);
    } else {
        ui->filterFsw->setEnabled(true);
    }

    // The schematic is the shown sheet's: the matching network's is drawn by matchingNetwork.
    if (ui->filterStack->currentIndex() == 0) drawFilterSchematic();
    calcOrder();
    plotAttenuation();
}

void FilterPage::calcOrder()
{
    const FilterFields f = readFilterFields(ui);
    pwmpower::FilterOrderInput in;
    in.Vs = f.Vs;
    in.Vrip = f.Vrip;
    in.FswKHz = f.Fsw / 1000.0;
    in.FcutKHz = f.Fcut / 1000.0;
    in.n = ui->filterOrderActual->value();
    in.RL = f.RL;
    in.singleEnded = ui->SEbutton->isChecked();
    const pwmpower::FilterOrderResult r = pwmpower::filterOrder(in);

    bool shown = true;
    if (pwmpower::isShowable(r.recommended)) {
        ui->filterOrder->setText(QString::number(r.recommended, 'g', 6));
        eng::setResultRed(ui->filterOrder, false);
    } else {
        eng::setNoResult(ui->filterOrder);
        shown = !r.notes.isEmpty() || !std::isfinite(in.FswKHz / in.FcutKHz);
    }
    showFigure(ui->filterVripActual, r.rippleV, QStringLiteral("V peak"), &shown);
    showFigure(ui->FilterIrip, r.rippleI, QStringLiteral("A peak"), &shown);
    showFigure(ui->Cleg, r.Cleg, QStringLiteral("F"), &shown);
    // The ladder drawn from the same fields: its labels show the placeholder in the same case.
    const pwmpower::Ladder ladder = pwmpower::butterworthLadder(in.n, f.RL, f.Fcut);
    for (int i = 0; i < ladder.inductorCount; ++i)
        shown = shown && pwmpower::isShowable(ladder.inductors[i]);
    for (int i = 0; i < ladder.capacitorCount; ++i)
        shown = shown && pwmpower::isShowable(ladder.capacitors[i]);
    QStringList notes = f.notes + r.notes;
    if (f.notes.isEmpty() && !shown) notes << pwmpower::beyondRangeNote();
    filterLadderNotes = notes;
    showFilterNotes();
}

void FilterPage::setupFilterPlot()
{
    KeptPlot *sch = ui->filterPlot;
    pwmpower::hideAxesAndGrid(sch);
    sch->plotLayout()->insertRow(0);
    sch->plotLayout()->addElement(0, 0,
                                  new QCPTextElement(sch, QStringLiteral("Filter Schematic")));
    connect(sch, &QCustomPlot::afterLayout, this, [this] { fitFilterSchematic(); });

    // Under the results: which input keeps a figure from being computed.
    filterNotes = new QLabel(ui->groupBox_17);
    filterNotes->setObjectName(QStringLiteral("filterNotes"));
    filterNotes->setWordWrap(true);
    eng::setResultRed(filterNotes, true);
    filterNotes->setVisible(false);
    if (auto *grid = qobject_cast<QGridLayout *>(ui->groupBox_17->layout()))
        grid->addWidget(filterNotes, grid->rowCount(), 0, 1, grid->columnCount());

    KeptPlot *plot = ui->attenuationPlot;
    plot->legend->setVisible(true);
    plot->keepLegend();
    plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot->xAxis->setTicker(pwmpower::decadeTicker({1, 10, 100, 1000, 10000, 100000, 1000000},
                                                  {"1", "10", "100", "1k", "10k", "100k", "1M"}));
    plot->xAxis->setRange(1, 1000000);
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->xAxis->grid()->setSubGridVisible(true);
    plotview::setTickSteps(plot->yAxis, {20, 40, 80}, 1);
    plot->yAxis->setLabel(QStringLiteral("Gain [dB]"));
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(
        0, 0, new QCPTextElement(plot, QStringLiteral("Ideal Component Attenuation")));
    const QPen grid(QColor(128, 128, 128), 1, Qt::DotLine);
    plot->xAxis->grid()->setPen(grid);
    plot->xAxis->grid()->setSubGridPen(grid);
    plot->yAxis->grid()->setPen(grid);
}

void FilterPage::plotAttenuation()
{
    const FilterFields f = readFilterFields(ui);
    const double Fcut = f.Fcut;
    const double Fsw = f.Fsw;
    const int n = ui->filterOrderActual->value();
    // A curve or marker whose frequency cannot be used is left out, not drawn from NaN.
    const bool cutUsable = std::isfinite(Fcut);
    const bool swUsable = std::isfinite(Fsw);
    const pwmpower::AttenuationCurve c =
        cutUsable ? pwmpower::butterworthAttenuation(Fcut, n) : pwmpower::AttenuationCurve();

    KeptPlot *plot = ui->attenuationPlot;
    plot->clearGraphs();
    const bool dB = ui->dbAttenuation->isChecked();
    QCPGraph *response = plot->addGraph();
    response->setName(QStringLiteral("Filter Response"));
    response->setPen(QPen(QColor(0, 0, 200), 3));
    pwmpower::setFiniteData(response, c.freq, dB ? c.gainDb : c.percent);

    const double markerLow = dB ? -120 : 100; // the far end of the markers from 0
    if (dB) {
        plot->yAxis->setRange(-120, 0);
        plot->yAxis->setLabel(QStringLiteral("Gain [dB]"));
    } else {
        plot->yAxis->setRange(0, 100);
        plot->yAxis->setLabel(QStringLiteral("Attenuation [%]"));
    }
    // The pass band lies on 0: keep it off the frame.
    chartkit::padRange(plot->yAxis);
    QCPGraph *cut = plot->addGraph();
    cut->setName(QStringLiteral("Cutoff Frequency"));
    cut->setPen(QPen(QColor(0, 160, 0), 3, Qt::DashLine));
    if (cutUsable) cut->setData({Fcut, Fcut}, {0, markerLow}, true);
    QCPGraph *sw = plot->addGraph();
    sw->setName(QStringLiteral("Switching Frequency"));
    sw->setPen(QPen(QColor(255, 0, 0), 3, Qt::DashLine));
    if (swUsable) sw->setData({Fsw, Fsw}, {0, markerLow}, true);
    plot->replot();
}

void FilterPage::matchingNetwork()
{
    const RememberInputs remembered(MNinputs);
    ctx.markModified();
    pwmpower::FieldReader reader(QStringLiteral("the matching network cannot be sized"));
    const pwmpower::FieldRule magnitude{eng::Range::NonNegative, false, 1e12};
    const double R = reader.read(ui->filterRload, QStringLiteral("R_LOAD"), magnitude);
    const QString none = QStringLiteral("none");

    auto show = [&](const pwmpower::Matching &m) {
        if (m.none) {
            ui->filterRm->setText(none);
            ui->filterCm->setText(none);
            ui->filterLm->setText(none);
            for (QLabel *label : {ui->filterRm, ui->filterCm, ui->filterLm})
                eng::setResultRed(label, false);
            return;
        }
        showFigure(ui->filterRm, m.R, kOhm);
        // The load type decides which part the branch holds: with R = 0 a capacitive load
        // still needs the R^2 C inductance (0), never a capacitor.
        QLabel *used = m.capacitiveLoad ? ui->filterLm : ui->filterCm;
        QLabel *unused = m.capacitiveLoad ? ui->filterCm : ui->filterLm;
        unused->setText(none);
        eng::setResultRed(unused, false);
        showFigure(used, m.capacitiveLoad ? m.L : m.C,
                   m.capacitiveLoad ? QStringLiteral("H") : QStringLiteral("F"));
    };

    // A reactance of "short", "open" or 0 needs no matching; a negative one is impossible.
    auto readReactance = [&](QLineEdit *edit, const QString &name) {
        const QString text = edit->text();
        if (text == QLatin1String("short") || text == QLatin1String("open"))
            return eng::parseLineEdit(edit, QStringLiteral("R"));
        return reader.read(edit, name, magnitude);
    };

    if (ui->filterLoadIsC->isChecked()) {
        ui->filterLload->setEnabled(false);
        ui->filterCload->setEnabled(true);
        ui->filterLload->setText(QStringLiteral("short"));
        const double C = readReactance(ui->filterCload, QStringLiteral("C_LOAD"));
        show(pwmpower::matchingForCapacitiveLoad(R, ui->filterCload->text(), C));
    } else if (ui->filterLoadIsL->isChecked()) {
        ui->filterCload->setEnabled(false);
        ui->filterLload->setEnabled(true);
        ui->filterCload->setText(QStringLiteral("short"));
        const double L = readReactance(ui->filterLload, QStringLiteral("L_LOAD"));
        const pwmpower::Matching m =
            pwmpower::matchingForInductiveLoad(R, ui->filterLload->text(), L);
        show(m);
        if (!m.none && R == 0)
            reader.notes << QStringLiteral("R_LOAD is 0: the matching capacitor L / R%1 is "
                                           "unbounded")
                                .arg(QChar(0x00B2));
    }
    filterMatchingNotes = reader.notes;
    showFilterNotes();
    // The schematic is the shown sheet's: the ladder's is drawn by refreshFilter.
    if (ui->filterStack->currentIndex() == 1) loadSchematic();
}

pwmpower::FilterDesign FilterPage::filterDesign()
{
    pwmpower::HandOverInput in;
    for (int i = 0; i < 6; ++i)
        in.filterValues[i] = filterValues[i];
    in.order = ui->filterOrderActual->value();
    in.type = filterPageType(ui);
    in.load = ui->filterLoadIsC->isChecked()   ? pwmpower::LoadKind::Capacitive
              : ui->filterLoadIsL->isChecked() ? pwmpower::LoadKind::Inductive
                                               : pwmpower::LoadKind::Unset;
    in.LloadText = ui->filterLload->text();
    in.LloadMilli = eng::parseLineEdit(ui->filterLload, QStringLiteral("R"));
    in.RL = eng::parseLineEdit(ui->filterR_L, QStringLiteral("R"));
    in.CloadText = ui->filterCload->text();
    if (in.load == pwmpower::LoadKind::Capacitive)
        in.CloadMicro = eng::parseLineEdit(ui->filterCload, QStringLiteral("R"));

    pwmpower::FilterDesign d;
    d.parts = pwmpower::handOverFilter(in);
    d.fullBridge = ui->FBbutton->isChecked();
    d.type = in.type;
    d.order = in.order;
    d.part = ui->ampSelectorFilter->currentText();
    d.Vs = ui->filterVs->text();
    d.Fsw = ui->filterFsw->text();
    return d;
}

void FilterPage::loadFilter()
{
    ctx.markModified();
    if (auto *power = ctx.port<pwmpower::PowerPort>()) power->takeFilterDesign(filterDesign());
}

// ---- the page's buttons

void FilterPage::on_useMaxVs_clicked()
{
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorFilter->currentText());
    ui->filterVs->setText(QString::number(part.getVs_max(), 'g', 6));
    refreshFilter();
}

void FilterPage::on_useMaxFsw_clicked()
{
    const pwm part = ctx.parts().findSwitching(ui->ampSelectorFilter->currentText());
    eng::setEngLineEdit(part.getFsw_max() * 1000, ui->filterFsw, QString());
    refreshFilter();
}

void FilterPage::on_useFswOver10_clicked()
{
    // From a switching frequency that cannot be used there is nothing to derive: the cutoff
    // stays as typed, and the refresh names the field.
    const double Fsw = pwmpower::usableValue(ui->filterFsw);
    if (std::isfinite(Fsw)) eng::setEngLineEdit(Fsw / 10.0, ui->filterFcut, QString());
    refreshFilter();
}

void FilterPage::on_useRecN_clicked()
{
    // An order that is no whole number (Fsw at or below Fcut) reads as 0; the box clamps it.
    ui->filterOrderActual->setValue(ui->filterOrder->text().toInt());
    refreshFilter();
}

void FilterPage::on_orderButton_clicked()
{
    ui->filterStack->setCurrentIndex(0);
    refreshFilter();
}

void FilterPage::on_MNbutton_clicked()
{
    ui->filterStack->setCurrentIndex(1);
    matchingNetwork();
}

void FilterPage::on_useMNvalues_clicked()
{
    ui->filterR_L->setText(ui->filterRload->text());
    ui->filterStack->setCurrentIndex(0);
    refreshFilter();
}

// ---- worked examples

bool FilterPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::Filter) return false;
    const examples::FilterSetup &s = e.filter;
    ctx.showPage(ui->page_11);
    ui->ampSelectorFilter->setCurrentText(s.part);
    ui->filterVs->setText(s.vs);
    ui->filterFsw->setText(s.fsw);
    ui->filterFcut->setText(s.fcut);
    ui->filterVrip->setText(s.vrip);

    switch (s.output) {
    case examples::OutputStage::FullBridgeSplitInductor:
        ui->FBbutton->setChecked(true);
        ui->SIbutton->setChecked(true);
        break;
    case examples::OutputStage::FullBridgeDualCapacitor:
        ui->FBbutton->setChecked(true);
        ui->DCbutton->setChecked(true);
        break;
    case examples::OutputStage::HalfBridgeSingleEnded:
        ui->HBbutton->setChecked(true);
        ui->SEbutton->setChecked(true);
        break;
    }
    // Only a bridge can feed the two-sided filter types.
    const bool bridge = s.output != examples::OutputStage::HalfBridgeSingleEnded;
    ui->DCbutton->setEnabled(bridge);
    ui->SIbutton->setEnabled(bridge);

    ui->filterOrderActual->setValue(s.order);
    if (s.rL) ui->filterR_L->setText(*s.rL);
    if (s.stackOnly) ui->filterStack->setCurrentIndex(*s.stackOnly);

    const auto writeLoad = [this](const examples::FilterLoad &load) {
        ui->filterStack->setCurrentIndex(load.stack);
        ui->filterRload->setText(load.rLoad);
        (load.inductive ? ui->filterLoadIsL : ui->filterLoadIsC)->setChecked(true);
        ui->filterLload->setText(load.lLoad);
        ui->filterCload->setText(load.cLoad);
    };
    if (s.load && !s.loadAfterRefresh) writeLoad(*s.load);
    refreshFilter();
    if (s.load && s.loadAfterRefresh) writeLoad(*s.load);
    // The matching network is computed from the load just written, whichever sheet shows.
    if (s.load) matchingNetwork();
    return true;
}

#include "moc_filterpage.cpp"
