#pragma once
// The fixed arrays of channel records of one device: four inputs and eight
// outputs. Element i is input i (channel number i) or output i (channel
// number i + 4); the arrays never grow or shrink.

#include <array>

#include "ChInData.h"
#include "ChOutData.h"
#include "platform/Archive.h"

namespace corvane {

class CInDataRoute {
public:
    static constexpr int kCount = 4;

    // Records named "A".."D" with channel numbers 0..3.
    CInDataRoute();

    static constexpr int GetSize() { return kCount; }
    // Record i, or nullptr when i is not 0..3.
    CChInData* GetAt(int i) { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }
    const CChInData* GetAt(int i) const { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    // Each record's archive in index order; nothing of the route itself.
    // Loading is all-or-nothing: on a short archive the route is unchanged.
    void Serialize(platform::CArchive& ar);

    bool operator==(const CInDataRoute&) const = default;

private:
    std::array<CChInData, kCount> records_{};
};

class COutDataRoute {
public:
    static constexpr int kCount = 8;

    // Records named "Box1".."Box8" with channel numbers 4..11.
    COutDataRoute();

    static constexpr int GetSize() { return kCount; }
    // Record i, or nullptr when i is not 0..7.
    CChOutData* GetAt(int i) { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }
    const CChOutData* GetAt(int i) const { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    // As CInDataRoute::Serialize.
    void Serialize(platform::CArchive& ar);

    bool operator==(const COutDataRoute&) const = default;

private:
    std::array<CChOutData, kCount> records_{};
};

}  // namespace corvane
