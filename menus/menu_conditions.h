// The conditions of one menu request. Each is evaluated at its first use and
// kept for the rest of the request, so a menu reads the values it depends on
// once, right before the first item that depends on them.
#pragma once

#include <array>
#include <optional>

#include "common/build_context.h"
#include "menus/menu_table.h"

namespace gnx::menus {

// Every comparison reads its variable afresh through the kernel
// (GetVariable(ItemRef(name, 0)).Value), and every comparison of a condition
// is made, in the order given, even when an earlier one already decides it.
//
//   WHG mode:                 parOperationMode = 1
//   locked:                   parOperationCode = 58214
//   service access:           PrintActivate > 0, or parOperationCode = 58214,
//                             473, 586 or 847
//   extended service access:  parOperationCode = 473, 586, 847, 46071 or 58214
//   print level 2:            PrintActivate > 1
//   simulation locked:        parOperationMode = 1 or write_protect > 0; or
//                             parOperationCode none of 658, 586, 473
class Conditions {
 public:
  explicit Conditions(const common::BuildContext& ctx) : ctx_(ctx) {}

  bool Holds(When when);

 private:
  bool Evaluate(When when) const;

  const common::BuildContext& ctx_;
  std::array<std::optional<bool>, 8> known_;
};

}  // namespace gnx::menus
