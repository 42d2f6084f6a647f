#pragma once
// How a channel page finds the record it edits: the view's selection names
// the channel, the program holds the records. A page looks the record up at
// its refresh and keeps it, so an edit committed later lands on the channel
// it was typed for even when the view has chosen another channel meanwhile.
#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {

// The selected channel's record of that kind, or null without a program or
// selection or for a channel the program has not.
CAudio_InData* SelectedInput(CAudio_Data* program, const ChannelSelection* selection);
CAudio_OutData* SelectedOutput(CAudio_Data* program, const ChannelSelection* selection);
// The input or the output record, by the selection's input flag.
CChannelRecord* SelectedRecord(CAudio_Data* program, const ChannelSelection* selection);

// The record a page loaded at its last refresh and which channel it is.
struct LoadedRecord {
    CChannelRecord* record = nullptr;
    bool isInput = false;
    int channel = -1;

    // The selected record (input or output by the selection), or none.
    void Load(CAudio_Data* program, const ChannelSelection* selection);
};

// A list's item for a stored code: the code when the list has that item,
// else -1 (nothing selected).
inline int ItemOrNone(int value, int items)
{
    return value >= 0 && value < items ? value : -1;
}

}  // namespace brevik
