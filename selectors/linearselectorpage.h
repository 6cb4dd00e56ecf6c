#pragma once
// The linear selector page: the linear amplifiers that meet the required current, swing and
// slew rate or frequency, alone, in bridge or in parallel, in a table sorted by price. Its
// current field is also the door to the staff page, and the staff page's product summary export
// is this page's too: its five tables are the selector's catalog figures, written out as files.

#include "catalog/amp.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"

#include <QModelIndex>

#include <optional>

class QStandardItemModel;
class QTextStream;

namespace selectors {
struct LinearRow;
}

class LinearSelectorPage : public Page
{
    Q_OBJECT

public:
    LinearSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override { FillInTable(); }
    void refresh() override { refreshLPS(); }
    void afterDesignOpened() override { refreshLPS(); }
    QVector<InputGroup *> inputGroups() override { return {&LPSinputs}; }
    bool applyExample(const examples::Example &e) override;

    void refreshLPS();

    // The table of every linear amplifier, the filter that shows, tints, converts or hides its
    // rows, and the part of a row.
    void FillInTable();
    void Eliminate();
    void LPSselectionChange(QModelIndex index);
    void selectorTableRowChange(QModelIndex index, QModelIndex index2);

    // Product summary tables: GeneratePSG asks for a folder and writes the five tables there
    // through exportProductSummary, which returns an error text (empty on success); each
    // writer puts one whole table on its stream.
    void GeneratePSG();
    QString exportProductSummary(const QString &folder);
    void HighCurrentOpAmpList(QTextStream *HC);
    void HighSpeedOpAmpList(QTextStream *HC);
    void HighVoltageOpAmpList(QTextStream *HC);
    void HighCurrentPWMList(QTextStream *HC);
    void HighVoltagePWMList(QTextStream *HC);

    // The part of the table's current row; none while no row is shown. Tests read it and the
    // table's model.
    std::optional<amp> selectedAmp;
    QStandardItemModel *LPSmodel = nullptr;

private:
    InputGroup LPSinputs;

    // The slew-rate button's handler only switches the fields: the frequency button's, toggled
    // with it, refreshes.
    void on_LPSFreqButton_toggled(bool checked);
    void on_LPSSRButton_toggled(bool checked);
    void on_sortPrice_clicked();
    void on_LPSresetButton_clicked();
    void on_PSGButton_clicked();
    // Rebuilds the table from rows in list order, hides the hidden ones and sorts by price.
    void showLinearRows(const QVector<selectors::LinearRow> &rows);
};
