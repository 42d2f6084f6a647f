#pragma once
// The limiter page (an output's limiter) and the noise-gate page (an
// input's gate) without widgets: threshold, attack (build time) and release.
// A refresh loads the selected channel's record of the page's kind and
// keeps it; every edit stores its value through the record's setter, which
// raises the dynamics pending flag, even when the value is unchanged. The
// release is a multiple of the attack, shown as a text such as
// "4X (1.2ms)", built from the stored attack.
#include <QString>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "brevik/ui/core/NumEditText.h"

namespace brevik {

enum class DynamicsKind { Limiter, Gate };

inline constexpr int kMaxGateThreshold = 80;
inline constexpr int kMaxDynamicsAttack = 106;
inline constexpr int kMaxDynamicsRelease = 5;

// The release text of attack index 0..106 and release index 0..5.
QString ReleaseText(int attack, int release);

// The threshold edit's format: the limiter's index 0..400 in 0.1 dB steps
// (200 is 0.0 dBu), the gate's 0..80 in whole dBu (80 is 0 dBu).
NumEditFormat ThresholdEditFormat(DynamicsKind kind);

class CDynamicsPageLogic {
public:
    explicit CDynamicsPageLogic(DynamicsKind kind) : kind_(kind) {}

    void SetProgram(CAudio_Data* program) { program_ = program; }
    void SetSelection(const ChannelSelection* selection) { selection_ = selection; }

    // The limiter page takes the output of the selection's channel and the
    // gate page the input, whatever the selection's input flag says.
    void Refresh();

    void OnThreshold(int index);
    void OnAttack(int index);
    void OnRelease(int index);

    DynamicsKind Kind() const { return kind_; }
    int MaxThreshold() const { return kind_ == DynamicsKind::Limiter ? kMaxLimiterThreshold : kMaxGateThreshold; }
    // What the controls show, each within its range.
    int Threshold() const { return threshold_; }
    int Attack() const { return attack_; }
    int Release() const { return release_; }
    const QString& ReleaseShown() const { return releaseText_; }
    bool HasRecord() const { return input_ || output_; }

private:
    void Show();
    // Stores an index limited to 0..max through the limiter's or the gate's
    // setter, whichever record the page has.
    template <class Value>
    void Store(int index, int max, void (CAudio_OutData::*limiter)(Value),
               void (CAudio_InData::*gate)(std::uint8_t));

    DynamicsKind kind_;
    CAudio_Data* program_ = nullptr;
    const ChannelSelection* selection_ = nullptr;
    CAudio_InData* input_ = nullptr;
    CAudio_OutData* output_ = nullptr;
    int threshold_ = 0;
    int attack_ = 0;
    int release_ = 0;
    QString releaseText_;
};

}  // namespace brevik
