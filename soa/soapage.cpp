// The SOA page as a whole: its inputs and start, design values and worked examples, the hand-over
// with the Howland pump page, the full recomputation and the reset on a part change, the
// widgets' handlers and the load calculator's hand-over, and the output signal: its builders,
// the upload, the description and its dialog.
#include "soa/soapage.h"

#include "catalog/partlists.h"
#include "designfile/designmembers.h"
#include "examples/exampletable.h"
#include "files/userfiles.h"
#include "layout/plotkeeper.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "soa/loadcalc.h"
#include "soa/signaldialog.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

Page *makeSOAPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new SOAPage(ui, ctx, parent);
}

SOAPage::SOAPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent) : Page(ui, ctx, parent)
{
    // Almost every edit recomputes the whole page; an input whose change does more (a part's
    // reset, fields switched on or off, the log axes) answers through its handler.
    SOAinputs.bind(
        this,
        {{ui->AmpSelecterSOA, QOverload<int>::of(&QComboBox::activated),
          &SOAPage::on_AmpSelecterSOA_activated},
         {ui->loadTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged),
          &SOAPage::on_loadTypeBox_currentIndexChanged},
         ui->SOA_series,
         ui->SOA_parallel,
         ui->SOA_Rload,
         ui->SOA_Lload,
         ui->SOA_Cload,
         ui->MotorBox,
         ui->MotorVDC,
         ui->MotorI,
         ui->MotorESR,
         ui->MotorEMF,
         ui->R_CL,
         ui->RangeBox,
         {ui->FOcheckBox, &QGroupBox::toggled, &SOAPage::on_FOcheckBox_toggled},
         ui->R_FO,
         ui->tempA,
         ui->heatsink,
         ui->ThermalCompound,
         {ui->custTempCheckBox, &QGroupBox::clicked, &SOAPage::on_custTempCheckBox_clicked},
         ui->custTempLine,
         ui->BridgeCheckBox,
         ui->BridgeSameSuppliesButton,
         ui->BridgeUnipolarSuppliesButton,
         {ui->ParallelCheckBox, &QGroupBox::toggled, &SOAPage::on_ParallelCheckBox_toggled},
         ui->NumParallel,
         ui->VswingCheckBox,
         {ui->LogCheckBox, &QCheckBox::toggled, &SOAPage::on_LogCheckBox_toggled},
         ui->SOAdisplayAfter,
         ui->SOAdisplayCycles},
        [this] { refreshSOA(); });
    connect(ui->SOAeditSignalButton, &QPushButton::clicked, this,
            &SOAPage::on_SOAeditSignalButton_clicked);
    connect(ui->loadCalcButton, &QPushButton::clicked, this, &SOAPage::on_loadCalcButton_clicked);
}

void SOAPage::start()
{
    SOAsine();
    setupSOAplot();
    setupWavePlots();
    ui->AmpSelecterSOA->setCurrentText(QStringLiteral("LX30A"));
    makeSOAplot();
    refreshSOA();
}

void SOAPage::addDesignMembers(designfile::DesignMembers &m)
{
    m.integers.insert(QStringLiteral("SignalType"), &SignalType);
    m.flags.insert(QStringLiteral("ACbidirectional"), &ACbidirectional);
    m.flags.insert(QStringLiteral("boostSup"), &boostSup);
    m.flags.insert(QStringLiteral("SOAVout"), &SOAVout);
    const std::pair<const char *, QString *> texts[] = {{"ResS", &ResS},
                                                        {"CapS", &CapS},
                                                        {"IndS", &IndS},
                                                        {"ResP", &ResP},
                                                        {"CapP", &CapP},
                                                        {"IndP", &IndP},
                                                        {"Z1", &Z1},
                                                        {"Z2", &Z2},
                                                        {"A1", &A1},
                                                        {"A2", &A2},
                                                        {"FreqS", &FreqS},
                                                        {"FreqP", &FreqP},
                                                        {"SOAVs_pos", &SOAVs_pos},
                                                        {"SOAVs_neg", &SOAVs_neg},
                                                        {"SOAVb_pos", &SOAVb_pos},
                                                        {"SOAVb_neg", &SOAVb_neg},
                                                        {"SOAR_CS", &SOAR_CS},
                                                        {"SOAmaxOut", &SOAmaxOut},
                                                        {"SOAminOut", &SOAminOut},
                                                        {"SOAfreq", &SOAfreq},
                                                        {"SOAtRise", &SOAtRise},
                                                        {"SOAtHigh", &SOAtHigh},
                                                        {"SOAtFall", &SOAtFall},
                                                        {"SOAtLow", &SOAtLow},
                                                        {"SOAcsvGain", &SOAcsvGain}};
    for (const auto &text : texts)
        m.texts.insert(QLatin1String(text.first), text.second);
}

bool SOAPage::followsDesignValue(const QString &key) const
{
    return key == QLatin1String("AmpSelecterSOA");
}

void SOAPage::afterDesignValue(const QString &key)
{
    if (key != QLatin1String("AmpSelecterSOA")) return;
    // The reset draws the new part's curves and a load line; only the page refresh clears the
    // plot, and that comes once the whole file is read.
    ui->SOA->clearGraphs();
    ui->SOA->clearPlottables();
    makeSOAplot();
}

bool SOAPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::Soa) return false;
    const examples::SoaSetup &s = e.soa;
    ctx.showPage(ui->SOApage);
    ui->SOA_Rload->setText(s.rLoad);
    ui->SOA_Cload->setText(s.cLoad);
    ui->SOA_Lload->setText(s.lLoad);
    ui->SOA_series->setChecked(true);
    SOAfreq = s.freq;

    // A part change resets the supplies, so the example's own come after it.
    ui->AmpSelecterSOA->setCurrentText(s.part);
    makeSOAplot();
    SOAVs_pos = s.vsPos;
    SOAVs_neg = s.vsNeg;
    if (s.boostFollowsSupplies) {
        SOAVb_pos = SOAVs_pos;
        SOAVb_neg = SOAVs_neg;
        boostSup = false;
    }
    SOAVout = s.voltageOut;
    SOAmaxOut = s.maxOut;
    SOAminOut = s.minOut;

    ui->tempA->setText(s.tempA);
    ui->SOAtabWidget->setCurrentIndex(s.inputTab);
    ui->SOAdisplayTab->setCurrentIndex(1);
    SignalType = s.signalType;
    ui->loadTypeBox->setCurrentText(QStringLiteral("RLC Combo"));
    ui->R_CL->setText(s.rCL);
    ui->RangeBox->setValue(20);
    ui->heatsink->setText(s.heatsink);
    ui->ThermalCompound->setText(s.compound);

    ui->SOAdisplayAfter->setValue(2);
    ui->SOAdisplayCycles->setValue(2);
    if (s.writesTrapezoid) {
        SOAtRise = s.tRise;
        SOAtHigh = s.tHigh;
        SOAtFall = s.tFall;
        SOAtLow = s.tLow;
    }

    ui->BridgeCheckBox->setChecked(false);
    ui->NumParallel->setValue(1);
    refreshSOA();
    return true;
}

soa::OperatingPoint SOAPage::operatingPoint() const
{
    soa::OperatingPoint point;
    point.part = ui->AmpSelecterSOA->currentText();
    point.Rload = ui->SOA_Rload->text();
    point.Cload = ui->SOA_Cload->text();
    point.Lload = ui->SOA_Lload->text();
    point.freq = SOAfreq;
    point.maxOut = eng::engString(SOAmaxIout, QString());
    point.minOut = eng::engString(SOAminIout, QString());
    return point;
}

void SOAPage::takeOperatingPoint(const soa::OperatingPoint &point)
{
    ui->SOA_Rload->setText(point.Rload);
    ui->SOA_Cload->setText(point.Cload);
    SOAfreq = point.freq;
    ui->SOA_Lload->setText(point.Lload);
    ui->SOA_series->setChecked(true);
    SOAVout = false; // the pump's signal is a current
    SOAmaxOut = point.maxOut;
    SOAminOut = point.minOut;
    ui->AmpSelecterSOA->setCurrentText(point.part);
    // One amplifier, set before the refresh so that the page computes it.
    ui->BridgeCheckBox->setChecked(false);
    ui->ParallelCheckBox->setChecked(false);
    ui->NumParallel->setValue(1);
    makeSOAplot();
    refreshSOA();
    ctx.showPage(ui->SOApage);
}

void SOAPage::appendSOAnote(const soa::SoaNote &note)
{
    ui->notes->setTextColor(note.red ? QColor(Qt::red) : QColor(Qt::black));
    ui->notes->append(note.text);
}

void SOAPage::refreshSOA()
{
    const RememberInputs remembered(SOAinputs);
    ctx.markModified();

    switch (SignalType) {
    case 0:
        SOAsine();
        break;
    case 1:
        SOAtrap();
        break;
    case 3:
        SOAmotor();
        break;
    default:
        break; // an uploaded waveform stays as loaded
    }

    ui->SOA->clearGraphs();
    ui->SOA->clearPlottables();
    plotSOAdata();

    ui->notes->clear();
    ui->notes->setTextColor(Qt::black);
    ui->notes->setText(QStringLiteral("Notes: "));
    ui->PowerDetails->clear();
    if (!SOAsignalNote.isEmpty()) appendSOAnote({SOAsignalNote, true});

    plotVswing(boostSup);
    RLCLoadLine();
    plotSOAsch();
    powerWarnings();
    SupplyWarnings();

    // The custom case temperature counts only while its box is ticked, and only then shows a mark.
    if (ui->custTempCheckBox->isChecked())
        customTempLine();
    else
        eng::setFieldMark(ui->custTempLine, false);

    const QString motorMode = ui->MotorBox->currentText();
    if (ui->loadTypeBox->currentText() == QLatin1String("DC Motor") &&
        (motorMode == QLatin1String("Reversal") || motorMode == QLatin1String("Stall"))) {
        ui->notes->clear();
        ui->notes->setTextColor(Qt::black);
        ui->notes->setText(QStringLiteral("Notes:"));
        ui->notes->append(QStringLiteral("Stall and Reversal load lines are displayed to help "
                                         "choose a current limit resistor."));
        ui->notes->append(QStringLiteral(
            "Power calculations during Stall and Reversal conditions are inaccurate."));
        // Figures the model could not compute still need their reason.
        for (const soa::SoaNote &note : qAsConst(SOAproblems))
            appendSOAnote(note);
    }
    // Appending follows the text to its end, which leaves a box too short for every note with
    // its first line cut at the top: the notes read from their first line, the rest scrolls.
    ui->notes->verticalScrollBar()->setValue(0);

    waveDescription();
}

void SOAPage::makeSOAplot()
{
    const amp part = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText());

    ui->LogCheckBox->setChecked(true);
    boostSup = false;

    ui->R_FO->setText(QStringLiteral("open"));
    ui->R_FO->setEnabled(false);
    ui->FOcheckBox->setChecked(false);
    ui->FOcheckBox->setEnabled(part.getRb() != 0);

    // Current-limit controls: a sense voltage means a limit exists; an internal limit value
    // means no external resistor sets it.
    const bool hasVbe = std::fabs(part.getVbe()) >= 0.0001;
    const bool hasCLint = std::fabs(part.getCLint()) > 0.0001;
    ui->RangeBox->setEnabled(hasVbe);
    ui->R_CL->setEnabled(hasVbe && !hasCLint);
    // A part whose limit is set another way shows a sentence in R_CL from the start, whatever
    // the field held; the sentence must not stay for the next part, where it would read as a
    // resistor of 0.
    const QString seeDatasheet = QString::fromLatin1(soa::kSeeDatasheet);
    if (soa::limitSetByDatasheet(part.getAmpName()))
        ui->R_CL->setText(seeDatasheet);
    else if (ui->R_CL->text() == seeDatasheet)
        ui->R_CL->setText(QStringLiteral("short"));

    setSOAaxisScales(true);
    ui->SOA->xAxis->setRange(1, 1.5 * part.getVss_max());
    ui->SOA->yAxis->setRange(part.getI_cont() / 100, 1.5 * part.getI_pk());

    plotSOAdata();
    RLCLoadLine();
    plotVswing(false);

    if (part.getBoostOptions() > 0) {
        SOAVb_pos = SOAVs_pos;
        SOAVb_neg = SOAVs_neg;
    }
    ui->SOA->replot();
}

void SOAPage::on_LogCheckBox_toggled(bool checked)
{
    switchLogPlot(checked);
}

void SOAPage::on_AmpSelecterSOA_activated(int index)
{
    Q_UNUSED(index)
    makeSOAplot();
    refreshSOA();
}

void SOAPage::on_FOcheckBox_toggled(bool checked)
{
    if (checked) {
        ui->R_FO->setEnabled(true);
    } else {
        ui->R_FO->setText(QStringLiteral("open"));
        ui->R_FO->setEnabled(false);
    }
    refreshSOA();
}

void SOAPage::on_custTempCheckBox_clicked(bool checked)
{
    // The box, checkable, enables its field itself: a field disabled here would stay disabled
    // when a design file checks the box again.
    Q_UNUSED(checked)
    refreshSOA();
}

void SOAPage::on_ParallelCheckBox_toggled(bool arg1)
{
    // Setting the count runs its own slot, and so a refresh, when the count changes.
    if (!arg1) ui->NumParallel->setValue(1);
    refreshSOA();
}

void SOAPage::on_loadTypeBox_currentIndexChanged(int index)
{
    ui->loadType->setCurrentIndex(index);
    refreshSOA();
}

void SOAPage::on_SOAeditSignalButton_clicked()
{
    changeSOASignal();
}

void SOAPage::on_loadCalcButton_clicked()
{
    // One dialog for the window's life: a new one per click would pile up hidden dialogs,
    // and an older one still open could hand back stale entries after a newer one.
    if (!loadCalcDialog) {
        loadCalcDialog = new LoadCalc(ctx.dialogParent());
        connect(loadCalcDialog, &LoadCalc::sendRLCValues, this, &SOAPage::saveLoadCalc);
    }
    loadCalcDialog->setValues(ResS, CapS, IndS, ResP, CapP, IndP, Z1, Z2, A1, A2, FreqS, FreqP);
    loadCalcDialog->show();
    loadCalcDialog->raise();
    loadCalcDialog->activateWindow();
}

void SOAPage::saveLoadCalc(QString ResS, QString CapS, QString IndS, QString ResP, QString CapP,
                           QString IndP, QString Z1, QString Z2, QString A1, QString A2,
                           QString FreqS, QString FreqP)
{
    const QStringList before{this->ResS, this->CapS, this->IndS,  this->ResP,
                             this->CapP, this->IndP, this->Z1,    this->Z2,
                             this->A1,   this->A2,   this->FreqS, this->FreqP};
    const QStringList after{ResS, CapS, IndS, ResP, CapP, IndP, Z1, Z2, A1, A2, FreqS, FreqP};
    this->ResS = ResS;
    this->CapS = CapS;
    this->IndS = IndS;
    this->ResP = ResP;
    this->CapP = CapP;
    this->IndP = IndP;
    this->Z1 = Z1;
    this->Z2 = Z2;
    this->A1 = A1;
    this->A2 = A2;
    this->FreqS = FreqS;
    this->FreqP = FreqP;
    // The entries are saved in design files: a changed entry is an unsaved change.
    if (after != before) ctx.markModified();
}

void SOAPage::adoptSOAsignal(const soa::Signal &signal)
{
    // A signal without a usable period would make the load line divide by zero time steps;
    // the previous one stays and the notes say why.
    SOAsignalNote = soa::signalProblem(signal);
    if (!SOAsignalNote.isEmpty()) return;
    SOAtime = signal.time;
    SOAsignal = signal.value;
}

void SOAPage::SOAsine()
{
    adoptSOAsignal(soa::sineSignal(eng::parseValue(SOAfreq), eng::parseValue(SOAmaxOut),
                                   eng::parseValue(SOAminOut)));
}

void SOAPage::SOAtrap()
{
    const double rise = eng::parseValue(SOAtRise), high = eng::parseValue(SOAtHigh);
    const double fall = eng::parseValue(SOAtFall), low = eng::parseValue(SOAtLow);
    SOAsignalNote = soa::trapezoidProblem(rise, high, fall, low);
    if (!SOAsignalNote.isEmpty()) return;
    adoptSOAsignal(soa::trapezoidSignal(rise, high, fall, low, eng::parseValue(SOAmaxOut),
                                        eng::parseValue(SOAminOut)));
}

void SOAPage::SOAmotor()
{
    const double iPk = ctx.parts().findLinear(ui->AmpSelecterSOA->currentText()).getI_pk();
    adoptSOAsignal(soa::motorSignal(soa::motorModeFromText(ui->MotorBox->currentText()),
                                    eng::parseValue(SOAVs_pos), eng::parseValue(SOAVs_neg), iPk));
}

void SOAPage::SOACSV()
{
    SOAcsvPath = QFileDialog::getOpenFileName(ctx.dialogParent(), tr("Open CSV"), SOAcsvPath,
                                              tr("Comma Separated Values (*.csv)"));
    loadSOAwaveform(SOAcsvPath);
    // The signal dialog the upload starts from shows no notes: an upload that was not taken
    // says why at once, not only on the page once the dialog is closed.
    if (SOAcsvPath.isEmpty() || SOAsignalNote.isEmpty()) return;
    QString why = SOAsignalNote;
    if (why.startsWith(QLatin1String("!!! "))) why.remove(0, 4);
    if (why.endsWith(QLatin1String(" !!!"))) why.chop(4);
    QWidget *const over = QApplication::activeModalWidget();
    QMessageBox::warning(over ? over : ctx.dialogParent(), tr("Upload CSV"),
                         why + QLatin1Char('.'));
}

void SOAPage::loadSOAwaveform(const QString &path)
{
    if (path.isEmpty()) return; // the file dialog was cancelled
    const userfiles::ReadFile file = userfiles::readWhole(path, soa::kMaxUploadBytes);
    if (!file.ok()) {
        QString why = file.why;
        if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
        SOAsignalNote = QStringLiteral("!!! \"%1\" was not read: %2 The previous signal is kept "
                                       "!!!")
                            .arg(QDir::toNativeSeparators(path), why);
        return;
    }
    const QString text = QString::fromLocal8Bit(file.bytes);

    const QVector<double> previousTime = SOAtime;
    const QVector<double> previousSignal = SOAsignal;
    const soa::Signal read = soa::parseCsvSamples(text);
    SOAtime = read.time;
    SOAsignal = read.value;
    const int n = SOAtime.size();
    if (n >= 1 && n <= 499) increaseSOAResolution(static_cast<uint>(1000 / n));

    SOAsignalNote = soa::uploadProblem(read, {SOAtime, SOAsignal});
    if (!SOAsignalNote.isEmpty()) {
        SOAtime = previousTime;
        SOAsignal = previousSignal;
    }
}

void SOAPage::increaseSOAResolution(uint segmentDivision)
{
    const soa::Signal finer = soa::increaseResolution({SOAtime, SOAsignal}, segmentDivision);
    SOAtime = finer.time;
    SOAsignal = finer.value;
}

soa::SignalTexts SOAPage::signalTexts() const
{
    soa::SignalTexts texts;
    texts.kind = SignalType;
    texts.voltageOutput = SOAVout;
    texts.maxOut = SOAmaxOut;
    texts.minOut = SOAminOut;
    texts.freq = SOAfreq;
    texts.tRise = SOAtRise;
    texts.tHigh = SOAtHigh;
    texts.tFall = SOAtFall;
    texts.tLow = SOAtLow;
    texts.csvGain = SOAcsvGain;
    return texts;
}

void SOAPage::waveDescription()
{
    ui->SOASignalReadout->clear();
    for (const QString &line : soa::describeSignal(signalTexts()))
        ui->SOASignalReadout->append(line);
}

void SOAPage::changeSOASignal()
{
    SignalDialog dialog(signalTexts(), ctx.dialogParent());
    // The upload happens while the dialog is open; the samples stay even if it is cancelled.
    connect(dialog.uploadButton(), &QPushButton::pressed, this, &SOAPage::SOACSV);
    if (dialog.exec() == QDialog::Accepted) {
        ui->SOAdisplayTab->setCurrentIndex(2);
        const soa::SignalTexts chosen = dialog.texts();
        SignalType = chosen.kind;
        switch (chosen.kind) {
        case 0:
            SOAVout = chosen.voltageOutput;
            SOAmaxOut = chosen.maxOut;
            SOAminOut = chosen.minOut;
            SOAfreq = chosen.freq;
            break;
        case 1:
            SOAVout = chosen.voltageOutput;
            SOAmaxOut = chosen.maxOut;
            SOAminOut = chosen.minOut;
            SOAtRise = chosen.tRise;
            SOAtHigh = chosen.tHigh;
            SOAtFall = chosen.tFall;
            SOAtLow = chosen.tLow;
            break;
        case 2:
            SOAVout = chosen.voltageOutput;
            SOAcsvGain = chosen.csvGain;
            break;
        case 3:
            ui->SOAtabWidget->setCurrentIndex(1);
            ui->loadTypeBox->setCurrentIndex(1);
            break;
        default:
            break;
        }
    }
    refreshSOA();
}

// Compiled here, not with the library's other meta-object code: a change of the page's header
// recompiles the page alone.
#include "moc_soapage.cpp"
