#pragma once
// Brevik's program-file reader over bytes from outside. Shared by the
// libFuzzer program and by the seeded file test of the normal suite. The
// input layout and the rules are FileDriverSupport.h's.
#include <memory>

#include "brevik/model/ProgramFile.h"
#include "fuzz/FileDriverSupport.h"

namespace brevikfuzz {

struct ProgramFile {
    using Model = brevik::CAudio_Data;

    // A program unlike a new one, in the file and outside it (the input
    // gates, the flags, the plot the curves are laid out on).
    static std::unique_ptr<Model> Make()
    {
        auto program = std::make_unique<Model>();
        program->SetCurveRect(platform::Rect{30, 10, 430, 210});
        program->SetProgramName("Hall");
        program->SetDeviceId(7);
        program->SetSource(2);
        program->GetInput(0).SetName("Voc");
        program->GetInput(0).SetGain(350);
        program->GetInput(2).SetGateThreshold(30);
        program->GetInput(2).SetGateAttack(12);
        program->GetOutput(3).SetName("Sub");
        program->GetOutput(3).SetDelay(120);
        program->GetOutput(3).SetLimiterThreshold(180);
        return program;
    }

    static bool Load(Model& program, const platform::Bytes& bytes) { return brevik::LoadProgram(program, bytes); }
    static platform::Bytes Store(const Model& program) { return brevik::StoreProgram(program); }

    static bool Same(const Model& a, const Model& b)
    {
        if (Store(a) != Store(b) || a.GetDeviceId() != b.GetDeviceId() || a.GetSource() != b.GetSource() ||
            a.GetDownloadMode() != b.GetDownloadMode() || a.GetFileHeader() != b.GetFileHeader())
            return false;
        for (int i = 0; i < 12; ++i) {
            const brevik::CChannelRecord& x =
                i < 4 ? static_cast<const brevik::CChannelRecord&>(a.GetInput(i)) : a.GetOutput(i - 4);
            const brevik::CChannelRecord& y =
                i < 4 ? static_cast<const brevik::CChannelRecord&>(b.GetInput(i)) : b.GetOutput(i - 4);
            if (x.GetNameBytes() != y.GetNameBytes() || x.IsLevelPending() != y.IsLevelPending() ||
                x.IsNamePending() != y.IsNamePending() || x.GetCurve() != y.GetCurve() ||
                x.IsCurveVisible() != y.IsCurveVisible() || !(x.GetCurveColor() == y.GetCurveColor()))
                return false;
            for (int k = 0; k < x.GetFilterCount(); ++k) {
                const brevik::CFilter& f = x.GetFilter(k);
                const brevik::CFilter& g = y.GetFilter(k);
                if (f.IsPending() != g.IsPending() || f.GetResponse() != g.GetResponse() ||
                    !(f.GetBandHandle() == g.GetBandHandle()))
                    return false;
            }
        }
        for (int i = 0; i < 4; ++i) {
            const brevik::CAudio_InData& x = a.GetInput(i);
            const brevik::CAudio_InData& y = b.GetInput(i);
            if (x.GetGateThreshold() != y.GetGateThreshold() || x.GetGateAttack() != y.GetGateAttack() ||
                x.GetGateRelease() != y.GetGateRelease() || x.IsGatePending() != y.IsGatePending())
                return false;
        }
        return true;
    }
};

}  // namespace brevikfuzz
