// The hooks the host runs by name around a whole-device upload and download:
// the polling address read, the protected-mode check, the unlock and re-lock
// of the device, and the move of the 32-point linearisation table.
#include <array>

#include "common/unlock_codes.h"
#include "methods/method.h"
#include "methods/method_bodies.h"

namespace gnx::methods {

namespace {

constexpr const char* kCodeDiagnostic = "parOperationCode_DIAGNOSTIC";
constexpr const char* kCodeBackup = "parOperationCode_BACKUP";
constexpr const char* kDownloadActive = "DownloadActive";

// Parameter indices of the indexed commands.
constexpr std::int16_t kIndexOperationCode = 0;
constexpr std::int16_t kIndexCommAddress = 13;
constexpr std::int16_t kIndexOperationMode = 46;

// Transactions of the indexed commands.
constexpr std::int32_t kOperationModeTransaction = 3;
constexpr std::int32_t kOperationCodeTransaction = 4;

// The access code of a device in its protected (WHG) mode.
constexpr std::int32_t kProtectedModeCode = common::unlock_code::kProtectedMode;

// The table moves only while the level or ullage is shown in the customer
// unit (modes 0 and 2). The mode is read twice, as two separate tests.
bool TableInUse(Method& m) {
  const std::int16_t a = m.GetInt(kMode);
  const std::int16_t b = m.GetInt(kMode);
  return a == 0 || b == 2;
}

// Sends that the device answers with any response code or device status
// return to the hook.
void ReturnOnEveryAnswer(Method& m) {
  m.SetReactionB(255, 0);
  m.SetReactionC(0);
  m.SetReactionF(0);
  m.SetReactionE(255, 0);
}

void Status(Method& m, std::int32_t code) {
  m.PutLong(kStatus, code);
  m.SaveValues();
}

void InitUpload(const common::MethodRun& run) {
  Method m(run);
  m.SetReactionB(255, 0);
  m.SetReactionF(0);
  m.PutInt(kArrayIndex, kIndexCommAddress);
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  m.SaveValues();
}

void PreUpload(const common::MethodRun& run) {
  Method m(run);
  ReturnOnEveryAnswer(m);
  m.PutLong(kStatus, 11);
  m.PutLong(kProgress, 0);
  m.SaveValues();
  if (TableInUse(m)) {
    for (std::int32_t i = kFirstPoint; i <= kLastPoint; ++i) {
      m.PutLong(kTablePoint, i);
      m.SaveValues();
      if (!m.SendTransaction(kReadIndexed, kTablePointTransaction)) return;
      m.PutLong(kProgress, i - kFirstPoint);
      m.SaveValues();
    }
  }
  m.PutLong(kStatus, 12);
  m.PutLong(kProgress, 0);
  m.SaveValues();
}

void PostUpload(const common::MethodRun& run) {
  Method m(run);
  Status(m, 13);
  Status(m, 14);
}

void InitDownload(const common::MethodRun& run) {
  Method m(run);
  m.SetReactionB(255, 0);
  m.SetReactionF(0);
  if (!m.SendTransaction(kReadIndexed, kOperationCodeTransaction)) return;
  const std::int32_t code = m.GetLong(kCodeDiagnostic);
  if (!m.SendTransaction(kReadIndexed, kOperationModeTransaction)) return;
  const std::int32_t mode = m.GetLong("parOperationMode_DIAGNOSTIC");
  if (code == kProtectedModeCode || mode == 1) {
    m.PutInt("__GNX__abort_process", 1);
    m.SaveValues();
  }
}

void PreDownload(const common::MethodRun& run) {
  Method m(run);
  m.PutInt(kDownloadActive, 1);
  m.SetReactionB(255, 0);
  m.SetReactionF(0);
  m.PutInt(kArrayIndex, kIndexCommAddress);
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  m.SaveValues();
  if (!m.SendTransaction(kReadIndexed, kOperationCodeTransaction)) return;
  m.PutLong(kCodeBackup, m.GetLong(kCodeDiagnostic));
  m.PutInt(kArrayIndex, kIndexOperationMode);
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  // The user unlock code is a setting of the data model, not a constant.
  m.PutLong(kCodeDiagnostic, run.settings.downloadUnlockCode);
  if (!m.SendTransaction(kWriteIndexed, kOperationCodeTransaction)) return;
  m.SaveValues();
}

// Writes the linearisation variable by index and the table point by point.
bool WriteTable(Method& m) {
  const std::int16_t old = m.GetInt(kLinearisation);
  m.PutInt(kLinearisation, kManualLinearisation);
  m.PutLong(kArrayIndex, kIndexLinearisation);
  m.SaveValues();
  if (!m.SendTransaction(kWriteIndexed, kByIndex)) return false;
  for (std::int16_t i = kFirstPoint; i <= kLastPoint; ++i) {
    m.PutInt(kTablePoint, i);
    m.SaveValues();
    if (!m.SendTransaction(kWriteIndexed, kTablePointTransaction)) return false;
    m.PutLong(kProgress, i - kFirstPoint);
    m.SaveValues();
  }
  m.PutInt(kLinearisation, old);
  m.PutLong(kArrayIndex, kIndexLinearisation);
  m.SaveValues();
  return m.SendTransaction(kWriteIndexed, kByIndex);
}

void PostDownload(const common::MethodRun& run) {
  Method m(run);
  ReturnOnEveryAnswer(m);
  m.PutLong(kStatus, 15);
  m.PutLong(kProgress, 0);
  m.SaveValues();
  Status(m, 16);
  Status(m, 17);
  if (TableInUse(m) && !WriteTable(m)) return;
  Status(m, 19);
  Status(m, 20);
  m.PutLong(kStatus, 18);
  m.PutLong(kProgress, 0);
  m.SaveValues();
  m.PutLong(kCodeDiagnostic, m.GetLong(kCodeBackup));
  if (!m.SendTransaction(kWriteIndexed, kOperationCodeTransaction)) return;
  m.PutLong(kArrayIndex, kIndexOperationCode);
  m.SaveValues();
  if (!m.SendTransaction(kReadIndexed, kByIndex)) return;
  // Saved, so that the download really ends here: otherwise the flag stays 1
  // and the maximum distance is never read again.
  m.PutInt(kDownloadActive, 0);
  m.SaveValues();
}

constexpr std::array<BodyEntry, 6> kTransferHooksBodies = {{
    {"__GNX__init_upload", InitUpload},
    {"__GNX__pre_upload", PreUpload},
    {"__GNX__post_upload", PostUpload},
    {"__GNX__init_download", InitDownload},
    {"__GNX__pre_download", PreDownload},
    {"__GNX__post_download", PostDownload},
}};

}  // namespace

std::span<const BodyEntry> TransferHookBodies() { return kTransferHooksBodies; }

}  // namespace gnx::methods
