#pragma once
// The simulated processor's state made up from a seed, and the check that the
// live settings hold exactly what the device holds, field by field; shared by
// the tests that read a device back through a pseudo-terminal.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "corvane/model/AudioData.h"
#include "corvane/model/ModelTable.h"
#include "tools/simproc/CorvaneDevice.h"

namespace simstate {

// The simulated device that plays a model.
inline simproc::Model SimModel(corvane::ModelId id)
{
    switch (id) {
    case corvane::ModelId::Tarvo: return simproc::Model::Tarvo;
    case corvane::ModelId::Selka: return simproc::Model::Selka;
    case corvane::ModelId::Wenro: return simproc::Model::Wenro;
    case corvane::ModelId::Ulmo: break;
    }
    return simproc::Model::Ulmo;
}

using simproc::CorvaneDevice;
using simproc::SimChannel;

inline std::string Printable(std::mt19937& rng, std::size_t minLength, std::size_t maxLength)
{
    static const char chars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz0123456789-_";
    std::string s(minLength + rng() % (maxLength - minLength + 1), 'x');
    for (char& c : s)
        c = chars[rng() % (sizeof chars - 1)];
    return s;
}

inline unsigned Pick(std::mt19937& rng, unsigned lo, unsigned hi)
{
    return lo + static_cast<unsigned>(rng() % (hi - lo + 1));
}

// Channel values that every store keeps as they are, for the family.
inline SimChannel RandomChannel(std::mt19937& rng, bool wide)
{
    SimChannel c;
    for (simproc::SimBand& b : c.bands) {
        b.gain = static_cast<std::uint16_t>(Pick(rng, 0, 400));
        b.freq = static_cast<std::uint16_t>(wide ? Pick(rng, 20, 20000) : Pick(rng, 0, 240));
        b.bandwidth = static_cast<std::uint8_t>(Pick(rng, 0, 59));
        b.slope = static_cast<std::uint8_t>(Pick(rng, 0, 1));
        b.type = static_cast<std::uint8_t>(Pick(rng, 0, 2));
    }
    c.mute = static_cast<std::uint8_t>(Pick(rng, 0, 1));
    c.polarity = static_cast<std::uint8_t>(Pick(rng, 0, 1));
    c.flagByte = static_cast<std::uint8_t>(Pick(rng, 0, 1));
    c.gain = static_cast<std::uint16_t>(wide ? Pick(rng, 0, 560) : Pick(rng, 0, 240));
    c.delay = static_cast<std::uint16_t>(wide ? Pick(rng, 0, 1465) : Pick(rng, 0, 2555));
    c.sourceMask = static_cast<std::uint8_t>(Pick(rng, 0, 15));
    c.hpFreq = static_cast<std::uint16_t>(wide ? Pick(rng, 20, 20000) : Pick(rng, 0, 240));
    c.lpFreq = static_cast<std::uint16_t>(wide ? Pick(rng, 20, 20000) : Pick(rng, 0, 240));
    c.hpType = static_cast<std::uint8_t>(Pick(rng, 0, 2));
    c.lpType = static_cast<std::uint8_t>(Pick(rng, 0, 2));
    c.hpSlope = static_cast<std::uint8_t>(Pick(rng, 0, 3));
    c.lpSlope = static_cast<std::uint8_t>(Pick(rng, 0, 3));
    c.limThreshold = static_cast<std::uint16_t>(wide ? Pick(rng, 0, 400) : Pick(rng, 0, 80));
    c.limAttack = static_cast<std::uint8_t>(Pick(rng, 0, 106));
    c.limRelease = static_cast<std::uint8_t>(Pick(rng, 0, 5));
    c.gateThreshold = static_cast<std::uint16_t>(Pick(rng, 0, 255));
    c.nameField = CorvaneDevice::NameField(Printable(rng, 0, 9));
    return c;
}

// The device's state, made up from a seed.
inline void Randomize(CorvaneDevice& d, unsigned seed)
{
    std::mt19937 rng(seed);
    const bool wide = d.family() == simproc::Family::Wide;
    for (std::size_t c = 0; c < d.live.size(); ++c)
        d.live[c] = RandomChannel(rng, wide);
    for (std::size_t p = 1; p < d.programs.size(); ++p) {
        d.programs[p].name = CorvaneDevice::ProgramNameField(Printable(rng, 1, 12));
        for (std::size_t c = 0; c < 12; ++c)
            d.programs[p].channels[c] = RandomChannel(rng, wide);
    }
    d.liveProgramName = CorvaneDevice::ProgramNameField(Printable(rng, 1, 12));
    d.interface1 = CorvaneDevice::InterfaceField(Printable(rng, 1, d.InterfaceWidth() - 1), d.InterfaceWidth());
    d.interface2 = CorvaneDevice::InterfaceField(Printable(rng, 1, d.InterfaceWidth() - 1), d.InterfaceWidth());
    d.source = static_cast<std::uint8_t>(Pick(rng, 0, 1));
    for (auto& level : d.levels)
        level = static_cast<std::uint8_t>(rng());
}

// A channel's name as the program reads its field: up to a zero byte, and
// empty when that is spaces alone.
inline std::string NameOf(const std::array<std::uint8_t, 8>& field)
{
    std::string s;
    for (std::uint8_t c : field) {
        if (c == 0)
            break;
        s.push_back(static_cast<char>(c));
    }
    if (s.find_first_not_of(' ') == std::string::npos)
        s.clear();
    return s;
}

// A text field as the link cleans it: the first `used` bytes, trimmed.
inline std::string Trimmed(const std::uint8_t* bytes, std::size_t used)
{
    std::string s(reinterpret_cast<const char*>(bytes), used);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

template <class Band>
inline void ExpectBands(const Band& got, const simproc::SimBand& want, int band)
{
    SCOPED_TRACE(band);
    EXPECT_EQ(got.gain, want.gain);
    EXPECT_EQ(got.frequency, want.freq);
    EXPECT_EQ(got.bandwidth, want.bandwidth);
    EXPECT_EQ(got.slope, want.slope);
    EXPECT_EQ(got.type, want.type);
}

// The first `inputs` inputs and `outputs` outputs, all of them by default.
inline void ExpectLiveEqual(const corvane::CAudioData& settings, const CorvaneDevice& d, int inputs = 4, int outputs = 8)
{
    const bool wide = d.family() == simproc::Family::Wide;
    for (int i = 0; i < inputs; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        const corvane::CChInData& r = *settings.GetInput(i);
        const SimChannel& c = d.live[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.name, NameOf(c.nameField));
        EXPECT_EQ(r.mute, c.mute);
        EXPECT_EQ(r.polarity, c.polarity);
        EXPECT_EQ(r.switchByte, c.flagByte);
        EXPECT_EQ(r.gain, c.gain);
        EXPECT_EQ(r.delay, c.delay);
        EXPECT_EQ(r.gateThreshold, wide ? c.gateThreshold : 0);
        for (int b = 0; b < 6; ++b)
            ExpectBands(r.bands[static_cast<std::size_t>(b)], c.bands[static_cast<std::size_t>(b)], b);
    }
    for (int i = 0; i < outputs; ++i) {
        SCOPED_TRACE("output " + std::to_string(i));
        const corvane::CChOutData& r = *settings.GetOutput(i);
        const SimChannel& c = d.live[static_cast<std::size_t>(i + 4)];
        EXPECT_EQ(r.name, NameOf(c.nameField));
        EXPECT_EQ(r.mute, c.mute);
        EXPECT_EQ(r.polarity, c.polarity);
        EXPECT_EQ(r.gain, c.gain);
        EXPECT_EQ(r.delay, c.delay);
        EXPECT_EQ(r.sourceMask, c.sourceMask);
        EXPECT_EQ(r.highPassFrequency, c.hpFreq);
        EXPECT_EQ(r.highPassType, c.hpType);
        EXPECT_EQ(r.highPassSlope, c.hpSlope);
        EXPECT_EQ(r.lowPassFrequency, c.lpFreq);
        EXPECT_EQ(r.lowPassType, c.lpType);
        EXPECT_EQ(r.lowPassSlope, c.lpSlope);
        EXPECT_EQ(r.limiterThreshold, c.limThreshold);
        EXPECT_EQ(r.limiterAttack, c.limAttack);
        EXPECT_EQ(r.limiterRelease, c.limRelease);
        for (int b = 0; b < 6; ++b)
            ExpectBands(r.bands[static_cast<std::size_t>(b)], c.bands[static_cast<std::size_t>(b)], b);
    }
}

// Stored program `program` of the device holds exactly the live settings
// `model` (as Store Program To Device sends them): every channel of `span`
// field by field, and the program's name. A Wide whole-input frame carries
// no switch byte: there the device keeps its own.
inline void ExpectProgramHoldsSettings(const corvane::CAudioData& model, const CorvaneDevice& d, int program,
                                       corvane::ChannelSpan span = {4, 8})
{
    SCOPED_TRACE("device program " + std::to_string(program));
    const simproc::SimProgram& stored = d.programs.at(static_cast<std::size_t>(program));
    CorvaneDevice asLive = d;
    asLive.live = stored.channels;
    if (d.family() == simproc::Family::Wide)
        for (int i = 0; i < 4; ++i)
            asLive.live[static_cast<std::size_t>(i)].flagByte = static_cast<std::uint8_t>(model.GetInput(i)->switchByte);
    ExpectLiveEqual(model, asLive, span.inputs, span.outputs);
    EXPECT_EQ(model.GetProgramName(), Trimmed(stored.name.data(), stored.name.size()));
}

}  // namespace simstate
