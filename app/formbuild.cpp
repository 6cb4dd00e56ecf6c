// The code uic generates from forms/mainwindow.ui sets some twelve hundred texts in one
// function. It is compiled here alone, once, so that the window's own code around it is not
// held to what a compiler and a debugger can follow of a function that large.
#include "app/formbuild.h"

#include "ui_mainwindow.h"

namespace formbuild {

void build(Ui_MainWindow &ui, QMainWindow &window)
{
    ui.setupUi(&window);
}

} // namespace formbuild
