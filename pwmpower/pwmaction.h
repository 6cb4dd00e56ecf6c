#pragma once
// The one message the PWM pages (filter, power, control) show about what a hand-over between
// them or the automatic matching network could not do.

class QString;
class QWidget;

namespace pwmpower {

// Told once as it happens (a part the receiving page does not offer, a load without
// resistance), not modal to the program: a walk or a test goes on behind. The notes say what
// the design says; a saved design does not record how its values came to a page, so such a note
// would differ from the same design reopened.
void tellPwmAction(QWidget *parent, const QString &title, const QString &text);

} // namespace pwmpower
