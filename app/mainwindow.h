#pragma once

#include "app/window.h"
#include "pagekit/pagecontext.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>

class QCloseEvent;
class QComboBox;
class QNetworkReply;
class QResizeEvent;
class InputGroup;
class Page;

namespace screenfit {
class ScreenFit;
}

namespace designfile {
struct Assignment;
struct DesignMembers;
struct Entry;
struct ParsedDesign;
} // namespace designfile

// The one window of the program, the shell around its pages: it builds the form, makes the pages
// (pagekit/page.h) and hands each the context it needs, and keeps navigation, the menus, design
// files, examples and tutorials, the release check and closing. Its slots named
// on_<object>_<signal> are bound by the form. What main, the tools and the tests reach is its
// Window (app/window.h).
class MainWindow : public Window, private PageContext
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private:
    // What the window hands its pages (pagekit/pagecontext.h).
    const catalog::PartLists &parts() const override { return partLists; }
    void markModified() override { designModified = true; }
    bool savePromptOpen() const override { return savePrompting; }
    void showPage(QWidget *formPage) override;
    QWidget *dialogParent() override { return this; }
    QString designFileName() const override { return fileName; }
    QVector<QObject *> pageObjects() const override;
    // The pages, in the order they start.
    QVector<Page *> pages;
    // Makes a page with its maker (pagekit/pagemakers.h) and puts it last in the order.
    Page *addPage(Page *(*make)(Ui_MainWindow *, PageContext &, QObject *));
    // The pages the shell asks something of alone: their home buttons refresh them, they start
    // where the start-up reaches them, and a design file refreshes them in its order.
    Page *linearSelectorPage = nullptr;
    Page *switchingSelectorPage = nullptr;
    Page *soaPage = nullptr;
    Page *stabilityPage = nullptr;
    Page *bodeGeneratorPage = nullptr;
    Page *howlandPage = nullptr;
    Page *heatsinkPage = nullptr;
    Page *filterPage = nullptr;
    Page *powerPage = nullptr;
    Page *sconPage = nullptr;
    Page *threePhasePage = nullptr;
    Page *schematicEditorPage = nullptr;
    // Whether a page computes with its events let through, and whether a page holds inputs it
    // has not computed: what every page is asked before the design is replaced.
    bool pageComputing() const;
    bool pageHoldsUncomputedInputs() const;

    // ------------------------------------------------------------------ part catalog
public:
    void fillAllDropDownMenus() override;

private slots:
    void on_includePreReleased_clicked(bool checked);

private:
    // The part combo boxes whose shown part changed in the refill.
    QList<QComboBox *> refillPartCombos();

    // ------------------------------------------------------------------ application shell
public:
    // The question whether to save is open: a field it takes the focus from starts no long
    // computation.
    bool savePrompting = false;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void fileIsReady(QNetworkReply *reply);

private slots:
    void on_LPSbutton_clicked();
    void on_SOAbutton_clicked();
    void on_LstabButton_clicked();
    void on_IHCPbutton_clicked();
    void on_HSbutton_clicked();
    void on_SPSButton_clicked();
    void on_PWMPowerButton_clicked();
    void on_ThreePhaseButton_clicked();
    void on_Examples_clicked();
    void on_FilterButton_clicked();
    void on_PWMControlButton_clicked();
    void on_ToPWMControl_clicked();
    void on_toFilterDesign_clicked();
    void on_toPWMPower_clicked();
    void on_toPWMPower_2_clicked();
    void on_bodePlotGenButton_clicked();
    void on_HomeButton_clicked();
    void on_Page_currentChanged(int index);
    void on_actionMain_Menu_triggered();
    void on_actionSave_triggered();
    void on_actionSave_As_triggered();
    void on_actionOpen_triggered();
    void on_actionSupport_triggered();

private:
    // Selects a page from a feature button.
    void showPage(int index);
    // Starts every page's inputs once every page has computed them: from then on an edit
    // recomputes its page.
    void startPageInputs();

    // What only tests and benchmarks reach, through MainWindowTestAccess (tests/).
    friend class MainWindowTestAccess;
    // Every page's groups, for the tests that walk them all.
    QVector<InputGroup *> pageInputGroups();

private:
    // Whether the design on screen may go, for the close or for another design, example or
    // tutorial: where it holds changes not saved, asks "Save Changes?" under `title` and saves on
    // Save. False where the user cancelled or the save did not happen: the design stays.
    bool mayReplaceDesign(const QString &title);
    // The console said that preferences.txt could not be written.
    bool lastDesignUnkeptSaid = false;
    void startReleaseCheck();
    // Sets the text size of every widget; the window keeps the size the user gave it, grown
    // only as far as the new size needs.
    void setFontSize(int points);
    // Lays every text and size out for the body text's `points`, in the one order start-up and
    // the Font menu share.
    void layOutForFont(double points);
    // The size the user gave the window before the last font change, and the size that change
    // gave it.
    QSize sizeBeforeFontChange, sizeGivenForFont;
    // Keeps the window's least size within its screen; the pages scroll beyond it.
    screenfit::ScreenFit *screenFit = nullptr;
    // The arrangements the wide pages take where the screen is narrower than their columns.
    void foldPagesWhereNarrow();

    // Keeps the window's least size, its frame counted, within `available`, the working area of
    // a screen: done for the screen the window is on as it shows there, and as that area changes
    // (tests give it other screens through MainWindowTestAccess).
    void fitToScreen(const QRect &available);

    // ------------------------------------------------------------------ design files
public slots:
    bool saveEntries(bool saveAs) override;
    // Strips every blank from the twelve PWM power triples, which the file separates by blanks.
    void removeSpaces();
    void loadEntries() override;
    void openFile() override;

public:
    void openCommandLineFile(const QStringList &arguments) override;

private:
    // The values of every key of this release, in file order.
    QVector<designfile::Entry> collectDesign();
    // The design as a save writes it, but for where the user stands: the page and the tabs
    // shown, and the tutorial chosen.
    QByteArray designContent();
    designfile::DesignMembers designMembers();
    // Reads and applies the design file at path; false when nothing was loaded. Why is
    // reported, unless no path was given or the user declined to open an incomplete file.
    bool loadDesign(const QString &path);
    // For a file cut short: asks whether to load what it holds.
    bool confirmIncompleteDesign(const QString &path, const designfile::ParsedDesign &design);
    // Applies every line of the file; the values that could not be used, for the report.
    QStringList applyDesign(const designfile::ParsedDesign &design);
    // Every page recomputed from the values just read, in an order that lets each page use
    // the ones before it.
    void refreshAfterOpening();
    // Writes one value of a file into its widget or member; false when it could not be used.
    // *why says what was wrong with the value, also where something else was used instead.
    bool applyDesignValue(const designfile::Assignment &a, const designfile::DesignMembers &m,
                          const QHash<QString, QWidget *> &widgets, QString *why);
    // The form's widgets that design-file keys name, by name.
    QHash<QString, QWidget *> designWidgets();
    // Whether a key does more than store its value, and that more.
    bool hasAfterDesignValue(const QString &key) const;
    void afterDesignValue(const QString &key);
    // Shows a problem with a design file without holding up the program.
    void reportDesignFile(const QString &text);

    // ------------------------------------------------------------------ examples
public slots:
    void openExDia(int exNum) override;
    void loadExample(int exNumber) override;
    void displayExample(int exNum) override;

private slots:
    void on_ExampleSelection_activated(int index);
    void on_startTutorial_clicked();
    void on_StabTutorial_clicked();
    void on_PWMTutFilter_clicked();
    void on_PWMTut_clicked();

private:
    // Whether Start Tutorial, Next or Previous may set up example exNum: one that writes the
    // window asks as any replacement of the design does.
    bool mayShowExample(int exNum);
    // The design as the last example set it up (designContent).
    QByteArray exampleAsSetUp;
    void showTutorialPage(int comboIndex);
};
