// The transfer of the 32-point linearisation table between the device and the
// host's linearisation view, with its status and progress reports, the abort
// methods that report a failed transfer, and the mirrors of the view's output
// unit and the device's customer unit.
#include <array>

#include "methods/method.h"
#include "methods/method_bodies.h"

namespace gnx::methods {

namespace {

constexpr const char* kCustomerUnit = "parCustomerUnit";
constexpr const char* kCustomerUnitBuffer = "parCustomerUnit_BUFFER";
constexpr const char* kLocalCustomerUnit = "parLocalCustomerUnit_StdLin";

constexpr std::int16_t kIndexCustomerUnit = 26;
constexpr std::int16_t kIndexMode = 126;

constexpr std::int16_t kTableOn = 4;

// Codes of the status protocol of the linearisation view.
constexpr std::int16_t kIdle = 0;
constexpr std::int16_t kEntryReadTable = 7;
constexpr std::int16_t kExitReadTable = 8;
constexpr std::int16_t kEntryWriteTable = 9;
constexpr std::int16_t kExitWriteTable = 10;
constexpr std::int16_t kPreActivate = 19;
constexpr std::int16_t kPostActivate = 20;
constexpr std::int16_t kInvalid = 21;

// Communication failures and a missing answer abort a transfer; error
// response codes return to it; warnings as `warnings` says.
void TransferReactions(Method& m, std::int32_t warnings) {
  m.SetReactionA(127, 1);
  m.SetReactionD(1);
  m.SetReactionC(warnings);
  m.SetReactionB(255, 0);
}

void ReadTable(const common::MethodRun& run) {
  Method m(run);
  m.PutInt(kTablePoint, kFirstPoint);
  TransferReactions(m, 0);
  m.PutLong(kProgress, 0);
  m.PutLong(kStatus, kIdle);
  m.SaveValues();
  m.PutLong(kStatus, kEntryReadTable);
  m.SaveValues();
  m.AddAbortMethod("abort_ReadTableFromDevice_StdLin");
  m.PutInt(kArrayIndex, kIndexCustomerUnit);
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  m.SaveValues();
  for (std::int16_t i = kFirstPoint; i <= kLastPoint; ++i) {
    m.PutInt(kTablePoint, i);
    if (!m.SendTransaction(kReadIndexed, kTablePointTransaction)) return;
    m.PutLong(kProgress, i - (kFirstPoint - 1));
    m.SaveValues();
  }
  m.PutLong(kStatus, kExitReadTable);
  m.PutLong(kProgress, 0);
  m.SaveValues();
}

// Writes the parameter selected by `index` from its variable.
bool WriteByIndex(Method& m, std::int16_t index) {
  m.PutInt(kArrayIndex, index);
  m.SaveValues();
  return m.SendTransaction(kWriteIndexed, kByIndex);
}

// The table points and the activation, once the device took table entry.
void WritePointsAndActivate(Method& m) {
  m.Assign(kCustomerUnit, kCustomerUnitBuffer);
  if (!WriteByIndex(m, kIndexCustomerUnit)) return;
  for (std::int16_t i = kFirstPoint; i <= kLastPoint; ++i) {
    m.PutInt(kTablePoint, i);
    if (!m.SendTransaction(kWriteIndexed, kTablePointTransaction)) return;
    // The number of points written so far, 1 to 32, as the read counts them.
    m.PutInt(kProgress, static_cast<std::int16_t>(i - (kFirstPoint - 1)));
    m.SaveValues();
  }
  m.PutLong(kStatus, kPreActivate);
  m.SaveValues();
  m.PutInt(kLinearisation, kTableOn);
  if (!WriteByIndex(m, kIndexLinearisation)) return;
  m.PutLong(kStatus, kPostActivate);
  m.SaveValues();
  m.PutLong(kStatus, kExitWriteTable);
  m.SaveValues();
  m.PutLong(kProgress, 0);
  m.SaveValues();
}

void WriteTable(const common::MethodRun& run) {
  Method m(run);
  m.PutInt(kTablePoint, kFirstPoint);
  TransferReactions(m, 1);
  m.Assign(kCustomerUnitBuffer, kCustomerUnit);
  m.PutInt(kStatus, kIdle);
  m.PutInt(kProgress, 0);
  m.SaveValues();
  m.PutInt(kStatus, kEntryWriteTable);
  m.SaveValues();
  m.AddAbortMethod("abort_WriteTableToDevice_StdLin");
  m.PutInt(kArrayIndex, kIndexMode);
  m.SaveValues();
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  // A distance-unit mode becomes the matching customer-unit mode.
  if (m.GetInt(kMode) == 1) m.PutInt(kMode, 0);
  if (m.GetInt(kMode) == 3) m.PutInt(kMode, 2);
  if (!WriteByIndex(m, kIndexMode)) return;
  m.PutInt(kLinearisation, kManualLinearisation);
  if (!WriteByIndex(m, kIndexLinearisation)) return;
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  if (m.GetInt(kLinearisation) == kManualLinearisation) {
    WritePointsAndActivate(m);
  } else {
    m.PutLong(kStatus, kInvalid);
    m.SaveValues();
  }
}

void AbortReadTable(const common::MethodRun& run) {
  Method m(run);
  m.PutLong(kStatus, kInvalid);
  m.PutLong(kProgress, 0);
  m.SaveValues();
}

void AbortWriteTable(const common::MethodRun& run) {
  Method m(run);
  m.PutInt(kStatus, kInvalid);
  m.PutInt(kProgress, 0);
  m.SaveValues();
}

void CopyLocalToDevice(const common::MethodRun& run) {
  Method m(run);
  m.Assign(kCustomerUnit, kLocalCustomerUnit);
  m.SaveValues();
}

void CopyDeviceToLocal(const common::MethodRun& run) {
  Method m(run);
  m.Assign(kLocalCustomerUnit, kCustomerUnit);
  m.SaveValues();
}

constexpr std::array<BodyEntry, 6> kTableTransferBodies = {{
    {"ReadTableFromDevice_StdLin", ReadTable},
    {"WriteTableToDevice_StdLin", WriteTable},
    {"abort_ReadTableFromDevice_StdLin", AbortReadTable},
    {"abort_WriteTableToDevice_StdLin", AbortWriteTable},
    {"m_CopyLocalToDevice_CustomerUnit", CopyLocalToDevice},
    {"m_CustomerUnit_CopyLocalToDevice", CopyDeviceToLocal},
}};

}  // namespace

std::span<const BodyEntry> TableTransferBodies() { return kTableTransferBodies; }

}  // namespace gnx::methods
