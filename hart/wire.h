// The wire to a device: a request frame in, the reply frame out (empty when
// nothing came back), and what a link knows of why no device answered.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gnx::hart {

using Wire = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

// Beyond silence: a HART-IP server that refused the session (`status`;
// kServerBusy when all its sessions are in use), at `where`.
struct LinkTrouble {
  enum class Kind { kNone, kServerBusy, kSessionRefused };
  Kind kind = Kind::kNone;
  std::string where;
  std::uint8_t status = 0;
};

}  // namespace gnx::hart
