// The schematic editor's two mouse modes on its canvas: the regular one picks up, drags, flips,
// edits and deletes items; the wire tool's draws wires.
#include "schematic/schematiceditorpage.h"

#include "layout/plotkeeper.h"
#include "schematic/component2.h"
#include "schematic/editorgeometry.h"
#include "schematic/wire.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QPointer>

// Converts the widget pixel position through each axis separately; the result is unsnapped, and
// callers snap it themselves where needed.
QPointF SchematicEditorPage::schPointerCoords(KeptPlot *plot, QMouseEvent *event) const
{
    const QPoint px = event->pos();
    return QPointF(plot->xAxis->pixelToCoord(px.x()), plot->yAxis->pixelToCoord(px.y()));
}

// --------------------------------------------------------------------------- regular mode

void SchematicEditorPage::regMousePress(KeptPlot *plot, QMouseEvent *event, QCPAbstractItem *item)
{
    // What the item is, decided once: the edit dialog below may destroy it.
    const bool itemIsComponent = isComponent2(item);
    const bool itemIsWire = isWireItem(item);
    // QPointer becomes null if the item is destroyed. The wire check below uses it instead of the
    // raw `item`.
    QPointer<QCPAbstractItem> guarded(item);

    if (event->button() == Qt::LeftButton) {
        if (itemIsComponent || itemIsWire) {
            // A component being placed stays new when the press drops it where it is.
            if (item != currentSchItem) rememberSchDragOrigin(item);
            currentSchItem = item;
            // Clearing the interactions stops range drag, so the following moves move the item
            // rather than pan the canvas. onMouseRelease sets the defaults back.
            plot->setInteractions(QCP::Interactions());
        }
    } else if (event->button() == Qt::RightButton) {
        // A held component is flipped on any right press, whatever lies under the pointer.
        if (isComponent2(currentSchItem)) {
            auto *c = static_cast<component2 *>(currentSchItem.data());
            c->horizontal = !c->horizontal;
            const QPointF centre = c->center->coords();
            // Re-applying the same centre through moveCenterTo is what redraws the item in its new
            // orientation; setting the flag alone draws nothing new.
            c->moveCenterTo(centre.x(), centre.y());
            plot->replot();
        } else if (itemIsComponent) {
            // The user may delete the component from the dialog: `item` is not used after it.
            static_cast<component2 *>(item)->editComponentDialog();
            plot->replot();
        }
        // This check runs independently of the branches above. So a right press on a wire while a
        // component is held both flips the component and deletes the wire.
        if (itemIsWire && guarded) {
            static_cast<wire *>(guarded.data())->removeComponent();
            plot->replot();
        }
    }
}

void SchematicEditorPage::regMouseMove(KeptPlot *plot, QMouseEvent *event)
{
    QCPAbstractItem *item = currentSchItem;
    if (!item) return;
    const QPointF p = schPointerCoords(plot, event);
    if (isComponent2(item)) {
        // Components follow the pointer by their centre, snapped on both axes to the current grid
        // step.
        static_cast<component2 *>(item)->moveCenterTo(schem::snapToGrid(p.x(), schGridStep),
                                                      schem::snapToGrid(p.y(), schGridStep));
        plot->replot();
    } else if (isWireItem(item)) {
        auto *w = static_cast<wire *>(item);
        // Wires instead move by a centre that schem::wireDragCentre derives from the old centre,
        // the pointer and the step.
        const QPointF c = schem::wireDragCentre(w->center->coords(), p, schGridStep);
        w->moveCenterTo(c.x(), c.y());
        plot->replot();
    }
}

void SchematicEditorPage::regMouseRelease(KeptPlot *plot, QMouseEvent *event)
{
    QCPAbstractItem *item = currentSchItem;
    if (event->button() != Qt::LeftButton || !(isComponent2(item) || isWireItem(item))) return;
    // The final move to the release point makes the last position count even if no move event came
    // after the press.
    regMouseMove(plot, event);
    currentSchItem = nullptr;
    // Clearing the origin makes the drop final: a later exitSchMode no longer restores the old
    // position.
    schDragOrigin.active = false;
    plot->replot();
}

void SchematicEditorPage::rememberSchDragOrigin(QCPAbstractItem *item)
{
    SchDragOrigin &o = schDragOrigin;
    o.active = true;
    if (isComponent2(item)) {
        const auto *c = static_cast<component2 *>(item);
        o.horizontal = c->horizontal;
        o.centre = c->center->coords();
    } else if (isWireItem(item)) {
        const auto *w = static_cast<wire *>(item);
        o.horizontal = w->horizontal;
        o.start = w->start->coords();
        o.end = w->end->coords();
    } else {
        // An item that is neither a component nor a wire leaves no drag active, so exitSchMode
        // will not try to restore it.
        o.active = false;
    }
}

// Reads only the fields rememberSchDragOrigin stored for that kind of item. Wires are restored by
// their two endpoints, components by their centre.
void SchematicEditorPage::restoreSchDragOrigin(QCPAbstractItem *item)
{
    const SchDragOrigin &o = schDragOrigin;
    if (isComponent2(item)) {
        auto *c = static_cast<component2 *>(item);
        c->horizontal = o.horizontal;
        c->moveCenterTo(o.centre.x(), o.centre.y());
    } else if (isWireItem(item)) {
        auto *w = static_cast<wire *>(item);
        w->horizontal = o.horizontal;
        w->moveStartTo(o.start.x(), o.start.y());
        w->moveEndTo(o.end.x(), o.end.y());
    }
}

// ------------------------------------------------------------------------------ wire mode

void SchematicEditorPage::wireMousePress(KeptPlot *plot, QMouseEvent *event, QCPAbstractItem *)
{
    QCPAbstractItem *current = currentSchItem;
    if (event->button() == Qt::LeftButton) {
        QPointF anchor;
        if (isWireItem(current)) {
            // While a wire is in progress, the next one starts at its end, so successive clicks
            // chain joined segments. The earlier wire stays on the canvas.
            anchor = static_cast<wire *>(current)->end->coords();
        } else {
            const QPointF p = schPointerCoords(plot, event);
            anchor = QPointF(schem::snapToGrid(p.x(), schGridStep),
                             schem::snapToGrid(p.y(), schGridStep));
        }
        auto *w = new wire(plot);
        currentSchItem = w;
        w->moveStartTo(anchor.x(), anchor.y());
        // The new wire starts at zero length; wireDragTo stretches it as the pointer moves.
        w->moveEndTo(anchor.x(), anchor.y());
        plot->replot();
        plot->setInteractions(QCP::Interactions());
    } else if (event->button() == Qt::RightButton) {
        if (isWireItem(current)) {
            // The right press drops only the wire in progress and keeps the tool on; a second
            // right press, with no wire held, leaves the tool.
            static_cast<wire *>(current)->removeComponent();
            currentSchItem = nullptr;
            plot->replot();
        } else {
            exitSchMode();
        }
    }
}

void SchematicEditorPage::wireMouseMove(KeptPlot *plot, QMouseEvent *event)
{
    // Only forwards to wireDragTo when a wire is held; with nothing held, pointer moves are
    // ignored.
    if (currentSchItem) wireDragTo(plot, event);
}

void SchematicEditorPage::wireDragTo(KeptPlot *plot, QMouseEvent *event)
{
    // Any held item that is not a wire is left untouched in wire mode.
    if (!isWireItem(currentSchItem)) return;
    auto *w = static_cast<wire *>(currentSchItem.data());
    const QPointF s = w->start->coords();
    const schem::WireTarget t =
        schem::wireModeTarget(s, schPointerCoords(plot, event), schGridStep);
    // The orientation comes from schem::wireModeTarget, together with the end point, for the fixed
    // start `s`.
    w->horizontal = t.horizontal;
    const QPointF c = w->center->coords();
    w->moveCenterTo(c.x(), c.y());
    // The start is set back to the saved `s` after the centre move, so the wire's anchor stays
    // where the press put it, and only the end follows the pointer.
    w->moveStartTo(s.x(), s.y());
    w->moveEndTo(t.end.x(), t.end.y());
    plot->replot();
}
