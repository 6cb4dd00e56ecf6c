#pragma once
// The Bode plot generator page: open- and closed-loop gains typed per decade, drawn as typed, and
// the drawing saved as a picture.

#include "pagekit/page.h"

class BodeGeneratorPage : public Page
{
    Q_OBJECT

public:
    BodeGeneratorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override { setupDemoPlot(); }

    // Axes, title and legend once, then the first drawing.
    void setupDemoPlot();
    // Both curves from the gains as the fields hold them.
    void refreshDemoPlot();

private:
    void on_refreshDemoButton_clicked();
    void on_demoSaveButton_clicked();
};
