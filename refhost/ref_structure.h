// Collections, arrays and relations in the reference host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/structure_defs.h"
#include "refhost/ref_definition.h"
#include "refhost/ref_items.h"
#include "refhost/ref_list.h"
#include "refhost/ref_property.h"
#include "refhost/traced.h"

namespace gnx::refhost {

// Each line expands to a class, RefCollectionMember or RefArrayElement. It is a traced object
// named after its host class and holds only the properties of that list, each kept as
// GNX_REF_PROPERTY keeps it.
GNX_REF_PROPERTY_OBJECT(CollectionMember, GNX_COLLECTION_MEMBER_PROPERTIES)
GNX_REF_PROPERTY_OBJECT(ArrayElement, GNX_ARRAY_ELEMENT_PROPERTIES)

using RefMemberList = RefList<host::MemberList, host::CollectionMember>;
using RefElementList = RefList<host::ElementList, host::ArrayElement>;
using RefRefList = RefList<host::RefList, host::ItemRef>;
using RefActionList = RefList<host::ActionList, host::ItemRef>;
using RefCollection = RefList<host::Collection, host::Object>;

// Definitions of collections, arrays and the two relation types, each paired with its host kind
// constant and holding the properties of its list.
GNX_REF_PROPERTY_DEFINITION(CollectionDef, host::kind::kCollection, GNX_COLLECTION_DEF_PROPERTIES)
GNX_REF_PROPERTY_DEFINITION(ArrayDef, host::kind::kArray, GNX_ARRAY_DEF_PROPERTIES)
GNX_REF_PROPERTY_DEFINITION(UnitRelation, host::kind::kUnitRelation, GNX_UNIT_RELATION_PROPERTIES)
GNX_REF_PROPERTY_DEFINITION(RefreshRelation, host::kind::kRefreshRelation,
                            GNX_REFRESH_RELATION_PROPERTIES)

}  // namespace gnx::refhost
