// The arrangements the wide pages take where the screen is narrower than their columns.
#include "app/mainwindow.h"

#include "layout/screenfit.h"
#include "ui_mainwindow.h"

void MainWindow::foldPagesWhereNarrow()
{
    using namespace screenfit;
    // Drawings that may be wider than the screen scroll sideways by themselves.
    for (QWidget *drawing : {ui->SControlSch, ui->FullFilter, ui->StabSch})
        scrollSideways(drawing);
    QWidget *pumpDrawing = scrollSideways(ui->IHCPschematic);
    using Widgets = std::initializer_list<const QObject *>;
    const auto fold = [this](QGridLayout *grid, QVector<Arrangement> narrower) {
        screenFit->foldWhereNarrow(grid, std::move(narrower));
    };
    // Selectors: the acceptance below the part chosen, the table beside; then, one by one, below.
    const auto selectorFolds = [](const QObject *acceptance, const QObject *part, Widgets table) {
        return QVector<Arrangement>{{{acceptance, 1, 2}, {*table.begin(), 1, 0, 1, 2}},
                                    column(1, 0, 2, {part}) + column(2, 0, 3, table),
                                    column(1, 0, 2, {acceptance, part}) + column(3, 0, 3, table)};
    };
    fold(ui->page_2_grid, selectorFolds(ui->groupBox_30, ui->groupBox_42,
                                        {ui->selectorTable, ui->page_2_label_footnote}));
    fold(ui->page_7_grid, selectorFolds(ui->groupBox_32, ui->groupBox_43, {ui->pwmTable}));
    fold(ui->SOApage_grid, {column(0, 0, 1, {ui->groupBox_19, ui->SOAdisplayTab, ui->notes})});
    // Howland: the notes and the sweep under the inputs, beside the chart; then all in a column.
    fold(ui->page_3_grid,
         {Arrangement{{ui->page_3_groupBox_inputs, 0, 2, 2, 2}, {ui->IHCPbode, 2, 1, 3, 1}} +
              row(2, 2, {ui->IHCPimportSOA, ui->IHCPexportSOA}) +
              column(3, 2, 2, {ui->page_3_notesColumn, ui->IHCPsweepButton}),
          column(0, 1, 3, {pumpDrawing, ui->page_3_groupBox_inputs, ui->page_3_label_errors}) +
              row(3, 2, {ui->IHCPimportSOA, ui->IHCPexportSOA}) +
              column(4, 1, 3, {ui->IHCPbode, ui->IHCPsweepButton, ui->page_3_notesColumn})});
    // Stability: the automatic compensation below the slider; then part and tutorials above the
    // schematic and plots, the results below.
    fold(ui->page_4_schematicGrid,
         {Arrangement{{ui->StabAuto, 3, 2}} + column(4, 0, 4, {ui->page_4_label_note})});
    fold(ui->page_4_grid, {row(0, 0, {ui->AmpSelectorStab, ui->StabTutorial}) +
                           column(1, 0, 2, {ui->StabilityTab, ui->StabilityTabOutput})});
    fold(ui->page_5_grid, {column(3, 0, 4, {ui->demoPlot})});
    // Heatsinks: the picture over the table beside name, sort and forced-air fields; then these
    // below the chart, the tolerance above the picture; then they and the size limits in a column.
    const auto side = [&](int top) {
        return column(top, 7, 3, {ui->HSName, ui->HSsortPrice, ui->HSreset, ui->HSfluidCheckBox});
    };
    fold(ui->page_6_grid,
         {side(2) + Arrangement{{ui->HSimage, 2, 0, 1, 6}, {ui->HStable, 3, 0, 3, 6}},
          side(13) +
              Arrangement{{ui->page_6_groupBox_tolerance, 13, 0, 1, 6}, {ui->HSimage, 14, 0, 3, 6}},
          column(13, 0, 10,
                 {ui->HSconstCheckBox, ui->page_6_groupBox_tolerance, ui->HSName, ui->HSimage,
                  ui->HSsortPrice, ui->HSreset, ui->HSfluidCheckBox})});
    // Filter design's ripple figures: the leg capacitance below the ripple voltage, then the
    // ripple current between them.
    fold(ui->gridLayout_34,
         {row(1, 0, {ui->ClegLabel, ui->Cleg}), row(1, 0, {ui->page_11_label_24, ui->FilterIrip}) +
                                                    row(2, 0, {ui->ClegLabel, ui->Cleg})});
    // The page: filter type below output type, ripple figures below the display choice; then
    // types and schematic below the fields, the display choice as wide as the output type (fewer
    // columns would widen them all); then the filter type in its own row.
    const Arrangement typesBelow = Arrangement{{ui->groupBox_13, 1, 4, 1, 7},
                                               {ui->filterPlot, 2, 4, 3, 7},
                                               {ui->groupBox_15, 6, 0, 2, 2}} +
                                   column(6, 2, 2, {ui->loadFilterToPower, ui->PWMTutFilter}) +
                                   column(8, 0, 11, {ui->groupBox_17});
    const Arrangement allBelow = typesBelow + column(0, 0, 11, {ui->filterStack}) +
                                 Arrangement{{ui->groupBox_14, 1, 0, 1, 4},
                                             {ui->filterPlot, 2, 0, 3, 11},
                                             {ui->groupBox_15, 6, 0, 2, 4}} +
                                 column(6, 4, 7, {ui->loadFilterToPower, ui->PWMTutFilter});
    fold(ui->gridLayout_29, {typesBelow, allBelow,
                             allBelow + column(1, 0, 11, {ui->groupBox_14, ui->groupBox_13}) +
                                 Arrangement{{ui->filterPlot, 3, 0, 2, 11}}});
    // PWM control's second step: the output voltages, notes and buttons below the other fields.
    fold(ui->page_16_grid, {column(7, 2, 2, {ui->page_16_groupBox_3, ui->SConNotes}) +
                            row(10, 2, {ui->toPWMPower_2, ui->ImportFromPWMPower})});
    fold(ui->gridLayout_37, {Arrangement{{ui->AutoMN, 2, 0}, {ui->ExtendedLoad, 2, 2, 1, 2}}});
    // PWM power's tabs before the page's own fold, which a tab that fits by its own then skips.
    // Parasitics: each part's second equation below its first, its buttons beside it; then the
    // buttons below the part's name.
    const auto part = [](int top, const QObject *name, Widgets first, Widgets second,
                         Widgets buttons) {
        return column(top, 0, 2, {name}) + row(top, 3, first) + row(top + 1, 3, second) +
               row(top, 9, buttons);
    };
    const Arrangement secondBelow =
        row(3, 3,
            {ui->page_8_label_7, ui->LEPCC, ui->page_8_label_8, ui->LEPCB, ui->page_8_label_9}) +
        row(2, 9, {ui->UseLParasitics, ui->ZeroLParasitics}) +
        part(4, ui->page_8_label_10,
             {ui->page_8_label_11, ui->PESRC, ui->page_8_label_12, ui->PESRB, ui->page_8_label_13},
             {ui->page_8_label_14, ui->PESLC, ui->page_8_label_15, ui->PESLB, ui->page_8_label_16},
             {ui->UsePParasitcs, ui->ZeroPParasitics}) +
        part(6, ui->page_8_label_17,
             {ui->page_8_label_18, ui->EESRC, ui->page_8_label_19, ui->EESRB, ui->page_8_label_20},
             {ui->page_8_label_21, ui->EESLC, ui->page_8_label_22, ui->EESLB, ui->page_8_label_23},
             {ui->UseEParasitics, ui->ZeroEParasitics}) +
        column(8, 0, 17, {ui->page_8_label_24});
    fold(ui->gridLayout_39,
         {secondBelow, secondBelow + row(3, 0, {ui->UseLParasitics, ui->ZeroLParasitics}) +
                           row(5, 0, {ui->UsePParasitcs, ui->ZeroPParasitics}) +
                           row(7, 0, {ui->UseEParasitics, ui->ZeroEParasitics})});
    // Advanced options: the output details below the other columns; then the output type too.
    fold(ui->gridLayout_41,
         {column(4, 1, 2, {ui->groupBox_22}),
          Arrangement{{ui->groupBox_25, 4, 1, 1, 2}, {ui->groupBox_22, 6, 1, 1, 2}}});
    // Circuit parameters: the amplifier's caption wider, its power in a column beside; then below.
    const Arrangement captionWide = column(6, 1, 4, {ui->page_8_label_32});
    fold(ui->gridLayout_45, {captionWide + Arrangement{{ui->PampPower, 6, 5}},
                             captionWide + Arrangement{{ui->PampPower, 7, 4}}});
    // PWM power: heatsinking and notes below the electrical parameters, buttons below the range.
    fold(
        ui->gridLayout_40,
        {column(0, 0, 2, {ui->groupBox_20, ui->groupBox_23, ui->PowerNotes, ui->page_8_label_45})});
    fold(ui->gridLayout_42, {row(4, 1, {ui->ToPWMControl, ui->PWMTut})});
    fold(ui->page_9_grid, {column(0, 0, 2, {ui->groupBox, ui->P3outputTabs, ui->groupBox_4})});
    // PWM control's third step: hiding the blocks below the loop's figures; then the peaking's
    // frequency below the phase margin too.
    fold(ui->page_17_grid_1, {column(1, 0, 7, {ui->SConHideBlocks}),
                              row(1, 2, {ui->page_17_label_6, ui->SConFreqPeak}) +
                                  column(2, 0, 7, {ui->SConHideBlocks})});
}
