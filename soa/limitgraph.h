#pragma once

#include <qcustomplot.h>

// A limit curve of the SOA chart. Its thousand points lie, on the chart's log-log axes, on a few
// straight pieces; QCustomPlot converted each of them to pixels and Qt stroked the thick
// antialiased line through each, most of an edit's time. Here the line is drawn through the
// points it bends at, each where QCustomPlot puts it: a point left out lies within a hundredth of
// a pixel of the line drawn. The graph's data stay whole (the legend, the figures and a zoom
// read them).
class LimitGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;

    static constexpr double kTolerance = 0.01; // pixels

protected:
    void getOptimizedLineData(QVector<QCPGraphData> *lineData,
                              const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;
};

// Qt's raster fills leave the upper halves of the processor's wide vector registers in use. While
// they are, each call into the maths library from code built for the older, narrower instructions
// pays for a switch between the two kinds: on the machine measured a logarithm took 130 ns rather
// than 4, and a point converted to a log axis takes four. Called before a run of such calls
// (clearing the halves takes a few cycles); it does nothing on a processor without them.
void releaseVectorRegisters();
