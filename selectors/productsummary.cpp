// Product summary tables: the staff page's export of five comma-separated catalog tables, the
// linear selector page's (its current field is the way to the staff page).
#include "catalog/partlists.h"
#include "files/userfiles.h"
#include "pagekit/pagecontext.h"
#include "selectors/linearselectorpage.h"
#include "selectors/summarytables.h"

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

QStringList tableLines(SummaryTable table, const catalog::PartLists &parts)
{
    return selectors::summaryTableLines(table, parts.ampVector, parts.pwmVector,
                                        parts.packageVector);
}

} // namespace

void LinearSelectorPage::on_PSGButton_clicked()
{
    GeneratePSG();
}

void LinearSelectorPage::GeneratePSG()
{
    const QString folder = QFileDialog::getExistingDirectory(
        ctx.dialogParent(), tr("Select Folder"), QStringLiteral("/home"),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty()) return;
    const QString error = exportProductSummary(folder);
    if (!error.isEmpty())
        QMessageBox::warning(ctx.dialogParent(), QStringLiteral("Product Summary Tables"), error);
}

QString LinearSelectorPage::exportProductSummary(const QString &folder)
{
    for (SummaryTable table : selectors::summaryTables) {
        const QString path = QDir(folder).filePath(selectors::summaryFileName(table));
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
        stream.flush();
        // Written beside the old file and swapped in only when complete, so a failed
        // export never leaves a table cut short.
        QString why;
        if (!userfiles::writeWhole(path, bytes, &why)) {
            return QStringLiteral("The product summary table \"%1\" could not be written: %2")
                .arg(QDir::toNativeSeparators(path), why);
        }
    }
    return QString();
}

void LinearSelectorPage::HighCurrentOpAmpList(QTextStream *HC)
{
    writeLines(HC, tableLines(SummaryTable::HighCurrentOpAmps, ctx.parts()));
}

void LinearSelectorPage::HighSpeedOpAmpList(QTextStream *HC)
{
    writeLines(HC, tableLines(SummaryTable::HighSpeedOpAmps, ctx.parts()));
}

void LinearSelectorPage::HighVoltageOpAmpList(QTextStream *HC)
{
    writeLines(HC, tableLines(SummaryTable::HighVoltageOpAmps, ctx.parts()));
}

void LinearSelectorPage::HighCurrentPWMList(QTextStream *HC)
{
    writeLines(HC, tableLines(SummaryTable::HighCurrentPWM, ctx.parts()));
}

void LinearSelectorPage::HighVoltagePWMList(QTextStream *HC)
{
    writeLines(HC, tableLines(SummaryTable::HighVoltagePWM, ctx.parts()));
}
