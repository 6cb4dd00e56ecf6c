// Switching selector page: the table of PWM amplifiers, the filter that applies the
// requirement, the selection of a row and the page's buttons.
#include "selectors/switchingselectorpage.h"

#include "catalog/partlists.h"
#include "examples/exampletable.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "selectors/catalogrows.h"
#include "selectors/pwmselector.h"
#include "selectors/selectortable.h"
#include "ui_mainwindow.h"
#include "values/engwidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

using selectors::PwmRow;
using selectors::tableCell;
using selectors::Verdict;

namespace {

// Columns of the table; the list index and the price are hidden.
enum PwmColumn {
    // The place in the full catalog list, kept in a hidden column.
    colIndex = 0,
    // The column that refreshSPS and SPSselectionChange read a part's name from.
    colName = 1,
    // The last of the twelve headers; it is hidden and is also the column the table sorts by.
    colPrice = 11,
};

// The order of these texts must match the order of pwmCells and the values of PwmColumn.
QStringList pwmHeaders()
{
    return {QStringLiteral("i"),
            QStringLiteral("Name"),
            QStringLiteral("Output Type"),
            QStringLiteral("Vs max (V)"),
            QStringLiteral("I_Continuous (A)"),
            QStringLiteral("I_Peak (A)"),
            QStringLiteral("Max Output Voltage (Vpeak)"),
            QStringLiteral("Max Switching Frequency (kHz)"),
            QStringLiteral("Max Output Bandwidth (kHz)"),
            QStringLiteral("Max Internal Power Diss. (W)"),
            QStringLiteral("Package Style"),
            QStringLiteral("Relative Price - 10/7/16 Digikey USD")};
}

// The cells in header order. The frequency tint marks both the switching-frequency column and the
// bandwidth column.
QList<QStandardItem *> pwmCells(const PwmRow &r)
{
    return {tableCell(r.index),
            tableCell(r.shownName, r.tintName),
            tableCell(r.outputType),
            tableCell(r.vsMaxV),
            tableCell(r.currentA, r.tintCurrent),
            tableCell(r.peakCurrentA),
            tableCell(r.outputVpk, r.tintVoltage),
            tableCell(r.fswMaxKHz, r.tintFrequency),
            tableCell(r.bandwidthKHz, r.tintFrequency),
            tableCell(r.pdMaxW),
            tableCell(r.package),
            tableCell(r.relativePrice)};
}

} // namespace

Page *makeSwitchingSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new SwitchingSelectorPage(ui, ctx, parent);
}

SwitchingSelectorPage::SwitchingSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent), SPSmodel(new QStandardItemModel(0, 5, this))
{
    // A change to any of these six inputs reruns refreshSPS.
    SPSinputs.bind(this,
                   {ui->SPScurrent, ui->SPSvoltage, ui->SPSfrequency, ui->SPSparallelCheckBox,
                    ui->SPSnumAmps, ui->SPSrelax},
                   [this] { refreshSPS(); });
    connect(ui->SPSsortPrice, &QPushButton::clicked, this,
            &SwitchingSelectorPage::on_SPSsortPrice_clicked);
    connect(ui->SPSresetButton, &QPushButton::clicked, this,
            &SwitchingSelectorPage::on_SPSresetButton_clicked);
}

bool SwitchingSelectorPage::applyExample(const examples::Example &e)
{
    // Examples of any other family are left to other pages. Only current, voltage and frequency
    // are set; the parallel, count and relax inputs keep their values.
    if (e.family != examples::Family::SwitchingSelector) return false;
    const examples::SwitchingSelectorSetup &s = e.sps;
    ctx.showPage(ui->page_7);
    ui->SPScurrent->setText(s.current);
    ui->SPSvoltage->setText(s.voltage);
    ui->SPSfrequency->setText(s.frequency);
    refreshSPS();
    return true;
}

void SwitchingSelectorPage::showPwmRows(const QVector<PwmRow> &rows)
{
    QTableView *view = ui->pwmTable;
    QVector<QList<QStandardItem *>> cells;
    QVector<bool> hidden;
    for (const PwmRow &row : rows) {
        cells << pwmCells(row);
        // `hidden` runs in step with `cells`, with one flag for each row.
        hidden << (row.verdict == Verdict::Hidden);
    }
    // The index and price columns are hidden, and the rows are sorted by price.
    selectors::showRows(view, SPSmodel, pwmHeaders(), cells, hidden, {colIndex, colPrice},
                        colPrice);
    // A refill keeps the selection model, so this connects only the first time.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SwitchingSelectorPage::pwmTableRowChange, Qt::UniqueConnection);
}

void SwitchingSelectorPage::FillInPwmTable()
{
    // Every catalog row, with no requirement applied yet; start() calls this.
    showPwmRows(selectors::catalogRows(ctx.parts().pwmVector, ctx.parts().packageVector));
}

// Builds the table from the requirement at once rather than filling it first and converting
// the rows afterwards; the rows come out the same.
void SwitchingSelectorPage::EliminatePWM()
{
    const QVector<pwm> &parts = ctx.parts().pwmVector;
    const QVector<packageStyle> &packages = ctx.parts().packageVector;
    const QString kind = QStringLiteral("R");
    selectors::PwmRequirement req;
    // fabs means a negative entry counts by its size, so -2 reads as 2.
    req.currentA = std::fabs(eng::parseLineEdit(ui->SPScurrent, kind));
    req.voltageV = std::fabs(eng::parseLineEdit(ui->SPSvoltage, kind));
    req.frequencyKHz = std::fabs(eng::parseLineEdit(ui->SPSfrequency, kind));
    req.relaxPercent = ui->SPSrelax->value();
    req.showParallel = ui->SPSparallelCheckBox->isChecked();
    req.maxParallel = ui->SPSnumAmps->value();
    QVector<PwmRow> rows = selectors::selectPwm(parts, packages, req);
    selectors::keepCatalogFiguresWhenHidden(rows, selectors::catalogRows(parts, packages));
    showPwmRows(rows);
}

void SwitchingSelectorPage::refreshSPS()
{
    const RememberInputs remembered(SPSinputs);
    ctx.markModified();
    EliminatePWM();
    // The cheapest part shown becomes the chosen one; none when every row is hidden.
    const QModelIndex cheapest = SPSmodel->index(selectors::firstShownRow(ui->pwmTable), colName);
    ui->pwmTable->setCurrentIndex(cheapest);
    SPSselectionChange(cheapest);
}

void SwitchingSelectorPage::SPSselectionChange(QModelIndex index)
{
    // A row chosen in any column is mapped to its name cell.
    const QModelIndex nameIndex = SPSmodel->index(index.row(), colName);
    ui->pwmTable->setCurrentIndex(nameIndex);
    const QString name = selectors::plainPartName(nameIndex.data(Qt::EditRole).toString());
    // Reset first so that a name matching no catalog part leaves no part chosen; with duplicate
    // names, the last match wins.
    selectedPwm.reset();
    for (const pwm &part : qAsConst(ctx.parts().pwmVector))
        if (part.getAmpName() == name) selectedPwm = part;

    if (selectedPwm)
        selectors::showChosenPart(ui->SPSimage, selectedPwm->getPackageStyle() + ".JPG",
                                  ui->SPSname, selectedPwm->getSiteLink(), name);
    else
        selectors::showChosenPart(ui->SPSimage, QString(), ui->SPSname, QString(), QString());
}

void SwitchingSelectorPage::pwmTableRowChange(QModelIndex index, QModelIndex index2)
{
    // Only the new row matters; the row that was left is ignored.
    Q_UNUSED(index2)
    SPSselectionChange(index);
}

void SwitchingSelectorPage::on_SPSsortPrice_clicked()
{
    // The sort is stable, so parts with equal prices keep their current order.
    selectors::sortTable(ui->pwmTable, colPrice);
}

void SwitchingSelectorPage::on_SPSresetButton_clicked()
{
    // The defaults are zero requirements, no parallel parts, three amplifiers and a relax of 20,
    // followed by one refresh.
    ui->SPScurrent->setText(QStringLiteral("0"));
    ui->SPSvoltage->setText(QStringLiteral("0"));
    ui->SPSfrequency->setText(QStringLiteral("0"));
    ui->SPSparallelCheckBox->setChecked(false);
    ui->SPSnumAmps->setValue(3);
    ui->SPSrelax->setValue(20);
    refreshSPS();
}

#include "moc_switchingselectorpage.cpp"
