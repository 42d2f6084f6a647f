#pragma once
// The fixed arrays of channel records of one device: four inputs and eight
// outputs. Element i is input i (channel number i) or output i (channel
// number i + 4); the arrays never grow or shrink.

#include <array>
#include <utility>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "platform/Archive.h"

namespace corvane {

// What both routes are: N records addressed by index.
template <typename Record, int N>
class CDataRoute {
public:
    static constexpr int kCount = N;

    static constexpr int GetSize() { return kCount; }
    // Record i, or nullptr when i is not 0..N-1.
    Record* GetAt(int i) { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }
    const Record* GetAt(int i) const { return i >= 0 && i < kCount ? &records_[static_cast<std::size_t>(i)] : nullptr; }

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    // Each record's archive in index order; nothing of the route itself.
    // Loading is all-or-nothing: on a short archive the route is unchanged.
    void Serialize(platform::CArchive& ar)
    {
        if (ar.IsLoading()) {
            auto loaded = records_;
            for (Record& record : loaded)
                record.Serialize(ar);
            records_ = std::move(loaded);
        } else {
            for (Record& record : records_)
                record.Serialize(ar);
        }
    }

    bool operator==(const CDataRoute&) const = default;

protected:
    // Record i named name(i), with channel number firstChannel + i.
    template <typename Name>
    CDataRoute(Name name, int firstChannel)
    {
        for (int i = 0; i < kCount; ++i) {
            Record& record = records_[static_cast<std::size_t>(i)];
            record.SetName(name(i));
            record.SetChannelNumber(firstChannel + i);
        }
    }

private:
    std::array<Record, N> records_{};
};

class CInDataRoute : public CDataRoute<CChInData, 4> {
public:
    // Records named "A".."D" with channel numbers 0..3.
    CInDataRoute();
    bool operator==(const CInDataRoute&) const = default;
};

class COutDataRoute : public CDataRoute<CChOutData, 8> {
public:
    // Records named "Box1".."Box8" with channel numbers 4..11.
    COutDataRoute();
    bool operator==(const COutDataRoute&) const = default;
};

}  // namespace corvane
