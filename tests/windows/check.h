// A small test harness for the Windows tests, which run under wine without a
// test framework: named cases, checks that record failures, and a summary
// line "N passed, N failed".
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace gnx::wintest {

using CaseFunction = void (*)();

struct Case {
  const char* name;
  CaseFunction run;
};

std::vector<Case>& Cases();

struct CaseRegistration {
  CaseRegistration(const char* name, CaseFunction run) { Cases().push_back({name, run}); }
};

// Defines a test case; cases run in the order of their files' initialisation.
#define GNX_CASE(name)                                                            \
  static void name();                                                             \
  static const ::gnx::wintest::CaseRegistration name##_registration(#name, name); \
  static void name()

// Records a failure of the running case when `ok` is false.
void Expect(bool ok, const std::string& what);

// How a value shows in a failure message.
template <class T>
const T& Printable(const T& v) {
  return v;
}
std::string Printable(const std::wstring& v);

template <class A, class B>
void ExpectEq(const A& actual, const B& expected, const std::string& what) {
  if (actual == expected) return;
  std::ostringstream s;
  s << what << ": got " << Printable(actual) << ", expected " << Printable(expected);
  Expect(false, s.str());
}

// Runs every case (an exception ends its case as a failure) and prints one
// line per case and the summary. Returns the number of failed cases.
int RunCases();

// Runs one more case after the registered ones (counted the same way).
void RunExtraCase(const char* name, CaseFunction run);

// Prints the summary line; returns the number of failed cases.
int Summary();

}  // namespace gnx::wintest
