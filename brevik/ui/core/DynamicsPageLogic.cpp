/*
 * Works on either an output's limiter or an input's gate, chosen by the page's kind. Refresh finds
 * the selected channel's record and keeps the pointer. Show reads the three values, clamps them
 * into range and builds the release text. Each On... call clamps the index, writes it through the
 * matching setter and shows again. SetProgram and SetSelection must come before Refresh. Until a
 * record is found, edits store nothing and everything shows as 0.
 */
#include "brevik/ui/core/DynamicsPageLogic.h"

#include <algorithm>
#include <array>

#include "brevik/ui/core/PageRecords.h"

namespace brevik {

namespace {

// The release index 0..5 picks the multiple of the attack time shown in the release text.
constexpr std::array<int, kMaxDynamicsRelease + 1> kReleaseMultiples{2, 4, 6, 8, 16, 32};
// Attack indexes below this are tenths of a millisecond from 0.3 ms on;
// from it on, whole milliseconds from 1 ms on.
constexpr int kFirstWholeMsAttack = 7;

}  // namespace

QString ReleaseText(int attack, int release)
{
    attack = std::clamp(attack, 0, kMaxDynamicsAttack);
    const int n = kReleaseMultiples[static_cast<std::size_t>(std::clamp(release, 0, kMaxDynamicsRelease))];
    // Attack 3 with release 1 gives 4 x (3 + 3) / 10 = "4X (2.4ms)"; attack 10 with release 0
    // gives 2 x (10 - 7 + 1) = "2X (8ms)".
    const QString time = attack < kFirstWholeMsAttack
                             ? QString::number(n * (attack + 3) / 10.0, 'f', 1)
                             : QString::number(n * (attack - kFirstWholeMsAttack + 1));
    return QStringLiteral("%1X (%2ms)").arg(n).arg(time);
}

NumEditFormat ThresholdEditFormat(DynamicsKind kind)
{
    if (kind == DynamicsKind::Limiter)
        return {.kind = NUMEDIT_GAIN_DB, .maximum = kMaxLimiterThreshold, .step = 0.1, .offset = 20.0};
    return {.kind = NUMEDIT_LEVEL_DBU, .maximum = kMaxGateThreshold, .step = 1.0, .offset = 80.0};
}

void CDynamicsPageLogic::Refresh()
{
    // Both pointers are cleared first, so the page holds at most one record, and a channel without
    // one leaves HasRecord false.
    input_ = nullptr;
    output_ = nullptr;
    if (kind_ == DynamicsKind::Limiter)
        output_ = SelectedOutput(program_, selection_);
    else
        input_ = SelectedInput(program_, selection_);
    Show();
}

void CDynamicsPageLogic::Show()
{
    int threshold = 0;
    int attack = 0;
    int release = 0;
    if (output_) {
        threshold = output_->GetLimiterThreshold();
        attack = output_->GetLimiterAttack();
        release = output_->GetLimiterRelease();
    } else if (input_) {
        threshold = input_->GetGateThreshold();
        attack = input_->GetGateAttack();
        release = input_->GetGateRelease();
    }
    // An out-of-range stored value is shown at the nearest end of its range; the record itself is
    // not changed.
    threshold_ = std::clamp(threshold, 0, MaxThreshold());
    attack_ = std::clamp(attack, 0, kMaxDynamicsAttack);
    release_ = std::clamp(release, 0, kMaxDynamicsRelease);
    // With no record, the release text is empty rather than built from zeros.
    releaseText_ = HasRecord() ? ReleaseText(attack_, release_) : QString();
}

template <class Value>
void CDynamicsPageLogic::Store(int index, int max, void (CAudio_OutData::*limiter)(Value),
                               void (CAudio_InData::*gate)(std::uint8_t))
{
    // Clamping comes before the casts, so the gate's uint8_t setters and the limiter's setter
    // types get only values within the page's range.
    index = std::clamp(index, 0, max);
    if (output_)
        (output_->*limiter)(static_cast<Value>(index));
    else if (input_)
        (input_->*gate)(static_cast<std::uint8_t>(index));
    // Show reads back from the record, so the shown values are what the setter actually stored.
    Show();
}

void CDynamicsPageLogic::OnThreshold(int index)
{
    Store(index, MaxThreshold(), &CAudio_OutData::SetLimiterThreshold, &CAudio_InData::SetGateThreshold);
}

void CDynamicsPageLogic::OnAttack(int index)
{
    Store(index, kMaxDynamicsAttack, &CAudio_OutData::SetLimiterAttack, &CAudio_InData::SetGateAttack);
}

void CDynamicsPageLogic::OnRelease(int index)
{
    Store(index, kMaxDynamicsRelease, &CAudio_OutData::SetLimiterRelease, &CAudio_InData::SetGateRelease);
}

}  // namespace brevik
