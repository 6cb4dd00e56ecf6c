// The schematic editor page: its canvas and grid, its tools and their keys, and which mode a
// mouse event on the canvas goes to (the modes are in schematiceditormouse.cpp).
#include "schematic/schematiceditorpage.h"

#include "layout/plotkeeper.h"
#include "pagekit/pagemakers.h"
#include "schematic/ampsym.h"
#include "schematic/capacitor.h"
#include "schematic/component2.h"
#include "schematic/editorgeometry.h"
#include "schematic/resistor.h"
#include "schematic/schgridticker.h"
#include "schematic/wire.h"
#include "ui_mainwindow.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

namespace {

const QCP::Interactions schDefaultInteractions = QCP::iRangeDrag | QCP::iRangeZoom;

} // namespace

Page *makeSchematicEditorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new SchematicEditorPage(ui, ctx, parent);
}

SchematicEditorPage::SchematicEditorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    connect(ui->snapBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SchematicEditorPage::on_snapBox_currentIndexChanged);
    connect(ui->capButton, &QToolButton::clicked, this, &SchematicEditorPage::on_capButton_clicked);
    connect(ui->resButton, &QToolButton::clicked, this, &SchematicEditorPage::on_resButton_clicked);
    connect(ui->SchGridBox, &QCheckBox::toggled, this, &SchematicEditorPage::on_SchGridBox_toggled);
    connect(ui->wireButton, &QToolButton::clicked, this,
            &SchematicEditorPage::on_wireButton_clicked);
    connect(ui->ampButton, &QToolButton::clicked, this, &SchematicEditorPage::on_ampButton_clicked);
}

void SchematicEditorPage::setupSch()
{
    KeptPlot *plot = ui->sch;
    const int step = ui->snapBox->currentText().toInt();
    if (step > 0) schGridStep = step;
    currentSchItem = nullptr;
    wireMode = false;

    plot->setInteractions(schDefaultInteractions);
    connect(plot, &QCustomPlot::mousePress, this, &SchematicEditorPage::onMousePress);
    connect(plot, &QCustomPlot::mouseMove, this, &SchematicEditorPage::onMouseMove);
    connect(plot, &QCustomPlot::mouseRelease, this, &SchematicEditorPage::onMouseRelease);

    const struct
    {
        Qt::Key key;
        void (SchematicEditorPage::*slot)();
    } shortcuts[] = {{Qt::Key_R, &SchematicEditorPage::placeResistor},
                     {Qt::Key_C, &SchematicEditorPage::placeCapacitor},
                     {Qt::Key_L, &SchematicEditorPage::placeInductor},
                     {Qt::Key_W, &SchematicEditorPage::placeWire},
                     {Qt::Key_Escape, &SchematicEditorPage::exitSchMode}};
    // The window's keys, switched on and off with the page below.
    QWidget *window = ui->Page->window();
    for (const auto &s : shortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(s.key), window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, s.slot);
        schShortcuts << shortcut;
    }
    // Plain letters are what the user types into the other pages' fields and lists; there the
    // keys must reach the widget, not the editor.
    auto enableShortcuts = [this](int page) {
        for (QShortcut *shortcut : qAsConst(schShortcuts))
            shortcut->setEnabled(ui->Page->widget(page) == ui->page_35);
    };
    enableShortcuts(ui->Page->currentIndex());
    connect(ui->Page, &QStackedWidget::currentChanged, this, enableShortcuts);

    // The axes show nothing but their grid lines, one every grid step.
    schXTicker.reset(new SchGridTicker);
    schYTicker.reset(new SchGridTicker);
    const QSharedPointer<SchGridTicker> tickers[] = {schXTicker, schYTicker};
    QCPAxis *axes[] = {plot->xAxis, plot->yAxis};
    for (int i = 0; i < 2; ++i) {
        QCPAxis *axis = axes[i];
        axis->setTicker(tickers[i]);
        axis->setTicks(false);
        axis->setTickLabels(false);
        axis->setBasePen(QPen(Qt::white));
        axis->grid()->setZeroLinePen(axis->grid()->subGridPen());
    }
    setSchTickVector();

    plot->xAxis->setRange(0, 6000);
    // One unit is as tall as it is wide, so the grid is square and symbols keep their shape.
    // The y range follows from the canvas's size in pixels, about its centre, at each size the
    // canvas is laid out at: first once the window is built (while it is, the canvas has no
    // size), then whenever the window is resized.
    auto keepSquare = [plot, laidOut = std::make_shared<QSize>()] {
        const QSize size = plot->axisRect()->size();
        if (size.isEmpty() || size == *laidOut) return;
        *laidOut = size;
        plot->yAxis->setScaleRatio(plot->xAxis, 1.0);
        plot->replot(QCustomPlot::rpQueuedReplot);
    };
    connect(plot, &QCustomPlot::afterLayout, this, keepSquare);
    keepSquare();
    plot->replot();
}

void SchematicEditorPage::setSchTickVector()
{
    if (schXTicker) schXTicker->setStep(schGridStep);
    if (schYTicker) schYTicker->setStep(schGridStep);
}

bool SchematicEditorPage::isShown() const
{
    return ui->Page->currentWidget() == ui->page_35;
}

bool SchematicEditorPage::isComponent2(QCPAbstractItem *item)
{
    if (!item) return false;
    const QMetaObject *mo = item->metaObject();
    return mo == &component2::staticMetaObject || mo == &resistor::staticMetaObject ||
           mo == &capacitor::staticMetaObject;
}

// ------------------------------------------------------------------------------------ tools

void SchematicEditorPage::placeResistor()
{
    exitSchMode();
    if (!isShown()) return;
    currentSchItem = new resistor(ui->sch);
}

void SchematicEditorPage::placeCapacitor()
{
    exitSchMode();
    if (!isShown()) return;
    currentSchItem = new capacitor(ui->sch);
}

void SchematicEditorPage::placeAmplifier()
{
    exitSchMode();
    if (!isShown()) return;
    // The editor cannot move an amplifier afterwards: it must land where the user sees it, and
    // not hide under one placed before.
    KeptPlot *plot = ui->sch;
    QVector<QPointF> taken;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *other = qobject_cast<ampSym *>(plot->item(i))) taken << other->center->coords();
    const QCPRange x = plot->xAxis->range();
    const QCPRange y = plot->yAxis->range();
    const QPointF c = schem::amplifierPlacement(
        QRectF(QPointF(x.lower, y.lower), QPointF(x.upper, y.upper)), schGridStep, taken);
    auto *amplifier = new ampSym(plot);
    amplifier->moveCenterTo(c.x(), c.y());
    currentSchItem = amplifier;
}

void SchematicEditorPage::placeInductor()
{
    // There is no inductor item: the key only ends the current tool.
    exitSchMode();
}

void SchematicEditorPage::placeWire()
{
    exitSchMode();
    if (!isShown()) return;
    wireMode = true;
    QApplication::setOverrideCursor(Qt::CrossCursor);
    schCursorOverridden = true;
    QApplication::processEvents();
}

void SchematicEditorPage::exitSchMode()
{
    QCPAbstractItem *item = currentSchItem;
    if (schDragOrigin.active && !wireMode)
        restoreSchDragOrigin(item); // a drag is cancelled, not the item it moves
    else if (isComponent2(item))
        static_cast<component2 *>(item)->removeComponent();
    else if (wireMode && isWireItem(item))
        static_cast<wire *>(item)->removeComponent();
    schDragOrigin.active = false;
    wireMode = false;
    currentSchItem = nullptr;
    // Only the wire tool's own cursor: another part of the program may hold one underneath.
    if (schCursorOverridden) {
        QApplication::restoreOverrideCursor();
        schCursorOverridden = false;
    }
    ui->sch->replot();
}

void SchematicEditorPage::on_resButton_clicked()
{
    placeResistor();
}

void SchematicEditorPage::on_capButton_clicked()
{
    placeCapacitor();
}

void SchematicEditorPage::on_wireButton_clicked()
{
    placeWire();
}

void SchematicEditorPage::on_ampButton_clicked()
{
    placeAmplifier();
}

void SchematicEditorPage::on_snapBox_currentIndexChanged(int index)
{
    const int step = ui->snapBox->itemText(index).toInt();
    // The combo holds positive steps only; anything else would divide by zero when snapping.
    if (step > 0) schGridStep = step;
    setSchTickVector();
    ui->sch->replot();
}

void SchematicEditorPage::on_SchGridBox_toggled(bool checked)
{
    ui->sch->xAxis->setVisible(checked);
    ui->sch->yAxis->setVisible(checked);
    ui->sch->replot();
}

// ------------------------------------------------------------------------------ dispatching

void SchematicEditorPage::onMousePress(QMouseEvent *event)
{
    KeptPlot *plot = ui->sch;
    QCPAbstractItem *item = plot->itemAt(QPointF(event->pos()), false);
    if (wireMode)
        wireMousePress(plot, event, item);
    else
        regMousePress(plot, event, item);
}

void SchematicEditorPage::onMouseMove(QMouseEvent *event)
{
    if (!wireMode)
        regMouseMove(ui->sch, event);
    else if (currentSchItem)
        wireDragTo(ui->sch, event);
}

void SchematicEditorPage::onMouseRelease(QMouseEvent *event)
{
    if (!wireMode) regMouseRelease(ui->sch, event);
    ui->sch->setInteractions(schDefaultInteractions);
}

#include "moc_schematiceditorpage.cpp"
