// The SOA page's output signal: the builders, the upload, the description and its dialog.
#include "app/mainwindow.h"

#include "files/userfiles.h"
#include "soa/signaldialog.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

// Every call replaces SOAsignalNote, so an accepted signal also clears an earlier problem note; a
// rejected one leaves SOAtime and SOAsignal as they were, and refreshSOA prints the note in red.
void MainWindow::adoptSOAsignal(const soa::Signal &signal)
{
    // A signal without a usable period would make the load line divide by zero time steps;
    // the previous one stays and the notes say why.
    SOAsignalNote = soa::signalProblem(signal);
    if (!SOAsignalNote.isEmpty()) return;
    SOAtime = signal.time;
    SOAsignal = signal.value;
}

void MainWindow::SOAsine()
{
    // The three texts are parsed as they stand; signalProblem judges the built signal.
    adoptSOAsignal(
        soa::sineSignal(parseValue(SOAfreq), parseValue(SOAmaxOut), parseValue(SOAminOut)));
}

void MainWindow::SOAtrap()
{
    const double rise = parseValue(SOAtRise), high = parseValue(SOAtHigh);
    const double fall = parseValue(SOAtFall), low = parseValue(SOAtLow);
    // The four timings are checked before any samples are built; a rejected set keeps the previous
    // signal.
    SOAsignalNote = soa::trapezoidProblem(rise, high, fall, low);
    if (!SOAsignalNote.isEmpty()) return;
    adoptSOAsignal(soa::trapezoidSignal(rise, high, fall, low, parseValue(SOAmaxOut),
                                        parseValue(SOAminOut)));
}

void MainWindow::SOAmotor()
{
    // The peak current is the selected part's I_pk, so a part change changes this signal.
    const double iPk = findLinear(ui->AmpSelecterSOA->currentText()).getI_pk();
    adoptSOAsignal(soa::motorSignal(soa::motorModeFromText(ui->MotorBox->currentText()),
                                    parseValue(SOAVs_pos), parseValue(SOAVs_neg), iPk));
}

void MainWindow::SOACSV()
{
    // The dialog opens at the last path; a cancel returns an empty string, which becomes the
    // stored path and makes loadSOAwaveform do nothing.
    SOAcsvPath = QFileDialog::getOpenFileName(this, tr("Open CSV"), SOAcsvPath,
                                              tr("Comma Separated Values (*.csv)"));
    loadSOAwaveform(SOAcsvPath);
    // The signal dialog the upload starts from shows no notes: an upload that was not taken
    // says why at once, not only on the page once the dialog is closed.
    if (SOAcsvPath.isEmpty() || SOAsignalNote.isEmpty()) return;
    QString why = SOAsignalNote;
    // The red markers around a note, four characters each, are stripped for the message box.
    if (why.startsWith(QLatin1String("!!! "))) why.remove(0, 4);
    if (why.endsWith(QLatin1String(" !!!"))) why.chop(4);
    // Parented to the modal dialog when one is open, so the warning stands over it.
    QWidget *const over = QApplication::activeModalWidget();
    QMessageBox::warning(over ? over : this, tr("Upload CSV"), why + QLatin1Char('.'));
}

void MainWindow::loadSOAwaveform(const QString &path)
{
    if (path.isEmpty()) return; // the file dialog was cancelled
    // Reading stops at kMaxUploadBytes; a failed read keeps the current samples and records why,
    // with the path in the platform's separators.
    const userfiles::ReadFile file = userfiles::readWhole(path, soa::kMaxUploadBytes);
    if (!file.ok()) {
        QString why = file.why;
        // The reason must end with a full stop so the sentence after it reads on.
        if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
        SOAsignalNote = QStringLiteral("!!! \"%1\" was not read: %2 The previous signal is kept "
                                       "!!!")
                            .arg(QDir::toNativeSeparators(path), why);
        return;
    }
    // Bytes are decoded with the local 8-bit encoding.
    const QString text = QString::fromLocal8Bit(file.bytes);

    // Copies let a rejected upload be undone after the parse has replaced the samples.
    const QVector<double> previousTime = SOAtime;
    const QVector<double> previousSignal = SOAsignal;
    const soa::Signal read = soa::parseCsvSamples(text);
    SOAtime = read.time;
    SOAsignal = read.value;
    const int n = SOAtime.size();
    // Short uploads are subdivided toward about 1000 points: 100 samples split each segment into
    // 1000/100 = 10, 499 into 2 by integer division; 500 or more stay as read.
    if (n >= 1 && n <= 499) increaseSOAResolution(static_cast<uint>(1000 / n));

    // The check sees both the raw parse and the possibly subdivided samples.
    SOAsignalNote = soa::uploadProblem(read, {SOAtime, SOAsignal});
    if (!SOAsignalNote.isEmpty()) {
        SOAtime = previousTime;
        SOAsignal = previousSignal;
    }
}

void MainWindow::increaseSOAResolution(uint segmentDivision)
{
    // Works on whatever SOAtime and SOAsignal hold and replaces both with the finer result.
    const soa::Signal finer = soa::increaseResolution({SOAtime, SOAsignal}, segmentDivision);
    SOAtime = finer.time;
    SOAsignal = finer.value;
}

void MainWindow::waveDescription()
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
    // The readout is rebuilt from the stored texts at each call, one appended line per entry
    // describeSignal returns.
    ui->SOASignalReadout->clear();
    for (const QString &line : soa::describeSignal(texts))
        ui->SOASignalReadout->append(line);
}

void MainWindow::changeSOASignal()
{
    soa::SignalTexts current;
    current.kind = SignalType;
    current.voltageOutput = SOAVout;
    current.maxOut = SOAmaxOut;
    current.minOut = SOAminOut;
    current.freq = SOAfreq;
    current.tRise = SOAtRise;
    current.tHigh = SOAtHigh;
    current.tFall = SOAtFall;
    current.tLow = SOAtLow;
    current.csvGain = SOAcsvGain;

    // The dialog is seeded with the stored texts of every kind, not just the current one.
    SignalDialog dialog(current, this);
    // The upload happens while the dialog is open; the samples stay even if it is cancelled.
    connect(dialog.uploadButton(), &QPushButton::pressed, this, &MainWindow::SOACSV);
    // On accept only the chosen kind's texts are copied; the others stay stored.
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
        // Kind 2 is the uploaded waveform, which refreshSOA leaves as loaded, so only the output
        // choice and gain are taken.
        case 2:
            SOAVout = chosen.voltageOutput;
            SOAcsvGain = chosen.csvGain;
            break;
        case 3:
            // The motor signal goes with the load settings: the load tab and the load type at
            // index 1 are selected.
            ui->SOAtabWidget->setCurrentIndex(1);
            ui->loadTypeBox->setCurrentIndex(1);
            break;
        default:
            break;
        }
    }
    // Runs after a cancel as well, so samples uploaded from the dialog reach the chart.
    refreshSOA();
}
