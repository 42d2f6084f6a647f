#pragma once
// Response-curve display: the widget over the display's values
// (CDrawMapData), their pixel geometry (CDrawMapGeometry) and the pointer's
// hover and drag flags (CDrawMapDrag). It paints the EQ view (all visible
// channel curves, the current channel's band markers and bandwidth handles)
// and the crossover view (one output's crossover-plus-EQ curve with "H" and
// "L" markers and slope handles) into an off-screen image that paintEvent
// shows, and turns the mouse into drag steps of bands, bandwidths,
// crossover points and slopes, posting WM_CURVE_BAND_DRAGGED and
// WM_CURVE_CROSSOVER_DRAGGED to its holder.
//
// The display's values are made for a device model (SetModel): until then
// there are none, and the display paints nothing and ignores the mouse; the
// form that lays the display out makes it before the model is known.
//
// Painting is immediate: callers paint (PaintEqView / PaintCrossoverView)
// right after every change; the data operations themselves never paint.
// The geometry is brought up to date with the data before each painting and
// before the mouse is looked at; only what changed since is recomputed.
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/DrawMapDrag.h"
#include "corvane/controls/DrawMapGeometry.h"
#include "platform/ui/ControlLink.h"

namespace corvane {

class CChInData;
class CChOutData;

class CDrawMap : public QWidget {
    Q_OBJECT
public:
    // wParam of WM_CURVE_BAND_DRAGGED at a button-up.
    static constexpr platform::WPARAM kBandReleased = 4;

    explicit CDrawMap(QWidget* parent = nullptr);

    // New values for the model (see CDrawMapData::InitCurves for the rest).
    void SetModel(const ModelDescriptor& model);
    bool HasModel() const { return data_.has_value(); }
    // The values; only once a model is set (std::bad_optional_access before).
    CDrawMapData& Data() { return data_.value(); }
    const CDrawMapData& Data() const { return data_.value(); }
    // The geometry of the data as it is now (brought up to date at each
    // call).
    const CDrawMapGeometry& Geometry() const;
    CDrawMapDrag& Drag() { return drag_; }
    const CDrawMapDrag& Drag() const { return drag_; }

    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // Layout from the widget's client rectangle.
    void CalcLayout();

    // --- loading from the records; these paint the EQ view ----------------
    void LoadInputChannel(int channel, const CChInData& record);
    void LoadOutputChannel(int channel, const CChOutData& record);
    // The channel dialogs' form: all six bands whatever the band; nothing
    // happens for a null record.
    void LoadInputChannel(int channel, int band, const CChInData* record);
    void LoadOutputChannel(int channel, int band, const CChOutData* record);
    // Shows the output's crossover (crossover view); no painting.
    void ShowCrossover(int output, const CChOutData& record) { Data().ShowCrossover(output, record); }

    // --- settings the channel dialogs make, without painting ---------------
    void SetCurChannel(int channel) { Data().SetCurChannel(channel); }
    void SetCurBand(int band) { Data().SetCurBand(band); }
    void ReleaseChannel() { Data().ReleaseChannel(); }
    void SetViewMode(int mode) { Data().SetViewMode(mode); }
    void SetXoverSelection(int marker) { Data().SetXoverSelection(marker); }

    // --- painting ------------------------------------------------------------
    void PaintEqView();
    void PaintCrossoverView();
    // The look last painted.
    const QImage& Face() const { return face_; }
    // The two views of a display's data with its geometry (Update'd from
    // it), drawn into `image` (resized to the client rectangle when it has
    // another size).
    static void RenderEqView(const CDrawMapData& data, const CDrawMapGeometry& geometry, QImage& image);
    static void RenderCrossoverView(const CDrawMapData& data, const CDrawMapGeometry& geometry,
                                    QImage& image);

    // --- the mouse, in client coordinates -----------------------------------
    void OnMouseMove(QPoint p);
    void OnLButtonDown(QPoint p);
    void OnLButtonUp(QPoint p);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsLeaving(QPoint p) const;
    void EqMouseMove(QPoint p);
    void CrossoverMouseMove(QPoint p);
    void EqButtonDown();
    void CrossoverButtonDown();
    void PostBand(platform::WPARAM wParam, int band);
    void PostCrossover();

    std::optional<CDrawMapData> data_;
    CDrawMapDrag drag_;
    // Follows data_ (Geometry()); kept between calls for its layout.
    mutable CDrawMapGeometry geometry_;
    platform::CControlLink link_;
    QImage face_;
};

}  // namespace corvane
