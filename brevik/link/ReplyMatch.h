#pragma once
// Which reply answers which request on a Brevik line: a write gets a status
// or an acknowledgement, a read a data reply of the same block and channel
// (or system code). The engine takes a written head off its queue only for
// its answer.
#include <cstdint>
#include <span>

namespace brevik {

// True when `reply` is the device's answer to `request`; both are whole
// frames, 0xA5 first. A frame too short for a header answers nothing.
//
//   0xA1 write                  -> 0x51 status or 0x52 acknowledgement
//   0xA2 read of block b, code c -> 0x53 data of block b, code c
//
// The parameter byte is not compared: a read asks for a whole channel or a
// system value and its data reply names no parameter.
bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

}  // namespace brevik
