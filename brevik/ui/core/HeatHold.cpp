/*
 * Keeps per processor whether the device is hot and, per output, which on byte the device was last
 * told and what own value that byte stands for. LinkStarts swaps that state: the outgoing
 * processor's goes into others_, and the incoming one's is taken out of it. Temperature switches
 * hot_ with a gap between 97 and 100 degrees and holds or releases the records. Written, Answered
 * and TakeDeviceOnByte update each output's entries, and the calls that change records go through
 * ShowChanged, so the window hears only of outputs whose GetOn moved.
 */
#include "brevik/ui/core/HeatHold.h"

#include "brevik/model/Audio_Data.h"
#include "platform/SendData.h"

namespace brevik {

namespace {

// Shows every output whose on value is not what it was.
template <class Change>
void ShowChanged(CAudio_Data& program, const CHeatHold::ShowMute& show, Change&& change)
{
    // A snapshot of every output's on value before the change; an empty show is checked for each
    // output.
    std::array<std::uint8_t, CHeatHold::kOutputs> before{};
    for (int i = 0; i < CHeatHold::kOutputs; ++i)
        before[static_cast<std::size_t>(i)] = program.GetOutput(i).GetOn();
    change();
    for (int i = 0; i < CHeatHold::kOutputs; ++i) {
        const std::uint8_t on = program.GetOutput(i).GetOn();
        if (on != before[static_cast<std::size_t>(i)] && show)
            show(i, on != 0);
    }
}

}  // namespace

CHeatHold::CHeatHold(CAudio_Data& program) : program_(program) {}

bool CHeatHold::LinkStarts(const QString& port, int deviceId, const ShowMute& show)
{
    const Processor linked{port, deviceId};
    // Same only when there was an earlier processor with the same port and id.
    const bool same = processor_ && *processor_ == linked;
    ShowChanged(program_, show, [&] {
        if (!same) {
            // The records' holds were the last processor's.
            program_.ForgetHeatHold();
            if (processor_)
                others_[*processor_] = Known{hot_, outputs_};
            // An unknown processor starts from a default Known: not hot, nothing told. A known one
            // leaves the map, because hot_ and outputs_ now hold its state.
            Known known;
            if (const auto it = others_.find(linked); it != others_.end()) {
                known = it->second;
                others_.erase(it);
            }
            hot_ = known.hot;
            outputs_ = known.outputs;
            processor_ = linked;
        }
        // This also runs for the same processor, so after a reconnect the outputs the heat held at
        // the close are held again while the heat lasts.
        for (int i = 0; i < kOutputs; ++i)
            if (hot_ && outputs_[static_cast<std::size_t>(i)].heldAtClose)
                program_.GetOutput(i).HoldOffForHeat();
    });
    // heldAtClose serves only one link start; LinkEnds sets it again.
    for (Output& out : outputs_)
        out.heldAtClose = false;
    return same;
}

void CHeatHold::LinkEnds()
{
    for (int i = 0; i < kOutputs; ++i)
        outputs_[static_cast<std::size_t>(i)].heldAtClose = program_.GetOutput(i).IsHeldForHeat();
}

void CHeatHold::IdChanged(const QString& port, int fromId, int toId)
{
    // Whatever was known of a processor at the new id is of one that has
    // moved away or gone.
    others_.erase(Processor{port, toId});
    if (processor_ && *processor_ == Processor{port, fromId}) {
        processor_->id = toId;
    } else if (const auto it = others_.find(Processor{port, fromId}); it != others_.end()) {
        others_[Processor{port, toId}] = it->second;
        others_.erase(it);
    }
}

void CHeatHold::Temperature(int celsius, const ShowMute& show)
{
    // Between 98 and 99 degrees nothing changes. When the heat begins every output is shown muted;
    // when it passes only outputs for which EndHeatHold returns true are shown on.
    if (!hot_ && celsius >= kHotAt) {
        hot_ = true;
        for (int i = 0; i < kOutputs; ++i) {
            program_.GetOutput(i).HoldOffForHeat();
            if (show)
                show(i, false);
        }
    } else if (hot_ && celsius <= kCoolAt) {
        hot_ = false;
        for (int i = 0; i < kOutputs; ++i)
            if (program_.GetOutput(i).EndHeatHold() && show)
                show(i, true);
    }
}

CHeatHold::Output* CHeatHold::OutputOf(const platform::CSendData& frame)
{
    const LevelBlockNote* note = frame.BuilderNote<LevelBlockNote>();
    // Frames with no note, input notes and indices outside 0..kOutputs-1 give null.
    if (!note || note->input || note->index < 0 || note->index >= kOutputs)
        return nullptr;
    return &outputs_[static_cast<std::size_t>(note->index)];
}

void CHeatHold::Written(const platform::CSendData& frame)
{
    if (Output* out = OutputOf(frame)) {
        const LevelBlockNote& note = *frame.BuilderNote<LevelBlockNote>();
        // A newer write replaces a pending one; an answer clears it, so a pending write is always
        // one made after the last answer.
        out->written = OnTold{note.on, note.standsFor};
    }
}

void CHeatHold::Answered(const platform::CSendData& frame)
{
    if (Output* out = OutputOf(frame)) {
        const LevelBlockNote& note = *frame.BuilderNote<LevelBlockNote>();
        out->answered = OnTold{note.on, note.standsFor};
        out->written.reset();
    }
}

std::uint8_t CHeatHold::TakeDeviceOnByte(int output, std::uint8_t deviceOn)
{
    if (output < 0 || output >= kOutputs)
        return deviceOn;
    Output& out = outputs_[static_cast<std::size_t>(output)];
    // Only a block whose byte the device reports can be what it holds: the
    // one written last if it arrived, else the one it answered last. A byte
    // neither gave is the device's own.
    std::uint8_t own = deviceOn;
    // The pending write is tried before the answer. For example, written {on 0, standsFor 1} and a
    // read of 0 gives 1: the heat's mute over an output that is on.
    if (out.written && out.written->on == deviceOn)
        own = out.written->standsFor;
    else if (out.answered && out.answered->on == deviceOn)
        own = out.answered->standsFor;
    // The read now counts as the last answer, and nothing is left pending.
    out.answered = OnTold{deviceOn, own};
    out.written.reset();
    return own;
}

}  // namespace brevik
