// Bode plot generator page: open- and closed-loop gains typed per decade, drawn as typed.
#include "stability/bodegeneratorpage.h"

#include "layout/plotkeeper.h"
#include "layout/plotview.h"
#include "pagekit/pagemakers.h"
#include "stability/bodegenerator.h"
#include "ui_mainwindow.h"

#include <qcustomplot.h>

#include <QLineEdit>
#include <QPushButton>

// Factory for the page table; the caller gets a new page built with the given parent.
Page *makeBodeGeneratorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
{
    return new BodeGeneratorPage(ui, ctx, parent);
}

BodeGeneratorPage::BodeGeneratorPage(Ui_MainWindow *ui, PageContext &ctx, QObject *parent)
    : Page(ui, ctx, parent)
{
    // Only the buttons are wired here; the plot is first set up when start() runs.
    connect(ui->refreshDemoButton, &QPushButton::clicked, this,
            &BodeGeneratorPage::on_refreshDemoButton_clicked);
    connect(ui->demoSaveButton, &QPushButton::clicked, this,
            &BodeGeneratorPage::on_demoSaveButton_clicked);
}

void BodeGeneratorPage::setupDemoPlot()
{
    KeptPlot *plot = ui->demoPlot;
    // The decade ticks are fixed text ticks on a log axis, so each decade shows its own label and
    // no sub-ticks appear between decades.
    const stab::DecadeTicks decades = stab::decadeTicks();
    const QPen thinPen(QColor(0, 0, 0), 1);
    const QPen axisPen(QColor(0, 0, 0), 2);

    QSharedPointer<QCPAxisTickerText> xTicker(new QCPAxisTickerText);
    xTicker->setTicks(decades.positions, decades.labels);
    xTicker->setSubTickCount(0);
    plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    plot->xAxis->setLabel(QStringLiteral("Frequency [Hz]"));
    plot->xAxis->setTicker(xTicker);
    plot->xAxis->grid()->setSubGridVisible(false);
    plot->xAxis->grid()->setPen(thinPen);
    plot->xAxis->setBasePen(axisPen);
    // The axis spans 1 Hz to 100 MHz, the same nine decades as the gain fields read in
    // refreshDemoPlot.
    plot->xAxis->setRange(1, 100000000);

    // The top and right axes are shown without ticks so the plot is boxed on all four sides.
    plot->xAxis2->setVisible(true);
    plot->xAxis2->setBasePen(axisPen);
    plot->xAxis2->setTicks(false);

    plot->yAxis->setLabel(QStringLiteral("Gain [dB]"));
    plotview::setTickSteps(plot->yAxis, {20, 40, 80}, 0);
    plot->yAxis->grid()->setPen(thinPen);
    plot->yAxis->grid()->setZeroLinePen(thinPen);
    plot->yAxis->setBasePen(axisPen);
    // This starting range is replaced on every refresh by the span fitted to the curves.
    plot->yAxis->setRange(-20, 140);

    plot->yAxis2->setVisible(true);
    plot->yAxis2->setBasePen(axisPen);
    plot->yAxis2->setTicks(false);
    plot->yAxis2->setPadding(20);

    QCPLayoutGrid *layout = plot->plotLayout();
    // The title row is inserted only when row 0 is not already a text element. Because start()
    // calls this again, skipping this check would stack a new title on every call.
    if (!qobject_cast<QCPTextElement *>(layout->element(0, 0))) {
        layout->insertRow(0);
        layout->addElement(0, 0, new QCPTextElement(plot, QStringLiteral("Bode Plot - Gain")));
    }

    plot->legend->setVisible(true);
    plot->keepLegend();

    refreshDemoPlot();
}

void BodeGeneratorPage::refreshDemoPlot()
{
    KeptPlot *plot = ui->demoPlot;
    // Old curves are removed first, so each refresh leaves exactly the two graphs added below.
    plot->clearGraphs();

    // The nine fields go in decade order, 1 Hz through 100 MHz, as raw text; demoCurves turns the
    // text into numbers.
    const QStringList open{ui->demoAol1->text(),  ui->demoAol10->text(),  ui->demoAol100->text(),
                           ui->demoAol1k->text(), ui->demoAol10k->text(), ui->demoAol100k->text(),
                           ui->demoAol1M->text(), ui->demoAol10M->text(), ui->demoAol100M->text()};
    const QStringList closed{
        ui->demoAcl1->text(),  ui->demoAcl10->text(),  ui->demoAcl100->text(),
        ui->demoAcl1k->text(), ui->demoAcl10k->text(), ui->demoAcl100k->text(),
        ui->demoAcl1M->text(), ui->demoAcl10M->text(), ui->demoAcl100M->text()};
    const stab::DemoCurves curves = stab::demoCurves(open, closed);

    QCPGraph *openGraph = plot->addGraph(plot->xAxis, plot->yAxis);
    openGraph->setData(curves.frequency, curves.openLoop);
    openGraph->setName(QStringLiteral("Open Loop Gain"));
    openGraph->setPen(QPen(QColor(0, 85, 255), 4));

    QCPGraph *closedGraph = plot->addGraph(plot->xAxis, plot->yAxis);
    closedGraph->setData(curves.frequency, curves.closedLoop);
    closedGraph->setName(QStringLiteral("Closed Loop Gain"));
    closedGraph->setPen(QPen(QColor(220, 0, 0), 4));

    // The y range is fitted to the drawn curves and overrides the -20 to 140 dB set in setup.
    const stab::GainSpan span = stab::demoGainSpan(curves);
    plot->yAxis->setRange(span.lower, span.upper);
    plot->replot();
}

void BodeGeneratorPage::on_refreshDemoButton_clicked()
{
    refreshDemoPlot();
}

void BodeGeneratorPage::on_demoSaveButton_clicked()
{
    // The file goes to temp.jpg in the working directory and replaces any earlier one. Widths of 0
    // keep the widget's size, and -1 keeps QCustomPlot's default quality.
    ui->demoPlot->saveJpg(QStringLiteral("temp.jpg"), 0, 0, 1.0, -1);
}

#include "moc_bodegeneratorpage.cpp"
