#pragma once
// Which reply answers which request on a Brevik line: a write gets a status
// or an acknowledgement, a read a data reply of the same block and channel
// (or system code) that carries its whole layout; an acknowledgement and a
// data reply answer only when they come from the device id the request went
// to (byte 2 of both). The engine takes a written head off its queue only
// for its answer.
#include <cstdint>
#include <span>

namespace brevik {

// True when `reply` is the device's answer to `request`; both are whole
// frames, 0xA5 first. A frame too short for a header answers nothing.
//
//   0xA1 write to id d                  -> 0x51 status, or 0x52 acknowledgement from d
//   0xA2 read of block b, code c from d -> 0x53 data of block b, code c from d
//
// Byte 2 of a status reply is its status (0 confirms a device-id change,
// anything else is the id the device kept), so a status reply is not
// matched by id; only the device-id write gets one.
//
// The parameter byte is not compared: a read asks for a whole channel or a
// system value and its data reply names no parameter.
//
// A channel dump or a source value that does not carry its whole layout
// (IsWholeDump) answers nothing: the read stays at the head and is written
// again, as when its answer was lost, until the device answers it whole or
// the link is given up.
bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

// True unless `reply` (a whole frame) is a data reply of the read-back's
// blocks without its layout: a channel dump (block 1 or 2) whose payload is
// not 72 bytes, or a source value (block 3, code 1) without its byte. Other
// replies are whole as they come; a frame too short for a header is not.
bool IsWholeDump(std::span<const std::uint8_t> reply);

}  // namespace brevik
