/*
 * Builds the limiter page's three-column form and hands it, with the threshold, attack and release
 * control ids, to the shared dynamics page as a limiter. That page does all the rest of the work.
 */
#include "brevik/ui/LimtDlg.h"

namespace brevik {

namespace {

// Form and the constructor both use this one table. The ids in the form and the ids the page looks
// up therefore always agree.
constexpr DynamicsIds kIds{CLimtDlg::IDC_THRESHOLD, CLimtDlg::IDC_THRESHOLD_SPIN, CLimtDlg::IDC_ATTACK,
                           CLimtDlg::IDC_ATTACK_SPIN,  CLimtDlg::IDC_RELEASE,        CLimtDlg::IDC_RELEASE_SPIN};

}  // namespace

platform::FormTemplate CLimtDlg::Form()
{
    // Three columns: caption above, edit with its spin, unit beside.
    return CDynamicsPage::Form(IDD, {433, 107}, kIds,
                               {{{"Threshold", "dBu", {24, 36}, {24, 48}, 60},
                                 {"ATTack", "Ms", {164, 36}, {164, 48}, 60},
                                 {"Release", "", {304, 36}, {304, 48}, 84}}});
}

CLimtDlg::CLimtDlg(QWidget* parent) : CDynamicsPage(DynamicsKind::Limiter, kIds, Form(), parent) {}

}  // namespace brevik
