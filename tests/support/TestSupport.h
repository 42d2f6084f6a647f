#pragma once
// Small helpers shared by the test programs.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Path of a committed fixture file below tests/fixtures.
std::string FixturePath(const std::string& relative);

// Whole contents of a file; fails the current test when it cannot be read.
Bytes ReadFileBytes(const std::string& path);

// A fresh empty folder below the system temp folder, removed by the caller.
std::string MakeTempDir();

// Builds a byte vector from a list of ints (0..255), for readable expectations.
Bytes B(std::initializer_list<int> values);

// Renders bytes as "A5 52 01 ..." for failure messages.
std::string Hex(const Bytes& bytes);

}  // namespace testsupport
