// The current value of a variable as a VARIANT: an integer as VT_I4 (VT_I8
// when it needs more than 32 bits), a real as VT_R8, a text as VT_BSTR.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "host/var_value.h"

namespace gnx::com {

// Writes `value` into `out`, which must hold nothing that needs freeing.
void StoreValue(VARIANT* out, const host::VarValue& value);

// Integers of every width, booleans (as 0 or -1), reals and texts; other
// types that convert to a real (currency, decimal, date) as reals; anything
// else is a host error (DISP_E_TYPEMISMATCH). VT_EMPTY reads as 0. A value
// by reference is read as the value it points to.
host::VarValue ValueOf(const VARIANT& v);

// A VARIANT that lives as long as this object: an [in] argument of a call.
class VariantArg {
 public:
  explicit VariantArg(const host::VarValue& value);
  VariantArg(const VariantArg&) = delete;
  VariantArg& operator=(const VariantArg&) = delete;
  ~VariantArg() { VariantClear(&v_); }
  operator VARIANT() const { return v_; }  // NOLINT: passes as an [in] argument

 private:
  VARIANT v_;
};

}  // namespace gnx::com
