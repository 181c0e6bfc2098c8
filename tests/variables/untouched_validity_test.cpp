/*
 * Checks that neither the attribute procedure nor the validity procedure of the listed variables
 * ever calls SetValidity. ComputeVarValidity therefore returns whatever validity the host started
 * with. The same check runs twice: under the default fixture, which starts valid, and under
 * InvalidAtStart, which passes false to the base constructor so that every variable starts
 * invalid. The names cover the universal variables, the status bytes, two error parameters and six
 * transmitter-specific status bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/trace_match.h"
#include "tests/variables/variables_fixture.h"

namespace gnx::variables::testing {
namespace {

// Built once on first use: 32 listed names plus xmtr_specific_status_0 to xmtr_specific_status_5,
// 38 in all.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"manufacturer_id",
                                  "device_type",
                                  "request_preambles",
                                  "universal_revision",
                                  "transmitter_revision",
                                  "software_revision",
                                  "hardware_revision",
                                  "physical_signaling_code",
                                  "device_id",
                                  "polling_address",
                                  "tag",
                                  "message",
                                  "descriptor",
                                  "date",
                                  "write_protect",
                                  "private_label_distributor",
                                  "final_assembly_number",
                                  "response_preambles",
                                  "burst_command_number",
                                  "burst_mode_select",
                                  "percent_range",
                                  "output_transfer_function",
                                  "sensor_minimum_span",
                                  "sensor_lower_limit",
                                  "sensor_upper_limit",
                                  "sensor_serial_number",
                                  "response_code",
                                  "comm_status",
                                  "device_status",
                                  "device_flags",
                                  "parActualError",
                                  "parLastError"};
    for (int i = 0; i < 6; ++i) n.push_back("xmtr_specific_status_" + std::to_string(i));
    return n;
  }();
  return names;
}

class InvalidAtStart : public VariablesTest {
 protected:
  // The false argument makes the host start each variable invalid, so an untouched procedure must
  // return false.
  InvalidAtStart() : VariablesTest(BuildersWithTables(), false) {}
};

// Neither the attributes nor the validity procedure write Validity: the host's
// initial value comes back, whichever it is.
void ExpectValidityUntouched(refhost::RefHost& host, bool initial) {
  for (const auto& name : Names()) {
    // The trace is cleared per name, so the SetValidity check covers both procedure calls for this
    // variable only.
    host.trace->Clear();
    auto obj = host.NewVariable(name);
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
    EXPECT_EQ(host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, name, obj),
              initial)
        << name;
    EXPECT_TRUE(gnx::testing::TraceLines(*host.trace, {"SetValidity"}).empty()) << name;
  }
}

TEST_F(VariablesTest, ValidityStaysTrueWhenTheHostStartsValid) {
  ExpectValidityUntouched(host, true);
}

TEST_F(InvalidAtStart, ValidityStaysFalseWhenTheHostStartsInvalid) {
  ExpectValidityUntouched(host, false);
}

}  // namespace
}  // namespace gnx::variables::testing
