#include "examples/examplesdialog.h"

#include "examples/exampletable.h"
#include "layout/screenfit.h"
#include "ui_examplesdialog.h"

#include <QEvent>
#include <QLayout>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Characters of an average width in a line of the description: a measure that reads easily,
// and about what the form's width holds at the font it was drawn at.
constexpr int kLineCharacters = 50;

} // namespace

Examples::Examples(QWidget *parent) : QDialog(parent), ui(new Ui_Examples)
{
    ui->setupUi(this);
}

Examples::~Examples()
{
    delete ui;
}

void Examples::showDescription(int n)
{
    currentExample = n;
    if (examples::isTutorialBoundary(n)) {
        emit exampleNum(0);
        close();
    }
    ui->textBrowser->setPlainText(examples::readDescription(n));
    // The width stays what the user or the font made it; the height is the new text's.
    if (isVisible()) fitOnScreen(width());
}

QSize Examples::sizeHint() const
{
    const QMargins margins = layout()->contentsMargins();
    const int text = kLineCharacters * ui->textBrowser->fontMetrics().averageCharWidth() +
                     2 * ui->textBrowser->frameWidth() + margins.left() + margins.right();
    const int width = std::max(text, minimumSizeHint().width());
    return QSize(width, heightForWidth(width));
}

int Examples::heightForWidth(int width) const
{
    QTextBrowser *browser = ui->textBrowser;
    // The rest of the dialog: its margins, and the rows of buttons below the description.
    const QSize least = layout()->totalMinimumSize();
    const QSize browserLeast = browser->minimumSizeHint().expandedTo(browser->minimumSize());
    return least.height() - browserLeast.height() + textHeight(width) + 2 * browser->frameWidth();
}

int Examples::textHeight(int width) const
{
    QTextBrowser *browser = ui->textBrowser;
    const QMargins margins = layout()->contentsMargins();
    // The description laid out apart, at the width its box keeps beside a scroll bar: a bar that
    // a longer text brought stays as long as the text does not fit beside it.
    const int bar = browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser);
    std::unique_ptr<QTextDocument> text(browser->document()->clone());
    text->setTextWidth(
        std::max(0, width - margins.left() - margins.right() - 2 * browser->frameWidth() - bar));
    return int(std::ceil(text->size().height()));
}

void Examples::fitToText()
{
    fitOnScreen(sizeHint().width());
}

void Examples::fitOnScreen(int wanted)
{
    const QSize room = screenfit::roomOnScreen(this);
    const int width = std::min(wanted, room.width());
    const QSize size =
        QSize(width, std::min(heightForWidth(width), room.height())).expandedTo(minimumSizeHint());
    if (size != this->size()) resize(size);
    screenfit::pullOntoScreen(this, size);
}

void Examples::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A size picked in the Font menu: lines of the new font, and the text whole at their width.
    if (event->type() == QEvent::FontChange && isVisible()) fitToText();
}

void Examples::on_closeButton_clicked()
{
    close();
}

// The main window sets the next example up before its text appears here.
void Examples::on_nextButton_clicked()
{
    const int n = currentExample + 1;
    if (mayStepTo && !mayStepTo(n)) return;
    emit exampleNum(n);
    showDescription(n);
}

void Examples::on_prevButton_clicked()
{
    // Back from example 1 stays on it and sets it up again, where stepping back from the
    // first example of any other tutorial lands on its overview and ends the tutorial.
    const int n = currentExample == 1 ? 1 : currentExample - 1;
    if (mayStepTo && !mayStepTo(n)) return;
    emit exampleNum(n);
    showDescription(n);
}

void Examples::on_examplesButton_clicked()
{
    emit exampleNum(0);
    close();
}
