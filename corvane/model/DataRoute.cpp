#include "DataRoute.h"

#include <string>
#include <utility>

namespace corvane {

CInDataRoute::CInDataRoute()
{
    for (int i = 0; i < kCount; ++i) {
        CChInData& record = records_[static_cast<std::size_t>(i)];
        record.SetName(platform::ByteString(1, static_cast<char>('A' + i)));
        record.SetChannelNumber(i);
    }
}

void CInDataRoute::Serialize(platform::CArchive& ar)
{
    if (ar.IsLoading()) {
        auto loaded = records_;
        for (CChInData& record : loaded)
            record.Serialize(ar);
        records_ = std::move(loaded);
    } else {
        for (CChInData& record : records_)
            record.Serialize(ar);
    }
}

COutDataRoute::COutDataRoute()
{
    for (int i = 0; i < kCount; ++i) {
        CChOutData& record = records_[static_cast<std::size_t>(i)];
        record.SetName("Box" + std::to_string(i + 1));
        record.SetChannelNumber(i + 4);
    }
}

void COutDataRoute::Serialize(platform::CArchive& ar)
{
    if (ar.IsLoading()) {
        auto loaded = records_;
        for (CChOutData& record : loaded)
            record.Serialize(ar);
        records_ = std::move(loaded);
    } else {
        for (CChOutData& record : records_)
            record.Serialize(ar);
    }
}

}  // namespace corvane
