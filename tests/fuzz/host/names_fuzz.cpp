// Fuzz target: the component's routing by name. The first byte picks an
// entry point of the data model; with bit 7 of the second byte set the name is
// a registered one (picked by the next two bytes), otherwise the rest of the
// input is the name. A name outside the kind's registry must leave the
// object untouched: the host sees no call at all (but the read of the
// object's Validity that the validity entries answer with). A registered name is
// built; a host error may end the build (the reference host answers every
// call), nothing else may.
#include <string>
#include <vector>

#include "host/host_error.h"
#include "server/registry.h"
#include "tests/fuzz/host/fuzz_host.h"

namespace {

using namespace gnx;
namespace k = host::kind;

struct Entry {
  const char* name;
  std::int32_t kind;
};

constexpr Entry kEntries[] = {
    {"ComputeVarAttrs", k::kVariable},
    {"ComputeVarType", k::kVariable},
    {"ComputeVarValidity", k::kVariable},
    {"ComputeCmdAttrs", k::kCommand},
    {"ComputeMenuAttrs", k::kMenu},
    {"ComputeMethodAttrs", k::kMethod},
    {"ComputeMethodValidity", k::kMethod},
    {"ComputeCollectionAttrs", k::kCollection},
    {"ComputeArrayAttrs", k::kArray},
    {"ComputeRefreshSpecifier", k::kRefreshRelation},
    {"ComputeUnitSpecifier", k::kUnitRelation},
    {"ComputeEditDisplayAttrs", k::kEditDisplay},
    {"ComputeWriteAsOneSpecifier", k::kWriteAsOne},
    {"ExecuteMethodBody", k::kMethod},
};
constexpr std::size_t kExecuteMethodBody = std::size(kEntries) - 1;

std::vector<std::string> Registered(std::int32_t kind) {
  std::vector<std::string> out;
  auto add = [&out](auto names) {
    for (auto n : names) out.emplace_back(n);
  };
  switch (kind) {
    case k::kVariable:
      add(server::VariableNames());
      break;
    case k::kCommand:
      add(server::CommandNames());
      break;
    case k::kMenu:
      add(server::MenuNames());
      break;
    case k::kMethod:
      add(server::MethodNames());
      break;
    case k::kArray:
      add(server::ArrayNames());
      break;
    case k::kCollection:
      add(server::CollectionNames());
      break;
    default:
      for (const auto& r : server::Relations()) {
        if (r.kind == kind) out.emplace_back(r.name);
      }
  }
  return out;
}

void Call(refhost::RefHost& host, std::size_t entry, const std::string& name) {
  auto& m = *host.dataModel;
  const auto& kernel = host.kernel;
  const auto& model = host.componentModel;
  switch (entry) {
    case 0: {
      auto o = host.NewVariable(name);
      m.ComputeVarAttrs(kernel, model, name, o);
      break;
    }
    case 1: {
      auto o = host.NewVariable(name);
      m.ComputeVarType(kernel, model, name, o);
      break;
    }
    case 2: {
      auto o = host.NewVariable(name);
      m.ComputeVarValidity(kernel, model, name, o);
      break;
    }
    case 3: {
      auto o = host.NewCommand(name);
      m.ComputeCmdAttrs(kernel, model, name, o);
      break;
    }
    case 4: {
      auto o = host.NewMenu(name);
      m.ComputeMenuAttrs(kernel, model, name, o);
      break;
    }
    case 5: {
      auto o = host.NewMethod(name);
      m.ComputeMethodAttrs(kernel, model, name, o);
      break;
    }
    case 6: {
      auto o = host.NewMethod(name);
      m.ComputeMethodValidity(kernel, model, name, o);
      break;
    }
    case 7: {
      auto o = host.NewCollection(name);
      m.ComputeCollectionAttrs(kernel, model, name, o);
      break;
    }
    case 8: {
      auto o = host.NewArray(name);
      m.ComputeArrayAttrs(kernel, model, name, o);
      break;
    }
    case 9: {
      auto o = host.NewRefreshRelation(name);
      m.ComputeRefreshSpecifier(kernel, model, name, o);
      break;
    }
    case 10: {
      auto o = host.NewUnitRelation(name);
      m.ComputeUnitSpecifier(kernel, model, name, o);
      break;
    }
    case 11: {
      host::Ptr<host::Object> o = host.NewMenu(name);
      fuzz::Require(m.ComputeEditDisplayAttrs(kernel, model, name, o) == o,
                    "ComputeEditDisplayAttrs did not return the object passed");
      break;
    }
    case 12: {
      host::Ptr<host::Object> o = host.NewMenu(name);
      fuzz::Require(m.ComputeWriteAsOneSpecifier(kernel, model, name, o) == o,
                    "ComputeWriteAsOneSpecifier did not return the object passed");
      break;
    }
    default: {
      host::Ptr<host::Object> o = host.NewMethod(name);
      m.ExecuteMethodBody(kernel, model, name, o, false);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(std::span<const std::uint8_t>(data, size));
  const std::size_t entry = input.Next() % std::size(kEntries);
  const std::int32_t kind = kEntries[entry].kind;
  static std::vector<std::vector<std::string>> registered;
  if (registered.empty()) {
    for (const auto& e : kEntries) registered.push_back(Registered(e.kind));
  }
  const auto& names = registered[entry];
  std::string name;
  // Method bodies run only under foreign names: a registered body needs the
  // built-ins of a method session (the methods target runs those).
  if ((input.Next() & 0x80) != 0 && !names.empty() && entry != kExecuteMethodBody) {
    name = names[input.Number(2) % names.size()];
  } else {
    const auto rest = input.Take(size);
    name.assign(rest.begin(), rest.end());
  }
  auto& host = fuzz::FreshHost(true);
  const bool known = host.kernel->IsRegistered(name, kind);
  try {
    Call(host, entry, name);
  } catch (const host::HostError&) {
    fuzz::Require(known, std::string(kEntries[entry].name) + ": a host error for a foreign name");
  }
  if (!known) {
    // The validity entries answer with the passed object's own Validity,
    // which is a read of it; nothing else may reach the host.
    for (const auto& e : host.trace->Entries()) {
      fuzz::Require(e.member == "Validity", std::string(kEntries[entry].name) +
                                                " called the host for the foreign name '" + name +
                                                "': " + e.ToString());
    }
  }
  return 0;
}
