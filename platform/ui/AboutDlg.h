#pragma once
// The about box: the program's icon, its name and version, a copyright line
// and an OK button.
#include "platform/ui/Dialog.h"

namespace platform {

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    enum { IDD = 100, IDC_ICON = 1050, IDC_VERSION = 1051, IDC_COPYRIGHT = 1052 };

    CAboutDlg(const QString& appName, QWidget* parent = nullptr);

    // The program icon, drawn.
    static QImage DrawIcon(int size);

protected:
    bool OnInitDialog() override;
};

}  // namespace platform
