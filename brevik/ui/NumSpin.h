#pragma once
// Brevik's spin: the up and down arrows beside a numeric edit (its buddy).
// Each step moves the buddy's index within the shared range and shows it in
// the buddy at once. The owner is told with WM_COMMAND, the spin's id and
// code 0: while an arrow is held at most once per 400 ms tick and once more
// at the release, each time only when the index moved since it was last
// told; an Up or Down key in the buddy is told at once, and while the key
// repeats, at the same ticks and at its release. Holding an arrow steps one
// per repeat, five after 2 s and twenty after 5 s.
#include "brevik/ui/NumEdit.h"
#include "platform/ui/ControlLink.h"
#include "platform/ui/SpinButton.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

// The window timer of the 400 ms reports.
inline constexpr platform::UINT ID_TIMER_SPIN = 550;
inline constexpr unsigned kSpinReportMs = 400;

class CNumSpin : public platform::CSpinButton, public platform::CWndTarget {
    Q_OBJECT
public:
    explicit CNumSpin(QWidget* parent = nullptr);

    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // The buddy (not owned). A buddy with the spin's parent gets the spin
    // placed along its right edge, narrowed by the spin's width.
    void SetBuddy(CNumEdit* buddy);
    CNumEdit* GetBuddy() const { return platform::CSpinButton::GetBuddy() ? buddy_ : nullptr; }

    // Stores both ends and gives the buddy the same range.
    void SetRange(int min, int max);
    void GetRange32(int& lower, int& upper) const;
    // The buddy's index (a typed text is read quietly first).
    int GetPos();
    // Shows `v` in the buddy; a value outside the range raises the box
    // "Pos设定错误" and changes nothing.
    void SetPos(int v);
    // For refreshes: shows `v` limited to the range, never a box (display
    // only; the record keeps its value). Steps then start from what it shows.
    void SetPosClamped(int v);
    // The buddy has typed text.
    bool IsModified() const;

    // The index moved since the owner was last told.
    bool HasUnreportedChange() const { return changed_; }

    void OnTimer(platform::UINT id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnStep(int delta);
    void OnPressed();
    void OnReleased();
    // Tells the owner when the index moved since it was last told.
    void ReportChange();
    void AlignToBuddy();

    platform::CControlLink link_;
    CNumEdit* buddy_ = nullptr;  // valid while the base's guarded buddy is
    int position_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    bool changed_ = false;
    bool keyHeld_ = false;
};

}  // namespace brevik
