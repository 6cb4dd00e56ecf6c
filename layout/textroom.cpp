#include "layout/textroom.h"

#include "layout/screenfit.h"
#include "layout/shownsize.h"
#include "layout/plotfonts.h"
#include "layout/plotstack.h"
#include "layout/plotview.h"
#include "layout/valueaxis.h"

#include <qcustomplot.h>

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QHash>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

WrapWhereNarrowLabel::WrapWhereNarrowLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrapWhereNarrowLabel::sizeHint() const
{
    const auto measuring = std::make_tuple(text(), font(), contentsMargins());
    if (hint.isValid() && hintFor == measuring) return hint;
    // The least width at which the text stands on one line, the height of which the least size
    // gives: the label's own wrapping decides, so rich text and margins count as they are drawn.
    const QSize least = minimumSizeHint();
    const int line = least.height();
    int narrow = least.width(), wide = std::max(narrow, 1);
    while (heightForWidth(wide) > line && wide < QWIDGETSIZE_MAX / 2)
        wide *= 2;
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (heightForWidth(middle) > line)
            narrow = middle + 1;
        else
            wide = middle;
    }
    hintFor = measuring;
    hint = QSize(narrow, line);
    return hint;
}

namespace textroom {

namespace {

// The lines a chart keeps for a legend above its axes where pages scroll by their own need.
constexpr int kLegendLines = 4;

// A label of words: not a value ("23.7 kHz", "-40"), nor a unit ("°C/W", "mH"), which read with
// what stands before them.
bool isCaption(const QLabel *label)
{
    const QString text = label->text().trimmed();
    // A boxed text stands apart in its box.
    if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() ||
        label->frameShape() != QFrame::NoFrame)
        return false;
    const QChar first = text.at(0);
    if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+')) return false;
    return text.size() > 5 || text.contains(QLatin1Char(' '));
}

// The room before the caption's text, wherever in its cell the text is set.
void indent(QLabel *label)
{
    QMargins margins = label->contentsMargins();
    margins.setLeft(2 * label->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    label->setContentsMargins(margins);
}

// The width a line edit or a number box takes to show `text` whole: the text, the room its
// style keeps inside the frame, and the frame (with a number box's buttons).
int fieldWidth(QWidget *field, const QString &text)
{
    const QFontMetrics metrics(field->font());
    const QSize content(metrics.horizontalAdvance(text), metrics.height());
    QStyle *style = field->style();
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        const int frame =
            edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels clear inside its frame on each side.
        return content.width() + 2 * (frame + 2) + margins.left() + margins.right();
    }
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field)) {
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        option.buttonSymbols = box->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
        if (box->buttonSymbols() != QAbstractSpinBox::NoButtons)
            option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        // The cursor's room after the text, as QAbstractSpinBox counts it.
        return style->sizeFromContents(QStyle::CT_SpinBox, &option, content + QSize(2, 0), box)
            .width();
    }
    return content.width();
}

// The room beside a chart's axes: left of them, the value axis's tick labels (numbers of four
// characters) and its title along it, each with the library's padding; right of them, room for
// half the key axis's last label.
int roomBesideAxes(const QCustomPlot *plot)
{
    const QCPAxis *value = plot->yAxis;
    const QFontMetrics numbers(value->tickLabelFont());
    const int left = value->padding() + value->offset() + value->tickLengthOut() +
                     value->tickLabelPadding() + numbers.horizontalAdvance(QStringLiteral("0.00")) +
                     value->labelPadding() + QFontMetrics(value->labelFont()).height();
    return left +
           QFontMetrics(plot->xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("000")) / 2;
}

// The least width of a chart whose key axis title reads whole along the axis.
int chartLeastWidth(QCustomPlot *plot)
{
    const QCPAxis *key = plot->xAxis;
    if (!key || !plot->yAxis || key->label().isEmpty() || !key->visible()) return 0;
    return roomBesideAxes(plot) + QFontMetrics(key->labelFont()).horizontalAdvance(key->label());
}

// The least width of a chart whose key axis shows every label its text ticker gives within the
// axis's range (a label a decade, which no ticker thins out): each two neighbours a digit's width
// apart at the share of the axis between them, and the room beside the axes as chartLeastWidth
// counts it. 0 for any other chart.
int keyLabelsLeastWidth(QCustomPlot *plot)
{
    QCPAxis *key = plot->xAxis;
    if (!key || !plot->yAxis || !key->visible() || !key->tickLabels()) return 0;
    const auto ticker = key->ticker().dynamicCast<QCPAxisTickerText>();
    const QCPRange range = key->range();
    const bool log = key->scaleType() == QCPAxis::stLogarithmic;
    if (!ticker || !(range.size() > 0) || (log && !(range.lower > 0))) return 0;
    const auto share = [&](double at) {
        return log ? std::log(at / range.lower) / std::log(range.upper / range.lower)
                   : (at - range.lower) / range.size();
    };
    const QFontMetrics metrics(key->tickLabelFont());
    const int gap = metrics.horizontalAdvance(QLatin1Char('0'));
    double axis = 0, before = 0, beforeWidth = 0;
    bool first = true;
    for (auto it = ticker->ticks().constBegin(); it != ticker->ticks().constEnd(); ++it) {
        if (!range.contains(it.key())) continue;
        const double at = share(it.key());
        const int width = metrics.horizontalAdvance(it.value());
        if (!first && at > before)
            axis = std::max(axis, (beforeWidth / 2 + width / 2.0 + gap) / (at - before));
        first = false;
        before = at;
        beforeWidth = width;
    }
    if (!(axis > 0) || !std::isfinite(axis)) return 0;
    return roomBesideAxes(plot) + int(std::ceil(std::min(axis, 1e5)));
}

// QGridLayout finds its least width by letting each item that spans columns top up the columns
// it covers, one item after another in the order the form adds them, and puts each top-up in the
// columns that stretch. A field of fixed width over columns that hold nothing of their own then
// finds them bare after a wider item added before it (a tab widget across the page) has topped up
// the columns that stretch, and adds its whole width on top of that item's: the grid asks for
// both widths side by side. Its width is made the least width of its first column instead, which
// the grid counts before any item that spans.
void countSpanningFields(QGridLayout *grid)
{
    QVector<bool> own(grid->columnCount());
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (columns == 1) own[column] = true;
    }
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        const QWidget *field = grid->itemAt(i)->widget();
        if (columns < 2 || !field || field->sizePolicy().horizontalPolicy() != QSizePolicy::Fixed ||
            own.mid(column, columns).contains(true))
            continue;
        grid->setColumnMinimumWidth(column, grid->itemAt(i)->minimumSize().width());
    }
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
            if (!label || !isCaption(label)) continue;
            // What stands before it in its row: in a grid, the item of the column before.
            QLayoutItem *before = i > 0 ? layout->itemAt(i - 1) : nullptr;
            if (grid) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            }
            if (before && qobject_cast<QLabel *>(before->widget())) indent(label);
        }
    }
}

void keepRoomInBoxes(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->frameShape() != QFrame::Box || label->text().isEmpty()) continue;
        // Two word spaces each side between the frame and the text. Not as contents margins:
        // a frame is drawn around the contents rect, so those move the frame in with the text.
        // A centred text takes that room from a width that holds it; a text set to one side
        // takes it as an indent there.
        const int space = 2 * label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        const int frame = label->frameWidth();
        label->setIndent(label->alignment() & Qt::AlignHCenter ? 0 : space);
        QTextDocument text;
        text.setDefaultFont(label->font());
        text.setDocumentMargin(0);
        if (Qt::mightBeRichText(label->text()))
            text.setHtml(label->text());
        else
            text.setPlainText(label->text());
        label->setMinimumWidth(int(std::ceil(text.idealWidth())) + 2 * (frame + space) +
                               2 * label->margin());
    }
}

void shareColumns(QWidget *root)
{
    QHash<QString, QList<QGridLayout *>> groups;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString group = w->property("columnsSharedWith").toString();
        if (auto *grid = qobject_cast<QGridLayout *>(w->layout()); grid && !group.isEmpty())
            groups[group] << grid;
    }
    for (const QList<QGridLayout *> &grids : qAsConst(groups)) {
        // Each column as wide as the least width of its widest text or field, and the columns
        // that hold a field, the ones that grow, growing alike in every box.
        QVector<int> widths;
        QVector<bool> growing;
        for (QGridLayout *grid : grids) {
            widths.resize(std::max(widths.size(), grid->columnCount()));
            growing.resize(widths.size());
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                QWidget *w = grid->itemAt(i)->widget();
                if (columns != 1 || !w) continue;
                const bool field = qobject_cast<QLineEdit *>(w);
                const int least = std::max(w->minimumSizeHint().width(), w->minimumWidth());
                widths[column] = std::max(widths[column], field ? least : w->sizeHint().width());
                growing[column] = growing[column] || field;
            }
        }
        for (QGridLayout *grid : grids)
            for (int column = 0; column < grid->columnCount(); ++column) {
                grid->setColumnMinimumWidth(column, widths[column]);
                grid->setColumnStretch(column, growing[column] ? 1 : 0);
            }
    }
}

void sizeFromContent(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const bool fixed = w->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
        if (const int digits = w->property("widthInDigits").toInt(); digits > 0) {
            const int width = fieldWidth(w, QString(digits, QLatin1Char('0')));
            // A label never cuts its text: the digits are the room it keeps whatever it shows
            // (a readout's neighbours stand still as its value changes, a wrapped caption keeps
            // to a line or two).
            const bool label = qobject_cast<QLabel *>(w);
            if (!label) w->setMaximumWidth(width);
            if (label || fixed) w->setMinimumWidth(width);
        }
        // A field left to its layout is squeezed below its value at a large font, or on a page
        // laid out at its least width: it keeps that width and a digit, where its largest allows.
        if (auto *field = qobject_cast<QLineEdit *>(w); field && !fixed) {
            const int form = formValue(field, "formMinimumWidth", field->minimumWidth()).toInt();
            const int need = fieldWidth(field, field->text() + QLatin1Char('0'));
            field->setMinimumWidth(need <= field->maximumWidth() ? std::max(form, need) : form);
        }
        if (const QVariant inLines = w->property("leastSizeInLines"); inLines.isValid()) {
            const QSizeF lines = inLines.toSizeF();
            // Counted in the widget's own font where it shows a text (the font of its style
            // sheet once polished); where it shows none, a font the form gives it is idle, and the
            // lines are those of the text around it.
            w->ensurePolished();
            const bool showsText = !w->property("text").toString().isEmpty();
            const QWidget *around = showsText || !w->parentWidget() ? w : w->parentWidget();
            const qreal line = around->fontMetrics().lineSpacing();
            w->setMinimumSize(int(std::ceil(lines.width() * line)),
                              int(std::ceil(lines.height() * line)));
        }
        auto *plot = qobject_cast<QCustomPlot *>(w);
        if (!plot) continue;
        int lines = plot->property("leastAxesLines").toInt();
        // Where pages scroll by their own need, a chart keeps room for a legend put above its
        // axes, which then still hold their lines and their title along them.
        if (lines > 0 && plot->legend && plot->legend->visible() &&
            plotfonts::bodyPoints() > plotfonts::kUnscrolledBodyPoints)
            lines += kLegendLines;
        const int formWidth = formValue(plot, "formMinimumWidth", plot->minimumWidth()).toInt();
        const int labels = keyLabelsLeastWidth(plot);
        if (lines > 0) {
            const int height = plotview::chartLeastHeight(plot, lines);
            // A chart of a fixed size is as wide as it is high.
            plot->setMinimumSize(
                fixed ? height : std::max({formWidth, chartLeastWidth(plot), labels}), height);
        } else if (labels > 0) {
            plot->setMinimumWidth(std::max(formWidth, labels));
        }
    }
    for (QGridLayout *grid : root->findChildren<QGridLayout *>())
        countSpanningFields(grid);
}

void measureAnew(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // QComboBox forgets its size hint when its font changes but keeps its least size; a
        // style change is what drops both.
        if (auto *list = qobject_cast<QComboBox *>(w)) {
            QEvent restyled(QEvent::StyleChange);
            QCoreApplication::sendEvent(list, &restyled);
        }
        // QLabel keeps the size hint it last measured, grown to the least size it had then, and
        // measures anew only as its text or its contents change: a least size set for the new
        // font, or a label the form left empty (a picture of its style sheet), would leave it
        // the old one.
        if (qobject_cast<QLabel *>(w)) {
            QEvent changed(QEvent::ContentsRectChange);
            QCoreApplication::sendEvent(w, &changed);
        }
        w->updateGeometry();
    }
    // A widget tells the layout above it of its new size only while it is shown; a layout nested
    // in another is measured anew only as its widget's layout is activated.
    for (QLayout *layout : window->findChildren<QLayout *>())
        layout->invalidate();
    // The status bar takes its height from its font as its layout request arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

namespace {

// Dialogs are made when they are asked for, each at the font of its moment.
class DialogRoom : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                keepRoomInBoxes(dialog);
                sizeFromContent(dialog);
                // With the room its texts need known: within the screen, scrolling inside.
                screenfit::keepDialogOnScreen(dialog);
            }
        return false;
    }
};

} // namespace

void keepRoomInDialogs()
{
    static QPointer<DialogRoom> room;
    if (room || !QCoreApplication::instance()) return;
    room = new DialogRoom(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(room);
}

} // namespace textroom
