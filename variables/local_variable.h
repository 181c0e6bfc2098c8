// Variables that live in the host only (the linearisation view and the
// component's own bookkeeping): one row per variable, read by one generic
// builder. Irregular variables compose the same steps in their own builders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/builders.h"
#include "host/variable_def.h"
#include "variables/var_steps.h"

namespace gnx::variables {

// What a builder does with the handling bits: leave the host's default, or
// clear both and grant READ, or READ and WRITE.
enum class Handling { kDefault, kRead, kReadWrite };

// The type of one variable. FLOAT and INTEGER types go on a new VarType, every
// other type on the one the host supplied.
struct TypeAttrs {
  std::int32_t code;
  std::int32_t size = 0;  // 0: not set (FLOAT)
  std::optional<std::string_view> displayFormat = {};
  std::optional<std::string_view> editFormat = {};
  std::optional<double> min = {};
  std::optional<double> max = {};
  std::span<const Entry> entries = {};
};

struct LocalVariable {
  std::string_view name;
  std::int32_t classBit = host::class_bit::kLocal;
  Handling handling = Handling::kDefault;
  TypeAttrs type;
  std::optional<std::string_view> label = {};  // none: the host's label stays
  std::optional<std::string_view> help = {};
  std::span<const std::string_view> postEdit = {};
};

// Grants the handling bits as `handling` says (nothing for kDefault).
void ApplyHandling(const common::BuildContext& ctx, host::VariableDef& def, Handling handling);

// The type as `attrs` give it: type code and size; for numeric types scaling
// factor 1, formats "%G" and arithmetic options 0, then the formats of the
// attrs, then their limits; for ENUMERATED the highest value and the entries.
void BuildType(const common::BuildContext& ctx, host::VariableDef& def, const TypeAttrs& attrs);

// Class, handling, label, help, type and post-edit actions, in this order.
void BuildLocalVariable(const common::BuildContext& ctx, host::VariableDef& def,
                        const LocalVariable& row);

// Adds the generic builder of every row, with validity left alone. The rows
// must outlive the set.
void AddLocalVariables(common::BuilderSet& set, std::span<const LocalVariable> rows);

}  // namespace gnx::variables
