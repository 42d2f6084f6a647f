// End to end: the crossover page of an output on a connected Brevik, the
// view's link logic and the simulated processor on a pseudo-terminal.
#include <gtest/gtest.h>

#include "tests/brevik/ui/ViewLinkRig.h"
#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/XOverDlg.h"
#include "support/WidgetEvents.h"
#include "support/DialogScript.h"

namespace brevik {
namespace {

using namespace linkrig;

// The high-pass frequencies of the crossover writes the device took for an
// output, in their order; a frame repeating the one before (the filter's
// last frame once its ramp has arrived) is counted once.
std::vector<int> HighPassWrites(const std::vector<simproc::Bytes>& frames, int output)
{
    std::vector<int> hz;
    for (const auto& f : frames) {
        if (f.size() <= 10 || f[1] != wire::kWrite || f[4] != wire::kOutputBlock || f[5] != output ||
            f[6] != wire::kCrossover)
            continue;
        const int frequency = f[9] | (f[10] << 8);
        if (hz.empty() || hz.back() != frequency)
            hz.push_back(frequency);
    }
    return hz;
}

TEST(XOverDlgLink, SteppingTheHighPassReachesTheDeviceInOctaveSteps)
{
    RegisterControlClasses();
    Rig rig;
    rig.Device([](BrevikDevice& d) {
        d.outputs[1].highPass.frequency = 100;
        d.outputs[1].lowPass.frequency = 20000;
        return 0;
    });
    ASSERT_TRUE(rig.ConnectAndReadBack());
    ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));

    CFStatic graph;
    graph.resize(760, 300);
    graph.AttachData(&rig.program);
    graph.InitGraph();
    ChannelSelection selection = SelectionFor(false, 1, kOutputTabXOver);
    CXOverDlg page;
    ASSERT_TRUE(page.Create());
    page.SetProgram(&rig.program);
    page.SetSelection(&selection);
    page.SetGraph(&graph);
    page.RefreshPage();
    CNumEdit* edit = page.Item<CNumEdit>(CXOverDlg::IDC_HP_FREQ);
    ASSERT_EQ(edit->text(), "100");

    // One step of the spin (the Up key in its edit), then the send timer.
    testsupport::Key(*edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "101");
    ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return int(d.outputs[1].highPass.frequency); }), 101);
    EXPECT_EQ(HighPassWrites(rig.line->ReceivedFrames(), 1), std::vector<int>{101});

    // A typed frequency far above: the device follows an octave per frame.
    edit->selectAll();
    testsupport::Type(edit, "1600");
    edit->Commit();
    ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return int(d.outputs[1].highPass.frequency); }), 1600);
    const std::vector<int> writes = HighPassWrites(rig.line->ReceivedFrames(), 1);
    EXPECT_EQ(writes, (std::vector<int>{101, 202, 404, 808, 1600}));
    EXPECT_TRUE(rig.boxes.empty());
}

}  // namespace
}  // namespace brevik
