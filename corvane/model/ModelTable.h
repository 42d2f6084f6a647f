#pragma once
// Everything that tells Corvane's four processor models apart, in one
// table: the shell, the panels, the link and the tests take every per-model
// fact from here and nowhere else.
#include <span>

#include "corvane/model/ModelKind.h"

namespace corvane {

enum class ModelId { Tarvo, Selka, Wenro, Ulmo };

struct ModelDescriptor {
    ModelId id;
    int kind;                 // ModelKind code its link, display and dialogs get
    ProtocolVariant family;   // frame family it speaks; FrameFamilyOf(model) builds its frames
    const char* viewClass;    // class the framework knows its panel by
    const char* title;        // document title its panel gives its document
    int formId;               // form template of its panel
    int openCommand;          // main-frame command that opens it
    int chooserButton;        // chooser button that sends that command
    int escId;                // ESC button of its panel (back to the chooser)
    int inputCount;           // inputs In1.. shown (channels 0..inputCount-1)
    int outputCount;          // outputs Out1.. shown (channels 4..4+outputCount-1)
    int channelFrameCount;    // last channel of a complete read, plus one
    int gainMax;              // channel gain steps 0..gainMax (0.1 dB)
    int gainZero;             // the 0 dB step
    int progressMax;          // send-progress bar range 0..progressMax
    bool boxNamesEditable;    // the box-name dialog edits the output names (else only shows them)
};

// The four models in the order their document templates are registered:
// Tarvo, Wenro, Selka, Ulmo.
std::span<const ModelDescriptor> AllModels();
const ModelDescriptor& Describe(ModelId id);
// The model of a ModelKind code, of a main-frame command, or nullptr.
const ModelDescriptor* ModelByKind(int kind);
const ModelDescriptor* ModelByCommand(int command);

}  // namespace corvane
