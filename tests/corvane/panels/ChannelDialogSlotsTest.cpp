// The channel-dialog slots of a panel, with fake dialogs: one per channel
// and kind, focus on a second click, closing, reopening, every model's
// slots, dialogs that cannot be made, closing all without callbacks, reloads
// after outside changes and refreshes after drags.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/ChannelDialogSlots.h"

using namespace corvane;

namespace {

constexpr auto Eq = ChannelDialogKind::Eq;
constexpr auto Delay = ChannelDialogKind::Delay;
constexpr auto Signal = ChannelDialogKind::Signal;

// Holds only a weak_ptr to the host's handle, so a close box pressed after the host is gone, or
// after a quiet close, reaches nobody.
class FakeDialog : public IChannelDialog {
public:
    FakeDialog(ChannelDialogKind kind, int channel, IChannelDialogHost& host)
        : kind_(kind), channel_(channel), host_(host.Handle())
    {
    }
    ChannelDialogKind Kind() const override { return kind_; }
    int ChannelNumber() const override { return channel_; }
    void Focus() override { ++focused; }
    void Reload() override { ++reloads; }
    void Refresh(int band) override { refreshed.push_back(band); }
    void RefreshCrossover() override { ++crossoverRefreshes; }
    void CloseQuietly() override
    {
        // Dropping the handle here is what keeps a later CloseBox from calling
        // OnChannelDialogClosed.
        ++quietCloses;
        host_.reset();
    }
    // The close box: the host is told, if it is still there.
    void CloseBox()
    {
        // lock() yields a shared_ptr to the host pointer, hence the extra dereference before the
        // call.
        if (auto host = host_.lock())
            (*host)->OnChannelDialogClosed(*this);
        host_.reset();
    }

    int focused = 0;
    int reloads = 0;
    std::vector<int> refreshed;
    int crossoverRefreshes = 0;
    int quietCloses = 0;

private:
    ChannelDialogKind kind_;
    int channel_;
    std::weak_ptr<IChannelDialogHost* const> host_;
};

// Owns every dialog it makes, so the raw pointers a test keeps stay valid after the slots have let
// go of them.
class FakeFactory : public IChannelDialogFactory {
public:
    IChannelDialog* OpenChannelDialog(ChannelDialogKind kind, int channel, IChannelDialogHost& host) override
    {
        ++made;
        // failNext fails a single call and resets itself, and `made` counts the failed attempt
        // too.
        if (failNext) {
            failNext = false;
            return nullptr;
        }
        dialogs.push_back(std::make_unique<FakeDialog>(kind, channel, host));
        return dialogs.back().get();
    }
    FakeDialog* Last() { return dialogs.empty() ? nullptr : dialogs.back().get(); }

    int made = 0;
    bool failNext = false;
    std::vector<std::unique_ptr<FakeDialog>> dialogs;  // outlive the slots
};

// The buttons' looks: "open" or "closed" per kind and channel, and every call.
class FakeButtons : public IChannelDialogButtons {
public:
    void ShowDialogButtonOpen(ChannelDialogKind kind, int channel) override { Set(kind, channel, "open"); }
    void ShowDialogButtonClosed(ChannelDialogKind kind, int channel) override { Set(kind, channel, "closed"); }
    std::string Look(ChannelDialogKind kind, int channel) const
    {
        auto it = looks.find({static_cast<int>(kind), channel});
        // An empty string means no look was ever shown for that kind and channel.
        return it == looks.end() ? "" : it->second;
    }
    int calls = 0;
    std::map<std::pair<int, int>, std::string> looks;

private:
    void Set(ChannelDialogKind kind, int channel, const char* look)
    {
        // Every call is counted, so a test can show that a step set no look at all, even one equal
        // to the look already shown.
        ++calls;
        looks[{static_cast<int>(kind), channel}] = look;
    }
};

struct Panel {
    // The factory and the buttons are declared before the host, so they are built before it and
    // destroyed after it; the host sits in a unique_ptr so a test can destroy it early.
    explicit Panel(ModelId id = ModelId::Tarvo) : host(std::make_unique<CChannelDialogSlots>(Describe(id), buttons, factory)) {}
    FakeFactory factory;
    FakeButtons buttons;
    std::unique_ptr<CChannelDialogSlots> host;
};

}  // namespace

TEST(ChannelDialogSlots, EveryModelHasItsOwnSlots)
{
    struct Case {
        ModelId id;
        int eq, delay, signal;
        int lastInput, lastOutputChannel;
    };
    // Per model: slots of each kind, then the last input channel and the last output channel, with
    // outputs numbered from 4; Selka has Eq 9 = 3 inputs + 6 outputs, and Delay and Signal one
    // slot per input and per output.
    const Case cases[] = {
        {ModelId::Tarvo, 12, 4, 8, 3, 11},
        {ModelId::Selka, 9, 3, 6, 2, 9},
        {ModelId::Wenro, 6, 2, 4, 1, 7},
        {ModelId::Ulmo, 6, 2, 4, 1, 7},
    };
    for (const Case& c : cases) {
        Panel p(c.id);
        EXPECT_EQ(p.host->SlotCount(Eq), c.eq);
        EXPECT_EQ(p.host->SlotCount(Delay), c.delay);
        EXPECT_EQ(p.host->SlotCount(Signal), c.signal);
        // Every slot opens, then reopens after closing.
        for (auto kind : {Eq, Delay, Signal})
            for (int channel = 0; channel < kChannelCount; ++channel) {
                if (!p.host->HasSlot(kind, channel))
                    continue;
                p.host->Open(kind, channel);
                FakeDialog* first = p.factory.Last();
                ASSERT_EQ(p.host->Dialog(kind, channel), first);
                EXPECT_EQ(first->Kind(), kind);
                EXPECT_EQ(first->ChannelNumber(), channel);
                first->CloseBox();
                EXPECT_FALSE(p.host->IsOpen(kind, channel));
                p.host->Open(kind, channel);
                EXPECT_NE(p.host->Dialog(kind, channel), first);
                EXPECT_TRUE(p.host->IsOpen(kind, channel));
            }
        // Each slot is made once, then once more after its close box, e.g. Tarvo 2 × (12 + 4 + 8)
        // = 48.
        EXPECT_EQ(p.factory.made, 2 * (c.eq + c.delay + c.signal));
        // Channels the model has not: nothing opens.
        const int made = p.factory.made;
        p.host->Open(Eq, c.lastInput + 1);
        p.host->Open(Signal, c.lastOutputChannel + 1);
        // A delay slot exists for inputs only and a signal slot for outputs only, so channel 4 has
        // no Delay slot and channel 3 no Signal slot.
        p.host->Open(Delay, 4);
        p.host->Open(Signal, 3);
        EXPECT_EQ(p.factory.made, made);
    }
}

TEST(ChannelDialogSlots, ASecondClickFocusesTheOpenDialog)
{
    Panel p(ModelId::Selka);
    p.host->Open(Eq, 1);
    EXPECT_EQ(p.buttons.Look(Eq, 1), "open");
    FakeDialog* dlg = p.factory.Last();
    p.host->Open(Eq, 1);
    EXPECT_EQ(p.factory.made, 1);
    EXPECT_EQ(dlg->focused, 1);
}

TEST(ChannelDialogSlots, ClosingOneLeavesTheOthersOpen)
{
    Panel p;
    p.host->Open(Eq, 0);
    FakeDialog* in1 = p.factory.Last();
    p.host->Open(Eq, 1);
    FakeDialog* in2 = p.factory.Last();
    p.host->Open(Delay, 0);
    p.host->Open(Signal, 4);
    EXPECT_EQ(p.buttons.Look(Delay, 0), "open");
    EXPECT_EQ(p.buttons.Look(Signal, 4), "open");

    in1->CloseBox();
    EXPECT_EQ(p.buttons.Look(Eq, 0), "closed");
    EXPECT_EQ(p.buttons.Look(Eq, 1), "open");
    EXPECT_FALSE(p.host->IsOpen(Eq, 0));
    EXPECT_TRUE(p.host->IsOpen(Eq, 1));
    EXPECT_TRUE(p.host->IsOpen(Delay, 0));
    EXPECT_TRUE(p.host->IsOpen(Signal, 4));
    p.host->Open(Eq, 1);
    EXPECT_EQ(in2->focused, 1);
}

TEST(ChannelDialogSlots, OnlyTheDialogASlotHoldsClosesIt)
{
    Panel p;
    p.host->Open(Eq, 5);
    // A dialog the factory never made, of the same kind and channel and tied to the same host: its
    // close box must neither empty the slot nor change a look, so the host matches the dialog
    // itself, not its kind and channel.
    FakeDialog stranger(Eq, 5, *p.host);
    const int calls = p.buttons.calls;
    stranger.CloseBox();
    EXPECT_TRUE(p.host->IsOpen(Eq, 5));
    EXPECT_EQ(p.buttons.calls, calls);
}

TEST(ChannelDialogSlots, ADialogThatCannotBeMadeLeavesTheSlotClosed)
{
    Panel p;
    p.factory.failNext = true;
    p.host->Open(Signal, 6);
    EXPECT_FALSE(p.host->IsOpen(Signal, 6));
    EXPECT_EQ(p.host->Dialog(Signal, 6), nullptr);
    // A failed make leaves the closed look.
    EXPECT_EQ(p.buttons.Look(Signal, 6), "closed");
    // The next click tries again.
    p.host->Open(Signal, 6);
    EXPECT_TRUE(p.host->IsOpen(Signal, 6));
    // The failed attempt and the retry are both counted.
    EXPECT_EQ(p.factory.made, 2);
}

TEST(ChannelDialogSlots, CloseAllClosesQuietlyAndCallsNothingBack)
{
    Panel p;
    p.host->Open(Eq, 0);
    p.host->Open(Delay, 2);
    p.host->Open(Signal, 11);
    const int calls = p.buttons.calls;
    // Each dialog gets exactly one CloseQuietly, and the unchanged call count shows that CloseAll
    // sets no button look.
    p.host->CloseAll();
    for (const auto& dlg : p.factory.dialogs) {
        EXPECT_EQ(dlg->quietCloses, 1);
        dlg->CloseBox();  // a late close box reaches nobody
    }
    EXPECT_EQ(p.buttons.calls, calls);
    EXPECT_FALSE(p.host->IsOpen(Eq, 0));
    EXPECT_FALSE(p.host->IsOpen(Delay, 2));
    EXPECT_FALSE(p.host->IsOpen(Signal, 11));
}

TEST(ChannelDialogSlots, ThePanelGoingClosesItsDialogsAndIsNeverCalledAfter)
{
    Panel p;
    p.host->Open(Eq, 7);
    p.host->Open(Signal, 7);
    // Destroying the slots closes each open dialog quietly; the close boxes pressed afterwards
    // must not call into the destroyed host.
    p.host.reset();
    for (const auto& dlg : p.factory.dialogs) {
        EXPECT_EQ(dlg->quietCloses, 1);
        dlg->CloseBox();
    }
}

TEST(ChannelDialogSlots, ALinkReadRefreshesDelayButtonsReloadsAndKeepsSlots)
{
    Panel p(ModelId::Wenro);
    p.host->Open(Delay, 1);
    FakeDialog* delay = p.factory.Last();
    p.host->Open(Eq, 4);
    FakeDialog* eq = p.factory.Last();
    p.host->OnLinkReadComplete();
    // Wenro has two delay slots, channels 0 and 1; both are shown closed, channel 1 too, though
    // its dialog stays open in its slot.
    EXPECT_EQ(p.buttons.Look(Delay, 0), "closed");
    EXPECT_EQ(p.buttons.Look(Delay, 1), "closed");
    EXPECT_EQ(delay->reloads, 1);
    EXPECT_EQ(eq->reloads, 1);
    // The open input dialog is still the one a click brings up.
    p.host->Open(Delay, 1);
    EXPECT_EQ(delay->focused, 1);
    EXPECT_EQ(p.factory.made, 2);
}

TEST(ChannelDialogSlots, AChannelChangedFromOutsideReloadsItsOpenDialogs)
{
    Panel p;
    p.host->Open(Eq, 6);
    FakeDialog* eq = p.factory.Last();
    p.host->Open(Signal, 6);
    FakeDialog* signal = p.factory.Last();
    p.host->Open(Eq, 7);
    FakeDialog* other = p.factory.Last();
    // Reloads every open dialog of channel 6, of each kind, and leaves channel 7 alone.
    p.host->ReloadChannel(6);
    EXPECT_EQ(eq->reloads, 1);
    EXPECT_EQ(signal->reloads, 1);
    EXPECT_EQ(other->reloads, 0);
    p.host->ReloadAll();
    EXPECT_EQ(other->reloads, 1);
}

TEST(ChannelDialogSlots, DragsRefreshTheOpenDialogOfTheDraggedChannel)
{
    Panel p;
    p.host->Open(Eq, 2);
    FakeDialog* eq = p.factory.Last();
    p.host->Open(Signal, 5);
    FakeDialog* signal = p.factory.Last();
    p.host->OnBandDragged(2, 3);
    // The first argument is the channel and the second the band, so (2, 3) refreshes the channel 2
    // Eq dialog with band 3.
    p.host->OnBandDragged(3, 1);  // no dialog open there
    // The crossover argument is an output index: 1 reaches the signal dialog of channel 5, while 0
    // (channel 4) has no dialog open.
    p.host->OnCrossoverDragged(1);
    p.host->OnCrossoverDragged(0);
    EXPECT_EQ(eq->refreshed, std::vector<int>{3});
    EXPECT_EQ(signal->crossoverRefreshes, 1);
    // Closed: drags reach it no more.
    eq->CloseBox();
    // After the close box the slot is empty, so the drag reaches no dialog.
    p.host->OnBandDragged(2, 4);
    EXPECT_EQ(eq->refreshed, std::vector<int>{3});
}
