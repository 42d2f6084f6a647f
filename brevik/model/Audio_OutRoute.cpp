/*
 * The constructor gives each of the eight outputs its index as channel number, plus a colour and a
 * name from kOutputs. Serialize handles the records in that fixed order with no count.
 */
#include "brevik/model/Audio_OutRoute.h"

namespace brevik {

namespace {

struct OutputLook {
    const char* name;
    Rgb colour;
};

constexpr std::array<OutputLook, CAudio_OutRoute::kCount> kOutputs = {{
    {"1", {0, 0, 255}},
    {"2", {255, 0, 255}},
    {"3", {255, 255, 196}},
    {"4", {255, 128, 128}},
    {"5", {128, 255, 255}},
    {"6", {128, 128, 255}},
    {"7", {255, 128, 192}},
    {"8", {255, 128, 64}},
}};

}  // namespace

CAudio_OutRoute::CAudio_OutRoute()
{
    for (int i = 0; i < kCount; ++i) {
        CAudio_OutData& r = records_[i];
        // Each channel number equals its array slot, and Serialize restores it after every load.
        r.SetChannelNumber(static_cast<std::uint8_t>(i));
        r.SetCurveColor(kOutputs[i].colour);
        r.SetName(kOutputs[i].name);
    }
}

void CAudio_OutRoute::Serialize(platform::CArchive& ar)
{
    for (int i = 0; i < kCount; ++i) {
        records_[i].Serialize(ar);
        // Whatever channel number the file held, slot i gets channel i back.
        if (ar.IsLoading())
            records_[i].SetChannelNumber(static_cast<std::uint8_t>(i));
    }
}

}  // namespace brevik
