#pragma once
// The switching selector page: the PWM amplifiers that meet the required current, output
// voltage and signal frequency, alone or in parallel, in a table sorted by price.

#include "catalog/pwm.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"

#include <QModelIndex>

#include <optional>

class QStandardItemModel;

namespace selectors {
struct PwmRow;
}

class SwitchingSelectorPage : public Page
{
    Q_OBJECT

public:
    SwitchingSelectorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override { FillInPwmTable(); }
    void refresh() override { refreshSPS(); }
    void afterDesignOpened() override { refreshSPS(); }
    QVector<InputGroup *> inputGroups() override { return {&SPSinputs}; }
    bool applyExample(const examples::Example &e) override;

    void refreshSPS();

    // The table of every PWM amplifier, the filter that applies the requirement to its rows,
    // and the part of a row.
    void FillInPwmTable();
    void EliminatePWM();
    void SPSselectionChange(QModelIndex index);
    void pwmTableRowChange(QModelIndex index, QModelIndex index2);

    // The part of the table's current row; none while no row is shown. Tests read it and the
    // table's model.
    std::optional<pwm> selectedPwm;
    QStandardItemModel *SPSmodel = nullptr;

private:
    InputGroup SPSinputs;

    void on_SPSsortPrice_clicked();
    void on_SPSresetButton_clicked();
    // Rebuilds the table from rows in list order, hides the hidden ones and sorts by price.
    void showPwmRows(const QVector<selectors::PwmRow> &rows);
};
