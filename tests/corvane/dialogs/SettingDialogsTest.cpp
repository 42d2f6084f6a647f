// What the four setting dialogs share, run modally through their runners:
// Enter and Esc, in the dialog or in one of its fields, never end it; OK
// and Cancel do; a hook answers in the dialog's place and the previous
// hook comes back when its scope ends.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/model/ModelTable.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

class NoActions : public IProgramActions {
public:
    std::vector<QString> DeviceProgramNames() const override { return {"Live"}; }
    std::vector<QString> PcProgramNames() const override { return {}; }
    bool DeleteDeviceProgramName(int) override { return false; }
};

// Presses Enter and Esc in the dialog and in its first field, notes whether
// it is still open, then clicks `button`.
void KeysThenClick(platform::CDialog& dlg, int button, bool& stayedOpen)
{
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        dialogtest::Press(&dlg, key);
    if (QLineEdit* field = dlg.findChild<QLineEdit*>())
        for (int key : {Qt::Key_Return, Qt::Key_Escape})
            dialogtest::Press(field, key);
    QCoreApplication::processEvents();
    stayedOpen = dlg.isVisible();
    dlg.Item<platform::CButtonST>(button)->click();
}

template <class Run>
void ExpectOnlyButtonsEnd(const char* what, Run run)
{
    SCOPED_TRACE(what);
    for (int button : {platform::IDOK, platform::IDCANCEL}) {
        bool stayedOpen = false;
        const auto result = dialogtest::RunModal(
            run, [&](platform::CDialog& dlg) { KeysThenClick(dlg, button, stayedOpen); });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result.has_value(), button == platform::IDOK);
    }
}

}  // namespace

TEST(SettingDialogs, EnterAndEscNeverEndADialogOkAndCancelDo)
{
    platform::ScopedRecordingMessageBoxes boxes;
    NoActions actions;
    ExpectOnlyButtonsEnd("device", [] { return RunDeviceDialog(nullptr, {2, {2, 3}}); });
    ExpectOnlyButtonsEnd("interface", [] { return RunInterfaceDialog(nullptr, {Describe(ModelId::Tarvo), "A", "B"}); });
    ExpectOnlyButtonsEnd("program", [&] { return RunProgramDialog(nullptr, Describe(ModelId::Selka), actions); });
    // The copy dialog returns a value only for a complete choice.
    bool stayedOpen = false;
    const auto copied = dialogtest::RunModal([] { return RunCopyDialog(nullptr, Describe(ModelId::Tarvo)); },
                                             [&](platform::CDialog& dlg) {
                                                 dlg.Item<QAbstractButton>(CCopyDlg::IDC_COPY_IN)->click();
                                                 dialogtest::Choose(dlg.Item<QComboBox>(CCopyDlg::IDC_IN_SOURCE), 1);
                                                 dialogtest::Choose(dlg.Item<QComboBox>(CCopyDlg::IDC_IN_TARGET), 3);
                                                 KeysThenClick(dlg, platform::IDOK, stayedOpen);
                                             });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(copied, (CopyChoice{1, 3, false}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(SettingDialogs, AHookAnswersInTheDialogsPlaceUntilItsScopeEnds)
{
    int asked = 0;
    {
        auto outer = CopyDialogHook().Install([&](QWidget*, const ModelDescriptor& model) -> std::optional<CopyChoice> {
            ++asked;
            return CopyChoice{0, 1, model.id == ModelId::Wenro};
        });
        EXPECT_EQ(RunCopyDialog(nullptr, Describe(ModelId::Wenro)), (CopyChoice{0, 1, true}));
        {
            auto inner =
                CopyDialogHook().Install([](QWidget*, const ModelDescriptor&) { return std::optional<CopyChoice>(); });
            EXPECT_EQ(RunCopyDialog(nullptr, Describe(ModelId::Wenro)), std::nullopt);
        }
        EXPECT_EQ(RunCopyDialog(nullptr, Describe(ModelId::Tarvo)), (CopyChoice{0, 1, false}));
    }
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(CopyDialogHook().IsSet());
}
