#pragma once
// What the tests of the bare main window form share: the form built, UTF-8 literals and where a
// widget sits in a grid layout.

#include "app/formbuild.h"
#include "ui_mainwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <memory>

namespace formtest {

// setupUi, as the window's library compiles it once (each form test calling it inline would
// compile the largest function the project has again).
void setUp(Ui_MainWindow &ui, QMainWindow *window);

// The form built once for a test's rows to read; `find` names in the log what it misses.
struct BuiltForm
{
    std::unique_ptr<QMainWindow> w;
    std::unique_ptr<Ui_MainWindow> ui;

    void build();
    void drop();
    template <class T> T *find(const QString &name) const
    {
        T *t = w->findChild<T *>(name);
        if (!t) qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return t;
    }
};

QString u8(const char *s);

struct Cell
{
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Row, column, row span, column span: one value QCOMPARE prints in full.
    QList<int> list() const { return {row, column, rowSpan, columnSpan}; }
};

// Whether `layout` holds `w`, itself or in a layout nested in it.
bool holds(QLayout *layout, QWidget *w);

// The cell of `w` in `grid`, or of the layout nested in `grid` that holds it; row -1 when `w`
// is not in it.
Cell cellIn(const QGridLayout *grid, QWidget *w);

// The cell of `w` in the grid layout of its parent widget.
Cell cellOf(QWidget *w);

// The one label reading `text` inside `container` (named `within`, for the warning); null when
// there is none or more than one. Captions carry no object name of their own.
QLabel *captionIn(QWidget *container, const QString &within, const QString &text);

} // namespace formtest
