/*
 * Reads the data model's settings from the server's registry key, turning a DownloadUnlockCode
 * value into the unlock code when it is a usable number; a missing key or value leaves the
 * defaults.
 */
#include "com/settings_registry.h"

#include <cstring>
#include <vector>

#include "com/strings.h"
#include "server/version_info.h"

namespace gnx::com {

namespace {
constexpr std::int32_t kHighestCode = 65535;
}  // namespace

std::wstring SettingsKeyPath() {
  return L"SOFTWARE\\" + Wide(server::version::kCompanyName) + L"\\" +
         Wide(server::version::kInternalName);
}

std::optional<std::int32_t> UnlockCodeOf(DWORD type, const BYTE* data, DWORD size) {
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD value = 0;
    std::memcpy(&value, data, sizeof value);
    if (value <= kHighestCode) return static_cast<std::int32_t>(value);
    return std::nullopt;
  }
  if (type != REG_SZ) return std::nullopt;
  // The data is taken as UTF-16 units and trailing NULs are dropped, so "42\0" gives 42.
  std::wstring text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  // At most five digits keeps the sum below 100000, so it cannot overflow before the range check;
  // "00042" still gives 42.
  if (text.empty() || text.size() > 5) return std::nullopt;
  std::int32_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  if (value > kHighestCode) return std::nullopt;
  return value;
}

common::DataModelSettings ReadDataModelSettings(HKEY root) {
  common::DataModelSettings settings;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, SettingsKeyPath().c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return settings;
  }
  DWORD type = 0;
  DWORD size = 0;
  std::vector<BYTE> data;
  // The first query reads only the size; values over 64 bytes are ignored before any buffer is
  // made.
  if (RegQueryValueExW(key, kDownloadUnlockCodeValue, nullptr, &type, nullptr, &size) ==
          ERROR_SUCCESS &&
      size <= 64) {
    data.resize(size);
    if (RegQueryValueExW(key, kDownloadUnlockCodeValue, nullptr, &type, data.data(), &size) ==
        ERROR_SUCCESS) {
      if (auto code = UnlockCodeOf(type, data.data(), size)) settings.downloadUnlockCode = *code;
    }
  }
  RegCloseKey(key);
  return settings;
}

}  // namespace gnx::com
