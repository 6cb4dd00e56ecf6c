#pragma once
// The stability page: a linear amplifier driving a capacitive or inductive load, alone or inside
// a composite loop with a host op-amp. The Bode model of the circuit chosen, its verdict and
// figures, the schematic whose value labels edit the circuit, the automatic compensation, and
// the R-C pole and R_ISO power calculators of the side tab.

#include "catalog/amp.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "stability/autocomp.h"
#include "stability/bodemodel.h"
#include "stability/stabschematic.h"

#include <QPen>
#include <QPointer>
#include <QString>

#include <functional>

class KeptPlot;
class QCPAbstractItem;
class QCPItemText;
class QMouseEvent;

class StabilityPage : public Page
{
    Q_OBJECT

public:
    StabilityPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    QVector<InputGroup *> inputGroups() override { return {&stabInputs, &RCPCinputs}; }
    void addDesignMembers(designfile::DesignMembers &m) override;
    bool followsDesignValue(const QString &key) const override;
    void afterDesignValue(const QString &key) override;
    void afterDesignOpened() override;
    bool applyExample(const examples::Example &e) override;

    // Values stored in design files under their own names (tests read and set them too). Texts
    // hold typed values as the user would type them ("4.7k", "open").
    int CompOption = 0;
    bool phaseShiftComponents = true;
    QString CLoadStab = QStringLiteral("0");
    QString RisoC = QStringLiteral("short");
    QString RinC = QStringLiteral("1k");
    QString RfbC = QStringLiteral("20k");
    QString CfbC = QStringLiteral("open");
    QString RngC = QStringLiteral("open");
    QString CngC = QStringLiteral("open");
    QString RclC = QStringLiteral("short");
    QString LLoadStab = QStringLiteral("0");
    QString RloadL = QStringLiteral("10");
    QString RinL = QStringLiteral("10k");
    QString RfbL = QStringLiteral("1k");
    QString CfbL = QStringLiteral("open");
    QString RdL = QStringLiteral("open");
    QString RsL = QStringLiteral("2");
    QString RsGainL = QStringLiteral("short");
    QString hostRin = QStringLiteral("1k");
    QString compRfb = QStringLiteral("30k");
    QString compCfb = QStringLiteral("open");
    QString hostRng = QStringLiteral("open");
    QString hostCng = QStringLiteral("open");

    // Gain resistors of the booster circuit types; shown on the schematics, never stored.
    QString RgStab = QStringLiteral("20k"); // capacitive load
    QString RgStabL = QStringLiteral("1k"); // inductive load
    // Left by the last Bode model run for the automatic compensation.
    double phaseMargin = 0; // degrees
    double maxBW = 0;       // Hz

    void setupBodePlot();
    void refreshStab();
    // Runs the Bode model that the load buttons and the composite box select, drawing.
    void determineCase();
    // The four Bode models. Each reads every input afresh and writes the verdict, the result
    // labels, phaseMargin and maxBW; only with plot the detail report and the graphs. The
    // single-amplifier models return the closure frequency in Hz.
    double plotCBodeData(bool plot);
    double plotLBodeData(bool plot);
    void plotCBodeDataComposite(bool plot);
    void plotLBodeDataComposite(bool plot);
    // Automatic compensation: the dispatch by load and loop, and the four searches.
    void autoStabilize();
    // One search each, guarded like the button's; kept as the per-circuit entry points, while
    // autoStabilize runs its sequence of searches inside a single guard.
    void autoC();
    void autoL();
    void autoCcomposite();
    void autoLcomposite();
    // The R-C pole calculators and the R_ISO power calculator.
    void RCPC();

    // The stability value members as one set, and back.
    stab::CircuitValues stabCircuitValues() const;
    void setStabCircuitValues(const stab::CircuitValues &values);

    // The stability schematic (StabSch): canvas set-up once, then a redraw of the circuit for
    // the part and options at the end of every refresh, which also enables the options the part
    // allows. plotCcomp draws a part's external compensation network; plotGZ and plotUpTri are
    // the booster and sense-stage triangles.
    // The clickable labels by slot (stab::kStabLabelCount, slot k edits circuit value k); owned
    // by StabSch, null when the last drawing has no such label.
    QPointer<QCPItemText> stabSchLabels[stab::kStabLabelCount];

    void setupStabSch();
    void decideStabSch();
    // decideStabSch lays the network out with the rest of the circuit (one layout, one pass);
    // this draws it alone, for a caller that wants only the network.
    void plotCcomp(KeptPlot *plot, amp linear);
    void plotUpTri(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
    void plotGZ(KeptPlot *plot, QPen pen, double xLoc, double yLoc);
    // A click on a schematic text: edits every label that stands where the text stands, then
    // refreshes the page whatever happened.
    void onStabSchItemClicked(QCPAbstractItem *item1, QMouseEvent *event1);
    // The note that R_COMP follows C_COMP.
    void changeRcomp();

private:
    // The page's inputs, by the member that recomputes from them: the circuit, and the
    // calculators of the side tab.
    InputGroup stabInputs, RCPCinputs;

    // Handlers of the page's inputs, connected from its list.
    void on_AmpSelectorStab_activated(int index);
    void on_hostSelector_activated(int index);
    void on_phaseButton_clicked();
    void on_StabAuto_clicked();

    // The part the page's list shows.
    amp stabPart() const;
    stab::BodeInput readBodeInput(bool composite);
    stab::HostAmp readHost(QString &problem);
    void showBodeResult(const stab::BodeResult &result, bool plot);
    // The Bode plots' legends and one drawing of each.
    void drawBodePlots();
    // One search of the automatic compensation: writes its winner (or its start texts) into
    // the page's values without refreshing; true when it accepted a candidate.
    bool runAutoSearch(stab::LoopKind kind);
    void guardedAutoSearch(const std::function<bool()> &searches);
    stab::LoopKind shownLoopKind() const;
    QString shownVerdict(); // of the loop the page shows, computed afresh

    // Brings CompOption back to the first option when it is no option of the selected part.
    void settleCompOption();
    // Checks and enables the load, composite and input buttons the selected part allows, and
    // the compensation option; then the schematic of the circuit so settled.
    void settleStabOptions();
    void drawStabCircuit();
    void drawStabSchematic(KeptPlot *plot, const stab::StabSchematic &s);
};
