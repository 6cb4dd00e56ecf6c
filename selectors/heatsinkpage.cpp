// Heatsink selector page: the package choices, the table in English or metric units, the
// filter, the selection of a row, the unit switch and the page's buttons. The curve and the
// required flow are in heatsinkplot.cpp.
#include "selectors/heatsinkpage.h"

#include "catalog/partlists.h"
#include "examples/exampletable.h"
#include "pagekit/pagecontext.h"
#include "pagekit/pagemakers.h"
#include "selectors/catalogrows.h"
#include "selectors/heatsinkselector.h"
#include "selectors/selectortable.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

using selectors::HeatsinkRow;
using selectors::tableCell;
using selectors::Verdict;

namespace {

enum HeatsinkColumn {
    colIndex = 0,
    colName = 1,
    colPrice = 7,
};

QStringList heatsinkHeaders(bool metric)
{
    return {QStringLiteral("i"),
            QStringLiteral("HeatSink"),
            QString::fromUtf8("Natural R_\u03b8 (\u00b0C/W)"),
            metric ? QStringLiteral("H (mm)") : QStringLiteral("H (in)"),
            metric ? QStringLiteral("L (mm)") : QStringLiteral("L (in)"),
            metric ? QStringLiteral("W (mm)") : QStringLiteral("W (in)"),
            metric ? QStringLiteral("Weight (g)") : QStringLiteral("Weight (oz)"),
            QStringLiteral("Relative Price - 3/15/17 TTL USD")};
}

QList<QStandardItem *> heatsinkCells(const HeatsinkRow &r)
{
    return {tableCell(r.index),
            tableCell(r.name),
            tableCell(r.naturalTheta, r.tintTheta),
            tableCell(r.height, r.tintHeight),
            tableCell(r.length, r.tintLength),
            tableCell(r.width, r.tintWidth),
            tableCell(r.weight, r.tintWeight),
            tableCell(r.relativePrice)};
}

} // namespace

Page *makeHeatsinkPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new HeatsinkPage(ui, ctx, parent);
}

HeatsinkPage::HeatsinkPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent), HSmodel(new QStandardItemModel(0, 5, this))
{
    // The table, and the flow plot of the selected heatsink. The metric button reports through
    // the English button's handler, which converts the fields.
    HSinputs.bind(this,
                  {ui->HSchoosePart,
                   ui->HSpart,
                   ui->HSchoosePackage,
                   ui->HSpackage,
                   ui->HSrtheta,
                   {ui->HSenglish, &QRadioButton::toggled, &HeatsinkPage::on_HSenglish_toggled},
                   ui->HSconstCheckBox,
                   ui->HSH,
                   ui->HSL,
                   ui->HSW,
                   ui->HSWeight,
                   ui->HSrelax,
                   ui->HSfluidCheckBox},
                  [this] { refreshHeatsinks(); });
    HSfanInputs.bind(this, {ui->HSfanCirc, ui->HSfanRect, ui->HSfanDia, ui->HSfanX, ui->HSfanY},
                     [this] { plotRtheta(); });
    connect(ui->HSsortPrice, &QPushButton::clicked, this, &HeatsinkPage::on_HSsortPrice_clicked);
    connect(ui->HSreset, &QPushButton::clicked, this, &HeatsinkPage::on_HSreset_clicked);
}

void HeatsinkPage::start()
{
    if (ui->HSmetric->isChecked())
        FillInHSTableMetric();
    else
        FillInHSTable();
    SetupHeatsink();
    refreshHeatsinks();
}

bool HeatsinkPage::applyExample(const examples::Example &e)
{
    if (e.family != examples::Family::Heatsink) return false;
    const examples::HeatsinkSetup &s = e.heatsink;
    ctx.showPage(ui->page_6);
    if (s.part.isEmpty())
        ui->HSpart->setCurrentIndex(0);
    else
        ui->HSpart->setCurrentText(s.part);
    if (s.enablePartList) ui->HSpart->setEnabled(true);
    ui->HSpackage->setCurrentIndex(0);
    if (s.enablePartList) ui->HSpackage->setEnabled(false);
    ui->HSchoosePart->setChecked(true);

    ui->HSrtheta->setText(s.rTheta);
    for (QLineEdit *field : {ui->HSH, ui->HSL, ui->HSW, ui->HSWeight})
        field->setText(QStringLiteral("all"));

    ui->HSconstCheckBox->setChecked(false);
    ui->HSfluidCheckBox->setChecked(s.forcedFlow);
    ui->HSrelax->setValue(10);
    refreshHeatsinks();
    return true;
}

void HeatsinkPage::showHeatsinkRows(const QVector<HeatsinkRow> &rows, bool metric)
{
    QStandardItemModel *model = HSmodel;

    ui->HSHunit->setText(metric ? QStringLiteral("mm (Normal to PCB)")
                                : QStringLiteral("in (Normal to PCB)"));
    ui->HSLunit->setText(metric ? QStringLiteral("mm") : QStringLiteral("in"));
    ui->HSWunit->setText(metric ? QStringLiteral("mm") : QStringLiteral("in"));
    ui->HSWeightUnit->setText(metric ? QStringLiteral("g") : QStringLiteral("oz"));
    ui->HSfanCirc->setText(metric ? QStringLiteral("Diameter (mm)")
                                  : QStringLiteral("Diameter (in)"));
    ui->HSfanRect->setText(metric ? QStringLiteral("Rectangular (mm)")
                                  : QStringLiteral("Rectangular (in)"));

    QVector<QList<QStandardItem *>> cells;
    QVector<bool> hidden;
    for (const HeatsinkRow &row : rows) {
        cells << heatsinkCells(row);
        hidden << (row.verdict == Verdict::Hidden);
    }
    selectors::showRows(ui->HStable, model, heatsinkHeaders(metric), cells, hidden,
                        {colIndex, colPrice}, colPrice);
    // A refill keeps the selection model, so this connects only the first time.
    connect(ui->HStable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HeatsinkPage::HStableRowChange, Qt::UniqueConnection);
}

void HeatsinkPage::SetupHeatsink()
{
    ui->HSpackage->clear();
    ui->HSpackage->addItems(selectors::heatsinkPackageChoices());
    ui->HSpackage->setCurrentIndex(0);
    setupHeatsinkPlot();
}

void HeatsinkPage::FillInHSTable()
{
    showHeatsinkRows(selectors::catalogRows(ctx.parts().heatsinkVector, false), false);
}

void HeatsinkPage::FillInHSTableMetric()
{
    showHeatsinkRows(selectors::catalogRows(ctx.parts().heatsinkVector, true), true);
}

void HeatsinkPage::FilterHeatsinks()
{
    const bool metric = ui->HSmetric->isChecked();
    const QString kind = QStringLiteral("R");

    selectors::HeatsinkRequirement req;
    req.forcedFlow = ui->HSfluidCheckBox->isChecked();
    req.packageCode =
        ui->HSchoosePart->isChecked()
            ? selectors::heatsinkPartChoiceCode(ui->HSpart->currentIndex(), ctx.parts().ampVector,
                                                ctx.parts().pwmVector)
            : selectors::heatsinkPackageChoiceCode(ui->HSpackage->currentIndex());
    // Resistances and sizes are magnitudes: a negative one turns its field red, and as no
    // heatsink meets it the table shows none; so does "nan", which reads as 0 but is none.
    req.thetaCW = eng::parseMagnitude(ui->HSrtheta, kind, nullptr);
    // The size fields count only while their group is switched on, and only then show a mark.
    const bool constrained = ui->HSconstCheckBox->isChecked();
    const auto limit = [&kind, constrained](QLineEdit *field) {
        bool readable = true;
        const double v = eng::parseFieldText(field->text(), kind, &readable);
        eng::setFieldMark(field,
                          constrained && !(readable && eng::inRange(v, eng::Range::NonNegative) &&
                                           !eng::isNotANumberWord(field->text())));
        return v;
    };
    const double height = limit(ui->HSH), length = limit(ui->HSL), width = limit(ui->HSW),
                 weight = limit(ui->HSWeight);
    req.envelope = constrained
                       ? selectors::heatsinkEnvelope(true, height, length, width, weight, metric)
                       : selectors::heatsinkEnvelope(false, 0, 0, 0, 0, metric);
    req.relax = ui->HSrelax->value() / 100.0;

    showHeatsinkRows(selectors::selectHeatsinks(ctx.parts().heatsinkVector, req, metric), metric);
}

void HeatsinkPage::refreshHeatsinks()
{
    const RememberInputs remembered(HSinputs);
    ctx.markModified();
    if (ui->HSchoosePackage->isChecked()) {
        ui->HSpackage->setEnabled(true);
        ui->HSpart->setEnabled(false);
    } else if (ui->HSchoosePart->isChecked()) {
        ui->HSpackage->setEnabled(false);
        ui->HSpart->setEnabled(true);
    }
    FilterHeatsinks();
    // The cheapest heatsink shown becomes the chosen one; none when every row is hidden.
    const QModelIndex cheapest = HSmodel->index(selectors::firstShownRow(ui->HStable), colName);
    // A move to another row chooses the heatsink through the table's own signal; choosing it
    // here too would draw its curve twice.
    const bool moves = ui->HStable->currentIndex().row() != cheapest.row();
    ui->HStable->setCurrentIndex(cheapest);
    if (!moves) HSselectionChange(cheapest);
}

void HeatsinkPage::HSselectionChange(QModelIndex index)
{
    const QModelIndex nameIndex = HSmodel->index(index.row(), colName);
    ui->HStable->setCurrentIndex(nameIndex);
    const QString name = nameIndex.data(Qt::EditRole).toString();
    selectedHeatsink.reset();
    for (const heatsink &sink : qAsConst(ctx.parts().heatsinkVector))
        if (sink.getName() == name) selectedHeatsink = sink;

    selectors::showChosenPart(ui->HSimage, name + QStringLiteral(".jpg"), ui->HSName,
                              selectedHeatsink ? selectedHeatsink->getDrawingLink() : QString(),
                              selectedHeatsink ? name : QString());
    plotRtheta();
}

void HeatsinkPage::HStableRowChange(QModelIndex index, QModelIndex index2)
{
    Q_UNUSED(index2)
    HSselectionChange(index);
}

void HeatsinkPage::on_HSsortPrice_clicked()
{
    selectors::sortTable(ui->HStable, colPrice);
}

void HeatsinkPage::on_HSreset_clicked()
{
    ui->HSpart->setCurrentIndex(0);
    ui->HSpackage->setCurrentIndex(0);
    ui->HSrtheta->setText(QStringLiteral("30"));
    for (QLineEdit *field : {ui->HSH, ui->HSL, ui->HSW, ui->HSWeight})
        field->setText(QStringLiteral("all"));
    ui->HSconstCheckBox->setChecked(false);
    ui->HSfluidCheckBox->setChecked(false);
    ui->HSrelax->setValue(10);
    refreshHeatsinks();
}

void HeatsinkPage::on_HSenglish_toggled(bool checked)
{
    // Checked: the user went back to inches and ounces; unchecked: to millimetres and grams.
    // The fields' marks are the refresh's, which knows which of them count.
    const auto convert = [checked](QLineEdit *field, double factor) {
        bool readable = true;
        const double v = eng::parseFieldText(field->text(), QStringLiteral("R"), &readable);
        const double converted = checked ? v / factor : v * factor;
        // A text that cannot be read has no size to convert and stays as typed; an open size
        // ("open", "inf") stays open in any unit, and one that overflows stays as typed rather
        // than turning into "inf".
        if (readable && v != infiniteValue && std::isfinite(converted))
            field->setText(QString::number(converted, 'g', 6));
    };
    const std::pair<QLineEdit *, double> limits[] = {{ui->HSH, selectors::millimetresPerInch},
                                                     {ui->HSL, selectors::millimetresPerInch},
                                                     {ui->HSW, selectors::millimetresPerInch},
                                                     {ui->HSWeight, selectors::gramsPerOunce}};
    for (const auto &limit : limits)
        if (limit.first->text() != QLatin1String("all")) convert(limit.first, limit.second);
    for (QLineEdit *fan : {ui->HSfanDia, ui->HSfanX, ui->HSfanY})
        convert(fan, selectors::millimetresPerInch);
    refreshHeatsinks();
}

#include "moc_heatsinkpage.cpp"
