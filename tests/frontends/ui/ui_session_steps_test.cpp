// The browser front end's host keeps flat memory however many views it
// serves: each request lets go of the session's steps.
#include <gtest/gtest.h>

#include "frontends/ui/ui_session.h"
#include "tests/session/online_fixture.h"

namespace gnx::testing {
namespace {

TEST(UiSessionSteps, EveryRequestLetsGoOfItsSteps) {
  Online o;
  tools::UiSession ui(o.host, o.session);
  for (int i = 0; i < 5; ++i) {
    const auto page = ui.Page("CALIBRATION", "en");
    ASSERT_TRUE(page.has_value());
    ASSERT_FALSE(page->json.contains("error")) << page->json.dump();
    ASSERT_TRUE(ui.State("en").has_value());
    ASSERT_TRUE(ui.Diagnostics(true, "en").has_value());
    // At most the last answered command, which holds the device status.
    EXPECT_LE(o.session.Steps().size(), 1u) << "after round " << i;
  }
  EXPECT_TRUE(o.session.LastDeviceStatus().has_value());
}

}  // namespace
}  // namespace gnx::testing
