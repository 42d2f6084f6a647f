#pragma once
// The notice the view shows when the device's settings have been read
// back: "UpFileSuccessFul". The view creates it once and shows it without
// activating it each time; OK, Cancel and the close box hide it. It opens
// at (300, 220) on the screen.
#include "platform/ui/Dialog.h"

namespace brevik {

inline constexpr const char* kTextUpFileSuccessFul = "UpFileSuccessFul";

class CUpFileSuccessFul : public platform::CDialog {
    Q_OBJECT
public:
    enum { IDD = 145 };

    explicit CUpFileSuccessFul(QWidget* parent = nullptr);

    static platform::FormTemplate Form();

protected:
    bool OnInitDialog() override;
};

}  // namespace brevik
