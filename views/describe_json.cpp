/*
 * Builds JSON descriptions of data-model items on a reference host. Each Describe function creates
 * a fresh definition object, runs the matching Compute operations on it through a DataModelPort,
 * then reads the filled Ref object back by dynamic cast and writes only the properties that hold a
 * value. Most note the error log length before the calls and report only the texts added since.
 * LocalDataModel forwards port calls to host.dataModel, and the overloads without a port use it.
 * DescribeAll takes the registered names from DescribeRegistry and describes each one, kind by
 * kind.
 */
#include "views/describe_json.h"

#include <utility>

#include "refhost/ref_command.h"
#include "refhost/ref_menu.h"
#include "refhost/ref_variable.h"
#include "server/builder_catalog.h"
#include "server/kernel_information.h"
#include "server/registry.h"

namespace gnx::tools {

namespace k = host::kind;
using refhost::CallTrace;

namespace {

// Reads the reference host's objects without recording the reads.
template <class T>
const T* As(const std::shared_ptr<host::Object>& obj) {
  // The cast yields nullptr when the pointer is empty or holds another concrete type. Callers then
  // omit the matching keys or write null.
  return dynamic_cast<const T*>(obj.get());
}
// The same for pointers to the other host base types, such as item references and definitions.
template <class T, class U>
const T* As(const std::shared_ptr<U>& obj) {
  return dynamic_cast<const T*>(obj.get());
}

// The referenced item's name. It is JSON null when the reference is not a RefItemRef or its name
// was never set.
Json RefName(const host::Ptr<host::ItemRef>& ref) {
  const auto* r = As<refhost::RefItemRef>(ref);
  if (r == nullptr || !r->name) return nullptr;
  return *r->name;
}

// Like RefName, but gives the item's kind number.
Json RefKind(const host::Ptr<host::ItemRef>& ref) {
  const auto* r = As<refhost::RefItemRef>(ref);
  if (r == nullptr || !r->kind) return nullptr;
  return *r->kind;
}

// An empty object with room for `n` members: a growing object copies the
// members it has (their keys cannot be moved), subtrees and all.
Json ObjectWithRoom(std::size_t n) {
  Json j = Json::object();
  j.get_ref<Json::object_t&>().reserve(n);
  return j;
}

// Writes `key` only when the optional holds a value, so an unset property is absent rather than
// null.
template <class T>
void PutIf(Json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}

// Texts added to the error log since `from`.
Json ErrorsSince(const refhost::RefHost& host, std::size_t from) {
  // `from` is the log length taken before the Compute calls. For example, with 5 texts before and
  // 7 after, the texts at positions 5 and 6 are returned. If the log did not grow, the array is
  // empty.
  Json out = Json::array();
  const auto& texts = host.componentModel->errorLog->texts;
  for (std::size_t i = from; i < texts.size(); ++i) out.push_back(texts[i]);
  return out;
}

// Accepts either a reference list or an action list. Any other object, or an empty pointer, gives
// an empty array. Each entry is the referenced name, or null.
Json RefListNames(const host::Ptr<host::Object>& list) {
  Json out = Json::array();
  if (const auto* l = As<refhost::RefRefList>(list)) {
    for (const auto& r : l->items) out.push_back(RefName(r));
  } else if (const auto* a = As<refhost::RefActionList>(list)) {
    for (const auto& r : a->items) out.push_back(RefName(r));
  }
  return out;
}

// The numbers of the flags that are on, in the order Numbers() returns them.
Json FlagsOn(const refhost::RefFlagSet& flags) {
  Json out = Json::array();
  for (auto n : flags.on.Numbers()) out.push_back(n);
  return out;
}

// An object that is no RefEnumValue gives a default, null Json. `value` falls back to the map key
// when the entry set none of its own, so key 3 without a value gives 3.
Json EntryJson(std::int64_t key, const host::Ptr<host::Object>& obj) {
  Json e;
  const auto* v = As<refhost::RefEnumValue>(obj);
  if (v == nullptr) return e;
  e["value"] = v->value.value_or(key);
  PutIf(e, "description", v->description);
  PutIf(e, "help", v->help);
  return e;
}

// Extends the plain entry with status classes. With none set there is no `statusClasses` key. It
// is null when the set object is not a status class list; otherwise it lists the numbers of its
// flags that are on.
Json BitEntryJson(std::int64_t key, const host::Ptr<host::Object>& obj) {
  Json e = EntryJson(key, obj);
  const auto* v = As<refhost::RefEnumValue>(obj);
  if (v == nullptr || !v->statusClasses) return e;
  const auto* classes = As<refhost::RefStatusClassList>(*v->statusClasses);
  if (classes == nullptr) {
    e["statusClasses"] = nullptr;
    return e;
  }
  Json flags = Json::array();
  for (const auto& [n, on] : classes->flags) {
    if (on) flags.push_back(n);
  }
  e["statusClasses"] = std::move(flags);
  // Only the first status class in the list is read for an output status. Its flags are keyed by
  // number as a string, because JSON keys are strings, and each maps to whether it is on.
  if (!classes->items.empty()) {
    const auto* sc = As<refhost::RefStatusClass>(classes->items.front());
    if (sc != nullptr && sc->outputStatus) {
      if (const auto* os = As<refhost::RefOutputStatus>(*sc->outputStatus)) {
        Json o;
        PutIf(o, "kind", os->kind);
        Json f = Json::object();
        for (const auto& [n, on] : os->flags) f[std::to_string(n)] = on;
        o["flags"] = std::move(f);
        e["outputStatus"] = std::move(o);
      }
    }
  }
  return e;
}

// Every key is optional, so a type nothing was written to gives an empty object. DescribeVariable
// drops that object unless the type was replaced.
Json TypeJson(const refhost::RefVarType& t) {
  Json j = Json::object();
  PutIf(j, "code", t.typeCode);
  PutIf(j, "size", t.size);
  PutIf(j, "scalingFactor", t.scalingFactor);
  PutIf(j, "displayFormat", t.displayFormat);
  PutIf(j, "editFormat", t.editFormat);
  PutIf(j, "arithmeticOptions", t.arithmeticOptions);
  // Minimum and maximum maps are keyed by their index written as a string. For example, index 0
  // becomes "0".
  if (!t.minValues.empty()) {
    Json m;
    for (auto [i, v] : t.minValues) m[std::to_string(i)] = v;
    j["min"] = std::move(m);
  }
  if (!t.maxValues.empty()) {
    Json m;
    for (auto [i, v] : t.maxValues) m[std::to_string(i)] = v;
    j["max"] = std::move(m);
  }
  PutIf(j, "highestEnumValue", t.highestEnumValue);
  // Entries follow the map's key order. Each key is passed down so an entry without its own value
  // still shows one.
  if (!t.enumValues.empty()) {
    Json entries = Json::array();
    for (const auto& [key, entry] : t.enumValues) entries.push_back(EntryJson(key, entry));
    j["entries"] = std::move(entries);
  }
  PutIf(j, "highestBitMask", t.highestBitMask);
  if (!t.bitEnumValues.empty()) {
    Json entries = Json::array();
    for (const auto& [key, entry] : t.bitEnumValues) entries.push_back(BitEntryJson(key, entry));
    j["bitEntries"] = std::move(entries);
  }
  // `indexArray` appears whenever the index array was set. It is null when that object is no
  // RefArrayDef or has no reference.
  if (t.indexArray) {
    const auto* a = As<refhost::RefArrayDef>(*t.indexArray);
    j["indexArray"] = a != nullptr && a->ref ? RefName(*a->ref) : Json(nullptr);
  }
  // `indexValues` is an empty array when it was set to something other than an index value list.
  if (t.indexValues) {
    Json values = Json::array();
    if (const auto* l = As<refhost::RefIndexValueList>(*t.indexValues)) {
      for (auto v : l->values) values.push_back(v);
    }
    j["indexValues"] = std::move(values);
  }
  return j;
}

// One request or reply item; a non-Ref item gives null. `ref` and `kind` are always written, as
// null when the item has no reference.
Json DataItemJson(const host::Ptr<host::DataItem>& obj) {
  Json f;
  const auto* d = As<refhost::RefDataItem>(obj);
  if (d == nullptr) return f;
  PutIf(f, "itemType", d->itemType);
  f["ref"] = d->ref ? RefName(*d->ref) : Json(nullptr);
  f["kind"] = d->ref ? RefKind(*d->ref) : Json(nullptr);
  PutIf(f, "constant", d->constant);
  PutIf(f, "mask", d->mask);
  PutIf(f, "index", d->indexQualifier);
  PutIf(f, "info", d->infoQualifier);
  return f;
}

// Gives an empty array both when the list is unset and when it is not a RefDataItemList.
Json DataItemsJson(const std::optional<host::Ptr<host::DataItemList>>& list) {
  Json out = Json::array();
  if (!list) return out;
  if (const auto* l = As<refhost::RefDataItemList>(*list)) {
    for (const auto& item : l->items) out.push_back(DataItemJson(item));
  }
  return out;
}

// Each call forwards to the host's data model and adds the host's kernel and component model,
// which the port interface does not carry.
class Local : public DataModelPort {
 public:
  void ComputeVarAttrs(refhost::RefHost& host, const std::string& name,
                       host::Ptr<host::VariableDef>& obj) override {
    host.dataModel->ComputeVarAttrs(host.kernel, host.componentModel, name, obj);
  }
  bool ComputeVarValidity(refhost::RefHost& host, const std::string& name,
                          host::Ptr<host::VariableDef>& obj) override {
    return host.dataModel->ComputeVarValidity(host.kernel, host.componentModel, name, obj);
  }
  void ComputeCmdAttrs(refhost::RefHost& host, const std::string& name,
                       host::Ptr<host::CommandDef>& obj) override {
    host.dataModel->ComputeCmdAttrs(host.kernel, host.componentModel, name, obj);
  }
  void ComputeMenuAttrs(refhost::RefHost& host, const std::string& name,
                        host::Ptr<host::MenuDef>& obj) override {
    host.dataModel->ComputeMenuAttrs(host.kernel, host.componentModel, name, obj);
  }
  void ComputeCollectionAttrs(refhost::RefHost& host, const std::string& name,
                              host::Ptr<host::CollectionDef>& obj) override {
    host.dataModel->ComputeCollectionAttrs(host.kernel, host.componentModel, name, obj);
  }
  void ComputeArrayAttrs(refhost::RefHost& host, const std::string& name,
                         host::Ptr<host::ArrayDef>& obj) override {
    host.dataModel->ComputeArrayAttrs(host.kernel, host.componentModel, name, obj);
  }
  void ComputeUnitSpecifier(refhost::RefHost& host, const std::string& name,
                            host::Ptr<host::UnitRelation>& obj) override {
    host.dataModel->ComputeUnitSpecifier(host.kernel, host.componentModel, name, obj);
  }
  void ComputeRefreshSpecifier(refhost::RefHost& host, const std::string& name,
                               host::Ptr<host::RefreshRelation>& obj) override {
    host.dataModel->ComputeRefreshSpecifier(host.kernel, host.componentModel, name, obj);
  }
  void ComputeMethodAttrs(refhost::RefHost& host, const std::string& name,
                          host::Ptr<host::MethodDef>& obj) override {
    host.dataModel->ComputeMethodAttrs(host.kernel, host.componentModel, name, obj);
  }
  bool ComputeMethodValidity(refhost::RefHost& host, const std::string& name,
                             host::Ptr<host::MethodDef>& obj) override {
    return host.dataModel->ComputeMethodValidity(host.kernel, host.componentModel, name, obj);
  }
};

}  // namespace

// A single function-local instance holding no state, built on first use and shared by every
// caller.
DataModelPort& LocalDataModel() {
  static Local local;
  return local;
}

// Each overload without a port passes LocalDataModel, so it returns what the port version returns
// with that port.
Json DescribeVariable(refhost::RefHost& host, const std::string& name) {
  return DescribeVariable(host, LocalDataModel(), name);
}
Json DescribeCommand(refhost::RefHost& host, const std::string& name) {
  return DescribeCommand(host, LocalDataModel(), name);
}
Json DescribeMenu(refhost::RefHost& host, const std::string& name) {
  return DescribeMenu(host, LocalDataModel(), name);
}
Json DescribeCollection(refhost::RefHost& host, const std::string& name) {
  return DescribeCollection(host, LocalDataModel(), name);
}
Json DescribeArray(refhost::RefHost& host, const std::string& name) {
  return DescribeArray(host, LocalDataModel(), name);
}
Json DescribeRelation(refhost::RefHost& host, const std::string& name) {
  return DescribeRelation(host, LocalDataModel(), name);
}
Json DescribeMethod(refhost::RefHost& host, const std::string& name) {
  return DescribeMethod(host, LocalDataModel(), name);
}
Json DescribeAll(refhost::RefHost& host, const std::string& module_path) {
  return DescribeAll(host, LocalDataModel(), module_path);
}

Json DescribeVariable(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewVariable(name);
  // Taken before any Compute call, so ErrorsSince reports only texts logged while describing this
  // variable.
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  port.ComputeVarAttrs(host, name, obj);
  const auto* d = As<refhost::RefVariableDef>(obj);
  // Read before ComputeVarValidity runs on the same object. This lets the value the attribute step
  // wrote be reported apart from the final `validity`.
  const std::optional<bool> from_attrs = d->validityWritten;
  const bool validity = port.ComputeVarValidity(host, name, obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  // `found` is only ever written as false, so a registered name has no `found` key. An
  // unregistered name is still described.
  if (!host.kernel->IsRegistered(name, k::kVariable)) j["found"] = false;
  PutIf(j, "label", d->label);
  PutIf(j, "help", d->help);
  // `class` appears once any class flag was written, even if none is on, which gives an empty
  // array.
  if (!d->classes->written.empty()) j["class"] = FlagsOn(*d->classes);
  // Each of read and write is true only when the handling map holds that bit set to true. A
  // missing bit reads as false.
  if (!d->handling.empty()) {
    auto bit = [d](std::int32_t b) {
      auto it = d->handling.find(b);
      return it != d->handling.end() && it->second;
    };
    j["handling"] = {{"read", bit(host::handling::kRead)}, {"write", bit(host::handling::kWrite)}};
  }
  if (const auto* t = As<refhost::RefVarType>(d->type)) {
    Json type = TypeJson(*t);
    // An empty type is kept only when the type was replaced, so it then shows as {}.
    if (!type.empty() || d->typeReplaced) j["type"] = std::move(type);
  }
  PutIf(j, "constantUnit", d->constantUnit);
  // `actions` appears only if at least one of the five lists was set. Each set list becomes its
  // names.
  Json actions = Json::object();
  if (d->preEdit) actions["preEdit"] = RefListNames(*d->preEdit);
  if (d->postEdit) actions["postEdit"] = RefListNames(*d->postEdit);
  if (d->preRead) actions["preRead"] = RefListNames(*d->preRead);
  if (d->postRead) actions["postRead"] = RefListNames(*d->postRead);
  if (d->postWrite) actions["postWrite"] = RefListNames(*d->postWrite);
  if (!actions.empty()) j["actions"] = std::move(actions);
  PutIf(j, "validityFromAttrs", from_attrs);
  j["validity"] = validity;
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

Json DescribeCommand(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewCommand(name);
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  port.ComputeCmdAttrs(host, name, obj);
  const auto* c = As<refhost::RefCommandDef>(obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  if (!host.kernel->IsRegistered(name, k::kCommand)) j["found"] = false;
  PutIf(j, "number", c->number);
  PutIf(j, "operation", c->operation);
  const auto* transactions = As<refhost::RefTransactionList>(c->transactions);
  // The list appears when it was written, even if empty, or when it holds items. Menus,
  // collections and arrays follow the same rule. Entries of an unexpected type are skipped, so the
  // array can be shorter than the list.
  if (c->transactionsWritten || (transactions != nullptr && !transactions->items.empty())) {
    Json list = Json::array();
    if (transactions != nullptr) {
      for (const auto& t : transactions->items) {
        const auto* tr = As<refhost::RefTransactionDef>(t);
        if (tr == nullptr) continue;
        Json tj;
        PutIf(tj, "number", tr->number);
        if (tr->request) tj["request"] = DataItemsJson(tr->request);
        if (tr->reply) tj["reply"] = DataItemsJson(tr->reply);
        list.push_back(tj);
      }
    }
    j["transactions"] = std::move(list);
  }
  // Response codes follow the same rule as transactions. Each kept code writes only its set
  // properties.
  const auto* codes = As<refhost::RefResponseCodeList>(c->responseCodes);
  if (c->responseCodesWritten || (codes != nullptr && !codes->items.empty())) {
    Json list = Json::array();
    if (codes != nullptr) {
      for (const auto& rc : codes->items) {
        const auto* r = As<refhost::RefResponseCode>(rc);
        if (r == nullptr) continue;
        Json rj;
        PutIf(rj, "value", r->value);
        PutIf(rj, "type", r->type);
        PutIf(rj, "description", r->description);
        PutIf(rj, "help", r->help);
        list.push_back(rj);
      }
    }
    j["responseCodes"] = std::move(list);
  }
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

Json DescribeMenu(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewMenu(name);
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  port.ComputeMenuAttrs(host, name, obj);
  const auto* m = As<refhost::RefMenuDef>(obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  if (!host.kernel->IsRegistered(name, k::kMenu)) j["found"] = false;
  PutIf(j, "label", m->label);
  const auto* items = As<refhost::RefMenuItemList>(m->items);
  if (m->itemsWritten || (items != nullptr && !items->items.empty())) {
    Json list = Json::array();
    if (items != nullptr) {
      for (const auto& it : items->items) {
        const auto* mi = As<refhost::RefMenuItem>(it);
        if (mi == nullptr) continue;
        // `readOnly` is true only when the read-only qualifier is present and set.
        auto q = mi->qualifiers.find(host::qualifier::kReadOnly);
        list.push_back({{"ref", mi->ref ? RefName(*mi->ref) : Json(nullptr)},
                        {"kind", mi->ref ? RefKind(*mi->ref) : Json(nullptr)},
                        {"readOnly", q != mi->qualifiers.end() && q->second}});
      }
    }
    j["items"] = std::move(list);
  }
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

Json DescribeCollection(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewCollection(name);
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  port.ComputeCollectionAttrs(host, name, obj);
  const auto* c = As<refhost::RefCollectionDef>(obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  if (!host.kernel->IsRegistered(name, k::kCollection)) j["found"] = false;
  PutIf(j, "label", c->label);
  const auto* members = As<refhost::RefMemberList>(c->members);
  if (c->membersWritten || (members != nullptr && !members->items.empty())) {
    Json list = Json::array();
    if (members != nullptr) {
      for (const auto& it : members->items) {
        const auto* m = As<refhost::RefCollectionMember>(it);
        if (m == nullptr) continue;
        Json mj;
        PutIf(mj, "name", m->name);
        mj["ref"] = m->ref ? RefName(*m->ref) : Json(nullptr);
        mj["kind"] = m->ref ? RefKind(*m->ref) : Json(nullptr);
        PutIf(mj, "description", m->description);
        PutIf(mj, "help", m->help);
        list.push_back(mj);
      }
    }
    j["members"] = std::move(list);
  }
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

Json DescribeArray(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewArray(name);
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  port.ComputeArrayAttrs(host, name, obj);
  const auto* a = As<refhost::RefArrayDef>(obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  if (!host.kernel->IsRegistered(name, k::kArray)) j["found"] = false;
  PutIf(j, "label", a->label);
  const auto* elements = As<refhost::RefElementList>(a->elements);
  if (a->elementsWritten || (elements != nullptr && !elements->items.empty())) {
    Json list = Json::array();
    if (elements != nullptr) {
      for (const auto& it : elements->items) {
        const auto* e = As<refhost::RefArrayElement>(it);
        if (e == nullptr) continue;
        Json ej;
        PutIf(ej, "index", e->index);
        ej["ref"] = e->ref ? RefName(*e->ref) : Json(nullptr);
        ej["kind"] = e->ref ? RefKind(*e->ref) : Json(nullptr);
        PutIf(ej, "description", e->description);
        PutIf(ej, "help", e->help);
        list.push_back(ej);
      }
    }
    j["elements"] = std::move(list);
  }
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

Json DescribeRelation(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  // Taken before either relation object is created. A relation therefore has a single error
  // window, whichever branch runs.
  const std::size_t errors = host.componentModel->errorLog->texts.size();
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  // Only a registered unit relation takes the unit path. Every other name runs the refresh
  // specifier, and `found` false is written afterwards when the name is not registered as a
  // refresh relation.
  if (host.kernel->IsRegistered(name, k::kUnitRelation)) {
    auto obj = host.NewUnitRelation(name);
    port.ComputeUnitSpecifier(host, name, obj);
    const auto* u = As<refhost::RefUnitRelation>(obj);
    j["kind"] = k::kUnitRelation;
    if (u->unitVariable) j["unitVariable"] = RefName(*u->unitVariable);
    if (u->dependents) j["dependents"] = RefListNames(*u->dependents);
  } else {
    // Refresh relations, and names that are no relation at all (untouched).
    auto obj = host.NewRefreshRelation(name);
    port.ComputeRefreshSpecifier(host, name, obj);
    const auto* r = As<refhost::RefRefreshRelation>(obj);
    if (host.kernel->IsRegistered(name, k::kRefreshRelation)) {
      j["kind"] = k::kRefreshRelation;
    } else {
      j["found"] = false;
    }
    if (r->refreshed) j["refreshed"] = RefListNames(*r->refreshed);
    if (r->triggers) j["triggers"] = RefListNames(*r->triggers);
  }
  j["errorLog"] = ErrorsSince(host, errors);
  return j;
}

// Attributes run first, then validity on the same object, and only then is the object read. This
// description has no `errorLog` key.
Json DescribeMethod(refhost::RefHost& host, DataModelPort& port, const std::string& name) {
  auto obj = host.NewMethod(name);
  port.ComputeMethodAttrs(host, name, obj);
  const bool validity = port.ComputeMethodValidity(host, name, obj);
  const auto* m = As<refhost::RefMethodDef>(obj);
  Json j = ObjectWithRoom(24);
  j["name"] = name;
  if (!host.kernel->IsRegistered(name, k::kMethod)) j["found"] = false;
  PutIf(j, "label", m->label);
  PutIf(j, "help", m->help);
  if (!m->classes->written.empty()) j["class"] = FlagsOn(*m->classes);
  j["validity"] = validity;
  return j;
}

// Reads the identity members from KernelInformation for the module at `module_path`.
Json DescribeInfo(const std::string& module_path) {
  server::KernelInformation info(module_path);
  auto icon = [](const server::IconResource& r) {
    return Json{{"resource", r.resource},
                {"width", r.width},
                {"height", r.height},
                {"bitsPerPixel", r.bitsPerPixel}};
  };
  Json std_menus = Json::object();
  // Queries standard menu entries -1 through 13, 15 calls in all, keyed by the number as a string.
  for (int i = -1; i <= 13; ++i) std_menus[std::to_string(i)] = info.StdMenuEntry(i);
  Json j;
  j["DeviceDescription"] = info.DeviceDescription();
  j["DeviceName"] = info.DeviceName();
  j["ExternalHelpFile"] = info.ExternalHelpFile();
  j["GetLocalVersion"] = info.GetLocalVersion();
  j["ManufacturerName"] = info.ManufacturerName();
  j["ServerName"] = info.ServerName();
  j["ServerPath"] = info.ServerPath();
  j["StdMenuEntry"] = std_menus;
  // Only extended menu entry 0 is read.
  j["ExtMenuEntry"] = info.ExtMenuEntry(0);
  j["DeviceIcon"] = icon(info.DeviceIcon());
  j["ManufacturerIcon"] = icon(info.ManufacturerIcon());
  return j;
}

// Every key starts as an empty array, so a kind with no items still appears.
Json DescribeRegistry(refhost::RefHost& host) {
  Json j;
  const char* keys[] = {"variable", "command", "menu", "method", "relation", "array", "collection"};
  for (const char* key : keys) j[key] = Json::array();
  for (const auto& h : host.items->handles) {
    const auto* r = As<refhost::RefItemRef>(h->ref);
    // Handles without a RefItemRef, name or kind are skipped, as are kinds not listed below.
    if (r == nullptr || !r->name || !r->kind) continue;
    switch (*r->kind) {
      case k::kVariable:
        j["variable"].push_back(*r->name);
        break;
      case k::kCommand:
        j["command"].push_back(*r->name);
        break;
      case k::kMenu:
        j["menu"].push_back(*r->name);
        break;
      case k::kMethod:
        j["method"].push_back(*r->name);
        break;
      // Both relation kinds share `relation`. Their entries are objects carrying the kind, unlike
      // the plain name strings of the other keys.
      case k::kRefreshRelation:
      case k::kUnitRelation:
        j["relation"].push_back({{"name", *r->name}, {"kind", *r->kind}});
        break;
      case k::kArray:
        j["array"].push_back(*r->name);
        break;
      case k::kCollection:
        j["collection"].push_back(*r->name);
        break;
      default:
        break;
    }
  }
  return j;
}

// Items are grouped by kind under the same keys as DescribeRegistry, and items of a kind outside
// the table are dropped.
Json DescribeUnbuilt() {
  Json j;
  const std::pair<std::int32_t, const char*> kinds[] = {
      {k::kVariable, "variable"}, {k::kCommand, "command"},          {k::kMenu, "menu"},
      {k::kMethod, "method"},     {k::kRefreshRelation, "relation"}, {k::kUnitRelation, "relation"},
      {k::kArray, "array"},       {k::kCollection, "collection"}};
  // `relation` is reset twice, once per relation kind, and both resets happen before any item is
  // added.
  for (const auto& [kind, key] : kinds) j[key] = Json::array();
  for (const auto& item : server::UnbuiltItems()) {
    for (const auto& [kind, key] : kinds) {
      if (kind == item.kind) {
        j[key].push_back({{"name", item.name}, {"kind", item.kind}, {"missing", item.missing}});
      }
    }
  }
  return j;
}

// The info comes first, then each kind in a fixed order. All describers share one host, so the
// error log keeps growing, but each description reports only its own texts.
Json DescribeAll(refhost::RefHost& host, DataModelPort& port, const std::string& module_path) {
  Json j = ObjectWithRoom(8);
  j["info"] = DescribeInfo(module_path);
  Json registry = DescribeRegistry(host);
  // Names are read from the registry under `key`. The output object is sized to their count before
  // it is filled.
  auto each = [&](const char* key, auto describe) {
    const Json& names = registry[key];
    Json out = ObjectWithRoom(names.size());
    auto& members = out.get_ref<Json::object_t&>();
    for (const auto& name : names) {
      // Relation entries are objects, so their name comes from `name`; other kinds list plain
      // strings.
      std::string n = name.is_object() ? name["name"].get<std::string>() : name.get<std::string>();
      // The registry lists each name once: appended without a search.
      Json item = describe(host, port, n);
      members.emplace_back(std::move(n), std::move(item));
    }
    j[key] = std::move(out);
  };
  using Describer = Json (*)(refhost::RefHost&, DataModelPort&, const std::string&);
  each("variable", static_cast<Describer>(DescribeVariable));
  each("command", static_cast<Describer>(DescribeCommand));
  each("menu", static_cast<Describer>(DescribeMenu));
  each("method", static_cast<Describer>(DescribeMethod));
  each("relation", static_cast<Describer>(DescribeRelation));
  each("array", static_cast<Describer>(DescribeArray));
  each("collection", static_cast<Describer>(DescribeCollection));
  return j;
}

}  // namespace gnx::tools
