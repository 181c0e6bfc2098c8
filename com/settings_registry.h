// The settings of the data model on Windows, read from the registry when a
// DDDataModel object is created.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/settings.h"

namespace gnx::com {

// The server's own key under HKEY_LOCAL_MACHINE: "SOFTWARE\<company>\<internal name>".
std::wstring SettingsKeyPath();

// The value that sets the user unlock code a download writes.
inline constexpr const wchar_t* kDownloadUnlockCodeValue = L"DownloadUnlockCode";

// The settings from the server's key: a DownloadUnlockCode value (REG_DWORD,
// or REG_SZ of decimal digits) from 0 to 65535 sets the unlock code; without a
// usable value it stays 658.
common::DataModelSettings ReadDataModelSettings(HKEY root = HKEY_LOCAL_MACHINE);

// The unlock code a value of `type` holding `data` gives, or nothing when it
// is no number from 0 to 65535.
std::optional<std::int32_t> UnlockCodeOf(DWORD type, const BYTE* data, DWORD size);

}  // namespace gnx::com
