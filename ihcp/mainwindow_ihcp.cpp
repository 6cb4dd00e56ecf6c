// The Howland pump page as a whole: the pump model on the page's values, the automatic
// design, and the refresh that turns the page state into notes, plot and schematic ranges.
#include "app/mainwindow.h"

#include "ihcp/pumpcheck.h"
#include "ihcp/pumploop.h"
#include "ihcp/pumpmodel.h"
#include "ui_mainwindow.h"

#include <QPalette>
#include <QScrollBar>
#include <qcustomplot.h>

#include <cmath>
#include <limits>

namespace {

// Runs the Howland pump page: it reads the page's string values and line edits, feeds them to the
// ihcp pump model, and writes the results back as coloured notes, red schematic labels and field
// colours. IHCPcheck decides which values the model can use, and refreshIHCP computes ideal,
// actual and worst-case transconductance only from those, using NaN to mark a figure it did not
// compute. IHCPauto replaces the feedback resistors and tolerances with a computed design, or
// leaves a reason in IHCPautoRefused that the next refreshIHCP shows among the notes and then
// clears. Both input resistors share one value and one tolerance throughout.
void setFieldTextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette;
    palette.setBrush(QPalette::Text, QBrush(colour));
    edit->setPalette(palette);
}

// Quiet NaN marking a figure that was not computed; it is passed to the ihcp note functions in
// place of a number and compares false against every bound.
const double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

amp MainWindow::IHCPamp()
{
    // The part is looked up by the selector's display text, so it follows whatever the combo box
    // shows at the moment of the call.
    return findLinear(ui->IHCPampSelector->currentText());
}

// Example: a saved option 3 on a part with two options returns 0, and so does any negative option.
int MainWindow::IHCPcompOption(const amp &part) const
{
    // A restored option the part does not have (an old file, another catalog) reads as the
    // part's first option rather than as missing poles.
    return CompOptionIHCP >= 0 && CompOptionIHCP < part.getSROptions() ? CompOptionIHCP : 0;
}

void MainWindow::appendIHCPnote(const QString &text, const QColor &colour)
{
    // The colour is set before the append and reset to black after it, so each note carries only
    // its own colour and later text starts black.
    ui->IHCPnotes->setTextColor(colour);
    ui->IHCPnotes->append(text);
    ui->IHCPnotes->setTextColor(Qt::black);
}

void MainWindow::appendIHCPnotes(const QVector<ihcp::PumpNote> &notes)
{
    for (const ihcp::PumpNote &note : notes) {
        // Any note colour other than green or red falls back to black.
        const QColor colour = note.colour == ihcp::NoteColour::Green ? QColor(Qt::darkGreen)
                              : note.colour == ihcp::NoteColour::Red ? QColor(Qt::red)
                                                                     : QColor(Qt::black);
        appendIHCPnote(note.text, colour);
    }
}

ihcp::PumpCheck MainWindow::IHCPcheck() const
{
    // The page's strings go in unparsed; checkPump parses them and returns the usable flags, the
    // notes and the names of the fields it could not use.
    return ihcp::checkPump(ihcp::PumpTexts{IHCPRin, IHCPRinT, IHCPRfn, IHCPRfnT, IHCPRfp, IHCPRfpT,
                                           IHCPRs, IHCPRsT, IHCPRd, IHCPCd, IHCPRload, IHCPCload,
                                           IHCPLload, IHCPFreq});
}

double MainWindow::IHCPfield(QLineEdit *edit, bool *ok)
{
    // A failed parse leaves ok false; the test below also rejects a parsed value at or beyond
    // infiniteValue, and a NaN, because NaN fails the < comparison.
    const double value = parseLineEdit(edit, QStringLiteral("R"), ok);
    // "open", "inf" and the like read as the open-circuit number: not an amount of anything.
    if (*ok && !(std::fabs(value) < infiniteValue)) {
        *ok = false;
        setFieldTextColour(edit, Qt::red);
    }
    return value;
}

double MainWindow::IHCPtransconductance(double Rin, double Rip, double Rfn, double Rfp, double Rs,
                                        comp Zl, comp Zd, bool inv)
{
    return ihcp::transconductance(ihcp::Resistors{Rin, Rip, Rfn, Rfp, Rs}, Zl, Zd, inv);
}

double MainWindow::IHCPworstcase(double Rin, double Rip, double Rfn, double Rfp, double Rs, comp Zl,
                                 comp Zd, bool inv)
{
    // Four tolerances for five resistors: IHCPRinT covers both input resistors.
    const ihcp::Tolerances tol{parseValue(IHCPRinT), parseValue(IHCPRfnT), parseValue(IHCPRfpT),
                               parseValue(IHCPRsT)};
    return ihcp::worstCase(ihcp::Resistors{Rin, Rip, Rfn, Rfp, Rs}, tol, Zl, Zd, inv);
}

void MainWindow::IHCPauto()
{
    bool gOk = false, errorOk = false;
    const double g = IHCPfield(ui->IHCPtrans, &gOk);
    const double error = IHCPfield(ui->IHCPtol, &errorOk);
    // Either unreadable field refuses the design; when the target reads but the tolerance does
    // not, the tolerance is named, otherwise the target is.
    if (!gOk || !errorOk) {
        IHCPautoRefused = (gOk ? QStringLiteral("Desired Tolerance of Transconductance")
                               : QStringLiteral("Desired Transconductance")) +
                          QStringLiteral(" is not a usable value");
        return;
    }
    const comp zl = ihcp::loadImpedance(IHCPRload, IHCPCload, IHCPLload, IHCPFreq);
    // Rin and Rs are taken as given; the design chooses only the feedback resistors and the
    // tolerances.
    const ihcp::AutoDesign d = ihcp::autoDesign(g, error, parseValue(IHCPRin), parseValue(IHCPRs),
                                                zl, ui->IHCPInvButton->isChecked());
    if (!d.valid) {
        // Nothing to aim for: the design stays, the notes say why.
        if (d.targetAtFault) setFieldTextColour(ui->IHCPtrans, Qt::red);
        IHCPautoRefused = d.why;
        return;
    }
    // On success the damping network is opened, and both feedback resistors and all four
    // tolerances are replaced; Rin, Rs and the load keep their strings.
    IHCPRd = IHCPCd = QStringLiteral("open");
    IHCPRfp = d.rfp;
    IHCPRfn = d.rfn;
    IHCPRinT = d.tolIn;
    IHCPRfpT = d.tolFp;
    IHCPRfnT = d.tolFn;
    IHCPRsT = d.tolS;
}

void MainWindow::refreshIHCP()
{
    const RememberInputs remembered(IHCPinputs);
    designModified = true;
    const amp part = IHCPamp();
    const ihcp::PumpCheck check = IHCPcheck();

    const double rin = parseValue(IHCPRin);
    const double rfn = parseValue(IHCPRfn);
    const double rfp = parseValue(IHCPRfp);
    const double rs = parseValue(IHCPRs);
    const comp zl = ihcp::loadImpedance(IHCPRload, IHCPCload, IHCPLload, IHCPFreq);
    const comp zd = ihcp::dampingImpedance(IHCPRd, IHCPCd, parseValue(IHCPFreq));
    const bool inv = ui->IHCPInvButton->isChecked();
    // Rin appears twice because the pump is modelled with equal input resistors.
    const ihcp::Resistors r{rin, rin, rfn, rfp, rs};

    // Nothing is computed from a value the model cannot use.
    const double ideal = check.circuit ? ihcp::idealTransconductance(r, inv) : kNoValue;
    // No current flows into an open load, whatever stand-in number "open" reads as.
    const double actual = !check.circuit ? kNoValue
                          : check.openLoad
                              ? 0
                              : IHCPtransconductance(rin, rin, rfn, rfp, rs, zl, zd, inv);
    // The worst case also needs every tolerance to be usable, not only the circuit.
    const double worst = !(check.circuit && check.tolerances) ? kNoValue
                         : check.openLoad                     ? 0
                                          : IHCPworstcase(rin, rin, rfn, rfp, rs, zl, zd, inv);

    bool maxOk = false, minOk = false;
    const double iMax = IHCPfield(ui->IHCPmaxIout, &maxOk);
    const double iMin = IHCPfield(ui->IHCPminIout, &minOk);
    const bool currents = maxOk && minOk;
    // An open load gets no magnitude, since its impedance is only the open-circuit number.
    const double zMag = check.openLoad ? kNoValue : zl.magnitude();
    // A single unreadable current sends NaN as the minimum to both range functions, so neither
    // range uses a half-read pair.
    const ihcp::PumpNote vIn = ihcp::inputRange(currents ? iMin : kNoValue, iMax, actual);
    const ihcp::PumpNote vLoad = ihcp::loadRange(currents ? iMin : kNoValue, iMax, zMag);

    // Why a figure below shows the placeholder, one line each, ahead of the figures.
    QVector<ihcp::PumpNote> why = check.notes;
    const auto say = [&why](const QString &text) {
        why << ihcp::PumpNote{QStringLiteral("\t") + text, ihcp::NoteColour::Red};
    };
    for (QLineEdit *edit : {ui->IHCPmaxIout, ui->IHCPminIout}) {
        const bool ok = edit == ui->IHCPmaxIout ? maxOk : minOk;
        if (!ok)
            say((edit == ui->IHCPmaxIout ? QStringLiteral("Max I_out")
                                         : QStringLiteral("Min I_out")) +
                QStringLiteral(" is not a usable current"));
    }
    // An open load is left out here because its actual transconductance is already forced to 0
    // above; this zero test catches a usable circuit that passes no current.
    if (check.circuit && currents && !check.openLoad) {
        if (actual == 0)
            say(QStringLiteral("The actual transconductance is 0: no input voltage makes the "
                               "load current"));
        else if (vIn.colour == ihcp::NoteColour::Red || vLoad.colour == ihcp::NoteColour::Red)
            say(QStringLiteral("Max I_out and Min I_out are too large: the voltages overflow"));
    }
    // A refusal left by IHCPauto is shown once and then cleared, so later refreshes do not repeat
    // it.
    if (!IHCPautoRefused.isEmpty()) {
        say(QStringLiteral("Auto changed nothing: ") + IHCPautoRefused);
        IHCPautoRefused.clear();
    }

    ui->IHCPnotes->clear();
    ui->IHCPnotes->setTextColor(Qt::black);
    const QVector<ihcp::PumpNote> figures = ihcp::transconductanceNotes(ideal, actual, worst);
    // The reasons sit right after the first figure note and before the rest; with three figure
    // notes A, B and C, the order is A, reasons, B, C.
    appendIHCPnotes(figures.mid(0, 1) + why + figures.mid(1));

    // IHCPBode runs before the sweep, and the bandwidth it returns is noted after all the figures;
    // the load sweep runs only while sweepIHCP is set.
    const double bandwidth = IHCPBode();
    if (sweepIHCP) IHCPsweepLoad(rin, rin, rfn, rfp, rs, zd, inv);
    appendIHCPnotes(ihcp::bandwidthNotes(bandwidth));

    // The value labels of values the model cannot use turn red.
    const QVector<QPair<const char *, QCPItemText *>> labels = {
        {"IHCPRin", IHCPRinLabel},    {"IHCPRin", IHCPRipLabel},    {"IHCPRinT", IHCPRinLabel},
        {"IHCPRinT", IHCPRipLabel},   {"IHCPRfn", IHCPRfnLabel},    {"IHCPRfnT", IHCPRfnLabel},
        {"IHCPRfp", IHCPRfpLabel},    {"IHCPRfpT", IHCPRfpLabel},   {"IHCPRs", IHCPRsLabel},
        {"IHCPRsT", IHCPRsLabel},     {"IHCPRd", IHCPRdLabel},      {"IHCPCd", IHCPCdLabel},
        {"IHCPRload", IHCPloadLabel}, {"IHCPCload", IHCPloadLabel}, {"IHCPLload", IHCPloadLabel},
        {"IHCPFreq", IHCPloadLabel}};
    for (const auto &label : labels) {
        // Labels that are null are skipped, and a label is only ever turned red here.
        if (label.second && check.unusable.contains(QLatin1String(label.first)))
            label.second->setColor(QColor(255, 0, 0));
    }

    if (IHCPVinLabel) {
        IHCPVinLabel->setText(vIn.text);
        IHCPVinLabel->setColor(vIn.colour == ihcp::NoteColour::Red ? QColor(255, 0, 0)
                                                                   : QColor(Qt::black));
    }
    if (IHCPVloadLabel) {
        IHCPVloadLabel->setText(vLoad.text);
        // Peak-to-peak load swing checked against the part's getVss_max. Example: 10 mA and -10 mA
        // into 100 Ω give 2 V. Equal currents give 0, so an open load's NaN magnitude cannot
        // enter, while a NaN swing fails the <= test and turns the label red.
        const double swing = iMax == iMin ? 0 : std::fabs(iMax - iMin) * zMag;
        const bool red = vLoad.colour == ihcp::NoteColour::Red || !(swing <= part.getVss_max());
        IHCPVloadLabel->setColor(red ? QColor(255, 0, 0) : QColor(Qt::black));
    }
    // A current beyond the part's peak, or one that cannot be read, is red.
    setFieldTextColour(ui->IHCPmaxIout, maxOk && std::fabs(iMax) <= part.getI_pk()
                                            ? QColor(Qt::black)
                                            : QColor(Qt::red));
    setFieldTextColour(ui->IHCPminIout, minOk && std::fabs(iMin) <= part.getI_pk()
                                            ? QColor(Qt::black)
                                            : QColor(Qt::red));

    ui->IHCPschematic->replot();
    // Start of the notes in view, also once the box is laid out again.
    ui->IHCPnotes->moveCursor(QTextCursor::Start);
    QScrollBar *bar = ui->IHCPnotes->verticalScrollBar();
    bar->setValue(bar->minimum());
}
