#pragma once
// Brevik's frequency-response graph: 20 Hz .. 20 kHz by +20 .. -40 dB, the
// program's curves in one of the display modes, and, in the editing modes,
// the bands' and crossover points' handles the user drags with the mouse.
// A 300 ms timer tells the notify window which filters changed.
#include <QWidget>

#include <memory>

#include "brevik/ui/core/GraphModes.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

class CAudio_Data;
class GraphDrag;

class CFStatic : public QWidget, public platform::CWndTarget {
public:
    explicit CFStatic(QWidget* parent = nullptr);
    ~CFStatic() override;

    void AttachData(CAudio_Data* data);  // not owned
    // Lays the plot out on the widget's current size, passes it to the
    // program and starts the notification timer. Follows AttachData.
    void InitGraph();
    void SetDisplayMode(int mode);
    int GetDisplayMode() const;
    void SelectInput(int channel);
    void SelectOutput(int channel);
    // Recomputes the curves of what the mode shows and repaints.
    void Redraw();
    // The window that gets WM_GRAPH_NOTIFY (wParam 0..5 band, 6 high-pass,
    // 7 low-pass) from the timer; it is forgotten when that window goes.
    void SetNotifyWnd(platform::CWndTarget* window);

    // Draws the whole graph into `painter` (the widget's paint, images).
    void Render(QPainter& painter);

    void OnTimer(platform::UINT id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateCursor();

    CAudio_Data* data_ = nullptr;
    std::unique_ptr<GraphDrag> drag_;
    platform::CWndTarget* notifyWnd_ = nullptr;
    std::weak_ptr<void> notifyAlive_;
    int mode_ = GRAPH_OVERVIEW;
    bool laidOut_ = false;
};

}  // namespace brevik
