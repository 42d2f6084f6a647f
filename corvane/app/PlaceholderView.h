#pragma once
// Stand-in for a model's front panel: shows the name of the panel class and
// an ESC button that goes back to the model chooser.
#include "corvane/app/ModelViews.h"
#include "platform/ui/DocView.h"

namespace corvane {

class CModelPlaceholderView : public platform::CFormView {
    Q_OBJECT
public:
    enum { IDC_CLASS_NAME = 1001 };

    explicit CModelPlaceholderView(ShellModel model);

    QString RuntimeClassName() const override;
    void OnInitialUpdate() override;
    ShellModel Model() const { return info_.model; }

protected:
    QColor BackgroundColor() const override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    bool OnCommand(int id, unsigned code) override;

private:
    const ShellModelInfo& info_;
};

}  // namespace corvane
