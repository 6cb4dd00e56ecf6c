#pragma once
// The value labels of the pages' schematics and the dialogs behind them: a click on a value asks
// for a new one. The stability, SOA supply and Howland pump schematics show a caption over the
// value (displayStabText); the PWM power and PWM control schematics show the value with its unit
// (displayItemText).

#include "catalog/amp.h"

#include <QString>
#include <Qt>

class QCPItemText;
class QDialog;
class QDialogButtonBox;
class QWidget;

namespace schem {

// The flags of a value dialog: a title and a close button, no help button.
constexpr Qt::WindowFlags kValueDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
// The OK and Cancel row of a value dialog, wired to accept and reject it.
QDialogButtonBox *okCancel(QDialog *dialog);

// The caption over the typed value with its unit, red when the value cannot be read; and the
// dialog that asks for a new value (the old text back when cancelled or left empty).
void displayStabText(QString text, QCPItemText *item, QString label, QString type);
QString changeStabValue(QWidget *parent, QCPItemText *item, QString label, QString type,
                        QString oldText);
// The compensation option chooser behind a C_COMP label (stability and pump pages): the chosen
// option index, or the old one when cancelled.
int changeCcomp(QWidget *parent, QCPItemText *item, amp linear, int oldCompOption);

// The typed value with its unit on a label and, when given, on its twin; the one-value dialog a
// clicked label opens, which returns the string to store; and a label whose typed text its page
// cannot compute with: the placeholder in red (the dialog, cancelled, still hands back the text
// as typed).
void displayItemText(QString text, QCPItemText *item, QString type, QCPItemText *item2 = nullptr);
QString changeSConValue(QWidget *parent, QCPItemText *item, QString type,
                        QCPItemText *item2 = nullptr);
void displayNoResultItem(const QString &text, QCPItemText *item);

} // namespace schem
