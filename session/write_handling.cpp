/*
 * Reads the variable's WRITE handling flag; an absent entry counts as writable.
 */
#include "session/write_handling.h"

#include "host/variable_def.h"

namespace gnx::refhost {

bool WriteHandled(const RefVariableDef& def) {
  const auto write = def.handling.find(host::handling::kWrite);
  return write == def.handling.end() || write->second;
}

}  // namespace gnx::refhost
