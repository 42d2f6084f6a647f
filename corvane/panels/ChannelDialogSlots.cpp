/*
 * Tracks, for each dialog kind and channel, whether a dialog is open and which dialog object holds
 * the slot, and keeps the panel's dialog buttons in step. Open marks the slot and shows the open
 * button before it asks the factory, passing itself as host; a failed open clears both again.
 * Dialogs report their closing through OnChannelDialogClosed. CloseAll, which the destructor also
 * runs, clears every slot before it closes the dialogs quietly. Link and drag events are passed on
 * to whichever dialogs are open.
 */
#include "corvane/panels/ChannelDialogSlots.h"

#include <array>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

namespace {

constexpr std::array<ChannelDialogKind, kChannelDialogKinds> kKinds{
    ChannelDialogKind::Eq, ChannelDialogKind::Delay, ChannelDialogKind::Signal};

}  // namespace

CChannelDialogSlots::CChannelDialogSlots(const ModelDescriptor& model, IChannelDialogButtons& buttons,
                                         IChannelDialogFactory& factory)
    : inputs_(model.inputCount),
      outputs_(model.outputCount),
      buttons_(buttons),
      factory_(factory),
      slots_(static_cast<std::size_t>(kChannelDialogKinds * kChannelCount))
{
}

CChannelDialogSlots::~CChannelDialogSlots()
{
    CloseAll();
}

bool CChannelDialogSlots::HasSlot(ChannelDialogKind kind, int channel) const
{
    // On Selka (3 inputs, 6 outputs) channels 0..2 are inputs and 4..9 outputs; channels 3, 10 and
    // 11 have no slot of any kind.
    const bool input = channel >= 0 && channel < inputs_;
    const bool output = channel >= kFirstOutputChannel && channel < kFirstOutputChannel + outputs_;
    switch (kind) {
    case ChannelDialogKind::Eq: return input || output;
    case ChannelDialogKind::Delay: return input;
    case ChannelDialogKind::Signal: return output;
    }
    return false;
}

int CChannelDialogSlots::SlotCount(ChannelDialogKind kind) const
{
    int count = 0;
    for (int channel = 0; channel < kChannelCount; ++channel)
        count += HasSlot(kind, channel) ? 1 : 0;
    return count;
}

CChannelDialogSlots::Slot* CChannelDialogSlots::Find(ChannelDialogKind kind, int channel)
{
    if (!HasSlot(kind, channel))
        return nullptr;
    return &slots_[static_cast<std::size_t>(static_cast<int>(kind) * kChannelCount + channel)];
}

const CChannelDialogSlots::Slot* CChannelDialogSlots::Find(ChannelDialogKind kind, int channel) const
{
    return const_cast<CChannelDialogSlots*>(this)->Find(kind, channel);
}

bool CChannelDialogSlots::IsOpen(ChannelDialogKind kind, int channel) const
{
    const Slot* slot = Find(kind, channel);
    return slot && slot->open;
}

IChannelDialog* CChannelDialogSlots::Dialog(ChannelDialogKind kind, int channel) const
{
    const Slot* slot = Find(kind, channel);
    return slot ? slot->dialog : nullptr;
}

void CChannelDialogSlots::Open(ChannelDialogKind kind, int channel)
{
    Slot* slot = Find(kind, channel);
    if (!slot)
        return;
    // A second Open of an open slot focuses the existing dialog rather than making another; while
    // the factory is still running the dialog is still null, so nothing is focused.
    if (slot->open) {
        if (slot->dialog)
            slot->dialog->Focus();
        return;
    }
    // The slot is marked open before the factory runs, so an Open of the same slot during
    // construction counts as already open.
    slot->open = true;
    buttons_.ShowDialogButtonOpen(kind, channel);
    IChannelDialog* dialog = factory_.OpenChannelDialog(kind, channel, *this);
    if (!dialog) {
        *slot = Slot{};
        buttons_.ShowDialogButtonClosed(kind, channel);
        return;
    }
    slot->dialog = dialog;
}

void CChannelDialogSlots::CloseAll()
{
    std::vector<IChannelDialog*> open;
    for (Slot& slot : slots_) {
        if (slot.dialog)
            open.push_back(slot.dialog);
        // Slots are cleared before any dialog closes, so a close notice from a dialog finds no
        // slot holding it and changes no button.
        slot = Slot{};
    }
    for (IChannelDialog* dialog : open)
        dialog->CloseQuietly();
}

void CChannelDialogSlots::OnLinkReadComplete()
{
    // Only the inputs' delay buttons are given the closed look; the slots stay as they are. Then
    // every open dialog reloads.
    for (int input = 0; input < inputs_; ++input)
        buttons_.ShowDialogButtonClosed(ChannelDialogKind::Delay, input);
    ReloadAll();
}

void CChannelDialogSlots::ReloadChannel(int channel)
{
    for (ChannelDialogKind kind : kKinds)
        if (IChannelDialog* dialog = Dialog(kind, channel))
            dialog->Reload();
}

void CChannelDialogSlots::ReloadAll()
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        ReloadChannel(channel);
}

void CChannelDialogSlots::OnBandDragged(int channel, int band)
{
    if (IChannelDialog* dialog = Dialog(ChannelDialogKind::Eq, channel))
        dialog->Refresh(band);
}

void CChannelDialogSlots::OnCrossoverDragged(int output)
{
    // Outputs are numbered from the first output channel, so output 1 is slot channel
    // kFirstOutputChannel + 1.
    if (IChannelDialog* dialog = Dialog(ChannelDialogKind::Signal, kFirstOutputChannel + output))
        dialog->RefreshCrossover();
}

void CChannelDialogSlots::OnChannelDialogClosed(IChannelDialog& dialog)
{
    const ChannelDialogKind kind = dialog.Kind();
    const int channel = dialog.ChannelNumber();
    Slot* slot = Find(kind, channel);
    // Only the dialog a slot holds closes it.
    if (!slot || slot->dialog != &dialog)
        return;
    buttons_.ShowDialogButtonClosed(kind, channel);
    *slot = Slot{};
}

}  // namespace corvane
