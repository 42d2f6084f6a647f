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

// One row per model, written out as numbers, in the order the document
// templates are registered.
const ModelDescriptor kExpected[] = {
    {ModelId::Tarvo, 3, kCompact, "CTarvoFaceView", "Tarvo", 133, 32772, 1001, 1004, 4, 8, 12, 240, 120, 42, true},
    {ModelId::Wenro, 0, kWide, "CWenroFaceView", "Wenro", 279, 32770, 1003, 1182, 2, 4, 12, 560, 360, 36, false},
    {ModelId::Selka, 2, kCompact, "CSelkaFaceView", "Selka", 281, 32769, 1002, 1182, 3, 6, 10, 240, 120, 42, true},
    {ModelId::Ulmo, 4, kWide, "CUlmoFace", "Ulmo", 286, 32768, 1182, 1182, 2, 4, 12, 560, 360, 36, false},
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
        EXPECT_EQ(m.openCommand, e.openCommand);
        EXPECT_EQ(m.chooserButton, e.chooserButton);
        EXPECT_EQ(m.escId, e.escId);
        EXPECT_EQ(m.inputCount, e.inputCount);
        EXPECT_EQ(m.outputCount, e.outputCount);
        EXPECT_EQ(m.channelFrameCount, e.channelFrameCount);
        EXPECT_EQ(m.gainMax, e.gainMax);
        EXPECT_EQ(m.gainZero, e.gainZero);
        EXPECT_EQ(m.progressMax, e.progressMax);
        EXPECT_EQ(m.boxNamesEditable, e.boxNamesEditable);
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
