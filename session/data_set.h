// Data sets: what a host knows of one device, kept in a file to be loaded,
// edited offline, compared and downloaded later. One JSON object:
//
//   {"format": "ddhost data set", "formatVersion": 1,
//    "description": {"manufacturer": 93, "deviceType": 74, "deviceRevision": 5,
//                    "component": "1.4.188.39"},
//    "device": {"longAddress": "1D4A012345", "deviceId": 74565, "tag": "...",
//               "serialNumber": "A1000001"},   (from a device: what was read)
//    "made": "2026-12-13T17:30:00Z",
//    "values": [{"name": "parEmptyCalibration", "value": 12.5, "unit": "m"}, ...],
//    "table": {"levelUnit": "m", "volumeUnit": "%",
//              "points": [{"level": 0.0, "volume": 0.0}, ... 32 points]}}
//
// "values" holds every variable of the upload menu the host holds (read from
// the device, loaded or edited), in menu order, the linearisation table's
// points excepted: they are "table". Values keep their kind and bits (see
// file_value.h); "unit" is the unit the value was shown in, for people (it
// follows from the unit variables in the set and is not read back).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/var_value.h"
#include "refhost/ref_host.h"
#include "session/edit_value.h"
#include "session/json.h"

namespace gnx::tools {

inline constexpr const char* kDataSetFormat = "ddhost data set";
inline constexpr int kDataSetVersion = 1;
// The largest data-set file read: a data set of this description takes a
// few tens of kB.
inline constexpr std::size_t kDataSetLimit = 1024 * 1024;

// The data set of what `host` holds: `variables` are the upload menu's
// variables in order, `held` says which of them the host holds; `device` is
// the device's identity, when known.
Json MakeDataSet(refhost::RefHost& host, const std::vector<std::string>& variables,
                 const std::function<bool(const std::string&)>& held,
                 const std::optional<Json>& device);
// The units of the linearisation table's columns as `held` says the host
// holds them (each the text of its unit variable's value, a whole
// multilingual text); empty where the unit variable is not held.
struct TableUnits {
  std::string level, volume;
};
TableUnits HeldTableUnits(refhost::RefHost& host,
                          const std::function<bool(const std::string&)>& held);
// The device's long address as 10 hexadecimal digits (the low six bits of
// the manufacturer id, the device type, the three bytes of the device id),
// from the host's values.
std::string LongAddress(refhost::RefHost& host);
// The identity of the device the host is connected to, from the values it
// read of it (those `held` says it holds): long address, tag, device id and
// serial numbers.
Json DeviceIdentity(refhost::RefHost& host, const std::function<bool(const std::string&)>& held);

// One value of a data set as it was read from its file.
struct DataSetValue {
  std::string name;
  host::VarValue value;
};

struct DataSet {
  std::string path;
  Json document;
  std::vector<DataSetValue> values;  // the table's points included, X then Y
};

// Reads and checks a data-set file ("-": standard input; see ReadFormatFile):
// its format and version, that it is of this device type and revision, that
// it has no key this version does not know, that every entry names a
// variable the description has and carries a value. Throws FileError in one
// line.
DataSet ReadDataSet(refhost::RefHost& host, const std::string& path);
// The same checks of a data set at hand; `source` names it in messages.
DataSet TakeDataSet(refhost::RefHost& host, Json document, const std::string& source);

// A value that does not fit its variable: the variable and what is wrong.
struct Misfit {
  std::string name;
  std::string why;
  bool taken = true;  // false: of the wrong kind, not put into the host
};

// Puts the set's values into the host (each whole, as it was kept) and
// checks each against its variable with all of them in place (type,
// enumeration, limits in the units of the set). A value of the wrong kind is
// not put in (the host keeps its own); every misfit is returned in set order.
std::vector<Misfit> LoadDataSet(refhost::RefHost& host, const DataSet& set,
                                const std::string& language);

// The names of the 32 points' levels (X) and volumes (Y).
const std::vector<std::string>& TableLevelNames();
const std::vector<std::string>& TableVolumeNames();

}  // namespace gnx::tools
