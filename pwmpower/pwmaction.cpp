/*
 * Shows the note as a window-modal information box that deletes itself on closing, so the caller
 * goes on at once.
 */
#include "pwmpower/pwmaction.h"

#include <QMessageBox>

namespace pwmpower {

void tellPwmAction(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

} // namespace pwmpower
