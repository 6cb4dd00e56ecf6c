/*
 * Measures captions against the room their widgets give them and returns one readable line per
 * problem. Each check works out a needed size from font metrics, a text document or style metrics.
 * It works out the room from the contents rect, margin, indent or a style sub-rect, and compares
 * both with shownRect, the part of the widget its ancestors leave visible. describe formats every
 * report the same way. clippedCaptions walks a widget tree and hands each visible widget to one
 * check for its type; the other list functions each walk the tree themselves for one further kind
 * of problem.
 */
#include "captioncheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace captioncheck {

QString describe(const QWidget *w, const QString &text, QSize need, QRect room)
{
    // Whitespace runs collapse first so a multi-line caption fits on one report line; a text over
    // 50 characters keeps 47 and gains three dots, giving exactly 50.
    QString shown = text.simplified();
    if (shown.size() > 50) shown = shown.left(47) + QStringLiteral("...");
    return QStringLiteral("%1 (%2) \"%3\": needs %4x%5, has %6x%7")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
             QString::fromLatin1(w->metaObject()->className()), shown)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QRect shownRect(const QWidget *w)
{
    // Works in window coordinates so each ancestor's rect can be intersected directly, then moves
    // the result back into w's own coordinates, like w->rect(). Example: a 100x20 label at the
    // left edge of a 60 px wide parent gives QRect(0, 0, 60, 20).
    const QWidget *win = w->window();
    const QPoint origin = w->mapTo(win, QPoint(0, 0));
    QRect r(origin, w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(win, QPoint(0, 0)), p->size());
        // Stops at the window: a dialog's parent widget lies outside it and must not cut it.
        if (p == win) break;
    }
    return r.translated(-origin);
}

QSize labelTextSize(const QLabel *l, int availableWidth)
{
    const QFontMetrics fm = l->fontMetrics();
    // Rich text is measured by laying it out in a QTextDocument with the label's font and no
    // margin; AutoText counts as rich when Qt::mightBeRichText guesses so.
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap()) {
            // With word wrap the document breaks at the available width, so its height grows with
            // the lines it needs.
            doc.setTextWidth(availableWidth);
            return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        }
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    // Wrapped plain text is measured in a column of the available width and a height large enough
    // never to cut it; only the bounding rect's size is kept.
    if (l->wordWrap())
        return fm.boundingRect(QRect(0, 0, availableWidth, 100000), Qt::TextWordWrap, l->text())
            .size();
    // Unwrapped plain text: one line per newline, the widest line's advance, and one line's height
    // plus the line spacing for each further line; two lines at height 16 and spacing 18 give 34.
    const QStringList lines = l->text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return QSize(width, fm.height() + (lines.size() - 1) * fm.lineSpacing());
}

QRect labelRoom(const QLabel *l)
{
    QRect room = l->contentsRect();
    const int m = l->margin();
    room.adjust(m, m, -m, -m);
    int indent = l->indent();
    // A negative indent on a framed label becomes half the advance of 'x', the effective indent
    // QLabel uses; unframed, it stays negative and takes nothing off.
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent comes off only the sides the alignment names; a centred label keeps its full
    // width and height.
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight) room.setRight(room.right() - indent);
        if (a & Qt::AlignTop) room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

void checkLabel(const QLabel *l, QStringList *out)
{
    // Labels that show a pixmap or have no text have no caption to check.
    if (l->text().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull()) return;
    const QRect room = labelRoom(l);
    // Measured at the room's width so a wrapping label wraps as it does on screen.
    const QSize need = labelTextSize(l, room.width());
    // Places the text where the alignment puts it; text larger than the room spills out on the
    // sides the alignment leaves open.
    const QRect text = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, room);
    const QRect shown = shownRect(l);
    // Reported when the text is larger than the room, or when its part inside the label is not
    // wholly shown, e.g. a label whose right side an ancestor cuts off; the reported room is what
    // is both available and shown.
    if (need.width() > room.width() || need.height() > room.height() ||
        !shown.contains(text.intersected(l->rect())))
        *out << describe(l, l->text(), need, room.intersected(shown));
}

void checkButton(const QAbstractButton *b, QStringList *out)
{
    if (b->text().isEmpty()) return;
    // Other buttons keep their size hint, which for check boxes and radio buttons includes the
    // indicator.
    QSize need = b->sizeHint();
    if (auto *push = qobject_cast<const QPushButton *>(b)) {
        // A push button's size hint has a style minimum width; what must fit is the text with
        // the button's frame and margin around it.
        const QStyle *s = b->style();
        const int frame = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // Ampersands are removed so mnemonic markers take no width; the margin, a frame on each
        // side, a default indicator on each side and an icon with a 4 px gap are added. Example:
        // 60 px of text, margin 6, frame 2, no default and no icon give 70.
        int w = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) +
                s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 2 * frame;
        if (push->autoDefault() || push->isDefault())
            w += 2 * s->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, b);
        if (!push->icon().isNull()) w += push->iconSize().width() + 4;
        // Height: one text line with a frame above and below.
        need = QSize(w, b->fontMetrics().height() + 2 * frame);
    }
    const QRect shown = shownRect(b);
    // Besides a button smaller than its need, a shown part under the lesser of need and size is
    // reported: a 120 px button needing 80 passes while 90 px show, and fails at 70.
    if (need.width() > b->width() || need.height() > b->height() ||
        shown.width() < qMin(need.width(), b->width()) ||
        shown.height() < qMin(need.height(), b->height()))
        *out << describe(b, b->text(), need, shown);
}

void checkGroupBox(const QGroupBox *g, QStringList *out)
{
    if (g->title().isEmpty()) return;
    // The option is filled as a group box fills its own, so the style places the title where it
    // will be painted.
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(g->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    QRect title =
        g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // A checkable box's check box belongs to its title and must fit too.
    if (g->isCheckable())
        title = title.united(
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g));
    const QRect shown = shownRect(g);
    // The title must lie within the box and within its shown part; the title's size is reported as
    // the need.
    if (!g->rect().contains(title) || !shown.contains(title))
        *out << describe(g, g->title(), title.size(), shown);
}

void checkTabs(const QTabWidget *t, QStringList *out)
{
    const QTabBar *bar = t->tabBar();
    // The size hint is the width of all tabs side by side, without scroll buttons or elision.
    const int need = bar->sizeHint().width();
    const QRect shown = shownRect(bar);
    // Compared both with the bar's own width and with what its ancestors leave visible; the report
    // names the tab widget, not the bar.
    if (need > bar->width() || need > shown.width())
        *out << describe(t, QStringLiteral("tab bar"), QSize(need, bar->sizeHint().height()),
                         shown);
}

QRect labelTextIn(const QLabel *l, const QWidget *root)
{
    // Trimmed, so a text of spaces alone counts as none.
    if (l->text().trimmed().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull()) return QRect();
    const QRect room = labelRoom(l);
    const QSize need = labelTextSize(l, room.width());
    // Text taller than one and a half lines spans several lines and is left out.
    if (need.height() > 1.5 * l->fontMetrics().height()) return QRect();
    const QRect text = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, room);
    // Only the top-left corner is mapped, since mapping to an ancestor keeps the size.
    return QRect(l->mapTo(root, text.topLeft()), text.size());
}

bool readsWith(const QString &left, const QString &right)
{
    const QString l = left.trimmed(), r = right.trimmed();
    // An empty side never counts as running together. Examples: "Gain" then "V" passes as short
    // without a space, "Vout" then "23.7 kHz" by its digit; "2.92 dB" then "Phase Margin" fails,
    // the right being long, spaced and led by a letter and the left ending in neither ':' nor '='.
    if (r.isEmpty() || l.isEmpty()) return true;
    if (r.size() <= 5 && !r.contains(QLatin1Char(' '))) return true;
    if (r.at(0).isDigit() || r.at(0) == QLatin1Char('-') || r.at(0) == QLatin1Char('+'))
        return true;
    return l.endsWith(QLatin1Char(':')) || l.endsWith(QLatin1Char('='));
}

QStringList textsRunTogether(QWidget *root)
{
    // Pairs a label with where its single line of text stands in root's coordinates.
    struct Shown
    {
        const QLabel *label;
        QRect text;
    };
    QVector<Shown> shown;
    // isVisible is false also when an ancestor is hidden, so labels on hidden pages drop out.
    for (const QLabel *l : root->findChildren<QLabel *>()) {
        if (!l->isVisible()) continue;
        const QRect text = labelTextIn(l, root);
        if (!text.isEmpty()) shown.append({l, text});
    }
    QStringList out;
    // Every ordered pair is tried; the centre test keeps only the left-to-right order, so a pair
    // reports once, and twice only when both centres share an x.
    for (int i = 0; i < shown.size(); ++i) {
        for (int k = 0; k < shown.size(); ++k) {
            const Shown &left = shown[i], &right = shown[k];
            if (i == k || left.text.center().x() > right.text.center().x()) continue;
            // Vertical overlap of the two lines; they count as one line when it is at least half
            // the shorter height. Example: 16 px lines at tops 0 and 4 have bottoms 15 and 19 and
            // overlap by 11, over the 8 needed.
            const int across = std::min(left.text.bottom(), right.text.bottom()) -
                               std::max(left.text.top(), right.text.top());
            if (across < std::min(left.text.height(), right.text.height()) / 2) continue;
            // QRect::right is the last pixel, hence the minus one: a left text ending at x 49 and
            // a right one starting at 52 have a gap of 2.
            const int gap = right.text.left() - left.text.right() - 1;
            // Two spaces of the wider space of the two fonts, e.g. 8 px for a 4 px space.
            const double spaces =
                2 * std::max(left.label->fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                             right.label->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
            // Overlapping texts are always reported; texts closer than two spaces only when
            // readsWith says they are not meant as one phrase.
            if (gap < 0 || (gap < spaces && !readsWith(left.label->text(), right.label->text())))
                out << QStringLiteral("%1 \"%2\" and %3 \"%4\" are %5 px apart (two word spaces: "
                                      "%6 px)")
                           .arg(left.label->objectName(), left.label->text().simplified(),
                                right.label->objectName(), right.label->text().simplified())
                           .arg(gap)
                           .arg(spaces, 0, 'f', 0);
        }
    }
    return out;
}

QStringList boxesCramped(QWidget *root)
{
    QStringList out;
    for (const QLabel *l : root->findChildren<QLabel *>()) {
        // Only visible labels drawn with a box frame and holding text.
        if (!l->isVisible() || l->frameShape() != QFrame::Box || l->text().isEmpty()) continue;
        const QRect room = labelRoom(l);
        const int frame = l->frameWidth();
        // The frame is drawn around the contents rect, wherever its margins put that.
        const QRect inside = l->frameRect().adjusted(frame, frame, -frame, -frame);
        const int space = l->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        const QSize need = labelTextSize(l, room.width());
        // Measured again with no practical width limit, to tell whether the room makes the text
        // wrap onto more lines.
        const QSize whole = labelTextSize(l, 100000);
        const QRect text = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, room);
        // Reported when the placed text comes within a space of the box's inner left or right
        // edge, or when wrapping at the room's width adds lines; an unwrapped label measures alike
        // at both widths.
        if (text.left() - inside.left() < space || inside.right() - text.right() < space ||
            need.height() > whole.height())
            out << describe(l, l->text(), need, room) + QStringLiteral(": cramped in its box");
    }
    return out;
}

QRect fieldRoom(const QLineEdit *f)
{
    QStyleOptionFrame option;
    option.initFrom(f);
    // The option is built as QLineEdit builds it for its frame, so the style returns the contents
    // area it paints in.
    option.rect = f->contentsRect();
    // A frameless field has no line width.
    option.lineWidth =
        f->hasFrame() ? f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, f) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = f->textMargins();
    return f->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, f)
        .adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
}

QStringList fieldsCut(QWidget *root)
{
    QStringList out;
    for (const QLineEdit *f : root->findChildren<QLineEdit *>()) {
        if (!f->isVisible() || f->text().isEmpty()) continue;
        const QRect room = fieldRoom(f);
        // Only the width is tested; the height just fills the report.
        const QSize need(f->fontMetrics().horizontalAdvance(f->text()), f->fontMetrics().height());
        if (need.width() > room.width()) out << describe(f, f->text(), need, room);
    }
    return out;
}

QStringList indicatorsSmall(QWidget *root)
{
    QStringList out;
    for (const QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        // Only check boxes and radio buttons; radio buttons read the exclusive indicator's metric.
        const bool radio = qobject_cast<const QRadioButton *>(b);
        if (!b->isVisible() || (!radio && !qobject_cast<const QCheckBox *>(b))) continue;
        const int side = b->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b);
        const int line = b->fontMetrics().height();
        // Example: a 20 px line needs an indicator of at least 10; a 9 px one gives 18 < 20 and is
        // reported, with half the line as the need.
        if (2 * side < line)
            out << describe(b, b->text(), QSize(line / 2, line / 2), QRect(0, 0, side, side));
    }
    return out;
}

QStringList clippedCaptions(QWidget *root)
{
    QStringList out;
    // findChildren leaves root out, so it is added first to be checked like the rest.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (!w->isVisible()) continue;
        // Each widget goes to the first check its type matches, and to that one only.
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, &out);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, &out);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            checkGroupBox(g, &out);
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            checkTabs(t, &out);
    }
    return out;
}

} // namespace captioncheck
