#include "brevik/ui/LimtDlg.h"

namespace brevik {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;

constexpr DynamicsIds kIds{CLimtDlg::IDC_THRESHOLD, CLimtDlg::IDC_THRESHOLD_SPIN, CLimtDlg::IDC_ATTACK,
                           CLimtDlg::IDC_ATTACK_SPIN,  CLimtDlg::IDC_RELEASE,        CLimtDlg::IDC_RELEASE_SPIN};

}  // namespace

platform::FormTemplate CLimtDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.units = {433, 107};
    form.font = platform::FormFont::System10();
    auto add = [&form](int id, ControlKind kind, const char* caption, QRect units, const char* cls = "") {
        form.controls.emplace_back(id, kind, QString::fromLatin1(caption), units, 0, QString::fromLatin1(cls));
    };
    // Three columns: caption above, edit with its spin, unit beside.
    const struct {
        const char* caption;
        const char* unit;
        int edit, spin, x, width;
    } columns[] = {
        {"Threshold", "dBu", IDC_THRESHOLD, IDC_THRESHOLD_SPIN, 24, 60},
        {"ATTack", "Ms", IDC_ATTACK, IDC_ATTACK_SPIN, 164, 60},
        {"Release", "", IDC_RELEASE, IDC_RELEASE_SPIN, 304, 84},
    };
    for (const auto& c : columns) {
        add(IDC_STATIC, ControlKind::Label, c.caption, {c.x, 36, c.width, 8});
        add(c.edit, ControlKind::Custom, "", {c.x, 48, c.width, 12}, "brevik::CNumEdit");
        add(c.spin, ControlKind::Custom, "", {c.x + c.width, 48, 9, 12}, "brevik::CNumSpin");
        if (*c.unit)
            add(IDC_STATIC, ControlKind::Label, c.unit, {c.x + c.width + 13, 50, 20, 8});
    }
    return form;
}

CLimtDlg::CLimtDlg(QWidget* parent) : CDynamicsPage(DynamicsKind::Limiter, kIds, Form(), parent) {}

}  // namespace brevik
