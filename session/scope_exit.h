// Cleanups bound to a scope: ScopeExit runs when the scope ends, however it
// ends; ScopeFail only when an exception ends it (the normal way out does
// its own cleanup, which may then throw).
#pragma once

#include <exception>
#include <utility>

namespace gnx {

template <class Cleanup>
class ScopeExit {
 public:
  explicit ScopeExit(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
  ~ScopeExit() { cleanup_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Cleanup cleanup_;
};

template <class Cleanup>
class ScopeFail {
 public:
  explicit ScopeFail(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
  ~ScopeFail() {
    if (std::uncaught_exceptions() > exceptions_) cleanup_();
  }
  ScopeFail(const ScopeFail&) = delete;
  ScopeFail& operator=(const ScopeFail&) = delete;

 private:
  Cleanup cleanup_;
  int exceptions_ = std::uncaught_exceptions();  // those under way when it was made
};

}  // namespace gnx
