// Which unit variable gives each variable its unit, from the description's
// unit relations.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "refhost/ref_host.h"

namespace gnx::tools {

class Units {
 public:
  // Computes every unit relation the component registers.
  explicit Units(refhost::RefHost& host);
  // The unit variable of `name`; nothing when no unit relation names it.
  std::optional<std::string> UnitVariable(const std::string& name) const;

 private:
  std::map<std::string, std::string> unitOf_;
};

}  // namespace gnx::tools
