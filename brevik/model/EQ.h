#pragma once
// A channel's ordered filter list: the equaliser bands, then the crossover
// high-pass and low-pass. Sums their responses into the channel's curve.

#include <array>
#include <vector>

#include "brevik/model/DataDefine.h"
#include "brevik/model/Filter.h"
#include "platform/Archive.h"

namespace brevik {

class CEQ {
public:
    using Curve = std::array<Point, kGridPoints>;

    CEQ() = default;

    // Appends n filters: n - 2 equaliser bands with band ids 0..n-3, then the
    // high-pass at 20 Hz and the low-pass at 20000 Hz (both off, both band
    // id 6, both left pending by their setters). The flag changes nothing.
    void Init(bool inputChannel, int n);

    int GetCount() const { return static_cast<int>(filters_.size()); }
    // Element i; an index outside the list throws std::out_of_range.
    CFilter& GetAt(int i) { return filters_.at(static_cast<std::size_t>(i)); }
    const CFilter& GetAt(int i) const { return filters_.at(static_cast<std::size_t>(i)); }

    // Plot size; x of each curve point from the grid, then every filter's
    // handles and response.
    void SetCurveRect(const Rect& plot);
    // y of each point from the sum of all filters' responses there.
    void UpdateCurve();
    const Curve& GetCurve() const { return curve_; }

    // Element-wise CFilter::CopyFrom.
    void CopyFrom(const CEQ& other);
    // Element-wise CFilter::TakeDeviceValues.
    void TakeDeviceValues(const CEQ& device);

    // Each filter's record in list order; no count.
    void Serialize(platform::CArchive& ar);

private:
    std::vector<CFilter> filters_;
    Curve curve_{};
    int plotHeight_ = 0;
    int plotWidth_ = 0;
};

}  // namespace brevik
