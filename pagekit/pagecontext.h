#pragma once
// What the shell hands every page (pagekit/page.h): the part lists, the design's modified flag,
// the way to show a page of the form, and the other pages' hand-over ports. A page reaches
// nothing outside itself but through this.

#include <QVector>

class QObject;
class QString;
class QWidget;

namespace catalog {
class PartLists;
}

class PageContext
{
public:
    // The catalog, in table order; refilled when pre-released parts are switched in or out.
    virtual const catalog::PartLists &parts() const = 0;
    // The design differs from the one saved or opened: every refresh says so.
    virtual void markModified() = 0;
    // The question whether to save is open: a field it takes the focus from starts no long
    // computation.
    virtual bool savePromptOpen() const = 0;
    // Shows `formPage`, one of the pages of the window's stack, as its home button does.
    virtual void showPage(QWidget *formPage) = 0;
    // The window, parent of the dialogs and messages a page opens.
    virtual QWidget *dialogParent() = 0;
    // The design file's path, where a page's own file dialogs start; empty before the first.
    virtual QString designFileName() const = 0;

    // The page that offers `Port`, an interface one page gives the others (a hand-over of
    // values, the filter plant of the PWM pages), or null where no page does.
    template <class Port> Port *port() const
    {
        for (QObject *page : pageObjects())
            if (auto *found = dynamic_cast<Port *>(page)) return found;
        return nullptr;
    }

protected:
    ~PageContext() = default;
    virtual QVector<QObject *> pageObjects() const = 0;
};
