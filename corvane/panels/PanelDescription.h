#pragma once
// What the one front panel needs to know of each model beyond the model
// table: the control ids of every strip, of the header and of the command
// column, the form those controls are built from, how the gain and name
// edits behave, and what the panel draws itself (row labels, fader scales,
// frame bands, the Tarvo strip frames). Data only; the panel wires it.
#include <array>
#include <span>
#include <vector>

#include "corvane/model/ModelTable.h"
#include "platform/Rect.h"
#include "platform/ui/FormBuilder.h"

namespace corvane {

// A control a model's panel does not have.
inline constexpr int kNoControl = 0;

// The controls of one strip. Ids are kNoControl where the model has none.
struct StripControls {
    int channel = 0;          // ChannelNumber shown: inputs 0..3, outputs 4..11
    bool input = true;
    int curveButton = kNoControl;
    int polarity = kNoControl;
    int eq = kNoControl;
    int dialogButton = kNoControl;  // input: delay button; output: signal button
    int mute = kNoControl;
    int gainEdit = kNoControl;
    int fader = kNoControl;
    int lamp = kNoControl;
    int nameEdit = kNoControl;
    platform::Rect namePlace;       // where the name refresh puts the name edit, client pixels
};

struct HeaderControls {
    int modelLabel = kNoControl;   // "Model:"
    int deviceLabel = kNoControl;  // "Deviceid:"
    int portLabel = kNoControl;    // "Com Port:"
    int modelText = kNoControl;    // text buttons written by the link logic
    int deviceText = kNoControl;
    int portText = kNoControl;
    int led = kNoControl;
    int linkText = kNoControl;     // "Link" / "UnLink"
};

// The command column, top to bottom, then ESC.
enum PanelCommand { CmdConnection, CmdProgram, CmdCopy, CmdDeviceId, CmdInterface, CmdBoxName, CmdEsc,
                    kPanelCommandCount };
inline constexpr std::array<const char*, kPanelCommandCount> kCommandCaptions{
    "Connection", "Program", "Copy", "DeviceID", "Interface", "BoxName", "ESC"};
// A caption offset the panel leaves at the button's default.
inline constexpr int kDefaultCaptionOffset = -1;

// Tarvo types gain texts (committed by Enter or Esc); the others use the
// numeric edit.
enum class GainEntry { Text, Numeric };

// The name edits take as many bytes as the device holds of a name (the
// frame family's ChannelNameSize()).
struct NamePolicy {
    bool exchanged = true;  // names are shown in the edits and typed ones stored
    bool readOnly = false;  // the edits take no typing
};

// A row label or fader-scale text, drawn at a client pixel position (moved
// with the scroll position).
struct PanelLabel {
    platform::Point at;
    const char* text = "";
};

// A y edge of a frame band: pixels below the client top, moved with the
// scroll position, or pixels above the client bottom B, which stays put.
struct BandEdge {
    int value = 0;
    bool fromBottom = false;
};

// A light band drawn over the background: left, top, right and bottom, the
// right and bottom edges outside.
struct PanelBand {
    int left = 0;
    BandEdge top;
    int right = 0;
    BandEdge bottom;

    // The band on a client area of that bottom, scrolled by `scroll`.
    platform::Rect Place(int clientBottom, platform::Point scroll) const;
};

struct PanelDescription {
    ModelId id = ModelId::Tarvo;
    std::vector<StripControls> strips;  // inputs left to right, then outputs
    HeaderControls header;
    std::array<int, kPanelCommandCount> commands{};
    int progressBar = kNoControl;
    int curveDisplay = kNoControl;
    // Controls coloured as group boxes (IDC_STATIC: every unnamed frame).
    std::vector<int> groupBoxes;

    GainEntry gainEntry = GainEntry::Numeric;
    const char* delayUnit = "ms";       // after the delay's two decimals
    NamePolicy names;
    bool lamps = true;                  // level lamps driven by the link logic
    bool mutes = true;
    bool gainsToZeroAtFirstUpdate = false;  // every record's gain := 0 dB before the first refresh
    bool linkStateAtFirstUpdate = true;     // LED red and "UnLink" set by the first update
    bool drawsStripFrames = false;          // sunken frames drawn by the panel, not group boxes
    std::array<int, kPanelCommandCount> captionOffsets{};  // set at each paint

    std::vector<PanelLabel> labels;     // inputs' rows, then the outputs'
    std::vector<PanelBand> bands;       // in drawing order
    // Tarvo's sunken strip frames, one per strip; the panel frames its whole
    // client area too, unscrolled.
    std::vector<platform::Rect> stripFrames;
    platform::FormTemplate form;

    const ModelDescriptor& Model() const { return Describe(id); }
    std::span<const StripControls> Inputs() const;
    std::span<const StripControls> Outputs() const;
    // The strip showing a channel, or whose `member` control has that id;
    // nullptr for none.
    const StripControls* StripOfChannel(int channel) const;
    const StripControls* StripWith(int StripControls::*member, int id) const;
};

const PanelDescription& DescribePanel(ModelId id);
const PanelDescription& DescribePanel(const ModelDescriptor& model);

}  // namespace corvane
