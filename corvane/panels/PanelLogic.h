#pragma once
// The behaviour of every model's front panel without widgets: the strips
// (curve button, polarity, mute, fader, gain edits), the channel names, the
// first update and the curve drags. It edits the document's live records and
// the curve display's data and tells the widgets what to show through
// IPanelView.
//
// Nothing is sent from here: every edit writes the record and raises the
// group's changed flag, and the link logic sends the group at its next tick.
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/PanelView.h"

namespace corvane {

class CAudioData;
class CChannelData;
class CCorvaneDoc;
class CDrawMapData;
struct PanelDescription;

// A new document's defaults are the Compact ones. On a Wide model they are
// turned into the same settings in Wide units, in the live records and in
// every stored program: band frequency 1000 Hz (grid index 136), low-pass
// 20000 Hz (index 240), high-pass 20 Hz (index 0, off) and, in the stored
// programs, channel gain 0 dB. Only values still at those defaults change;
// no flag is raised.
void ConvertCompactDefaultsToWide(CCorvaneDoc& document);

class CPanelLogic {
public:

    CPanelLogic(const ModelDescriptor& model, CCorvaneDoc& document, CDrawMapData& curves,
                     IPanelView& view);
    CPanelLogic(const CPanelLogic&) = delete;
    CPanelLogic& operator=(const CPanelLogic&) = delete;

    const ModelDescriptor& Model() const { return model_; }
    const PanelDescription& Panel() const { return panel_; }
    // The strip showing a channel (index into PanelDescription::strips), or
    // -1 when the model has no such channel.
    int StripOfChannel(int channel) const;

    // The panel's first look. The curve display (laid out by its widget)
    // gets the model and starts flat with every curve shown. A new document
    // of a Wide model is first converted to Wide defaults and, where the
    // model says so, every channel's gain becomes 0 dB; a document read from
    // a file keeps its values. Then every strip and name is shown.
    void OnFirstUpdate(bool newDocument);

    // Show records; nothing is written and no flag is raised. Strip buttons
    // of open dialogs get their closed look too.
    void RefreshAllChannels();
    void RefreshChannel(int channel);
    // A channel's new settings after a copy: gain, fader, mute, polarity and
    // an input's delay caption. The EQ, delay and signal buttons keep their
    // looks, so the buttons of open dialogs stay open.
    void ShowCopiedChannel(int channel);
    void RefreshChannelNames();
    void RefreshDelayButton(int input);
    // The input delay button's caption in the model's format ("10.08mS").
    QString DelayButtonText(int input) const;

    // --- strip controls -------------------------------------------------
    // Shows or hides the channel's curve; no record changes.
    void OnCurveButton(int channel);
    // Toggle the shown state into the record; general flag.
    void OnPolarity(int channel);
    void OnMute(int channel);
    // Fader at a position (0 at the top): the record's gain, the gain edit
    // and the curve follow (never the fader itself); general flag.
    void OnFaderMoved(int channel, int position);
    // A numeric gain edit's committed step (held within the model's range):
    // record, fader and curve follow; general flag.
    void OnGainCommitted(int channel, int step);
    // A typed gain text (Tarvo): read, shown rewritten, then as a commit.
    void OnGainTextCommitted(int channel, const QString& text);
    // A name edit's text changed by the user: stored with the whole-channel
    // flag where the panel keeps names; ignored where it does not.
    void OnNameEdited(int channel, const QString& text);
    // The box-name dialog's OK: each typed output name is stored with its
    // whole-channel flag, then the names are shown again.
    void OnBoxNames(std::span<const BoxNameEdit> edits);

    // --- curve drags ----------------------------------------------------
    // The display's current channel's band was dragged: its frequency, gain
    // and bandwidth go to the record with the band's flag. Returns the
    // channel written (whose open EQ dialog shows the change), or -1.
    int OnBandDragged(int band);
    // An output's crossover marker (0 high-pass, 1 low-pass, else none) was
    // dragged: its frequency, type and slope go to the record; the crossover
    // flag is raised whatever the marker. Returns the output, or -1.
    int OnCrossoverDragged(int output, int marker);

private:
    CChannelData* Record(int channel);
    // Gain, fader, mute and polarity of a record; the shown states follow.
    void ShowSettings(int channel, const CChannelData& record);
    StripGain GainLook(int gain) const;
    // A polarity or mute click: the shown state flips and goes into the
    // record's field with the general flag. False for a channel not shown.
    bool ToggleSwitch(int channel, std::array<bool, kChannelCount>& shown, std::uint8_t CChannelData::*field);
    void SetGain(int channel, int gain);
    // The record frequency for a grid index: Compact the index; Wide the
    // stored hertz while the index is the one they map to, else the index's
    // hertz.
    int FrequencyForRecord(int index, int stored, int storedIndex) const;

    const ModelDescriptor& model_;
    const PanelDescription& panel_;
    CCorvaneDoc& document_;
    CAudioData& settings_;
    CDrawMapData& curves_;
    IPanelView& view_;
    // Per channel: what the curve, polarity and mute buttons show. A click
    // decides from these; every refresh sets them from the record.
    std::array<bool, kChannelCount> curveShown_{};
    std::array<bool, kChannelCount> polarity_{};
    std::array<bool, kChannelCount> mute_{};
};

}  // namespace corvane
