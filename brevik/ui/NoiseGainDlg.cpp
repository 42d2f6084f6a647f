#include "brevik/ui/NoiseGainDlg.h"

namespace brevik {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;

constexpr DynamicsIds kIds{CNoiseGainDlg::IDC_THRESHOLD,  CNoiseGainDlg::IDC_THRESHOLD_SPIN,
                           CNoiseGainDlg::IDC_BUILD_TIME, CNoiseGainDlg::IDC_BUILD_SPIN,
                           CNoiseGainDlg::IDC_RELEASE,    CNoiseGainDlg::IDC_RELEASE_SPIN};

}  // namespace

platform::FormTemplate CNoiseGainDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.units = {187, 94};
    form.font = platform::FormFont::System10();
    auto add = [&form](int id, ControlKind kind, const char* caption, QRect units, const char* cls = "") {
        form.controls.emplace_back(id, kind, QString::fromLatin1(caption), units, 0, QString::fromLatin1(cls));
    };
    // Three rows: caption, edit with its spin, unit.
    const struct {
        const char* caption;
        const char* unit;
        int edit, spin, y;
    } rows[] = {
        {"Threshold", "dBu", IDC_THRESHOLD, IDC_THRESHOLD_SPIN, 18},
        {"Build_Time", "Ms", IDC_BUILD_TIME, IDC_BUILD_SPIN, 42},
        {"Release_Time", "", IDC_RELEASE, IDC_RELEASE_SPIN, 66},
    };
    for (const auto& r : rows) {
        add(IDC_STATIC, ControlKind::Label, r.caption, {8, r.y + 2, 54, 8});
        add(r.edit, ControlKind::Custom, "", {64, r.y, 80, 12}, "brevik::CNumEdit");
        add(r.spin, ControlKind::Custom, "", {144, r.y, 9, 12}, "brevik::CNumSpin");
        if (*r.unit)
            add(IDC_STATIC, ControlKind::Label, r.unit, {157, r.y + 2, 20, 8});
    }
    return form;
}

CNoiseGainDlg::CNoiseGainDlg(QWidget* parent) : CDynamicsPage(DynamicsKind::Gate, kIds, Form(), parent) {}

}  // namespace brevik
