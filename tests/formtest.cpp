/*
 * Builds the main window form into a new QMainWindow and offers lookups on the built widgets:
 * which grid cell holds a widget and which label shows a given caption. BuiltForm owns the window
 * and the Ui object; build replaces both, drop releases both.
 */
#include "formtest.h"

namespace formtest {

void setUp(Ui_MainWindow &ui, QMainWindow *window)
{
    formbuild::build(ui, *window);
}

void BuiltForm::build()
{
    w.reset(new QMainWindow);
    ui.reset(new Ui_MainWindow);
    setUp(*ui, w.get());
}

void BuiltForm::drop()
{
    // The Ui object, whose pointers lead into the window's widgets, is let go before the window.
    ui.reset();
    w.reset();
}

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

bool holds(QLayout *layout, QWidget *w)
{
    // Searches nested layouts depth first; items that are not layouts give null and stop there.
    if (!layout) return false;
    if (layout->indexOf(w) >= 0) return true;
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i)->layout(), w)) return true;
    return false;
}

Cell cellIn(const QGridLayout *grid, QWidget *w)
{
    Cell c;
    if (!grid || !w) return c;
    // The first item holding w, directly or in a nested layout, gives the position; if none does,
    // the default Cell comes back.
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *item = grid->itemAt(i);
        if (item->widget() == w || holds(item->layout(), w)) {
            grid->getItemPosition(i, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
            break;
        }
    }
    return c;
}

Cell cellOf(QWidget *w)
{
    // Only a parent whose layout is a QGridLayout is searched.
    return cellIn(w && w->parentWidget() ? qobject_cast<QGridLayout *>(w->parentWidget()->layout())
                                         : nullptr,
                  w);
}

QLabel *captionIn(QWidget *container, const QString &within, const QString &text)
{
    if (!container) return nullptr;
    QLabel *found = nullptr;
    // A caption found twice is ambiguous: a warning is logged and null returned, as when none
    // matches.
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
