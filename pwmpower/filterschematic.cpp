// The filter design page's schematic canvas: the Butterworth ladder with its values, and the
// block picture of filter, matching network and load.
#include "pwmpower/filterpage.h"

#include "layout/plotfonts.h"
#include "layout/plotkeeper.h"
#include "pwmpower/fieldcheck.h"
#include "pwmpower/filterdesign.h"
#include "schematic/primitives.h"
#include "ui_mainwindow.h"
#include "values/engvalues.h"
#include "values/engwidgets.h"

#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOutTextEnd = -130; // right edge of "PWM Out A/B", left of the input wire

double textWidthPx(const QCPItemText *item)
{
    const QFontMetrics metrics(item->font());
    const QRect box =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, item->text());
    return box.width() + item->padding().left() + item->padding().right();
}

// The matching network's caption starts 200 right of its branch's resistor (which spans
// 200 to 400) and ends farther from the load's (from 1400): it reads as its own branch's.
constexpr double kMatchingLeft = 600;
constexpr double kMatchingRight = 1150;

// The block picture has a fixed view: at a large font its matching network's caption would
// reach the load's resistor. It shrinks to its room as a schematic's texts do.
void fitMatchingCaption(KeptPlot *plot, QCPItemText *text)
{
    const double body = plot->font().pointSizeF();
    const double room =
        plot->xAxis->coordToPixel(kMatchingRight) - plot->xAxis->coordToPixel(kMatchingLeft);
    QFont font = text->font();
    font.setPointSizeF(body);
    const double width = QFontMetricsF(font)
                             .boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text->text())
                             .width();
    if (!(width > 0) || !(room > 0)) return;
    font.setPointSizeF(plotfonts::fitPoints(body, room, width));
    if (font != text->font()) text->setFont(font);
}

} // namespace

void FilterPage::fitFilterSchematic()
{
    KeptPlot *plot = ui->filterPlot;
    if (!ladderLoadText) {
        if (matchingCaption) fitMatchingCaption(plot, matchingCaption);
        return;
    }
    double outWidth = 0;
    for (const QPointer<QCPItemText> &text : qAsConst(ladderOutTexts))
        if (text) outWidth = std::max(outWidth, textWidthPx(text));
    const double loadWidth = textWidthPx(ladderLoadText);
    const double loadLeft = ladderLoadText->position->coords().x();

    const int n = ui->filterOrderActual->value();
    const double low = n * 200.0 - 1600, high = n * 200.0 + 1900;
    const double margin = 6; // px between a text and the canvas edge
    const double widthPx = plot->axisRect()->width();
    const double textsPx = outWidth + loadWidth + 2 * margin;
    if (widthPx <= textsPx + 20) return; // no room to fit anything: keep the plain view

    const double drawing = loadLeft - kOutTextEnd; // from the out texts' end to the load text
    const double scale = std::max((high - low) / widthPx, drawing / (widthPx - textsPx));
    const bool fits = low <= kOutTextEnd - (outWidth + margin) * scale &&
                      high >= loadLeft + (loadWidth + margin) * scale;
    if (fits) {
        plot->xAxis->setRange(low, high);
        return;
    }
    const double slack = widthPx * scale - drawing - textsPx * scale;
    const double from = kOutTextEnd - (outWidth + margin) * scale - slack / 2;
    plot->xAxis->setRange(from, from + widthPx * scale);
}

void FilterPage::drawFilterSchematic()
{
    const int n = ui->filterOrderActual->value();
    const bool se = ui->SEbutton->isChecked();
    const bool dc = ui->DCbutton->isChecked();
    const pwmpower::FilterType type = se   ? pwmpower::FilterType::SingleEnded
                                      : dc ? pwmpower::FilterType::DualCapacitor
                                           : pwmpower::FilterType::SplitInductor;
    const bool twoLines = !se;
    // A load or cutoff that cannot be used gives NaN values: their labels show the
    // placeholder in red, and the hand-over writes no number for them.
    const double RL = pwmpower::usableValue(ui->filterR_L);
    const double Fcut = pwmpower::usableValue(ui->filterFcut);
    const pwmpower::Ladder ladder = pwmpower::butterworthLadder(n, RL, Fcut);
    for (int i = 0; i < ladder.inductorCount; ++i)
        filterValues[i] = ladder.inductors[i];
    for (int i = 0; i < ladder.capacitorCount; ++i)
        filterValues[3 + i] = ladder.capacitors[i];

    auto showValue = [](double value, QCPItemText *item, const QString &unit) {
        eng::setEngItemText(value, item, unit);
        if (!pwmpower::isShowable(value)) {
            item->setText(eng::noResultText());
            item->setColor(Qt::red);
        }
    };

    KeptPlot *plot = ui->filterPlot;
    plot->clearGraphs();
    plot->clearItems();
    ladderOutTexts.clear();
    const QPen pen(Qt::black, 2);

    // Each output's name ends left of its wire, so that no wire runs through it.
    const Qt::Alignment outAlign = Qt::AlignRight | Qt::AlignVCenter;
    ladderOutTexts << schem::addText(plot, QStringLiteral("PWM Out A"), kOutTextEnd, 0, outAlign,
                                     Qt::AlignLeft);
    schem::plotWhor(plot, pen, -100, 0, 100);
    if (twoLines) {
        ladderOutTexts << schem::addText(plot, QStringLiteral("PWM Out B"), kOutTextEnd, -800,
                                         outAlign, Qt::AlignLeft);
        schem::plotWhor(plot, pen, -100, -800, 100);
    }

    // Labels: inductors on the upper and lower line, shunt capacitors, lower capacitors. A
    // capacitor's value stands left of its plates (x - 150 to x + 150), level with them: below
    // them hang its lead and the ground, and on the right the load may follow closely, where
    // on the left only its inductor runs, on the line above.
    QCPItemText *upperL[3], *lowerL[3], *shuntC[3], *lowerC[3];
    const Qt::Alignment besidePlates = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < 3; ++i) {
        const double x = 600 + 800 * i; // the capacitor's
        upperL[i] =
            schem::addText(plot, QString(), 200 + 800 * i, 150, Qt::AlignCenter, Qt::AlignLeft);
        lowerL[i] =
            schem::addText(plot, QString(), 200 + 800 * i, -650, Qt::AlignCenter, Qt::AlignLeft);
        shuntC[i] = schem::addText(plot, QString(), x - 200, -300, besidePlates, Qt::AlignLeft);
        lowerC[i] = schem::addText(plot, QString(), x - 200, -1100, besidePlates, Qt::AlignLeft);
        for (QCPItemText *label : {upperL[i], lowerL[i], shuntC[i], lowerC[i]})
            label->setVisible(false);
    }

    for (int k = 1; k <= n; ++k) {
        const double x0 = (k - 1) * 400.0;
        if (k % 2 == 1) {
            const int i = (k - 1) / 2;
            const double value = pwmpower::inductorLabelValue(ladder.inductors[i], type);
            schem::plotLhor(plot, pen, x0, 0);
            showValue(value, upperL[i], QStringLiteral("H"));
            upperL[i]->setVisible(true);
            if (twoLines) {
                schem::plotLhor(plot, pen, x0, -800);
                showValue(value, lowerL[i], QStringLiteral("H"));
                lowerL[i]->setVisible(true);
            }
        } else {
            const int i = k / 2 - 1;
            const double value = pwmpower::capacitorLabelValue(ladder.capacitors[i], type);
            const double x = k * 400.0 - 200;
            schem::plotWhor(plot, pen, x0, 0, 400);
            if (twoLines) schem::plotWhor(plot, pen, x0, -800, 400);
            schem::plotWver(plot, pen, x, 0, 100);
            schem::plotCver(plot, pen, x, -100);
            showValue(value, shuntC[i], QStringLiteral("F"));
            shuntC[i]->setVisible(true);
            if (se) {
                schem::plotG(plot, pen, x, -500);
            } else if (dc) {
                schem::plotG(plot, pen, x, -500);
                schem::plotWver(plot, pen, x, -800, 100);
                schem::plotCver(plot, pen, x, -900);
                schem::plotG(plot, pen, x, -1300);
                showValue(value, lowerC[i], QStringLiteral("F"));
                lowerC[i]->setVisible(true);
            } else {
                schem::plotWver(plot, pen, x, -500, 300);
            }
        }
    }

    const double end = n * 400.0;
    schem::plotWhor(plot, pen, end, 0, 300);
    plotLoad(plot, pen, end + 300, 0);
    if (se)
        schem::plotG(plot, pen, end + 300, -800);
    else
        schem::plotWhor(plot, pen, end, -800, 300);
    ladderLoadText = schem::addText(plot, QStringLiteral("LOAD AND\nMATCHING\nNETWORK"), end + 550,
                                    -400, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft);

    plot->xAxis->setRange(n * 200.0 - 1600, n * 200.0 + 1900);
    fitFilterSchematic();
    plot->yAxis->setRange(se ? -900 : dc ? -1700 : -1300, 300);
    plot->replot();
}

void FilterPage::plotLoad(KeptPlot *plot, QPen pen, double xLoc, double yLoc)
{
    schem::plotWver(plot, pen, xLoc, yLoc, 100);
    schem::plotRect(plot, pen, xLoc - 50, yLoc - 700, 100, 600);
    schem::plotWver(plot, pen, xLoc, yLoc - 700, 100);
}

void FilterPage::loadSchematic()
{
    KeptPlot *plot = ui->filterPlot;
    plot->clearGraphs();
    plot->clearItems();
    ladderOutTexts.clear();
    const QPen pen(Qt::black, 2);

    schem::plotWhor(plot, pen, 0, 0, 1500);
    schem::plotWhor(plot, pen, 0, -1200, 1500);
    schem::addText(plot, QStringLiteral("FILTER"), -200, 0, Qt::AlignRight | Qt::AlignVCenter,
                   Qt::AlignLeft);
    schem::addText(plot, QStringLiteral("FILTER"), -200, -1200, Qt::AlignRight | Qt::AlignVCenter,
                   Qt::AlignLeft);

    const bool capacitiveLoad = ui->filterLoadIsC->isChecked();
    for (const double x : {300.0, 1500.0}) {
        const bool loadBranch = x == 1500.0;
        schem::plotWver(plot, pen, x, 0, 100);
        schem::plotRver(plot, pen, x, -100);
        schem::plotWver(plot, pen, x, -500, 200);
        // The load's own reactance, and its dual in the matching branch.
        if (capacitiveLoad == loadBranch)
            schem::plotCver(plot, pen, x, -700);
        else
            schem::plotLver(plot, pen, x, -700);
        schem::plotWver(plot, pen, x, -1100, 100);
    }
    matchingCaption = schem::addText(plot, QStringLiteral("MATCHING\nNETWORK"), kMatchingLeft, -500,
                                     Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft);
    schem::addText(plot, QStringLiteral("LOAD"), 1800, -500, Qt::AlignLeft | Qt::AlignVCenter,
                   Qt::AlignLeft);

    plot->xAxis->setRange(-1200, 2800);
    plot->yAxis->setRange(-1400, 100);
    plot->replot();
}
