// Linear selector page: the table of linear amplifiers, the filter that applies the requirement,
// the selection of a row, the hidden way to the staff page, and the page's buttons. The staff
// page's summary export is in productsummary.cpp.
#include "selectors/linearselectorpage.h"

#include "catalog/partlists.h"
#include "examples/exampletable.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "selectors/catalogrows.h"
#include "selectors/linearselector.h"
#include "selectors/selectortable.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

using selectors::LinearRow;
using selectors::tableCell;
using selectors::Verdict;

namespace {

// Columns of the table; the list index and the price are hidden.
enum LinearColumn {
    colIndex = 0,
    colName = 1,
    colPrice = 11,
};

// Typed into the current field, this opens the staff page instead of selecting parts.
const QString staffAccessPhrase = QStringLiteral("howfarisrk42?");

QStringList linearHeaders()
{
    return {QStringLiteral("i"),
            QStringLiteral("Name"),
            QStringLiteral("Channels"),
            QStringLiteral("Vss max (V)"),
            QStringLiteral("I_Continuous (A)"),
            QStringLiteral("Max Output Swing* (Vp-p)"),
            QString::fromUtf8("Max Slew Rate (V/\u00b5s)"),
            QStringLiteral("Bandwidth @ V_out (kHz)"),
            QStringLiteral("Max I_Quiescent (mA)"),
            QStringLiteral("Max Internal Power Diss. (W)"),
            QStringLiteral("Package Style"),
            QStringLiteral("Relative Price - 10/3/16 Digikey USD")};
}

QList<QStandardItem *> linearCells(const LinearRow &r)
{
    return {tableCell(r.index),
            tableCell(r.shownName, r.tintName),
            tableCell(r.channels),
            tableCell(r.vssMaxV),
            tableCell(r.currentA, r.tintCurrent),
            tableCell(r.swingVpp, r.tintSwing),
            tableCell(r.slewRateVus, r.tintSlewRate),
            tableCell(r.bandwidthKHz, r.tintBandwidth),
            tableCell(r.iqMaxMA),
            tableCell(r.pdMaxW),
            tableCell(r.package),
            tableCell(r.relativePrice)};
}

} // namespace

Page *makeLinearSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new LinearSelectorPage(ui, ctx, parent);
}

LinearSelectorPage::LinearSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent), LPSmodel(new QStandardItemModel(0, 5, this))
{
    LPSinputs.bind(
        this,
        {ui->LPScurrent,
         ui->LPSVpp,
         {ui->LPSFreqButton, &QRadioButton::toggled, &LinearSelectorPage::on_LPSFreqButton_toggled},
         ui->LPSFreq,
         {ui->LPSSRButton, &QRadioButton::toggled, &LinearSelectorPage::on_LPSSRButton_toggled},
         ui->LPSSR,
         ui->LPSBridgeCheckBox,
         ui->LPSParallelCheckBox,
         ui->LPSNumAmps,
         ui->LPSRelax},
        [this] { refreshLPS(); });
    connect(ui->sortPrice, &QPushButton::clicked, this, &LinearSelectorPage::on_sortPrice_clicked);
    connect(ui->LPSresetButton, &QPushButton::clicked, this,
            &LinearSelectorPage::on_LPSresetButton_clicked);
    connect(ui->PSGButton, &QPushButton::clicked, this, &LinearSelectorPage::on_PSGButton_clicked);
}

bool LinearSelectorPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::LinearSelector) return false;
    const examples::LinearSelectorSetup &s = e.lps;
    ctx.showPage(ui->page_2);
    ui->LPScurrent->setText(s.current);
    ui->LPSVpp->setText(s.vpp);
    if (s.byFrequency) {
        ui->LPSFreq->setText(s.freqOrSlew);
        ui->LPSFreqButton->setChecked(true);
    } else {
        // The selector overwrites the field it does not read with the converted value, so
        // a slew rate counts only with its own button checked.
        ui->LPSSR->setText(s.freqOrSlew);
        ui->LPSSRButton->setChecked(true);
    }
    ui->LPSBridgeCheckBox->setChecked(false);
    if (s.uncheckParallel) ui->LPSParallelCheckBox->setChecked(false);
    ui->LPSRelax->setValue(20);
    refreshLPS();
    return true;
}

void LinearSelectorPage::showLinearRows(const QVector<LinearRow> &rows)
{
    QTableView *view = ui->selectorTable;
    QVector<QList<QStandardItem *>> cells;
    QVector<bool> hidden;
    for (const LinearRow &row : rows) {
        cells << linearCells(row);
        hidden << (row.verdict == Verdict::Hidden);
    }
    selectors::showRows(view, LPSmodel, linearHeaders(), cells, hidden, {colIndex, colPrice},
                        colPrice);
    // A refill keeps the selection model, so this connects only the first time.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &LinearSelectorPage::selectorTableRowChange, Qt::UniqueConnection);
}

void LinearSelectorPage::FillInTable()
{
    showLinearRows(selectors::catalogRows(ctx.parts().ampVector, ctx.parts().packageVector));
}

// Builds the table from the requirement at once rather than filling it first and converting
// the rows afterwards; the rows come out the same.
void LinearSelectorPage::Eliminate()
{
    const QVector<amp> &parts = ctx.parts().ampVector;
    const QVector<packageStyle> &packages = ctx.parts().packageVector;
    const QString kind = QStringLiteral("R");
    selectors::LinearRequirement req;
    req.currentA = std::fabs(eng::parseLineEdit(ui->LPScurrent, kind));
    req.vpp = std::fabs(eng::parseLineEdit(ui->LPSVpp, kind));
    req.relaxPercent = ui->LPSRelax->value();
    // The rate field not read keeps no colour of an earlier reading: its state's alone.
    for (QLineEdit *rate : {ui->LPSSR, ui->LPSFreq})
        eng::setFieldMark(rate, false);
    if (ui->LPSSRButton->isChecked()) {
        req.rate = selectors::RateInput::SlewRate;
        req.slewRateVus = std::fabs(eng::parseLineEdit(ui->LPSSR, kind));
    } else if (ui->LPSFreqButton->isChecked()) {
        req.rate = selectors::RateInput::Frequency;
        req.frequencyKHz = eng::parseLineEdit(ui->LPSFreq, kind);
    } else {
        req.rate = selectors::RateInput::None;
    }
    req.showBridge = ui->LPSBridgeCheckBox->isChecked();
    req.showParallel = ui->LPSParallelCheckBox->isChecked();
    req.maxParallel = ui->LPSNumAmps->value();

    selectors::LinearSelection sel = selectors::selectLinear(parts, packages, req);
    // The other rate field shows what the typed one allows or needs; with no swing to slew
    // (Vpp 0) any frequency is allowed, and there is no figure to show. Nor is there from an
    // "open" entry, or for a rate at or beyond the open-circuit value.
    const auto rateText = [](double v) {
        return std::fabs(v) < infiniteValue ? QString::number(v, 'g', 6) : eng::noResultText();
    };
    if (req.rate == selectors::RateInput::SlewRate)
        ui->LPSFreq->setText(rateText(sel.frequencyKHz));
    else if (req.rate == selectors::RateInput::Frequency)
        ui->LPSSR->setText(rateText(sel.slewRateVus));

    selectors::keepCatalogFiguresWhenHidden(sel.rows, selectors::catalogRows(parts, packages));
    showLinearRows(sel.rows);
}

void LinearSelectorPage::refreshLPS()
{
    const RememberInputs remembered(LPSinputs);
    ctx.markModified();
    if (ui->LPScurrent->text().toLower() == staffAccessPhrase) {
        ctx.showPage(ui->page_25);
        ui->LPScurrent->setText(QStringLiteral("0"));
        return;
    }
    Eliminate();
    // The cheapest part shown becomes the chosen one; none when every row is hidden.
    const QModelIndex cheapest =
        LPSmodel->index(selectors::firstShownRow(ui->selectorTable), colName);
    ui->selectorTable->setCurrentIndex(cheapest);
    LPSselectionChange(cheapest);
}

void LinearSelectorPage::LPSselectionChange(QModelIndex index)
{
    const QModelIndex nameIndex = LPSmodel->index(index.row(), colName);
    ui->selectorTable->setCurrentIndex(nameIndex);
    const QString name = selectors::plainPartName(nameIndex.data(Qt::EditRole).toString());
    selectedAmp.reset();
    for (const amp &part : qAsConst(ctx.parts().ampVector))
        if (part.getAmpName() == name) selectedAmp = part;

    if (selectedAmp)
        selectors::showChosenPart(ui->LPSimage, selectedAmp->getPackageStyle() + ".JPG",
                                  ui->LPSLinearName, selectedAmp->getSiteLink(), name);
    else
        selectors::showChosenPart(ui->LPSimage, QString(), ui->LPSLinearName, QString(), QString());
}

void LinearSelectorPage::selectorTableRowChange(QModelIndex index, QModelIndex index2)
{
    Q_UNUSED(index2)
    LPSselectionChange(index);
}

void LinearSelectorPage::on_LPSFreqButton_toggled(bool checked)
{
    if (!checked) {
        ui->LPSFreq->setEnabled(false);
        ui->LPSSR->setEnabled(true);
    }
    refreshLPS();
}

void LinearSelectorPage::on_LPSSRButton_toggled(bool checked)
{
    // The frequency button's handler refreshes once the fields are switched.
    if (!checked) {
        ui->LPSSR->setEnabled(false);
        ui->LPSFreq->setEnabled(true);
    }
}

void LinearSelectorPage::on_sortPrice_clicked()
{
    selectors::sortTable(ui->selectorTable, colPrice);
}

void LinearSelectorPage::on_LPSresetButton_clicked()
{
    ui->LPScurrent->setText(QStringLiteral("0"));
    ui->LPSVpp->setText(QStringLiteral("0"));
    ui->LPSFreq->setText(QStringLiteral("0"));
    ui->LPSSR->setText(QStringLiteral("0"));
    ui->LPSBridgeCheckBox->setChecked(false);
    ui->LPSParallelCheckBox->setChecked(false);
    ui->LPSNumAmps->setValue(3);
    ui->LPSRelax->setValue(20);
    refreshLPS();
}

#include "moc_linearselectorpage.cpp"
