#pragma once

// A wheel turned over a page scrolls the page. A part list, spin box or slider that the user has
// not clicked or tabbed into leaves the wheel to the widgets around it, up to its page's scroll
// area, rather than switching the part as the page scrolls past it; the wheel no longer gives
// such a widget the focus. One watch on the application covers every such widget, the dialogs'
// too, from the moment it is first laid out.
namespace wheelguard {

// Starts the watch; once for the program, however often it is called.
void leaveWheelToPages();

} // namespace wheelguard
