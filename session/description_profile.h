// The description this host carries, as one row: the device it is for, and
// the variables, menus, methods and hooks of it that the generic host code
// (session, data sets, the browser front end) works with by role.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/unlock_codes.h"

namespace gnx::refhost {

// The device a description is for, as its identification (command 0) gives
// it: a host talks through the description only to such a device.
struct DeviceProfile {
  std::int64_t manufacturer = 0;
  std::int64_t deviceType = 0;
  std::int64_t deviceRevision = 0;
  std::int64_t universalRevision = 0;  // the HART revision the description speaks

  bool operator==(const DeviceProfile&) const = default;
};

// What of a description the generic host code names, each by its role.
struct DescriptionProfile {
  DeviceProfile device;

  // The lock: the variable that holds the unlock code, and the user unlock
  // code that opens what a user may write.
  const char* operationCode = nullptr;
  std::int64_t userUnlockCode = 0;
  // The mode that keeps the device's settings read-only (WHG mode): its
  // variable and its value.
  const char* operationMode = nullptr;
  std::int64_t whgMode = 0;
  // The copy of the unlock code that a download writes and restores, and the
  // marker of a download under way.
  const char* downloadCode = nullptr;
  const char* downloadActive = nullptr;
  // The host's marker of being online.
  const char* isOnline = nullptr;
  // The device's serial number.
  const char* serialNumber = nullptr;
  // The unit variables whose followers the device keeps in base units.
  std::span<const std::string_view> convertingUnits;

  // Upload and download: the menu of what is uploaded, and the hooks around
  // them. The download's init hook leaves its verdict in `abortProcess`.
  const char* uploadMenu = nullptr;
  const char* initUpload = nullptr;
  const char* preUpload = nullptr;
  const char* postUpload = nullptr;
  const char* initDownload = nullptr;
  const char* preDownload = nullptr;
  const char* postDownload = nullptr;
  const char* abortProcess = nullptr;

  // The linearisation table: its points, named stem + 0 to points - 1, are
  // moved by the transfer methods' own loops, not by the host's download
  // writes; their transaction is the one indexed by `tableIndex`.
  std::size_t tablePoints = 0;
  const char* tableLevelStem = nullptr;
  const char* tableVolumeStem = nullptr;
  const char* tableIndex = nullptr;
  // The unit variables of the table's columns: the levels are in the one,
  // the volumes in the other.
  const char* tableLevelUnit = nullptr;
  const char* tableVolumeUnit = nullptr;
  const char* readTable = nullptr;
  const char* writeTable = nullptr;
  // The sends of a whole transfer.
  std::size_t readTableSends = 0;
  std::size_t writeTableSends = 0;
  // The status a completed table write leaves, and the table's mode.
  const char* tableStatus = nullptr;
  std::int64_t tableWriteDone = 0;
  const char* linearisation = nullptr;
  std::int64_t linearisationTableOn = 0;  // its value with the table in use
  // What the browser shows beside the table as the device's verdict.
  std::span<const char* const> tableVerdict;

  // The device-specific status bytes: stem + 0 to statusBytes - 1; command 48
  // reads them from the first on.
  const char* statusStem = nullptr;
  int statusBytes = 0;
  // The diagnostics: the errors, and the measured values.
  std::span<const char* const> errors;
  std::span<const char* const> measured;

  // The browser's menu tree: its roots, the page shown first (basic setup),
  // each online and offline, and the frame's own menus and methods (restart,
  // reset), shown beside the tree.
  const char* onlineRoot = nullptr;
  const char* offlineRoot = nullptr;
  const char* onlineHome = nullptr;
  const char* offlineHome = nullptr;
  std::span<const char* const> frameMenus;
  std::span<const char* const> frameMethods;
};

namespace described {
inline constexpr const char* kTableVerdict[] = {"parLinearisation", "parActualError"};
inline constexpr const char* kErrors[] = {"parActualError", "parLastError"};
inline constexpr const char* kMeasured[] = {"parMeasuredLevel", "parMeasuredDistance",
                                            "parCurrentOutput", "parEchoQuality"};
inline constexpr const char* kFrameMenus[] = {"menu_Reset", "menu_Lock", "menu_Diagnosis"};
inline constexpr const char* kFrameMethods[] = {"Restart_Device", "Reset_Config_changed_Flag"};
inline constexpr std::size_t kTablePoints = 32;
inline constexpr std::string_view kConvertingUnits[] = {"parDistanceUnit"};
}  // namespace described

// This description.
inline constexpr DescriptionProfile kDescription{
    .device = {.manufacturer = 93, .deviceType = 74, .deviceRevision = 5, .universalRevision = 5},
    .operationCode = "parOperationCode",
    .userUnlockCode = common::unlock_code::kUser,
    .operationMode = "parOperationMode",
    .whgMode = 1,
    .downloadCode = "parOperationCode_DIAGNOSTIC",
    .downloadActive = "DownloadActive",
    .isOnline = "IsOnline",
    .serialNumber = "parSerialNumber",
    .convertingUnits = described::kConvertingUnits,
    .uploadMenu = "UploadMenuDTM",
    .initUpload = "__GNX__init_upload",
    .preUpload = "__GNX__pre_upload",
    .postUpload = "__GNX__post_upload",
    .initDownload = "__GNX__init_download",
    .preDownload = "__GNX__pre_download",
    .postDownload = "__GNX__post_download",
    .abortProcess = "__GNX__abort_process",
    .tablePoints = described::kTablePoints,
    .tableLevelStem = "LEInputLevelManual_1_",
    .tableVolumeStem = "LE_InputVolume_1_",
    .tableIndex = "Lin2index",
    // The levels' limits follow the distance unit; the table transfer keeps
    // the table's unit equal to the customer unit.
    .tableLevelUnit = "parDistanceUnit",
    .tableVolumeUnit = "parCustomerUnit",
    .readTable = "ReadTableFromDevice_StdLin",
    .writeTable = "WriteTableToDevice_StdLin",
    // The unit, then the points.
    .readTableSends = 1 + described::kTablePoints,
    // The mode read and written, the linearisation switched and read back,
    // the unit, the points and the table switched on.
    .writeTableSends = 6 + described::kTablePoints,
    .tableStatus = "StatusCallback_StdLin",  // EXIT_WRITE_TABLE
    .tableWriteDone = 10,
    .linearisation = "parLinearisation",
    .linearisationTableOn = 4,
    .tableVerdict = described::kTableVerdict,
    .statusStem = "xmtr_specific_status_",
    .statusBytes = 6,
    .errors = described::kErrors,
    .measured = described::kMeasured,
    .onlineRoot = "root_menu",
    .offlineRoot = "offline_root_menu",
    .onlineHome = "CALIBRATION",
    .offlineHome = "CALIBRATION_OFFLINE",
    .frameMenus = described::kFrameMenus,
    .frameMethods = described::kFrameMethods,
};

}  // namespace gnx::refhost
