// The arrangements the wide pages take where the screen is narrower than their columns.
#include "app/mainwindow.h"

#include "layout/screenfit.h"
#include "ui_mainwindow.h"

void MainWindow::foldPagesWhereNarrow()
{
    // Drawings that may be wider than the screen scroll sideways by themselves.
    screenfit::scrollSideways(ui->SControlSch);
    screenfit::scrollSideways(ui->FullFilter);
    QWidget *pumpDrawing = screenfit::scrollSideways(ui->IHCPschematic);
    screenfit::scrollSideways(ui->StabSch);
    using pagefold::Arrangement;
    // Selectors: the part chosen below the requirements; then the acceptance too.
    screenFit->foldWhereNarrow(ui->page_2, ui->page_2_grid,
                               {Arrangement{{ui->groupBox_42, 1, 0, 1, 2},
                                            {ui->selectorTable, 2, 0, 1, 3},
                                            {ui->page_2_label_footnote, 3, 0, 1, 3}},
                                Arrangement{{ui->groupBox_30, 1, 0, 1, 2},
                                            {ui->groupBox_42, 2, 0, 1, 2},
                                            {ui->selectorTable, 3, 0, 1, 3},
                                            {ui->page_2_label_footnote, 4, 0, 1, 3}}});
    screenFit->foldWhereNarrow(ui->page_7, ui->page_7_grid,
                               {Arrangement{{ui->groupBox_43, 1, 0, 1, 2},
                                            {ui->pwmTable, 2, 0, 1, 3}},
                                Arrangement{{ui->groupBox_32, 1, 0, 1, 2},
                                            {ui->groupBox_43, 2, 0, 1, 2},
                                            {ui->pwmTable, 3, 0, 1, 3}}});
    screenFit->foldWhereNarrow(ui->SOApage, ui->SOApage_grid,
                               {Arrangement{{ui->groupBox_19, 0, 0},
                                            {ui->SOAdisplayTab, 1, 0},
                                            {ui->notes, 2, 0}}});
    // Howland: the notes below the sweep; then the inputs below the schematic too.
    screenFit->foldWhereNarrow(ui->page_3, ui->page_3_grid,
                               {Arrangement{{ui->page_3_notesColumn, 4, 1, 1, 3}},
                                Arrangement{{pumpDrawing, 0, 1, 1, 3},
                                            {ui->page_3_groupBox_inputs, 1, 1, 1, 3},
                                            {ui->page_3_label_errors, 2, 1, 1, 3},
                                            {ui->IHCPimportSOA, 3, 2},
                                            {ui->IHCPexportSOA, 3, 3},
                                            {ui->IHCPbode, 4, 1, 1, 3},
                                            {ui->IHCPsweepButton, 5, 1, 1, 3},
                                            {ui->page_3_notesColumn, 6, 1, 1, 3}}});
    // Stability: the automatic compensation below the slider; then part and tutorials above the
    // schematic and plots, the results below.
    screenFit->foldWhereNarrow(ui->page_4, ui->page_4_schematicGrid,
                               {Arrangement{{ui->StabAuto, 3, 2}, {ui->page_4_label_note, 4, 0, 1, 4}}});
    screenFit->foldWhereNarrow(ui->page_4, ui->page_4_grid,
                               {Arrangement{{ui->AmpSelectorStab, 0, 0},
                                            {ui->StabTutorial, 0, 1},
                                            {ui->StabilityTab, 1, 0, 1, 2},
                                            {ui->StabilityTabOutput, 2, 0, 1, 2}}});
    screenFit->foldWhereNarrow(ui->page_5, ui->page_5_grid,
                               {Arrangement{{ui->demoPlot, 3, 0, 1, 4}}});
    // Heatsinks: the picture beside its name, sort and forced-air fields below the chart; then
    // the tolerance above the picture too; then all these and the size constraints in a column.
    const Arrangement sideBelow{{ui->HSimage, 13, 0, 4, 6},
                                {ui->HSName, 13, 7, 1, 3},
                                {ui->HSsortPrice, 14, 7, 1, 3},
                                {ui->HSreset, 15, 7, 1, 3},
                                {ui->HSfluidCheckBox, 16, 7, 1, 3}};
    screenFit->foldWhereNarrow(
        ui->page_6, ui->page_6_grid,
        {sideBelow,
         sideBelow + Arrangement{{ui->page_6_groupBox_tolerance, 13, 0, 1, 6},
                                 {ui->HSimage, 14, 0, 3, 6}},
         Arrangement{{ui->HSconstCheckBox, 13, 0, 1, 10},
                     {ui->page_6_groupBox_tolerance, 14, 0, 1, 10},
                     {ui->HSName, 15, 0, 1, 10},
                     {ui->HSimage, 16, 0, 1, 10},
                     {ui->HSsortPrice, 17, 0, 1, 10},
                     {ui->HSreset, 18, 0, 1, 10},
                     {ui->HSfluidCheckBox, 19, 0, 1, 10}}});
    // Filter design's ripple figures: the leg capacitance below the ripple voltage, then the
    // ripple current between them. The page: filter type below output type, ripple figures below
    // the display choice; then types and schematic below the fields, the display choice as wide as
    // the output type (fewer columns would widen them all); then the filter type in its own row.
    screenFit->foldWhereNarrow(ui->page_11, ui->gridLayout_34,
                               {Arrangement{{ui->ClegLabel, 1, 0}, {ui->Cleg, 1, 1}},
                                Arrangement{{ui->page_11_label_24, 1, 0},
                                            {ui->FilterIrip, 1, 1},
                                            {ui->ClegLabel, 2, 0},
                                            {ui->Cleg, 2, 1}}});
    const Arrangement typesBelow{{ui->groupBox_13, 1, 4, 1, 7},
                                 {ui->filterPlot, 2, 4, 3, 7},
                                 {ui->groupBox_15, 6, 0, 2, 2},
                                 {ui->loadFilterToPower, 6, 2, 1, 2},
                                 {ui->PWMTutFilter, 7, 2, 1, 2},
                                 {ui->groupBox_17, 8, 0, 1, 11}};
    const Arrangement allBelow =
        typesBelow + Arrangement{{ui->filterStack, 0, 0, 1, 11}, {ui->groupBox_14, 1, 0, 1, 4},
                                 {ui->filterPlot, 2, 0, 3, 11},  {ui->groupBox_15, 6, 0, 2, 4},
                                 {ui->loadFilterToPower, 6, 4, 1, 7},
                                 {ui->PWMTutFilter, 7, 4, 1, 7}};
    screenFit->foldWhereNarrow(
        ui->page_11, ui->gridLayout_29,
        {typesBelow, allBelow,
         allBelow + Arrangement{{ui->groupBox_14, 1, 0, 1, 11},
                                {ui->groupBox_13, 2, 0, 1, 11},
                                {ui->filterPlot, 3, 0, 2, 11}}});
    // PWM control's second step: the output voltages, notes and buttons below the other fields.
    screenFit->foldWhereNarrow(ui->page_16, ui->page_16_grid,
                               {Arrangement{{ui->page_16_groupBox_3, 7, 2, 1, 2},
                                            {ui->SConNotes, 8, 2, 1, 2},
                                            {ui->toPWMPower_2, 10, 2},
                                            {ui->ImportFromPWMPower, 10, 3}}});
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_37,
                               {Arrangement{{ui->AutoMN, 2, 0}, {ui->ExtendedLoad, 2, 2, 1, 2}}});
    // PWM power's tabs before the page's own fold, which a tab that fits by its own then skips.
    // Parasitics: each part's second equation below its first, its buttons beside it; then the
    // buttons below the part's name.
    const Arrangement secondBelow{
        {ui->page_8_label_7, 3, 3},        {ui->LEPCC, 3, 4},           {ui->page_8_label_8, 3, 5},
        {ui->LEPCB, 3, 6},                 {ui->page_8_label_9, 3, 7},  {ui->UseLParasitics, 2, 9},
        {ui->ZeroLParasitics, 2, 10},      {ui->page_8_label_10, 4, 0, 1, 2},
        {ui->page_8_label_11, 4, 3},       {ui->PESRC, 4, 4},           {ui->page_8_label_12, 4, 5},
        {ui->PESRB, 4, 6},                 {ui->page_8_label_13, 4, 7}, {ui->page_8_label_14, 5, 3},
        {ui->PESLC, 5, 4},                 {ui->page_8_label_15, 5, 5}, {ui->PESLB, 5, 6},
        {ui->page_8_label_16, 5, 7},       {ui->UsePParasitcs, 4, 9},   {ui->ZeroPParasitics, 4, 10},
        {ui->page_8_label_17, 6, 0, 1, 2}, {ui->page_8_label_18, 6, 3}, {ui->EESRC, 6, 4},
        {ui->page_8_label_19, 6, 5},       {ui->EESRB, 6, 6},           {ui->page_8_label_20, 6, 7},
        {ui->page_8_label_21, 7, 3},       {ui->EESLC, 7, 4},           {ui->page_8_label_22, 7, 5},
        {ui->EESLB, 7, 6},                 {ui->page_8_label_23, 7, 7}, {ui->UseEParasitics, 6, 9},
        {ui->ZeroEParasitics, 6, 10},      {ui->page_8_label_24, 8, 0, 1, 17}};
    screenFit->foldWhereNarrow(
        ui->page_8, ui->gridLayout_39,
        {secondBelow,
         secondBelow + Arrangement{{ui->UseLParasitics, 3, 0}, {ui->ZeroLParasitics, 3, 1},
                                   {ui->UsePParasitcs, 5, 0},  {ui->ZeroPParasitics, 5, 1},
                                   {ui->UseEParasitics, 7, 0}, {ui->ZeroEParasitics, 7, 1}}});
    // Advanced options: the output details below the other columns; then the output type too.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_41,
                               {Arrangement{{ui->groupBox_22, 4, 1, 1, 2}},
                                Arrangement{{ui->groupBox_25, 4, 1, 1, 2},
                                            {ui->groupBox_22, 6, 1, 1, 2}}});
    // Circuit parameters: the amplifier's power below its caption.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_45,
                               {Arrangement{{ui->page_8_label_32, 6, 1, 1, 4}, {ui->PampPower, 7, 4}}});
    // PWM power: heatsinking and notes below the electrical parameters.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_40,
                               {Arrangement{{ui->groupBox_20, 0, 0, 1, 2},
                                            {ui->groupBox_23, 1, 0, 1, 2},
                                            {ui->PowerNotes, 2, 0, 1, 2},
                                            {ui->page_8_label_45, 3, 0, 1, 2}}});
    // PWM power: its buttons below the display range.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_42,
                               {Arrangement{{ui->ToPWMControl, 4, 1}, {ui->PWMTut, 4, 2}}});
    screenFit->foldWhereNarrow(ui->page_9, ui->page_9_grid,
                               {Arrangement{{ui->groupBox, 0, 0, 1, 2},
                                            {ui->P3outputTabs, 1, 0, 1, 2},
                                            {ui->groupBox_4, 2, 0, 1, 2}}});
    // PWM control's third step: hiding the blocks below the loop's figures; then the peaking's
    // frequency below the phase margin too.
    screenFit->foldWhereNarrow(ui->page_17, ui->page_17_grid_1,
                               {Arrangement{{ui->SConHideBlocks, 1, 0, 1, 7}},
                                Arrangement{{ui->page_17_label_6, 1, 2},
                                            {ui->SConFreqPeak, 1, 3},
                                            {ui->SConHideBlocks, 2, 0, 1, 7}}});
}
