// How a host shows a variable's value: its label, the text an enumeration
// gives the value, a real in the variable's display format, and the unit
// the unit relations (or a constant unit) give it. Texts stay whole
// (multilingual); reading them leaves the call trace untouched.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/var_value.h"
#include "refhost/ref_host.h"
#include "refhost/ref_variable.h"

namespace gnx::tools {

// The text of an enumeration value, read outside the call trace; empty when
// the variable has no entry for it.
std::string EnumText(const refhost::RefVariableDef& def, const host::VarValue& value);

// A real shown in the variable's display format when that is a plain
// floating-point conversion ("6.3f" and the like), else in shortest form.
std::string RealText(const refhost::RefVariableDef& def, double value);

class ValueTexts {
 public:
  // Reads the unit relations of the description once.
  explicit ValueTexts(refhost::RefHost& host);

  // The unit variable a unit relation gives `name`.
  std::optional<std::string> UnitVariable(const std::string& name) const;
  // The variable's label as the description gives it now, or its name.
  std::string Label(const std::string& name);
  // The value as shown: an enumeration's text, a real in its display
  // format, otherwise the value itself.
  std::string Shown(const std::string& name, const host::VarValue& value);
  // The unit the value is shown in now; empty when it has none.
  std::string Unit(const std::string& name);
  // The texts of the bits of a bit-enumerated variable set in `value`.
  std::vector<std::string> BitTexts(const std::string& name, std::int64_t value);

 private:
  std::shared_ptr<refhost::RefVariableDef> Definition(const std::string& name);

  refhost::RefHost& host_;
  std::map<std::string, std::string> unitOf_;
};

}  // namespace gnx::tools
