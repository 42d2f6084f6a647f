/*
 * Builds the noise-gate page's form, three rows of caption, edit with spin, and unit. It passes
 * the form, with the threshold, build-time and release ids, to the shared dynamics page as a gate.
 */
#include "brevik/ui/NoiseGainDlg.h"

namespace brevik {

namespace {

// One table serves both Form and the constructor. The build time takes the third slot, where the
// limiter page puts its attack.
constexpr DynamicsIds kIds{CNoiseGainDlg::IDC_THRESHOLD,  CNoiseGainDlg::IDC_THRESHOLD_SPIN,
                           CNoiseGainDlg::IDC_BUILD_TIME, CNoiseGainDlg::IDC_BUILD_SPIN,
                           CNoiseGainDlg::IDC_RELEASE,    CNoiseGainDlg::IDC_RELEASE_SPIN};

}  // namespace

platform::FormTemplate CNoiseGainDlg::Form()
{
    // Three rows: caption, edit with its spin, unit.
    return CDynamicsPage::Form(IDD, {187, 94}, kIds,
                               {{{"Threshold", "dBu", {8, 20}, {64, 18}, 80},
                                 {"Build_Time", "Ms", {8, 44}, {64, 42}, 80},
                                 {"Release_Time", "", {8, 68}, {64, 66}, 80}}});
}

CNoiseGainDlg::CNoiseGainDlg(QWidget* parent) : CDynamicsPage(DynamicsKind::Gate, kIds, Form(), parent) {}

}  // namespace brevik
