// The universal data of the transmitter as it leaves the factory.
#include "device/universal_data.h"

#include <array>

namespace gnx::device {
namespace {

using L = Length;

// clang-format off
constexpr std::array<UniversalRow, static_cast<std::size_t>(Universal::kCount)> kUniversalRows{{
    {"manufacturer_id", Enumerated(1), Number(93), L::kNone, {}},
    {"device_type", Enumerated(1), Number(74), L::kNone, {}},
    {"request_preambles", Unsigned(1), Number(5), L::kNone, {}},
    {"universal_revision", Unsigned(1), Number(5), L::kNone, {}},
    {"transmitter_revision", Unsigned(1), Number(5), L::kNone, {}},
    {"software_revision", Unsigned(1), Number(1), L::kNone, {}},
    {"hardware_revision", Unsigned(1), Number(1), L::kNone, {}},        // five bits on the wire
    {"physical_signaling_code", Enumerated(1), Number(0), L::kNone, {}}, // three bits on the wire
    {"device_flags", Unsigned(1), Number(0), L::kNone, {}},
    {"device_id", Unsigned(3), Number(0x012345), L::kNone, {}},
    {"polling_address", Unsigned(1), {}, L::kNone, "parCommAddress"},
    {"response_preambles", Unsigned(1), {}, L::kNone, "parPreambles"},
    {"burst_command_number", Enumerated(1), Number(1), L::kNone, {}},
    {"burst_mode_select", Enumerated(1), Number(0), L::kNone, {}},
    {"tag", PackedAscii(8), Text("SONDARO"), L::kNone, {}},
    {"message", PackedAscii(32), Text("RADAR LEVEL TRANSMITTER"), L::kNone, {}},
    {"descriptor", PackedAscii(16), Text("LEVEL TANK 1"), L::kNone, {}},
    {"date", Date(), Text("2024-01-15"), L::kNone, {}},
    {"final_assembly_number", Unsigned(3), Number(1001), L::kNone, {}},
    {"sensor_serial_number", Unsigned(3), Number(100001), L::kNone, {}},
    {"sensor_upper_limit", Float(), {}, L::kDistance, "parAbsMaxMessDist"},
    {"sensor_lower_limit", Float(), Number(0), L::kDistance, {}},
    {"sensor_minimum_span", Float(), Number(0.1), L::kDistance, {}},
    {"output_transfer_function", Enumerated(1), {}, L::kNone, "parLinearisation"},
    {"write_protect", Enumerated(1), Number(0), L::kNone, {}},
    {"private_label_distributor", Enumerated(1), Number(250), L::kNone, {}},
    {"dummy_float", Float(), Number(0), L::kNone, {}},
    {"percent_range", Float(), Number(60), L::kNone, {}},
    {"format", Unsigned(1), Number(3), L::kNone, {}},
    {"xmtr_specific_status_0", Unsigned(1), Number(0), L::kNone, {}},
    {"xmtr_specific_status_1", Unsigned(1), Number(0), L::kNone, {}},
    {"xmtr_specific_status_2", Unsigned(1), Number(0), L::kNone, {}},
    {"xmtr_specific_status_3", Unsigned(1), Number(0), L::kNone, {}},
    {"xmtr_specific_status_4", Unsigned(1), Number(0), L::kNone, {}},
    {"xmtr_specific_status_5", Unsigned(1), Number(0), L::kNone, {}},
}};
// clang-format on

}  // namespace

// The table is sized by Universal::kCount and its rows stand in enum order, so row i describes
// Universal(i). Rows that have a sharedWith name and no factory value (polling address, response
// preambles, sensor upper limit, output transfer function) name the parameter that holds that
// value.
std::span<const UniversalRow> UniversalRows() { return kUniversalRows; }

// A linear, exact, case-sensitive search. The position is cast back to Universal, which is right
// only because the rows follow the enum order.
std::optional<Universal> UniversalOfName(std::string_view name) {
  for (std::size_t i = 0; i < kUniversalRows.size(); ++i) {
    if (kUniversalRows[i].name == name) return static_cast<Universal>(i);
  }
  // Nothing for an unknown name, and this includes a parameter name such as "parCommAddress" that
  // appears only as sharedWith.
  return std::nullopt;
}

}  // namespace gnx::device
