// Method runs on a reference host: the session installs itself as the
// component model's source of built-ins, so every run the component starts
// (the method asked for and the abort methods nested in it) gets a fresh
// RefBuiltins of its own, with its own pending values and abort flag, sharing
// the session's device link, prompt script and run record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "refhost/device_link.h"
#include "refhost/ref_builtins.h"
#include "refhost/ref_host.h"
#include "refhost/run_record.h"

namespace gnx::refhost {

class MethodSession {
 public:
  // Without a link the session talks to a ScriptedLink (every send succeeds).
  explicit MethodSession(RefHost& host, std::shared_ptr<DeviceLink> link = nullptr);
  // Gives the host back the source of built-ins it had before.
  ~MethodSession();
  MethodSession(const MethodSession&) = delete;
  MethodSession& operator=(const MethodSession&) = delete;

  // The answers to the coming prompts, in order; prompts beyond them get yes,
  // or what `ask` answers when it is set.
  void SetAnswers(const std::vector<PromptAnswer>& answers);
  void SetAsk(std::function<PromptAnswer(const std::string& prompt)> ask) {
    state_->ask = std::move(ask);
  }
  // The most built-in calls one Run may make (100000 unless changed).
  void SetMostCalls(std::size_t most) { state_->mostCalls = most; }

  // Runs the method `name` as the host does (ExecuteMethodBody with InAbort
  // false, on a fresh Collection as Obj) and returns its record. The first
  // run that asks for built-ins is the main run; a run that starts while the
  // main run is aborted is an abort method. Host errors propagate.
  RunRecord Run(const std::string& name);

  const RunRecord& Record() const { return state_->record; }
  const std::shared_ptr<DeviceLink>& Link() const { return state_->link; }
  // The built-ins of every run since the last Run began, in the order made.
  const std::vector<std::shared_ptr<RefBuiltins>>& Runs() const { return runs_; }

 private:
  host::Ptr<host::IBuiltins> MakeBuiltins(const std::string& name);

  RefHost& host_;
  BuiltinsSource previous_;
  std::shared_ptr<SessionState> state_;
  std::vector<std::shared_ptr<RefBuiltins>> runs_;
};

}  // namespace gnx::refhost
