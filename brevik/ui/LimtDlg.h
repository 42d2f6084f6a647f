#pragma once
// The limiter page of the output dialog: threshold in dBu (-20.0..+20.0),
// attack and release of the output's limiter.
#include "brevik/ui/DynamicsPage.h"

namespace brevik {

class CLimtDlg : public CDynamicsPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 134,
        IDC_THRESHOLD = 1023,
        IDC_RELEASE = 1024,
        IDC_ATTACK = 1025,
        IDC_THRESHOLD_SPIN = 1026,
        IDC_ATTACK_SPIN = 1027,
        IDC_RELEASE_SPIN = 1028,
    };

    static platform::FormTemplate Form();

    explicit CLimtDlg(QWidget* parent = nullptr);
};

}  // namespace brevik
