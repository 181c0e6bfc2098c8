// Methods that act on the device directly: the reset of the configuration
// changed flag, the restart, and the re-reads of one device parameter after
// another one changed.
#include <array>

#include "methods/method.h"
#include "methods/method_bodies.h"

namespace gnx::methods {

namespace {

constexpr std::int32_t kResetConfigChangedFlag = 38;
constexpr std::int32_t kMasterReset = 42;

void ResetConfigChangedFlag(const common::MethodRun& run) {
  Method m(run);
  m.SetEmptyPromptItems();
  if (!m.Acknowledge("Do you want to reset the 'Config Changed Flag' ?")) return;
  static_cast<void>(m.SendCommand(kResetConfigChangedFlag));
}

void RestartDevice(const common::MethodRun& run) {
  Method m(run);
  m.SetEmptyPromptItems();
  if (!m.Acknowledge("Attention !   Device will be restarted !\r\n \r\n \r\n"
                     " Loss of information possible !")) {
    return;
  }
  static_cast<void>(m.SendCommand(kMasterReset));
}

// Sends command 38 itself and shows the device's answer when it is not 0.
void ResetCcf(const common::MethodRun& run) {
  // The status bytes exist before the run fetches its built-ins.
  const auto status = run.ctx.factory.CreateStatusBytes();
  auto& bytes = host::Need(status, "StatusBytes");
  bytes.SetSize(3);
  Method m(run);
  m.SetReactionC(0);
  m.SetReactionF(0);
  m.SetReactionB(255, 0);
  m.SetReactionE(255, 0);
  if (!m.SendWithStatus(kResetConfigChangedFlag, status)) return;
  if (bytes.GetByte(0) != 0) {
    static_cast<void>(m.DisplayResponseStatus(kResetConfigChangedFlag, bytes.GetByte(0)));
  }
}

// Fetches the device parameter with this index again; the index assignment
// only serves as the request of the send, so nothing is saved.
template <std::int32_t Index>
void Reread(const common::MethodRun& run) {
  Method m(run);
  m.PutLong(kArrayIndex, Index);
  static_cast<void>(m.SendTransaction(kReadIndexed, 1));
}

// The maximum measuring distance, unless a download is running.
void ReadMaxDist(const common::MethodRun& run) {
  Method m(run);
  if (m.GetInt("DownloadActive") != 0) return;
  m.PutLong(kArrayIndex, 85);
  static_cast<void>(m.SendTransaction(kReadIndexed, 1));
}

constexpr std::array<BodyEntry, 9> kDeviceActionsBodies = {{
    {"Reset_Config_changed_Flag", ResetConfigChangedFlag},
    {"Restart_Device", RestartDevice},
    {"__GNX__ResetCCFMethod", ResetCcf},
    {"method_reread_Reset", Reread<35>},
    {"method_reread_ClearLastError", Reread<111>},
    {"method_reread_AcknowledgeAlarm", Reread<68>},
    {"method_reread_Linearisation", Reread<55>},
    {"method_reread_DetectionWindow", Reread<965>},
    {"read_MaxDist", ReadMaxDist},
}};

}  // namespace

std::span<const BodyEntry> DeviceActionBodies() { return kDeviceActionsBodies; }

}  // namespace gnx::methods
