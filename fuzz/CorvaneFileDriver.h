#pragma once
// Corvane's two file readers over bytes from outside: the live settings
// (".dia") and the program bank (".dat") of the document. Shared by the
// libFuzzer programs and by the seeded file test of the normal suite. The
// input layout and the rules are FileDriverSupport.h's.
#include <memory>

#include "corvane/model/CorvaneDoc.h"
#include "fuzz/FileDriverSupport.h"

namespace corvanefuzz {

// What both readers share: the document every load starts from.
struct CorvaneDocument {
    using Model = corvane::CCorvaneDoc;

    // A document unlike a new one, in the file and outside it.
    static std::unique_ptr<Model> Make()
    {
        auto doc = std::make_unique<Model>();
        corvane::CAudioData& live = doc->GetSettings();
        live.SetDeviceId(9);
        live.SetProgramName("Running");
        live.inputSource = 1;
        live.GetInput(1)->SetName("Kick");
        live.GetInput(1)->gateValueB = 5;
        live.GetInput(3)->gain = 77;
        live.GetOutput(2)->SetName("Sub");
        live.GetOutput(2)->limiterAttack = 44;
        live.SetAllChanged(1);
        for (int n = 0; n < Model::kProgramCount; n += 7) {
            corvane::ProgramRecord& program = *doc->GetProgram(n);
            program.programName = "Mine" + std::to_string(n);
            program.inputs[1].gateThreshold = static_cast<std::uint16_t>(n + 1);
            program.outputs[5].gain = static_cast<std::uint16_t>(200 + n);
        }
        return doc;
    }

    static bool Same(const Model& a, const Model& b)
    {
        const corvane::CAudioData& x = a.GetSettings();
        const corvane::CAudioData& y = b.GetSettings();
        return x.inputs == y.inputs && x.outputs == y.outputs && x.deviceId == y.deviceId &&
               x.inputSource == y.inputSource && x.sourceChanged == y.sourceChanged &&
               x.programName == y.programName && a.GetPrograms() == b.GetPrograms();
    }
};

struct LiveSettings : CorvaneDocument {
    static bool Load(Model& doc, const platform::Bytes& bytes) { return doc.LoadLiveSettings(bytes); }
    static platform::Bytes Store(const Model& doc) { return doc.StoreLiveSettings(); }
};

struct ProgramBank : CorvaneDocument {
    static bool Load(Model& doc, const platform::Bytes& bytes) { return doc.LoadPrograms(bytes); }
    static platform::Bytes Store(const Model& doc) { return doc.StorePrograms(); }
};

}  // namespace corvanefuzz
