// The properties of the host classes (host/properties.def) as C++: the type a
// property has and the member functions that read and write it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "host/forward.h"
#include "host/properties.def"
#include "host/var_value.h"

namespace gnx::host {

// How a setter takes its value: texts and current values by reference, the
// rest by value.
template <class T>
using In =
    std::conditional_t<std::is_same_v<T, std::string> || std::is_same_v<T, VarValue>, const T&, T>;

}  // namespace gnx::host

#define GNX_CAT(a, b) GNX_CAT_(a, b)
#define GNX_CAT_(a, b) a##b

// The C++ type of a property of type T (a Type of properties.def).
#define GNX_PROPERTY_TYPE(T) GNX_CAT(GNX_PROPERTY_TYPE_, T)
#define GNX_PROPERTY_TYPE_Long std::int32_t
#define GNX_PROPERTY_TYPE_Short std::int16_t
#define GNX_PROPERTY_TYPE_Hyper std::int64_t
#define GNX_PROPERTY_TYPE_Double double
#define GNX_PROPERTY_TYPE_Bool bool
#define GNX_PROPERTY_TYPE_Text std::string
#define GNX_PROPERTY_TYPE_Variant ::gnx::host::VarValue
#define GNX_PROPERTY_TYPE_Obj(C) ::gnx::host::Ptr<::gnx::host::C>

// The type a setter of a property of type T takes.
#define GNX_PROPERTY_IN(T) ::gnx::host::In<GNX_PROPERTY_TYPE(T)>

// The getter and setter of a host class, to be overridden.
#define GNX_HOST_PROPERTY(Class, Name, Setter, Type, member, param, Start) \
  virtual GNX_PROPERTY_TYPE(Type) Name() const = 0;                        \
  virtual void Setter(GNX_PROPERTY_IN(Type) param) = 0;
