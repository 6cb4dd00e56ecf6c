#pragma once

// The window's members that only tests and benchmarks reach: hooks that stand in for a screen,
// and every page's groups of inputs. The program itself never goes through here. The
// three-phase page's are in threephasepagetestaccess.h.
#include "app/mainwindow.h"
#include "layout/screenfit.h"
#include "pagekit/inputgroup.h"

class MainWindowTestAccess
{
public:
    explicit MainWindowTestAccess(MainWindow *window) : w(window) {}

    QVector<InputGroup *> pageInputGroups() { return w->pageInputGroups(); }
    void fitToScreen(const QRect &available) { w->fitToScreen(available); }
    QStringList foldedPages() { return w->screenFit->foldedPages(); }

private:
    MainWindow *w;
};

inline MainWindowTestAccess hooks(MainWindow *window)
{
    return MainWindowTestAccess(window);
}
inline MainWindowTestAccess hooks(MainWindow &window)
{
    return MainWindowTestAccess(&window);
}
// For a window held by a smart pointer.
template <class Pointer> MainWindowTestAccess hooks(const Pointer &window)
{
    return MainWindowTestAccess(&*window);
}
