#pragma once

#include "pwmpower/powerpage.h"
#include "pwmpower/pwmnetwork.h"

class MainWindow;

// The power page's state as its analyses read it, for the MainWindow members of this folder.
namespace pwmpower {

// The window's value triples and load mode, with the order spin box and filter-type buttons.
Network readPowerNetwork(const MainWindow &w);

// Everything the page computes from, read once: the network, the fields (each
// numeric one read with parseLineEdit, red when unreadable or when its value is impossible for
// it: a negative frequency, ambient below absolute zero) and the chart's choice and bounds.
// `part` is the one ampSelectorPower names.
PowerPageInput readPowerPage(const MainWindow &w, const pwm &part);

} // namespace pwmpower
