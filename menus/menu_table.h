// The menus as data: one row per menu, one row per item, interpreted by one
// generic builder (menu_builder.h). Irregular menus have a named builder
// beside their table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/build_context.h"
#include "common/builders.h"
#include "host/item_ref.h"
#include "host/object.h"

namespace gnx::menus {

// The conditions a menu's content depends on, read from the current values
// when the menu is requested (menu_conditions.h says how each is read).
enum class When : std::uint8_t {
  kNever,
  kAlways,
  kWhgMode,                // parOperationMode = 1
  kLocked,                 // parOperationCode = 58214
  kServiceAccess,          // PrintActivate > 0, or a service code
  kExtendedServiceAccess,  // a service code or 46071
  kPrintLevel2,            // PrintActivate > 1
  kSimulationLocked,       // not user-unlocked, write-protected or WHG mode
};

class Conditions;

// An item the kernel resolves at the time of the request (an array element, a
// collection member): the resolved item's reference, or Nothing once the
// failure is in the error log.
using Resolver = host::Ptr<host::ItemRef> (*)(const common::BuildContext&, Conditions&);

struct Item {
  std::string_view name;
  std::int32_t kind = host::kind::kVariable;
  When readOnly = When::kNever;  // carries READ_ONLY while this holds
  When shown = When::kAlways;    // left out unless this holds
  Resolver resolve = nullptr;    // set for resolved items: `name` only documents the row
};

struct MenuRow {
  std::string_view name;
  std::optional<std::string_view> label;  // none: the host's label stays
  std::span<const Item> items;
  When allReadOnly = When::kNever;  // READ_ONLY for every item while this holds
};

inline constexpr std::optional<std::string_view> kNoLabel = std::nullopt;

// The tables, by area.
std::span<const MenuRow> OnlineMenus();    // the online tree and hart_specific
std::span<const MenuRow> OfflineMenus();   // the offline tree, CALIBRATION_OFFLINE apart
std::span<const MenuRow> FrameMenus();     // the menus the frame application asks for
std::span<const MenuRow> TransferMenus();  // UploadMenuDTM and LinMenu_00_00

// Menus whose items the table cannot express.
void AddIrregularOfflineMenus(common::BuilderSet& set);

}  // namespace gnx::menus
