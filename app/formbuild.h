#pragma once

class QMainWindow;
class Ui_MainWindow;

namespace formbuild {

// Builds the main form's widgets into window, as the form file describes them.
void build(Ui_MainWindow &ui, QMainWindow &window);

} // namespace formbuild
