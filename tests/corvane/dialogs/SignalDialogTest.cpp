// The output signal dialog's widgets: it opens on its output with the
// source buttons of its model and the crossover on the curve display, and
// its controls reach the record (source and type buttons, sliders, typed
// values with Enter, refresh after a drag).
#include <gtest/gtest.h>

#include "corvane/controls/StateButton.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/ModelKind.h"
#include "platform/ui/BitmapSlider.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// An output's dialog, opened over a record with a limiter set.
struct SignalRig : dialogtest::ChannelDialogRig<CSignalDialog> {
    SignalRig(int kind, int output)
    {
        audio.GetOutput(output)->limiterRelease = 3;
        audio.GetOutput(output)->limiterAttack = 16;
        Open(kind, output);
    }
};

}  // namespace

TEST(SignalDialog, OpensOnItsOutputWithTheSourcesOfItsModel)
{
    const struct {
        int kind;
        int sources;
    } cases[] = {{MODEL_TARVO, 4}, {MODEL_SELKA, 3}, {MODEL_WENRO, 2}, {MODEL_ULMO, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SignalRig rig(c.kind, 3);
        ASSERT_TRUE(rig.dlg);
        EXPECT_EQ(rig.dlg->windowTitle(), QStringLiteral("Out4-SignalDialog"));
        EXPECT_TRUE(rig.dlg->isVisible());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1 + i)->isVisible(), i < c.sources);
        EXPECT_EQ(rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1)->GetText(), QStringLiteral("ON"));
        EXPECT_EQ(rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1 + 1)->GetState(), 0);
        EXPECT_EQ(rig.Text(CSignalDialog::kIdRelease), QStringLiteral("8X(80ms)"));
        EXPECT_EQ(rig.Text(CSignalDialog::kIdCelsius), QStringLiteral("15"));
        EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CSignalDialog::kIdTemperatureSlider)->GetPos(), 35);
        EXPECT_EQ(rig.curves.Data().GetViewMode(), kViewCrossover);
        EXPECT_EQ(rig.curves.Data().GetCrossoverOutput(), 3);
        EXPECT_EQ(rig.curves.Data().GetCurChannel(), 7);
    }
}

TEST(SignalDialog, ControlsReachTheRecord)
{
    SignalRig rig(MODEL_TARVO, 0);
    ASSERT_TRUE(rig.dlg);
    CChOutData& out = *rig.audio.GetOutput(0);

    rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1 + 1)->click();
    EXPECT_EQ(out.sourceMask, 0x03);
    EXPECT_EQ(out.GetGeneralChanged(), 1);

    rig.Item<CStateButton>(CSignalDialog::kIdLpBessel)->click();
    EXPECT_EQ(out.lowPassType, 1);
    EXPECT_EQ(out.GetCrossoverChanged(), 1);

    auto* hp = rig.Item<platform::CBitmapSlider>(CSignalDialog::kIdHpFrequencySlider);
    emit hp->moved(CSignalDialog::kIdHpFrequencySlider, 104);
    EXPECT_EQ(out.highPassFrequency, 136);
    EXPECT_EQ(rig.Text(CSignalDialog::kIdHpFrequency), QStringLiteral("1000Hz"));

    // Typed values wait for Enter, which leaves the dialog open.
    QLineEdit* threshold = rig.Item<QLineEdit>(CSignalDialog::kIdThreshold);
    threshold->setFocus();
    threshold->clear();
    dialogtest::Type(threshold, QStringLiteral("-1.5"));
    EXPECT_EQ(out.GetLimiterChanged(), 0);
    dialogtest::Press(threshold, Qt::Key_Return);
    EXPECT_EQ(out.limiterThreshold, 37);
    EXPECT_EQ(out.GetLimiterChanged(), 1);
    EXPECT_EQ(threshold->text(), QStringLiteral("-1.5dBu"));
    EXPECT_EQ(rig.Item<platform::CBitmapSlider>(CSignalDialog::kIdThresholdSlider)->GetPos(), 43);
    EXPECT_TRUE(rig.dlg->isVisible());

    // A drag on the curve display wrote the record: the crossover follows.
    out.lowPassSlope = 3;
    rig.dlg->RefreshCrossover();
    EXPECT_EQ(rig.Text(CSignalDialog::kIdLpSlope), QStringLiteral("48dB"));
    // An outside change: everything reloads.
    out.sourceMask = 0x04;
    rig.dlg->Reload();
    EXPECT_EQ(rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1 + 2)->GetText(), QStringLiteral("ON"));
    EXPECT_EQ(rig.Item<CStateButton>(CSignalDialog::kIdSourceIn1)->GetText(), QStringLiteral("OFF"));
}
