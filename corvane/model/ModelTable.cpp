/*
 * Holds each model's fixed descriptor in one constexpr array and finds entries by id, kind code or
 * opening command with linear scans. The array order is the order AllModels reports. On a miss the
 * lookups differ: Describe falls back to the first entry, Tarvo, while ModelByKind and
 * ModelByCommand return nullptr. The program plans draw their spans from three shared constants,
 * so plans of models that use the same spans compare equal.
 */
#include "corvane/model/ModelTable.h"

#include <array>

#include "corvane/model/CommandIds.h"

namespace corvane {

namespace {

// 4 by 8 spans every channel a stored program holds; 3 by 6 and 2 by 4 match the shown channels of
// Selka and of Wenro and Ulmo.
constexpr ChannelSpan kFourByEight{.inputs = 4, .outputs = 8};
constexpr ChannelSpan kThreeBySix{.inputs = 3, .outputs = 6};
constexpr ChannelSpan kTwoByFour{.inputs = 2, .outputs = 4};

// Entries follow the registration order AllModels promises (Tarvo, Wenro, Selka, Ulmo), which is
// not the ModelId order (Tarvo, Selka, Wenro, Ulmo). Each descriptor names its fields in
// declaration order, as designated initialisers require. Selka's channelFrameCount of 10 is first
// output channel 4 plus its 6 outputs. Wenro and Ulmo keep 12, matching their 4-by-8 recall and
// read-all spans, while they store, convert and reload curves for only their 2 inputs and 4
// outputs.
constexpr std::array<ModelDescriptor, 4> kModels{{
    {
        .id = ModelId::Tarvo,
        .kind = MODEL_TARVO,
        .family = ProtocolVariant::Compact,
        .viewClass = "CTarvoFaceView",
        .title = "Tarvo",
        .formId = 133,
        .formSize = {.width = 571, .height = 354},
        .openCommand = ID_OPEN_TARVO,
        .chooserButton = IDC_ENTER_TARVO,
        .escId = 1004,
        .inputCount = 4,
        .outputCount = 8,
        .channelFrameCount = 12,
        .gainMax = 240,
        .progressMax = 42,
        .boxNamesEditable = true,
        .ledOnProgramNames = true,
        .interfaceShownAtOnce = false,
        .programs =
            {
                .recall = kFourByEight,
                .store = kFourByEight,
                .storeAll = kFourByEight,
                .readAll = kFourByEight,
                .convert = kFourByEight,
                .curves = kFourByEight,
            },
    },
    {
        .id = ModelId::Wenro,
        .kind = MODEL_WENRO,
        .family = ProtocolVariant::Wide,
        .viewClass = "CWenroFaceView",
        .title = "Wenro",
        .formId = 279,
        .formSize = {.width = 573, .height = 350},
        .openCommand = ID_OPEN_WENRO,
        .chooserButton = IDC_ENTER_WENRO,
        .escId = 1182,
        .inputCount = 2,
        .outputCount = 4,
        .channelFrameCount = 12,
        .gainMax = 560,
        .progressMax = 36,
        .boxNamesEditable = false,
        .ledOnProgramNames = false,
        .interfaceShownAtOnce = true,
        .programs =
            {
                .recall = kFourByEight,
                .store = kTwoByFour,
                .storeAll = kTwoByFour,
                .readAll = kFourByEight,
                .convert = kTwoByFour,
                .curves = kTwoByFour,
            },
    },
    {
        .id = ModelId::Selka,
        .kind = MODEL_SELKA,
        .family = ProtocolVariant::Compact,
        .viewClass = "CSelkaFaceView",
        .title = "Selka",
        .formId = 281,
        .formSize = {.width = 581, .height = 353},
        .openCommand = ID_OPEN_SELKA,
        .chooserButton = IDC_ENTER_SELKA,
        .escId = 1182,
        .inputCount = 3,
        .outputCount = 6,
        .channelFrameCount = 10,
        .gainMax = 240,
        .progressMax = 42,
        .boxNamesEditable = true,
        .ledOnProgramNames = false,
        .interfaceShownAtOnce = false,
        .programs =
            {
                .recall = kFourByEight,
                .store = kFourByEight,
                .storeAll = kThreeBySix,
                .readAll = kThreeBySix,
                .convert = kThreeBySix,
                .curves = kThreeBySix,
            },
    },
    {
        .id = ModelId::Ulmo,
        .kind = MODEL_ULMO,
        .family = ProtocolVariant::Wide,
        .viewClass = "CUlmoFace",
        .title = "Ulmo",
        .formId = 286,
        .formSize = {.width = 580, .height = 353},
        .openCommand = ID_OPEN_ULMO,
        .chooserButton = IDC_ENTER_ULMO,
        .escId = 1182,
        .inputCount = 2,
        .outputCount = 4,
        .channelFrameCount = 12,
        .gainMax = 560,
        .progressMax = 36,
        .boxNamesEditable = false,
        .ledOnProgramNames = false,
        .interfaceShownAtOnce = true,
        .programs =
            {
                .recall = kFourByEight,
                .store = kTwoByFour,
                .storeAll = kTwoByFour,
                .readAll = kFourByEight,
                .convert = kTwoByFour,
                .curves = kTwoByFour,
            },
    },
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const ModelDescriptor> AllModels()
{
    return kModels;
}

// An id matching no entry returns Tarvo, the first entry, rather than failing.
const ModelDescriptor& Describe(ModelId id)
{
    for (const ModelDescriptor& m : kModels)
        if (m.id == id)
            return m;
    return kModels.front();
}

// Code 1 and any other unlisted code match no model and give nullptr.
const ModelDescriptor* ModelByKind(int kind)
{
    for (const ModelDescriptor& m : kModels)
        if (m.kind == kind)
            return &m;
    return nullptr;
}

// Compares the command with each entry's openCommand; nullptr when the command opens no panel.
const ModelDescriptor* ModelByCommand(int command)
{
    for (const ModelDescriptor& m : kModels)
        if (m.openCommand == command)
            return &m;
    return nullptr;
}

}  // namespace corvane
