// The load line with its power and temperature results: reads the page, runs the engine,
// writes the results and draws the load line, waveforms and current-limit band; and the page's
// verdicts: thermal results and supplies marked red, and their notes.
#include "soa/soapage.h"

#include "catalog/partlists.h"
#include "layout/plotkeeper.h"
#include "layout/textroom.h"
#include "pagekit/chartkit.h"
#include "pagekit/pagecontext.h"
#include "soa/loadlinecurve.h"
#include "soa/loadlineview.h"
#include "soa/soasignal.h"
#include "soa/soawarnings.h"
#include "soa/supplyschematic.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The consequence texts that close each note readSOAfield adds, as in "!!! Load R is negative: the
// load line cannot be computed !!!".
const char kNoLoadLine[] = "the load line cannot be computed";
const char kNoTemperatures[] = "temperatures cannot be computed";
const char kNoCurrentLimit[] = "the current limit cannot be drawn";

// Stands the values of the power details in one column. The engine's lines set their values
// apart with one or two tabs, meant for tab stops of one text size; stops at the widest caption
// and a pixel past it bring every value to the same place at the box's font.
void alignDetailValues(QTextEdit *box)
{
    // Measured at the box's own font, so the stops follow a font change when this runs again.
    const QFontMetricsF metrics(box->font());
    double widest = 0;
    QTextDocument *doc = box->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int tab = b.text().indexOf(QLatin1Char('\t'));
        // Only a block with text before its first tab counts as a caption; a block that starts
        // with a tab or has none adds nothing to the width.
        if (tab > 0) widest = std::max(widest, metrics.horizontalAdvance(b.text().left(tab)));
    }
    // Two space widths past the widest caption: with a 120 px caption and 4 px spaces the stops
    // are at 128 and 129, so a value after one tab and one after two tabs land a pixel apart.
    const double at = widest + metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    const QList<QTextOption::Tab> stops{QTextOption::Tab(at, QTextOption::LeftTab),
                                        QTextOption::Tab(at + 1, QTextOption::LeftTab)};
    // Tab positions belong to each block's format, so every block is set in turn through its own
    // cursor.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextCursor cursor(b);
        QTextBlockFormat format = b.blockFormat();
        format.setTabPositions(stops);
        cursor.setBlockFormat(format);
    }
}

} // namespace

double SOAPage::readSOAfield(QLineEdit *edit, const char *kind, eng::Range range, const char *name,
                             const char *consequence, bool openAllowed)
{
    const QString k = QLatin1String(kind);
    bool usable = true;
    // Parsed twice: the ranged parse says whether the value is usable, the plain parse only
    // whether the text can be read at all.
    const double value = eng::parseLineEdit(edit, k, range, &usable);
    bool readable = true;
    eng::parseFieldText(edit->text(), k, &readable);
    QString fault;
    // The order picks the first fault: unreadable text, then "open" where it is not allowed, then
    // a non-figure where open is not allowed. Only then does a usable value return. Otherwise the
    // range or sign names the fault.
    if (!readable)
        fault = QStringLiteral("cannot be read");
    else if (value == infiniteValue && !openAllowed)
        fault = QStringLiteral("is open");
    else if (!soa::isFigure(value) && !openAllowed)
        fault = QStringLiteral("is out of range");
    else if (usable)
        return value;
    else if (range == eng::Range::Temperature)
        fault = QStringLiteral("is below absolute zero");
    else if (value < 0)
        fault = QStringLiteral("is negative");
    else
        fault = QStringLiteral("is 0");
    // Every fault path marks the field red and records a note in SOAproblems, which RLCLoadLine
    // clears before reading.
    eng::setFieldRed(edit);
    SOAproblems.append({QStringLiteral("!!! ") + QLatin1String(name) + QLatin1Char(' ') + fault +
                            QStringLiteral(": ") + QLatin1String(consequence) +
                            QStringLiteral(" !!!"),
                        true});
    // NaN lets readSOAloadInputs see the fault and clear in.usable.
    return std::nan("");
}

// Shared by the load-line and thermal inputs. The supplies are parsed plainly, without notes;
// SupplyWarnings is what shows an unreadable supply red.
template <class Input> void SOAPage::readSOAsupplies(Input &in)
{
    in.vsPos = eng::parseValue(SOAVs_pos);
    in.vsNeg = eng::parseValue(SOAVs_neg);
    in.rCS = eng::parseValue(SOAR_CS);
    const bool bridge = ui->BridgeCheckBox->isChecked();
    // The two bridge options count only while the bridge box is ticked.
    in.bridgeSame = bridge && ui->BridgeSameSuppliesButton->isChecked();
    in.bridgeInverted = bridge && ui->BridgeUnipolarSuppliesButton->isChecked();
    in.parallel = ui->NumParallel->text().toInt(nullptr, 10);
}

soa::LoadLineInput SOAPage::readSOAloadInputs()
{
    soa::LoadLineInput in;
    const QString r = ui->SOA_Rload->text();
    const QString l = ui->SOA_Lload->text();
    const QString c = ui->SOA_Cload->text();
    // The motor replaces the load's values; only the words of its fields still count.
    const bool motor = SignalType == 3;
    const eng::Range magnitude = eng::Range::NonNegative;
    // A field the current signal does not use is parsed plainly, so it is neither marked red nor
    // noted. A motor run leaves the R, L and C fields alone, and a non-motor run leaves the motor
    // fields alone.
    auto read = [&](QLineEdit *edit, const char *kind, eng::Range range, const char *name,
                    bool openAllowed, bool used) {
        if (!used) return eng::parseLineEdit(edit, QLatin1String(kind));
        return readSOAfield(edit, kind, range, name, kNoLoadLine, openAllowed);
    };
    in.R = read(ui->SOA_Rload, "R", magnitude, "Load R", true, !motor);
    in.L = read(ui->SOA_Lload, "R", magnitude, "Load L", true, !motor);
    in.C = read(ui->SOA_Cload, "C", magnitude, "Load C", true, !motor);
    // The words themselves are passed on beside the parsed values, read from the fields' raw text.
    in.rOpenText = r == QLatin1String("open");
    in.lOpenText = l == QLatin1String("open");
    in.cOpenText = c == QLatin1String("open");
    in.cShortText = c == QLatin1String("short");
    in.series = ui->SOA_series->isChecked();

    readSOAsupplies(in);
    in.cycles = ui->SOAdisplayCycles->value();
    in.settle = ui->SOAdisplayAfter->value();

    in.signalKind = SignalType;
    in.voltageOutput = SOAVout;
    in.motorMode = soa::motorModeFromText(ui->MotorBox->currentText());
    const bool normal = in.motorMode == soa::MotorMode::Normal;
    const bool reversal = in.motorMode == soa::MotorMode::Reversal;
    const bool stall = in.motorMode == soa::MotorMode::Stall;
    const eng::Range any = eng::Range::Any;
    // EMF is needed only in Reversal, the motor current in every motor mode but Stall, and neither
    // may be open.
    in.motorEMF = read(ui->MotorEMF, "R", any, "Motor EMF", false, motor && reversal);
    in.motorCurrent = read(ui->MotorI, "R", any, "Motor current", false, motor && !stall);
    // The upload's gain scales only an uploaded signal; every other kind uses 1.
    in.gain = SignalType == 2 ? eng::parseValue(SOAcsvGain) : 1;
    in.signal = {SOAtime, SOAsignal};

    if (motor) {
        in.motorESR = read(ui->MotorESR, "R", magnitude, "Motor ESR", false, true);
        if (normal) in.motorVDC = read(ui->MotorVDC, "R", any, "Motor V_DC", false, true);
    } else {
        // Without the motor signal the motor box's choice must not reach the engine.
        in.motorMode = soa::MotorMode::Normal;
    }
    in.boost = boostSup;
    // A NaN here means readSOAfield reported the field, so the load line is marked unusable.
    for (const double v :
         {in.R, in.L, in.C, in.motorEMF, in.motorCurrent, in.motorESR, in.motorVDC})
        if (std::isnan(v)) in.usable = false;
    return in;
}

soa::ThermalInput SOAPage::readSOAthermalInputs()
{
    soa::ThermalInput in;
    in.freqHz = SOAsignalFrequency();
    in.boost = boostSup;
    const eng::Range magnitude = eng::Range::NonNegative;
    // An open ambient temperature or compound resistance means nothing, so both are refused. The
    // heatsink may be open.
    in.ambient = readSOAfield(ui->tempA, "R", eng::Range::Temperature, "Ambient temperature",
                              kNoTemperatures, false);
    in.compound = readSOAfield(ui->ThermalCompound, "R", magnitude, "Thermal compound resistance",
                               kNoTemperatures, false);
    in.heatsinkText = ui->heatsink->text();
    in.heatsink = readSOAfield(ui->heatsink, "R", magnitude, "Heatsink rating", kNoTemperatures);
    in.rclText = ui->R_CL->text();
    // The datasheet sentence in R_CL reads as 0 with no note. An "open" R_FO reads as infinite;
    // other text is checked as a resistance.
    in.rcl = eng::holdsWord(ui->R_CL, QString::fromLatin1(soa::kSeeDatasheet))
                 ? 0
                 : readSOAfield(ui->R_CL, "R", magnitude, "R_CL", kNoCurrentLimit);
    in.rfoText = ui->R_FO->text();
    in.rfo = eng::holdsWord(ui->R_FO, QStringLiteral("open"))
                 ? infiniteValue
                 : readSOAfield(ui->R_FO, "R", magnitude, "R_FO", kNoCurrentLimit);
    in.rangePercent = ui->RangeBox->text().toInt(nullptr, 10);
    readSOAsupplies(in);
    return in;
}

double SOAPage::SOAsignalFrequency() const
{
    // The last flag is true only for a sine whose signal was adopted without a note.
    return soa::signalFrequency(SignalType, {SOAtime, SOAsignal}, eng::parseValue(SOAfreq),
                                SignalType == 0 && SOAsignalNote.isEmpty());
}

void SOAPage::showSOAfigure(QLabel *label, double value)
{
    // A figure after a placeholder takes the placeholder's red off with its text.
    if (soa::isFigure(value)) {
        // The figure is written before the red is cleared, so a placeholder's red never stays on a
        // figure.
        label->setText(eng::number2String(value));
        eng::setResultRed(label, false);
    } else {
        eng::setNoResult(label);
    }
}

void SOAPage::drawSOAloadLine(const soa::LoadLineResult &line)
{
    const QPen bluePen(QColor(0, 0, 255), 3);
    const QPen redPen(QColor(255, 0, 0), 3);

    KeptPlot *volts = ui->voltageViewer;
    volts->clearGraphs();
    QCPGraph *v = volts->addGraph();
    v->setPen(bluePen);
    // The true flag tells the graph the times are already in order, which the samples of one
    // period keep.
    v->setData(line.T, line.V, true);
    // The axes show the waveform drawn and nothing of an earlier one: with no waveform (a load
    // line that could not be computed) a neutral span.
    const QCPRange time =
        line.T.isEmpty() ? QCPRange(0, 1) : QCPRange(line.T.first(), line.T.last());
    volts->xAxis->setRange(time);
    volts->yAxis->setRange(chartkit::valueSpan(line.V));

    KeptPlot *amps = ui->currentViewer;
    amps->clearGraphs();
    QCPGraph *i = amps->addGraph();
    i->setPen(redPen);
    i->setData(line.T, line.I, true);
    amps->xAxis->setRange(time);
    amps->yAxis->setRange(chartkit::valueSpan(line.I));
    // Both set before either draws: each lines up with the other's labels as they are now.
    volts->replot();
    amps->replot();

    // The load line is drawn only when the engine found it connected and computable; the curve
    // belongs to the SOA plot, which the refresh clears.
    if (line.connected && line.computable) {
        // A curve, not a graph: the load line is joined in time order and may loop.
        auto *curve = new LoadLineCurve(ui->SOA->xAxis, ui->SOA->yAxis);
        curve->setName(QStringLiteral("Load Line"));
        curve->setPen(QPen(Qt::black, 3));
        curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
        curve->setData(line.Vd, line.Iamp);
    }
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    // The view is widened to hold the load line within the part's span, taken on the axes' current
    // scale.
    keepLoadLineInView(ui->SOA, line,
                       partSpan(part.getVss_max(), part.getI_cont(), part.getI_pk(),
                                ui->SOA->xAxis->scaleType() == QCPAxis::stLogarithmic));
}

void SOAPage::drawSOAcurrentLimit(const soa::ThermalResult &power)
{
    // A part without a current limit draws no band.
    if (!power.limitExists) return;
    const QColor brown(102, 51, 0);
    QCPGraph *upper = ui->SOA->addGraph();
    upper->setName(QStringLiteral("Current Limit"));
    upper->setPen(QPen(brown, 3));
    upper->setData(power.bandX, power.bandUpper);
    QCPGraph *lower = ui->SOA->addGraph();
    lower->setPen(QPen(brown, 3));
    lower->setData(power.bandX, power.bandLower);
    // The lower edge stays out of the legend, so the band has a single "Current Limit" entry. The
    // translucent fill shows the curves beneath it.
    lower->removeFromLegend();
    QColor fill = brown;
    fill.setAlpha(50);
    upper->setBrush(QBrush(fill));
    upper->setChannelFillGraph(lower);
}

void SOAPage::RLCLoadLine()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());

    // Cleared before both readers run, since each appends a note per unusable field.
    SOAproblems.clear();
    SOAloadLine = soa::simulateLoadLine(readSOAloadInputs(), part);
    const soa::LoadLineResult &line = SOAloadLine;
    // The extremes are kept for SupplyWarnings and for the operating point handed to the pump
    // page.
    SOAmaxIout = line.maxIout;
    SOAminIout = line.minIout;
    SOAmaxVout = line.maxVout;
    SOAminVout = line.minVout;
    for (const soa::SoaNote &note : line.notes)
        appendSOAnote(note);
    drawSOAloadLine(line);

    // The thermal analysis runs on the load line just computed, so it must come after the
    // simulation.
    SOApower = soa::analysePower(line, readSOAthermalInputs(), part);
    const soa::ThermalResult &power = SOApower;
    for (const QString &paragraph : power.powerDetails)
        ui->PowerDetails->append(paragraph);
    // The alignment runs after every paragraph is in. The font-change hook is installed once,
    // guarded by detailsFollowFont.
    alignDetailValues(ui->PowerDetails);
    if (!detailsFollowFont) {
        detailsFollowFont = true;
        QTextEdit *box = ui->PowerDetails;
        textroom::onFontChange(box, [box] { alignDetailValues(box); });
    }
    ACbidirectional = power.acBidirectional;
    ui->minHeatsink->setText(power.minHeatsinkText);
    // The placeholder text is also shown red, as showSOAfigure does for other labels.
    if (power.minHeatsinkText == eng::noResultText()) eng::setNoResult(ui->minHeatsink);
    showSOAfigure(ui->TempC, power.Tc);
    // The junction is shown at least as hot as the case (Tc 80, Tj 75 shows 80). A NaN Tj is
    // passed as it is, so it shows the placeholder rather than going through qMax.
    showSOAfigure(ui->TempJ, std::isnan(power.Tj) ? power.Tj : qMax(power.Tc, power.Tj));
    // The engine may ask for the datasheet sentence, which the next read then takes as 0.
    if (power.rclSeeDatasheet) ui->R_CL->setText(QString::fromLatin1(soa::kSeeDatasheet));
    for (const soa::SoaNote &note : power.notes)
        appendSOAnote(note);
    drawSOAcurrentLimit(power);

    showSOAfigure(ui->PdLoad, line.PloadAvg);
    showSOAfigure(ui->PdAmpAvg, power.Pd);
    showSOAfigure(ui->SuggTcMax, power.TcMax);
    // The engine's own problems join the fields' notes and are appended last. refreshSOA appends
    // them again after it clears the notes for a stalled or reversing motor.
    if (!line.problem.isEmpty()) SOAproblems.append({line.problem, true});
    if (!power.problem.isEmpty()) SOAproblems.append({power.problem, true});
    for (const soa::SoaNote &note : qAsConst(SOAproblems))
        appendSOAnote(note);
    ui->SOA->replot();
}

namespace {

// A supply the page can use: readable, and not beyond the open-circuit value.
bool readable(const QString &text)
{
    bool valid = false;
    // A supply is readable when it parses and is either open or a finite figure.
    const double v = eng::parseItemText(text, &valid);
    return valid && (v == infiniteValue || soa::isFigure(v));
}

// A label showing the placeholder stays red: its figure could not be computed.
void markLabel(QLabel *label, bool red)
{
    // Only a label that shows a figure takes the verdict's colour.
    if (label->text() != eng::noResultText()) eng::setResultRed(label, red);
}

} // namespace

void SOAPage::powerWarnings()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    // The results are read back as shown, so the verdict matches the figures on screen.
    soa::PowerWarningInput in;
    // The verdict is computed from the labels just written by RLCLoadLine, so this must run after
    // it.
    in.Pd = soa::resultLabelNumber(ui->PdAmpAvg->text());
    in.Tc = soa::resultLabelNumber(ui->TempC->text());
    in.Tj = soa::resultLabelNumber(ui->TempJ->text());
    in.Rhs = soa::resultLabelNumber(ui->minHeatsink->text());
    in.TcMax = soa::resultLabelNumber(ui->SuggTcMax->text());
    // Read without colouring: the load line has marked the field when it is unusable.
    in.ambient = eng::parseFieldText(ui->tempA->text(), QStringLiteral("R"), nullptr);

    const soa::PowerWarnings w = soa::powerWarnings(in, part);
    markLabel(ui->PdAmpAvg, w.pdRed);
    markLabel(ui->minHeatsink, w.heatsinkRed);
    markLabel(ui->TempC, w.tcRed);
    markLabel(ui->SuggTcMax, w.tcMaxRed);
    markLabel(ui->TempJ, w.tjRed);
    for (const soa::SoaNote &note : w.notes)
        appendSOAnote(note);
}

void SOAPage::SupplyWarnings()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());
    soa::SupplyWarningInput in;
    in.vsPos = eng::parseValue(SOAVs_pos);
    in.vsNeg = eng::parseValue(SOAVs_neg);
    const bool bridge = ui->BridgeCheckBox->isChecked();
    in.bridgeSame = bridge && ui->BridgeSameSuppliesButton->isChecked();
    in.bridgeInverted = bridge && ui->BridgeUnipolarSuppliesButton->isChecked();
    in.maxVout = SOAmaxVout;
    in.minVout = SOAminVout;
    in.dcMotor = ui->loadTypeBox->currentText() == QLatin1String("DC Motor");
    // The signal's extremes matter only for a load other than a DC motor; the load type box, not
    // the signal kind, decides this.
    if (!in.dcMotor) {
        in.maxOut = eng::parseValue(SOAmaxOut);
        in.minOut = eng::parseValue(SOAminOut);
    }

    const soa::SupplyWarnings w = soa::supplyWarnings(in, part);
    // A supply typed so that it cannot be read counts as 0 V; its value stays red whatever
    // the checks find, so the user sees which entry is not being used as typed.
    const bool unipolar = in.bridgeInverted;
    const bool posUnreadable = !readable(SOAVs_pos);
    const bool negUnreadable = !readable(SOAVs_neg);
    using L = soa::SupplyLabel;
    const QPair<L, bool> labels[] = {{L::PosSupply, posUnreadable},
                                     {L::PosSupply2, !unipolar && posUnreadable},
                                     {L::NegSupply, negUnreadable},
                                     {L::NegSupply2, !unipolar && negUnreadable}};
    for (const auto &l : labels) {
        // A label the last schematic did not draw is null and is skipped.
        if (QCPItemText *label = SOAschLabels[int(l.first)])
            label->setColor(w.suppliesRed || l.second ? Qt::red : Qt::black);
    }
    for (const soa::SoaNote &note : w.notes)
        appendSOAnote(note);
}
