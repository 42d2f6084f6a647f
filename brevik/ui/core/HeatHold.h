#pragma once
// The heat's hold on the view's outputs, for the one processor it belongs
// to (its port and device id). When the device reports the overheat
// temperature, the program mutes outputs 0..3 (CChannelRecord::HoldOffForHeat:
// not the user's commit; the record keeps what each output returns to), and
// when it has cooled it gives them back (CChannelRecord::EndHeatHold).
//
// It also keeps what the device has been told of each output's on value:
// the link hands back each level block when it is written and when the
// device answers it (each carries its LevelBlockNote). A block counts as on
// the device once answered, and a written one whose answer was lost counts
// when the device reports its byte. A read-back asks it whether an off it
// finds is the heat's mute or the output's own (TakeDeviceOnByte), in this
// link or a later one to the same processor.
//
// All of it is one processor's (a port and a device id): a link to another
// processor starts from what the program knows of that one, nothing at
// first, and never from the last one's; the records' holds for the last
// one's heat end without a frame. What each processor was told is kept for
// it while others are linked, so a link back to it keeps the rules of a
// reconnect: a press made while unlinked is given up like any other change,
// and an output the heat held when its link ended is held again while its
// heat lasts.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "brevik/model/Audio_Data.h"

namespace platform {
class CSendData;
}

namespace brevik {

class CHeatHold {
public:
    // The outputs the hold covers: 0 .. kOutputs - 1.
    static constexpr int kOutputs = kViewOutputs;
    // Set at or above, cleared at or below (degrees Celsius).
    static constexpr int kHotAt = 100;
    static constexpr int kCoolAt = 97;

    // Tells the window what an output's MUTE button shows: on or muted.
    using ShowMute = std::function<void(int output, bool on)>;

    explicit CHeatHold(CAudio_Data& program);

    // A link to `port` and `deviceId` has started. True when it is the
    // processor of the link before; the outputs whose on value changed are
    // shown.
    bool LinkStarts(const QString& port, int deviceId, const ShowMute& show);
    // The link has ended: the outputs held now are held again if the same
    // processor is linked while the heat lasts.
    void LinkEnds();
    // The device on `port` confirmed its change from `fromId` to `toId`.
    void IdChanged(const QString& port, int fromId, int toId);

    // The device's temperature: the heat begins or passes, and the outputs
    // are held or given back; the outputs whose on value changed are shown.
    void Temperature(int celsius, const ShowMute& show);
    bool IsHot() const { return hot_; }

    // The link wrote `frame`, or the device answered it; a frame without a
    // LevelBlockNote, or of another output, changes nothing.
    void Written(const platform::CSendData& frame);
    void Answered(const platform::CSendData& frame);
    // The output's own on value behind `deviceOn`, the on byte a read of the
    // device found for `output`, by what the device was told; from now on
    // that read is what the device was told. Another output's own value is
    // `deviceOn`.
    std::uint8_t TakeDeviceOnByte(int output, std::uint8_t deviceOn);

private:
    // The device's on byte and the output's own value it stands for.
    struct OnTold {
        std::uint8_t on = 0;
        std::uint8_t standsFor = 0;
    };
    struct Output {
        // The last level block the device answered or the last read of it,
        // and a block written after it whose answer has not come.
        std::optional<OnTold> answered;
        std::optional<OnTold> written;
        bool heldAtClose = false;
    };
    struct Processor {
        QString port;
        int id = 0;
        bool operator==(const Processor&) const = default;
        bool operator<(const Processor& o) const { return port < o.port || (port == o.port && id < o.id); }
    };
    // What the program knows of one processor.
    struct Known {
        bool hot = false;
        std::array<Output, kOutputs> outputs{};
    };

    Output* OutputOf(const platform::CSendData& frame);

    CAudio_Data& program_;
    // The processor of the last link, and what is known of it; of the
    // others, what was known when their link ended.
    std::optional<Processor> processor_;
    bool hot_ = false;
    std::array<Output, kOutputs> outputs_{};
    std::map<Processor, Known> others_;
};

}  // namespace brevik
