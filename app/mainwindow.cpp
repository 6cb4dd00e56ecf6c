#include "app/mainwindow.h"

#include "app/formbuild.h"
#include "app/maker.h"
#include "layout/plotfonts.h"
#include "app/preferences.h"
#include "app/releasecheck.h"
#include "app/resources.h"
#include "layout/screenfit.h"
#include "layout/shownsize.h"
#include "layout/textroom.h"
#include "app/version.h"
#include "pagekit/page.h"
#include "pagekit/pagemakers.h"
#include "app/wheelguard.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcustomplot.h>

#include <algorithm>
#include <utility>
#include "pagekit/inputgroup.h"
#include "catalog/partlists.h"
#include <QComboBox>
#include <QSignalBlocker>

std::unique_ptr<Window> makeMainWindow(QWidget *parent)
{
    return std::make_unique<MainWindow>(parent);
}

MainWindow::MainWindow(QWidget *parent) : Window(parent)
{
    ui = new Ui_MainWindow;
    initAmpwrightResources();
    // Before any widget is made.
    wheelguard::leaveWheelToPages();
    plotfonts::growIndicators();
    // A field's text is gray while the field is disabled, whether a page has read it yet or not
    // (a read sets gray, a mark taken off gives the field the application's palette back): a
    // design looks the same however the window came to it. After the style, which brings its
    // own palette.
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::Disabled, QPalette::Text, QBrush(Qt::gray));
    QApplication::setPalette(palette);
    formbuild::build(*ui, *this);
    // The form's size is a wish, not the user's choice: the window keeps it within its screen as
    // it shows.
    setAttribute(Qt::WA_Resized, false);
    // File -> Font Size: each size lays the window out anew at that body size.
    for (const auto &[action, points] : {std::pair{ui->action24_pt, 24},
                                         {ui->action20_pt, 20},
                                         {ui->action18_pt, 18},
                                         {ui->action14_pt, 14},
                                         {ui->action12_pt, 12},
                                         {ui->action10_pt, 10},
                                         {ui->action8_pt, 8},
                                         {ui->action6_pt, 6}})
        connect(action, &QAction::triggered, this,
                [this, points = points] { setFontSize(points); });
    linearSelectorPage = addPage(makeLinearSelectorPage);
    switchingSelectorPage = addPage(makeSwitchingSelectorPage);
    heatsinkPage = addPage(makeHeatsinkPage);
    addPage(makeDemoBoardPage);
    soaPage = addPage(makeSOAPage);
    howlandPage = addPage(makeHowlandPage);
    threePhasePage = addPage(makeThreePhasePage);
    schematicEditorPage = addPage(makeSchematicEditorPage);
    sconPage = addPage(makeSConPage);
    filterPage = addPage(makeFilterPage);
    powerPage = addPage(makePowerPage);
    stabilityPage = addPage(makeStabilityPage);
    bodeGeneratorPage = addPage(makeBodeGeneratorPage);
    screenFit = new screenfit::ScreenFit(this, ui->Page);
    foldPagesWhereNarrow();
    plotfonts::takeFormSizes(this);
    textroom::keepRoomInDialogs();
    // The design wizard lays out the step it shows, not its widest step.
    sizeFromShown(ui->WizardStack);
    for (QTextEdit *notes : {ui->notes, ui->IHCPnotes, ui->ExDesc, ui->PowerNotes, ui->SConNotes})
        textroom::followText(notes);
    for (QTextEdit *details : std::initializer_list<QTextEdit *>{
             ui->PowerDetails, ui->P3TextBrowser, ui->StabilityDetails, ui->SConDesc})
        textroom::followText(details, textroom::Reach::PastText);
    ui->VersionLabel->setText(QStringLiteral("Version ") + QString::fromLatin1(kAmpwrightVersion));
    // The Main Menu button keeps its row on the home page too: every page has the same room.
    QSizePolicy homeRow = ui->HomeButton->sizePolicy();
    homeRow.setRetainSizeWhenHidden(true);
    ui->HomeButton->setSizePolicy(homeRow);
    ui->HomeButton->hide();

    startReleaseCheck();
    partLists.loadPartLists();
    hasFileName = false;
    schematicEditorPage->start();
    fileName = preferences::readLastDesignPath();
    ui->SupportLink->setText(
        QStringLiteral("<html><head/><body><p><a href=\"") +
        QString::fromLatin1(maker::kSupportPage) +
        QStringLiteral("\"><span style=\" text-decoration: underline; color:#0000ff;\">") +
        QString::fromLatin1(maker::kSupportInvitation) +
        QStringLiteral("</span></a></p></body></html>"));
    ui->SupportLink->setTextFormat(Qt::RichText);
    fillAllDropDownMenus();

    soaPage->start();

    linearSelectorPage->start();
    switchingSelectorPage->start();

    stabilityPage->start();

    filterPage->start();
    powerPage->start();

    // Tutorial page: the first tutorial's overview.
    on_ExampleSelection_activated(0);

    heatsinkPage->start();

    sconPage->start();

    threePhasePage->start();

    howlandPage->start();

    bodeGeneratorPage->start();
    // Every page has computed its inputs: from now on the user's edits recompute.
    startPageInputs();
    // The pages filled their fields and charts above: laid out as the Font menu would.
    layOutForFont(QApplication::font("QWidget").pointSizeF());

    designModified = false;
    designAsKept = designContent();

    openCommandLineFile(QCoreApplication::arguments());
}

MainWindow::~MainWindow()
{
    // The window's widgets outlive its members, the part lists that the pages reach through
    // their context among them: a field that loses the focus as the window goes must find no
    // page to recompute.
    qDeleteAll(pages);
    pages.clear();
    delete ui;
}

Page *MainWindow::addPage(Page *(*make)(Ui_MainWindow *, PageContext &, QObject *))
{
    Page *page = make(ui, *this, this);
    pages << page;
    return page;
}

QVector<QObject *> MainWindow::pageObjects() const
{
    // The window answers for the pages whose members it still holds.
    QVector<QObject *> objects = {const_cast<MainWindow *>(this)};
    for (Page *page : pages)
        objects << page;
    return objects;
}

void MainWindow::showPage(QWidget *formPage)
{
    ui->Page->setCurrentWidget(formPage);
}

bool MainWindow::pageComputing() const
{
    return std::any_of(pages.begin(), pages.end(), [](const Page *p) { return p->isComputing(); });
}

bool MainWindow::pageHoldsUncomputedInputs() const
{
    return std::any_of(pages.begin(), pages.end(),
                       [](const Page *p) { return p->holdsUncomputedInputs(); });
}

void MainWindow::startReleaseCheck()
{
    // Fire and forget: the answer arrives through the event loop; failures stay silent.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &MainWindow::fileIsReady);
    manager->get(QNetworkRequest(release::releaseUrl()));
}

// The pages' inputs as the shell starts them and the tests walk them: each page binds its own
// (pagekit/inputgroup.h) and lists them in Page::inputGroups.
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

// The part combo boxes of the pages and the switch that brings pre-released parts in.
namespace {

// Replaces the items and keeps the shown part when the new list still has it. Signals stay
// blocked: a page whose part is unchanged has nothing to recompute, and during construction
// the pages behind these boxes are not set up yet.
bool refill(QComboBox *combo, const QStringList &names)
{
    const QString before = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(names);
    const int kept = combo->findText(before, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(kept >= 0 ? kept : (names.isEmpty() ? -1 : 0));
    return combo->currentText() != before;
}

} // namespace

QList<QComboBox *> MainWindow::refillPartCombos()
{
    const catalog::PartComboLists lists =
        catalog::partComboLists(partLists.ampVector, partLists.pwmVector);
    const std::pair<QComboBox *, const QStringList *> boxes[] = {
        {ui->AmpSelecterSOA, &lists.linear},     {ui->AmpSelectorStab, &lists.linear},
        {ui->IHCPampSelector, &lists.linear},    {ui->ampSelectorPower, &lists.powerPage},
        {ui->ampSelectorFilter, &lists.allPwm},  {ui->ampSelectorSCon, &lists.control},
        {ui->P3ampSelector, &lists.threePhase},  {ui->HSpart, &lists.heatsinkPage}};
    QList<QComboBox *> changed;
    for (const auto &box : boxes) {
        if (refill(box.first, *box.second))
            changed << box.first;
    }
    return changed;
}

void MainWindow::fillAllDropDownMenus()
{
    refillPartCombos();
}

void MainWindow::on_includePreReleased_clicked(bool checked)
{
    partLists.includePreReleased(checked);
    // A page whose part left the list shows another part now: it recomputes as if the user
    // had chosen that part (pages follow their box through one of these two signals).
    for (QComboBox *combo : refillPartCombos()) {
        emit combo->currentIndexChanged(combo->currentIndex());
        emit combo->activated(combo->currentIndex());
    }
}

// The window's meta-object code, compiled here rather than in a unit of its own.
#include "moc_mainwindow.cpp"
