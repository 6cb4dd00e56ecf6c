// The bare form is built here alone: its generated set-up is the largest function the project
// has, and each form test calling it inline compiled it again.
#include "formtest.h"

#include "ui_mainwindow.h"

namespace formtest {

void setUp(Ui_MainWindow &ui, QMainWindow *window)
{
    ui.setupUi(window);
}

} // namespace formtest
