#pragma once
// The model chooser: one button per processor model, a title read from
// "../Corvane.ini" at every paint, a thin rule and "Logo.bmp" when present.
// A button only asks the main frame to switch to its model.
#include <QDateTime>
#include <functional>

#include "platform/Archive.h"
#include "platform/ui/DocView.h"

namespace corvane {

class CCorvaneView : public platform::CFormView {
    Q_OBJECT
public:
    CCorvaneView();
    ~CCorvaneView() override;

    // The form of the chooser (form 101).
    static platform::FormTemplate Form();

    void OnInitialUpdate() override;

    // Where the title starts for a title of that many bytes: client left +
    // 320 - length, client top + 200 (top of the text).
    static QPoint TitlePosition(const QRect& client, std::size_t titleBytes);
    // The title as the ini file gives it now (device code page bytes).
    static platform::ByteString ReadTitle();

    // Called once, after the first paint of any chooser (start-up timing).
    static void SetFirstPaintHook(std::function<void()> hook);

protected:
    void OnPaint(QPainter& painter) override;
    QColor BackgroundColor() const override;
    bool OnCommand(int id, unsigned code) override;

private:
    void DrawTitle(QPainter& painter, const QRect& client);
    void DrawRule(QPainter& painter, const QRect& client);
    void ShowLogo();

    QRect clientRect_;
    // What the logo control shows, to load the file again only when it changed.
    QDateTime logoModified_;
    qint64 logoSize_ = -1;
};

}  // namespace corvane
