#pragma once
// The channel dialogs a front panel has open: at most one per channel and
// kind (an equaliser dialog for every input and output, an input dialog for
// every input, a signal dialog for every output). A strip button's click
// opens its dialog or brings the open one to the front; a closing dialog
// clears its slot and gives its button the closed look again. The slots
// also pass outside changes on to the open dialogs (reloads after a read,
// a recall or a copy; refreshes after a drag on the curve display) and close
// every dialog quietly before the panel's curve display and model go.
//
// No widgets here: the panel shows the buttons' looks and makes the dialogs
// through the two interfaces below.
#include <vector>

#include "corvane/dialogs/ChannelDialog.h"

namespace corvane {

struct ModelDescriptor;

// The strip buttons that open the channel dialogs.
class IChannelDialogButtons {
public:
    virtual ~IChannelDialogButtons() = default;
    // The open look: the EQ and signal buttons their open pictures, the
    // delay button its state 0.
    virtual void ShowDialogButtonOpen(ChannelDialogKind kind, int channel) = 0;
    // The closed look: the EQ and signal buttons their closed pictures, the
    // delay button state 1 with the input's delay as its caption (the
    // session has the panel logic show it).
    virtual void ShowDialogButtonClosed(ChannelDialogKind kind, int channel) = 0;
};

// Makes the dialog of a channel and kind, opens it for `host` (identity,
// window, title, shown without taking the activation, curve display on its
// channel) and returns it, or nullptr when it cannot be made.
class IChannelDialogFactory {
public:
    virtual ~IChannelDialogFactory() = default;
    virtual IChannelDialog* OpenChannelDialog(ChannelDialogKind kind, int channel, IChannelDialogHost& host) = 0;
};

class CChannelDialogSlots : public IChannelDialogHost {
public:
    // The model's inputs and outputs give the slots.
    CChannelDialogSlots(const ModelDescriptor& model, IChannelDialogButtons& buttons,
                        IChannelDialogFactory& factory);
    // Closes every open dialog quietly.
    ~CChannelDialogSlots() override;

    // Whether the model has that slot (channel numbered as the curve display
    // numbers it; a signal dialog's channel is 4 + output).
    bool HasSlot(ChannelDialogKind kind, int channel) const;
    int SlotCount(ChannelDialogKind kind) const;
    bool IsOpen(ChannelDialogKind kind, int channel) const;
    // The open dialog of that slot, or nullptr.
    IChannelDialog* Dialog(ChannelDialogKind kind, int channel) const;

    // A strip button was clicked: the open dialog gets the focus, or a new
    // one is made and the button takes the open look. A dialog that cannot
    // be made leaves the slot closed and the button its closed look.
    void Open(ChannelDialogKind kind, int channel);
    // Before the curve display and the model go (ESC, model switch, file
    // open, the panel's end): every open dialog closes without calling back
    // and without touching either; every slot is closed.
    void CloseAll();

    // A complete link read: every input's delay button shows its closed
    // look with the delay read; slots stay open, and open dialogs show the
    // records read.
    void OnLinkReadComplete();
    // A channel's record changed from outside (a recall, a copy): its open
    // dialogs of every kind show it again.
    void ReloadChannel(int channel);
    void ReloadAll();

    // The curve display's drags, after the record was written: the open
    // equaliser dialog of the channel shows the band, the open signal
    // dialog of the output its crossover.
    void OnBandDragged(int channel, int band);
    void OnCrossoverDragged(int output);

    // IChannelDialogHost
    void OnChannelDialogClosed(IChannelDialog& dialog) override;

private:
    struct Slot {
        bool open = false;
        IChannelDialog* dialog = nullptr;
    };
    // Slots by kind and channel number.
    Slot* Find(ChannelDialogKind kind, int channel);
    const Slot* Find(ChannelDialogKind kind, int channel) const;

    int inputs_;
    int outputs_;
    IChannelDialogButtons& buttons_;
    IChannelDialogFactory& factory_;
    std::vector<Slot> slots_;
};

}  // namespace corvane
