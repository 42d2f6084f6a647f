#include "corvane/model/ModelTable.h"

#include <array>

#include "corvane/model/CommandIds.h"

namespace corvane {

namespace {

constexpr std::array<ModelDescriptor, 4> kModels{{
    {ModelId::Tarvo, MODEL_TARVO, ProtocolVariant::Compact, "CTarvoFaceView", "Tarvo", 133,
     ID_OPEN_TARVO, IDC_ENTER_TARVO, 1004, 4, 8, 12, 240, 120, 42, true},
    {ModelId::Wenro, MODEL_WENRO, ProtocolVariant::Wide, "CWenroFaceView", "Wenro", 279,
     ID_OPEN_WENRO, IDC_ENTER_WENRO, 1182, 2, 4, 12, 560, 360, 36, false},
    {ModelId::Selka, MODEL_SELKA, ProtocolVariant::Compact, "CSelkaFaceView", "Selka", 281,
     ID_OPEN_SELKA, IDC_ENTER_SELKA, 1182, 3, 6, 10, 240, 120, 42, true},
    {ModelId::Ulmo, MODEL_ULMO, ProtocolVariant::Wide, "CUlmoFace", "Ulmo", 286,
     ID_OPEN_ULMO, IDC_ENTER_ULMO, 1182, 2, 4, 12, 560, 360, 36, false},
}};

}  // namespace

std::span<const ModelDescriptor> AllModels()
{
    return kModels;
}

const ModelDescriptor& Describe(ModelId id)
{
    for (const ModelDescriptor& m : kModels)
        if (m.id == id)
            return m;
    return kModels.front();
}

const ModelDescriptor* ModelByKind(int kind)
{
    for (const ModelDescriptor& m : kModels)
        if (m.kind == kind)
            return &m;
    return nullptr;
}

const ModelDescriptor* ModelByCommand(int command)
{
    for (const ModelDescriptor& m : kModels)
        if (m.openCommand == command)
            return &m;
    return nullptr;
}

}  // namespace corvane
