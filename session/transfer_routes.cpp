/*
 * Maps each variable to the command and transaction that read or write it. First ArrayElements
 * collects, for every reference array, its variable elements. Then every READ or WRITE command is
 * walked through its transactions. A transaction without an index field routes each variable its
 * fields carry directly. For an indexed one, the command is rebuilt under an overlay that sets the
 * index variable to each array's first element index. If the rebuilt transaction then carries that
 * element, every element of the array gets a route with its own index. Lookups try the indexed map
 * before the plain one.
 */
#include "session/transfer_routes.h"

#include <utility>
#include <vector>

#include "host/command_def.h"
#include "host/structure_defs.h"

namespace gnx::refhost {

namespace {

namespace k = host::kind;

constexpr std::int32_t kRead = 0;
constexpr std::int32_t kWrite = 1;

using Elements = std::vector<std::pair<std::int32_t, std::string>>;  // index, variable

// The variable elements of every reference array, in element order.
std::map<std::string, Elements> ArrayElements(RefKernel& kernel) {
  // An array whose definition gives no element list gets no entry. One with a list but no variable
  // elements gets an empty entry, which the constructor skips.
  std::map<std::string, Elements> out;
  for (const auto& name : kernel.RegisteredNames(k::kArray)) {
    auto def = std::dynamic_pointer_cast<host::ArrayDef>(kernel.Build(name, k::kArray));
    const auto list = def ? def->Elements() : nullptr;
    if (!list) continue;
    Elements& elements = out[name];
    for (std::int32_t i = 1; i <= list->Count(); ++i) {
      auto element = list->Item(i);
      auto ref = element ? element->Ref() : nullptr;
      if (ref && ref->GetKind() == k::kVariable)
        elements.emplace_back(element->Index(), ref->Name());
    }
  }
  return out;
}

// Looks up a transaction by its number in a rebuilt command; it returns nullptr when that command
// no longer has it.
std::shared_ptr<host::TransactionDef> TransactionOf(const host::CommandDef& def,
                                                    std::int32_t number) {
  const auto list = def.Transactions();
  for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
    auto t = list->Item(i);
    if (t && t->Number() == number) return t;
  }
  return nullptr;
}

// The variables a list's reference fields name, and the index variable of
// its index field (the first one) when it has one.
struct Fields {
  std::vector<std::string> variables;
  std::string indexVariable;
};
// Constant items and items without a reference are skipped. Only the first index-qualified field
// sets indexVariable, and later ones are ignored. A null list yields empty Fields.
Fields FieldsOf(const host::Ptr<host::DataItemList>& list) {
  Fields out;
  for (std::int32_t i = 1; list && i <= list->Count(); ++i) {
    auto item = list->Item(i);
    auto ref = item ? item->Ref() : nullptr;
    if (!ref || item->ItemType() == host::item_type::kConstant) continue;
    if (item->IndexQualifier()) {
      if (out.indexVariable.empty()) out.indexVariable = ref->Name();
    } else {
      out.variables.push_back(ref->Name());
    }
  }
  return out;
}

}  // namespace

TransferRoutes::TransferRoutes(RefHost& host) {
  auto& kernel = *host.kernel;
  // Keeps the many Build calls below out of the call trace while the constructor runs.
  CallTrace::Suspension quiet(*host.trace);
  const auto arrays = ArrayElements(kernel);
  for (const auto& name : kernel.RegisteredNames(k::kCommand)) {
    auto def = std::dynamic_pointer_cast<host::CommandDef>(kernel.Build(name, k::kCommand));
    if (!def) continue;
    const auto operation = def->Operation();
    // Commands with any other operation give no routes.
    if (operation != kRead && operation != kWrite) continue;
    const auto number = def->Number();
    const auto list = def->Transactions();
    for (std::int32_t t = 1; list && t <= list->Count(); ++t) {
      auto transaction = list->Item(t);
      if (!transaction) continue;
      const auto tn = transaction->Number();
      // The index field is always taken from the request, for reads as well as writes.
      const auto index_variable = FieldsOf(transaction->Request()).indexVariable;
      auto carried = [operation](const host::TransactionDef& tr) {
        return FieldsOf(operation == kRead ? tr.Reply() : tr.Request()).variables;
      };
      if (index_variable.empty()) {
        // emplace leaves an existing entry in place. So the first command and transaction, in
        // RegisteredNames order, that carries a variable keeps its route.
        auto& routes = operation == kRead ? plainRead_ : plainWrite_;
        for (const auto& v : carried(*transaction)) routes.emplace(v, Route{number, tn, {}, 0});
        continue;
      }
      // Probe each array with its first element: the transaction serves the
      // array when, with the index at that element, a field names it.
      auto& routes = operation == kRead ? indexedRead_ : indexedWrite_;
      for (const auto& [array, elements] : arrays) {
        if (elements.empty()) continue;
        const auto& [first_index, first_variable] = elements.front();
        // The overlay lasts for this iteration only. Under it, the index variable reads as the
        // first element's index while the command is rebuilt.
        RefKernel::OverlayScope probe(
            kernel, [&index_variable, i = first_index](const std::string& n) {
              return n == index_variable ? std::optional<host::VarValue>(std::int64_t{i})
                                         : std::nullopt;
            });
        auto probed = std::dynamic_pointer_cast<host::CommandDef>(kernel.Build(name, k::kCommand));
        auto probed_transaction = probed ? TransactionOf(*probed, tn) : nullptr;
        if (!probed_transaction) continue;
        bool serves = false;
        // Only the first element is probed. When it matches, the remaining elements are routed on
        // the same transaction without their own probe.
        for (const auto& v : carried(*probed_transaction)) serves = serves || v == first_variable;
        if (!serves) continue;
        // Example: for elements (1, "A1") and (2, "A2"), A1 gets index 1 and A2 gets index 2, both
        // on this command and transaction.
        for (const auto& [i, v] : elements) routes.emplace(v, Route{number, tn, index_variable, i});
      }
    }
  }
}

namespace {
// The first map wins when both hold the variable.
std::optional<Route> Find(const std::map<std::string, Route>& first,
                          const std::map<std::string, Route>& second, const std::string& v) {
  if (auto it = first.find(v); it != first.end()) return it->second;
  if (auto it = second.find(v); it != second.end()) return it->second;
  return std::nullopt;
}
}  // namespace

std::optional<Route> TransferRoutes::ReadRoute(const std::string& variable) const {
  return Find(indexedRead_, plainRead_, variable);
}

std::optional<Route> TransferRoutes::WriteRoute(const std::string& variable) const {
  return Find(indexedWrite_, plainWrite_, variable);
}

}  // namespace gnx::refhost
