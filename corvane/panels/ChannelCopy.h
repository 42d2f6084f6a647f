#pragma once
// The Copy command's work, without widgets: one input's settings onto
// another input, or one output's onto another output, of the live settings.
// The target keeps its name; its whole channel is marked for sending; its
// strip, delay caption and curve show the copy, while the buttons of its open
// dialogs keep their open look.
#include "corvane/model/ModelTable.h"

namespace corvane {

class CAudioData;
class CDrawMapData;
class CPanelLogic;
class IPanelView;

class CChannelCopy {
public:
    CChannelCopy(const ModelDescriptor& model, CAudioData& settings, CDrawMapData& curves,
                 CPanelLogic& panelLogic, IPanelView& view);
    CChannelCopy(const CChannelCopy&) = delete;
    CChannelCopy& operator=(const CChannelCopy&) = delete;

    // Source and target are input indexes (`output` false) or output
    // indexes within the model's counts and differ; anything else copies
    // nothing. True when copied.
    bool CopyChannel(int source, int target, bool output);

private:
    const ModelDescriptor& model_;
    CAudioData& settings_;
    CDrawMapData& curves_;
    CPanelLogic& panelLogic_;
    IPanelView& view_;
};

}  // namespace corvane
