#pragma once
// Response-curve display: the widget over the display's data (DrawMapData).
// It paints the EQ view (all visible channel curves, the current channel's
// band markers and bandwidth handles) and the crossover view (one output's
// crossover-plus-EQ curve with "H" and "L" markers and slope handles) into
// an off-screen image that paintEvent shows, and turns the mouse into drag
// steps of bands, bandwidths, crossover points and slopes, posting
// WM_CURVE_BAND_DRAGGED and WM_CURVE_CROSSOVER_DRAGGED to its holder.
//
// Painting is immediate: callers paint (PaintEqView / PaintCrossoverView)
// right after every change; the data operations themselves never paint.
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "corvane/controls/DrawMapData.h"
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

    CDrawMapData& Data() { return data_; }
    const CDrawMapData& Data() const { return data_; }

    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // --- set-up, in this order ------------------------------------------
    // Layout from the widget's client rectangle.
    void CalcLayout();
    void InitCurves() { data_.InitCurves(); }
    void SetChannelCount(int inputs, int outputs) { data_.SetChannelCount(inputs, outputs); }
    void SetModel(const ModelDescriptor& model) { data_.SetModel(model); }
    const ModelDescriptor& Model() const { return data_.Model(); }

    // --- loading from the records; these paint the EQ view ----------------
    void LoadInputChannel(int channel, const CChInData& record);
    void LoadOutputChannel(int channel, const CChOutData& record);
    // The channel dialogs' form: all six bands whatever the band; nothing
    // happens for a null record.
    void LoadInputChannel(int channel, int band, const CChInData* record);
    void LoadOutputChannel(int channel, int band, const CChOutData* record);
    // No painting.
    void LoadCrossover(const CChOutData& record) { data_.LoadCrossover(record); }
    void CalcCrossoverCurves() { data_.CalcCrossoverCurves(); }
    // Shows the output's crossover (crossover view); no painting.
    void ShowCrossover(int output, const CChOutData& record) { data_.ShowCrossover(output, record); }

    // --- settings without painting ----------------------------------------
    void SetBandType(int channel, int band, int type) { data_.SetBandType(channel, band, type); }
    void SetBandOn(int channel, int band, bool on) { data_.SetBandOn(channel, band, on); }
    void SetBandGain(int channel, int band, double dB) { data_.SetBandGain(channel, band, dB); }
    void CalcBandCurve(int channel, int band) { data_.CalcBandCurve(channel, band); }
    // One response of the shared math (platform/ResponseMath.h) into the
    // display's data, from the settings the data holds: band `band` of
    // `channel` as a peaking band, or as a shelf of its type (1 low, 2 high;
    // another type is taken as the nearest of the two), with the band's gain
    // while it is on and 0 dB while it is off. CalcBandCurve picks between
    // them by the band's type.
    void CalcPeakingCurve(int channel, int band) { data_.CalcPeakingCurve(channel, band); }
    void CalcShelfCurve(int channel, int band) { data_.CalcShelfCurve(channel, band); }
    // The high-pass or the low-pass curve alone of the crossover last loaded
    // (CalcCrossoverCurves does both).
    void CalcHighPassCurve() { data_.CalcHighPassCurve(data_.GetLoadedCrossover()); }
    void CalcLowPassCurve() { data_.CalcLowPassCurve(data_.GetLoadedCrossover()); }
    void CalcMarkerRect(int channel, int band) { data_.CalcMarkerRect(channel, band); }
    void CalcHandleRects(int channel, int band) { data_.CalcHandleRects(channel, band); }
    void SetLevel(int channel, double dB) { data_.SetLevel(channel, dB); }
    void SetChannelVisible(int channel, bool visible) { data_.SetChannelVisible(channel, visible); }
    void SetChannelColor(int channel) { data_.SetChannelColor(channel); }
    void SetCurChannel(int channel) { data_.SetCurChannel(channel); }
    int GetCurChannel() const { return data_.GetCurChannel(); }
    void SetCurBand(int band) { data_.SetCurBand(band); }
    int GetCurBand() const { return data_.GetCurBand(); }
    void RecalcTotal() { data_.RecalcTotal(); }
    void ReleaseChannel() { data_.ReleaseChannel(); }
    void SetViewMode(int mode) { data_.SetViewMode(mode); }
    int GetViewMode() const { return data_.GetViewMode(); }
    void SetXoverSelection(int marker) { data_.SetXoverSelection(marker); }
    void SetCrossoverOutput(int output) { data_.SetCrossoverOutput(output); }
    void RecalcCrossoverTotal() { data_.RecalcCrossoverTotal(); }

    // --- painting ------------------------------------------------------------
    void PaintEqView();
    void PaintCrossoverView();
    // The look last painted.
    const QImage& Face() const { return face_; }
    // The two views of a display's data, drawn into `image` (resized to the
    // client rectangle when it has another size).
    static void RenderEqView(const CDrawMapData& data, QImage& image);
    static void RenderCrossoverView(const CDrawMapData& data, QImage& image);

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

    CDrawMapData data_;
    platform::CControlLink link_;
    QImage face_;
};

}  // namespace corvane
