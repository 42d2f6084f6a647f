/*
 * Registers the control classes, then fills one program so each page has something unusual to
 * show: shelving and bypassed bands, crossover alignment and slopes, limiter and gate settings.
 * Each page is then shown on its own as a top-level window over `parent`. It is bound to the data,
 * to one shared graph and to a selection set for its side and tab, then refreshed, grabbed, saved
 * and hidden. The result is false if any save failed.
 */
#include "tools/shots/BrevikPageShots.h"

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/LimtDlg.h"
#include "brevik/ui/NoiseGainDlg.h"
#include "brevik/ui/XOverDlg.h"
#include "brevik/ui/core/ChannelSelection.h"

namespace shots {

namespace {

using namespace brevik;

// The slope defaults to 0 for bands that do not set one.
void SetBand(CFilter& band, int type, int hz, int gainIndex, int slope = 0)
{
    band.SetType(type);
    band.SetFrequency(hz);
    band.SetGainIndex(gainIndex);
    band.SetSlope(slope);
}

}  // namespace

bool ShootBrevikPages(QWidget* parent, const SaveShot& save)
{
    // Called before any page is created.
    RegisterControlClasses();
    CAudio_Data data;
    CAudio_OutData& out = data.GetOutput(0);
    SetBand(out.GetFilter(0), kFilterLowShelf, 80, 360, 1);
    SetBand(out.GetFilter(1), kFilterPeaking, 250, 250);
    SetBand(out.GetFilter(2), kFilterPeaking, 1000, 390);
    out.GetFilter(2).SetFlat(true);  // bypassed, its +9.0 dB kept
    // Slots 3 and 4 of the output are left as they are.
    SetBand(out.GetFilter(5), kFilterHighShelf, 10000, 270);
    out.GetHighPass().SetFrequency(90);
    out.GetHighPass().SetAlignment(kAlignBessel);
    out.GetHighPass().SetSlope(2);
    out.GetLowPass().SetFrequency(16000);
    out.GetLowPass().SetSlope(3);
    out.SetLimiterThreshold(320);
    out.SetLimiterAttack(16);
    out.SetLimiterRelease(4);
    CAudio_InData& in = data.GetInput(0);
    SetBand(in.GetFilter(3), kFilterHighShelf, 6000, 330);  // from a file: the input offers only "PEQ"
    in.SetGateThreshold(20);
    in.SetGateAttack(3);
    in.SetGateRelease(5);

    CFStatic graph;
    graph.resize(760, 300);
    graph.AttachData(&data);
    graph.InitGraph();
    ChannelSelection selection;

    bool ok = true;
    // Qt::Window turns the page into a separate window owned by `parent` instead of a child drawn
    // inside it.
    const auto shoot = [&](CBrevikPage& page, bool isInput, int tab, const char* name) {
        page.setParent(parent, Qt::Window);
        page.Create();
        // Each call pairs the side with that side's tab constant; for example, the limiter uses
        // false with kOutputTabLimit.
        selection = SelectionFor(isInput, 0, tab);
        page.SetProgram(&data);
        page.SetSelection(&selection);
        page.SetGraph(&graph);
        // RefreshPage comes after the program, selection and graph are set, so it reads the values
        // just given.
        page.RefreshPage();
        page.show();
        Settle();
        ok &= save(page.grab().toImage(), QStringLiteral("brevik-page-%1.png").arg(QLatin1String(name)));
        page.hide();
    };

    CEQDlg outputEq;
    shoot(outputEq, false, kOutputTabEq, "eq-output");
    CEQDlg inputEq;
    shoot(inputEq, true, kInputTabEq, "eq-input");
    CXOverDlg xover;
    shoot(xover, false, kOutputTabXOver, "xover");
    CLimtDlg limiter;
    shoot(limiter, false, kOutputTabLimit, "limit");
    CNoiseGainDlg gate;
    shoot(gate, true, kInputTabNoiseGain, "noisegain");
    return ok;
}

}  // namespace shots
