#pragma once
// Brevik's frequency-response graph: 20 Hz .. 20 kHz by +20 .. -40 dB, the
// program's curves in one of the display modes, and, in the editing modes,
// the bands' and crossover points' handles the user drags with the mouse.
// A 300 ms timer tells the notify window which filters changed.
#include <QWidget>

#include <memory>

#include "brevik/ui/core/GraphDrag.h"
#include "brevik/ui/core/GraphGeometry.h"
#include "brevik/ui/core/GraphModes.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

class CAudio_Data;

class CFStatic : public QWidget, public platform::CWndTarget {
public:
    explicit CFStatic(QWidget* parent = nullptr);
    ~CFStatic() override;

    void AttachData(CAudio_Data* program);  // not owned
    // Lays the plot out on the widget's current size, passes it to the
    // program and starts the notification timer. Follows AttachData; a
    // later resize lays the program out again.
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

    // Draws the whole graph (labels, plot, the mode's curves and handles)
    // into a painter over the widget's client area; the curves shown are
    // recomputed first.
    void Render(QPainter& painter);
    const GraphLayout& Layout() const { return layout_; }
    const GraphDrag& State() const { return drag_; }

    // Timer 3: every filter changed since the last tick is reported, one
    // message per filter, in code order.
    void OnTimer(platform::UINT id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawAxisLabels(QPainter& painter) const;
    void DrawPlot(QPainter& painter);
    void DrawBandNumbers(QPainter& painter, const CChannelRecord& channel) const;
    void DrawWidthHandles(QPainter& painter, const CChannelRecord& channel) const;
    void DrawCrossoverLetters(QPainter& painter, const CChannelRecord& channel) const;
    void AfterMouse(bool changed);

    CAudio_Data* program_ = nullptr;
    GraphDrag drag_;
    GraphLayout layout_;
    platform::CWndTarget* notifyWnd_ = nullptr;
    std::weak_ptr<void> notifyAlive_;
    bool laidOut_ = false;
};

}  // namespace brevik
