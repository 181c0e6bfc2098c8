/*
 * Runs component methods on a reference host by installing the session as the component model's
 * built-ins source for as long as the session lives. Each request for built-ins makes a
 * RefBuiltins that shares one SessionState. Run resets the record and the run list, has the
 * component execute the method, then takes the aborted flag from the first run.
 */
#include "refhost/method_session.h"

#include "refhost/scripted_link.h"

namespace gnx::refhost {

MethodSession::MethodSession(RefHost& host, std::shared_ptr<DeviceLink> link)
    : host_(host),
      previous_(host.componentModel->builtinsSource),
      state_(std::make_shared<SessionState>()) {
  state_->kernel = host.kernel;
  state_->factory = host.factory;
  state_->link = link ? std::move(link) : std::make_shared<ScriptedLink>();
  // The lambda captures this, so it may be called only while the session lives; the destructor
  // puts the previous source back.
  host_.componentModel->builtinsSource = [this](const host::Ptr<host::Object>&,
                                                const std::string& name) {
    return MakeBuiltins(name);
  };
}

MethodSession::~MethodSession() { host_.componentModel->builtinsSource = std::move(previous_); }

void MethodSession::SetAnswers(const std::vector<PromptAnswer>& answers) {
  state_->answers.assign(answers.begin(), answers.end());
}

host::Ptr<host::IBuiltins> MethodSession::MakeBuiltins(const std::string& name) {
  auto run = std::make_shared<RefBuiltins>(state_, name);
  if (!runs_.empty() && runs_.front()->Aborted()) state_->record.abortMethods.push_back(name);
  runs_.push_back(run);
  return run;
}

RunRecord MethodSession::Run(const std::string& name) {
  // Clearing runs_ here makes the next built-ins request the main run of this Run.
  state_->record = RunRecord{};
  runs_.clear();
  host::Ptr<host::Object> obj;
  {
    CallTrace::Suspension quiet(*host_.trace);
    obj = host_.factory->CreateCollection();
  }
  host_.dataModel->ExecuteMethodBody(host_.kernel, host_.componentModel, name, obj, false);
  // Only the main run's flag decides whether the whole run counts as aborted; the abort methods
  // nested in it do not change it.
  state_->record.aborted = !runs_.empty() && runs_.front()->Aborted();
  return state_->record;
}

}  // namespace gnx::refhost
