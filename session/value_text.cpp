/*
 * Turns a variable's value into the texts a host shows. The label comes from the variable's
 * definition. Enumeration text comes from refhost::EnumText. Reals use the display format when it
 * is a plain conversion. The unit comes from a unit relation's unit variable or a constant unit.
 * The constructor computes every unit relation once, and Unit later reads the unit variable's
 * current value.
 */
#include "session/value_text.h"

#include <cstdio>
#include <regex>

#include "refhost/enum_text.h"

namespace gnx::tools {

namespace k = host::kind;

std::string EnumText(const refhost::RefVariableDef& def, const host::VarValue& value) {
  refhost::CallTrace::Suspension quiet(*def.Trace());
  // A value with no enumeration entry gives an empty string, which Shown takes as the cue to fall
  // through.
  return refhost::EnumText(def, value).value_or("");
}

std::string RealText(const refhost::RefVariableDef& def, double value) {
  const auto* type = dynamic_cast<const refhost::RefVarType*>(def.type.get());
  // Accepts up to two digits of width, an optional precision of one or two digits, and one
  // conversion letter. Example: "6.3f" becomes "%6.3f", so 1.5 prints as "  1.500" and is trimmed
  // to "1.500". Formats with flags fall back to AsText.
  static const std::regex plain("[0-9]{0,2}(\\.[0-9]{1,2})?[fgeE]");
  if (type != nullptr && type->displayFormat && std::regex_match(*type->displayFormat, plain)) {
    char text[64];
    std::snprintf(text, sizeof text, ("%" + *type->displayFormat).c_str(), value);
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    return s;
  }
  return host::VarValue(value).AsText();
}

// Each dependent is mapped to its relation's unit variable; emplace keeps the first relation that
// names a variable.
ValueTexts::ValueTexts(refhost::RefHost& host) : host_(host) {
  for (const auto& name : host.kernel->RegisteredNames(k::kUnitRelation)) {
    auto obj = host.NewUnitRelation(name);
    host.dataModel->ComputeUnitSpecifier(host.kernel, host.componentModel, name, obj);
    const auto unit = obj->UnitVariable();
    const auto dependents = obj->Dependents();
    if (!unit) continue;
    for (std::int32_t i = 1; dependents && i <= dependents->Count(); ++i) {
      auto ref = dependents->Item(i);
      if (ref) unitOf_.emplace(ref->Name(), unit->Name());
    }
  }
}

std::optional<std::string> ValueTexts::UnitVariable(const std::string& name) const {
  auto it = unitOf_.find(name);
  if (it == unitOf_.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<refhost::RefVariableDef> ValueTexts::Definition(const std::string& name) {
  // Unregistered names return nullptr without calling Build, so the callers fall back to the bare
  // name or value.
  if (!host_.kernel->IsRegistered(name, k::kVariable)) return nullptr;
  refhost::CallTrace::Suspension quiet(*host_.trace);
  return std::dynamic_pointer_cast<refhost::RefVariableDef>(
      host_.kernel->Build(name, k::kVariable));
}

std::string ValueTexts::Label(const std::string& name) {
  auto def = Definition(name);
  return def && def->label && !def->label->empty() ? *def->label : name;
}

std::string ValueTexts::Shown(const std::string& name, const host::VarValue& value) {
  auto def = Definition(name);
  if (!def) return value.AsText();
  if (auto text = EnumText(*def, value); !text.empty()) return text;
  if (value.IsReal()) return RealText(*def, value.AsNumber());
  return value.AsText();
}

std::string ValueTexts::Unit(const std::string& name) {
  if (auto unit = UnitVariable(name)) {
    auto unit_def = Definition(*unit);
    // The unit shown is the enumeration text of the unit variable's current value in the kernel.
    return unit_def ? EnumText(*unit_def, host_.kernel->Value(*unit)) : "";
  }
  auto def = Definition(name);
  return def && def->constantUnit ? *def->constantUnit : "";
}

std::vector<std::string> ValueTexts::BitTexts(const std::string& name, std::int64_t value) {
  std::vector<std::string> out;
  auto def = Definition(name);
  const auto* type = def ? dynamic_cast<const refhost::RefVarType*>(def->type.get()) : nullptr;
  if (type == nullptr) return out;
  refhost::CallTrace::Suspension quiet(*host_.trace);
  for (const auto& [mask, entry] : type->bitEnumValues) {
    // A mask counts when any of its bits is set in value.
    if ((value & mask) != 0 && entry) out.push_back(entry->Description());
  }
  return out;
}

}  // namespace gnx::tools
