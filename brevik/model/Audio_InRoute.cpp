/*
 * The constructor gives each of the four inputs its place as channel number, plus a colour and a
 * name from kInputs. Serialize writes or reads them in that fixed order.
 */
#include "brevik/model/Audio_InRoute.h"

namespace brevik {

namespace {

struct InputLook {
    const char* name;
    Rgb colour;
};

constexpr std::array<InputLook, CAudio_InRoute::kCount> kInputs = {{
    {"A", {255, 0, 0}},
    {"B", {255, 255, 0}},
    {"C", {0, 255, 0}},
    {"D", {34, 188, 211}},
}};

}  // namespace

CAudio_InRoute::CAudio_InRoute()
{
    for (int i = 0; i < kCount; ++i) {
        CAudio_InData& r = records_[i];
        r.SetChannelNumber(static_cast<std::uint8_t>(i));
        r.SetCurveColor(kInputs[i].colour);
        r.SetName(kInputs[i].name);
    }
}

void CAudio_InRoute::Serialize(platform::CArchive& ar)
{
    for (int i = 0; i < kCount; ++i) {
        records_[i].Serialize(ar);
        // The channel number read from the file is overwritten by the record's slot, so record i
        // always has channel i.
        if (ar.IsLoading())
            records_[i].SetChannelNumber(static_cast<std::uint8_t>(i));
    }
}

}  // namespace brevik
