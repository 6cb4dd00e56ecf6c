/*
 * Windows keeps one Window together with the Key and the test function it was made for. at()
 * reuses that window for an equal key by reopening the design saved when it was made, and
 * otherwise replaces it. beforeRow drops the window when another test function starts.
 */
#include "sharedwindow.h"

#include "app/window.h"
#include "examples/examplesdialog.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>

namespace sharedwindow {

Windows::Windows() = default;

Windows::~Windows() = default;

Window &Windows::at(const Key &key, const Make &make)
{
    // An equal key only restarts the kept window.
    if (window && key == kept) {
        restart();
        return *window;
    }
    drop();
    window = make();
    kept = key;
    // The test function is recorded so beforeRow can tell when a new function begins.
    function = QTest::currentTestFunction();
    // The new window is pointed at a file in the temporary folder and saved, so restart can reopen
    // that same starting design.
    startingDesign = folder.filePath(QStringLiteral("new window.kwd"));
    window->fileName = startingDesign;
    window->hasFileName = true;
    if (!window->saveEntries(false)) qWarning("the new window's design could not be kept");
    return *window;
}

void Windows::beforeRow()
{
    if (window && function != QTest::currentTestFunction()) drop();
}

void Windows::afterRow()
{
    if (!window) QApplication::setFont(QFont());
}

void Windows::drop()
{
    window.reset();
    QApplication::setFont(QFont());
}

void Windows::restart()
{
    Window &w = *window;
    // Open tutorial dialogs are closed before the design is reopened.
    for (Examples *tutorial : w.findChildren<Examples *>())
        tutorial->close();
    w.fileName = startingDesign;
    w.openFile();
    w.ui->actionMain_Menu->trigger();
    windowtest::settle();
}
} // namespace sharedwindow
