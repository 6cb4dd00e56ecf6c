// Product summary tables: the staff page's export of five comma-separated catalog tables.
#include "app/mainwindow.h"

#include "files/userfiles.h"
#include "selectors/summarytables.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextStream>

using selectors::SummaryTable;

namespace {

void writeLines(QTextStream *stream, const QStringList &lines)
{
    for (const QString &line : lines)
        *stream << line << '\n';
}

} // namespace

void MainWindow::on_PSGButton_clicked()
{
    GeneratePSG();
}

// Asks for a folder (the dialog opens at "/home") and exports there; a cancelled dialog writes
// nothing, and success shows nothing, while any failure shows its text as a warning.
void MainWindow::GeneratePSG()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Folder"), QStringLiteral("/home"),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty()) return;
    const QString error = exportProductSummary(folder);
    if (!error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Product Summary Tables"), error);
}

// Writes the tables in the order of selectors::summaryTables and stops at the first file that
// fails: the tables before it stay written and the rest are not attempted. Returns an empty text
// only when all of them were written.
QString MainWindow::exportProductSummary(const QString &folder)
{
    for (SummaryTable table : selectors::summaryTables) {
        const QString path = QDir(folder).filePath(selectors::summaryFileName(table));
        // Each table is built whole in memory before any file is touched.
        QByteArray bytes;
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        // UTF-8 whatever the system's locale, so the "µ" of the units rows reads the same
        // everywhere.
        stream.setCodec("UTF-8");
        switch (table) {
        case SummaryTable::HighCurrentOpAmps:
            HighCurrentOpAmpList(&stream);
            break;
        case SummaryTable::HighSpeedOpAmps:
            HighSpeedOpAmpList(&stream);
            break;
        case SummaryTable::HighVoltageOpAmps:
            HighVoltageOpAmpList(&stream);
            break;
        case SummaryTable::HighCurrentPWM:
            HighCurrentPWMList(&stream);
            break;
        case SummaryTable::HighVoltagePWM:
            HighVoltagePWMList(&stream);
            break;
        }
        // Flushing moves what the stream still buffers into bytes; without it the file could come
        // out short.
        stream.flush();
        // Written beside the old file and swapped in only when complete, so a failed
        // export never leaves a table cut short.
        QString why;
        if (!userfiles::writeWhole(path, bytes, &why)) {
            // The message gives the path with the platform's separators and the reason from
            // writeWhole.
            return QStringLiteral("The product summary table \"%1\" could not be written: %2")
                .arg(QDir::toNativeSeparators(path), why);
        }
    }
    return QString();
}

// Each writer makes the same call, differing only in its table kind, over the window's catalog
// vectors.
void MainWindow::HighCurrentOpAmpList(QTextStream *HC)
{
    writeLines(HC, selectors::summaryTableLines(SummaryTable::HighCurrentOpAmps, ampVector,
                                                pwmVector, packageVector));
}

void MainWindow::HighSpeedOpAmpList(QTextStream *HC)
{
    writeLines(HC, selectors::summaryTableLines(SummaryTable::HighSpeedOpAmps, ampVector, pwmVector,
                                                packageVector));
}

void MainWindow::HighVoltageOpAmpList(QTextStream *HC)
{
    writeLines(HC, selectors::summaryTableLines(SummaryTable::HighVoltageOpAmps, ampVector,
                                                pwmVector, packageVector));
}

void MainWindow::HighCurrentPWMList(QTextStream *HC)
{
    writeLines(HC, selectors::summaryTableLines(SummaryTable::HighCurrentPWM, ampVector, pwmVector,
                                                packageVector));
}

void MainWindow::HighVoltagePWMList(QTextStream *HC)
{
    writeLines(HC, selectors::summaryTableLines(SummaryTable::HighVoltagePWM, ampVector, pwmVector,
                                                packageVector));
}
