#pragma once
// What the file-reader drivers of both programs share: the input layout that
// lets a fuzzer start from a file of ours, and the two rules every reader
// keeps whatever the bytes were.
//
// A reader is a type with
//   using Model = ...;
//   static std::unique_ptr<Model> Make();  // the model every load starts from,
//                                          // unlike a new one, always the same
//   static bool Load(Model&, const platform::Bytes&);
//   static platform::Bytes Store(const Model&);
//   static bool Same(const Model&, const Model&);  // every field, in the file or not
//
// The rules:
// - A load that fails leaves the model as it was (Same as a fresh Make()).
// - Storing what loaded is a fixed point. With B0 the file, B1 the bytes a
//   store gives after loading B0, and B2 the bytes a store gives after
//   loading B1 into a model from Make(): B1 loads, and B2 equals B1 byte for
//   byte. B1 may differ from B0 (loaders limit values, and storing writes
//   every text length in its shortest form), which is why the comparison is
//   between the second and the third generation, never with the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/Archive.h"

namespace fuzzsupport {

// The file a run reads. With bit 0 of data[0] clear, the bytes after data[0]
// are the file as they are. With it set, they edit `ours`, a file of the
// program's own: every three bytes put the third at a position given by the
// first two (low byte first, taken modulo the file's length), so that a
// fuzzer reaches loads that succeed at once; one or two bytes left at the end
// are appended to the file, as bytes left over after it.
inline platform::Bytes FileOfRun(const std::uint8_t* data, std::size_t size, const platform::Bytes& ours)
{
    if (size == 0)
        return {};
    if ((data[0] & 1u) == 0)
        return platform::Bytes(data + 1, data + size);
    platform::Bytes file = ours;
    std::size_t at = 1;
    for (; at + 3 <= size && !file.empty(); at += 3) {
        const std::size_t position = (data[at] | (static_cast<std::size_t>(data[at + 1]) << 8)) % file.size();
        file[position] = data[at + 2];
    }
    file.insert(file.end(), data + at, data + size);
    return file;
}

struct FileRunResult {
    std::string violation;  // empty when both rules held
    bool loaded = false;    // the file loaded
};

template <typename Reader>
FileRunResult RunFileReader(const platform::Bytes& file)
{
    FileRunResult result;
    static const std::unique_ptr<typename Reader::Model> before = Reader::Make();
    const std::unique_ptr<typename Reader::Model> model = Reader::Make();
    result.loaded = Reader::Load(*model, file);
    if (!result.loaded) {
        if (!Reader::Same(*model, *before))
            result.violation = "a load that failed changed the model";
        return result;
    }
    const platform::Bytes first = Reader::Store(*model);
    const std::unique_ptr<typename Reader::Model> again = Reader::Make();
    if (!Reader::Load(*again, first)) {
        result.violation = "what was stored after a load does not load";
        return result;
    }
    const platform::Bytes second = Reader::Store(*again);
    if (second != first) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        result.violation = "storing what loaded is not a fixed point: the stores differ from byte " +
                           std::to_string(at) + " (" + std::to_string(first.size()) + " and " +
                           std::to_string(second.size()) + " bytes)";
    }
    return result;
}

// A whole run: the file of the input, then the rules.
template <typename Reader>
FileRunResult RunFileReader(const std::uint8_t* data, std::size_t size)
{
    static const platform::Bytes ours = Reader::Store(*Reader::Make());
    return RunFileReader<Reader>(FileOfRun(data, size, ours));
}

struct SeededRuns {
    std::string violation;  // of the first run that broke a rule, with its number
    int loaded = 0;         // runs whose file loaded
};

// Runs drawn from a seed, for the normal test suite: even runs edit a file of
// ours at up to six places (and append up to two bytes), odd runs are up to
// `maxRaw` random bytes. Stops at the first run that breaks a rule.
template <typename Reader>
SeededRuns RunSeededFileReader(unsigned seed, int runs, std::size_t maxRaw)
{
    SeededRuns result;
    std::mt19937 rng(seed);
    for (int run = 0; run < runs; ++run) {
        const bool edits = run % 2 == 0;
        platform::Bytes input(edits ? 1 + 3 * (rng() % 7) + rng() % 3 : 1 + rng() % maxRaw);
        for (std::uint8_t& b : input)
            b = static_cast<std::uint8_t>(rng());
        input[0] = edits ? 1 : 0;
        const FileRunResult r = RunFileReader<Reader>(input.data(), input.size());
        if (!r.violation.empty()) {
            result.violation = "run " + std::to_string(run) + ": " + r.violation;
            break;
        }
        result.loaded += r.loaded ? 1 : 0;
    }
    return result;
}

}  // namespace fuzzsupport
