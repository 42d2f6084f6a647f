#pragma once
// The box-name dialog: the output names side by side, edited together.
//
// The panel runs it through RunBoxNameDialog with its model and the output
// names (OutputNames of its records). Enter or Esc in the dialog hands the
// names typed since the last commit to the panel's sink at once and leaves
// the dialog open; OK returns the names typed since then, Cancel nothing
// (names committed by Enter or Esc stay committed). The panel stores every
// commit through CPanelLogic::OnBoxNames.
//
// Models whose box names are not editable show their four names spread out
// and read-only. A name holds what FilterChannelName keeps, at most as many
// bytes as the device holds of a channel name (the frame family's
// ChannelNameSize()).
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "corvane/dialogs/SettingDialog.h"
#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/ModelTable.h"
#include "platform/ui/DialogRunner.h"

namespace corvane {

// Receives the names committed by Enter or Esc while the dialog is open.
using BoxNameSink = std::function<void(std::span<const BoxNameEdit>)>;

// The dialog's state without widgets: which outputs it shows, whether they
// can be typed into, the names and which were typed since the last commit.
class CBoxNames {
public:
    // `names` are Out1, Out2, ...; missing ones are empty, extra ones unused.
    CBoxNames(const ModelDescriptor& model, std::span<const QString> names);

    // Out1..Out<Shown> are shown, the rest hidden.
    int Shown() const { return shown_; }
    bool Editable() const { return editable_; }
    // Four or fewer names are spread out over the dialog's width.
    bool Spread() const { return shown_ <= 4; }

    // The name shown for output j (empty outside 0..7).
    QString Name(int j) const;
    // The longest name an edit takes, in device bytes: what the device
    // holds of a name.
    int Limit() const { return limit_; }
    // The user changed output j's text: the name keeps what
    // FilterChannelName keeps within Limit() bytes, and counts as typed. Returns the name
    // kept. Ignored (returns the name unchanged) for an output not shown or
    // when names are not editable.
    QString OnNameChange(int j, const QString& text);
    bool IsTyped(int j) const;

    // The names typed since the last commit, Out1 first; they count as
    // committed afterwards.
    std::vector<BoxNameEdit> Commit();

private:
    std::array<QString, kOutputCount> names_;
    std::array<bool, kOutputCount> typed_{};
    int shown_;
    bool editable_;
    int limit_;
};

class CBoxNameDlg : public CSettingDialog {
    Q_OBJECT
public:
    enum {
        IDD = 255,
        IDC_FIRST_LABEL = 1177,  // "Out1:" .. "Out8:" at 1177..1184
        IDC_FIRST_NAME = 1096,   // the name edits of Out1..Out8 at 1096..1103
    };

    CBoxNameDlg(const ModelDescriptor& model, std::span<const QString> names, QWidget* parent = nullptr);

    // The dialog's form (resource 255).
    static platform::FormTemplate Form();

    // Where Enter and Esc send their commits; none drops them.
    void SetSink(BoxNameSink sink) { sink_ = std::move(sink); }
    const CBoxNames& Names() const { return names_; }
    // After OK: the names typed since the last Enter or Esc.
    const std::vector<BoxNameEdit>& Result() const { return result_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    void OnOK() override;
    bool PreTranslateKey(QKeyEvent* event) override;
    // The background, then a thin border around every name edit shown.
    void OnPaint(QPainter& painter) override;

private:
    void OnNameChange(int j);
    // Enter or Esc: the typed names go to the sink; the dialog stays.
    void CommitTyped();

    CBoxNames names_;
    BoxNameSink sink_;
    std::vector<BoxNameEdit> result_;
};

using BoxNameDialogHookType =
    platform::DialogHook<std::vector<BoxNameEdit>, QWidget*, const ModelDescriptor&, std::span<const QString>,
                         const BoxNameSink&>;
BoxNameDialogHookType& BoxNameDialogHook();
// Runs the box-name dialog modally over `parent` (null: the main window):
// the edits OK returns, nothing for Cancel. Enter and Esc commits reach
// `sink` while it runs.
std::optional<std::vector<BoxNameEdit>> RunBoxNameDialog(QWidget* parent, const ModelDescriptor& model,
                                                         std::span<const QString> names, const BoxNameSink& sink);

}  // namespace corvane
