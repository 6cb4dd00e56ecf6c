#pragma once
// The heatsink selector page: the heatsinks that meet the required thermal resistance, size and
// package, in a table sorted by price, and the chosen heatsink's resistance against air or water
// flow with the flow it needs.

#include "catalog/heatsink.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"

#include <QModelIndex>

#include <optional>

class QStandardItemModel;

namespace selectors {
struct HeatsinkRow;
}

class HeatsinkPage : public Page
{
    Q_OBJECT

public:
    HeatsinkPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    void refresh() override { refreshHeatsinks(); }
    void afterDesignOpened() override { refreshHeatsinks(); }
    QVector<InputGroup *> inputGroups() override { return {&HSinputs, &HSfanInputs}; }
    bool applyExample(const examples::Example &e) override;

    void refreshHeatsinks();
    // The selected heatsink's thermal resistance against flow, and the flow it needs.
    void plotRtheta();

    // The package choices and the plot, the table in English or metric units, the filter, and
    // the heatsink of a row.
    void SetupHeatsink();
    void FillInHSTable();
    void FillInHSTableMetric();
    void FilterHeatsinks();
    void HSselectionChange(QModelIndex index);
    void HStableRowChange(QModelIndex index, QModelIndex index2);

    // The heatsink of the table's current row; none while no row is shown.
    std::optional<heatsink> selectedHeatsink;
    QStandardItemModel *HSmodel = nullptr;

private:
    // The table's inputs, and the fan opening's, which only the flow reads.
    InputGroup HSinputs, HSfanInputs;

    void on_HSenglish_toggled(bool checked);
    void on_HSsortPrice_clicked();
    void on_HSreset_clicked();
    // Axes, labels and title of the plot, once.
    void setupHeatsinkPlot();
    // Rebuilds the table in the given units from rows in list order, hides the hidden ones and
    // sorts by price; the unit labels of the page follow the table.
    void showHeatsinkRows(const QVector<selectors::HeatsinkRow> &rows, bool metric);
};
