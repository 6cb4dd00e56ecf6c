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
inline void setUp(Ui_MainWindow &ui, QMainWindow *window)
{
    formbuild::build(ui, *window);
}

// The form built once for a test's rows to read; `find` names in the log what it misses.
struct BuiltForm
{
    std::unique_ptr<QMainWindow> w;
    std::unique_ptr<Ui_MainWindow> ui;

    void build()
    {
        w.reset(new QMainWindow);
        ui.reset(new Ui_MainWindow);
        setUp(*ui, w.get());
    }
    void drop()
    {
        ui.reset();
        w.reset();
    }
    template <class T> T *find(const QString &name) const
    {
        T *t = w->findChild<T *>(name);
        if (!t) qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return t;
    }
};

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

struct Cell
{
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Row, column, row span, column span: one value QCOMPARE prints in full.
    QList<int> list() const { return {row, column, rowSpan, columnSpan}; }
};

// Whether `layout` holds `w`, itself or in a layout nested in it.
inline bool holds(QLayout *layout, QWidget *w)
{
    if (!layout) return false;
    if (layout->indexOf(w) >= 0) return true;
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i)->layout(), w)) return true;
    return false;
}

// The cell of `w` in `grid`, or of the layout nested in `grid` that holds it; row -1 when `w`
// is not in it.
inline Cell cellIn(const QGridLayout *grid, QWidget *w)
{
    Cell c;
    if (!grid || !w) return c;
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *item = grid->itemAt(i);
        if (item->widget() == w || holds(item->layout(), w)) {
            grid->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
            break;
        }
    }
    return c;
}

// The cell of `w` in the grid layout of its parent widget.
inline Cell cellOf(QWidget *w)
{
    return cellIn(w && w->parentWidget() ? qobject_cast<QGridLayout *>(w->parentWidget()->layout())
                                         : nullptr,
                  w);
}

// The one label reading `text` inside `container` (named `within`, for the warning); null when
// there is none or more than one. Captions carry no object name of their own.
inline QLabel *captionIn(QWidget *container, const QString &within, const QString &text)
{
    if (!container) return nullptr;
    QLabel *found = nullptr;
    for (QLabel *l : container->findChildren<QLabel *>()) {
        if (l->text() != text) continue;
        if (found) {
            qWarning("caption %s is not unique in %s", qPrintable(text), qPrintable(within));
            return nullptr;
        }
        found = l;
    }
    return found;
}

} // namespace formtest
