/*
 * Each getter records its call in the trace, then answers from the definition's own members:
 * either the class set made with it, or the validity written, else the validity given at
 * construction.
 */
#include "refhost/ref_menu.h"

namespace gnx::refhost {

RefMethodDef::RefMethodDef(std::shared_ptr<CallTrace> trace, bool initial_validity)
    : RefDefinition(trace, "MethodDef", host::kind::kMethod),
      classes(std::make_shared<RefFlagSet>(trace, "MethodClassSet")),
      initialValidity(initial_validity) {}

host::Ptr<host::MethodClassSet> RefMethodDef::Class() const {
  Rec("Class");
  return classes;
}
bool RefMethodDef::Validity() const {
  Rec("Validity");
  return validityWritten.value_or(initialValidity);
}

}  // namespace gnx::refhost
