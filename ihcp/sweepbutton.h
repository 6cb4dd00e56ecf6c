#pragma once
// The pump page's button that switches its plot between the Bode plot and the load sweep names
// the view it leads to. Its two names differ in width: were the button as wide as the one it
// shows, the page's columns, and all the page with them, would move at each switch.

#include <QStringList>

class QPushButton;

namespace ihcp {

// Keeps `button` at least as wide as the widest of `captions` at the font it has, now and after
// each change of its font.
void keepWidestCaption(QPushButton *button, const QStringList &captions);

} // namespace ihcp
