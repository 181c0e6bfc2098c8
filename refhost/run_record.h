// The record of one method run as the reference host saw it: every built-in
// call with its arguments and result, the values made permanent, the abort
// methods that ran and whether the run was aborted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/var_value.h"

namespace gnx::refhost {

// A host object passed to or returned by a built-in, as it stands when the
// call returns (the status bytes show what the send filled in).
struct ObjectArg {
  std::string cls;                                 // "StatusBytes", "Collection", "RefList"
  std::optional<std::int32_t> count;               // items of a list or collection
  std::optional<std::vector<std::uint8_t>> bytes;  // the bytes of status bytes

  bool operator==(const ObjectArg&) const = default;
};

// An argument or result: none (a member returning nothing, or Nothing passed),
// a flag, a name or number, or a host object.
using CallValue = std::variant<std::monostate, bool, host::VarValue, ObjectArg>;

struct BuiltinCall {
  std::string method;  // the run the call belongs to
  std::string fn;
  std::vector<CallValue> args;
  CallValue result;
};

struct RunRecord {
  // Every built-in call in order, of the run and of the runs nested in it.
  std::vector<BuiltinCall> calls;
  // Values made permanent by SaveValues, in the order they were first saved;
  // a value saved again replaces the earlier one in place.
  std::vector<std::pair<std::string, host::VarValue>> saved;
  // The runs that started while the main run was aborted, in order.
  std::vector<std::string> abortMethods;
  // The main run's abort flag at its end.
  bool aborted = false;
};

// "Fn(args) -> result" (without " -> result" for members returning nothing):
// texts quoted, objects as Class[bytes] or Class(count).
std::string CallText(const BuiltinCall& call);
std::string ValueText(const CallValue& value);

}  // namespace gnx::refhost
