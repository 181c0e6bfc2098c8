// Errors across the COM boundary. A host error of the portable core becomes a
// failed HRESULT with an IErrorInfo carrying its text; a failed HRESULT of a
// COM call becomes a host error with that number and the IErrorInfo text. No
// C++ exception ever leaves a COM method.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "host/host_error.h"

namespace gnx::com {

// The source named in the error objects this module creates (its ProgID or
// library name); each module that links the adapters defines it.
const wchar_t* ErrorSource();

// The HRESULT that reports host error `number`: the number itself when it is
// a failure code, otherwise 0x800A0000 plus a number of 1 to 65535 (how user
// error numbers travel in COM), and E_FAIL for anything else.
HRESULT HresultOf(std::int32_t number);

// Sets the thread's error object (description `text`, interface `iid`, this
// module's source) and returns `hr`.
HRESULT ReportError(HRESULT hr, const std::string& text, REFIID iid);

// Turns the failed result `hr` of a call through `iid` on `obj` into a host
// error with the text of the callee's error object. Takes the thread's error
// object in every case, so no stale one is left behind.
[[noreturn]] void ThrowFailure(HRESULT hr, IUnknown* obj, REFIID iid);

inline void Check(HRESULT hr, IUnknown* obj, REFIID iid) {
  if (FAILED(hr)) ThrowFailure(hr, obj, iid);
}

// Runs `f` and returns S_OK, or the failure of whatever it threw, reported
// through the error object of interface `iid`.
template <class F>
HRESULT Guard(REFIID iid, F&& f) noexcept {
  try {
    f();
    return S_OK;
  } catch (const host::HostError& e) {
    return ReportError(HresultOf(e.Number()), e.Text(), iid);
  } catch (const std::bad_alloc&) {
    return ReportError(E_OUTOFMEMORY, "out of memory", iid);
  } catch (const std::exception& e) {
    return ReportError(E_FAIL, e.what(), iid);
  } catch (...) {
    return ReportError(E_UNEXPECTED, "unexpected failure", iid);
  }
}

// A required pointer argument: a null one is the host error E_POINTER.
template <class T>
T* Required(T* p, const char* what) {
  if (p == nullptr) {
    throw host::HostError(static_cast<std::int32_t>(E_POINTER), std::string(what) + " is missing");
  }
  return p;
}

}  // namespace gnx::com
