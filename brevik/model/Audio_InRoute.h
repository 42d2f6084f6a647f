#pragma once
// The four input records "A".."D", channels 0..3, in channel order.

#include <array>

#include "brevik/model/Audio_InData.h"

namespace brevik {

class CAudio_InRoute {
public:
    static constexpr int kCount = 4;

    // Record i gets channel number i, its curve colour and its name (which
    // leaves its name pending).
    CAudio_InRoute();

    int GetCount() const { return kCount; }
    // Record i, 0..3; another index throws std::out_of_range.
    CAudio_InData& GetAt(int i) { return records_.at(static_cast<std::size_t>(i)); }
    const CAudio_InData& GetAt(int i) const { return records_.at(static_cast<std::size_t>(i)); }

    // The four records in order, no count. A loaded record keeps the
    // channel number of its place.
    void Serialize(platform::CArchive& ar);

private:
    std::array<CAudio_InData, kCount> records_;
};

}  // namespace brevik
