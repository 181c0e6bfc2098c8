/*
 * Keeps pass and fail counts across cases, plus a failure count for the running case. RunOne
 * resets that count, runs the case, and turns any escaping exception into one more failure through
 * Expect. It then prints PASS or FAIL. Expect only raises the count and prints the first twenty
 * messages, so a case's verdict rests on that count alone.
 */
#include "tests/windows/check.h"

#include <cstdio>
#include <exception>

#include "host/host_error.h"

namespace gnx::wintest {

namespace {

int g_passed = 0;
int g_failed = 0;
int g_case_failures = 0;
constexpr int kReportedPerCase = 20;  // further failures of a case are counted only

void RunOne(const char* name, CaseFunction run) {
  g_case_failures = 0;
  try {
    run();
  } catch (const host::HostError& e) {
    Expect(false, "host error " + std::to_string(e.Number()) + ": " + e.Text());
  } catch (const std::exception& e) {
    Expect(false, std::string("exception: ") + e.what());
  } catch (...) {
    Expect(false, "unknown exception");
  }
  if (g_case_failures == 0) {
    ++g_passed;
    std::printf("PASS %s\n", name);
  } else {
    ++g_failed;
    // The total is printed only when messages were cut off: 25 failures show 20 lines, then "(25
    // failures in all)".
    if (g_case_failures > kReportedPerCase) {
      std::printf("     (%d failures in all)\n", g_case_failures);
    }
    std::printf("FAIL %s\n", name);
  }
  std::fflush(stdout);
}

}  // namespace

std::string Printable(const std::wstring& v) {
  std::string out;
  for (wchar_t c : v) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  if (++g_case_failures <= kReportedPerCase) std::printf("     failed: %s\n", what.c_str());
}

int RunCases() {
  for (const auto& c : Cases()) RunOne(c.name, c.run);
  return g_failed;
}

void RunExtraCase(const char* name, CaseFunction run) { RunOne(name, run); }

int Summary() {
  std::printf("%d passed, %d failed\n", g_passed, g_failed);
  std::fflush(stdout);
  return g_failed;
}

}  // namespace gnx::wintest
