/*
 * A dialog that works out an impedance as a magnitude and an angle, in three parts: a series RLC
 * circuit, a parallel RLC circuit, and two given impedances combined in series or in parallel.
 * Finishing an edit recomputes only the part that field belongs to. A field that cannot be read
 * turns red, and a result that has no value turns red with a note naming its part. In that case
 * the field the result blames also turns red. setValues fills all twelve fields and computes every
 * part; each closing button sends all twelve entries back, and the use buttons also send one
 * result with a frequency.
 */
#include "soa/loadcalc.h"

#include "layout/screenfit.h"
#include "ui_loadcalc.h"
#include "values/engwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

void setTextColour(QLineEdit *field, const QColor &colour)
{
    // Only the Text role changes, so the field keeps the rest of its palette; the colour set here
    // stays until the next toValue or showResult.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

} // namespace

LoadCalc::LoadCalc(QWidget *parent) : QDialog(parent), ui(new Ui_LoadCalc)
{
    ui->setupUi(this);
    // The fields scroll where the screen leaves them less room than they need; the buttons stay
    // in view below them.
    screenfit::scrollInPlace(ui->tabWidget);
    // Hidden until showNotes has at least one note to show.
    ui->calcNotes->hide();
}

LoadCalc::~LoadCalc()
{
    delete ui;
}

// The three parts are computed in order, and each replaces only its own note, so after this the
// notes box reflects all three results.
void LoadCalc::setValues(QString ResS, QString CapS, QString IndS, QString ResP, QString CapP,
                         QString IndP, QString Z1, QString Z2, QString A1, QString A2,
                         QString FreqS, QString FreqP)
{
    ui->Rseries->setText(ResS);
    ui->Cseries->setText(CapS);
    ui->Lseries->setText(IndS);
    ui->Rparallel->setText(ResP);
    ui->Cparallel->setText(CapP);
    ui->Lparallel->setText(IndP);
    ui->Z1->setText(Z1);
    ui->Z2->setText(Z2);
    ui->Angle1->setText(A1);
    ui->Angle2->setText(A2);
    ui->Fseries->setText(FreqS);
    ui->Fparallel->setText(FreqP);
    calcSeries();
    calcParallel();
    combine();
}

// The colour follows the reading: red when the text cannot be read, black when it can and the
// field is enabled, and gray when it is disabled. The value is returned even when the text was
// unreadable, and the caller still uses it.
double LoadCalc::toValue(QLineEdit *field)
{
    const soa::CalcEntry e = soa::readCalcEntry(field->text());
    setTextColour(field, !e.valid ? QColor(Qt::red)
                                  : (field->isEnabled() ? QColor(Qt::black) : QColor(Qt::gray)));
    return e.value;
}

// The eight `fields` are indexed by the result's cause minus one. A cause of zero gives -1, so
// nothing is blamed. A cause of 2 gives index 1, which is Lseries in the series part. Null entries
// and causes beyond eight turn nothing red.
void LoadCalc::showResult(const soa::CalcImpedance &z, QLabel *magnitude, QLabel *angle,
                          QString &note, const QString &which, QLineEdit *const (&fields)[8])
{
    magnitude->setText(z.magnitudeText());
    angle->setText(z.angleText());
    const bool none = z.kind == soa::CalcImpedance::Kind::Beyond;
    eng::setResultRed(magnitude, none);
    eng::setResultRed(angle, none);
    // Cleared first so that a result that has become valid drops its old note.
    note.clear();
    if (none) {
        note = which + QStringLiteral(": ") + z.note;
        const int cause = static_cast<int>(z.cause) - 1;
        if (cause >= 0 && cause < 8 && fields[cause]) setTextColour(fields[cause], Qt::red);
    }
    showNotes();
}

void LoadCalc::showNotes()
{
    QStringList notes;
    // The notes always appear in a fixed order: series, parallel, then combination.
    for (const QString *note : {&seriesNote, &parallelNote, &combineNote})
        if (!note->isEmpty()) notes << *note;
    ui->calcNotes->setText(notes.join(QLatin1Char('\n')));
    ui->calcNotes->setVisible(!notes.isEmpty());
}

void LoadCalc::calcSeries()
{
    // Every field is read, so that each one shows whether it could be read.
    const double r = toValue(ui->Rseries);
    const double l = toValue(ui->Lseries);
    const double c = toValue(ui->Cseries);
    const double f = toValue(ui->Fseries);
    const soa::CalcImpedance z = soa::seriesRlc(soa::calcComponent(ui->Rseries->text(), r),
                                                soa::calcComponent(ui->Lseries->text(), l),
                                                soa::calcComponent(ui->Cseries->text(), c), f);
    // Only the first four entries are listed and the remaining four are null. Their order R, L, C,
    // F is the order a cause is counted in.
    QLineEdit *const fields[8] = {ui->Rseries, ui->Lseries, ui->Cseries, ui->Fseries};
    showResult(z, ui->Zseries, ui->thetaSeries, seriesNote, QStringLiteral("Series"), fields);
}

void LoadCalc::calcParallel()
{
    const double r = toValue(ui->Rparallel);
    const double l = toValue(ui->Lparallel);
    const double c = toValue(ui->Cparallel);
    const double f = toValue(ui->Fparallel);
    const soa::CalcImpedance z = soa::parallelRlc(soa::calcComponent(ui->Rparallel->text(), r),
                                                  soa::calcComponent(ui->Lparallel->text(), l),
                                                  soa::calcComponent(ui->Cparallel->text(), c), f);
    // The same cause order as the series part, pointing at the parallel fields.
    QLineEdit *const fields[8] = {ui->Rparallel, ui->Lparallel, ui->Cparallel, ui->Fparallel};
    showResult(z, ui->Zparallel, ui->thetaParallel, parallelNote, QStringLiteral("Parallel"),
               fields);
}

void LoadCalc::combineSeries()
{
    // All four fields are read before combining, so each one's colour is brought up to date.
    const double z1 = toValue(ui->Z1);
    const double z2 = toValue(ui->Z2);
    const double a1 = toValue(ui->Angle1);
    const double a2 = toValue(ui->Angle2);
    showCombination(soa::combineSeries(z1, a1, z2, a2));
}

void LoadCalc::combineParallel()
{
    const double z1 = toValue(ui->Z1);
    const double z2 = toValue(ui->Z2);
    const double a1 = toValue(ui->Angle1);
    const double a2 = toValue(ui->Angle2);
    showCombination(soa::combineParallel(z1, a1, z2, a2));
}

void LoadCalc::showCombination(const soa::CalcImpedance &z)
{
    // The first four slots are null because the causes that blame a circuit component have no
    // field in this part; causes 5 to 8 point at Z1, Z2, Angle1 and Angle2.
    QLineEdit *const fields[8] = {nullptr, nullptr, nullptr,    nullptr,
                                  ui->Z1,  ui->Z2,  ui->Angle1, ui->Angle2};
    showResult(z, ui->Zresult, ui->AngleResult, combineNote, QStringLiteral("Z combination"),
               fields);
}

void LoadCalc::combine()
{
    // The choice between series and parallel follows the SeriesButton, so an unchecked button
    // means parallel.
    if (ui->SeriesButton->isChecked())
        combineSeries();
    else
        combineParallel();
}

void LoadCalc::emitEntries()
{
    // The argument order is R, C, L for each circuit, the same order setValues takes its arguments
    // in, so the receiver can hand them straight back.
    emit sendRLCValues(ui->Rseries->text(), ui->Cseries->text(), ui->Lseries->text(),
                       ui->Rparallel->text(), ui->Cparallel->text(), ui->Lparallel->text(),
                       ui->Z1->text(), ui->Z2->text(), ui->Angle1->text(), ui->Angle2->text(),
                       ui->Fseries->text(), ui->Fparallel->text());
}

void LoadCalc::on_Rseries_editingFinished()
{
    calcSeries();
}

void LoadCalc::on_Lseries_editingFinished()
{
    calcSeries();
}

void LoadCalc::on_Cseries_editingFinished()
{
    calcSeries();
}

void LoadCalc::on_Fseries_editingFinished()
{
    calcSeries();
}

void LoadCalc::on_Rparallel_editingFinished()
{
    calcParallel();
}

void LoadCalc::on_Lparallel_editingFinished()
{
    calcParallel();
}

void LoadCalc::on_Cparallel_editingFinished()
{
    calcParallel();
}

void LoadCalc::on_Fparallel_editingFinished()
{
    calcParallel();
}

void LoadCalc::on_cancelButton_clicked()
{
    // Cancelling still sends the entries back, so the values typed are kept even though no result
    // is used.
    emitEntries();
    close();
}

void LoadCalc::on_useSeries_clicked()
{
    // Recomputed first so that the result sent matches the fields as they stand now.
    calcSeries();
    emit sendLoadCalc(ui->Zseries->text(), ui->thetaSeries->text(), ui->Fseries->text());
    emitEntries();
    close();
}

void LoadCalc::on_useParallel_clicked()
{
    calcParallel();
    emit sendLoadCalc(ui->Zparallel->text(), ui->thetaParallel->text(), ui->Fparallel->text());
    emitEntries();
    close();
}

void LoadCalc::on_Z1_editingFinished()
{
    combine();
}

void LoadCalc::on_Angle1_editingFinished()
{
    combine();
}

void LoadCalc::on_Z2_editingFinished()
{
    combine();
}

void LoadCalc::on_Angle2_editingFinished()
{
    combine();
}

// Only the SeriesButton's toggle is handled here; when it turns unchecked, the parallel
// combination is the one shown.
void LoadCalc::on_SeriesButton_toggled(bool checked)
{
    if (checked)
        combineSeries();
    else
        combineParallel();
}

void LoadCalc::on_useValuesButton_clicked()
{
    combine();
    // The second tab has no frequency of its own; the series circuit's goes with it.
    emit sendLoadCalc(ui->Zresult->text(), ui->AngleResult->text(), ui->Fseries->text());
    emitEntries();
    close();
}
