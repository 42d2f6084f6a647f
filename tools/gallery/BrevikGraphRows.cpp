/*
 * Lays out two gallery rows of the response graph, four graphs in all, each in one display mode.
 * Program builds a new sample program on every call and keeps it alive in a static list. Graph
 * puts a fixed-size graph cell on the grid, attaches that program, initialises the graph and sets
 * its mode. HoverAt sends a synthetic mouse move so a graph draws its hover state. Selections are
 * made after Graph returns and before the hover, so the hovered handle is read from the channel
 * State() reports after the selection.
 */
#include "tools/gallery/BrevikGraphRows.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/FStatic.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

namespace {

using namespace brevik;

// The size the main view gives the graph; its axis labels are placed for it.
const QSize kGraphSize(828, 349);

// A program with every channel shaped a little differently: peaks, dips
// and shelves, crossovers on the outputs.
CAudio_Data* Program()
{
    // The graphs keep pointers to their programs until the gallery closes.
    static std::vector<std::unique_ptr<CAudio_Data>> programs;
    // Each program is held through unique_ptr, so it keeps its address when the vector grows and
    // the pointers given to earlier graphs stay good.
    programs.push_back(std::make_unique<CAudio_Data>());
    CAudio_Data& data = *programs.back();
    auto shape = [](CChannelRecord& ch, int seed) {
        for (int b = 0; b < kBandsPerChannel; ++b) {
            CFilter& band = ch.GetFilter(b);
            band.SetType(b == 5 ? kFilterHighShelf : kFilterPeaking);
            // Each band doubles the one before it: for seed 1, band 0 gets 52 << 1 = 104 and band
            // 2 gets 52 << 3 = 416.
            band.SetFrequency((35 + 17 * seed) << (b + 1));
            // (b + seed) % 3 - 1 cycles through -1, 0 and +1, giving dips, flat bands and peaks;
            // for seed 0, band 0 sits 40 below the flat index and band 2 sits 60 above it.
            band.SetGainIndex(kFlatGainIndex + ((b + seed) % 3 - 1) * (40 + 10 * b));
            band.SetFlat(false);
            band.SetBandwidthIndex(40 + 15 * b);
        }
    };
    for (int i = 0; i < 4; ++i) {
        shape(data.GetInput(i), i);
        data.GetInput(i).SetCurveShown(i < 2);
    }
    for (int i = 0; i < 8; ++i) {
        CAudio_OutData& out = data.GetOutput(i);
        shape(out, i + 4);
        out.GetHighPass().SetFrequency(i < 2 ? 40 : 400);
        out.GetLowPass().SetFrequency(i < 2 ? 400 : 16000);
        out.SetCurveShown(i < 4);
    }
    return &data;
}

CFStatic* Graph(Gallery& g, int row, int column, const QString& caption, int mode)
{
    // Every call attaches a program of its own, so setting the source on one graph leaves the
    // others unchanged.
    auto* graph = g.Cell<CFStatic>(row, column, caption, kGraphSize);
    graph->AttachData(Program());
    graph->InitGraph();
    graph->SetDisplayMode(mode);
    return graph;
}

void HoverAt(QWidget* w, const Rect& r)
{
    const QPoint p(r.Center().x, r.Center().y);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move synchronously, before the gallery is drawn.
    QCoreApplication::sendEvent(w, &move);
}

}  // namespace

void BrevikGraphRows(Gallery& g, int row)
{
    g.Title(row, "Brevik graph");
    Graph(g, row, 1, "overview: inputs A, B and outputs 1..4", GRAPH_OVERVIEW);
    auto* eq = Graph(g, row, 2, "output EQ: band 3 under the mouse", GRAPH_OUTPUT_EQ);
    eq->SelectOutput(1);
    HoverAt(eq, eq->State().Channel()->GetFilter(2).GetBandHandle());

    g.Title(row + 1, "");
    auto* xover = Graph(g, row + 1, 1, "output crossover: \"L\" under the mouse", GRAPH_OUTPUT_XOVER);
    HoverAt(xover, xover->State().Channel()->GetLowPass().GetBandHandle());
    auto* input = Graph(g, row + 1, 2, "input EQ, source Digital_Left", GRAPH_INPUT_EQ);
    input->SelectInput(2);
    input->State().Program()->SetSource(1);
}

}  // namespace gallery
