// The host factory of the Windows server: every host object the component
// needs is a new instance of the host library's class, made through COM.
#pragma once

#include "host/factory.h"

namespace gnx::com {

class ComHostFactory : public host::HostFactory {
 public:
#define GNX_COM_CREATE(Class) host::Ptr<host::Class> Create##Class() override;
  GNX_HOST_CREATED_CLASSES(GNX_COM_CREATE)
#undef GNX_COM_CREATE
};

}  // namespace gnx::com
