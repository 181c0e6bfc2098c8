// Every name of the description's profile is an item of the description, of
// the kind the generic host uses it as; the numbered families have exactly
// the profile's count of members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refhost/ref_host.h"
#include "session/description_profile.h"

namespace gnx::testing {
namespace {

namespace k = host::kind;
using refhost::kDescription;

// Builds a numbered family by appending 0 to count-1 to the stem: stem "x" with count 3 gives x0,
// x1, x2, and count 0 gives an empty list.
std::vector<std::string> Numbered(const char* stem, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

TEST(DescriptionProfile, EveryNameIsAnItemOfItsKind) {
  refhost::RefHost host;
  const auto& p = kDescription;
  // Only single names of the profile go here; its lists and numbered families are appended below,
  // so every name ends up checked as a variable.
  std::vector<std::string> variables = {p.operationCode,  p.operationMode,  p.downloadCode,
                                        p.downloadActive, p.isOnline,       p.serialNumber,
                                        p.abortProcess,   p.tableIndex,     p.tableStatus,
                                        p.linearisation,  p.tableLevelUnit, p.tableVolumeUnit};
  for (const auto* list : {&p.tableVerdict, &p.errors, &p.measured}) {
    variables.insert(variables.end(), list->begin(), list->end());
  }
  variables.insert(variables.end(), p.convertingUnits.begin(), p.convertingUnits.end());
  // Each family comes from its stem and the profile's count; statusBytes is cast to match the
  // count parameter of Numbered.
  for (const auto& family :
       {Numbered(p.tableLevelStem, p.tablePoints), Numbered(p.tableVolumeStem, p.tablePoints),
        Numbered(p.statusStem, static_cast<std::size_t>(p.statusBytes))}) {
    variables.insert(variables.end(), family.begin(), family.end());
  }
  std::vector<std::string> menus = {p.uploadMenu, p.onlineRoot, p.offlineRoot, p.onlineHome,
                                    p.offlineHome};
  menus.insert(menus.end(), p.frameMenus.begin(), p.frameMenus.end());
  std::vector<std::string> methods = {p.initUpload,  p.preUpload,    p.postUpload, p.initDownload,
                                      p.preDownload, p.postDownload, p.readTable,  p.writeTable};
  methods.insert(methods.end(), p.frameMethods.begin(), p.frameMethods.end());

  // Each name is checked only under the kind it is grouped with, so a name registered under
  // another kind fails here, reported with its name and kind.
  for (const auto& [kind, names] : {std::pair(k::kVariable, variables), std::pair(k::kMenu, menus),
                                    std::pair(k::kMethod, methods)}) {
    for (const auto& name : names) {
      EXPECT_TRUE(host.kernel->IsRegistered(name, kind)) << name << " (kind " << kind << ")";
    }
  }
  // The families end where the profile says.
  for (const auto* stem : {p.tableLevelStem, p.tableVolumeStem}) {
    // Members 0 to tablePoints-1 were found above, so index tablePoints must be absent for the
    // family to have exactly tablePoints members.
    EXPECT_FALSE(host.kernel->IsRegistered(stem + std::to_string(p.tablePoints), k::kVariable));
  }
  // The same bound for the status family: index statusBytes is the first that must not be
  // registered.
  EXPECT_FALSE(
      host.kernel->IsRegistered(p.statusStem + std::to_string(p.statusBytes), k::kVariable));
}

}  // namespace
}  // namespace gnx::testing
