// The link from the host to a device: what a method's send goes through. The
// built-ins hand each send to a DeviceLink; a scripted stand-in answers in
// tests and in ddhost, a HART master talking frames to a transmitter answers
// the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/var_value.h"

namespace gnx::refhost {

// What one send came back with.
struct SendOutcome {
  bool replied = true;          // false: no answer at all (connection broken, device gone)
  std::uint8_t commStatus = 0;  // bit 7 set: the device reported a communication error
  std::uint8_t responseCode = 0;
  std::uint8_t deviceStatus = 0;

  bool operator==(const SendOutcome&) const = default;
};

// The values a send reads its request from and stores its reply into.
class SendValues {
 public:
  virtual ~SendValues() = default;
  // The value the method run sees now: its own pending assignment, else the
  // host's current value. Throws HostError for a name that is no variable.
  virtual host::VarValue Get(const std::string& name) = 0;
  // A reply value: it becomes the host's current value (and replaces a
  // pending assignment of the same variable in the run).
  virtual void Store(const std::string& name, const host::VarValue& value) = 0;
  // The run's own pending assignment of `name`, if it has one: command
  // definitions computed for the send see it in place of the current value.
  virtual std::optional<host::VarValue> Pending(const std::string& name) = 0;
};

class DeviceLink {
 public:
  virtual ~DeviceLink() = default;
  // One command with the device. `transaction` is empty when the method named
  // none (SendCommand, SendWithStatus): the link picks the command's default.
  virtual SendOutcome Send(std::int32_t command, std::optional<std::int32_t> transaction,
                           SendValues& values) = 0;
};

}  // namespace gnx::refhost
