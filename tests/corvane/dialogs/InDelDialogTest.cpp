// The input dialog's widgets: it opens on its input with the groups of its
// family, and its controls reach the records (slider, typed delay with
// Enter, threshold edit, source buttons).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "corvane/controls/DrawMap.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelKind.h"
#include "platform/ui/BitmapSlider.h"
#include "support/EventLoop.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// An input dialog opened on `input` of a model of `kind`, whose delay is
// 9.996 ms.
struct InDelRig : dialogtest::ChannelDialogRig<CInDelDialog> {
    InDelRig(int kind, int input)
    {
        audio.GetInput(input)->delay = 476;
        Open(kind, input);
    }
};

}  // namespace

TEST(InDelDialog, OpensOnItsInputWithTheGroupsOfItsFamily)
{
    for (const int kind : {MODEL_TARVO, MODEL_WENRO}) {
        const bool wide = kind == MODEL_WENRO;
        InDelRig rig(kind, 1);
        ASSERT_TRUE(rig.dlg);
        EXPECT_EQ(rig.dlg->windowTitle(), QStringLiteral("In2-DelDialog"));
        EXPECT_TRUE(rig.dlg->isVisible());
        EXPECT_EQ(rig.Item<QLineEdit>(CInDelDialog::kIdMs)->text(), QStringLiteral("9.996mS"));
        EXPECT_EQ(rig.Item<QLineEdit>(CInDelDialog::kIdTemperature)->text(), QStringLiteral("15C(59F)"));
        EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CInDelDialog::kIdDelaySlider)->GetPos(),
                  wide ? 1465 - 476 : 2555 - 476);
        EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CInDelDialog::kIdTemperatureSlider)->GetPos(), 185);
        EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CInDelDialog::kIdGateSlider)->isVisible(), wide);
        EXPECT_EQ(rig.Item<QRadioButton>(CInDelDialog::kIdDigital)->isVisible(), wide);
        EXPECT_EQ(rig.Item<CNumEdit>(CInDelDialog::kIdGateThreshold)->text(), QStringLiteral("-120.0dBu"));
    }
}

TEST(InDelDialog, ControlsReachTheRecords)
{
    InDelRig rig(MODEL_ULMO, 1);
    ASSERT_TRUE(rig.dlg);
    CChInData& in2 = *rig.audio.GetInput(1);

    auto* delay = rig.Item<platform::CBitmapSlider>(CInDelDialog::kIdDelaySlider);
    emit delay->moved(CInDelDialog::kIdDelaySlider, 988);
    EXPECT_EQ(in2.delay, 477);
    EXPECT_EQ(in2.GetGeneralChanged(), 1);
    EXPECT_EQ(rig.Item<QLineEdit>(CInDelDialog::kIdMs)->text(), QStringLiteral("11.000mS"));

    // Typed milliseconds wait for Enter.
    QLineEdit* ms = rig.Item<QLineEdit>(CInDelDialog::kIdMs);
    ms->setFocus();
    ms->clear();
    dialogtest::Type(ms, QStringLiteral("12"));
    EXPECT_EQ(in2.delay, 477);
    dialogtest::Press(ms, Qt::Key_Return);
    EXPECT_EQ(in2.delay, 478);
    EXPECT_EQ(ms->text(), QStringLiteral("12.000"));
    EXPECT_EQ(delay->GetPos(), 1465 - 478);

    // The threshold edit commits when it loses the focus: both inputs.
    auto* threshold = rig.Item<CNumEdit>(CInDelDialog::kIdGateThreshold);
    threshold->setFocus();
    threshold->selectAll();
    dialogtest::Type(threshold, QStringLiteral("-60"));
    threshold->Commit();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return rig.audio.GetInput(0)->GetGateChanged() == 1; }));
    EXPECT_EQ(rig.audio.GetInput(0)->gateThreshold, 60);
    EXPECT_EQ(in2.gateThreshold, 60);
    EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CInDelDialog::kIdGateSlider)->GetPos(), 20);

    rig.Item<QRadioButton>(CInDelDialog::kIdDigital)->click();
    EXPECT_EQ(rig.audio.inputSource, 1);
    EXPECT_EQ(rig.audio.GetSourceChanged(), 1);

    // Reloaded after an outside change; a source the buttons do not name
    // checks neither.
    in2.delay = 0;
    rig.audio.inputSource = 2;
    rig.dlg->Reload();
    EXPECT_EQ(ms->text(), QStringLiteral("0.000mS"));
    EXPECT_FALSE(rig.Item<QRadioButton>(CInDelDialog::kIdAnalog)->isChecked());
    EXPECT_FALSE(rig.Item<QRadioButton>(CInDelDialog::kIdDigital)->isChecked());
}
