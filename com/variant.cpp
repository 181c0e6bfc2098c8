/*
 * Moves values between COM VARIANTs and the host's VarValue, which holds an integer, a real or a
 * text: StoreValue writes a VARIANT of matching type, using VT_I4 for integers that fit, and
 * ValueOf reads any numeric, boolean, text or convertible VARIANT and raises a type mismatch
 * otherwise.
 */
#include "com/variant.h"

#include <limits>

#include "com/strings.h"
#include "host/host_error.h"

namespace gnx::com {

void StoreValue(VARIANT* out, const host::VarValue& value) {
  VariantInit(out);
  if (value.IsText()) {
    // The type is set only after the BSTR exists, so a throwing allocation leaves a VT_EMPTY
    // VARIANT.
    out->bstrVal = NewBstr(value.AsText());
    out->vt = VT_BSTR;
  } else if (value.IsReal()) {
    out->vt = VT_R8;
    out->dblVal = value.AsNumber();
  } else {
    const std::int64_t i = value.AsInteger();
    // E.g. 3000000000 exceeds LONG and goes out as VT_I8.
    if (i >= std::numeric_limits<LONG>::min() && i <= std::numeric_limits<LONG>::max()) {
      out->vt = VT_I4;
      out->lVal = static_cast<LONG>(i);
    } else {
      out->vt = VT_I8;
      out->llVal = i;
    }
  }
}

namespace {

[[noreturn]] void Mismatch(VARTYPE vt) {
  throw host::HostError(
      static_cast<std::int32_t>(DISP_E_TYPEMISMATCH),
      "a current value of VARIANT type " + std::to_string(vt) + " is neither a number nor a text");
}

}  // namespace

host::VarValue ValueOf(const VARIANT& v) {
  if ((v.vt & VT_BYREF) != 0) {
    // What the reference points to, as if passed directly.
    if (v.byref == nullptr) Mismatch(v.vt);
    VARIANT direct;
    VariantInit(&direct);
    if (FAILED(VariantCopyInd(&direct, const_cast<VARIANT*>(&v)))) Mismatch(v.vt);
    // The dereferenced copy is owned here and cleared on both the return and the throw path.
    try {
      host::VarValue value = ValueOf(direct);
      VariantClear(&direct);
      return value;
    } catch (...) {
      VariantClear(&direct);
      throw;
    }
  }
  switch (v.vt) {
    case VT_EMPTY:
      // An empty VARIANT reads as the integer zero.
      return host::VarValue(std::int64_t{0});
    case VT_I1:
      return host::VarValue(std::int64_t{v.cVal});
    case VT_UI1:
      return host::VarValue(std::int64_t{v.bVal});
    case VT_I2:
      return host::VarValue(std::int64_t{v.iVal});
    case VT_UI2:
      return host::VarValue(std::int64_t{v.uiVal});
    case VT_I4:
      return host::VarValue(std::int64_t{v.lVal});
    case VT_INT:
      return host::VarValue(std::int64_t{v.intVal});
    case VT_UI4:
      return host::VarValue(std::int64_t{v.ulVal});
    case VT_UINT:
      return host::VarValue(std::int64_t{v.uintVal});
    case VT_I8:
      return host::VarValue(std::int64_t{v.llVal});
    case VT_UI8:
      if (v.ullVal <= static_cast<ULONGLONG>(std::numeric_limits<std::int64_t>::max())) {
        return host::VarValue(static_cast<std::int64_t>(v.ullVal));
      }
      // Only values above the int64 maximum become real, losing low digits: 2^64-1 reads as about
      // 1.8e19.
      return host::VarValue(static_cast<double>(v.ullVal));
    case VT_BOOL:
      // True reads as -1, matching VARIANT_TRUE, any nonzero value included.
      return host::VarValue(std::int64_t{v.boolVal == VARIANT_FALSE ? 0 : -1});
    case VT_R4:
      return host::VarValue(static_cast<double>(v.fltVal));
    case VT_R8:
      return host::VarValue(v.dblVal);
    case VT_BSTR:
      return host::VarValue(FromBstr(v.bstrVal));
    default:
      break;
  }
  VARIANT real;
  VariantInit(&real);
  // Other types such as VT_CY or VT_DATE are tried as a real number before a mismatch.
  if (SUCCEEDED(VariantChangeType(&real, const_cast<VARIANT*>(&v), 0, VT_R8)))
    return host::VarValue(real.dblVal);
  Mismatch(v.vt);
}

VariantArg::VariantArg(const host::VarValue& value) { StoreValue(&v_, value); }

}  // namespace gnx::com
