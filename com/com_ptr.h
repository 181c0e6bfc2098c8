// An owning interface pointer: releases what it holds.
#pragma once

#include <unknwn.h>

#include <utility>

namespace gnx::com {

template <class I>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT: a null pointer converts implicitly
  // Takes a reference of its own to `p`.
  static ComPtr Borrow(I* p) {
    if (p != nullptr) p->AddRef();
    return Attach(p);
  }
  // Takes over the reference the caller holds.
  static ComPtr Attach(I* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }
  ComPtr(const ComPtr& o) : p_(o.p_) {
    if (p_ != nullptr) p_->AddRef();
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  void Reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }
  // Hands the reference to the caller.
  I* Detach() { return std::exchange(p_, nullptr); }
  I* Get() const { return p_; }
  I* operator->() const { return p_; }
  operator I*() const { return p_; }  // NOLINT: passes as an [in] argument
  explicit operator bool() const { return p_ != nullptr; }
  // For an [out] argument: releases what is held first.
  I** Out() {
    Reset();
    return &p_;
  }

  // The interface `J` of the same object, or null when it has none.
  template <class J>
  ComPtr<J> As() const {
    ComPtr<J> j;
    if (p_ != nullptr) p_->QueryInterface(__uuidof(J), reinterpret_cast<void**>(j.Out()));
    return j;
  }

 private:
  I* p_ = nullptr;
};

}  // namespace gnx::com
