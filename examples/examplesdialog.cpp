#include "examples/examplesdialog.h"

#include "examples/exampletable.h"
#include "layout/screenfit.h"
#include "layout/textroom.h"
#include "ui_examplesdialog.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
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
    // A size picked in the Font menu: lines of the new font, and the text whole at their width.
    textroom::onFontChange(this, [this] {
        if (isVisible()) fitToText();
    });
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
    // The width stays what the user or the font made it, wider where the new text needs it; the
    // height is the new text's.
    if (isVisible()) fitOnScreen(widthForText(width()));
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

QRect Examples::area() const
{
    if (fit) return fit->available();
    return screen() ? screen()->availableGeometry() : QRect();
}

int Examples::widthForText(int least) const
{
    const QRect area = this->area();
    if (!area.isValid()) return least;
    // The window beside keeps a third of the area at least.
    int narrow = std::min(least, area.width() * 2 / 3), wide = area.width() * 2 / 3;
    const int tall = screenfit::roomOnScreen(this, area).height();
    if (heightForWidth(narrow) <= tall) return narrow;
    if (heightForWidth(wide) > tall) return wide;
    while (wide - narrow > 1) {
        const int middle = (narrow + wide) / 2;
        (heightForWidth(middle) <= tall ? wide : narrow) = middle;
    }
    return wide;
}

void Examples::fitToText()
{
    fitOnScreen(widthForText(sizeHint().width()));
}

void Examples::fitOnScreen(int wanted)
{
    const QRect area = this->area();
    const QSize room = screenfit::roomOnScreen(this, area);
    const int width = std::min(wanted, room.width());
    const QSize size =
        QSize(width, std::min(heightForWidth(width), room.height())).expandedTo(minimumSizeHint());
    if (size != this->size()) resize(size);
    screenfit::pullOntoScreen(this, size, area);
}

void Examples::standBeside(screenfit::ScreenFit *keeper)
{
    if (taken) leaveAside(0);
    fit = keeper;
    parentWidget()->removeEventFilter(this);
    if (fit) parentWidget()->installEventFilter(this);
}

void Examples::takeRoom()
{
    const int width = frameGeometry().width();
    if (!fit || width == taken) return;
    QWidget *window = parentWidget();
    if (!taken) yielded = window->width();
    leaveAside(width);
    if (window->isVisible()) keepWindowToTheRest();
    moveBeside();
}

void Examples::keepWindowToTheRest()
{
    QWidget *window = parentWidget();
    const QRect rest = area().adjusted(0, 0, -taken, 0);
    const int most = screenfit::roomOnScreen(window, rest).width();
    if (window->width() > most) window->resize(most, window->height());
    screenfit::pullOntoScreen(window, window->size(), rest);
}

void Examples::leaveAside(int width)
{
    taken = width;
    if (!fit) return;
    fit->setAside(width);
    // A window not shown yet is fitted as it shows.
    if (parentWidget()->isVisible()) fit->refit();
}

void Examples::moveBeside()
{
    const QRect area = this->area(), window = parentWidget()->frameGeometry();
    const QRect frame = frameGeometry();
    // Where the area holds it there; moved once, so that a move it answers moves it no more.
    const int x =
        std::max(area.left(), std::min(window.right() + 1, area.right() + 1 - frame.width()));
    if (x != frame.left()) move(x, frame.top());
    screenfit::pullOntoScreen(this, size(), area);
}

void Examples::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    takeRoom();
    screenfit::pullOntoScreen(this, size(), area());
}

void Examples::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!fit || !taken) return;
    leaveAside(0);
    // The width the window gave up comes back to it.
    QWidget *window = parentWidget();
    if (window->isVisible() && window->width() < yielded) {
        window->resize(yielded, window->height());
        screenfit::pullOntoScreen(window, window->size(), area());
    }
}

void Examples::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Narrowed or widened by the user or the font, the window's room follows.
    if (isVisible()) takeRoom();
}

void Examples::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // A window manager's frame, known once it has drawn it, takes room too.
    if (isVisible()) takeRoom();
}

bool Examples::eventFilter(QObject *watched, QEvent *event)
{
    // The window grew onto the dialog (a wider page, a size the Font menu gives back): it keeps
    // to what the dialog leaves, and the dialog stands beside it; moved onto it, the dialog steps
    // aside.
    QWidget *window = parentWidget();
    if (watched == window && isVisible() && taken &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        window->frameGeometry().intersects(frameGeometry())) {
        if (event->type() == QEvent::Resize) keepWindowToTheRest();
        moveBeside();
    }
    return QDialog::eventFilter(watched, event);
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
