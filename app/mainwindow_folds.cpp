// Where the screen is narrower than a page's columns side by side (a large text size on a
// laptop), the page's side columns go below the rest, which the page scrolls down to.
#include "app/mainwindow.h"

#include "layout/screenfit.h"
#include "ui_mainwindow.h"

void MainWindow::foldPagesWhereNarrow()
{
    // A drawing wider than the screen scrolls sideways by itself, under texts and controls that
    // keep to the screen's width: PWM control's third step, and PWM power's load and filter where
    // they hold a matching network.
    screenfit::scrollSideways(ui->SControlSch);
    screenfit::scrollSideways(ui->FullFilter);
    screenfit::scrollSideways(ui->IHCPschematic);
    screenfit::scrollSideways(ui->StabSch);
    using pagefold::Arrangement;
    // The selectors: the part chosen, its sort and reset below the requirements; then the
    // acceptance below the requirements too.
    screenFit->foldWhereNarrow(ui->page_2, ui->page_2_grid,
                               {Arrangement{{"groupBox_42", 1, 0, 1, 2},
                                            {"selectorTable", 2, 0, 1, 3},
                                            {"page_2_label_footnote", 3, 0, 1, 3}},
                                Arrangement{{"groupBox_30", 1, 0, 1, 2},
                                            {"groupBox_42", 2, 0, 1, 2},
                                            {"selectorTable", 3, 0, 1, 3},
                                            {"page_2_label_footnote", 4, 0, 1, 3}}});
    screenFit->foldWhereNarrow(ui->page_7, ui->page_7_grid,
                               {Arrangement{{"groupBox_43", 1, 0, 1, 2},
                                            {"pwmTable", 2, 0, 1, 3}},
                                Arrangement{{"groupBox_32", 1, 0, 1, 2},
                                            {"groupBox_43", 2, 0, 1, 2},
                                            {"pwmTable", 3, 0, 1, 3}}});
    // The SOA page: its displays and notes below the inputs.
    screenFit->foldWhereNarrow(ui->SOApage, ui->SOApage_grid,
                               {Arrangement{{"groupBox_19", 0, 0},
                                            {"SOAdisplayTab", 1, 0},
                                            {"notes", 2, 0}}});
    // The Howland pump: the notes below the sweep; then the inputs below the schematic too.
    screenFit->foldWhereNarrow(ui->page_3, ui->page_3_grid,
                               {Arrangement{{"page_3_notesColumn", 4, 1, 1, 3}},
                                Arrangement{{"IHCPschematicScroll", 0, 1, 1, 3},
                                            {"page_3_groupBox_inputs", 1, 1, 1, 3},
                                            {"page_3_label_errors", 2, 1, 1, 3},
                                            {"IHCPimportSOA", 3, 2},
                                            {"IHCPexportSOA", 3, 3},
                                            {"IHCPbode", 4, 1, 1, 3},
                                            {"IHCPsweepButton", 5, 1, 1, 3},
                                            {"page_3_notesColumn", 6, 1, 1, 3}}});
    // Stability: the automatic compensation below the slider; then the part and the tutorials
    // above the schematic and plots, the results below.
    screenFit->foldWhereNarrow(ui->page_4, ui->page_4_schematicGrid,
                               {Arrangement{{"StabAuto", 3, 2}, {"page_4_label_note", 4, 0, 1, 4}}});
    screenFit->foldWhereNarrow(ui->page_4, ui->page_4_grid,
                               {Arrangement{{"AmpSelectorStab", 0, 0},
                                            {"StabTutorial", 0, 1},
                                            {"StabilityTab", 1, 0, 1, 2},
                                            {"StabilityTabOutput", 2, 0, 1, 2}}});
    // The Bode plot generator: its chart below the gain table.
    screenFit->foldWhereNarrow(ui->page_5, ui->page_5_grid,
                               {Arrangement{{"demoPlot", 3, 0, 1, 4}}});
    // Heatsinks: the heatsink's picture beside its name, sort and forced-air fields, below the
    // chart; then the tolerance above the picture too; then all of these and the size
    // constraints one below the other.
    const Arrangement sideBelow{{"HSimage", 13, 0, 4, 6},
                                {"HSName", 13, 7, 1, 3},
                                {"HSsortPrice", 14, 7, 1, 3},
                                {"HSreset", 15, 7, 1, 3},
                                {"HSfluidCheckBox", 16, 7, 1, 3}};
    screenFit->foldWhereNarrow(
        ui->page_6, ui->page_6_grid,
        {sideBelow,
         sideBelow + Arrangement{{"page_6_groupBox_tolerance", 13, 0, 1, 6},
                                 {"HSimage", 14, 0, 3, 6}},
         Arrangement{{"HSconstCheckBox", 13, 0, 1, 10},
                     {"page_6_groupBox_tolerance", 14, 0, 1, 10},
                     {"HSName", 15, 0, 1, 10},
                     {"HSimage", 16, 0, 1, 10},
                     {"HSsortPrice", 17, 0, 1, 10},
                     {"HSreset", 18, 0, 1, 10},
                     {"HSfluidCheckBox", 19, 0, 1, 10}}});
    // Filter design: the filter type below the output type; the ripple figures below the
    // display choice and the buttons beside it; then the output and filter types and the
    // schematic below the fields too, the buttons below the filter type and the display choice
    // as wide as the output type (spanning fewer of its columns, it would widen them all); then
    // the filter type in a row of its own. Its ripple figures first put the leg capacitance
    // below the ripple voltage, then the ripple current between them.
    screenFit->foldWhereNarrow(ui->page_11, ui->gridLayout_34,
                               {Arrangement{{"ClegLabel", 1, 0}, {"Cleg", 1, 1}},
                                Arrangement{{"page_11_label_24", 1, 0},
                                            {"FilterIrip", 1, 1},
                                            {"ClegLabel", 2, 0},
                                            {"Cleg", 2, 1}}});
    const Arrangement typesBelow{{"groupBox_13", 1, 4, 1, 7},
                                 {"filterPlot", 2, 4, 3, 7},
                                 {"groupBox_15", 6, 0, 2, 2},
                                 {"loadFilterToPower", 6, 2, 1, 2},
                                 {"PWMTutFilter", 7, 2, 1, 2},
                                 {"groupBox_17", 8, 0, 1, 11}};
    const Arrangement allBelow =
        typesBelow + Arrangement{{"filterStack", 0, 0, 1, 11},   {"groupBox_14", 1, 0, 1, 4},
                                 {"groupBox_13", 1, 4, 1, 7},    {"filterPlot", 2, 0, 3, 11},
                                 {"loadFilterToPower", 6, 4, 1, 7}, {"PWMTutFilter", 7, 4, 1, 7},
                                 {"groupBox_15", 6, 0, 2, 4}};
    screenFit->foldWhereNarrow(
        ui->page_11, ui->gridLayout_29,
        {typesBelow, allBelow,
         allBelow + Arrangement{{"groupBox_14", 1, 0, 1, 11},
                                {"groupBox_13", 2, 0, 1, 11},
                                {"filterPlot", 3, 0, 2, 11}}});
    // The PWM control design's second step: the output voltages below the supply and switching
    // fields, and the notes and buttons below them.
    screenFit->foldWhereNarrow(ui->page_16, ui->page_16_grid,
                               {Arrangement{{"page_16_groupBox_3", 7, 2, 1, 2},
                                            {"SConNotes", 8, 2, 1, 2},
                                            {"toPWMPower_2", 10, 2},
                                            {"ImportFromPWMPower", 10, 3}}});
    // PWM power's load and filter: the matching network and extended load below the import.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_37,
                               {Arrangement{{"AutoMN", 2, 0}, {"ExtendedLoad", 2, 2, 1, 2}}});
    // PWM power's parasitics: each part's second equation below its first, its buttons beside
    // that; then the buttons below the part's name. Its advanced options: the output details
    // below the other two columns; then the output type too. Its circuit parameters: the
    // amplifier's power below its caption. Each is tried before the page's own fold, which a
    // tab that fits by its own fold then needs no more.
    const Arrangement secondBelow{
        {"page_8_label_7", 3, 3},        {"LEPCC", 3, 4},           {"page_8_label_8", 3, 5},
        {"LEPCB", 3, 6},                 {"page_8_label_9", 3, 7},  {"UseLParasitics", 2, 9},
        {"ZeroLParasitics", 2, 10},      {"page_8_label_10", 4, 0, 1, 2},
        {"page_8_label_11", 4, 3},       {"PESRC", 4, 4},           {"page_8_label_12", 4, 5},
        {"PESRB", 4, 6},                 {"page_8_label_13", 4, 7}, {"page_8_label_14", 5, 3},
        {"PESLC", 5, 4},                 {"page_8_label_15", 5, 5}, {"PESLB", 5, 6},
        {"page_8_label_16", 5, 7},       {"UsePParasitcs", 4, 9},   {"ZeroPParasitics", 4, 10},
        {"page_8_label_17", 6, 0, 1, 2}, {"page_8_label_18", 6, 3}, {"EESRC", 6, 4},
        {"page_8_label_19", 6, 5},       {"EESRB", 6, 6},           {"page_8_label_20", 6, 7},
        {"page_8_label_21", 7, 3},       {"EESLC", 7, 4},           {"page_8_label_22", 7, 5},
        {"EESLB", 7, 6},                 {"page_8_label_23", 7, 7}, {"UseEParasitics", 6, 9},
        {"ZeroEParasitics", 6, 10},      {"page_8_label_24", 8, 0, 1, 17}};
    screenFit->foldWhereNarrow(
        ui->page_8, ui->gridLayout_39,
        {secondBelow,
         secondBelow + Arrangement{{"UseLParasitics", 3, 0}, {"ZeroLParasitics", 3, 1},
                                   {"UsePParasitcs", 5, 0},  {"ZeroPParasitics", 5, 1},
                                   {"UseEParasitics", 7, 0}, {"ZeroEParasitics", 7, 1}}});
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_41,
                               {Arrangement{{"groupBox_22", 4, 1, 1, 2}},
                                Arrangement{{"groupBox_25", 4, 1, 1, 2},
                                            {"groupBox_22", 6, 1, 1, 2}}});
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_45,
                               {Arrangement{{"page_8_label_32", 6, 1, 1, 4}, {"PampPower", 7, 4}}});
    // PWM power: the heatsinking and notes below the electrical parameters.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_40,
                               {Arrangement{{"groupBox_20", 0, 0, 1, 2},
                                            {"groupBox_23", 1, 0, 1, 2},
                                            {"PowerNotes", 2, 0, 1, 2},
                                            {"page_8_label_45", 3, 0, 1, 2}}});
    // PWM power: the buttons to PWM control and to the tutorial below the display range.
    screenFit->foldWhereNarrow(ui->page_8, ui->gridLayout_42,
                               {Arrangement{{"ToPWMControl", 4, 1}, {"PWMTut", 4, 2}}});
    // The three-phase drive: the waveforms below the motor's fields and results.
    screenFit->foldWhereNarrow(ui->page_9, ui->page_9_grid,
                               {Arrangement{{"groupBox", 0, 0, 1, 2},
                                            {"P3outputTabs", 1, 0, 1, 2},
                                            {"groupBox_4", 2, 0, 1, 2}}});
    // PWM control's third step: the choice to hide the circuit blocks below the loop's figures;
    // then the frequency of the peaking below the phase margin too.
    screenFit->foldWhereNarrow(ui->page_17, ui->page_17_grid_1,
                               {Arrangement{{"SConHideBlocks", 1, 0, 1, 7}},
                                Arrangement{{"page_17_label_6", 1, 2},
                                            {"SConFreqPeak", 1, 3},
                                            {"SConHideBlocks", 2, 0, 1, 7}}});
}
