// The equaliser dialog's widgets wired to its logic: opening shows the
// record, each control changes the record and raises the band's flag, Enter
// and Esc commit without closing, the type menu switches a band to a shelf.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>

#include <ostream>

#include "corvane/controls/DrawMap.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/KbutsliderCtrl.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelKind.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/UiMessages.h"
#include "support/EventLoop.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// Tarvo channel 1 is an input, and Ulmo channel 6 is output 2, since Record maps channels below 4
// to inputs. Both show "1000Hz" from raw values 136 and 1000, so how the stored frequency is shown
// depends on the case.
struct Case {
    int kind;
    int channel;
    int frequency;          // stored in band 1
    const char* frequencyText;
};

// Gives gtest a readable name for the parameter in failure messages.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "kind " << c.kind << " channel " << c.channel;
}

// Compact input and Wide output.
const Case kCases[] = {
    {MODEL_TARVO, 1, 136, "1000Hz"},
    {MODEL_ULMO, 6, 1000, "1000Hz"},
};

class EQDialogWiring : public testing::TestWithParam<Case> {
protected:
    // Lays out the curve display for the case's model, then seeds band 1 with the case's
    // frequency, gain 235 and bandwidth 19 before opening.
    void SetUp() override
    {
        curves.SetModel(*ModelByKind(GetParam().kind));
        curves.setGeometry(0, 0, 908, 328);
        curves.CalcLayout();
        curves.Data().InitCurves();
        curves.Data().SetChannelCount(4, 8);
        EqBand& b = Band(1);
        b.frequency = static_cast<std::uint16_t>(GetParam().frequency);
        b.gain = 235;
        b.bandwidth = 19;
        // The QPointer becomes null if the dialog is deleted. TearDown closes it quietly and
        // flushes deferred deletes, so no dialog outlives its test.
        dlg = new CEQDialog;
        ASSERT_TRUE(dlg->Open(&audio, GetParam().channel, *ModelByKind(GetParam().kind), &curves, nullptr));
        // Clears the band flags after Open, so each test sees only the flags its own actions
        // raise.
        ClearFlags();
    }
    void TearDown() override
    {
        if (dlg)
            dlg->CloseQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CChannelData& Record()
    {
        const int ch = GetParam().channel;
        // Channels 0 to 3 are inputs and 4 up are outputs at ch-4. Both are reached through their
        // common CChannelData type.
        return ch < 4 ? static_cast<CChannelData&>(*audio.GetInput(ch)) : *audio.GetOutput(ch - 4);
    }
    EqBand& Band(int b) { return Record().bands[static_cast<std::size_t>(b)]; }
    void ClearFlags()
    {
        for (int b = 0; b < kBandCount; ++b)
            Record().SetBandChanged(b, 0);
    }
    template <class T>
    T* Item(int id) const
    {
        return dlg->Item<T>(id);
    }

    CAudioData audio;
    CDrawMap curves;
    QPointer<CEQDialog> dlg;
};

}  // namespace

// Raw gain 235 shows "3.5dB", and bandwidth 19 shows "1.0". Band 1 shows its bandwidth edit and
// hides the slope combo.
TEST_P(EQDialogWiring, OpensShowingTheRecord)
{
    EXPECT_EQ(Item<CEditTrans>(CEQDialog::EditId(1, kEqFrequency))->text(), GetParam().frequencyText);
    EXPECT_EQ(Item<CEditTrans>(CEQDialog::EditId(1, kEqGain))->text(), "3.5dB");
    EXPECT_EQ(Item<CEditTrans>(CEQDialog::EditId(1, kEqBandwidth))->text(), "1.0");
    auto* freqKnob = Item<CKbutsliderCtrl>(CEQDialog::KnobId(1, kEqFrequency));
    EXPECT_EQ(freqKnob->GetRangeMax(), dlg->Logic().KnobMax(kEqFrequency));
    EXPECT_EQ(freqKnob->GetValue(), GetParam().frequency);
    EXPECT_EQ(Item<CKbutsliderCtrl>(CEQDialog::KnobId(1, kEqGain))->GetValue(), 235);
    EXPECT_EQ(Item<CStateButton>(CEQDialog::OnOffId(1))->GetState(), 1);
    EXPECT_EQ(Item<CXPButton>(CEQDialog::LabelButtonId(1))->GetState(), 1);
    EXPECT_TRUE(Item<CEditTrans>(CEQDialog::EditId(1, kEqBandwidth))->isVisibleTo(dlg));
    EXPECT_FALSE(Item<QComboBox>(CEQDialog::SlopeComboId(1))->isVisibleTo(dlg));
    EXPECT_EQ(dlg->windowTitle(), CChannelDialog::TitleOf(ChannelDialogKind::Eq, GetParam().channel));
}

TEST_P(EQDialogWiring, KnobSpinAndTypedValueEachChangeTheRecord)
{
    // A knob keyed one step.
    auto* gainKnob = Item<CKbutsliderCtrl>(CEQDialog::KnobId(2, kEqGain));
    // One Right press raises raw gain from 200 to 201, shown as "0.1dB". The change arrives
    // through the event loop, so the test pumps until band 2's flag rises.
    dialogtest::Press(gainKnob, Qt::Key_Right);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Record().GetBandChanged(2) != 0; }));
    EXPECT_EQ(Band(2).gain, 201);
    EXPECT_EQ(Item<CEditTrans>(CEQDialog::EditId(2, kEqGain))->text(), "0.1dB");

    // A spin click up.
    dialogtest::Press(Item<platform::CSpinButton>(CEQDialog::SpinId(3, kEqBandwidth)), Qt::Key_Up);
    // The spin updates the record and the band's knob at once, without pumping, taking bandwidth
    // from 0 to 1.
    EXPECT_EQ(Band(3).bandwidth, 1);
    EXPECT_NE(Record().GetBandChanged(3), 0);
    EXPECT_EQ(Item<CKbutsliderCtrl>(CEQDialog::KnobId(3, kEqBandwidth))->GetValue(), 1);

    // A typed gain, committed by Enter; the dialog stays open.
    auto* edit = Item<CEditTrans>(CEQDialog::EditId(4, kEqGain));
    edit->setFocus();
    edit->selectAll();
    dialogtest::Type(edit, QStringLiteral("-3.5"));
    // Typing alone leaves the record untouched: gain stays 200 and the flag stays clear. Enter
    // then stores 165, which is 200 plus ten times -3.5, and reformats the text.
    EXPECT_EQ(Band(4).gain, 200);
    EXPECT_EQ(Record().GetBandChanged(4), 0);
    dialogtest::Press(edit, Qt::Key_Return);
    EXPECT_EQ(Band(4).gain, 165);
    EXPECT_NE(Record().GetBandChanged(4), 0);
    EXPECT_EQ(edit->text(), "-3.5dB");
    // After Esc and a flush of deferred deletes, the dialog must still exist and be visible.
    dialogtest::Press(edit, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_P(EQDialogWiring, TypeMenuSwitchesToAShelfWithItsSlopeCombo)
{
    // Slope 1 is set first, so the combo showing index 1 proves it reads the record.
    Band(0).slope = 1;
    // Delivers the type menu's command for band 0, type 2, as a menu WM_COMMAND.
    platform::SendMessage(dlg, platform::WM_COMMAND,
                          platform::CommandWParam(CEQDialog::TypeCommand(0, 2), platform::CMD_MENU), 0);
    EXPECT_EQ(Band(0).type, 2);
    EXPECT_NE(Record().GetBandChanged(0), 0);
    auto* box = Item<QComboBox>(CEQDialog::SlopeComboId(0));
    EXPECT_TRUE(box->isVisibleTo(dlg));
    EXPECT_EQ(box->currentIndex(), 1);
    // A shelf band hides both bandwidth controls and shows its label button in state 0.
    EXPECT_FALSE(Item<CEditTrans>(CEQDialog::EditId(0, kEqBandwidth))->isVisibleTo(dlg));
    EXPECT_FALSE(Item<CKbutsliderCtrl>(CEQDialog::KnobId(0, kEqBandwidth))->isVisibleTo(dlg));
    EXPECT_EQ(Item<CXPButton>(CEQDialog::LabelButtonId(0))->GetState(), 0);

    // The slope combo stores its choice.
    ClearFlags();
    dialogtest::Choose(box, 0);
    EXPECT_EQ(Band(0).slope, 0);
    EXPECT_NE(Record().GetBandChanged(0), 0);

    // ON/OFF parks the gain at 0 dB.
    Band(5).gain = 260;
    dlg->Reload();
    ClearFlags();
    // Clicking ON/OFF sets gain back to raw 200, raises the flag, and turns the button's state to
    // 0.
    Item<CStateButton>(CEQDialog::OnOffId(5))->click();
    EXPECT_EQ(Band(5).gain, 200);
    EXPECT_NE(Record().GetBandChanged(5), 0);
    EXPECT_EQ(Item<CStateButton>(CEQDialog::OnOffId(5))->GetState(), 0);
}

INSTANTIATE_TEST_SUITE_P(CompactAndWide, EQDialogWiring, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Names each instance by model kind; with one case per kind, the
                             // names stay unique.
                             return info.param.kind == MODEL_ULMO ? std::string("Wide") : std::string("Compact");
                         });
