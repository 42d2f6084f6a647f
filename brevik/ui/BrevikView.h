#pragma once
// Brevik's one window of work: a form view showing the response graph of all
// channels, one input strip and four output strips (polarity, channel
// buttons, mute, level lamp, a free note), the curve toggles, the input
// source list, and the link's buttons: connection with its LED, link text,
// temperature, device id, "Program" and "Modify Device id".
//
// The view owns the link engine, the link logic that drives it from the
// view's two timers, the graph, the modeless channel dialogs and the warning
// and notice dialogs. What the strips show and change is CViewPanelLogic's; what
// the link does is CViewLinkLogic's; the view runs the dialogs and carries
// out what the two ask for.
#include <QPointer>
#include <QString>
#include <memory>

#include "brevik/link/Command.h"
#include "brevik/ui/core/ViewLinkLogic.h"
#include "brevik/ui/core/ViewPanelLogic.h"
#include "platform/ui/DocView.h"

class QAbstractButton;

namespace platform {
class CDynamicLED;
}

namespace brevik {

class CAudio_Data;
class CBrevikDoc;
class CChannelHost;
class CFStatic;
class CInPutDlg;
class CMessageDlg;
class COutPutDlg;
class CProgramStore;
class CUpFileSuccessFul;

inline constexpr int IDD_BREVIK_FORM = 101;

class CBrevikView : public platform::CFormView, public IViewPanelView, public IViewLinkView {
    Q_OBJECT
public:
    CBrevikView();
    ~CBrevikView() override;

    static platform::FormTemplate Form();
    QString RuntimeClassName() const override { return QStringLiteral("CBrevikView"); }

    // The first update: the frame fitted to the form, the graph on the
    // document's program, the panel shown, the start folder taken.
    void OnInitialUpdate() override;

    // The document's program (the view's own before it has a document).
    CAudio_Data& Program();
    CBrevikDoc* GetDocument() const;

    CCommand& Link() { return link_; }
    CViewLinkLogic* LinkLogic() const { return linkLogic_.get(); }
    CViewPanelLogic* Panel() const { return panel_.get(); }
    CFStatic* Graph() const;
    // The channel dialogs and the small modeless ones, or nullptr.
    COutPutDlg* OutputDlg() const;
    CInPutDlg* InputDlg() const;
    CMessageDlg* WarningDlg() const;
    CUpFileSuccessFul* NoticeDlg() const;
    // Program files: the folder "MusicFile" under the current folder of the
    // first update; nullptr before it.
    CProgramStore* Store() const { return store_.get(); }

    // Buttons and the source list, as the user's clicks reach them.
    void OnConnection();
    void OnModifyDeviceId();
    void OnProgram();
    void OnSourceChange();

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
    void OnTimer(platform::UINT id) override;

    // IViewPanelView
    void ShowInputCurve(Rgb colour) override;
    void ShowCurveToggle(int output, Rgb colour, bool active) override;
    void ShowMuteCaption(int output, const QString& caption) override;
    void ShowPolarityCaption(int output, const QString& caption) override;
    void ShowSource(int source) override;
    void RedrawGraph() override;
    void ShowPanelLed(bool green) override;
    void EnableWaitingControls(bool enabled) override;
    void ShowOutputHost() override;
    void ShowInputHost() override;
    void HideInputHost() override;
    void ForgetOutputHost() override;

    // IViewLinkView
    void RunTimers(bool run) override;
    void ShowConnectionCaption(const QString& caption) override;
    void ShowLinkText(const QString& text) override;
    void ShowDeviceId(const QString& text) override;
    void ShowTemperature(const QString& text) override;
    void ShowLed(bool green) override;
    void ShowLevel(int output, int level) override;
    void ShowMute(int output, bool on) override;
    void ShowWaiting(bool wait) override;
    void ShowReadBack() override;
    void ShowDerating(const QString& text) override;
    void ShowProtectionWarning(int deviceId) override;
    void ShowReadbackNotice() override;

protected:
    bool OnCreate() override;
    bool OnCommand(int id, unsigned code) override;
    QWidget* MakeControl(const platform::ControlSpec& spec, QWidget* parent) override;

private:
    void StoreProgram();
    void RecallProgram();
    void SetButtonText(int id, const QString& text);
    platform::CDynamicLED* Led() const;
    // The document title from the program's name.
    void ShowProgramTitle();
    // Open channel dialogs show the program again.
    void RefreshOpenHosts();
    // A new channel dialog on the program and the graph; deleted, and
    // false, when it cannot be made.
    bool CreateHost(CChannelHost* host);
    // The channel dialog shows the selected channel's page under its title,
    // without taking the activation.
    void PresentHost(CChannelHost& host);

    CCommand link_;
    // The program edited before a document is attached (tests, tools).
    std::unique_ptr<CAudio_Data> ownProgram_;
    std::unique_ptr<CViewPanelLogic> panel_;
    std::unique_ptr<CViewLinkLogic> linkLogic_;
    QPointer<COutPutDlg> output_;
    QPointer<CInPutDlg> input_;
    QPointer<CMessageDlg> warning_;
    QPointer<CUpFileSuccessFul> notice_;
    std::unique_ptr<CProgramStore> store_;
};

}  // namespace brevik
