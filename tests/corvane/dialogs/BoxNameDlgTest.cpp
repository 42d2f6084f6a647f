// The box-name dialog: what each model shows, typed names kept as printable
// ASCII of at most 8 characters, Enter and Esc committing without closing,
// OK returning the names typed since, Cancel returning nothing, and the hook
// that answers in the dialog's place.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "platform/CodePage.h"
#include "platform/ui/ButtonST.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;
using dialogtest::Press;
using dialogtest::Type;

namespace corvane {
// gtest finds this overload to print BoxNameEdit values in failure messages, with outputs numbered
// from 1.
void PrintTo(const BoxNameEdit& edit, std::ostream* out)
{
    *out << "Out" << edit.output + 1 << " \"" << edit.name.toStdString() << '"';
}
}  // namespace corvane

namespace {

// One name per output, eight in all; models with fewer outputs still receive all eight.
const std::vector<QString> kNames = {"Top-L", "Top-R", "Sub-L", "Sub-R", "Fill", "Delay", "Mon-1", "Mon-2"};

// Turns a braced list into a vector so that it can be compared with EXPECT_EQ against what Commit
// and the dialog return.
std::vector<BoxNameEdit> Edits(std::initializer_list<BoxNameEdit> edits)
{
    return edits;
}

// Name edits have consecutive control ids starting at IDC_FIRST_NAME, one per output index.
QLineEdit* NameEdit(const CBoxNameDlg& dlg, int j)
{
    return dlg.Item<QLineEdit>(CBoxNameDlg::IDC_FIRST_NAME + j);
}

QWidget* Label(const CBoxNameDlg& dlg, int j)
{
    return dlg.GetDlgItem(CBoxNameDlg::IDC_FIRST_LABEL + j);
}

void Click(const CBoxNameDlg& dlg, int id)
{
    // Clicks the button through its widget, so it runs the same path as a user's click.
    dlg.Item<platform::CButtonST>(id)->click();
}

// Runs the dialog through RunBoxNameDialog; `script` acts on it once it is
// up and must end it.
struct DialogRun {
    // Each Enter or Esc commit is kept as its own vector, in order.
    std::vector<std::vector<BoxNameEdit>> committed;  // what Enter and Esc handed on
    // Left empty when the dialog returned nothing, as it does on Cancel.
    std::optional<std::vector<BoxNameEdit>> result;
    // Set only once the dialog was up and was a CBoxNameDlg. The tests check it so that a script
    // that never ran cannot pass by default.
    bool scripted = false;

    DialogRun(ModelId model, const std::function<void(CBoxNameDlg&)>& script)
    {
        const BoxNameSink sink = [this](std::span<const BoxNameEdit> edits) {
            committed.emplace_back(edits.begin(), edits.end());
        };
        result = dialogtest::RunModal([&] { return RunBoxNameDialog(nullptr, Describe(model), kNames, sink); },
                                      [&](platform::CDialog& dlg) {
                                          auto* boxName = qobject_cast<CBoxNameDlg*>(&dlg);
                                          // A failed ASSERT here returns from this lambda only, so
                                          // scripted stays false and the caller's check fails.
                                          ASSERT_NE(boxName, nullptr);
                                          scripted = true;
                                          script(*boxName);
                                      });
    }
};

}  // namespace

TEST(BoxNamesTest, EachModelShowsItsOutputs)
{
    struct Case {
        ModelId model;
        int shown;
        bool editable;
        bool spread;
    };
    const Case cases[] = {
        {ModelId::Tarvo, 8, true, false},
        {ModelId::Selka, 6, true, false},
        {ModelId::Wenro, 4, false, true},
        {ModelId::Ulmo, 4, false, true},
    };
    for (const Case& c : cases) {
        const CBoxNames names(Describe(c.model), kNames);
        SCOPED_TRACE(Describe(c.model).title);
        EXPECT_EQ(names.Shown(), c.shown);
        EXPECT_EQ(names.Editable(), c.editable);
        EXPECT_EQ(names.Spread(), c.spread);
        // Name(j) is checked for all eight outputs, including those a model does not show.
        for (int j = 0; j < kOutputCount; ++j)
            EXPECT_EQ(names.Name(j), kNames[static_cast<std::size_t>(j)]);
    }
}

TEST(BoxNamesTest, TypedNamesAreKeptAndCommittedOnce)
{
    CBoxNames names(Describe(ModelId::Selka), kNames);
    // Cut to "名Progr", six characters. The "Program" result below shows that 名 takes the room of
    // two ASCII characters.
    EXPECT_EQ(names.OnNameChange(5, QStringLiteral("名Program-Name")), QStringLiteral("名Progr"));
    // Tab and DEL are dropped; space and tilde are kept.
    EXPECT_EQ(names.OnNameChange(1, QStringLiteral("a\tb\x7f c~")), QStringLiteral("ab c~"));
    // Selka shows six outputs, so index 6 is refused and the old name comes back unmarked.
    EXPECT_EQ(names.OnNameChange(6, QStringLiteral("Hidden")), QStringLiteral("Mon-1")) << "Out7 is not shown";
    EXPECT_TRUE(names.IsTyped(5));
    EXPECT_FALSE(names.IsTyped(6));
    // Commit returns only typed outputs, ordered by index, and clears their typed flags, so the
    // next Commit is empty.
    EXPECT_EQ(names.Commit(), Edits({{1, "ab c~"}, {5, QStringLiteral("名Progr")}}));
    EXPECT_FALSE(names.IsTyped(5));
    EXPECT_TRUE(names.Commit().empty());
    EXPECT_EQ(names.Name(5), QStringLiteral("名Progr"));

    CBoxNames readOnly(Describe(ModelId::Wenro), kNames);
    // A model without editable names returns the old name and records nothing.
    EXPECT_EQ(readOnly.OnNameChange(0, QStringLiteral("New")), QStringLiteral("Top-L"));
    EXPECT_TRUE(readOnly.Commit().empty());
}

TEST(BoxNameDlgTest, ShowsTheRecordsNamesAsEachModelLaysThemOut)
{
    CAudioData audio;
    for (int j = 0; j < 8; ++j)
        audio.GetOutput(j)->SetName(platform::ToDevice(kNames[static_cast<std::size_t>(j)]));
    // Only the first seven characters are shown, since every edit has a maximum length of 7.
    audio.GetOutput(2)->SetName("Subwoofer-L");  // shown as the device holds it: 7 bytes
    const std::vector<QString> names = OutputNames(audio, CompactFamily());

    for (const ModelDescriptor& model : AllModels()) {
        SCOPED_TRACE(model.title);
        CBoxNameDlg dlg(model, names);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Box Name"));
        EXPECT_EQ(dlg.pos(), QPoint(350, 445));
        EXPECT_EQ(NameEdit(dlg, 2)->text(), QStringLiteral("Subwoof"));
        for (int j = 0; j < 8; ++j) {
            SCOPED_TRACE(j);
            const bool shown = j < model.outputCount;
            EXPECT_EQ(NameEdit(dlg, j)->text(), names[static_cast<std::size_t>(j)]);
            EXPECT_EQ(NameEdit(dlg, j)->isVisible(), shown);
            EXPECT_EQ(Label(dlg, j)->isVisible(), shown);
            EXPECT_EQ(NameEdit(dlg, j)->isEnabled(), model.boxNamesEditable);
            EXPECT_EQ(NameEdit(dlg, j)->maxLength(), 7);
        }
        // Four-output models have Out4 at fixed pixel places. The others convert its template
        // units to pixels with the dialog's font.
        if (model.outputCount == 4) {
            EXPECT_EQ(Label(dlg, 3)->geometry(), QRect(485, 20, 37, 18));
            EXPECT_EQ(NameEdit(dlg, 3)->geometry(), QRect(480, 60, 60, 18));
        } else {
            // Out4 in its form place: (141, 26) 40 x 12 units.
            EXPECT_EQ(NameEdit(dlg, 3)->geometry(), dlg.Template().font.ToPixels(QRect(141, 26, 40, 12)));
        }
    }
}

TEST(BoxNameDlgTest, EnterAndEscCommitTheTypedNamesAndKeepTheDialogOpen)
{
    std::vector<bool> openAfterKey;
    QWidget* focusAfterTab = nullptr;
    QWidget* focusBeforeTab = nullptr;
    DialogRun run(ModelId::Tarvo, [&](CBoxNameDlg& dlg) {
        // Enter with nothing typed commits nothing, so only two commits are expected below.
        Press(NameEdit(dlg, 0), Qt::Key_Return);  // nothing typed: nothing committed
        // The text is appended to "Sub-L" and cut at 7 characters.
        Type(NameEdit(dlg, 2), QStringLiteral("ofer-Left"));
        EXPECT_EQ(NameEdit(dlg, 2)->text(), QStringLiteral("Sub-Lof")) << "7 characters at most";
        Press(NameEdit(dlg, 2), Qt::Key_Return);
        openAfterKey.push_back(dlg.isVisible());
        NameEdit(dlg, 0)->clear();
        Type(NameEdit(dlg, 0), QStringLiteral("名Top"));
        Type(NameEdit(dlg, 7), QStringLiteral("X"));
        // Esc commits outputs 0 and 7 together and, like Enter, leaves the dialog open.
        Press(NameEdit(dlg, 0), Qt::Key_Escape);
        openAfterKey.push_back(dlg.isVisible());
        NameEdit(dlg, 4)->setFocus();
        focusBeforeTab = dlg.focusWidget();
        Press(NameEdit(dlg, 4), Qt::Key_Tab);
        focusAfterTab = dlg.focusWidget();
        // Typed after the last commit and then dropped, since Cancel returns no value.
        Type(NameEdit(dlg, 5), QStringLiteral("!"));  // typed, then dropped by Cancel
        Click(dlg, platform::IDCANCEL);
    });
    ASSERT_TRUE(run.scripted);
    EXPECT_EQ(openAfterKey, (std::vector<bool>{true, true}));
    ASSERT_EQ(run.committed.size(), 2u);
    EXPECT_EQ(run.committed[0], Edits({{2, "Sub-Lof"}}));
    EXPECT_EQ(run.committed[1], Edits({{0, QStringLiteral("名Top")}, {7, "Mon-2X"}}));
    EXPECT_EQ(focusAfterTab, focusBeforeTab) << "Tab moves no focus";
    EXPECT_FALSE(run.result.has_value()) << "Cancel returns nothing";
}

TEST(BoxNameDlgTest, OkReturnsTheNamesTypedSinceTheLastCommit)
{
    DialogRun run(ModelId::Selka, [&](CBoxNameDlg& dlg) {
        Type(NameEdit(dlg, 0), QStringLiteral("!"));
        // Keypad Enter commits like Return, so output 0 is not part of the OK result.
        Press(NameEdit(dlg, 0), Qt::Key_Enter);
        NameEdit(dlg, 1)->clear();
        Type(NameEdit(dlg, 1), QStringLiteral("Program-Name"));
        NameEdit(dlg, 5)->clear();
        Type(NameEdit(dlg, 5), QStringLiteral("Fé\tx"));
        Click(dlg, platform::IDOK);
    });
    ASSERT_TRUE(run.scripted);
    EXPECT_EQ(run.committed, (std::vector<std::vector<BoxNameEdit>>{Edits({{0, "Top-L!"}})}));
    ASSERT_TRUE(run.result.has_value());
    // OK returns only outputs 1 and 5, which were typed after the commit. The tab in "Fé\tx" is
    // dropped.
    EXPECT_EQ(*run.result, Edits({{1, "Program"}, {5, QStringLiteral("F\u00e9x")}}));
}

TEST(BoxNameDlgTest, ReadOnlyNamesChangeNothing)
{
    for (ModelId model : {ModelId::Wenro, ModelId::Ulmo}) {
        DialogRun run(model, [&](CBoxNameDlg& dlg) {
            Type(NameEdit(dlg, 1), QStringLiteral("New"));
            Press(NameEdit(dlg, 1), Qt::Key_Return);
            Click(dlg, platform::IDOK);
        });
        ASSERT_TRUE(run.scripted);
        EXPECT_TRUE(run.committed.empty()) << Describe(model).title;
        ASSERT_TRUE(run.result.has_value());
        // OK on read-only names returns an empty list, which differs from the missing value that
        // Cancel gives.
        EXPECT_TRUE(run.result->empty()) << Describe(model).title;
    }
}

TEST(BoxNameDlgTest, AnInstalledHookAnswersInTheDialogsPlace)
{
    struct Asked {
        int kind = -1;
        std::vector<QString> names;
    } asked;
    std::vector<BoxNameEdit> committed;
    std::optional<std::vector<BoxNameEdit>> result;
    {
        // The hook stays installed only while `scope` lives. The inner braces end it before the
        // checks on the real dialog.
        auto scope = BoxNameDialogHook().Install(
            [&](QWidget*, const ModelDescriptor& model, std::span<const QString> names,
                const BoxNameSink& sink) -> std::optional<std::vector<BoxNameEdit>> {
                asked = {model.kind, {names.begin(), names.end()}};
                const BoxNameEdit typed[] = {{3, "Enter"}};
                // The hook calls the sink itself; RunBoxNameDialog passes the caller's sink
                // through to it.
                sink(typed);
                return Edits({{4, "OK"}});
            });
        result = RunBoxNameDialog(nullptr, Describe(ModelId::Selka), kNames,
                                  [&](std::span<const BoxNameEdit> e) { committed.assign(e.begin(), e.end()); });
    }
    EXPECT_EQ(asked.kind, Describe(ModelId::Selka).kind);
    EXPECT_EQ(asked.names, kNames);
    EXPECT_EQ(committed, Edits({{3, "Enter"}}));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, Edits({{4, "OK"}}));

    // Once the scope has ended, no hook is set and RunBoxNameDialog shows the real dialog.
    EXPECT_FALSE(BoxNameDialogHook().IsSet());
    DialogRun real(ModelId::Tarvo, [](CBoxNameDlg& dlg) { Click(dlg, platform::IDCANCEL); });
    EXPECT_TRUE(real.scripted) << "the dialog itself runs once the hook is gone";
}
