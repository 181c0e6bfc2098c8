#include "views/compare_json.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "common/multilingual.h"
#include "common/unlock_codes.h"
#include "link/device_wire.h"
#include "refhost/host_words.h"
#include "session/file_value.h"
#include "session/host_session.h"
#include "session/offline_units.h"
#include "session/value_text.h"

namespace gnx::tools {

namespace {

// One side of the comparison: its values by name and how its host shows them.
class Side {
 public:
  Side(const DataSet& set, refhost::RefHost& host) : set_(set), host_(host) {
    LoadDataSet(host, set, "en");
    refhost::CallTrace::Suspension quiet(*host.trace);
    texts_.emplace(host);
    for (const auto& v : set.values) values_.emplace(v.name, v.value);
  }

  const host::VarValue* Find(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
  }

  Json Value(const std::string& name) {
    const auto* v = Find(name);
    if (v == nullptr) return nullptr;
    refhost::CallTrace::Suspension quiet(*host_.trace);
    Json j{{"value", FileValue(*v)}, {"shown", texts_->Shown(name, *v)}};
    if (auto unit = texts_->Unit(name); !unit.empty()) j["unit"] = unit;
    return j;
  }

  // The unit `name` is shown in, in English; empty when it has none.
  std::string UnitSymbol(const std::string& name) {
    refhost::CallTrace::Suspension quiet(*host_.trace);
    return common::SegmentFor(texts_->Unit(name), "en");
  }

  // A number as this side shows `name`.
  std::string Shown(const std::string& name, double value) {
    refhost::CallTrace::Suspension quiet(*host_.trace);
    return texts_->Shown(name, host::VarValue(value));
  }

  std::string Label(const std::string& name) {
    refhost::CallTrace::Suspension quiet(*host_.trace);
    return texts_->Label(name);
  }

  Json About() const {
    Json j{{"source", set_.path}};
    if (set_.document.contains("made")) j["made"] = set_.document["made"];
    if (set_.document.contains("device")) j["device"] = set_.document["device"];
    return j;
  }

 private:
  const DataSet& set_;
  refhost::RefHost& host_;
  std::optional<ValueTexts> texts_;
  std::map<std::string, host::VarValue> values_;
};

// A variable the highest unlock code makes writable: a setting, not a
// reading.
bool IsSetting(refhost::HostSession& settings, const std::string& name) {
  return settings.Writable(name, host::VarValue(std::int64_t{common::unlock_code::kDebug}));
}

// Two amounts in base units that 4-byte reals cannot tell apart: a few
// steps of their rounding.
bool Close(double a, double b) {
  return std::fabs(a - b) <= 4 * FLT_EPSILON * std::max(std::fabs(a), std::fabs(b));
}

// The sets hold the same for `name`. A number that follows a unit this host
// can convert is compared in one unit: the same within the rounding of
// 4-byte reals, or, where the units differ, when one side converted into the
// other's unit shows exactly as the other side does. Anything else is the
// same only bit for bit and in the same unit.
bool Same(Side& a, Side& b, const std::string& name, const host::VarValue& x,
          const host::VarValue& y) {
  const auto unit_a = a.UnitSymbol(name);
  const auto unit_b = b.UnitSymbol(name);
  if (unit_a == unit_b && SameValue(x, y)) return true;
  const auto scale_a = refhost::ScaleOfSymbol(unit_a);
  const auto scale_b = refhost::ScaleOfSymbol(unit_b);
  if (!scale_a || !scale_b || x.IsText() || y.IsText()) return false;
  const auto x_in_b = refhost::Converted(x.AsNumber(), *scale_a, *scale_b);
  const auto y_in_a = refhost::Converted(y.AsNumber(), *scale_b, *scale_a);
  if (!x_in_b || !y_in_a) return false;
  if (Close(*x_in_b, y.AsNumber())) return true;
  return unit_a != unit_b && (b.Shown(name, *x_in_b) == b.Shown(name, y.AsNumber()) ||
                              a.Shown(name, *y_in_a) == a.Shown(name, x.AsNumber()));
}

}  // namespace

Json CompareDataSets(const DataSet& a, refhost::RefHost& host_a, const DataSet& b,
                     refhost::RefHost& host_b, refhost::RefHost& settings, bool all) {
  Side first(a, host_a), second(b, host_b);
  refhost::HostSession writable(settings, NoDevice());
  std::vector<std::string> names;
  for (const auto& v : a.values) names.push_back(v.name);
  for (const auto& v : b.values) {
    if (first.Find(v.name) == nullptr) names.push_back(v.name);
  }
  Json differences = Json::array();
  Json readings = Json::array();
  for (const auto& name : names) {
    const auto* x = first.Find(name);
    const auto* y = second.Find(name);
    if (x != nullptr && y != nullptr && Same(first, second, name, *x, *y)) continue;
    Json d{{"variable", name},
           {"label", (x != nullptr ? first : second).Label(name)},
           {"a", first.Value(name)},
           {"b", second.Value(name)}};
    (all || IsSetting(writable, name) ? differences : readings).push_back(std::move(d));
  }
  Json j;
  j["a"] = first.About();
  j["b"] = second.About();
  j["compared"] = names.size();
  j["equal"] = differences.empty();
  j["differences"] = std::move(differences);
  j["readings"] = std::move(readings);
  return j;
}

void PrintComparison(std::ostream& out, const Json& comparison, const std::string& language) {
  using refhost::Word;
  const auto in = [&language](const Json& j, const char* key) {
    return j.contains(key) ? common::SegmentFor(j[key].get<std::string>(), language)
                           : std::string();
  };
  for (const char* side : {"a", "b"}) {
    const auto& s = comparison[side];
    out << (side[0] == 'a' ? "A: " : "B: ") << s["source"].get<std::string>();
    if (s.contains("made")) out << " (" << s["made"].get<std::string>() << ")";
    out << '\n';
  }
  const auto shown = [&](const Json& v) {
    if (v.is_null()) return refhost::Say(Word::kNotInSet, language);
    const auto unit = in(v, "unit");
    return in(v, "shown") + (unit.empty() ? "" : " " + unit);
  };
  const auto list = [&](const Json& differences) {
    for (const auto& d : differences) {
      out << "  " << in(d, "label") << " (" << d["variable"].get<std::string>()
          << "): " << shown(d["a"]) << " | " << shown(d["b"]) << '\n';
    }
  };
  list(comparison["differences"]);
  if (!comparison["readings"].empty()) {
    out << refhost::Say(Word::kReadings, language) << '\n';
    list(comparison["readings"]);
  }
  const auto count = comparison["differences"].size();
  out << (count == 0 ? refhost::Say(Word::kNoDifferences, language)
                     : refhost::Say(Word::kDifferences, language, {std::to_string(count)}))
      << '\n';
}

}  // namespace gnx::tools
