#pragma once
// The eight output records "1".."8", channels 0..7, in channel order.

#include <array>

#include "brevik/model/Audio_OutData.h"

namespace brevik {

class CAudio_OutRoute {
public:
    static constexpr int kCount = 8;

    // Record i gets channel number i, its curve colour and its name (which
    // leaves its name pending).
    CAudio_OutRoute();

    int GetCount() const { return kCount; }
    // Record i, 0..7; another index throws std::out_of_range.
    CAudio_OutData& GetAt(int i) { return records_.at(static_cast<std::size_t>(i)); }
    const CAudio_OutData& GetAt(int i) const { return records_.at(static_cast<std::size_t>(i)); }

    // The eight records in order, no count. A loaded record keeps the
    // channel number of its place.
    void Serialize(platform::CArchive& ar);

private:
    std::array<CAudio_OutData, kCount> records_;
};

}  // namespace brevik
