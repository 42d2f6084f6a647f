/*
 * Lays out and runs what the limiter and gate pages share. Form places three groups of caption,
 * edit, spin and unit. OnInitDialog sets each edit's kind and ties each spin to its edit with a
 * range. A refresh reloads the logic from the program and selection and shows all three spins. A
 * commit on an edit or a spin feeds that spin's position to the logic, then shows that spin and
 * the release text again.
 */
#include "brevik/ui/DynamicsPage.h"

#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "platform/ui/TypedText.h"

namespace brevik {

platform::FormTemplate CDynamicsPage::Form(int id, QSize units, const DynamicsIds& ids,
                                           const std::array<DynamicsField, 3>& fields)
{
    platform::FormTemplate form;
    form.id = id;
    form.units = units;
    form.font = platform::FormFont::System10();
    // Row i pairs with fields[i] in the order threshold, attack, release.
    const int edits[3][2] = {
        {ids.threshold, ids.thresholdSpin}, {ids.attack, ids.attackSpin}, {ids.release, ids.releaseSpin}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DynamicsField& f = fields[i];
        const QPoint e = f.editAt;
        form.controls.emplace_back(platform::IDC_STATIC, platform::ControlKind::Label, QString::fromLatin1(f.caption),
                                   QRect(f.captionAt, QSize(54, 8)));
        form.controls.emplace_back(edits[i][0], platform::ControlKind::Custom, QString(),
                                   QRect(e.x(), e.y(), f.editWidth, 12), 0, QStringLiteral("brevik::CNumEdit"));
        // The spin sits just right of the edit, 9 units wide, and the unit 4 units past it; for
        // example an edit at x 40 with width 30 puts its spin at 70 and its unit at 83.
        form.controls.emplace_back(edits[i][1], platform::ControlKind::Custom, QString(),
                                   QRect(e.x() + f.editWidth, e.y(), 9, 12), 0, QStringLiteral("brevik::CNumSpin"));
        // A unit whose text is empty gets no label.
        if (*f.unit)
            form.controls.emplace_back(platform::IDC_STATIC, platform::ControlKind::Label, QString::fromLatin1(f.unit),
                                       QRect(e.x() + f.editWidth + 13, e.y() + 2, 20, 8));
    }
    return form;
}

CDynamicsPage::CDynamicsPage(DynamicsKind kind, const DynamicsIds& ids, platform::FormTemplate form,
                             QWidget* parent)
    : CBrevikPage(std::move(form), parent), logic_(kind), ids_(ids)
{
}

CNumSpin* CDynamicsPage::Spin(int id) const
{
    return Item<CNumSpin>(id);
}

bool CDynamicsPage::OnInitDialog()
{
    // The base init runs first. The threshold edit then takes its kind, offset and step from the
    // page's kind.
    CBrevikPage::OnInitDialog();
    if (auto* threshold = Item<CNumEdit>(ids_.threshold)) {
        const NumEditFormat format = ThresholdEditFormat(logic_.Kind());
        threshold->SetKind(format.kind);
        threshold->SetOffset(format.offset);
        threshold->SetStep(format.step);
    }
    // The threshold's maximum depends on the page's kind, while attack and release share fixed
    // maxima.
    const struct {
        int spin, edit, max;
    } spins[] = {
        {ids_.thresholdSpin, ids_.threshold, logic_.MaxThreshold()},
        {ids_.attackSpin, ids_.attack, kMaxDynamicsAttack},
        {ids_.releaseSpin, ids_.release, kMaxDynamicsRelease},
    };
    if (auto* attack = Item<CNumEdit>(ids_.attack))
        attack->SetKind(NUMEDIT_ATTACK);
    if (auto* release = Item<CNumEdit>(ids_.release))
        release->SetKind(NUMEDIT_RELEASE);
    for (const auto& s : spins) {
        if (CNumSpin* spin = Spin(s.spin)) {
            // Each spin gets its edit as buddy and the range 0..max.
            spin->SetBuddy(Item<CNumEdit>(s.edit));
            spin->SetRange(0, s.max);
        }
    }
    return true;
}

void CDynamicsPage::RefreshPage()
{
    logic_.SetProgram(Program());
    logic_.SetSelection(Selection());
    logic_.Refresh();
    // With no argument every spin is shown.
    Show();
}

void CDynamicsPage::Show(int spinId)
{
    const struct {
        int spin, value;
    } shown[] = {
        {ids_.thresholdSpin, logic_.Threshold()},
        {ids_.attackSpin, logic_.Attack()},
        {ids_.releaseSpin, logic_.Release()},
    };
    // A spin missing from the form is skipped; values are clamped into the spin's range.
    for (const auto& s : shown)
        if (CNumSpin* spin = Spin(s.spin); spin && (spinId == 0 || spinId == s.spin))
            spin->SetPosClamped(s.value);
    // The release text is written on every Show, even when only the threshold or the attack
    // changed.
    FormatRelease();
}

void CDynamicsPage::FormatRelease()
{
    if (auto* release = Item<CNumEdit>(ids_.release))
        platform::WriteProgramText(*release, logic_.ReleaseShown());
}

bool CDynamicsPage::OnCommand(int id, unsigned code)
{
    // Only code 0 is a commit; any other code goes to the base class.
    if (code != 0)
        return CBrevikPage::OnCommand(id, code);
    // A missing spin reads as 0.
    const auto pos = [this](int spinId) {
        CNumSpin* spin = Spin(spinId);
        return spin ? spin->GetPos() : 0;
    };
    // An edit's id and its spin's id are treated alike: the value is always read from the spin.
    if (id == ids_.threshold || id == ids_.thresholdSpin) {
        logic_.OnThreshold(pos(ids_.thresholdSpin));
        Show(ids_.thresholdSpin);
    } else if (id == ids_.attack || id == ids_.attackSpin) {
        logic_.OnAttack(pos(ids_.attackSpin));
        Show(ids_.attackSpin);
    } else if (id == ids_.release || id == ids_.releaseSpin) {
        // Text typed into the release edit is never read: it is replaced.
        if (id == ids_.releaseSpin)
            logic_.OnRelease(pos(ids_.releaseSpin));
        Show(ids_.releaseSpin);
    } else {
        return CBrevikPage::OnCommand(id, code);
    }
    return true;
}

}  // namespace brevik
