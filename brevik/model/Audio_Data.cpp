/*
 * Keeps device texts 1 to 9 in slots 0 to 8 and passes the graph's plot to every channel record.
 * It writes or reads the program file as header, name, inputs and then outputs.
 */
#include "brevik/model/Audio_Data.h"

namespace brevik {

CAudio_Data::CAudio_Data() = default;

void CAudio_Data::SetDeviceText(int n, const platform::ByteString& text)
{
    if (n >= 1 && n <= kDeviceTextCount)
        deviceTexts_[n - 1] = text;
}

platform::ByteString CAudio_Data::GetDeviceText(int n) const
{
    if (n >= 1 && n <= kDeviceTextCount)
        return deviceTexts_[n - 1];
    return {};
}

void CAudio_Data::SetCurveRect(const Rect& plot)
{
    plotHeight_ = plot.Height();
    plotWidth_ = plot.Width();
    for (int i = 0; i < inputs_.GetCount(); ++i)
        inputs_.GetAt(i).SetCurveRect(plot);
    for (int i = 0; i < outputs_.GetCount(); ++i)
        outputs_.GetAt(i).SetCurveRect(plot);
}

void CAudio_Data::Serialize(platform::CArchive& ar)
{
    ar.Io(fileHeader_);
    ar.Io(programName_);
    inputs_.Serialize(ar);
    outputs_.Serialize(ar);
}

void CAudio_Data::Store(platform::CArchive& ar) const
{
    // The mode is checked before const is cast away, so Serialize can only take its storing path
    // on this object.
    if (!ar.IsStoring())
        throw platform::ArchiveError(platform::ArchiveError::WrongMode, "archive is not storing");
    // Storing only reads the fields.
    const_cast<CAudio_Data*>(this)->Serialize(ar);
}

}  // namespace brevik
