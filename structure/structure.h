// Entry points of the relations, collections and arrays.
#pragma once

#include "common/builders.h"

namespace gnx::structure {

void AddRelations(common::BuilderSet& set);
void AddCollections(common::BuilderSet& set);
void AddArrays(common::BuilderSet& set);

}  // namespace gnx::structure
