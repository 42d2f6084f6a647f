/*
 * Resolves the view's selection to the program's input or output record, bounding the channel by
 * the route's count, and keeps which channel a page loaded.
 */
#include "brevik/ui/core/PageRecords.h"

namespace brevik {

CAudio_InData* SelectedInput(CAudio_Data* program, const ChannelSelection* selection)
{
    // A channel below zero, or at or past the route's count, gives null.
    if (!program || !selection || selection->Channel < 0 || selection->Channel >= program->GetInRoute().GetCount())
        return nullptr;
    return &program->GetInput(selection->Channel);
}

CAudio_OutData* SelectedOutput(CAudio_Data* program, const ChannelSelection* selection)
{
    if (!program || !selection || selection->Channel < 0 || selection->Channel >= program->GetOutRoute().GetCount())
        return nullptr;
    return &program->GetOutput(selection->Channel);
}

CChannelRecord* SelectedRecord(CAudio_Data* program, const ChannelSelection* selection)
{
    if (!selection)
        return nullptr;
    if (selection->IsInput)
        return SelectedInput(program, selection);
    return SelectedOutput(program, selection);
}

}  // namespace brevik

namespace brevik {

void LoadedRecord::Load(CAudio_Data* program, const ChannelSelection* selection)
{
    record = SelectedRecord(program, selection);
    // isInput follows the selection even when no record was found, while channel falls to -1 then.
    isInput = selection && selection->IsInput;
    channel = record ? selection->Channel : -1;
}

}  // namespace brevik
