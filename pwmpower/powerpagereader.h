#pragma once

#include "pwmpower/poweranalysis.h"
#include "pwmpower/pwmnetwork.h"

#include <QString>

class Ui_MainWindow;

// The power page's state as its analyses read it.
namespace pwmpower {

// The network's parts as the page keeps them, typed (value, parasitic resistance, parasitic C
// or L), and its load mode.
struct NetworkTexts
{
    const QString *P[6] = {};
    const QString *MN = nullptr;
    const QString *L[5] = {};
    bool extendedLoad = false;
};

// The parts and load mode, with the page's order spin box and filter-type buttons.
Network readPowerNetwork(const Ui_MainWindow &ui, const NetworkTexts &texts);

// Everything the page computes from, read once: the network, the fields (each
// numeric one read with parseLineEdit, red when unreadable or when its value is impossible for
// it: a negative frequency, ambient below absolute zero) and the chart's choice and bounds.
// `part` is the one ampSelectorPower names.
PowerPageInput readPowerPage(const Ui_MainWindow &ui, const Network &net, const pwm &part);

} // namespace pwmpower
