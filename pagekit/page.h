#pragma once
// A page of the window. It owns its widgets of the form, its inputs, its state, its plots and its
// refresh, and reaches the rest through the context the shell hands it. The shell knows a page
// only as this class: what every page answers to the passes that concern them all (start-up, a
// design file, a worked example, the question before a design is replaced). See
// docs/developers.md for how a page is added.

#include <QObject>
#include <QVector>

class InputGroup;
class PageContext;
class QWidget;
class Ui_MainWindow;

namespace designfile {
struct DesignMembers;
}
namespace examples {
struct Example;
}

class Page : public QObject
{
    Q_OBJECT

public:
    Page(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    // Once every page is made and the part lists fill the combo boxes: the page's defaults and
    // its first computation. Its inputs recompute the page once started (inputGroups()).
    virtual void start() {}
    // The groups of inputs that recompute the page, started by the shell once every page has
    // computed.
    virtual QVector<InputGroup *> inputGroups() { return {}; }
    // Recomputes what the page shows from its inputs, as its home button does before showing it.
    virtual void refresh() {}

    // The values design files store for this page that no widget holds, by key.
    virtual void addDesignMembers(designfile::DesignMembers &) {}
    // Whether the value of `key` does more than being stored (a part's reset, a plot set up
    // anew); afterDesignValue does that more once later keys cannot tell the difference.
    virtual bool followsDesignValue(const QString &) const { return false; }
    virtual void afterDesignValue(const QString &) {}
    // A design file has set every value: the page computes afresh.
    virtual void afterDesignOpened() {}

    // Sets the page up for worked example `e` when it is one of the page's, and computes it.
    virtual bool applyExample(const examples::Example &) { return false; }

    // Inputs typed that the page has not computed yet (its figures are of other inputs): a
    // change a save would keep though the design-modified flag may not show it.
    virtual bool holdsUncomputedInputs() const { return false; }
    // A computation runs that lets events through (its progress dialog): the design cannot be
    // saved or replaced meanwhile.
    virtual bool isComputing() const { return false; }

protected:
    Ui_MainWindow *const ui;
    PageContext &ctx;
};
