/*
 * Wraps the built-ins of one method run so the bodies can read, assign and save variables, set
 * reactions and send commands. The constructor fetches the built-ins once, and every later call
 * forwards to them unchanged. Acknowledge, the sends and DisplayResponseStatus first forward their
 * call and then run Check, whose result tells the caller whether to go on.
 */
#include "methods/method.h"

#include "host/host_error.h"
#include "host/item_ref.h"
#include "host/menu_def.h"

namespace gnx::methods {

Method::Method(const common::MethodRun& run) : run_(run) {
  // The built-ins are chosen by the run's object and name; host::Need then checks the result
  // before anything uses it.
  builtins_ = run_.ctx.Model().GetBuiltins(run_.obj, run_.name);
  auto& builtins = host::Need(builtins_, "Builtins");
  // The second built-ins interface is asked for as a host expects, but no
  // member of it is used.
  static_cast<void>(builtins.OffersBuiltins2());
}

std::int16_t Method::GetInt(const std::string& name) { return builtins_->GetInt(name); }
std::int32_t Method::GetLong(const std::string& name) { return builtins_->GetLong(name); }
double Method::GetFloat(const std::string& name) { return builtins_->GetFloat(name); }

void Method::PutInt(const std::string& name, std::int16_t value) { builtins_->PutInt(name, value); }
void Method::PutLong(const std::string& name, std::int32_t value) {
  builtins_->PutLong(name, value);
}
void Method::PutFloat(const std::string& name, float value) { builtins_->PutFloat(name, value); }
void Method::Assign(const std::string& destination, const std::string& source) {
  builtins_->Assign(destination, source);
}
void Method::SaveValues() { builtins_->SaveValues(); }

void Method::SetReactionA(std::int32_t mask, std::int32_t reaction) {
  builtins_->SetReactionA(mask, reaction);
}
void Method::SetReactionB(std::int32_t mask, std::int32_t reaction) {
  builtins_->SetReactionB(mask, reaction);
}
void Method::SetReactionC(std::int32_t reaction) { builtins_->SetReactionC(reaction); }
void Method::SetReactionD(std::int32_t reaction) { builtins_->SetReactionD(reaction); }
void Method::SetReactionE(std::int32_t mask, std::int32_t reaction) {
  builtins_->SetReactionE(mask, reaction);
}
void Method::SetReactionF(std::int32_t reaction) { builtins_->SetReactionF(reaction); }

// A new empty collection from the run's factory is passed on each call, so earlier prompt items
// are not kept.
void Method::SetEmptyPromptItems() {
  builtins_->SetPromptItems(run_.ctx.factory.CreateCollection());
}
void Method::AddAbortMethod(const std::string& name) { builtins_->AddAbortMethod(name); }

bool Method::Acknowledge(const std::string& prompt) {
  // The prompt is passed with 0 as the second argument of the built-in.
  builtins_->Acknowledge(prompt, 0);
  return Check();
}
bool Method::SendCommand(std::int32_t command) {
  builtins_->SendCommand(command);
  return Check();
}
bool Method::SendTransaction(std::int32_t command, std::int32_t transaction) {
  builtins_->SendTransaction(command, transaction);
  return Check();
}
bool Method::SendWithStatus(std::int32_t command, const host::Ptr<host::StatusBytes>& status) {
  builtins_->SendWithStatus(command, status);
  return Check();
}
bool Method::DisplayResponseStatus(std::int32_t command, std::int32_t code) {
  builtins_->DisplayResponseStatus(command, code);
  return Check();
}

bool Method::Check() {
  // The abort flag is ignored while the run is itself an abort method, so an abort method never
  // starts the abort methods again.
  if (!builtins_->GetAbortFlag() || run_.inAbort) return true;
  const auto registered = builtins_->AbortMethods();
  const auto& refs = host::Need(registered, "AbortMethods");
  // The collection is indexed from 1 to Count(); with no registered abort method nothing runs, but
  // the method still returns false.
  for (std::int32_t i = 1; i <= refs.Count(); ++i) {
    const auto ref = refs.Item(i);
    const auto items = run_.ctx.Model().Items();
    const auto handle = host::Need(items, "Items").Item(ref);
    // The handle is looked up and converted with AsMethod only as a check; the result is dropped
    // and the method is started by name below.
    static_cast<void>(host::Need(handle, "ItemHandle").AsMethod());
    run_.runMethod(host::Need(ref, "ItemRef").Name(), true);
  }
  // The registered list is fetched again after the abort methods ran, so this pass sees any change
  // they made to it.
  const auto again = builtins_->AbortMethods();
  const auto& refs_again = host::Need(again, "AbortMethods");
  for (std::int32_t i = 1; i <= refs_again.Count(); ++i) {
    static_cast<void>(run_.ctx.Kernel().GetMethod(refs_again.Item(i)));
  }
  return false;
}

}  // namespace gnx::methods
