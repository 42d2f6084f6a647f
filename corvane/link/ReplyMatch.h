#pragma once
// Which reply answers which request on a Corvane line: the reply kind each
// request gets, from the device id the request went to, and, for the
// channel replies that carry them, the same program and channel. The link
// takes a written head off its queue only for its answer.
#include <cstdint>
#include <span>

namespace corvane {

// True when `reply` is the device's answer to `request`; both are whole
// frames, 0xA5 first. A frame too short for a header answers nothing, nor
// does one whose device id (byte 2) is not the request's.
//
//   'R' set, 'v' interface write      -> 'T'
//   'X' channel or program-name store -> 'X'
//   'Q' query of program p, channel c -> 'S' for p and c (a name at 0x55 too)
//   'w' program p, channel c          -> 'w' for p and c; for the name
//                                        (channel 0x55), 'S' for p and 0x55
//   'W', 's', 't', 'u', 0x80, 0x81    -> the same command byte
bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

}  // namespace corvane
