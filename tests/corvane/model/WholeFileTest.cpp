// A ".dia" or ".dat" is taken only when it holds exactly one archive: bytes
// of any other file, or a file of ours with bytes left over, are refused and
// change nothing.
#include <gtest/gtest.h>

#include <random>

#include "corvane/model/CorvaneDoc.h"

using namespace corvane;

namespace {

// A document unlike both a new one and the files below.
void MakeDistinct(CCorvaneDoc& doc)
{
    // Changes an input gain, an output name and a program name and raises every flag, so that a
    // refused load that still wrote into the document shows up against the `before` copy made the
    // same way.
    CAudioData& live = doc.GetSettings();
    live.GetInput(2)->gain = 77;
    live.GetOutput(5)->SetName("Sub");
    live.SetAllChanged(1);
    doc.GetProgram(4)->programName = "Kept";
}

// Compares only the live inputs, the live outputs and the program bank, each with its own
// operator==; other members of the live settings, such as the input source, are not compared.
bool SameDocument(const CCorvaneDoc& a, const CCorvaneDoc& b)
{
    return a.GetSettings().inputs == b.GetSettings().inputs && a.GetSettings().outputs == b.GetSettings().outputs
        && a.GetPrograms() == b.GetPrograms();
}

// The engine has a fixed seed, so every run feeds the same bytes and a failure repeats; each byte
// is the low 8 bits of one 32-bit draw.
platform::Bytes RandomBytes(std::mt19937& rng, std::size_t size)
{
    platform::Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Pairs a load and a store member of the document, so the same checks run over both file kinds
// through (doc.*l.load)(bytes).
struct Loader {
    const char* name;
    bool (CCorvaneDoc::*load)(const platform::Bytes&);
    platform::Bytes (CCorvaneDoc::*store)() const;
};

const Loader kLoaders[] = {
    {"live settings", &CCorvaneDoc::LoadLiveSettings, &CCorvaneDoc::StoreLiveSettings},
    {"program bank", &CCorvaneDoc::LoadPrograms, &CCorvaneDoc::StorePrograms},
};

TEST(WholeFile, RandomBytesAreRefused)
{
    std::mt19937 rng(20240611);
    for (const Loader& l : kLoaders) {
        SCOPED_TRACE(l.name);
        CCorvaneDoc doc, before;
        MakeDistinct(doc);
        MakeDistinct(before);
        for (const std::size_t size : {1u, 16u, 1440u, 1441u, 24630u, 24631u, 100u * 1024u}) {
            for (int run = 0; run < 20; ++run) {
                EXPECT_FALSE((doc.*l.load)(RandomBytes(rng, size))) << size << " bytes, run " << run;
                // ASSERT rather than EXPECT: once the document has changed, every later run would
                // compare against a changed document.
                ASSERT_TRUE(SameDocument(doc, before)) << size << " bytes, run " << run;
            }
        }
    }
}

TEST(WholeFile, AFileOfOursWithOneByteMoreIsRefused)
{
    CCorvaneDoc source;
    source.GetSettings().GetOutput(1)->gain = 33;
    source.GetProgram(29)->programName = "Last";
    for (const Loader& l : kLoaders) {
        SCOPED_TRACE(l.name);
        const platform::Bytes file = (source.*l.store)();
        CCorvaneDoc doc, before;
        MakeDistinct(doc);
        MakeDistinct(before);
        for (const std::uint8_t extra : {0x00, 0x41, 0xFF}) {
            platform::Bytes longer = file;
            longer.push_back(extra);
            EXPECT_FALSE((doc.*l.load)(longer)) << int(extra);
            EXPECT_TRUE(SameDocument(doc, before)) << int(extra);
        }
        // The exact file still loads and stores back byte for byte, so the refusals above came
        // from the extra byte and not from the file.
        ASSERT_TRUE((doc.*l.load)(file));
        EXPECT_EQ((doc.*l.store)(), file);
    }
}

}  // namespace
