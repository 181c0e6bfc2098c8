/*
 * Turns command descriptions into per-command tables of response codes, and judges send outcomes
 * against a run's reaction table. DescribedCommandCodes builds each registered command through the
 * kernel and collects a code-to-type map for it. KindOf classifies a code using that map, and
 * Judge combines the outcome, that kind and the table into a send result.
 */
#include "refhost/send_reactions.h"

#include <memory>
#include <string>

#include "refhost/ref_command.h"
#include "refhost/ref_kernel.h"

namespace gnx::refhost {

namespace {

constexpr std::uint8_t kCommError = 0x80;
constexpr std::int32_t kFirstBusyCode = 32;  // busy, delayed response initiated/running/dead
constexpr std::int32_t kLastBusyCode = 35;
constexpr std::int32_t kWarningTypes[] = {1, 2};

}  // namespace

CommandCodes DescribedCommandCodes(RefKernel& kernel) {
  CommandCodes out;
  for (const auto& name : kernel.RegisteredNames(host::kind::kCommand)) {
    auto def = std::dynamic_pointer_cast<RefCommandDef>(kernel.Build(name, host::kind::kCommand));
    // Commands without a number are left out, so codes of theirs count as errors in KindOf.
    if (!def || !def->number) continue;  // not described
    // The entry is made before the list is checked, so a numbered command without a list still
    // appears, with no codes.
    auto& codes = out[*def->number];
    auto* list = dynamic_cast<const RefResponseCodeList*>(def->responseCodes.get());
    if (list == nullptr) continue;
    for (const auto& item : list->items) {
      auto* code = dynamic_cast<const RefResponseCode*>(item.get());
      // emplace keeps the first type for a code listed twice, and a code without a type is stored
      // as type 0, which is success.
      if (code != nullptr && code->value) codes.emplace(*code->value, code->type.value_or(0));
    }
  }
  return out;
}

std::string DescribedResponseText(RefKernel& kernel, const std::string& command,
                                  std::uint8_t code) {
  auto def = std::dynamic_pointer_cast<RefCommandDef>(kernel.Build(command, host::kind::kCommand));
  const auto* list =
      def ? dynamic_cast<const RefResponseCodeList*>(def->responseCodes.get()) : nullptr;
  for (std::size_t i = 0; list != nullptr && i < list->items.size(); ++i) {
    const auto* entry = dynamic_cast<const RefResponseCode*>(list->items[i].get());
    // An entry without a value never equals the code; the first entry that matches wins.
    if (entry != nullptr && entry->value == code) return entry->description.value_or("");
  }
  return {};
}

CodeKind KindOf(const CommandCodes& codes, std::int32_t command, std::uint8_t code) {
  if (code == 0) return CodeKind::kSuccess;
  // The busy range is checked before the command's list, so a listed type for codes 32 to 35 never
  // matters.
  if (code >= kFirstBusyCode && code <= kLastBusyCode) return CodeKind::kBusy;
  auto cmd = codes.find(command);
  if (cmd == codes.end()) return CodeKind::kError;
  auto listed = cmd->second.find(code);
  if (listed == cmd->second.end()) return CodeKind::kError;
  for (auto type : kWarningTypes) {
    if (listed->second == type) return CodeKind::kWarning;
  }
  // A listed code of any type other than 0, 1 or 2 (type 3, say) is an error.
  return listed->second == 0 ? CodeKind::kSuccess : CodeKind::kError;
}

std::int32_t Judge(const SendOutcome& outcome, CodeKind kind, const ReactionTable& table) {
  bool failed = false;
  bool abort = false;
  // Any class that governs marks the send failed, and any non-zero reaction makes it abort.
  auto govern = [&](std::int32_t reaction) {
    failed = true;
    abort = abort || reaction != 0;
  };
  if (!outcome.replied) {
    govern(table.d);
  } else if ((outcome.commStatus & kCommError) != 0) {
    // A communication error fails the send even when its bits miss A's mask. For example, with
    // commStatus 0x88 and mask 0x7F, 0x08 remains, so A governs.
    failed = true;
    if ((outcome.commStatus & 0x7F & table.a.mask) != 0) govern(table.a.reaction);
  } else {
    switch (kind) {
      case CodeKind::kSuccess:
        break;
      case CodeKind::kWarning:
        govern(table.c);
        break;
      case CodeKind::kBusy:
        govern(table.f);
        break;
      case CodeKind::kError:
        failed = true;
        // With the default mask 0xFF, every non-zero error code is governed by B.
        if ((outcome.responseCode & table.b.mask) != 0) govern(table.b.reaction);
        break;
    }
    // E is checked on every reply without a communication error, success included; with the
    // default mask 0 it never governs.
    if ((outcome.deviceStatus & table.e.mask) != 0) govern(table.e.reaction);
  }
  // Abort outranks a plain failure.
  if (abort) return send_result::kAborted;
  return failed ? send_result::kReturned : send_result::kClean;
}

}  // namespace gnx::refhost
