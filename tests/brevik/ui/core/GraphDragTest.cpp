// The graph's hover and drag states without the widget, on a program laid
// out for a graph of the usual size.
#include <gtest/gtest.h>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/GraphDrag.h"
#include "brevik/ui/core/GraphGeometry.h"

namespace brevik {
namespace {

// Moving off the current crossover marker straight onto the other one only
// lets the first go; the other is taken at the next move.
TEST(GraphDrag, LeavingACrossoverMarkerTestsTheOtherAtTheNextMove)
{
    for (int mode : {GRAPH_OUTPUT_XOVER, GRAPH_INPUT_XOVER}) {
        SCOPED_TRACE(mode);
        CAudio_Data data;
        data.SetCurveRect(LayoutGraph(760, 300).plot);
        GraphDrag drag;
        drag.Attach(&data);
        drag.SelectInput(0);
        drag.SelectOutput(0);
        drag.SetMode(mode);
        CChannelRecord& channel = *drag.Channel();
        CFilter& hp = channel.GetHighPass();
        CFilter& lp = channel.GetLowPass();
        hp.SetFrequency(200);
        lp.SetFrequency(5000);
        const Point h = hp.GetBandHandle().Center();
        const Point l = lp.GetBandHandle().Center();
        ASSERT_FALSE(hp.GetBandHandle().Contains(l));

        struct Step {
            const char* what;
            Point at;
            CFilter* current;
            bool hovering;
        };
        const Step steps[] = {
            {"onto H", h, &hp, true},
            {"still on H", h, &hp, true},
            {"from H straight onto L", l, nullptr, false},
            {"again on L", l, &lp, true},
            {"from L straight onto H", h, nullptr, false},
            {"again on H", h, &hp, true},
        };
        for (const Step& s : steps) {
            drag.MouseMove(s.at);
            EXPECT_EQ(drag.Current(), s.current) << s.what;
            EXPECT_EQ(drag.IsHovering(), s.hovering) << s.what;
        }
    }
}

}  // namespace
}  // namespace brevik
