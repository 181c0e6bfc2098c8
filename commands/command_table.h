// The commands as data: one row per command with its transactions, their
// request and reply fields in wire order, and its response codes. One generic
// builder turns a row into the host's CommandDef.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/builders.h"

namespace gnx::commands {

// Where a reference was written in the sources the description comes from;
// error texts of unresolved fields name it.
struct Position {
  std::string_view path;
  int line = 0;
  int column = 0;
};

// The source files the positions name. Each separator is two backslash
// characters in the texts the host receives.
inline constexpr std::string_view kUniversalLibrary = "00\\\\02\\\\0501\\\\UNIV5.DDL";
inline constexpr std::string_view kCommonPracticeLibrary = "00\\\\03\\\\0701\\\\COMMON7.DDL";
inline constexpr std::string_view kDeviceDescription = "5D\\\\4A\\\\0401\\\\Krt60x010400.ddl";
inline constexpr std::string_view kDeviceCommandSource = "5D\\\\4a\\\\0401\\\\Krt60x010400.SDK";

enum class FieldKind {
  kVariable,  // a variable named directly
  kConstant,  // a constant byte
  kMember,    // a member of the primary variable's collection, dynamic_variables[1]
  kElement,   // the element of an array selected by an index variable's current value
  kIndex,     // an index variable whose value selects the element fields
};

struct Field {
  FieldKind kind;
  std::string_view name;  // variable, member or array name
  std::int16_t constant = 0;
  std::int32_t mask = 0;
  std::string_view indexVariable = {};  // element fields
  Position position = {};               // member and element fields
};

inline Field Var(std::string_view name, std::int32_t mask = 0) {
  return {.kind = FieldKind::kVariable, .name = name, .mask = mask};
}
inline Field Constant(std::int16_t value) {
  return {.kind = FieldKind::kConstant, .constant = value};
}
inline Field Member(std::string_view member, Position at) {
  return {.kind = FieldKind::kMember, .name = member, .position = at};
}
inline Field Element(std::string_view array, std::string_view index_variable, Position at) {
  return {
      .kind = FieldKind::kElement, .name = array, .indexVariable = index_variable, .position = at};
}
inline Field Index(std::string_view index_variable) {
  return {.kind = FieldKind::kIndex, .name = index_variable};
}

// Data fields only: every reply begins with response_code and device_status,
// which the builder puts in front.
struct Transaction {
  std::int32_t number;
  std::vector<Field> request;
  std::vector<Field> reply;
};

struct ResponseEntry {
  std::int32_t value;
  std::int32_t type;
  std::string_view description;
};

struct CommandRow {
  std::string_view name;
  std::int32_t number;
  std::int32_t operation;
  std::vector<Transaction> transactions;
  std::vector<ResponseEntry> responseCodes;  // ascending value
};

// The tables, one per command set.
std::span<const CommandRow> UniversalCommands();
std::span<const CommandRow> CommonPracticeCommands();
std::span<const CommandRow> IndexedCommands();

// Fills `def` from `row`: number, operation, transactions, response codes.
void BuildCommand(const common::BuildContext& ctx, const CommandRow& row, host::CommandDef& def);

}  // namespace gnx::commands
