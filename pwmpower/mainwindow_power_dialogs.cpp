// The dialogs that edit a filter inductor or capacitor of the power page together with its
// two parasitics.
#include "app/mainwindow.h"

#include "layout/plotkeeper.h"
#include "pwmpower/plotaxes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <qcustomplot.h>

namespace {

// Bundles the three widgets the part dialogs share. The form and canvas are children of the
// dialog, so deleting the dialog deletes them too.
struct PartDialog
{
    QDialog *dialog = nullptr;
    KeptPlot *canvas = nullptr;
    QFormLayout *form = nullptr;
};

// The dialog's frame: title, a small canvas for the part's picture, the typing hint.
PartDialog makePartDialog(QWidget *parent, const QString &title)
{
    PartDialog d;
    // The window asks for only a title bar and a system menu.
    d.dialog = new QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    d.dialog->setWindowTitle(title);
    // Built with the dialog as parent, the form becomes the dialog's layout. Each addRow stacks
    // below the last, so the call order fixes what appears on screen: canvas, typing hint, fields,
    // button hint, buttons.
    d.form = new QFormLayout(d.dialog);
    d.canvas = new KeptPlot(d.dialog);
    d.canvas->setObjectName(QStringLiteral("partPicture"));
    // Room for the picture's labels at the dialog's font.
    const int line = QFontMetrics(d.dialog->font()).lineSpacing();
    // The minimum size scales with the font: at a 15 px line spacing the canvas is at least 240 by
    // 120 px.
    d.canvas->setMinimumSize(16 * line, 8 * line);
    pwmpower::hideAxesAndGrid(d.canvas);
    d.form->addRow(d.canvas);
    d.form->addRow(new QLabel(QStringLiteral("Enter as 470u, 2.2k, open, short, ..."), d.dialog));
    return d;
}

// The field opens with the part's current text, so pressing OK without editing stores that same
// text again.
QLineEdit *addField(PartDialog &d, const QString &caption, const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text, d.dialog);
    edit->setObjectName(name);
    d.form->addRow(caption, edit);
    return edit;
}

// Call this after the last field, so that the hint and the OK/Cancel row close the form.
void addButtons(PartDialog &d, const QString &hint)
{
    d.form->addRow(new QLabel(hint, d.dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, d.dialog);
    // Accepting the dialog makes exec() return QDialog::Accepted, which is the only case in which
    // the callers write anything back.
    QObject::connect(buttons, &QDialogButtonBox::accepted, d.dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d.dialog, &QDialog::reject);
    d.form->addRow(buttons);
}

// Places a centred caption at a point in the picture's plot coordinates.
void addCaption(QCustomPlot *plot, const QString &text, double x, double y)
{
    auto *item = new QCPItemText(plot);
    item->position->setCoords(x, y);
    item->setPositionAlignment(Qt::AlignCenter);
    item->setText(text);
}

// An empty field keeps the part's text; anything typed is stored as typed.
void store(QString *target, const QLineEdit *edit)
{
    // Nothing is parsed here: "open", "short" or "470u" all go into the string unchanged.
    if (!edit->text().isEmpty()) *target = edit->text();
}

} // namespace

// Draws L and R_parasitic in series, with C_parasitic across both, and offers one field for each.
// Only on OK are the three strings written back and the label P redrawn.
void MainWindow::changeInductor(QString *L, QString *R, QString *C, QCPItemText *P)
{
    PartDialog d = makePartDialog(this, QStringLiteral("Inductor (with parasitic R & C)"));
    KeptPlot *pic = d.canvas;
    const QPen pen(Qt::black, 2);
    // The series path runs from x 0 to 1800: L spans 400 to 800 and R spans 1000 to 1400. Drops at
    // x 200 and 1600 reach the parallel C, which spans 700 to 1100 at y -400.
    plotWhor(pic, pen, 0, 0, 400);
    plotLhor(pic, pen, 400, 0);
    addCaption(pic, QStringLiteral("L"), 600, 100);
    plotWhor(pic, pen, 800, 0, 200);
    plotRhor(pic, pen, 1000, 0);
    addCaption(pic, QStringLiteral("R_parasitic"), 1200, 250);
    plotWhor(pic, pen, 1400, 0, 400);
    plotWver(pic, pen, 200, 0, 400);
    plotWver(pic, pen, 1600, 0, 400);
    plotWhor(pic, pen, 200, -400, 500);
    plotChor(pic, pen, 700, -400);
    addCaption(pic, QStringLiteral("C_parasitic"), 900, -650);
    plotWhor(pic, pen, 1100, -400, 500);
    // The view from -300 to 2100 leaves a margin on each side of the 0 to 1800 drawing.
    pic->xAxis->setRange(-300, 2100);
    pic->yAxis->setRange(-800, 300);

    QLineEdit *editL = addField(d, QStringLiteral("L [Henries]"), QStringLiteral("inductance"), *L);
    QLineEdit *editR =
        addField(d, QStringLiteral("R_parasitic [Ohms]"), QStringLiteral("resistance"), *R);
    QLineEdit *editC =
        addField(d, QStringLiteral("C_parasitic [Farads]"), QStringLiteral("capacitance"), *C);
    // Selecting the whole inductance means typing replaces it outright.
    editL->selectAll();
    editL->setFocus();
    addButtons(d, QStringLiteral("Hint: Go to the 'Filter Parasitics' tab for automatic R & C "
                                 "values"));

    // exec() blocks until the dialog closes. Cancel leaves L, R and C as they were, and P
    // untouched.
    if (d.dialog->exec() == QDialog::Accepted) {
        store(L, editL);
        store(R, editR);
        store(C, editC);
        displayLParasitics(*L, *R, *C, P);
    }
    // The dialog is parented to the window, so it is deleted here rather than kept until the
    // window goes. This also frees its fields and canvas.
    delete d.dialog;
}

// Draws L_parasitic, R_parasitic and C in series along one line. The fields come in the order C,
// R, L, and the capacitance has the focus.
void MainWindow::changeCapacitor(QString *C, QString *R, QString *L, QCPItemText *P)
{
    PartDialog d = makePartDialog(this, QStringLiteral("Capacitor (with parasitic R & L)"));
    KeptPlot *pic = d.canvas;
    const QPen pen(Qt::black, 2);
    // Left to right: wire 0–200, L 200–600, wire, R 800–1200, wire, C 1400–1800, wire to 2000.
    plotWhor(pic, pen, 0, 0, 200);
    plotLhor(pic, pen, 200, 0);
    addCaption(pic, QStringLiteral("L_parasitic"), 400, -300);
    plotWhor(pic, pen, 600, 0, 200);
    plotRhor(pic, pen, 800, 0);
    addCaption(pic, QStringLiteral("R_parasitic"), 1000, 250);
    plotWhor(pic, pen, 1200, 0, 200);
    plotChor(pic, pen, 1400, 0);
    addCaption(pic, QStringLiteral("C"), 1600, -300);
    plotWhor(pic, pen, 1800, 0, 200);
    pic->xAxis->setRange(-200, 2200);
    pic->yAxis->setRange(-600, 500);

    QLineEdit *editC = addField(d, QStringLiteral("C [Farads]"), QStringLiteral("capacitance"), *C);
    QLineEdit *editR =
        addField(d, QStringLiteral("R_parasitic [Ohms]"), QStringLiteral("resistance"), *R);
    QLineEdit *editL =
        addField(d, QStringLiteral("L_parasitic [Henries]"), QStringLiteral("inductance"), *L);
    editC->selectAll();
    editC->setFocus();
    addButtons(d, QStringLiteral("Hint: Go to the 'Filter Parasitics' tab for automatic R & L "
                                 "values"));

    // As with the inductor, only OK writes the strings back and redraws P.
    if (d.dialog->exec() == QDialog::Accepted) {
        store(C, editC);
        store(R, editR);
        store(L, editL);
        displayCParasitics(*C, *R, *L, P);
    }
    delete d.dialog;
}
