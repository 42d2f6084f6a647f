#include "brevik/ui/core/PageRecords.h"

namespace brevik {

CAudio_InData* SelectedInput(CAudio_Data* data, const ChannelSelection* selection)
{
    if (!data || !selection || selection->Channel < 0 || selection->Channel >= data->GetInRoute().GetCount())
        return nullptr;
    return &data->GetInput(selection->Channel);
}

CAudio_OutData* SelectedOutput(CAudio_Data* data, const ChannelSelection* selection)
{
    if (!data || !selection || selection->Channel < 0 || selection->Channel >= data->GetOutRoute().GetCount())
        return nullptr;
    return &data->GetOutput(selection->Channel);
}

CChannelRecord* SelectedRecord(CAudio_Data* data, const ChannelSelection* selection)
{
    if (!selection)
        return nullptr;
    if (selection->IsInput)
        return SelectedInput(data, selection);
    return SelectedOutput(data, selection);
}

}  // namespace brevik

namespace brevik {

void LoadedRecord::Load(CAudio_Data* data, const ChannelSelection* selection)
{
    record = SelectedRecord(data, selection);
    isInput = selection && selection->IsInput;
    channel = record ? selection->Channel : -1;
}

}  // namespace brevik
