#pragma once
// What every page of Brevik's channel dialogs has in common. A page is a
// child dialog built from its form inside a host's tab control. The host
// writes the document's program, the view's channel selection and the
// response graph into the page right before every refresh, so a page always
// works on the pointers of its last refresh (none of them owned).
//
// Keys: Enter and Esc move the keyboard focus to the page itself, so that a
// numeric edit being typed in loses it and commits its value; neither key
// presses a button or closes anything, and no other dialog key is handled.
#include "platform/ui/Dialog.h"

namespace brevik {

class CAudio_Data;
class CFStatic;
struct ChannelSelection;

class CBrevikPage : public platform::CDialog {
    Q_OBJECT
public:
    explicit CBrevikPage(platform::FormTemplate form, QWidget* parent = nullptr);
    ~CBrevikPage() override;

    void SetProgram(CAudio_Data* program) { program_ = program; }
    CAudio_Data* Program() const { return program_; }
    void SetSelection(ChannelSelection* selection) { selection_ = selection; }
    ChannelSelection* Selection() const { return selection_; }
    void SetGraph(CFStatic* graph) { graph_ = graph; }
    CFStatic* Graph() const { return graph_; }

    // Loads the selected channel into the controls.
    virtual void RefreshPage() {}

    // Takes the keyboard focus from whatever control holds it, so an edit
    // being typed in commits; what Enter and Esc do.
    void TakeFocus();

    // Enter (either key) or Esc: the keys that commit typing in Brevik's
    // channel dialogs and close nothing.
    static bool IsCommitKey(int key);

protected:
    bool PreTranslateKey(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A page closes nothing: its host decides.
    void OnClose() override {}
    void OnOK() override {}
    void OnCancel() override {}

private:
    CAudio_Data* program_ = nullptr;
    ChannelSelection* selection_ = nullptr;
    CFStatic* graph_ = nullptr;
};

}  // namespace brevik
