#pragma once
// One window per font and screen, made once and walked by every row that asks for that pair, in
// place of a new window per row: a whole MainWindow is the dearest thing a test makes. Each row
// starts where a user with a new window would: the design the window had when it was new,
// opened as a user opens a file, the tutorials closed, the home page shown.

#include "app/mainwindow.h"
#include "examples/examplesdialog.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

namespace sharedwindow {

// What a window is made for: the application font's size, the screen or window size, and what
// else a test tells its windows apart by (a route, a first size from the Font menu).
struct Key
{
    int points = 0;
    QSize size;
    int variant = 0;
    bool operator==(const Key &o) const
    {
        return std::tie(points, variant) == std::tie(o.points, o.variant) && size == o.size;
    }
};

// One window is kept at a time: the application font is every window's, so a second window at
// another size would change the first one's texts under it. Rows that share a key best stand
// together.
class Windows
{
public:
    using Make = std::function<std::unique_ptr<MainWindow>()>;

    // The window kept for `key`, started afresh; or, when none is kept for it, a new one from
    // `make`, whose design is kept to start the next rows from.
    MainWindow &at(const Key &key, const Make &make)
    {
        if (window && key == kept) {
            restart();
            return *window;
        }
        drop();
        window = make();
        kept = key;
        function = QTest::currentTestFunction();
        startingDesign = folder.filePath(QStringLiteral("new window.kwd"));
        window->fileName = startingDesign;
        window->hasFileName = true;
        if (!window->saveEntries(false)) qWarning("the new window's design could not be kept");
        return *window;
    }

    // Before each row: a window kept for another test function goes, with its font.
    void beforeRow()
    {
        if (window && function != QTest::currentTestFunction()) drop();
    }

    // After each row: with no window kept, the application font is the platform's again.
    void afterRow()
    {
        if (!window) QApplication::setFont(QFont());
    }

    // A window that has been where a new one has not (the Font menu, which cannot give back the
    // desktop's font) goes: the next row gets a new one.
    void spend() { drop(); }

    // The window goes, and the application font is the platform's again.
    void drop()
    {
        window.reset();
        QApplication::setFont(QFont());
    }

private:
    void restart()
    {
        MainWindow &w = *window;
        for (Examples *tutorial : w.findChildren<Examples *>())
            tutorial->close();
        w.fileName = startingDesign;
        w.openFile();
        w.ui->actionMain_Menu->trigger();
        windowtest::settle();
    }

    QTemporaryDir folder;
    QString startingDesign;
    QByteArray function;
    std::unique_ptr<MainWindow> window;
    Key kept;
};

} // namespace sharedwindow
