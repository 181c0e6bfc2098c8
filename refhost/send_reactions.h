// How a method run reacts to what a send came back with.
//
// A send's outcome falls into classes, each governed by one reaction set-up
// of the run:
//   A (mask, reaction)  the device reported a communication error (comm status
//                       bit 7 set) whose error bits (comm status & 0x7F)
//                       intersect the mask;
//   B (mask, reaction)  the response code is an error and (code & mask) != 0;
//   C (reaction)        the response code is a warning;
//   D (reaction)        no reply at all;
//   E (mask, reaction)  device status bits within the mask are set;
//   F (reaction)        the device is busy or in a delayed response (response
//                       codes 32 to 35).
// Which codes are warnings is the command's own list: codes of type 1 and 2
// warn, 0 is success, as is a listed code of type 0; a code the command does
// not list, or any code of a command the description does not describe, is an
// error. A reply that reports a communication error carries no response code
// or device status, so only A applies to it.
//
// Reaction 0 lets the send return to the method; any other value aborts the
// run. A send governed by an aborting class aborts (result 1); a send that
// failed (no reply, communication error, non-zero response code) or has
// device status bits within E's mask, and is not aborted, returns 2; any other
// send returns 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "refhost/device_link.h"

namespace gnx::refhost {

class RefKernel;

struct Reaction {
  std::int32_t mask = 0;
  std::int32_t reaction = 0;
};

// The set-ups of a run; the defaults hold until the method changes them.
struct ReactionTable {
  Reaction a{0x7F, 1};
  Reaction b{0xFF, 1};
  std::int32_t c = 0;
  std::int32_t d = 1;
  Reaction e{0x00, 0};
  std::int32_t f = 1;
};

enum class CodeKind { kSuccess, kWarning, kError, kBusy };

// The response codes of every described command: command number to (code to
// response-code type).
using CommandCodes = std::map<std::int32_t, std::map<std::int32_t, std::int32_t>>;

// Builds every registered command as the description defines it now.
CommandCodes DescribedCommandCodes(RefKernel& kernel);

// The description's text of `code` in the response-code list of the command
// named `command`, whole; empty when the list does not have it.
std::string DescribedResponseText(RefKernel& kernel, const std::string& command, std::uint8_t code);

// How `code` counts for `command` (see above).
CodeKind KindOf(const CommandCodes& codes, std::int32_t command, std::uint8_t code);

// The result of a send: 0 clean, 1 aborted, 2 failed but returned to the method.
namespace send_result {
inline constexpr std::int32_t kClean = 0;
inline constexpr std::int32_t kAborted = 1;
inline constexpr std::int32_t kReturned = 2;
}  // namespace send_result

// `kind` is how the outcome's response code counts (ignored without a reply
// or with a communication error).
std::int32_t Judge(const SendOutcome& outcome, CodeKind kind, const ReactionTable& table);

}  // namespace gnx::refhost
