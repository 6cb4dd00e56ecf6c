#pragma once
// The SOA page: one amplifier, its load and its output signal; the load line on the part's safe
// operating area, the waveforms, the power and temperature figures, the supply schematic, and
// the notes that say what is wrong. The Howland pump page hands its operating point over
// through soa::SoaPort.

#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "soa/loadline.h"
#include "soa/soanote.h"
#include "soa/soaport.h"
#include "soa/soasignal.h"
#include "soa/soathermal.h"
#include "values/engwidgets.h"

#include <QPointer>
#include <QString>
#include <QVector>

class LoadCalc;
class QCPAbstractItem;
class QCPItemText;
class QLabel;
class QLineEdit;
class QMouseEvent;

class SOAPage : public Page, public soa::SoaPort
{
    Q_OBJECT

public:
    SOAPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    QVector<InputGroup *> inputGroups() override { return {&SOAinputs}; }
    void addDesignMembers(designfile::DesignMembers &m) override;
    bool followsDesignValue(const QString &key) const override;
    void afterDesignValue(const QString &key) override;
    void afterDesignOpened() override { refreshSOA(); }
    bool applyExample(const examples::Example &e) override;

    soa::OperatingPoint operatingPoint() const override;
    void takeOperatingPoint(const soa::OperatingPoint &point) override;

    // The values design files store, each named by its design-file key. Texts hold typed values
    // as the user would type them ("4.7k", "open").
    bool ACbidirectional = false;
    // The load calculator's entries.
    QString ResS = QStringLiteral("short"), CapS = QStringLiteral("short"),
            IndS = QStringLiteral("short");
    QString ResP = QStringLiteral("open"), CapP = QStringLiteral("open"),
            IndP = QStringLiteral("open");
    QString Z1 = QStringLiteral("0"), Z2 = QStringLiteral("0"), A1 = QStringLiteral("0"),
            A2 = QStringLiteral("0");
    QString FreqS = QStringLiteral("1k"), FreqP = QStringLiteral("1k");
    QString SOAVs_pos = QStringLiteral("50"), SOAVs_neg = QStringLiteral("-50");
    QString SOAVb_pos = QStringLiteral("50"), SOAVb_neg = QStringLiteral("-50");
    bool boostSup = false;
    QString SOAR_CS = QStringLiteral("1");
    int SignalType = 0;  // 0 sine, 1 trapezoid, 2 uploaded file, 3 DC motor
    bool SOAVout = true; // true: voltage output, false: current output
    QString SOAmaxOut = QStringLiteral("40"), SOAminOut = QStringLiteral("-40");
    QString SOAfreq = QStringLiteral("1k");
    QString SOAtRise = QStringLiteral("25u"), SOAtHigh = QStringLiteral("25u"),
            SOAtFall = QStringLiteral("25u"), SOAtLow = QStringLiteral("25u");
    QString SOAcsvGain = QStringLiteral("1");

    // One period of the output signal: time in seconds (a sweep position 0..1 for the DC
    // motor) and value in volts or amperes as SOAVout says. Always of equal length, and always
    // a signal the load line can run on: a signal without a usable period is not adopted.
    QVector<double> SOAtime, SOAsignal;
    QString SOAcsvPath;    // where the upload's file dialog opens
    QString SOAsignalNote; // why the last signal built or uploaded was not adopted
    // Largest and smallest load current (A) and voltage (V) of the last load line.
    double SOAmaxIout = -999999999, SOAminIout = 999999999;
    double SOAmaxVout = -999999999, SOAminVout = 999999999;
    // Everything the last load line and power analysis found, for the warnings, the supply
    // schematic and the other pages.
    soa::LoadLineResult SOAloadLine;
    soa::ThermalResult SOApower;
    // Why figures of the last refresh are missing: one note per field the model could not
    // use. They stay in the notes whatever else the refresh clears.
    QVector<soa::SoaNote> SOAproblems;
    // The clickable value labels of the supply schematic in soa::SupplyLabel order; owned by
    // the plot, null when the last drawing has no such label.
    QPointer<QCPItemText> SOAschLabels[9];

    // The upload without its file dialog: reads, resamples and adopts the file at path.
    void loadSOAwaveform(const QString &path);

    void refreshSOA();
    void makeSOAplot();
    void SOAsine();
    void SOAtrap();
    void SOAmotor();
    void SOACSV();
    void increaseSOAResolution(uint segmentDivision);
    void waveDescription();
    // The signal the page's values describe, as its dialog and readout take it.
    soa::SignalTexts signalTexts() const;
    void changeSOASignal();
    void setupSOAplot();
    void setupWavePlots();
    void switchLogPlot(bool log);
    void plotSOAdata();
    void customTempLine();
    void plotVswing(bool boost);
    void RLCLoadLine();

    // Supply schematic, warnings and the load calculator.
    void plotSOAsch();
    void onSOAschItemClicked(QCPAbstractItem *item1, QMouseEvent *event1);
    void changeSOAVsValue(QString PorN);
    void changeSOAVbValue();
    void powerWarnings();
    void SupplyWarnings();
    void saveLoadCalc(QString ResS, QString CapS, QString IndS, QString ResP, QString CapP,
                      QString IndP, QString Z1, QString Z2, QString A1, QString A2, QString FreqS,
                      QString FreqP);

private:
    // The page's inputs: every edit recomputes the whole page.
    InputGroup SOAinputs;
    // The one load calculator; made at the first opening and shown again after that.
    LoadCalc *loadCalcDialog = nullptr;
    // The power details' values follow their captions at every font change once the first
    // refresh has asked for it.
    bool detailsFollowFont = false;

    void adoptSOAsignal(const soa::Signal &signal);
    void setSOAaxisScales(bool log);
    void appendSOAnote(const soa::SoaNote &note);
    soa::LoadLineInput readSOAloadInputs();
    soa::ThermalInput readSOAthermalInputs();
    // The supplies, the current-sense resistor and how the amplifiers are combined, which both
    // inputs above hold.
    template <class Input> void readSOAsupplies(Input &in);
    void drawSOAloadLine(const soa::LoadLineResult &line);
    void drawSOAcurrentLimit(const soa::ThermalResult &power);
    double SOAsignalFrequency() const;
    // Reads a field the SOA model needs. A value it cannot use (unreadable, out of range,
    // "open" where open means nothing) turns the field red, adds a note to SOAproblems that
    // names the field and what cannot be computed, and reads as NaN.
    double readSOAfield(QLineEdit *edit, const char *kind, eng::Range range, const char *name,
                        const char *consequence, bool openAllowed = true);
    // A result label: the figure, or the placeholder in red when it could not be computed.
    void showSOAfigure(QLabel *label, double value);

    // Handlers of the page's inputs and buttons.
    void on_LogCheckBox_toggled(bool checked);
    void on_AmpSelecterSOA_activated(int index);
    void on_FOcheckBox_toggled(bool checked);
    void on_custTempCheckBox_clicked(bool checked);
    void on_ParallelCheckBox_toggled(bool arg1);
    void on_loadTypeBox_currentIndexChanged(int index);
    void on_SOAeditSignalButton_clicked();
    void on_loadCalcButton_clicked();
};
