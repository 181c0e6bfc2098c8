/*
 * Tests KernelInformation, which is built from the server file's path. It reports fixed device and
 * manufacturer strings and icons, a fixed table of standard menus, no extended menus, and splits
 * the path into server name and directory.
 */
#include "server/kernel_information.h"

#include <gtest/gtest.h>

#include <climits>

namespace gnx::server {
namespace {

TEST(KernelInformation, ConstantMembers) {
  KernelInformation info("C:\\Program Files\\DD\\GNX5D_4A_0501.dll");
  EXPECT_EQ(info.DeviceDescription(), "Level (Microwave)");
  EXPECT_EQ(info.DeviceName(), "Sondaro T / KRT 60x / V5.xx");
  EXPECT_EQ(info.ExternalHelpFile(), "");
  EXPECT_EQ(info.GetLocalVersion(), " 1.4.188.39");  // the leading blank is part of it
  EXPECT_EQ(info.ManufacturerName(), "Orvanta");
  EXPECT_EQ(info.ServerName(), "GNX5D_4A_0501.dll");
  EXPECT_EQ(info.ServerPath(), "C:\\Program Files\\DD");
  EXPECT_EQ(info.DeviceIcon().resource, 101);
  EXPECT_EQ(info.DeviceIcon().width, 48);
  EXPECT_EQ(info.ManufacturerIcon().resource, 100);
  EXPECT_EQ(info.ManufacturerIcon().width, 32);
}

// Only positions 1 to 6, 11 and 12 have menus; gaps, zero, negatives and the int extremes all give
// an empty string.
TEST(KernelInformation, StdMenuEntryForEveryPosition) {
  KernelInformation info("x.dll");
  const std::pair<std::int32_t, const char*> cases[] = {
      {INT_MIN, ""},
      {-1, ""},
      {0, ""},
      {1, "UploadMenuDTM"},
      {2, "menu_Print_Offline"},
      {3, "menu_Print_Online"},
      {4, "menuObserveTrend"},
      {5, "menuObserveTrend"},
      {6, "__GNX__status_display"},
      {7, ""},
      {8, ""},
      {9, ""},
      {10, ""},
      {11, "menu_Simulation"},
      {12, "__GNX__connection_menu"},
      {13, ""},
      {INT_MAX, ""},
  };
  for (const auto& [index, menu] : cases) {
    EXPECT_EQ(info.StdMenuEntry(index), menu) << "index " << index;
  }
}

TEST(KernelInformation, NoExtendedMenuEntries) {
  KernelInformation info("x.dll");
  // Every index reports 0, and GetExtMenuDescription leaves all three out-parameters as they were.
  for (std::int32_t i : {INT_MIN, -1, 0, 1, 12, INT_MAX}) EXPECT_EQ(info.ExtMenuEntry(i), 0);
  std::int32_t application = 77;
  std::string name = "kept", description = "also kept";
  info.GetExtMenuDescription(1, application, name, description);
  EXPECT_EQ(application, 77);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(description, "also kept");
}

// The directory is everything before the last separator of either kind. A drive root drops the
// separator but the Unix root keeps "/", and a bare file name gives an empty string.
TEST(KernelInformation, ServerPathHasNoTrailingSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\dd\\GNX5D_4A_0501.dll", "C:\\dd"},
      {"C:\\GNX5D_4A_0501.dll", "C:"},  // the root keeps no separator either
      {"\\\\server\\share\\GNX5D_4A_0501.dll", "\\\\server\\share"},
      {"/opt/dd/ddhost", "/opt/dd"},
      {"/ddhost", "/"},
      {"ddhost", ""},
  };
  for (const auto& [path, dir] : cases) {
    EXPECT_EQ(KernelInformation(path).ServerPath(), dir) << path;
  }
}

}  // namespace
}  // namespace gnx::server
