#pragma once
// The free schematic editor page: tools, snapping, wire drawing, dragging, flipping, editing and
// deleting the items of schematic/ on the canvas `sch`.

#include "pagekit/page.h"

#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

class KeptPlot;
class QCPAbstractItem;
class QMouseEvent;
class QShortcut;
class SchGridTicker;

class SchematicEditorPage : public Page
{
    Q_OBJECT

public:
    SchematicEditorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override { setupSch(); }

    void setupSch();
    void setSchTickVector();
    // The editor's tools, by button or key; each first ends the tool before it. They create
    // nothing while another page shows.
    void placeResistor();
    void placeCapacitor();
    void placeInductor();
    void placeWire();
    void placeAmplifier();
    void exitSchMode();
    void onMousePress(QMouseEvent *event);
    void onMouseMove(QMouseEvent *event);
    void onMouseRelease(QMouseEvent *event);
    void regMousePress(KeptPlot *plot, QMouseEvent *event, QCPAbstractItem *item);
    void regMouseMove(KeptPlot *plot, QMouseEvent *event);
    void regMouseRelease(KeptPlot *plot, QMouseEvent *event);
    void wireMousePress(KeptPlot *plot, QMouseEvent *event, QCPAbstractItem *item);
    // Kept as the wire mode's named move handler; the editor's move dispatch is wireDragTo.
    void wireMouseMove(KeptPlot *plot, QMouseEvent *event);
    void wireDragTo(KeptPlot *plot, QMouseEvent *event);
    bool isComponent2(QCPAbstractItem *item);

    // The item following the pointer. Guarded, because the user can delete it (edit dialog,
    // right press on a wire) while a handler still holds it. Tests read these three.
    QPointer<QCPAbstractItem> currentSchItem;
    int schGridStep = 200; // plot units
    bool wireMode = false;

private:
    void on_snapBox_currentIndexChanged(int index);
    void on_capButton_clicked();
    void on_resButton_clicked();
    void on_SchGridBox_toggled(bool checked);
    void on_wireButton_clicked();
    void on_ampButton_clicked();

    // Whether the editor's page is the one the window shows.
    bool isShown() const;
    QPointF schPointerCoords(KeptPlot *plot, QMouseEvent *event) const;
    // Tickers that place the editor's grid lines, shared with the axes.
    QSharedPointer<SchGridTicker> schXTicker;
    QSharedPointer<SchGridTicker> schYTicker;
    // Whether the wire tool set the cross cursor, so that only its own cursor is restored.
    bool schCursorOverridden = false;
    // Where the item being dragged stood when the drag began, so that a tool or Escape can put
    // it back; inactive while a new component is being placed.
    struct SchDragOrigin
    {
        bool active = false;
        bool horizontal = true;
        QPointF start, end, centre;
    } schDragOrigin;
    void rememberSchDragOrigin(QCPAbstractItem *item);
    void restoreSchDragOrigin(QCPAbstractItem *item);
    // The editor's keys, live only while its page shows.
    QVector<QShortcut *> schShortcuts;
};
