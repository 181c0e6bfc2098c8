// The unlock-code setting of the Windows build: a value under the server's
// own registry key, read when a DDDataModel object is created.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "com/settings_registry.h"
#include "tests/com/windows/com_client.h"
#include "tests/com/windows/host_pair.h"

namespace gnx::wintest {
namespace {

// The server's key for the duration of a test: values written through it are
// removed afterwards, and the keys too when this object created them.
class SettingsKey {
 public:
  SettingsKey() {
    const std::wstring path = com::SettingsKeyPath();
    const std::wstring company = path.substr(0, path.find_last_of(L'\\'));
    createdCompany_ = !Exists(company);
    DWORD disposition = 0;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    &disposition);
    createdKey_ = disposition == REG_CREATED_NEW_KEY;
    company_ = company;
  }
  ~SettingsKey() {
    Remove();
    RegCloseKey(key_);
    if (createdKey_) RegDeleteKeyW(HKEY_LOCAL_MACHINE, com::SettingsKeyPath().c_str());
    if (createdCompany_) RegDeleteKeyW(HKEY_LOCAL_MACHINE, company_.c_str());
  }
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;

  void Set(DWORD type, const void* data, DWORD size) {
    RegSetValueExW(key_, com::kDownloadUnlockCodeValue, 0, type, static_cast<const BYTE*>(data),
                   size);
  }
  void SetNumber(DWORD value) { Set(REG_DWORD, &value, sizeof value); }
  void SetText(const std::wstring& text) {
    Set(REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void Remove() { RegDeleteValueW(key_, com::kDownloadUnlockCodeValue); }

 private:
  static bool Exists(const std::wstring& path) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(k);
    return true;
  }

  HKEY key_ = nullptr;
  bool createdKey_ = false;
  bool createdCompany_ = false;
  std::wstring company_;
};

TEST(UnlockCodeSetting, UnlockCodeSettingIsReadFromTheServersKey) {
  EXPECT_EQ(com::SettingsKeyPath(), std::wstring(L"SOFTWARE\\Orvanta\\GNX5D_4A_0501")) << "key";
  SettingsKey key;
  key.Remove();
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 658) << "absent: 658";
  key.SetNumber(4711);
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 4711) << "REG_DWORD 4711";
  key.SetNumber(0);
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 0) << "REG_DWORD 0";
  key.SetNumber(65535);
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 65535) << "REG_DWORD 65535";
  key.SetText(L"1234");
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 1234) << "REG_SZ 1234";
  // Values that are no unlock code leave the default.
  key.SetNumber(65536);
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 658) << "REG_DWORD 65536";
  for (const wchar_t* text : {L"", L"12a", L"-1", L"65536", L"0x10", L" 12"}) {
    key.SetText(text);
    EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 658)
        << "REG_SZ '" + com::Utf8(std::wstring(text)) + "'";
  }
  const BYTE bytes[] = {1, 2};
  key.Set(REG_BINARY, bytes, sizeof bytes);
  EXPECT_EQ(com::ReadDataModelSettings().downloadUnlockCode, 658) << "REG_BINARY";
}

// Method runs through COM behave as portable runs with the unlock code of the
// registry (the default when there is none).
TEST(UnlockCodeSetting, DataModelObjectsRunMethodsWithTheUnlockCodeOfTheRegistry) {
  SettingsKey key;
  key.SetNumber(4711);
  common::DataModelSettings custom;
  custom.downloadUnlockCode = 4711;
  {
    HostPair pair(Create<IDDDataModel>(kDataModelProgId), custom);
    CompareMethodRuns(pair, "unlock code 4711:");
  }
  key.Remove();
  {
    HostPair pair(Create<IDDDataModel>(kDataModelProgId), common::DataModelSettings{});
    CompareMethodRuns(pair, "no unlock code setting:");
  }
}

}  // namespace
}  // namespace gnx::wintest
