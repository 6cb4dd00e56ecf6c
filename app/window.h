#pragma once

#include "catalog/partlists.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <memory>

class QStringList;
class Ui_MainWindow;
class Examples;

// The window as the program's start, its tools and its tests reach it: the form, the design's
// state they read or set, and the shell's entry points they call. The shell itself (app/
// mainwindow.h) is app/'s own, so that a change of it rebuilds app/ and not every test.
class Window : public QMainWindow
{
public:
    Ui_MainWindow *ui = nullptr;

    // The catalog, in table order, which the pages reach through their context.
    catalog::PartLists partLists;
    // Refills the eight part combo boxes from the lists, keeping each one's part where the
    // new list still holds it.
    virtual void fillAllDropDownMenus() = 0;

    // Unsaved changes: set by every page refresh, cleared by construction, saving and opening.
    bool designModified = false;
    // The design as the start, the last save or the last opening left it (designContent): a
    // refresh that changed nothing a save would keep leaves nothing to ask about.
    QByteArray designAsKept;
    QString fileName;
    bool hasFileName = false;

    // Writes the design to fileName (asking for a path when saveAs is set or no file is
    // current); true once the whole file is safely on disk.
    virtual bool saveEntries(bool saveAs) = 0;
    // Asks for a design file and opens it.
    virtual void loadEntries() = 0;
    // Opens the design file that fileName names.
    virtual void openFile() = 0;
    // The older key SOAprevTab of design files of releases before 7; read only by their key
    // tabWidget.
    int SOAprevTab = 0;
    // The start-up's share: the first argument after the program is a design file to open.
    virtual void openCommandLineFile(const QStringList &arguments) = 0;

    // The newest examples dialog; null until the first tutorial start. Earlier dialogs stay
    // alive, shown or hidden, until the window goes.
    Examples *exampleDialog = nullptr;
    virtual void openExDia(int exNum) = 0;
    virtual void loadExample(int exNumber) = 0;
    // Writes worked example exNum into its page and recomputes that page.
    virtual void displayExample(int exNum) = 0;

protected:
    explicit Window(QWidget *parent) : QMainWindow(parent) {}
};

// The program's window, the shell with its pages, built and laid out for the desktop's font.
std::unique_ptr<Window> makeMainWindow(QWidget *parent = nullptr);
