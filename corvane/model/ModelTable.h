#pragma once
// Everything that tells Corvane's four processor models apart, in one
// table: the shell, the panels, the link and the tests take every per-model
// fact from here and nowhere else.
#include <span>

#include "corvane/model/ModelKind.h"

namespace corvane {

enum class ModelId { Tarvo, Selka, Wenro, Ulmo };

// Channels 0..inputs-1 and outputs 0..outputs-1 of a program action.
struct ChannelSpan {
    int inputs = 0;
    int outputs = 0;

    bool operator==(const ChannelSpan&) const = default;
};

// What the program actions queue and convert on a model. Frame counts per
// program: recall 'Q' inputs then outputs; store and store-all one name frame
// and then the whole outputs, then the whole inputs; read-all 'w' inputs then
// outputs.
struct ProgramPlan {
    ChannelSpan recall;        // Recall Program From Device
    ChannelSpan store;         // Store Program to Device
    ChannelSpan storeAll;      // Store all Program to Device, per program
    ChannelSpan readAll;       // Recall all Program From Device, per program
    ChannelSpan convert;       // live channels packed into a stored program
    ChannelSpan curves;        // curves reloaded (and bands switched on) after a recall

    bool operator==(const ProgramPlan&) const = default;
};

// A form's size in dialog units.
struct FormSize {
    int width = 0;
    int height = 0;
};

// The table gives every member, by name, in this order.
struct ModelDescriptor {
    ModelId id;
    int kind;                 // the model's int code (ModelKind.h)
    ProtocolVariant family;   // frame family it speaks; FrameFamilyOf(model) builds its frames
    const char* viewClass;    // class the framework knows its panel by
    const char* title;        // document title its panel gives its document
    int formId;               // form template of its panel
    FormSize formSize;        // that form's size
    int openCommand;          // main-frame command that opens it
    int chooserButton;        // chooser button that sends that command
    int escId;                // ESC button of its panel (back to the chooser)
    int inputCount;           // inputs In1.. shown (channels 0..inputCount-1)
    int outputCount;          // outputs Out1.. shown (channels 4..4+outputCount-1)
    int channelFrameCount;    // last channel of a complete read, plus one
    int gainMax;              // channel gain steps 0..gainMax (0.1 dB); the family says which is 0 dB
    int progressMax;          // send-progress bar range 0..progressMax
    bool boxNamesEditable;    // the box-name dialog edits the output names (else only shows them)
    // The link LED turns green once the program names have arrived (else once
    // the read-back is complete).
    bool ledOnProgramNames;
    // An edited interface text 2 shows at once as the header's model text.
    bool interfaceShownAtOnce;
    ProgramPlan programs;     // what its program actions queue and convert
};

// The four models in the order their document templates are registered:
// Tarvo, Wenro, Selka, Ulmo.
std::span<const ModelDescriptor> AllModels();
const ModelDescriptor& Describe(ModelId id);
// The model of a ModelKind code, of a main-frame command, or nullptr.
const ModelDescriptor* ModelByKind(int kind);
const ModelDescriptor* ModelByCommand(int command);

}  // namespace corvane
