// The state of the simulated transmitter: every value in the unit the device
// keeps it in, the linearisation table, the lock, the current output and the
// status. The command handlers read and change it; copying it copies the
// device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/parameter_table.h"
#include "device/universal_data.h"
#include "hart/data_value.h"

namespace gnx::device {

// Where one value lives: the parameters in table order, then the universal
// data, then the X and then the Y values of the 32 table points.
using Slot = std::size_t;

inline constexpr std::size_t kTablePoints = 32;

class DeviceState {
 public:
  // As the device leaves the factory.
  DeviceState();

  // The slot of a value by the name of its variable (a name shared by a
  // universal value and a parameter leads to the parameter).
  static std::optional<Slot> Find(std::string_view name);
  static Slot Of(Universal u);
  static Slot OfRow(std::size_t row) { return row; }
  static Slot TableX(std::size_t point);
  static Slot TableY(std::size_t point);
  static std::string NameOf(Slot slot);
  static WireType WireOf(Slot slot);
  // Every slot with a name of its own, in parameter-index order (table points
  // at their indices), then the universal data.
  static std::vector<std::pair<std::string, Slot>> Named();

  // The value as the device shows it: lengths in the current units.
  hart::DataValue Shown(Slot slot) const;
  // Stores a value given as shown (lengths converted back). The caller has
  // checked that it is of the slot's kind.
  void SetShown(Slot slot, const hart::DataValue& value);
  // True when `value` is of the kind the slot holds (a number for numbers,
  // an integral one for integers, text for texts, a well-formed date).
  static bool Fits(Slot slot, const hart::DataValue& value);
  // Every slot as the device keeps it (lengths in its base unit), in slot
  // order; what a copy of the device's memory holds.
  const std::vector<hart::DataValue>& Stored() const { return values_; }
  // Puts back values taken with Stored(); false (and nothing changed) when
  // their number or a kind does not match the slots.
  bool Restore(const std::vector<hart::DataValue>& stored);
  static std::size_t Slots();

  // Parameters and universal values by index or name, as shown.
  std::int64_t Int(std::uint16_t index) const;
  double Real(std::uint16_t index) const;
  hart::DataValue Get(Universal u) const { return Shown(Of(u)); }
  void Set(Universal u, const hart::DataValue& value) { SetShown(Of(u), value); }
  void SetParameter(std::uint16_t index, const hart::DataValue& value);

  // A limit of a parameter as shown in the current units; nothing for none.
  std::optional<double> ShownLimit(const Limit& limit) const;

  // The lock: the current unlock code decides who may write.
  bool UserUnlocked() const;     // 658, 586, 473
  bool ServiceUnlocked() const;  // 586, 473
  bool DebugUnlocked() const;    // 473
  bool Whg() const;              // overspill protection (WHG) mode
  bool Multidrop() const;        // a polling address other than 0

  // Fixed-current mode entered with command 40.
  bool fixedCurrent = false;
  double fixedCurrentMa = 4;
  bool configChanged = false;
  // Replies that still carry the cold-start bit.
  int coldStartReplies = 0;

  // The loop current as it is now: the fixed value in fixed-current mode,
  // 4 mA in multidrop, else the measured output.
  double LoopCurrent() const;
  // The device status byte as the next reply carries it.
  std::uint8_t StatusByte() const;

 private:
  std::vector<hart::DataValue> values_;
};

}  // namespace gnx::device
