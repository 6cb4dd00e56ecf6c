/*
 * Drives the main window as a user would and gathers a shown schematic's faults. Every step that
 * changes the window is followed by settle(), so the next step reads sizes from a finished layout.
 * schematicFaults shows the plot's tab and replots before running the plotcheck checks, so the
 * checks measure what is on screen.
 */
#include "schematicwindow.h"

#include "app/window.h"
#include "examples/examplesdialog.h"
#include "plotcheck.h"
#include "ui_examplesdialog.h"
#include "ui_mainwindow.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace schematicwindow {

std::unique_ptr<Window> windowAt(int points, const QSize &size)
{
    // The application font is set before the window is made, so its widgets are laid out in that
    // font from the start.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    auto w = makeMainWindow();
    w->show();
    settle();
    w->resize(size);
    settle();
    return w;
}

void nextToExample(Window &w, int n)
{
    w.ui->ExampleSelection->setCurrentIndex(1);
    QTest::mouseClick(w.ui->startTutorial, Qt::LeftButton);
    settle();
    QVERIFY(w.exampleDialog);
    // showDescription takes a zero-based step, so n - 1 shows the step before example n, and Next
    // then sets up example n.
    w.exampleDialog->showDescription(n - 1);
    QTest::mouseClick(w.exampleDialog->ui->nextButton, Qt::LeftButton);
    w.exampleDialog->close();
    settle();
}

void showTabOf(QWidget *w)
{
    // Walks up from w. Each ancestor that is a page in a QTabWidget's stack is made current, so
    // nested tab widgets all turn toward w.
    for (QWidget *child = w; child; child = child->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
    settle();
}

QStringList schematicFaults(QCustomPlot *plot)
{
    showTabOf(plot);
    // Replotted so the checks measure the current layout, not the one from before the tab was
    // shown.
    plot->replot();
    QStringList faults = plotcheck::textsOverDrawing(plot);
    faults << plotcheck::textsByAnotherSymbol(plot) << plotcheck::textsOnItems(plot)
           << plotcheck::framesCut(plot) << plotcheck::textsCut(plot);
    for (const QString &f : qAsConst(faults))
        qWarning().noquote() << f;
    return faults;
}

} // namespace schematicwindow
