/*
 * Turns a comparison report and its two data sets into one JSON object, then prints that object as
 * text in a chosen language. PrintComparison reads only the object ComparisonJson built, so the
 * text view depends on those keys and not on the report. A side lacking a variable is JSON null in
 * both views.
 */
#include "views/compare_json.h"

#include "common/multilingual.h"
#include "refhost/host_words.h"
#include "session/file_value.h"

namespace gnx::tools {

namespace {

// The data set a side came from: its file, when it was made, its device.
Json AboutJson(const DataSet& set) {
  // `source` is always written; `made` and `device` are copied only when the set's document has
  // them, so readers must test for them.
  Json j{{"source", set.path}};
  if (set.document.contains("made")) j["made"] = set.document["made"];
  if (set.document.contains("device")) j["device"] = set.document["device"];
  return j;
}

// An absent side becomes JSON null, which PrintComparison prints as the not-in-set word. An empty
// unit is left out rather than stored as "".
Json ShownJson(const std::optional<ShownValue>& v) {
  if (!v) return nullptr;
  Json j{{"value", FileValue(v->value)}, {"shown", v->shown}};
  if (!v->unit.empty()) j["unit"] = v->unit;
  return j;
}

Json DifferencesJson(const std::vector<Difference>& differences) {
  Json out = Json::array();
  for (const auto& d : differences) {
    out.push_back({{"variable", d.variable},
                   {"label", d.label},
                   {"a", ShownJson(d.a)},
                   {"b", ShownJson(d.b)}});
  }
  return out;
}

}  // namespace

Json ComparisonJson(const ComparisonReport& report, const DataSet& a, const DataSet& b) {
  Json j;
  j["a"] = AboutJson(a);
  j["b"] = AboutJson(b);
  j["compared"] = report.compared;
  // `equal` looks only at settings; differing readings leave it true.
  j["equal"] = report.differences.empty();
  j["differences"] = DifferencesJson(report.differences);
  j["readings"] = DifferencesJson(report.readings);
  return j;
}

void PrintComparison(std::ostream& out, const Json& comparison, const std::string& language) {
  using refhost::Word;
  // Labels, shown texts and units are multilingual texts, and `in` keeps the segment for
  // `language`. It gives an empty string when the key is missing.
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
  // Only settings differences are counted. For example, 3 differing settings and 2 readings print
  // the count 3.
  const auto count = comparison["differences"].size();
  out << (count == 0 ? refhost::Say(Word::kNoDifferences, language)
                     : refhost::Say(Word::kDifferences, language, {std::to_string(count)}))
      << '\n';
}

}  // namespace gnx::tools
