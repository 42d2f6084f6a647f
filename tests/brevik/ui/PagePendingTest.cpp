// Every control of the equaliser, crossover, limiter and noise-gate pages
// changes the record of the channel shown and raises that change's pending
// flag and no other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "brevik/ui/EQDlg.h"
#include "brevik/ui/LimtDlg.h"
#include "brevik/ui/NoiseGainDlg.h"
#include "brevik/ui/XOverDlg.h"
#include "support/WidgetEvents.h"
#include "tests/brevik/ui/PageRig.h"

namespace pagetests {
namespace {

// Output channel the output pages show; its flags appear in Pending() as out1.
constexpr int kOutput = 1;

struct Pages {
    Pages()
    {
        // Band 0 gets a gain before the flags are cleared, so EqSwitch can check that switching
        // the band flat keeps that gain.
        rig.data.GetOutput(kOutput).GetFilter(0).SetGainIndex(360);
        for (CBrevikPage* page : std::initializer_list<CBrevikPage*>{&eq, &xover, &limiter, &gate})
            EXPECT_TRUE(page->Create());
        rig.Refresh(eq, false, kOutput, kOutputTabEq, GRAPH_OUTPUT_EQ);
        rig.Refresh(xover, false, kOutput, kOutputTabXOver, GRAPH_OUTPUT_XOVER);
        rig.Refresh(limiter, false, kOutput, kOutputTabLimit, GRAPH_OUTPUT);
        // The gate page shows input 0; the other three pages show output 1.
        rig.Refresh(gate, true, 0, kInputTabNoiseGain, GRAPH_INPUT);
        // Cleared after the set-up so each case starts with no flag raised; output 1's crossover
        // filters are also stepped to their sent frequency.
        SettleChanges(rig.data, rig.data.GetOutput(kOutput));
    }

    // Every pending flag of the program, named.
    std::vector<std::string> Pending() const
    {
        // Names follow in<i> or out<i>, then .f<n>, .level, .name, .gate or .limiter, in channel
        // and then filter order, so the list can be compared as a vector with a case's expected
        // names.
        std::vector<std::string> names;
        const auto channel = [&](const CChannelRecord& r, const std::string& name) {
            for (int f = 0; f < r.GetFilterCount(); ++f)
                if (r.GetFilter(f).IsPending())
                    names.push_back(name + ".f" + std::to_string(f));
            if (r.IsLevelPending())
                names.push_back(name + ".level");
            if (r.IsNamePending())
                names.push_back(name + ".name");
        };
        // Gate flags are read only on inputs, limiter flags only on outputs.
        for (int i = 0; i < rig.data.GetInRoute().GetCount(); ++i) {
            channel(rig.data.GetInput(i), "in" + std::to_string(i));
            if (rig.data.GetInput(i).IsGatePending())
                names.push_back("in" + std::to_string(i) + ".gate");
        }
        for (int i = 0; i < rig.data.GetOutRoute().GetCount(); ++i) {
            channel(rig.data.GetOutput(i), "out" + std::to_string(i));
            if (rig.data.GetOutput(i).IsLimiterPending())
                names.push_back("out" + std::to_string(i) + ".limiter");
        }
        return names;
    }

    template <class T>
    static T* Item(const CBrevikPage& page, int id)
    {
        return page.Item<T>(id);
    }

    PageRig rig;
    CEQDlg eq;
    CXOverDlg xover;
    CLimtDlg limiter;
    CNoiseGainDlg gate;
};

// One control action: its test name, what it does to the pages, the exact pending names it must
// raise, and a check of the stored record.
struct Case {
    const char* name;
    std::function<void(Pages&)> act;
    std::vector<std::string> pending;
    // What the record holds afterwards.
    std::function<bool(const CAudio_Data&)> stored;
};

// Types the text into the page's edit and commits it as a focus loss would.
void Typed(const CBrevikPage& page, int id, const char* text)
{
    PageRig::Commit(Pages::Item<CNumEdit>(page, id), QString::fromLatin1(text));
}

// A spin step: the Up or Down key in the spin's edit.
void Step(const CBrevikPage& page, int editId, int key = Qt::Key_Up)
{
    // A key press with no release; one press in a spin's edit is one step, reported at once.
    testsupport::Key(*Pages::Item<CNumEdit>(page, editId), key);
}

const CFilter& Band(const CAudio_Data& d, int f)
{
    return d.GetOutput(kOutput).GetFilter(f);
}

// Per-band controls use a base id plus the band index, so IDC_TYPE + 2 is band 2's type and must
// raise out1.f2 alone. The frequency spins start at the range end they step away from: Up lands on
// kMinFrequency + 1 and Down on kMaxFrequency − 1. With the band-gain scale of NumSpinTest (0.1 dB
// a step, 0 dB at 300), −3.5 dB is 300 − 35 = 265, and setting a gain also leaves the band not
// flat.
const Case kCases[] = {
    {"EqType", [](Pages& p) { PageRig::Choose(Pages::Item<QComboBox>(p.eq, CEQDlg::IDC_TYPE + 2), kFilterHighShelf); },
     {"out1.f2"}, [](const CAudio_Data& d) { return Band(d, 2).GetType() == kFilterHighShelf; }},
    {"EqSlope", [](Pages& p) { PageRig::Choose(Pages::Item<QComboBox>(p.eq, CEQDlg::IDC_SLOPE + 2), 1); },
     {"out1.f2"}, [](const CAudio_Data& d) { return Band(d, 2).GetSlope() == 1; }},
    {"EqFrequencyTyped", [](Pages& p) { Typed(p.eq, CEQDlg::IDC_FREQ + 3, "500"); }, {"out1.f3"},
     [](const CAudio_Data& d) { return Band(d, 3).GetFreq() == 500; }},
    {"EqFrequencySpin", [](Pages& p) { Step(p.eq, CEQDlg::IDC_FREQ + 3); }, {"out1.f3"},
     [](const CAudio_Data& d) { return Band(d, 3).GetFreq() == kMinFrequency + 1; }},
    {"EqBandwidth", [](Pages& p) { Typed(p.eq, CEQDlg::IDC_BW + 4, "1.00"); }, {"out1.f4"},
     [](const CAudio_Data& d) { return Band(d, 4).GetBandwidthIndex() == 95; }},
    {"EqGain", [](Pages& p) { Typed(p.eq, CEQDlg::IDC_GAIN + 5, "-3.5"); }, {"out1.f5"},
     [](const CAudio_Data& d) { return Band(d, 5).GetGainIndex() == 265 && !Band(d, 5).IsFlat(); }},
    {"EqSwitch", [](Pages& p) { Pages::Item<QCheckBox>(p.eq, CEQDlg::IDC_SWITCH)->click(); }, {"out1.f0"},
     [](const CAudio_Data& d) { return Band(d, 0).IsFlat() && Band(d, 0).GetGainIndex() == 360; }},
    {"XOverHighPassTyped", [](Pages& p) { Typed(p.xover, CXOverDlg::IDC_HP_FREQ, "100"); }, {"out1.f6"},
     [](const CAudio_Data& d) { return Band(d, 6).GetFreq() == 100; }},
    {"XOverLowPassSpin", [](Pages& p) { Step(p.xover, CXOverDlg::IDC_LP_FREQ, Qt::Key_Down); }, {"out1.f7"},
     [](const CAudio_Data& d) { return Band(d, 7).GetFreq() == kMaxFrequency - 1; }},
    {"XOverLowPassSlope",
     [](Pages& p) { PageRig::Choose(Pages::Item<QComboBox>(p.xover, CXOverDlg::IDC_LP_SLOPE), 3); }, {"out1.f7"},
     [](const CAudio_Data& d) { return Band(d, 7).GetSlope() == 3; }},
    {"XOverHighPassAlignment", [](Pages& p) { Pages::Item<QPushButton>(p.xover, CXOverDlg::IDC_HP_LR)->click(); },
     {"out1.f6"}, [](const CAudio_Data& d) { return Band(d, 6).GetAlignment() == kAlignLR; }},
    {"LimiterThreshold", [](Pages& p) { Typed(p.limiter, CLimtDlg::IDC_THRESHOLD, "-20.0"); }, {"out1.limiter"},
     [](const CAudio_Data& d) { return d.GetOutput(kOutput).GetLimiterThreshold() == 0; }},
    {"LimiterAttackSpin", [](Pages& p) { Step(p.limiter, CLimtDlg::IDC_ATTACK); }, {"out1.limiter"},
     [](const CAudio_Data& d) { return d.GetOutput(kOutput).GetLimiterAttack() == 1; }},
    {"LimiterReleaseSpin", [](Pages& p) { Step(p.limiter, CLimtDlg::IDC_RELEASE); }, {"out1.limiter"},
     [](const CAudio_Data& d) { return d.GetOutput(kOutput).GetLimiterRelease() == 1; }},
    {"GateThreshold", [](Pages& p) { Typed(p.gate, CNoiseGainDlg::IDC_THRESHOLD, "-40"); }, {"in0.gate"},
     [](const CAudio_Data& d) { return d.GetInput(0).GetGateThreshold() == 40; }},
    {"GateBuildTime", [](Pages& p) { Typed(p.gate, CNoiseGainDlg::IDC_BUILD_TIME, "2"); }, {"in0.gate"},
     [](const CAudio_Data& d) { return d.GetInput(0).GetGateAttack() == 8; }},
    {"GateReleaseSpin", [](Pages& p) { Step(p.gate, CNoiseGainDlg::IDC_RELEASE); }, {"in0.gate"},
     [](const CAudio_Data& d) { return d.GetInput(0).GetGateRelease() == 1; }},
};

class PagePending : public testing::TestWithParam<Case> {};

TEST_P(PagePending, OneControlOneRecordOneFlag)
{
    // A fresh set of pages and program for each case, so no flag carries over between cases.
    Pages pages;
    ASSERT_TRUE(pages.Pending().empty());
    GetParam().act(pages);
    // Vector equality: exactly the named flags, in Pending()'s order, and no other.
    EXPECT_EQ(pages.Pending(), GetParam().pending);
    EXPECT_TRUE(GetParam().stored(pages.rig.data));
    EXPECT_TRUE(pages.rig.boxes.shown.empty());
}

// Test names come from Case::name, which gtest requires to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, PagePending, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagetests
