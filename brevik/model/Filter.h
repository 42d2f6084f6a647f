#pragma once
// One equaliser band or crossover filter of a Brevik channel.
//
// Settings are kept in engineering units (Hz, dB and octaves as reals) and
// converted to the device's indices for the frames. The filter computes its
// own magnitude response on the 241 grid points, keeps the screen rectangles
// of its drag handles for the response graph, and carries a pending flag that
// the next-change scheduler turns into a frame. A crossover filter also keeps
// the frequency last sent, which moves toward the user's frequency by at most
// an octave per frame.

#include <array>
#include <cstdint>

#include "brevik/model/DataDefine.h"
#include "platform/Archive.h"
#include "platform/ResponseMath.h"

namespace brevik {

enum FilterKind {
    kFilterPeaking = 0,
    kFilterLowShelf = 1,
    kFilterHighShelf = 2,
    kFilterHighPass = 3,
    kFilterLowPass = 4,
};

// Crossover alignments (the same codes as Corvane's crossover types).
enum FilterAlignment { kAlignLR = 0, kAlignBessel = 1, kAlignButterworth = 2 };

// Ranges of the settings; the pages, the reply parser and the drags keep them.
constexpr int kMinFrequency = 20;
constexpr int kMaxFrequency = 20000;
constexpr double kMinGainDb = -30.0;
constexpr double kMaxGainDb = 15.0;
constexpr int kMaxEqGainIndex = 450;
constexpr int kFlatGainIndex = 300;
constexpr double kMinBandwidth = 0.05;
constexpr double kMaxBandwidth = 3.0;
constexpr int kMaxBandwidthIndex = 295;
constexpr int kMaxBandType = 2;
constexpr int kMaxShelfSlope = 1;
constexpr int kMaxAlignment = 2;
constexpr int kMaxCrossoverSlope = 3;
// Parameter number of both crossover filters in frames.
constexpr int kCrossoverBandId = 6;

class CFilter {
public:
    using Response = platform::GridCurve;

    CFilter();

    // Every setter stores its argument unchecked, recomputes what depends on
    // it, raises the pending flag and marks the fields it wrote as the
    // user's (see TakeDeviceValues).
    int GetType() const { return type_; }
    // Type 4 (low-pass) also puts the sent frequency at 20000 Hz.
    void SetType(int type);

    int GetFrequency() const { return frequency_; }
    int GetFreq() const { return frequency_; }
    // The sent frequency is not touched.
    void SetFrequency(int hz);
    int GetSentFrequency() const { return sentFrequency_; }

    double GetGain() const { return gain_; }
    // Gain as index 0..450, 300 = 0 dB, rounded half up.
    int GetGainIndex() const;
    // gain = index x 0.1 - 30 dB; only index 300 makes the band flat.
    void SetGainIndex(int index);

    double GetBandwidth() const { return bandwidth_; }
    // Bandwidth as index 0..295 (0.05 .. 3.00 octaves), the nearest index.
    int GetBandwidthIndex() const;
    void SetBandwidthIndex(int index);

    bool IsFlat() const { return flat_ != 0; }
    void SetFlat(bool flat);

    int GetAlignment() const { return alignment_; }
    void SetAlignment(int alignment);
    int GetSlope() const { return slope_; }
    void SetSlope(int slope);

    bool IsPending() const { return pending_ != 0; }
    // The sending step, called with 0 by the scheduler before it builds this
    // filter's frame: an equaliser band, or a crossover filter whose sent
    // frequency has reached its frequency, takes the value as its pending
    // flag; any other crossover filter moves its sent frequency one step
    // toward the frequency (double, take it, or halve) and stays pending.
    void StepSentFrequency(int value);

    // Low 8 bits, for the frame builders.
    std::uint8_t GetTypeByte() const { return static_cast<std::uint8_t>(type_); }
    std::uint8_t GetAlignmentByte() const { return static_cast<std::uint8_t>(alignment_); }
    std::uint8_t GetSlopeByte() const { return static_cast<std::uint8_t>(slope_); }
    std::uint8_t GetBandId() const { return static_cast<std::uint8_t>(bandId_); }

    // Plain stores used when the filter list is built; nothing recomputed.
    bool IsEqBand() const { return eqBand_ != 0; }
    void SetEqBand(bool eqBand) { eqBand_ = eqBand ? 1 : 0; }
    void SetBandId(int id) { bandId_ = id; }

    // Plot size from the rectangle, then handles and response; pending untouched.
    void SetCurveRect(const Rect& plot);
    int GetPlotWidth() const { return plotWidth_; }
    int GetPlotHeight() const { return plotHeight_; }

    void CalcResponse();
    const Response& GetResponse() const { return response_; }

    // Copies the settings (type, frequency, gain, flat, bandwidth, alignment,
    // slope); the sent frequency becomes the source's frequency. Band id,
    // kind, mouse flags and pending stay; pending is not raised.
    void CopyFrom(const CFilter& other);
    // The settings CopyFrom copies are equal.
    bool SameSettings(const CFilter& other) const;
    // The user's marks: every setting a setter or a drag wrote since they
    // were last cleared (the link's start clears them, with the pending
    // flags). The read-back stores the device's values without the setters,
    // so they mark nothing; CopyFrom and TakeDeviceValues leave the marks as
    // they are.
    void SetAllUserMarks(bool marked);
    // What a read-back gives the filter: every setting the user marked
    // stays, to be sent; every other takes the device's value. A crossover
    // filter goes on toward its settings from the frequency the device
    // holds, and one left with the device's settings (a ramp from before the
    // link the user did not touch) has nothing to send and is pending no
    // more.
    void TakeDeviceValues(const CFilter& device);

    // The filter's record of the program file, both directions. Loading
    // limits what it read to the filter's ranges (see LimitLoadedValues) and
    // recomputes handles and response.
    void Serialize(platform::CArchive& ar);

    // Handle rectangles in graph client coordinates.
    const Rect& GetBandHandle() const { return bandHandle_; }
    const Rect& GetLeftHandle() const { return leftHandle_; }
    const Rect& GetRightHandle() const { return rightHandle_; }

    // Mouse state, kept by the graph.
    bool IsBandHovered() const { return bandHovered_; }
    bool IsLeftHovered() const { return leftHovered_; }
    bool IsRightHovered() const { return rightHovered_; }
    void SetBandHovered(bool v) { bandHovered_ = v; }
    void SetLeftHovered(bool v) { leftHovered_ = v; }
    void SetRightHovered(bool v) { rightHovered_ = v; }
    bool IsBandDragged() const { return bandDragged_; }
    bool IsLeftDragged() const { return leftDragged_; }
    bool IsRightDragged() const { return rightDragged_; }
    void SetBandDragged(bool v) { bandDragged_ = v; }
    void SetLeftDragged(bool v) { leftDragged_ = v; }
    void SetRightDragged(bool v) { rightDragged_ = v; }

    // Drags (points in graph client coordinates).
    void BeginBandDrag(Point p);
    // Moves an equaliser band; true when its frequency, gain index or flat
    // state changed (and then the filter is pending).
    bool DragBandTo(Point p);
    // New bandwidth from the dragged width handle at x; always true.
    bool DragWidthTo(int x);
    // Moves a crossover filter, the high-pass never above boundHz and the
    // low-pass never below it; true when the frequency was set.
    bool DragCrossoverTo(Point p, int boundHz);

private:
    void UpdateHandles();
    void UpdateBandHandle();
    void UpdateWidthHandles();
    void UpdateCrossoverMarker();
    void LimitLoadedValues(int keptType, int keptBandId);
    void Mark(unsigned fields) { userMarks_ |= fields; }
    bool IsMarked(unsigned field) const { return (userMarks_ & field) != 0; }

    // The user's marks, one bit a setting.
    enum : unsigned {
        kMarkType = 1u << 0,
        kMarkFrequency = 1u << 1,
        kMarkGain = 1u << 2,
        kMarkFlat = 1u << 3,
        kMarkBandwidth = 1u << 4,
        kMarkAlignment = 1u << 5,
        kMarkSlope = 1u << 6,
        kMarkAll = (1u << 7) - 1,
    };

    Response response_{};
    Point grabOffset_;
    Rect bandHandle_;
    Rect leftHandle_;
    Rect rightHandle_;
    bool bandHovered_ = false;
    bool leftHovered_ = false;
    bool rightHovered_ = false;
    bool bandDragged_ = false;
    bool leftDragged_ = false;
    bool rightDragged_ = false;
    // Fields of the program file, in their file order and widths.
    std::int32_t type_ = kFilterPeaking;
    std::int32_t frequency_ = kMinFrequency;
    std::int32_t sentFrequency_ = kMinFrequency;
    double gain_ = 0.0;
    std::int32_t flat_ = 1;
    double bandwidth_ = kMinBandwidth;
    std::int32_t alignment_ = kAlignButterworth;
    std::int32_t slope_ = 0;
    std::int32_t bandId_ = 0;

    int plotWidth_ = 0;
    int plotHeight_ = 0;
    int eqBand_ = 1;
    int pending_ = 0;
    unsigned userMarks_ = 0;
};

}  // namespace brevik
