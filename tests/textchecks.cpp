/*
 * Runs at each stop of a page walk, checking the current page's text sizes, captions, pictures and
 * layout. Each fault is added as a line under a named check in Found. lookAtTexts runs its light
 * checks at every stop and its page-specific ones only when stop.opens. lookAtNotes looks for text
 * hidden behind scroll bars. Checks that change the page to see it (another part, a tab, a
 * tutorial, the current pump's view) set it back and settle, so the next check finds the page as
 * it was. knownFaults returns an empty list.
 */
#include "textchecks.h"

#include "app/window.h"
#include "layout/plotfonts.h"
#include "layout/screenfit.h"
#include "ui_mainwindow.h"

#include "captioncheck.h"
#include "pagewalk.h"
#include "plotcheck.h"
#include "windowtest.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>

#include <iterator>

namespace textchecks {

int hiddenOf(const QTextEdit *box)
{
    // The scroll bar's maximum is how many pixels of content lie beyond the view, so 0 means the
    // whole text shows.
    return box->verticalScrollBar()->maximum();
}

QStringList notWhole(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // isVisible is false under a hidden parent too, so the widgets of hidden pages and tabs
        // are skipped.
        if (!w->isVisible()) continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty()) continue;
            // A label's need is its text wrapped at the room's width, so a caption fails by being
            // too wide for one word or too tall once wrapped.
            const QRect room = captioncheck::labelRoom(label);
            const QSize need = captioncheck::labelTextSize(label, room.width());
            if (need.width() > room.width() || need.height() > room.height())
                out << captioncheck::describe(label, label->text(), need, room);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty()) continue; // a picture or an arrow, no caption
            // A button must be at least its size hint in each direction.
            const QSize need = button->sizeHint();
            if (need.width() > button->width() || need.height() > button->height())
                out << captioncheck::describe(button, button->text(), need, button->rect());
        }
    }
    return out;
}

bool isSelector(int page)
{
    // The three selector pages share the table and header checks below.
    return page == LinearSelector || page == Heatsinks || page == SwitchingSelector;
}

QVector<QCustomPlot *> shownSchematics(Window &w)
{
    QVector<QCustomPlot *> shown;
    for (const char *name : schematics)
        if (auto *plot = find<QCustomPlot>(w, name); plot->isVisible()) shown << plot;
    return shown;
}

void lookAtSchematicLabels(const Stop &stop, Found &found)
{
    // Stops that show a worked example are skipped.
    if (stop.example >= 0) return;
    const double body = stop.screen.points;
    // Bodies up to kUnscrolledBodyPoints count as the laptop's own sizes.
    const bool laptop = body <= plotfonts::kUnscrolledBodyPoints;
    for (QCustomPlot *plot : shownSchematics(stop.w)) {
        QStringList &faults = found[QStringLiteral("schematic labels")];
        const QString name = plot->objectName();
        const double own = plot->font().pointSizeF();
        const auto *area =
            qobject_cast<screenfit::BoundedScrollArea *>(plot->parentWidget()->parentWidget());
        const bool fitsAcross = laptop || (area && area->scrolling());
        for (int i = 0; i < plot->itemCount(); ++i) {
            auto *text = qobject_cast<QCPItemText *>(plot->item(i));
            // Only texts placed in plot coordinates are checked, which are those that move with
            // the drawing.
            if (!text || !text->visible() ||
                text->position->type() != QCPItemPosition::ptPlotCoords)
                continue;
            const double points = text->font().pointSizeF();
            // Above them at the body's, but down to the least size before the drawing at the
            // body's would be wider than the window (at the screen's resolution too).
            const bool shrunkToFit = points < own && plot->width() * own / points > stop.w.width();
            // Where shrinking is allowed, a label may lie anywhere from leastPoints(own) up to
            // own. The 1e-9 keeps a label exactly at the least size from failing on rounding.
            // Elsewhere a label must be exactly own.
            if (fitsAcross || shrunkToFit
                    ? points < plotfonts::leastPoints(own) - 1e-9 || points > own
                    : points != own)
                faults << stop.where + QStringLiteral(": %1: \"%2\" at %3 pt over a %4 pt body")
                                           .arg(name, text->text().simplified())
                                           .arg(points)
                                           .arg(own);
        }
        // The plot's own font must be the body size at every stop.
        if (own != body)
            faults << stop.where + QStringLiteral(": %1's font is %2 pt").arg(name).arg(own);
        // At the Font menu's larger sizes the labels stand clear of the drawing and apart from
        // each other too (the laptop's own sizes have that checked by tst_readable's walk).
        if (body > pagewalk::screens[std::size(pagewalk::screens) - 1].points) {
            // Replotted so textsOnOthers measures the current layout.
            plot->replot();
            for (const QString &line : plotcheck::textsOnOthers(plot))
                faults << stop.where + QStringLiteral(": %1: ").arg(name) + line;
        }
    }
}

QString pictureCaptionSmall(QPushButton *button, const QString &caption, double body)
{
    // The picture's path is captured from the style sheet's image:url(...).
    static const QRegularExpression url(QStringLiteral("image:\\s*url\\(([^)]+)\\)"));
    const QImage picture(url.match(button->styleSheet()).captured(1));
    // A path that is missing or does not load is itself reported.
    if (picture.isNull()) return QStringLiteral("%1 shows no picture").arg(button->objectName());
    int top = picture.height(), bottom = -1;
    // Scans each row from the middle column rightwards. Any pixel darker than gray 160 marks the
    // row as inked, and top and bottom bound the inked rows.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                // One dark pixel is enough for its row.
                break;
            }
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The picture fits the content rect with its shape kept, scaled by the smaller ratio. A
    // 200x200 picture in a 100x50 room scales by 0.25.
    const double scale =
        std::min(double(room.width()) / picture.width(), double(room.height()) / picture.height());
    // The inked rows' height in button pixels, which is what the caption has to be read at.
    const double shown = (bottom - top + 1) * scale;
    QFont least = button->parentWidget()->font();
    least.setPointSizeF(plotfonts::leastPoints(body));
    // The caption's tight ink height at the least size allowed, in the parent's font.
    const double need = QFontMetricsF(least).tightBoundingRect(caption).height();
    // An empty string means the caption is large enough.
    if (shown >= need) return QString();
    return QStringLiteral("\"%1\" is %2 px high in a %3 x %4 px button, a %5 pt text's %6 px")
        .arg(caption)
        .arg(shown, 0, 'f', 1)
        .arg(button->width())
        .arg(button->height())
        .arg(plotfonts::leastPoints(body))
        .arg(need, 0, 'f', 1);
}

void lookAtTexts(const Stop &stop, Found &found)
{
    Window &w = stop.w;
    const double body = stop.screen.points;
    // Gives the list of faults for a named check in found.
    const auto in = [&](const char *check) -> QStringList & {
        return found[QString::fromLatin1(check)];
    };
    const auto at = [&](const QString &line) { return stop.where + QStringLiteral(": ") + line; };
    // qFuzzyCompare compares the body sizes relatively, so rounding does not report a false fault.
    if (!qFuzzyCompare(plotfonts::bodyPoints(), body))
        in("body size") << at(QStringLiteral("the body is %1 pt").arg(plotfonts::bodyPoints()));
    lookAtSchematicLabels(stop, found);
    if (w.ui->Page->currentIndex() == Home) {
        // Each feature button's face is its picture stretched over the whole button: its caption
        // reads where the button keeps near the picture's shape, never squeezed to less than
        // three fifths of its width or height.
        QStringList &faults = in("feature buttons");
        static const QRegularExpression url(QStringLiteral("border-image:\\s*url\\(([^)]+)\\)"));
        for (QPushButton *button : w.ui->page->findChildren<QPushButton *>()) {
            const QSize picture = QImage(url.match(button->styleSheet()).captured(1)).size();
            if (picture.isEmpty() || button->height() <= 0) continue;
            // The button's aspect divided by the picture's, where 1 keeps the shape. A 300x100
            // button over a 200x100 picture gives 1.5, inside the allowed 1/0.6 (about 1.67).
            const double stretch = double(button->width()) / button->height() /
                                   (double(picture.width()) / picture.height());
            if (stretch < 0.6 || stretch > 1 / 0.6)
                faults << at(QStringLiteral("%1 is %2 x %3 px for a %4 x %5 px picture")
                                 .arg(button->objectName())
                                 .arg(button->width())
                                 .arg(button->height())
                                 .arg(picture.width())
                                 .arg(picture.height()));
        }
    }

    // Whole captions are checked at every stop, opening or not.
    for (const QString &line : notWhole(w.ui->Page->currentWidget()))
        in("captions whole") << at(line);

    // The checks below run only at stops that open a page.
    if (!stop.opens) return;
    const int page = w.ui->Page->currentIndex();
    // Screenshot names start with the screen's name.
    const QString shot = pagewalk::screenName(stop.screen) + QLatin1Char(' ');

    if (page == Stability) {
        auto *verdict = find<QLabel>(w, "Stability");
        QStringList &faults = in("stability verdict");
        // The form sets it at 20 pt over a 10 pt body, and each calculation leaves it so.
        const auto size = [&](const char *when) {
            // The verdict must be twice the body at every check, not only as the form sets it.
            if (!qFuzzyCompare(verdict->font().pointSizeF(), 2 * body))
                faults << at(QStringLiteral("the verdict is %1 pt %2")
                                 .arg(verdict->font().pointSizeF())
                                 .arg(QLatin1String(when)));
        };
        size("as the page opens");
        auto *part = find<QComboBox>(w, "AmpSelectorStab");
        const int first = part->currentIndex();
        // Moves to the next part, wrapping to the first at the end, so that a calculation runs
        // again. A list of one part selects the same part.
        part->setCurrentIndex((first + 1) % part->count());
        settle();
        saveShot(w, shot + QStringLiteral("verdict"));
        size("after another part");
        // The verdict must be at least one line of its own font tall.
        if (verdict->height() < verdict->fontMetrics().height())
            faults << at(QStringLiteral("the verdict is %1 px high for a line of %2 px")
                             .arg(verdict->height())
                             .arg(verdict->fontMetrics().height()));
        // The first part is set back so later stops see the page as they found it.
        part->setCurrentIndex(first);
        settle();
    }

    if (w.ui->V1button->isVisible()) {
        // The circuit-type pictures take their buttons' size less 20 px each way, however the page
        // was reached and whatever font it was laid out in before.
        QStringList &faults = in("circuit-type pictures");
        // All four buttons are compared against V1button's size less 20 px.
        const QSize room = w.ui->V1button->size() - QSize(20, 20);
        for (QPushButton *button : {w.ui->V1button, w.ui->V2button, w.ui->I1button, w.ui->I2button})
            if (button->iconSize() != room)
                faults << at(QStringLiteral("%1's picture is %2 x %3 px in a %4 x %5 px button")
                                 .arg(button->objectName())
                                 .arg(button->iconSize().width())
                                 .arg(button->iconSize().height())
                                 .arg(w.ui->V1button->width())
                                 .arg(w.ui->V1button->height()));
    }

    if (w.ui->P3editMotor->isVisible()) {
        QStringList &faults = in("picture captions");
        for (const auto &[button, caption] :
             {std::pair(w.ui->P3editMotor, QStringLiteral("Edit Motor")),
              std::pair(w.ui->P3editWaveform, QStringLiteral("Edit Waveform"))})
            if (const QString small = pictureCaptionSmall(button, caption, body); !small.isEmpty())
                faults << at(small);
    }

    if (page == BodeGenerator) {
        saveShot(w, shot + QStringLiteral("Bode generator"));
        // The form sets the generator's plot at 12 pt over its 10 pt body.
        auto *plot = find<QCustomPlot>(w, "demoPlot");
        QStringList &faults = in("Bode generator");
        const auto expect = [&](const QString &what, double points) {
            // Each font must be 1.2 times the body, which is 12 pt over a 10 pt body.
            if (!qFuzzyCompare(points, 1.2 * body))
                faults << at(
                    QStringLiteral("%1 at %2 pt, not %3 pt").arg(what).arg(points).arg(1.2 * body));
        };
        expect(QStringLiteral("the plot"), plot->font().pointSizeF());
        for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
            expect(QStringLiteral("a tick label"), axis->tickLabelFont().pointSizeF());
            expect(QStringLiteral("an axis title"), axis->labelFont().pointSizeF());
        }
    }

    if (isSelector(page)) {
        saveShot(w, shot + w.ui->Page->currentWidget()->objectName());
        QStringList &boxes = in("match boxes");
        for (const char *box :
             {"page_2_label_goodMatch", "page_2_label_closeMatch", "page_6_label_goodMatch",
              "page_6_label_closeMatch", "page_7_label_10", "page_7_label_11"}) {
            auto *label = find<QLabel>(w, box);
            // Match boxes that are not shown are skipped; the rest must be at the body size.
            if (!label->isVisible()) continue;
            if (!qFuzzyCompare(label->font().pointSizeF(), body))
                boxes << at(QStringLiteral("%1 is %2 pt").arg(box).arg(label->font().pointSizeF()));
            for (const QString &line : notWhole(label->parentWidget()))
                boxes << at(line);
        }
        QStringList &rows = in("table rows");
        for (const char *name : {"selectorTable", "HStable", "pwmTable"}) {
            auto *table = find<QTableView>(w, name);
            if (!table->isVisible()) continue;
            // A table that is shown with no rows is reported and not measured further.
            if (!table->model() || table->model()->rowCount() == 0) {
                rows << at(QStringLiteral("%1 has no rows").arg(name));
                continue;
            }
            // Each shown row must be at least one line spacing of the table's font tall.
            const int spacing = table->fontMetrics().lineSpacing();
            int shown = 0;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (table->isRowHidden(row)) continue;
                ++shown;
                if (table->rowHeight(row) < spacing)
                    rows << at(QStringLiteral("%1 row %2 is %3 px for a line of %4 px")
                                   .arg(name)
                                   .arg(row)
                                   .arg(table->rowHeight(row))
                                   .arg(spacing));
            }
            // The parts to choose from show more than two at a time, at any size: the page
            // scrolls before its table shrinks to a row or two.
            const int least = std::min(2.5, double(shown)) * table->rowHeight(0);
            if (table->viewport()->height() < least)
                rows << at(QStringLiteral("%1 shows %2 px of rows, less than %3 px")
                               .arg(name)
                               .arg(table->viewport()->height())
                               .arg(least));
        }
    }

    if (isSelector(page)) {
        // Each header stands whole in its section, on two lines at most.
        QStringList &faults = in("selector headers");
        for (QTableView *table : w.ui->Page->currentWidget()->findChildren<QTableView *>()) {
            if (!table->isVisible()) continue;
            QHeaderView *header = table->horizontalHeader();
            const QFontMetrics metrics(header->font());
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin);
            // The height of a two-line sample, used as the most a header may take.
            const int twoLines =
                metrics.boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("X\nX")).height();
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c)) continue;
                const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
                // The room is the section less the header margin on each side.
                const QRect room(0, 0, header->sectionSize(c) - 2 * margin,
                                 header->height() - 2 * margin);
                // Wrapped at the section's width with room to grow downward, so the height is the
                // whole wrapped height.
                const QRect need =
                    metrics.boundingRect(QRect(QPoint(), QSize(room.width(), 10000)),
                                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
                // Fails on a word wider than the section, a height taller than the header, or more
                // than two lines.
                if (need.width() > room.width() || need.height() > room.height() ||
                    need.height() > twoLines)
                    faults << at(QStringLiteral("%1's header \"%2\" needs %3 x %4 px in %5 x %6")
                                     .arg(table->objectName(), text)
                                     .arg(need.width())
                                     .arg(need.height())
                                     .arg(room.width())
                                     .arg(room.height()));
            }
        }
    }

    if (page == DemoBoard) {
        saveShot(w, shot + QStringLiteral("demonstration board"));
        for (const QString &line : notWhole(w.ui->Page->currentWidget()))
            in("demonstration board") << at(line);
    }

    if (page == Soa) {
        auto *details = find<QTextBrowser>(w, "PowerDetails");
        QTabWidget *tabs = nullptr;
        // Walks up to the nearest tab widget holding the details.
        for (QWidget *p = details; p && !tabs; p = p->parentWidget())
            tabs = qobject_cast<QTabWidget *>(p);
        QStringList &faults = in("SOA power details");
        if (!tabs) {
            faults << at(QStringLiteral("the power details are on no tab"));
            // This return ends lookAtTexts; none of the later checks is for this page.
            return;
        }
        const int first = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(details)) tabs->setCurrentIndex(i);
        settle();
        saveShot(w, shot + QStringLiteral("SOA power details"));
        // Each value starts where the others do, whatever the length of its caption.
        QMap<int, QString> columns;
        // A value starts after whitespace, with an optional > or -, at a digit.
        const QRegularExpression value(QStringLiteral("\\s[>\\-]?[0-9]"));
        for (QTextBlock b = details->document()->begin(); b.isValid(); b = b.next()) {
            const QRegularExpressionMatch m = value.match(b.text());
            if (!m.hasMatch()) continue;
            QTextCursor cursor(b);
            // The +1 steps over the matched whitespace onto the value's first character.
            cursor.setPosition(b.position() + m.capturedStart() + 1);
            // Keyed by pixel x, so blocks whose values start at the same x share one entry.
            columns.insert(details->cursorRect(cursor).left(), b.text().simplified());
        }
        // A pixel apart is one column.
        if (columns.isEmpty() || columns.lastKey() - columns.firstKey() > 1)
            faults << at(QStringLiteral("the power details stand their values in %1 columns: %2")
                             .arg(columns.size())
                             .arg(columns.values().join(QStringLiteral(" | "))));
        // The tab is set back so later stops see the page as they found it.
        tabs->setCurrentIndex(first);
        settle();
    }

    if (page == CurrentPump) {
        auto *button = find<QPushButton>(w, "IHCPsweepButton");
        QWidget *shown = w.ui->Page->currentWidget();
        const auto places = [&] {
            QStringList where;
            // Only direct children of the page, listed in findChildren order, so entry i names the
            // same widget in each list.
            for (QWidget *part : shown->findChildren<QWidget *>())
                if (part->isVisible() && part->parentWidget() == shown)
                    where << QStringLiteral("%1 at %2,%3 %4 x %5")
                                 .arg(part->objectName())
                                 .arg(part->x())
                                 .arg(part->y())
                                 .arg(part->width())
                                 .arg(part->height());
            return where;
        };
        QStringList &faults = in("current pump's two views");
        const QStringList bode = places();
        // The first press shows the sweep view, and the second press brings the Bode view back.
        pagewalk::press(button);
        const QStringList sweep = places();
        pagewalk::press(button);
        // Every widget of the page must keep its place and size across the two views.
        for (int i = 0; i < bode.size(); ++i)
            if (i < sweep.size() && bode[i] != sweep[i])
                faults << at(QStringLiteral("%1 moves to %2").arg(bode[i], sweep[i]));
        // After two presses the page must be laid out exactly as before.
        if (places() != bode) faults << at(QStringLiteral("the Bode view is not the same again"));
    }
}

void lookAtNotes(const Stop &stop, Found &found)
{
    // Only stops that open a page are looked at.
    if (!stop.opens) return;
    Window &w = stop.w;
    const int page = w.ui->Page->currentIndex();
    const auto at = [&](const QString &line) { return stop.where + QStringLiteral(": ") + line; };
    const QString shot = pagewalk::screenName(stop.screen) + QLatin1Char(' ');

    if (page == CurrentPump) {
        saveShot(w, shot + QStringLiteral("current pump"));
        QStringList &faults = found[QStringLiteral("current pump notes")];
        auto *notes = find<QTextBrowser>(w, "IHCPnotes");
        // Notes that scroll are notes the user cannot all see.
        if (hiddenOf(notes) > 0)
            faults << at(
                QStringLiteral("the current pump hides %1 px of its notes").arg(hiddenOf(notes)));
    }

    if (page == Tutorials) {
        QStringList &faults = found[QStringLiteral("tutorial description")];
        auto *choice = find<QComboBox>(w, "ExampleSelection");
        const int first = choice->currentIndex();
        // Every tutorial is chosen in turn, and each visible text edit must show its whole text
        // for each one.
        for (int i = 0; i < choice->count(); ++i) {
            choice->setCurrentIndex(i);
            settle();
            for (QTextEdit *text : w.ui->Page->currentWidget()->findChildren<QTextEdit *>())
                if (text->isVisible() && hiddenOf(text) > 0)
                    faults << at(QStringLiteral("tutorial \"%1\" hides %2 px of %3")
                                     .arg(choice->itemText(i))
                                     .arg(hiddenOf(text))
                                     .arg(text->objectName()));
        }
        saveShot(w, shot + QStringLiteral("tutorials"));
        // The choice is set back to the tutorial that was shown first.
        choice->setCurrentIndex(first);
        settle();
    }

    if (isSelector(page)) {
        QStringList &faults = found[QStringLiteral("selector headers")];
        for (QTableView *table : w.ui->Page->currentWidget()->findChildren<QTableView *>())
            if (table->isVisible() && table->horizontalScrollBar()->maximum() > 0)
                faults << at(QStringLiteral("%1 scrolls sideways by %2 columns")
                                 .arg(table->objectName())
                                 .arg(table->horizontalScrollBar()->maximum()));
    }

    // A page's schematic takes no more room than leaves the page unscrolled on the laptop.
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(w.centralWidget()))
        for (QCustomPlot *plot : shownSchematics(w))
            if (scroll->verticalScrollBar()->maximum() > 0 ||
                scroll->horizontalScrollBar()->maximum() > 0)
                found[QStringLiteral("schematic labels")]
                    << at(QStringLiteral("the page of %1 scrolls").arg(plot->objectName()));
}

QVector<pagewalk::KnownFault> knownFaults()
{
    // An empty list: no fault is expected and let pass.
    QVector<pagewalk::KnownFault> known;
    return known;
}

} // namespace textchecks
