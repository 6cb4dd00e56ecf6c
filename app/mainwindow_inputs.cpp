// The pages' inputs as the shell starts them and the tests walk them: each page binds its own
// (pagekit/inputgroup.h) and lists them in Page::inputGroups.
#include "app/mainwindow.h"

#include "pagekit/inputgroup.h"
#include "pagekit/page.h"

void MainWindow::startPageInputs()
{
    for (InputGroup *group : pageInputGroups())
        group->start();
}

QVector<InputGroup *> MainWindow::pageInputGroups()
{
    // The selector, SOA and stability pages' groups keep the places their lists had in the
    // window: the walks of the tests pick inputs by their place here, and take the paths they
    // took before.
    const QVector<Page *> placed = {linearSelectorPage, switchingSelectorPage, soaPage,
                                    stabilityPage};
    QVector<InputGroup *> groups;
    for (Page *page : placed)
        groups += page->inputGroups();
    for (Page *page : pages)
        if (!placed.contains(page)) groups += page->inputGroups();
    return groups;
}
