// The host's kernel, component model, error log and method built-ins.
#pragma once

#include <cstdint>
#include <string>

#include "host/forward.h"
#include "host/list.h"
#include "host/property.h"

namespace gnx::host {

// Texts of unresolved references, in the order they were added.
class ErrorLog : public Object {
 public:
  virtual void Add(const std::string& text) = 0;
  virtual std::int32_t Count() const = 0;
  virtual std::string Item(std::int32_t position) const = 0;  // 1-based
};

// The status bytes of a send: byte 0 is the response code, byte 1 the device
// status.
class StatusBytes : public Object {
 public:
  GNX_STATUS_BYTES_PROPERTIES(GNX_HOST_PROPERTY)
  // Throws HostError for an index outside 0..Size()-1.
  virtual std::uint8_t GetByte(std::int32_t index) const = 0;
  virtual void SetByte(std::int32_t index, std::uint8_t value) = 0;
};

class IKernel : public Object {
 public:
  // The definition of a registered item, with the current value for variables.
  virtual Ptr<VariableDef> GetVariable(const Ptr<ItemRef>& ref) = 0;
  virtual Ptr<ArrayDef> GetArray(const Ptr<ItemRef>& ref) = 0;
  virtual Ptr<CollectionDef> GetCollection(const Ptr<ItemRef>& ref) = 0;
  virtual Ptr<MethodDef> GetMethod(const Ptr<ItemRef>& ref) = 0;
  // The item behind the element with this index, or Nothing when there is none.
  virtual Ptr<ItemHandle> ResolveArrayElement(const Ptr<ArrayDef>& array, std::int32_t index) = 0;
  // The item behind the member with this name, or Nothing when there is none.
  virtual Ptr<ItemHandle> ResolveMember(const Ptr<CollectionDef>& collection,
                                        const std::string& name) = 0;
};

class IComponentModel : public Object {
 public:
  virtual Ptr<ItemList> Items() = 0;
  virtual Ptr<host::ErrorLog> ErrorLog() = 0;
  // The built-ins object of one method run.
  virtual Ptr<IBuiltins> GetBuiltins(const Ptr<Object>& obj, const std::string& name) = 0;
};

// The method built-ins. Variables are named by their item names.
class IBuiltins : public Object {
 public:
  virtual bool GetAbortFlag() = 0;
  virtual Ptr<RefList> AbortMethods() = 0;
  virtual std::int32_t AddAbortMethod(const std::string& name) = 0;

  // Reaction set-ups: how later sends of the run react to classes of outcomes.
  virtual void SetReactionA(std::int32_t mask, std::int32_t reaction) = 0;
  virtual void SetReactionB(std::int32_t mask, std::int32_t reaction) = 0;
  virtual void SetReactionC(std::int32_t reaction) = 0;
  virtual void SetReactionD(std::int32_t reaction) = 0;
  virtual void SetReactionE(std::int32_t mask, std::int32_t reaction) = 0;
  virtual void SetReactionF(std::int32_t reaction) = 0;

  virtual std::int32_t Acknowledge(const std::string& prompt, std::int32_t options) = 0;
  virtual void SetPromptItems(const Ptr<Collection>& items) = 0;
  virtual void DisplayResponseStatus(std::int32_t command, std::int32_t code) = 0;

  virtual std::int16_t GetInt(const std::string& name) = 0;
  virtual std::int32_t GetLong(const std::string& name) = 0;
  virtual double GetFloat(const std::string& name) = 0;
  virtual std::int32_t PutInt(const std::string& name, std::int16_t value) = 0;
  virtual std::int32_t PutLong(const std::string& name, std::int32_t value) = 0;
  virtual std::int32_t PutFloat(const std::string& name, float value) = 0;
  virtual std::int32_t Assign(const std::string& destination, const std::string& source) = 0;
  virtual std::int32_t SaveValues() = 0;

  virtual std::int32_t SendCommand(std::int32_t command) = 0;
  virtual std::int32_t SendTransaction(std::int32_t command, std::int32_t transaction) = 0;
  virtual std::int32_t SendWithStatus(std::int32_t command, const Ptr<StatusBytes>& status) = 0;

  // Whether the same built-ins object also offers IBuiltins2 (a host's
  // interface query).
  virtual bool OffersBuiltins2();
};

// The second built-ins interface of a run. The component asks for it but
// calls none of its members.
class IBuiltins2 {
 public:
  virtual ~IBuiltins2() = default;
};

inline bool IBuiltins::OffersBuiltins2() { return dynamic_cast<IBuiltins2*>(this) != nullptr; }

}  // namespace gnx::host
