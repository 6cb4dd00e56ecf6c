#include "layout/textroom.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "layout/screenfit.h"
#include "layout/shownsize.h"

#include <QAbstractSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <utility>

QSize WrapWhereNarrowLabel::sizeHint() const
{
    line.setText(text());
    line.setTextFormat(textFormat());
    line.setFont(font());
    // Contents margins count the frame's width, so the twin needs no frame of its own.
    line.setContentsMargins(contentsMargins());
    line.setMargin(margin());
    line.setIndent(indent());
    return line.sizeHint().expandedTo(minimumSizeHint());
}

QSize WrapWhereNarrowLabel::minimumSizeHint() const
{
    const QString digits(property("widthInDigits").toInt(), QLatin1Char('0'));
    return QLabel::minimumSizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(digits), 0));
}

namespace textroom {

namespace {

constexpr int kLegendLines = 4;
constexpr int kNotesLines = 6;

// The least width the form gave each field and chart, before the passes below set one.
QHash<const QWidget *, int> formWidths;
int formMinimumWidth(QWidget *w)
{
    if (formWidths.contains(w)) return formWidths.value(w);
    QObject::connect(w, &QObject::destroyed, [w] { formWidths.remove(w); });
    return formWidths[w] = w->minimumWidth();
}

int twoSpaces(const QWidget *w)
{
    return 2 * w->fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

// Words: not a value ("23.7 kHz", "-40"), a unit ("°C/W") or a boxed text.
bool isCaption(const QLabel *label)
{
    const QString text = label->text().trimmed();
    return !text.isEmpty() && label->pixmap(Qt::ReturnByValue).isNull() &&
           label->frameShape() == QFrame::NoFrame &&
           !QStringLiteral("+-0123456789").contains(text[0]) &&
           (text.size() > 5 || text.contains(QLatin1Char(' ')));
}

// A line edit's or number box's width showing `text` whole, with frame, margins and buttons.
int fieldWidth(QWidget *field, const QString &text)
{
    const QFontMetrics metrics(field->font());
    const QSize content(metrics.horizontalAdvance(text), metrics.height());
    // QLineEdit's own hint is 17 'x' wide, with its frame, margins and side widgets around.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) +
               content.width();
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field)) {
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        option.buttonSymbols = box->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
        if (box->buttonSymbols() != QAbstractSpinBox::NoButtons)
            option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        // QSize(2, 0): the cursor's room, as QAbstractSpinBox counts it.
        return box->style()
            ->sizeFromContents(QStyle::CT_SpinBox, &option, content + QSize(2, 0), box)
            .width();
    }
    return content.width();
}

// Left of the axes: four-character tick labels, the title and paddings; right, half a label.
int roomBesideAxes(const QCustomPlot *plot)
{
    const QCPAxis *value = plot->yAxis;
    return value->padding() + value->offset() + value->tickLengthOut() + value->tickLabelPadding() +
           QFontMetrics(value->tickLabelFont()).horizontalAdvance(QStringLiteral("0.00")) +
           value->labelPadding() + QFontMetrics(value->labelFont()).height() +
           QFontMetrics(plot->xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("000")) / 2;
}

// Axes of `lines` tick labels, kLeastAxisPixels at least, a label's line above them and the value
// title's (unscrolled, the title's alone), the key axis's texts below as the library measures them
// and the texts above. Kept, those above: tst_layout windowKeepsToItsScreen.
int chartLeastHeight(const QCustomPlot *plot, int lines)
{
    const QCPAxis *key = plot->xAxis;
    const int line = QFontMetrics(plot->yAxis->tickLabelFont()).height(),
              title = KeptPlot::of(plot)->valueTitleLineHeight();
    const bool lean = plotfonts::bodyPoints() <= plotfonts::kUnscrolledBodyPoints;
    int height = (lean ? std::max(line, title) : line + title) + key->padding() + key->offset() +
                 std::max(lines * line, plotview::kLeastAxisPixels);
    const auto high = [](const QFont &f, const QString &s) {
        return QFontMetrics(f).boundingRect({}, Qt::TextDontClip | Qt::AlignCenter, s).height();
    };
    if (key->tickLabels()) height += key->tickLabelPadding() + high(key->tickLabelFont(), "0");
    if (!key->label().isEmpty())
        height += key->labelPadding() + high(key->labelFont(), key->label());
    for (const QCPLayoutElement *text :
         plot->plotLayout()->findChildren<QCPTextElement *>(QString(), Qt::FindDirectChildrenOnly))
        if (text != KeptPlot::of(plot)->valueTitleLine())
            height += text->minimumOuterSizeHint().height() + plot->plotLayout()->rowSpacing();
    return height;
}

// The axis length at which a text ticker's decade labels stand a digit apart; 0 for others.
int decadesWidth(const QCPAxis *key)
{
    const auto ticker = key->ticker().dynamicCast<QCPAxisTickerText>();
    const QCPRange range = key->range();
    if (!ticker || key->scaleType() != QCPAxis::stLogarithmic || !key->tickLabels() ||
        !(range.lower > 0) || !(range.upper > range.lower))
        return 0;
    const QFontMetrics metrics(key->tickLabelFont());
    const int gap = metrics.horizontalAdvance(QLatin1Char('0'));
    // Each label and the one before it: their halves and a digit over their share of the axis.
    double axis = 0, before = qQNaN(), beforeHalf = 0;
    for (auto it = ticker->ticks().constBegin(); it != ticker->ticks().constEnd(); ++it) {
        if (!range.contains(it.key())) continue;
        const double at = std::log(it.key() / range.lower) / std::log(range.upper / range.lower);
        const double half = metrics.horizontalAdvance(it.value()) / 2.0;
        if (at > before) axis = std::max(axis, (beforeHalf + half + gap) / (at - before));
        before = at;
        beforeHalf = half;
    }
    return int(std::ceil(std::min(axis, 1e5)));
}

// QGridLayout adds a fixed field spanning columns of nothing of their own to a wider spanning
// item's width. Kept: tst_textroom spanningFieldWidensItsGridOnce; tst_layout
// windowKeepsToItsScreen (else PWM power's first tab scrolls sideways at 14 pt).
void countSpanningFields(QGridLayout *grid)
{
    QVector<bool> own(grid->columnCount());
    int row = 0, column = 0, rows = 0, columns = 0;
    for (int i = 0; i < grid->count(); ++i) {
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (columns == 1) own[column] = true;
    }
    for (int i = 0; i < grid->count(); ++i) {
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        const QWidget *field = grid->itemAt(i)->widget();
        if (columns > 1 && field && field->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed &&
            !own.mid(column, columns).contains(true))
            grid->setColumnMinimumWidth(column, grid->itemAt(i)->minimumSize().width());
    }
}

void keepRoomInBox(QLabel *label)
{
    if (label->frameShape() != QFrame::Box || label->text().isEmpty()) return;
    // Two spaces inside the box on each side, not as contents margins, which move the frame in
    // too: a centred text takes the room from its width, a text to one side as an indent.
    const int space = twoSpaces(label);
    label->setIndent(label->alignment() & Qt::AlignHCenter ? 0 : space);
    // QLabel's hint holds the frame, margin and indent, grown to the least size it had.
    label->setMinimumWidth(0);
    forgetHint(label);
    label->setMinimumWidth(label->sizeHint().width() + 2 * space - label->indent());
}

// Boxes one above the other line their values and units up. After the fields' least widths.
// Kept: tst_layout valuesStandInOneColumn.
void shareColumns(QWidget *root)
{
    QHash<QString, QList<QGridLayout *>> groups;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (auto *grid = qobject_cast<QGridLayout *>(w->layout()))
            if (const QString group = w->property("columnsSharedWith").toString(); !group.isEmpty())
                groups[group] << grid;
    for (const QList<QGridLayout *> &grids : qAsConst(groups)) {
        QVector<int> widths;
        for (QGridLayout *grid : grids) {
            widths.resize(std::max(widths.size(), grid->columnCount()));
            int row = 0, column = 0, rows = 0, columns = 0;
            for (int i = 0; i < grid->count(); ++i) {
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                QWidget *w = grid->itemAt(i)->widget();
                if (columns != 1 || !w) continue;
                const bool field = qobject_cast<QLineEdit *>(w);
                const int width = field ? leastSize(w).width() : w->sizeHint().width();
                widths[column] = std::max(widths[column], width);
            }
        }
        // The form stretches the same column of each: the fields'.
        for (QGridLayout *grid : grids)
            for (int column = 0; column < grid->columnCount(); ++column)
                grid->setColumnMinimumWidth(column, widths[column]);
    }
}

// Hands `handle` each event of what it watches (every object where it watches the application).
class Watch : public QObject
{
public:
    Watch(QObject *watched, std::function<void(QObject *, QEvent *)> handle)
        : QObject(watched), handle(std::move(handle))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        handle(watched, event);
        return false;
    }

private:
    const std::function<void(QObject *, QEvent *)> handle;
};

void fitNotes(QTextEdit *box, Reach reach)
{
    const QTextDocument *document = box->document();
    const QMargins margins = box->contentsMargins();
    const qreal documentMargins = 2 * document->documentMargin();
    // Its indented lines whole, room kept for its scroll bar.
    if (const int chars = box->property("widthInChars").toInt(); chars > 0)
        box->setMinimumWidth(int(std::ceil(document->defaultTextOption().tabStopDistance() +
                                           chars * QFontMetricsF(box->font()).averageCharWidth() +
                                           documentMargins)) +
                             margins.left() + margins.right() +
                             box->verticalScrollBar()->sizeHint().width());
    const qreal text = document->size().height();
    const qreal fewLines = documentMargins + kNotesLines * box->fontMetrics().lineSpacing();
    const double whole = box->property("wholeTextFromPoints").toDouble();
    const bool part = box->font().pointSizeF() < std::max(whole, plotfonts::kUnscrolledBodyPoints);
    const int frame = margins.top() + margins.bottom();
    box->setMinimumHeight(int(std::ceil(part ? std::min(text, fewLines) : text)) + frame);
    // The text's height before the charts beside take more than their least.
    box->setMaximumHeight(reach == Reach::UpToText ? int(std::ceil(text)) + frame
                                                   : QWIDGETSIZE_MAX);
}

} // namespace

void keepCaptionsApart(QWidget *root)
{
    for (QLayout *layout : root->findChildren<QLayout *>()) {
        auto *grid = qobject_cast<QGridLayout *>(layout);
        auto *box = qobject_cast<QBoxLayout *>(layout);
        if (!grid && (!box || box->direction() != QBoxLayout::LeftToRight)) continue;
        for (int i = 0; i < layout->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
            int row = 0, column = i, rows = 0, columns = 0;
            if (grid) grid->getItemPosition(i, &row, &column, &rows, &columns);
            QLayoutItem *before = column == 0 ? nullptr
                                  : grid      ? grid->itemAtPosition(row, column - 1)
                                              : layout->itemAt(i - 1);
            if (label && isCaption(label) && before && qobject_cast<QLabel *>(before->widget())) {
                QMargins margins = label->contentsMargins();
                margins.setLeft(twoSpaces(label));
                label->setContentsMargins(margins);
            }
        }
    }
}

void sizeFromContent(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w)) keepRoomInBox(label);
        const bool fixed = w->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
        if (const int n = w->property("widthInDigits").toInt(); n > 0 && !w->inherits("QLabel")) {
            const int width = fieldWidth(w, QString(n, QLatin1Char('0')));
            w->setMaximumWidth(width);
            if (fixed) w->setMinimumWidth(width);
        }
        // A free field keeps its value and a digit where its largest allows, a value set later too,
        // up to 27 characters. Kept: tst_layout windowKeepsToItsScreen, dialogsShowWholeCaptions.
        if (auto *field = qobject_cast<QLineEdit *>(w); field && !fixed) {
            const bool first = !formWidths.contains(field);
            const auto fit = [field, form = formMinimumWidth(field)] {
                const int need = fieldWidth(field, field->text().left(27) + QLatin1Char('0'));
                field->setMinimumWidth(need <= field->maximumWidth() ? std::max(form, need) : form);
            };
            if (first) QObject::connect(field, &QLineEdit::textChanged, field, fit);
            fit();
        }
        if (const QVariant inLines = w->property("leastSizeInLines"); inLines.isValid()) {
            const QSizeF lines = inLines.toSizeF();
            // Its style sheet's font once polished; where it shows no text, its parent's.
            w->ensurePolished();
            const bool showsText = !w->property("text").toString().isEmpty();
            const qreal line = (showsText ? w : w->parentWidget())->fontMetrics().lineSpacing();
            w->setMinimumSize(int(std::ceil(lines.width() * line)),
                              int(std::ceil(lines.height() * line)));
        }
        auto *plot = qobject_cast<KeptPlot *>(w);
        if (!plot) continue;
        int lines = plot->leastAxesLines();
        // Where pages scroll anyway, room for a legend above the axes; a square chart, as wide as
        // high, holds its legend inside and would only grow past the screen's width.
        // Kept: tst_layout chartsReadAtTheirPagesOwnHeight (example 4 at 24 pt).
        if (lines > 0 && !fixed && plot->legend->visible() &&
            plotfonts::bodyPoints() > plotfonts::kUnscrolledBodyPoints)
            lines += kLegendLines;
        const QCPAxis *key = plot->xAxis;
        const int title =
            lines > 0 ? QFontMetrics(key->labelFont()).horizontalAdvance(key->label()) : 0;
        const int axis = key->visible() ? std::max(title, decadesWidth(key)) : 0;
        const int width =
            std::max(formMinimumWidth(plot), axis > 0 ? roomBesideAxes(plot) + axis : 0);
        const int height = lines > 0 ? chartLeastHeight(plot, lines) : 0;
        if (lines > 0 || axis > 0)
            plot->setChartLeast(QSize(fixed && lines > 0 ? height : width, height));
    }
    for (QGridLayout *grid : root->findChildren<QGridLayout *>())
        countSpanningFields(grid);
    shareColumns(root);
}

void measureAnew(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QLabel *>(w)) forgetHint(w);
        w->updateGeometry();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void onFontChange(QWidget *widget, std::function<void()> apply)
{
    new Watch(widget, [apply = std::move(apply)](QObject *, QEvent *event) {
        if (event->type() == QEvent::FontChange) apply();
    });
}

void keepRoomInDialogs()
{
    // Each dialog is made when asked for, at the font of its moment.
    static QPointer<Watch> room;
    if (room) return;
    room = new Watch(qApp, [](QObject *watched, QEvent *event) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            sizeFromContent(dialog);
            screenfit::keepDialogOnScreen(dialog);
        }
        // Grown after it showed. Kept: tst_dialogfit grownDialogComesBackOntoTheScreen.
        if (dialog && event->type() == QEvent::Resize && dialog->isVisible())
            screenfit::pullOntoScreen(dialog, dialog->size());
    });
}

void followText(QTextEdit *box, Reach reach)
{
    // Before the box gives the document its font: the Font menu sizes the window by this fit.
    onFontChange(box, [box, reach] {
        box->document()->setDefaultFont(box->font());
        fitNotes(box, reach);
    });
    QObject::connect(
        box->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, box,
        [box, reach] { fitNotes(box, reach); }, Qt::QueuedConnection);
    fitNotes(box, reach);
}

} // namespace textroom
