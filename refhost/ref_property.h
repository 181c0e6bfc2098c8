// The reference host's members of the properties of the host classes
// (host/properties.def).
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "host/property.h"
#include "refhost/traced.h"

// The members of a property of host/properties.def as the reference host keeps
// it: the getter and the setter, each recorded, and the member that keeps the
// value: what was written (empty until then), or for a List the list (an
// empty one, made with the object) and whether the setter replaced it. A
// property whose fresh value is another of the host's own (Start Host) has
// its members written by hand.
#define GNX_REF_PROPERTY(Class, Name, Setter, Type, member, param, Start) \
  GNX_CAT(GNX_REF_PROPERTY_, Start)(Name, Setter, Type, member)
#define GNX_REF_PROPERTY_Unset(Name, Setter, Type, member)                                    \
  GNX_PROPERTY_TYPE(Type) Name() const override { return this->Get(#Name, member); }          \
  void Setter(GNX_PROPERTY_IN(Type) v) override { this->Put(#Setter, member, std::move(v)); } \
  std::optional<GNX_PROPERTY_TYPE(Type)> member;
#define GNX_REF_PROPERTY_List(Name, Setter, Type, member)         \
  GNX_PROPERTY_TYPE(Type) Name() const override {                 \
    this->Rec(#Name);                                             \
    return member;                                                \
  }                                                               \
  void Setter(GNX_PROPERTY_IN(Type) v) override {                 \
    this->Rec(#Setter, v);                                        \
    member = std::move(v);                                        \
    member##Written = true;                                       \
  }                                                               \
  GNX_PROPERTY_TYPE(Type) member = GNX_CAT(GNX_REF_EMPTY_, Type); \
  bool member##Written = false;
#define GNX_REF_PROPERTY_Host(Name, Setter, Type, member)
// The empty list Obj(C) of a fresh object: a RefC named C in the trace.
#define GNX_REF_EMPTY_Obj(C) std::make_shared<Ref##C>(this->Trace(), #C)

// RefClass: the reference host's class of a host class that has nothing but
// the properties of the list PROPERTIES (host/properties.def).
#define GNX_REF_PROPERTY_OBJECT(Class, PROPERTIES)                                              \
  class Ref##Class : public host::Class, public Traced {                                        \
   public:                                                                                      \
    explicit Ref##Class(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), #Class) {} \
    PROPERTIES(GNX_REF_PROPERTY)                                                                \
  };
