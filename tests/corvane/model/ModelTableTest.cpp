// The per-model table against the facts every panel, the shell and the link
// take from it, and the look-ups by kind, command and id.

#include <gtest/gtest.h>

#include <string>

#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"

using corvane::ModelDescriptor;
using corvane::ModelId;
using corvane::ProtocolVariant;

namespace {

constexpr ProtocolVariant kCompact = ProtocolVariant::Compact;
constexpr ProtocolVariant kWide = ProtocolVariant::Wide;

// Program plans: recall, store, store-all, read-all, convert, curves.
constexpr corvane::ProgramPlan kTarvoPlan{{4, 8}, {4, 8}, {4, 8}, {4, 8}, {4, 8}, {4, 8}};
constexpr corvane::ProgramPlan kSelkaPlan{{4, 8}, {4, 8}, {3, 6}, {3, 6}, {3, 6}, {3, 6}};
constexpr corvane::ProgramPlan kWidePlan{{4, 8}, {2, 4}, {2, 4}, {4, 8}, {2, 4}, {2, 4}};

// One row per model, written out as numbers, in the order the document
// templates are registered.
const ModelDescriptor kExpected[] = {
    {ModelId::Tarvo, 3, kCompact, "CTarvoFaceView", "Tarvo", 133, {571, 354}, 32772, 1001, 1004, 4, 8, 12, 240, 42,
     true, true, false, kTarvoPlan},
    {ModelId::Wenro, 0, kWide, "CWenroFaceView", "Wenro", 279, {573, 350}, 32770, 1003, 1182, 2, 4, 12, 560, 36,
     false, false, true, kWidePlan},
    {ModelId::Selka, 2, kCompact, "CSelkaFaceView", "Selka", 281, {581, 353}, 32769, 1002, 1182, 3, 6, 10, 240, 42,
     true, false, false, kSelkaPlan},
    {ModelId::Ulmo, 4, kWide, "CUlmoFace", "Ulmo", 286, {580, 353}, 32768, 1182, 1182, 2, 4, 12, 560, 36, false,
     false, true, kWidePlan},
};

}  // namespace

TEST(ModelTable, EveryModelHasItsFacts)
{
    const auto models = corvane::AllModels();
    ASSERT_EQ(models.size(), std::size(kExpected));
    for (std::size_t i = 0; i < models.size(); ++i) {
        const ModelDescriptor& m = models[i];
        const ModelDescriptor& e = kExpected[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(m.id, e.id);
        EXPECT_EQ(m.kind, e.kind);
        EXPECT_EQ(m.family, e.family);
        EXPECT_EQ(std::string(m.viewClass), e.viewClass);
        EXPECT_EQ(std::string(m.title), e.title);
        EXPECT_EQ(m.formId, e.formId);
        EXPECT_EQ(m.formSize.width, e.formSize.width);
        EXPECT_EQ(m.formSize.height, e.formSize.height);
        EXPECT_EQ(m.openCommand, e.openCommand);
        EXPECT_EQ(m.chooserButton, e.chooserButton);
        EXPECT_EQ(m.escId, e.escId);
        EXPECT_EQ(m.inputCount, e.inputCount);
        EXPECT_EQ(m.outputCount, e.outputCount);
        EXPECT_EQ(m.channelFrameCount, e.channelFrameCount);
        EXPECT_EQ(m.gainMax, e.gainMax);
        EXPECT_EQ(corvane::FrameFamilyOf(m).GainZero(), e.family == kCompact ? 120 : 360);
        EXPECT_EQ(m.progressMax, e.progressMax);
        EXPECT_EQ(m.boxNamesEditable, e.boxNamesEditable);
        EXPECT_EQ(m.ledOnProgramNames, e.ledOnProgramNames);
        EXPECT_EQ(m.interfaceShownAtOnce, e.interfaceShownAtOnce);
        EXPECT_TRUE(m.programs == e.programs);
    }
}

// Each model is found by its id, its kind and its command, and speaks its
// family; codes that belong to no model find nothing.
TEST(ModelTable, LookUpsFindTheSameEntry)
{
    for (const ModelDescriptor& e : kExpected) {
        SCOPED_TRACE(e.title);
        const ModelDescriptor& m = corvane::Describe(e.id);
        EXPECT_EQ(corvane::ModelByKind(e.kind), &m);
        EXPECT_EQ(corvane::ModelByCommand(e.openCommand), &m);
        EXPECT_EQ(&corvane::FrameFamilyOf(m), &corvane::FrameFamilyOf(e.family));
        EXPECT_EQ(corvane::FrameFamilyOf(m).Variant(), e.family);
    }
    for (int kind : {1, 5, -1})
        EXPECT_EQ(corvane::ModelByKind(kind), nullptr) << kind;
    for (int command : {32771, 32773, 0})
        EXPECT_EQ(corvane::ModelByCommand(command), nullptr) << command;
}
