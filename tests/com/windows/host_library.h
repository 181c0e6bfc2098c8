// The host library of the Windows tests: the creatable host classes (the
// stand-ins of the host libraries' classes) made available to COM in this
// process, each creating its objects through the reference host in use.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "refhost/ref_factory.h"

namespace gnx::wintest {

class HostLibrary {
 public:
  // Registers a class object for every creatable host class.
  HostLibrary();
  // Revokes them.
  ~HostLibrary();
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  // Where new host objects come from from now on; while none is set, every
  // creation fails with a host error.
  static void Use(std::shared_ptr<refhost::RefFactory> factory);

 private:
  std::vector<DWORD> cookies_;
};

// Makes `factory` the one in use for as long as this object lives.
class UsingFactory {
 public:
  explicit UsingFactory(std::shared_ptr<refhost::RefFactory> factory) {
    HostLibrary::Use(std::move(factory));
  }
  ~UsingFactory() { HostLibrary::Use(nullptr); }
  UsingFactory(const UsingFactory&) = delete;
  UsingFactory& operator=(const UsingFactory&) = delete;
};

}  // namespace gnx::wintest
