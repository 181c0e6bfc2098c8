/*
 * Writes and reads data-set documents for the description this host carries. MakeDataSet collects
 * the held upload-menu variables, setting the table points aside, and adds a "table" of
 * level/volume pairs with their units only when every point is held. ReadDataSet parses a file and
 * TakeDataSet checks its keys, its description and its entries, flattening the table into values
 * as all levels then all volumes. LoadDataSet then puts every value of the right kind into the
 * kernel before it checks any, so each check sees the whole set in place. Host work runs under a
 * suspension of the call trace.
 */
#include "session/data_set.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

#include "common/multilingual.h"
#include "server/kernel_information.h"
#include "session/description_profile.h"
#include "session/file_value.h"
#include "session/strict_json.h"
#include "session/value_text.h"
#include "session/whole_file.h"

namespace gnx::tools {

namespace {

// The description this host carries: the maker, the device type and the
// device revision a data set must have been made for, and its table.
constexpr const refhost::DescriptionProfile& kProfile = refhost::kDescription;
constexpr std::int64_t kManufacturer = kProfile.device.manufacturer;
constexpr std::int64_t kDeviceType = kProfile.device.deviceType;
constexpr std::int64_t kDeviceRevision = kProfile.device.deviceRevision;
constexpr std::size_t kTablePoints = kProfile.tablePoints;
constexpr const char* kDataSetWhat = "data set";

// Names stem followed by 0 to kTablePoints - 1; for example, with 32 points the stem "X_" gives
// "X_0" through "X_31".
std::vector<std::string> Numbered(const char* stem) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < kTablePoints; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Strips only spaces, not tabs or newlines, at both ends; an all-space text comes back empty.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The current time as UTC with whole seconds and a trailing Z; its 20 characters fit the 32-byte
// buffer.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The "description" object a made set carries: the profile's three identity numbers and the local
// component version with its spaces trimmed.
Json Description() {
  return {{"manufacturer", kManufacturer},
          {"deviceType", kDeviceType},
          {"deviceRevision", kDeviceRevision},
          {"component", Trimmed(server::KernelInformation("").GetLocalVersion())}};
}

}  // namespace

// Gives two hex digits for the manufacturer masked to six bits, two for the device type and six
// for the device id. For example, manufacturer 0x41, type 0x0A and id 0x12 give "010A000012". The
// ten digits and the terminator fit the 16-byte buffer.
std::string LongAddress(refhost::RefHost& host) {
  auto& kernel = *host.kernel;
  char address[16];
  std::snprintf(address, sizeof address, "%02llX%02llX%06llX",
                static_cast<unsigned long long>(kernel.Value("manufacturer_id").AsInteger() & 0x3F),
                static_cast<unsigned long long>(kernel.Value("device_type").AsInteger() & 0xFF),
                static_cast<unsigned long long>(kernel.Value("device_id").AsInteger() & 0xFFFFFF));
  return address;
}

Json DeviceIdentity(refhost::RefHost& host, const std::function<bool(const std::string&)>& held) {
  auto& kernel = *host.kernel;
  Json j{{"longAddress", LongAddress(host)},
         {"deviceId", kernel.Value("device_id").AsInteger() & 0xFFFFFF}};
  // What the host read of the device, under the names a person looks for.
  const std::pair<const char*, const char*> fields[] = {
      {"tag", "tag"},
      {"finalAssemblyNumber", "final_assembly_number"},
      {"sensorSerialNumber", "sensor_serial_number"},
      {"serialNumber", kProfile.serialNumber}};
  // Only held variables are written, so a serial number that was never read has no key at all;
  // longAddress and deviceId are always present.
  for (const auto& [key, variable] : fields) {
    if (held(variable)) j[key] = FileValue(kernel.Value(variable));
  }
  return j;
}

namespace {

// Units are written to the file for people, so only the English segment of the multilingual text
// is kept.
std::string English(const std::string& text) { return common::SegmentFor(text, "en"); }

bool IsTablePoint(const std::string& name) {
  // The set is built once on first use from both name lists, and every later lookup is a set
  // search.
  static const std::set<std::string> points = [] {
    std::set<std::string> s(TableLevelNames().begin(), TableLevelNames().end());
    s.insert(TableVolumeNames().begin(), TableVolumeNames().end());
    return s;
  }();
  return points.count(name) != 0;
}

FileError Bad(const std::string& path, const std::string& why) {
  return FileError("'" + path + "' is not a usable " + std::string(kDataSetWhat) + ": " + why);
}

// The description the set was made for must be this one.
void CheckDescription(const std::string& path, const Json& j) {
  // A missing or non-object description, or a field that is not an integer, counts as lacking; a
  // real such as 74.0 fails is_number_integer.
  const Json& d = j.contains("description") ? j["description"] : Json();
  const auto field = [&d](const char* name) -> std::optional<std::int64_t> {
    if (!d.is_object() || !d.contains(name) || !d[name].is_number_integer()) return std::nullopt;
    return d[name].get<std::int64_t>();
  };
  const auto maker = field("manufacturer");
  const auto type = field("deviceType");
  const auto revision = field("deviceRevision");
  if (!maker || !type || !revision) {
    throw Bad(path, "its \"description\" lacks manufacturer, deviceType or deviceRevision");
  }
  // Maker and type are checked before the revision, so a different device type is reported as such
  // and not as a revision mismatch.
  if (*maker != kManufacturer || *type != kDeviceType) {
    throw FileError("'" + path + "' is a data set of another device type (manufacturer " +
                    std::to_string(*maker) + ", device type " + std::to_string(*type) +
                    "); this description is manufacturer " + std::to_string(kManufacturer) +
                    ", device type " + std::to_string(kDeviceType));
  }
  if (*revision != kDeviceRevision) {
    throw FileError("'" + path + "' is a data set of device revision " + std::to_string(*revision) +
                    "; this description is device revision " + std::to_string(kDeviceRevision));
  }
}

// The kind of value a variable holds, by its type.
enum class Kind { kAny, kInteger, kReal, kText };

// A variable without a type code takes any value as given. Floats are real, packed ASCII and dates
// are text, and every other code is a whole number.
Kind KindOf(refhost::RefHost& host, const std::string& name) {
  const auto code = TypeCode(host, name);
  if (!code) return Kind::kAny;
  switch (*code) {
    case host::type_code::kFloat:
      return Kind::kReal;
    case host::type_code::kPackedAscii:
    case host::type_code::kDate:
      return Kind::kText;
    default:
      return Kind::kInteger;
  }
}

// `value` as a value of `kind`; nothing when it is not one.
std::optional<host::VarValue> OfKind(const host::VarValue& value, Kind kind) {
  switch (kind) {
    case Kind::kAny:
      return value;
    case Kind::kText:
      if (value.IsText()) return value;
      return std::nullopt;
    case Kind::kReal:
      // Any value that is not text is converted through AsNumber, so an integer entry loads as a
      // real.
      if (value.IsText()) return std::nullopt;
      return host::VarValue(value.AsNumber());
    case Kind::kInteger:
      if (value.IsInteger()) return value;
      // A real counts as a whole number only if it is finite, has no fraction and is below 9.2e18
      // in size, which is inside the int64 range. So 12.0 passes, while 12.5, infinity and 1e19
      // fail.
      if (value.IsReal() && std::isfinite(value.AsNumber()) &&
          value.AsNumber() == std::trunc(value.AsNumber()) &&
          std::fabs(value.AsNumber()) < 9.2e18) {
        return host::VarValue(value.AsInteger());
      }
      return std::nullopt;
  }
  // Reached only for a value outside the enum's four kinds.
  return std::nullopt;
}

const char* KindWords(Kind kind) {
  switch (kind) {
    case Kind::kInteger:
      return "a whole number";
    case Kind::kReal:
      return "a number";
    case Kind::kText:
      return "text";
    case Kind::kAny:
      break;
  }
  return "a value";
}

// One entry {"name", "value"} of the set; throws when it is not one.
DataSetValue Entry(refhost::RefHost& host, const std::string& path, const Json& e,
                   const std::string& where) {
  // The shape is checked first; keys other than name, value and unit are refused next.
  if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("value")) {
    throw Bad(path, where + " is not an object with \"name\" and \"value\"");
  }
  RefuseUnknownKeys(e, {"name", "value", "unit"}, path, where);
  const auto name = e["name"].get<std::string>();
  // A name the description has no variable of stops the whole read; it is not skipped.
  if (!host.kernel->IsRegistered(name, host::kind::kVariable)) {
    throw Bad(path, where + " names '" + name + "', which this description has no variable of");
  }
  // "unit" is accepted in the file but never read back; only the value is taken.
  const auto value = FromFileValue(e["value"]);
  if (!value) throw Bad(path, "the value of '" + name + "' is not a number or a text");
  return {name, *value};
}

}  // namespace

const std::vector<std::string>& TableLevelNames() {
  // Built once and kept, so callers may hold the returned reference.
  static const auto names = Numbered(kProfile.tableLevelStem);
  return names;
}

const std::vector<std::string>& TableVolumeNames() {
  static const auto names = Numbered(kProfile.tableVolumeStem);
  return names;
}

TableUnits HeldTableUnits(refhost::RefHost& host,
                          const std::function<bool(const std::string&)>& held) {
  refhost::CallTrace::Suspension quiet(*host.trace);
  ValueTexts texts(host);
  const auto unit = [&](const char* variable) {
    // A unit variable that is not held yields empty, never the host's current value.
    return held(variable) ? texts.Shown(variable, host.kernel->Value(variable)) : std::string();
  };
  return {unit(kProfile.tableLevelUnit), unit(kProfile.tableVolumeUnit)};
}

Json MakeDataSet(refhost::RefHost& host, const std::vector<std::string>& variables,
                 const std::function<bool(const std::string&)>& held,
                 const std::optional<Json>& device) {
  refhost::CallTrace::Suspension quiet(*host.trace);
  ValueTexts texts(host);
  Json j;
  j["format"] = kDataSetFormat;
  j["formatVersion"] = kDataSetVersion;
  j["description"] = Description();
  if (device) j["device"] = *device;
  j["made"] = UtcNow();
  Json values = Json::array();
  for (const auto& name : variables) {
    // Table points are left out here because they go to "table"; a variable that is not held is
    // left out entirely.
    if (IsTablePoint(name) || !held(name)) continue;
    Json v{{"name", name}, {"value", FileValue(host.kernel->Value(name))}};
    if (auto unit = English(texts.Unit(name)); !unit.empty()) v["unit"] = unit;
    values.push_back(std::move(v));
  }
  j["values"] = std::move(values);
  const auto& levels = TableLevelNames();
  const auto& volumes = TableVolumeNames();
  // The table is written only when every point of both columns is held; one missing point drops
  // the whole table, while "values" stays.
  const bool table = std::all_of(levels.begin(), levels.end(), held) &&
                     std::all_of(volumes.begin(), volumes.end(), held);
  if (table) {
    Json points = Json::array();
    for (std::size_t i = 0; i < kTablePoints; ++i) {
      points.push_back({{"level", FileValue(host.kernel->Value(levels[i]))},
                        {"volume", FileValue(host.kernel->Value(volumes[i]))}});
    }
    const auto units = HeldTableUnits(host, held);
    j["table"] = {{"levelUnit", English(units.level)},
                  {"volumeUnit", English(units.volume)},
                  {"points", std::move(points)}};
  }
  return j;
}

DataSet ReadDataSet(refhost::RefHost& host, const std::string& path) {
  return TakeDataSet(
      host, ReadFormatFile(path, kDataSetWhat, kDataSetFormat, kDataSetVersion, kDataSetLimit),
      path);
}

DataSet TakeDataSet(refhost::RefHost& host, Json document, const std::string& path) {
  refhost::CallTrace::Suspension quiet(*host.trace);
  // The document is moved into the set and j refers to the set's copy, so every check reads what
  // is kept.
  DataSet set{path, std::move(document), {}};
  const Json& j = set.document;
  RefuseUnknownKeys(j,
                    {"format", "formatVersion", "description", "device", "made", "values", "table"},
                    path, "the top level");
  // CheckDescription runs before the description's own keys are checked, so that check always sees
  // an object with the three identity fields.
  CheckDescription(path, j);
  RefuseUnknownKeys(j["description"], {"manufacturer", "deviceType", "deviceRevision", "component"},
                    path, "\"description\"");
  if (!j.contains("values") || !j["values"].is_array()) {
    throw Bad(path, "it has no \"values\" list");
  }
  // A duplicate is refused on its second appearance; for example, "a" given as values 2 and 5
  // throws at value 5.
  std::set<std::string> seen;
  for (std::size_t i = 0; i < j["values"].size(); ++i) {
    auto entry = Entry(host, path, j["values"][i], "value " + std::to_string(i + 1));
    if (!seen.insert(entry.name).second) throw Bad(path, "'" + entry.name + "' is given twice");
    set.values.push_back(std::move(entry));
  }
  if (j.contains("table")) {
    const Json& points =
        j["table"].is_object() && j["table"].contains("points") ? j["table"]["points"] : Json();
    // Exactly kTablePoints points are required; for example, 31 of 32 is refused.
    if (!points.is_array() || points.size() != kTablePoints) {
      throw Bad(path,
                "its \"table\" does not have " + std::to_string(kTablePoints) + " \"points\"");
    }
    // This runs only after the shape check, so "table" is known to be an object.
    RefuseUnknownKeys(j["table"], {"levelUnit", "volumeUnit", "points"}, path, "\"table\"");
    std::vector<DataSetValue> volumes;
    // Levels are appended to values as they are read, while volumes wait in their own list and
    // follow after the loop, giving all X then all Y.
    for (std::size_t i = 0; i < kTablePoints; ++i) {
      const Json& p = points[i];
      RefuseUnknownKeys(p, {"level", "volume"}, path, "table point " + std::to_string(i + 1));
      const auto level =
          p.is_object() && p.contains("level") ? FromFileValue(p["level"]) : std::nullopt;
      const auto volume =
          p.is_object() && p.contains("volume") ? FromFileValue(p["volume"]) : std::nullopt;
      if (!level || !volume) {
        throw Bad(path, "table point " + std::to_string(i + 1) + " lacks a level or a volume");
      }
      set.values.push_back({TableLevelNames()[i], *level});
      volumes.push_back({TableVolumeNames()[i], *volume});
    }
    set.values.insert(set.values.end(), volumes.begin(), volumes.end());
  }
  return set;
}

std::vector<Misfit> LoadDataSet(refhost::RefHost& host, const DataSet& set,
                                const std::string& language) {
  refhost::CallTrace::Suspension quiet(*host.trace);
  // Holds the refused names with their messages; TakeDataSet already made each name unique.
  std::map<std::string, std::string> wrong_kind;
  for (const auto& v : set.values) {
    const Kind kind = KindOf(host, v.name);
    // Every value of the right kind is set, in set order, before any check runs; a value of the
    // wrong kind leaves the host's own in place.
    if (const auto value = OfKind(v.value, kind)) {
      host.kernel->SetValue(v.name, *value);
    } else {
      wrong_kind[v.name] = v.name + ": the data set gives " + FileValue(v.value).dump() +
                           ", which is not " + KindWords(kind);
    }
  }
  // Each value checked with every value of the set in place.
  ValueChecks checks(host, language);
  // The checks are built only after every value is in the host.
  checks.ReadFactoryDefaults();
  for (const auto& v : set.values) {
    // Refused values are not kept in the checks, because the host kept its own for them.
    if (!wrong_kind.count(v.name)) checks.Keep(v.name, host.kernel->Value(v.name));
  }
  std::vector<Misfit> misfits;
  // Misfits come in set order. Wrong-kind ones are marked as not taken; the others were put in and
  // only failed their check.
  for (const auto& v : set.values) {
    if (auto wrong = wrong_kind.find(v.name); wrong != wrong_kind.end()) {
      misfits.push_back({v.name, wrong->second, false});
    } else if (auto why = checks.Misfit(v.name, host.kernel->Value(v.name).AsText())) {
      misfits.push_back({v.name, *why});
    }
  }
  return misfits;
}

}  // namespace gnx::tools
