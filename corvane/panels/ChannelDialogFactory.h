#pragma once
// Makes a front panel's channel dialogs: for each kind the dialog class that
// edits it, opened over the panel's document and curve display for the
// panel's model. A kind with no dialog class gives nullptr, which leaves its
// slot closed and its button with the closed look.
#include <array>
#include <functional>

#include "corvane/panels/ChannelDialogSlots.h"

class QWidget;

namespace corvane {

class CAudioData;
class CDrawMap;
struct ModelDescriptor;

class CChannelDialogFactory : public IChannelDialogFactory {
public:
    // Opens a dialog of one kind: parent, document, the dialog's own channel
    // (equaliser 0..11, signal output 0..7, input 0..3), model, curve
    // display and host; nullptr when it cannot be made.
    using Opener = std::function<IChannelDialog*(QWidget* parent, CAudioData* settings, int channel,
                                                 const ModelDescriptor& model, CDrawMap* curves,
                                                 IChannelDialogHost* host)>;

    // Dialogs of `model` are made with `parent` as their parent window.
    CChannelDialogFactory(QWidget* parent, const ModelDescriptor& model);

    // The document and curve display every dialog opened from now edits.
    void SetDocument(CAudioData* settings, CDrawMap* curves);
    // Replaces the dialog class of a kind (an empty opener makes none).
    void SetOpener(ChannelDialogKind kind, Opener opener);

    // IChannelDialogFactory: `channel` as the slots number it (a signal
    // dialog's 4 + output).
    IChannelDialog* OpenChannelDialog(ChannelDialogKind kind, int channel, IChannelDialogHost& host) override;

private:
    QWidget* parent_;
    const ModelDescriptor& model_;
    CAudioData* settings_ = nullptr;
    CDrawMap* curves_ = nullptr;
    std::array<Opener, kChannelDialogKinds> openers_;
};

}  // namespace corvane
