#include "brevik/ui/FStatic.h"

#include <QPainter>

#include "brevik/model/Audio_Data.h"

namespace brevik {

class GraphDrag {};

CFStatic::CFStatic(QWidget* parent) : QWidget(parent) {}

CFStatic::~CFStatic() = default;

void CFStatic::AttachData(CAudio_Data* data) { data_ = data; }

void CFStatic::InitGraph()
{
    laidOut_ = true;
    SetTimer(ID_TIMER_GRAPH, kGraphNotifyMs);
}

void CFStatic::SetDisplayMode(int mode)
{
    mode_ = mode;
    Redraw();
}

int CFStatic::GetDisplayMode() const { return mode_; }
void CFStatic::SelectInput(int) { Redraw(); }
void CFStatic::SelectOutput(int) { Redraw(); }
void CFStatic::Redraw() { update(); }

void CFStatic::SetNotifyWnd(platform::CWndTarget* window)
{
    notifyWnd_ = window;
    notifyAlive_ = window ? window->Liveness() : std::weak_ptr<void>();
}

void CFStatic::Render(QPainter& painter) { painter.fillRect(rect(), Qt::black); }
void CFStatic::OnTimer(platform::UINT) {}

void CFStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter);
}

void CFStatic::resizeEvent(QResizeEvent*) {}
void CFStatic::mousePressEvent(QMouseEvent*) {}
void CFStatic::mouseMoveEvent(QMouseEvent*) {}
void CFStatic::mouseReleaseEvent(QMouseEvent*) {}
void CFStatic::UpdateCursor() {}

}  // namespace brevik
