// The shared frame of every COM object this module implements: reference
// counting, QueryInterface over the listed interfaces (and the COM interfaces
// they derive from), ISupportErrorInfo, and the count of live objects and
// server locks that tells whether the module may be unloaded.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <atomic>
#include <memory>
#include <type_traits>

#include "gnx_host.h"
#include "host/object.h"

namespace gnx::com {

// Live COM objects of this module, and locks taken through
// IClassFactory::LockServer.
std::atomic<long>& LiveObjects();
std::atomic<long>& ServerLocks();

// Tells whether a COM object is one of this module's stubs over a portable
// object, and hands out that object. Private to this project: the owner token
// is the address of a variable of the module, so a stub of another module
// (which has its own copy of this code) is never taken for one of ours.
struct INativeObject : public IUnknown {
  virtual const void* STDMETHODCALLTYPE Owner() = 0;
  virtual void* STDMETHODCALLTYPE Native() = 0;
};

}  // namespace gnx::com

__CRT_UUID_DECL(gnx::com::INativeObject, 0x7c1f3a52, 0x5e0b, 0x4d3e, 0x9a, 0x61, 0x2b, 0x8e, 0x44,
                0x0d, 0x73, 0xc5)

namespace gnx::com {

// The owner token of this module.
const void* ModuleToken();

// The portable object behind a stub.
class StubBase {
 public:
  virtual ~StubBase() = default;
  virtual std::shared_ptr<host::Object> Object() const = 0;
};

// The COM interfaces an interface may derive from besides IUnknown; a
// QueryInterface for one of them is answered when a listed interface derives
// from it.
template <class I>
bool IsOrDerivesFrom(REFIID riid) {
  if (riid == __uuidof(I)) return true;
  if constexpr (std::is_base_of_v<IDispatch, I>) {
    if (riid == __uuidof(IDispatch)) return true;
  }
  if constexpr (std::is_base_of_v<IHostDefinition, I>) {
    if (riid == __uuidof(IHostDefinition)) return true;
  }
  if constexpr (std::is_base_of_v<IHostEnumValue, I>) {
    if (riid == __uuidof(IHostEnumValue)) return true;
  }
  if constexpr (std::is_base_of_v<IHostFlagSet, I>) {
    if (riid == __uuidof(IHostFlagSet)) return true;
  }
  return false;
}

template <class First, class... Rest>
class ComObject : public First, public Rest..., public ISupportErrorInfo {
 public:
  ComObject() { ++LiveObjects(); }
  virtual ~ComObject() { --LiveObjects(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown) {
      *ppv = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (riid == IID_ISupportErrorInfo) {
      *ppv = static_cast<ISupportErrorInfo*>(this);
    } else if (!Find<First, Rest...>(riid, ppv)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    void* unused = nullptr;
    return Find<First, Rest...>(riid, &unused) ? S_OK : S_FALSE;
  }

 private:
  template <class I, class... More>
  bool Find(REFIID riid, void** ppv) {
    if (IsOrDerivesFrom<I>(riid)) {
      *ppv = static_cast<I*>(this);
      return true;
    }
    if constexpr (sizeof...(More) > 0) {
      return Find<More...>(riid, ppv);
    } else {
      return false;
    }
  }

  std::atomic<long> refs_{1};
};

// A COM object over a portable object: it answers INativeObject so this module
// recognises it when it comes back and unwraps it instead of wrapping twice.
template <class Host, class... Interfaces>
class Stub : public ComObject<Interfaces..., INativeObject>, public StubBase {
 public:
  explicit Stub(std::shared_ptr<Host> obj) : obj_(std::move(obj)) {}

  std::shared_ptr<host::Object> Object() const override { return obj_; }
  const void* STDMETHODCALLTYPE Owner() override { return ModuleToken(); }
  void* STDMETHODCALLTYPE Native() override { return static_cast<StubBase*>(this); }

 protected:
  Host& Obj() const { return *obj_; }

 private:
  std::shared_ptr<Host> obj_;
};

}  // namespace gnx::com
