// The values a user gives variables, checked against each variable as the
// component describes it at that moment: its type, its limits in the current
// unit, its enumeration entries, the length and characters of packed-ASCII
// text and calendar dates.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/var_value.h"
#include "refhost/ref_host.h"
#include "session/failure.h"
#include "session/host_session.h"

namespace gnx::tools {

// A value that does not fit its variable. what() is one line in plain words
// that begins with the variable's name; Reason() is that line without it,
// for a page that shows the variable by its label.
class ValueError : public Failure {
 public:
  ValueError(const std::string& name, const std::string& reason)
      : Failure(Outcome::kBadRequest, name + ": " + reason), reason_(reason) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// The value `text` gives the registered variable `name`, as its type takes it:
// - INTEGER, UNSIGNED_INTEGER and INDEX a whole number within the type's size,
//   its limits (in one of the ranges it defines) and its index values;
// - ENUMERATED a whole number that is one of the entries, or an entry's text
//   in `language` or English (letters A to Z in either case);
//   BIT_ENUMERATED a whole number made of the entries' bits;
// - FLOAT a finite decimal number that a 4-byte real carries, within limits;
// - PACKED_ASCII text of at most the type's size in characters, each one that
//   packed ASCII carries (blank to '_', no lower case);
// - DATE "YYYY-MM-DD", a calendar date in the years 1900 to 2155.
// A variable without a type takes a number, or else the text as it is.
// Throws ValueError; enumeration texts and units in its message are in
// `language`.
host::VarValue EditValue(refhost::RefHost& host, const std::string& name, const std::string& text,
                         const std::string& language);

// The type code the component gives the registered variable `name` now;
// nothing when it gives it no type.
std::optional<std::int32_t> TypeCode(refhost::RefHost& host, const std::string& name);

// Values checked one after another (the --set or --edit values of one run):
// each is checked with the values before it in place. What a check depends
// on (units, limits, the lock, the mode) is, with a session, read first from
// the device it talks to, once; without one, the host's own values stand.
// Neither the host's values nor the device change.
class ValueChecks {
 public:
  ValueChecks(refhost::RefHost& host, std::string language,
              refhost::HostSession* session = nullptr);

  // EditValue, then Keep.
  host::VarValue Edit(const std::string& name, const std::string& text);
  // What EditValue says against `text`; nothing when it fits.
  std::optional<std::string> Misfit(const std::string& name, const std::string& text);
  // `value` stands for `name` in the checks after this.
  void Keep(const std::string& name, const host::VarValue& value);
  // Without a session: where the values the host was not given come from
  // (the simulated transmitter of this process, read directly).
  using Source = std::function<std::optional<host::VarValue>(const std::string&)>;
  void ReadFrom(Source source) { source_ = std::move(source); }
  // Offline, with no device to read: what the host does not hold is taken as
  // a transmitter of this type holds it from the factory.
  void ReadFactoryDefaults();

 private:
  host::VarValue Check(const std::string& name, const std::string& text);

  refhost::RefHost& host_;
  std::string language_;
  refhost::HostSession* session_;
  // The value the checks see for `name`: kept, a length converted into a
  // unit kept in place of the device's, or the host's (or the source's).
  std::optional<host::VarValue> Seen(const std::string& name);
  // Without the values kept: what the host (or the source) holds.
  host::VarValue Held(const std::string& name);

  std::map<std::string, host::VarValue> kept_;
  Source source_;
  // Units kept in place of the device's whose change the device carries out
  // by converting what follows them: unit variable -> the code before.
  std::map<std::string, host::VarValue> unitsBefore_;
  std::map<std::string, std::string> unitOf_;  // follower -> unit variable
};

}  // namespace gnx::tools
