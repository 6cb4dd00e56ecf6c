#pragma once
// The PWM filter design page: the Butterworth order that brings the switching ripple down to
// what is allowed, the attenuation against frequency, the ladder drawn with its values, the
// matching network of a reactive load, and the hand-over of the design to the power page.

#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "pwmpower/filterport.h"

#include <QPen>
#include <QPointer>
#include <QStringList>
#include <QVector>

class KeptPlot;
class QCPItemText;
class QLabel;

namespace pwmpower {
struct FilterDesign;
}

class FilterPage : public Page, public pwmpower::FilterPort
{
    Q_OBJECT

public:
    FilterPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    void refresh() override { refreshFilter(); }
    void afterDesignOpened() override;
    QVector<InputGroup *> inputGroups() override { return {&filterInputs, &MNinputs}; }
    bool applyExample(const examples::Example &e) override;

    void refreshFilter();
    void calcOrder();
    void setupFilterPlot();
    void plotAttenuation();
    void drawFilterSchematic();
    void plotLoad(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
    void matchingNetwork();
    void loadSchematic();
    // PowerPort::takeFilterDesign with this page's design (FilterPort).
    void loadFilter() override;

    // Full ladder values of the last drawn design: inductors 1..3 (H), then capacitors 1..3
    // (F). Entries beyond the order keep what an earlier drawing left. Tests read them.
    double filterValues[6] = {0, 0, 0, 0, 0, 0};

private:
    // The ladder, and the matching network of the load.
    InputGroup filterInputs, MNinputs;

    // The design as the power page takes it over.
    pwmpower::FilterDesign filterDesign();

    // The page's note lines under its results (hidden when there are none): those of the
    // ladder and those of the matching network, each kept by the member that computes them.
    void showFilterNotes();
    QStringList filterLadderNotes, filterMatchingNotes;
    QLabel *filterNotes = nullptr;

    // Widens the ladder's x range just enough that its end texts are not cut at the canvas
    // size the plot has now; runs after every layout of the canvas. The texts it fits, as the
    // last drawing made them (the canvas deletes them with the next): the outputs' names and
    // the load's caption of the ladder, or the matching network's caption of the block picture.
    void fitFilterSchematic();
    QVector<QPointer<QCPItemText>> ladderOutTexts;
    QPointer<QCPItemText> ladderLoadText, matchingCaption;

    void on_useMaxVs_clicked();
    void on_useMaxFsw_clicked();
    void on_useFswOver10_clicked();
    void on_useRecN_clicked();
    void on_orderButton_clicked();
    void on_MNbutton_clicked();
    void on_useMNvalues_clicked();
    void on_loadFilterToPower_clicked() { loadFilter(); }
};
