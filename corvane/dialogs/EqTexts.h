#pragma once
// Texts of an equaliser band's frequency, gain and bandwidth: how each value
// is shown and how a typed text is read back. Numbers are written and read in
// the C locale whatever the user's locale is.
//
// Typed texts are read leniently and never rejected: a first character that
// is not a digit is skipped (a '-' there makes a gain negative), digits before
// the first point build the whole part, of the two characters after the point
// the digits build the fraction, and every other character is ignored, so
// "nan" and "inf" read as 0. The value is then limited to the field's range
// and the text rewritten in the reader's own form.
#include <string>

#include "corvane/model/ModelKind.h"

namespace corvane {

constexpr int kEqGainMin = 0;
constexpr int kEqGainMax = 400;
constexpr int kEqGainZero = 200;  // 0 dB; one step is 0.1 dB
constexpr int kEqBandwidthMax = 59;  // 0.05 octave per step, step 0 = 0.05

// Gain step as "%d.%ddB": 235 "3.5dB", 195 "-0.5dB", 0 "-20.0dB".
std::string EqGainText(int step);
// The same without the unit ("3.5", "-0.5"): the text a band shows after
// its ON/OFF button.
std::string EqGainNumberText(int step);

// Compact: the grid frequency of the index (held within 0..240), with its
// tenth only when it is not 0: 0 "19.7Hz", 136 "1000Hz". Wide: "%dHz".
std::string EqFrequencyText(ProtocolVariant family, int value);

// Bandwidth step in octaves: 19 "1.0", 20 "1.05", 43 "2.20", 59 "3.0".
std::string EqBandwidthText(int step);

// Typed gain: at most 20.0 dB either way, one decimal; the text becomes
// "%d.%ddB" ("-0" gives "-0.0dB"). Returns the step 0..400.
int ReadEqGainText(std::string& text);

// Typed frequency. Compact: the grid index, 19800 Hz or more index 240,
// 19.7 or less index 0, else the first grid point the value is at most 0.3 Hz
// above; the text becomes the grid frequency with its tenth ("1000.0Hz").
// Wide: hertz rounded and held within 20..20000; the text "%dHz".
int ReadEqFrequencyText(ProtocolVariant family, std::string& text);

// Typed bandwidth in octaves: the smallest step whose bandwidth is at least
// the value; 3 or more gives step 59 and the text "3.0", an empty or zero
// text step 0 and "0.05". Otherwise the text keeps two decimals as typed
// ("1.54" selects 1.55 and stays "1.54"; a first decimal 0 reads as .05).
int ReadEqBandwidthText(std::string& text);

}  // namespace corvane
