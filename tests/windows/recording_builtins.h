// Method built-ins for the Windows tests: every call is recorded with its
// arguments; values live in the reference host's kernel; every send succeeds
// with response code 0, every prompt is acknowledged, nothing aborts. A run
// that makes more than 100000 calls ends with a host error.
#pragma once

#include <string>
#include <vector>

#include "host/kernel.h"
#include "refhost/ref_host.h"

namespace gnx::wintest {

class RecordingBuiltins : public host::IBuiltins, public host::IBuiltins2 {
 public:
  explicit RecordingBuiltins(refhost::RefHost& host);

  bool GetAbortFlag() override;
  host::Ptr<host::RefList> AbortMethods() override;
  std::int32_t AddAbortMethod(const std::string& name) override;
  void SetReactionA(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionB(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionC(std::int32_t reaction) override;
  void SetReactionD(std::int32_t reaction) override;
  void SetReactionE(std::int32_t mask, std::int32_t reaction) override;
  void SetReactionF(std::int32_t reaction) override;
  std::int32_t Acknowledge(const std::string& prompt, std::int32_t options) override;
  void SetPromptItems(const host::Ptr<host::Collection>& items) override;
  void DisplayResponseStatus(std::int32_t command, std::int32_t code) override;
  std::int16_t GetInt(const std::string& name) override;
  std::int32_t GetLong(const std::string& name) override;
  double GetFloat(const std::string& name) override;
  std::int32_t PutInt(const std::string& name, std::int16_t value) override;
  std::int32_t PutLong(const std::string& name, std::int32_t value) override;
  std::int32_t PutFloat(const std::string& name, float value) override;
  std::int32_t Assign(const std::string& destination, const std::string& source) override;
  std::int32_t SaveValues() override;
  std::int32_t SendCommand(std::int32_t command) override;
  std::int32_t SendTransaction(std::int32_t command, std::int32_t transaction) override;
  std::int32_t SendWithStatus(std::int32_t command,
                              const host::Ptr<host::StatusBytes>& status) override;

  // "Member(arguments) -> result", in call order.
  std::vector<std::string> calls;

 private:
  template <class R>
  R Record(const std::string& member, const std::string& args, R result);
  void Record(const std::string& member, const std::string& args);
  void Note(std::string line);

  refhost::RefHost& host_;
  host::Ptr<host::RefList> abortMethods_;
};

// Makes every method run of `host` use `builtins`.
void UseBuiltins(refhost::RefHost& host, const std::shared_ptr<RecordingBuiltins>& builtins);

}  // namespace gnx::wintest
