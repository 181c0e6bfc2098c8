// The component model of the reference host: the registered items, the error
// log, and the built-ins of method runs; plus the status bytes of sends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/kernel.h"
#include "refhost/ref_items.h"
#include "refhost/traced.h"

namespace gnx::refhost {

class RefErrorLog : public host::ErrorLog, public Traced {
 public:
  explicit RefErrorLog(std::shared_ptr<CallTrace> trace) : Traced(std::move(trace), "ErrorLog") {}
  void Add(const std::string& text) override;
  std::int32_t Count() const override;
  std::string Item(std::int32_t position) const override;

  std::vector<std::string> texts;
};

class RefStatusBytes : public host::StatusBytes, public Traced {
 public:
  explicit RefStatusBytes(std::shared_ptr<CallTrace> trace)
      : Traced(std::move(trace), "StatusBytes") {}
  std::int32_t Size() const override;
  void SetSize(std::int32_t size) override;
  std::uint8_t GetByte(std::int32_t index) const override;
  void SetByte(std::int32_t index, std::uint8_t value) override;

  std::vector<std::uint8_t> bytes;
};

// Makes the built-ins object of one method run.
using BuiltinsSource =
    std::function<host::Ptr<host::IBuiltins>(const host::Ptr<host::Object>&, const std::string&)>;

class RefComponentModel : public host::IComponentModel, public Traced {
 public:
  // The model shares `items` with others built on the same registration (the
  // kernel's own model) but keeps its own error log.
  RefComponentModel(std::shared_ptr<CallTrace> trace, std::shared_ptr<RefItemList> items);

  host::Ptr<host::ItemList> Items() override;
  host::Ptr<host::ErrorLog> ErrorLog() override;
  host::Ptr<host::IBuiltins> GetBuiltins(const host::Ptr<host::Object>& obj,
                                         const std::string& name) override;

  std::shared_ptr<RefItemList> items;
  std::shared_ptr<RefErrorLog> errorLog;
  // Where method runs get their built-ins; until one is set, a run that asks
  // for built-ins fails with a host error.
  BuiltinsSource builtinsSource;
};

}  // namespace gnx::refhost
