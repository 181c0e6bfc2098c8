// Creates the reference host's objects; every creation is recorded.
#pragma once

#include <memory>

#include "host/factory.h"
#include "refhost/call_trace.h"

namespace gnx::refhost {

// Implements every creation member that GNX_HOST_CREATED_CLASSES lists, all on one shared call
// trace.
class RefFactory : public host::HostFactory {
 public:
  RefFactory(std::shared_ptr<CallTrace> trace, bool initial_validity)
      : trace_(std::move(trace)), initialValidity_(initial_validity) {}

#define GNX_REF_CREATE(Class) host::Ptr<host::Class> Create##Class() override;
  GNX_HOST_CREATED_CLASSES(GNX_REF_CREATE)
#undef GNX_REF_CREATE

  const std::shared_ptr<CallTrace>& Trace() const { return trace_; }
  // Read by the host and kernel when they make variable and method definitions themselves, so
  // these start with the same validity as the factory's.
  bool InitialValidity() const { return initialValidity_; }

 private:
  template <class T, class... A>
  std::shared_ptr<T> Make(const char* member, A&&... args);

  std::shared_ptr<CallTrace> trace_;
  bool initialValidity_;
};

}  // namespace gnx::refhost
