#pragma once
// The front panel of a processor model: one form view for all four models,
// built from the model's panel description. It is the widget only: it lays
// out and looks after the form's controls, hands what the user does to its
// session (CPanelSession, built at the first update: the link and the logic
// objects over the document) and shows what they report. Every strip control
// goes to the panel logic, which edits the document's live records and
// raises their changed flags; the link logic sends them later. What the
// panel draws beneath its controls is DrawFacePanel's (PanelPainter.h).
//
// Keys: on the typed-gain panel (Tarvo) Enter or Esc commits every gain text
// typed since its last commit; on the others Enter or Esc takes the focus to
// the panel, so that the numeric edit being typed in commits. Tab moves
// nothing on any panel.
#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelPainter.h"
#include "corvane/panels/PanelSession.h"
#include "corvane/panels/PanelView.h"
#include "platform/ui/DocView.h"

class QLineEdit;

namespace platform {
class CBitmapSlider;
class CButtonST;
}  // namespace platform

namespace corvane {

class CCorvaneDoc;
class CDrawMap;
class CStateButton;
struct StripControls;

class CFacePanel : public platform::CFormView,
                   public IPanelView,
                   public IPanelLinkView,
                   public IProgramReport,
                   public IChannelDialogButtons {
    Q_OBJECT
public:
    // The drawn bands' and labels' colours (PanelPainter.h).
    static constexpr QColor kBandColour = kPanelBandColour;
    static constexpr QColor kLabelColour = kPanelLabelColour;

    explicit CFacePanel(const ModelDescriptor& model);
    ~CFacePanel() override;

    QString RuntimeClassName() const override;
    // Builds the session over the document: the link gets the live settings,
    // the curve display its layout; a new document is shown after the
    // model's first-update conversions, a document read from a file as it
    // was read.
    void OnInitialUpdate() override;

    const ModelDescriptor& Model() const { return model_; }
    const PanelDescription& Panel() const { return panel_; }
    // The document's live settings shown, or nullptr before the first update.
    CCorvaneDoc* Document() const { return document_; }
    CDrawMap* Curves() const;
    // What the panel runs once the first update has given it its document
    // (its link, logic objects and open channel dialogs); nullptr before.
    CPanelSession* Session() const { return session_.get(); }

    // Timer 1 at 100 ms while linked: the session's tick.
    static constexpr platform::UINT kTickTimer = 1;
    void OnTimer(platform::UINT id) override;
    // A typed gain text not yet committed (typed-gain panel).
    bool IsGainTextPending(int strip) const;

    // Hands the port's events and the link's messages to the session; takes
    // the numeric gain edits' commits and the curve display's drags.
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

    // IPanelView
    void ShowGain(int strip, const StripGain& gain) override;
    void ShowGainText(int strip, const StripGain& gain) override;
    void ShowPolarity(int strip, bool inverted) override;
    void ShowMute(int strip, bool muted) override;
    void ShowCurveButton(int strip, bool shown) override;
    void ShowDialogButtonsClosed(int strip) override;
    void ShowDelayText(int strip, const QString& text) override;
    void ShowDelayCaption(int strip, const QString& text) override;
    void ShowName(int strip, const QString& name) override;
    void RedrawCurves() override;
    void RepaintPanel() override;

    // IPanelLinkView
    void RunTickTimer(bool run) override;
    void ShowConnectionCaption(const QString& caption) override;
    void ShowLed(bool green) override;
    void ShowLinkText(const QString& text) override;
    void ShowDeviceId(const QString& text) override;
    void ShowPort(const QString& text) override;
    void ShowModelText(const QString& text) override;
    void ShowProgress(int position) override;
    void ShowLevel(int channel, std::optional<int> level) override;
    void InterfaceTextsArrived() override;

    // IProgramReport
    void ShowBox(const QString& text) override;
    void ProgramNamesChanged() override;

    // IChannelDialogButtons
    void ShowDialogButtonOpen(ChannelDialogKind kind, int channel) override;
    void ShowDialogButtonClosed(ChannelDialogKind kind, int channel) override;

protected:
    bool OnCreate() override;
    void OnPaint(QPainter& painter) override;
    QColor BackgroundColor() const override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    bool OnCommand(int id, unsigned code) override;
    bool PreTranslateKey(QKeyEvent* event) override;

private:
    // What arrived from the device into the open command dialog.
    void ShowArrivedInOpenDialog();
    // What a control of the form does when it reports: a command button
    // (index: its PanelCommand) or one of a strip's controls (index: the
    // strip).
    enum class ControlRole { Command, CurveButton, Polarity, Mute, Eq, DialogButton, GainEdit, NameEdit };
    struct ControlTarget {
        ControlRole role;
        int index;
    };
    // The reporting controls by id, from the panel description.
    static std::unordered_map<int, ControlTarget> MapControls(const PanelDescription& panel);
    const ControlTarget* TargetOf(int id, ControlRole role) const;

    bool IsLinked() const;
    // Opens (or brings up) a channel's modeless dialog of that kind.
    void OpenChannelDialog(ChannelDialogKind kind, int channel);
    const StripControls& Strip(int strip) const;
    platform::CButtonST* Button(int id) const;
    void SetUpStripControls();
    // A name edit's font narrowed, if it must, until the name shows whole:
    // a name can be any characters the device holds, too many to size the
    // edit for.
    static void FitName(QLineEdit& edit);
    void ShowHeaderAtFirstUpdate();
    void SetCommandCaptions();
    // A command caption's offset, moved left where the caption would not fit.
    static int FittingOffset(const CStateButton& button, int offset);
    // A command button's caption, at its fitting offset.
    void ShowCommandCaption(int command, const QString& caption);
    // A header text button's caption.
    void ShowHeaderText(int id, const QString& text);
    void OnPanelCommand(PanelCommand command);
    bool OnStripCommand(ControlTarget target, unsigned code);
    void CommitGainTexts();
    // A strip's fader moved to `position` (0 at the top).
    void OnFaderMoved(int strip, int position);
    void OnConnection();
    void OnProgram();
    void OnCopy();
    void OnDeviceIdCommand();
    void OnInterface();
    // The program, copy, device id and interface commands wait while a
    // change-id request does, and need the session.
    bool ActionsReady() const;
    void OnBoxName();
    void OnEsc();
    // A command's button sunk with red text while its dialog runs.
    void SinkCommand(int command, bool sunk);

    const ModelDescriptor& model_;
    const PanelDescription& panel_;
    const std::unordered_map<int, ControlTarget> controls_;
    CCorvaneDoc* document_ = nullptr;
    std::unique_ptr<CPanelSession> session_;
    // Set while the panel goes: closing its link shows nothing.
    bool closing_ = false;
    std::vector<bool> gainTextPending_;
};

}  // namespace corvane
