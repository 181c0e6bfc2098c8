// Collections, arrays and relations.
#pragma once

#include <cstdint>
#include <string>

#include "host/definition.h"
#include "host/forward.h"
#include "host/item_ref.h"
#include "host/list.h"
#include "host/property.h"

namespace gnx::host {

// One named member of a collection; IKernel::ResolveMember maps a member name to the item behind
// it.
class CollectionMember : public Object {
 public:
  GNX_COLLECTION_MEMBER_PROPERTIES(GNX_HOST_PROPERTY)
};

class MemberList : public List<CollectionMember> {};

class CollectionDef : public Definition {
 public:
  GNX_COLLECTION_DEF_PROPERTIES(GNX_HOST_PROPERTY)
};

class ArrayElement : public Object {
 public:
  GNX_ARRAY_ELEMENT_PROPERTIES(GNX_HOST_PROPERTY)
};

class ElementList : public List<ArrayElement> {};

// IKernel::ResolveArrayElement maps an element index of this array to its item, or to Nothing.
class ArrayDef : public Definition {
 public:
  GNX_ARRAY_DEF_PROPERTIES(GNX_HOST_PROPERTY)
};

// The relation definitions are Definitions too; their item references use kind codes 6 (unit) and
// 5 (refresh).
class UnitRelation : public Definition {
 public:
  GNX_UNIT_RELATION_PROPERTIES(GNX_HOST_PROPERTY)
};

class RefreshRelation : public Definition {
 public:
  GNX_REFRESH_RELATION_PROPERTIES(GNX_HOST_PROPERTY)
};

}  // namespace gnx::host
