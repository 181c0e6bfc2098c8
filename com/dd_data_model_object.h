// The server's class DDDataModel: the device description through
// IDDDataModel, over the portable data model.
#pragma once

#include <unknwn.h>

#include "common/builders.h"

namespace gnx::com {

// The builders the data model routes to: null for the description's own.
// Each DLL links one definition (the server: description_builders.cpp).
const common::BuilderSet* DescriptionBuilders();

// A new DDDataModel object (one reference); throws on failure.
IUnknown* NewDDDataModel();

}  // namespace gnx::com
