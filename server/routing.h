// Exact-name lookup in the registries: a name routes to an item only when it
// is registered with that kind, byte for byte (no case folding, no trimming).
#pragma once

#include <cstdint>
#include <string>

namespace gnx::server {

// True when `name` is registered with the item kind code `kind`. The unit and
// refresh relations are separate kinds although they share one registry list.
bool IsRegistered(std::int32_t kind, const std::string& name);

}  // namespace gnx::server
