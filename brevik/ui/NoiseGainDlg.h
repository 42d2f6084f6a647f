#pragma once
// The noise-gate page of the input dialog: threshold in dBu (-80..0), build
// time and release time of the input's gate.
#include "brevik/ui/DynamicsPage.h"

namespace brevik {

class CNoiseGainDlg : public CDynamicsPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 142,
        IDC_THRESHOLD = 1100,
        IDC_BUILD_TIME = 1101,
        IDC_RELEASE = 1102,
        IDC_THRESHOLD_SPIN = 1103,
        IDC_BUILD_SPIN = 1104,
        IDC_RELEASE_SPIN = 1105,
    };

    static platform::FormTemplate Form();

    explicit CNoiseGainDlg(QWidget* parent = nullptr);
};

}  // namespace brevik
