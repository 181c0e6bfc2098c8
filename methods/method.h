// One run of a method body: the built-ins of the run and the abort check that
// follows every prompt, send and response display.
#pragma once

#include <cstdint>
#include <string>

#include "common/builders.h"
#include "host/kernel.h"

namespace gnx::methods {

class Method {
 public:
  // Fetches the built-ins of this run from the component model.
  explicit Method(const common::MethodRun& run);

  // Reads of current values, as the built-ins return them.
  std::int16_t GetInt(const std::string& name);
  std::int32_t GetLong(const std::string& name);
  double GetFloat(const std::string& name);

  // Assignments; they stay pending until SaveValues.
  void PutInt(const std::string& name, std::int16_t value);
  void PutLong(const std::string& name, std::int32_t value);
  void PutFloat(const std::string& name, float value);
  void Assign(const std::string& destination, const std::string& source);
  void SaveValues();

  void SetReactionA(std::int32_t mask, std::int32_t reaction);
  void SetReactionB(std::int32_t mask, std::int32_t reaction);
  void SetReactionC(std::int32_t reaction);
  void SetReactionD(std::int32_t reaction);
  void SetReactionE(std::int32_t mask, std::int32_t reaction);
  void SetReactionF(std::int32_t reaction);
  void SetEmptyPromptItems();
  void AddAbortMethod(const std::string& name);

  // Each of these is followed by the abort check; false means the method
  // must end now.
  [[nodiscard]] bool Acknowledge(const std::string& prompt);
  [[nodiscard]] bool SendCommand(std::int32_t command);
  [[nodiscard]] bool SendTransaction(std::int32_t command, std::int32_t transaction);
  [[nodiscard]] bool SendWithStatus(std::int32_t command,
                                    const host::Ptr<host::StatusBytes>& status);
  [[nodiscard]] bool DisplayResponseStatus(std::int32_t command, std::int32_t code);

  const common::MethodRun& Run() const { return run_; }

 private:
  // When the run is aborted and is not itself an abort method: runs every
  // registered abort method once, in order, asks the kernel for each again,
  // and returns false. Otherwise true.
  bool Check();

  const common::MethodRun& run_;
  host::Ptr<host::IBuiltins> builtins_;
};

}  // namespace gnx::methods
