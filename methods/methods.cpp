/*
 * Registers every method body of the four families with the builder set, each under its name with
 * its attribute builder and the shared validity builder.
 */
#include "methods/methods.h"

#include "methods/method_attrs.h"
#include "methods/method_bodies.h"

namespace gnx::methods {

void AddMethods(common::BuilderSet& set) {
  for (const auto family :
       {TransferHookBodies(), DeviceActionBodies(), EditActionBodies(), TableTransferBodies()}) {
    for (const auto& entry : family) {
      set.AddMethod(std::string(entry.name), MethodAttrs(entry.name), MethodValidity(), entry.body);
    }
  }
}

}  // namespace gnx::methods
