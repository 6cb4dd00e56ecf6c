#pragma once
// The Howland current pump page: the pump's circuit drawn with a clickable label on every value,
// its transconductance, the loop's Bode plot or the worst-case error over the load, the
// automatic design, and the hand-over of the operating point to and from the SOA page.

#include "catalog/amp.h"
#include "pagekit/inputgroup.h"
#include "pagekit/page.h"
#include "values/comp.h"

#include <QPointer>
#include <QString>
#include <QVector>

class KeptPlot;
class QColor;
class QCPAbstractItem;
class QCPItemText;
class QCPTextElement;
class QLineEdit;
class QMouseEvent;

namespace ihcp {
struct PumpNote;
struct PumpCheck;
} // namespace ihcp

class HowlandPage : public Page
{
    Q_OBJECT

public:
    HowlandPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent);

    void start() override;
    QVector<InputGroup *> inputGroups() override { return {&IHCPinputs}; }
    void addDesignMembers(designfile::DesignMembers &m) override;
    bool followsDesignValue(const QString &key) const override;
    void afterDesignValue(const QString &key) override;
    void afterDesignOpened() override;
    bool applyExample(const examples::Example &e) override;

    // Values design files store, by their keys. Texts hold typed values as the user would type
    // them ("4.7k", "open"); T is a resistor's tolerance in percent.
    int CompOptionIHCP = 0;
    bool sweepIHCP = false;
    QString IHCPRin = QStringLiteral("10k"), IHCPRinT = QStringLiteral("0.1");
    QString IHCPRfn = QStringLiteral("10k"), IHCPRfnT = QStringLiteral("0.1");
    QString IHCPRfp = QStringLiteral("10k"), IHCPRfpT = QStringLiteral("0.1");
    QString IHCPRs = QStringLiteral("1"), IHCPRsT = QStringLiteral("1");
    QString IHCPRd = QStringLiteral("open"), IHCPCd = QStringLiteral("open");
    QString IHCPRload = QStringLiteral("10");
    QString IHCPCload = QStringLiteral("short"), IHCPLload = QStringLiteral("short");
    QString IHCPFreq = QStringLiteral("1k");

    // The title line of the Bode plot and load sweep.
    QCPTextElement *IHCPbodeTitle = nullptr;
    // The value labels of the pump's schematic: owned by the plot, remade by every drawing,
    // null when the drawing has no such label. Clicks find them by their anchors.
    QPointer<QCPItemText> IHCPRinLabel, IHCPRipLabel, IHCPRfnLabel, IHCPRfpLabel, IHCPRsLabel;
    QPointer<QCPItemText> IHCPRdLabel, IHCPCdLabel, IHCPloadLabel, IHCPCcompLabel;
    QPointer<QCPItemText> IHCPVinLabel, IHCPVloadLabel;

    // Load current per volt of input (A/V) of the pump with an ideal amplifier, and the same
    // at the tolerance corner farthest from it (tolerances from IHCPRinT ... IHCPRsT).
    double IHCPtransconductance(double Rin, double Rip, double Rfn, double Rfp, double Rs, comp Zl,
                                comp Zd, bool inv);
    double IHCPworstcase(double Rin, double Rip, double Rfn, double Rfp, double Rs, comp Zl,
                         comp Zd, bool inv);
    // The loop analysis: notes, the Bode curves unless the sweep is shown; the bandwidth (Hz).
    double IHCPBode();
    void IHCPsweepLoad(double Rin, double Rip, double Rfn, double Rfp, double Rs, comp Zd,
                       bool inv);
    void displayTolText(QString text, QString tol, QCPItemText *item, QString type,
                        QCPItemText *item2 = nullptr);
    void displayLoadText(QString R, QString CorL, QString value, QString freq, QCPItemText *item);
    void changeRtolerance(QString *R, QString *T, QCPItemText *P, QCPItemText *P2 = nullptr);
    void changeLoad(QString *R, QString *X, QString *CorL, QString *F, QCPItemText *P);

    void setupIHCP();
    void setupIHCPplots();
    void drawIHCP();
    void refreshIHCP();
    void IHCPauto();
    void onIHCPItemClicked(QCPAbstractItem *item1, QMouseEvent *event1);
    // The SOA page's operating point taken over, and this page's handed to it, through its port.
    void ImportSOAtoIHCP();
    void ExportIHCPtoSOA();

private:
    // The part, the current range and the target, and the input mode. The non-inverting button
    // reports through the inverting one's handler; the tolerance is read by "Auto" alone.
    InputGroup IHCPinputs;

    void on_IHCPampSelector_currentIndexChanged(int index);
    void on_IHCPInvButton_toggled(bool checked);
    void on_IHCPauto_clicked();
    void on_IHCPsweepButton_clicked();
    void on_IHCPimportSOA_clicked();
    void on_IHCPexportSOA_clicked();

    // The selected part and its compensation option, an index its lists hold.
    amp IHCPamp();
    int IHCPcompOption(const amp &part) const;
    void appendIHCPnote(const QString &text, const QColor &colour);
    void appendIHCPnotes(const QVector<ihcp::PumpNote> &notes);
    // The page's circuit values checked for what the model can use.
    ihcp::PumpCheck IHCPcheck() const;
    // A field that must hold a number: not unreadable, not a word such as "open" or "inf".
    // The field turns red when it cannot be used.
    double IHCPfield(QLineEdit *edit, bool *ok);
    // The sweep button names the view it leads to.
    void showSweepMode();
    // Why the last "Auto" changed nothing; shown and cleared by the next refresh.
    QString IHCPautoRefused;
};
