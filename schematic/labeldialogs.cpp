#include "schematic/labeldialogs.h"

#include "layout/plotkeeper.h"
#include "pwmpower/valuelabel.h"
#include "stability/stablabel.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace schem {

namespace {

// The text a label was written from, exactly as typed, with the text it was shown as: a
// cancelled dialog hands the typed text back, since the label's own text (tidied, with its
// unit) does not always read back to it. It holds while the label still shows that text.
const char *const kStoredText = "storedText";
const char *const kShownText = "shownText";

void remember(QCPItemText *item, const QString &typed)
{
    item->setProperty(kStoredText, typed);
    item->setProperty(kShownText, item->text());
}

bool remembered(const QCPItemText *item)
{
    return item->property(kStoredText).isValid() &&
           item->property(kShownText).toString() == item->text();
}

} // namespace

QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void displayStabText(QString text, QCPItemText *item, QString label, QString type)
{
    const double value = eng::parseItemValue(text, item); // also colours the item
    item->setText(label + QLatin1Char('\n') + stab::valueDisplay(text, value, type));
}

QString changeStabValue(QWidget *parent, QCPItemText *item, QString label, QString type,
                        QString oldText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QObject::tr("New Value"),
                                               QObject::tr("Enter as 470u, 2.2k, open, short, ..."),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok || text.isEmpty()) return oldText;
    displayStabText(text, item, label, type);
    return text;
}

int changeCcomp(QWidget *parent, QCPItemText *item, amp linear, int oldCompOption)
{
    QDialog dialog(parent, kValueDialogFlags);
    dialog.setWindowTitle(QStringLiteral("Change Compensation Capacitor"));
    auto *form = new QFormLayout(&dialog);

    // Parts whose options also run with boost supplies list their capacitors twice; the
    // second half is marked.
    auto *options = new QComboBox(&dialog);
    options->setObjectName(QStringLiteral("CcompOptions"));
    const int n = linear.getSROptions();
    for (int i = 0; i < n; ++i) {
        const double c = linear.getCcomp(i);
        QString text = QString::number(c, 'g', 6);
        if (linear.getSRboost() != 0 && i >= n / 2)
            text += QStringLiteral(" + Boost Supplies");
        else if (c == 0)
            text += QStringLiteral(" (open)");
        options->addItem(text);
    }
    options->setCurrentIndex(oldCompOption);

    form->addRow(QStringLiteral("C_COMP (pF)"), options);
    form->addRow(new QLabel(QStringLiteral("More Compensation tends to increase Phase Margin "
                                           "\nat the expense of Slew Rate and Bandwidth."),
                            &dialog));
    form->addRow(okCancel(&dialog));

    if (dialog.exec() != QDialog::Accepted) return oldCompOption;
    const int chosen = options->currentIndex();
    // A part without options leaves nothing to choose.
    if (chosen < 0) return oldCompOption;
    if (item)
        item->setText(QStringLiteral("C_COMP\n") +
                      QString::number(linear.getCcomp(chosen), 'g', 6) + QStringLiteral(" pF"));
    return chosen;
}

void displayItemText(QString text, QCPItemText *item, QString type, QCPItemText *item2)
{
    eng::parseItemValue(text, item); // black, or red when the text is no value
    bool valid = true;
    const QString shown = pwmpower::valueLabelText(text, type, &valid);
    if (!valid) item->setColor(QColor(255, 0, 0));
    item->setText(shown);
    remember(item, text);
    if (item2) { // the twin repeats the text, not the colour
        item2->setText(shown);
        remember(item2, text);
    }
}

void displayNoResultItem(const QString &text, QCPItemText *item)
{
    item->setText(eng::noResultText());
    item->setColor(QColor(255, 0, 0));
    remember(item, text);
}

QString changeSConValue(QWidget *parent, QCPItemText *item, QString type, QCPItemText *item2)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(
        parent, QObject::tr("New Value"), QObject::tr("Enter as 470u, 2.2k, open, short, ..."),
        QLineEdit::Normal, QString(), &ok);
    QString answer;
    if (ok && !typed.isEmpty()) {
        answer = typed;
        displayItemText(typed, item, type, item2);
    } else if (remembered(item)) {
        answer = item->property(kStoredText).toString(); // nothing new: the text as it was
    } else {
        // A label not written from a stored text: store back what it shows, without the unit.
        answer = item->text();
        eng::parseItemValue(answer, item);
        if (item->color() == QColor(255, 0, 0)) {
            answer.chop(1);
            eng::parseItemValue(answer, item);
        }
    }
    if (auto *plot = qobject_cast<KeptPlot *>(item->parentPlot())) plot->replot();
    return answer;
}

} // namespace schem
