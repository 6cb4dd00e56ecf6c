// Shell members that serve the whole window: menus, font sizes, the release check, closing.
#include "app/mainwindow.h"

#include "app/maker.h"
#include "layout/plotfonts.h"
#include "app/preferences.h"
#include "app/releasecheck.h"
#include "layout/screenfit.h"
#include "layout/shownsize.h"
#include "layout/textroom.h"
#include "app/version.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkReply>
#include <QScopedValueRollback>
#include <QTextStream>

#include <utility>
#include "pagekit/page.h"
#include <QResizeEvent>

void MainWindow::on_HomeButton_clicked()
{
    ui->Page->setCurrentIndex(0);
    ui->HomeButton->hide();
}

void MainWindow::on_actionMain_Menu_triggered()
{
    ui->Page->setCurrentIndex(0);
}

void MainWindow::on_actionSave_triggered()
{
    saveEntries(false);
}

void MainWindow::on_actionSave_As_triggered()
{
    saveEntries(true);
}

void MainWindow::on_actionOpen_triggered()
{
    loadEntries();
}

void MainWindow::on_actionSupport_triggered()
{
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Free Applications Support"));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<html><head/><body><p>") +
                QString::fromLatin1(maker::kSupportInvitation) +
                QStringLiteral(" with Kest's Applications Engineering Team. Product Selection, "
                               "Technical Support, Schematic Review, Bench Testing/Analysis, and "
                               "More is available from our experienced staff. Click <a href=\"") +
                QString::fromLatin1(maker::kSupportPage) +
                QStringLiteral("\"><span style=\" text-decoration: underline; color:#0563c1;\">"
                               "Here</span></a><a name=\"_GoBack\"></a> to contact the Apps Team "
                               "today! </p></body></html>"));
    box.exec();
}

void MainWindow::setFontSize(int points)
{
    // A larger text grows the window to what its form needs, and nothing shrinks it on the way
    // back. While the window is the size the last font change gave it, grown only to its
    // minimum since, the size before that change is still the user's choice.
    if (!sizeBeforeFontChange.isValid() || size() != sizeGivenForFont.expandedTo(minimumSize()))
        sizeBeforeFontChange = size();
    const QFont font(QStringLiteral("MS Shell Dlg 2"), points);
    // A desktop theme may give classes of widgets (buttons, menus, labels) fonts of their own,
    // which the class-wide font below would not reach: the default font replaces them all.
    QApplication::setFont(font);
    QApplication::setFont(font, "QWidget");
    layOutForFont(points);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // The window's least size is the new text's once its layout is activated.
        if (layout()) layout()->activate();
        sizeGivenForFont = sizeBeforeFontChange.expandedTo(minimumSize());
        resize(sizeGivenForFont);
    }
    const std::pair<QAction *, int> actions[] = {
        {ui->action24_pt, 24}, {ui->action20_pt, 20}, {ui->action18_pt, 18}, {ui->action14_pt, 14},
        {ui->action12_pt, 12}, {ui->action10_pt, 10}, {ui->action8_pt, 8},   {ui->action6_pt, 6}};
    for (const auto &entry : actions)
        entry.first->setChecked(entry.second == points);
}

void MainWindow::layOutForFont(double points)
{
    plotfonts::setTextSizes(points);
    // After the form's own sizes: a plot may have one.
    plotfonts::followWidgetFonts();
    textroom::keepCaptionsApart(this);
    textroom::sizeFromContent(this);
    textroom::measureAnew(this);
    // Where pages scroll by their own need, the stability plots and calculators are not made as
    // wide as the schematic, which grows with its labels.
    const bool scrolled = points > plotfonts::kUnscrolledBodyPoints;
    sizeFromShown(ui->StabilityTab, scrolled ? Qt::Horizontal : Qt::Orientations());
    // There the other tabs are not made as high as an Advanced tab's details shown whole; at 14 pt
    // the three-phase schematic keeps the height of its largest tab, which its labels need.
    for (QWidget *tabs : {ui->StabilityTabOutput, ui->P3outputTabs})
        sizeFromShown(tabs, scrolled ? Qt::Vertical : Qt::Orientations());
    // The menu bar's height follows the font too.
    screenFit->refit();
}

void MainWindow::fitToScreen(const QRect &available)
{
    screenFit->setAvailable(available);
}

void MainWindow::fileIsReady(QNetworkReply *reply)
{
    reply->deleteLater();
    // An error page carries whatever the server writes ("404" would read as release 404).
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError || (status.isValid() && status.toInt() >= 400))
        return;
    QTextStream in(reply->readAll());
    const QString published = in.readAll();
    if (published.isEmpty()) return;
    if (!release::isNewerRelease(QString::fromLatin1(kAmpwrightVersion), published)) return;
    QMessageBox::information(this, QStringLiteral("Update"),
                             QStringLiteral("There is a new update available. Go to ") +
                                 QString::fromLatin1(maker::kSite) +
                                 QStringLiteral(" to download the newest modules and amplifiers."),
                             QMessageBox::Ok);
}

bool MainWindow::mayReplaceDesign(const QString &title)
{
    // A refresh that lets events through for its progress dialog still uses the window.
    if (pageComputing()) return false;
    // A field typed into but not yet computed (the three-phase page's) is a change all the same.
    if (pageHoldsUncomputedInputs()) {
        designModified = true;
    } else if (!designModified || designContent() == designAsKept) {
        return true;
    }
    const QScopedValueRollback<bool> prompting(savePrompting, true);
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, title, tr("Save Changes?\n"),
                              QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) return saveEntries(false);
    return answer == QMessageBox::No; // not Cancel, nor the box closed without an answer
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->setAccepted(mayReplaceDesign(QStringLiteral("Close Ampwright")));
    // Also where the window stays open, except while a refresh holds it.
    if (pageComputing()) return;
    const QString unkept = preferences::writeLastDesignPath(fileName);
    // Said once: a close tried again after Cancel fails alike.
    if (!unkept.isEmpty() && !std::exchange(lastDesignUnkeptSaid, true))
        qWarning().noquote()
            << QStringLiteral("%1 could not be written, so the last design's "
                              "path is not kept for the next start: %2")
                   .arg(QFileInfo(QString::fromLatin1(preferences::kFileName)).absoluteFilePath(),
                        unkept);
}

// Moving between pages: the home page's feature buttons and the jumps between pages.
// Every way onto a page (a feature button, a tutorial's Next, an example, a design file, a jump
// from another page) passes here, so none can leave the user without the way back. Only the
// button itself hides it again: the File menu's way home leaves it as it was.
void MainWindow::on_Page_currentChanged(int index)
{
    if (index != 0) ui->HomeButton->show();
}

void MainWindow::showPage(int index)
{
    ui->Page->setCurrentIndex(index);
}

void MainWindow::on_LPSbutton_clicked()
{
    ui->Page->setCurrentIndex(1);
    linearSelectorPage->refresh();
}

void MainWindow::on_SOAbutton_clicked()
{
    showPage(2);
}

void MainWindow::on_LstabButton_clicked()
{
    showPage(4);
}

void MainWindow::on_IHCPbutton_clicked()
{
    showPage(5);
}

void MainWindow::on_HSbutton_clicked()
{
    ui->Page->setCurrentIndex(7);
    heatsinkPage->refresh();
}

void MainWindow::on_SPSButton_clicked()
{
    ui->Page->setCurrentIndex(8);
    switchingSelectorPage->refresh();
}

void MainWindow::on_PWMPowerButton_clicked()
{
    showPage(9);
}

void MainWindow::on_ThreePhaseButton_clicked()
{
    showPage(10);
}

void MainWindow::on_Examples_clicked()
{
    showPage(11);
}

void MainWindow::on_FilterButton_clicked()
{
    ui->Page->setCurrentIndex(12);
    filterPage->refresh();
}

void MainWindow::on_PWMControlButton_clicked()
{
    showPage(13);
    sconPage->refresh();
}

void MainWindow::on_ToPWMControl_clicked()
{
    on_PWMControlButton_clicked();
}

void MainWindow::on_toFilterDesign_clicked()
{
    ui->Page->setCurrentIndex(12);
    filterPage->refresh();
}

void MainWindow::on_toPWMPower_clicked()
{
    ui->Page->setCurrentIndex(9);
}

void MainWindow::on_toPWMPower_2_clicked()
{
    ui->Page->setCurrentIndex(9);
}

void MainWindow::on_bodePlotGenButton_clicked()
{
    ui->Page->setCurrentIndex(6);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // A window grown to a least size that moved after a font change (a page folded as its
    // sizes settled) is still the size that change gave it.
    if (event->oldSize() == sizeGivenForFont &&
        event->size() == event->oldSize().expandedTo(minimumSize()))
        sizeGivenForFont = event->size();
}
