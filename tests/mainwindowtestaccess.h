#pragma once

// The window's members that only tests and benchmarks reach: hooks that stand in for a screen,
// and every page's groups of inputs. The program itself never goes through here. The
// three-phase page's are in threephasepagetestaccess.h. The shell's header is read by
// mainwindowtestaccess.cpp alone, so that a change of it rebuilds that file and not every test.
#include "app/window.h"
#include "pagekit/inputgroup.h"

#include <QRect>
#include <QStringList>
#include <QVector>

class MainWindowTestAccess
{
public:
    explicit MainWindowTestAccess(Window *window) : w(window) {}

    QVector<InputGroup *> pageInputGroups();
    void fitToScreen(const QRect &available);
    QStringList foldedPages();

private:
    Window *w;
};

inline MainWindowTestAccess hooks(Window *window)
{
    return MainWindowTestAccess(window);
}
inline MainWindowTestAccess hooks(Window &window)
{
    return MainWindowTestAccess(&window);
}
// For a window held by a smart pointer.
template <class Pointer> MainWindowTestAccess hooks(const Pointer &window)
{
    return MainWindowTestAccess(&*window);
}
