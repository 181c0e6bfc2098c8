#include "session/comparison.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <optional>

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
  Side(const DataSet& set, refhost::RefHost& host) : host_(host) {
    LoadDataSet(host, set, "en");
    refhost::CallTrace::Suspension quiet(*host.trace);
    texts_.emplace(host);
    for (const auto& v : set.values) values_.emplace(v.name, v.value);
  }

  const host::VarValue* Find(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
  }

  std::optional<ShownValue> Value(const std::string& name) {
    const auto* v = Find(name);
    if (v == nullptr) return std::nullopt;
    refhost::CallTrace::Suspension quiet(*host_.trace);
    return ShownValue{*v, texts_->Shown(name, *v), texts_->Unit(name)};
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

 private:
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

ComparisonReport CompareDataSets(const DataSet& a, refhost::RefHost& host_a, const DataSet& b,
                                 refhost::RefHost& host_b, refhost::RefHost& settings, bool all) {
  Side first(a, host_a), second(b, host_b);
  refhost::HostSession writable(settings, NoDevice());
  std::vector<std::string> names;
  for (const auto& v : a.values) names.push_back(v.name);
  for (const auto& v : b.values) {
    if (first.Find(v.name) == nullptr) names.push_back(v.name);
  }
  ComparisonReport report;
  report.compared = names.size();
  for (const auto& name : names) {
    const auto* x = first.Find(name);
    const auto* y = second.Find(name);
    if (x != nullptr && y != nullptr && Same(first, second, name, *x, *y)) continue;
    Difference d{name, (x != nullptr ? first : second).Label(name), first.Value(name),
                 second.Value(name)};
    (all || IsSetting(writable, name) ? report.differences : report.readings)
        .push_back(std::move(d));
  }
  report.outcome = report.differences.empty() ? Outcome::kDone : Outcome::kDiffers;
  return report;
}

}  // namespace gnx::tools
