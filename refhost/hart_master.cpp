/*
 * Carries a method's sends to a device as HART frames. Send finds the command's name by its
 * number, computes its definition under an overlay of the run's pending values, and picks the
 * transaction. It then encodes the request by the request list and passes the frame through
 * Transfer, where an armed fault can replace the wire's answer. ReplyTo checks that the answer
 * belongs to this request, and TakeReply stores the decoded reply fields through SendValues. Each
 * exchange is kept and shown to the observer. Connect sends command 0 by polling address and, on
 * success, switches later frames to the long address read from the kernel's values.
 */
#include "refhost/hart_master.h"

#include <utility>

#include "hart/values.h"
#include "host/host_error.h"
#include "refhost/field_codec.h"
#include "refhost/scripted_link.h"

namespace gnx::refhost {

namespace {

// Bit 7 of the first status byte marks a report of communication errors rather than a response
// code.
constexpr std::uint8_t kCommErrorBit = 0x80;

std::string Cmd(std::int32_t command) { return "command " + std::to_string(command); }

// The two status fields a reply list begins with, stored from the status
// bytes alone: what a host keeps of a reply that carries no data.
void StoreStatus(const host::DataItemList& reply, const hart::Frame& frame, SendValues& values) {
  // Reply lists begin with the two status fields, so item 1 takes the response code and item 2 the
  // device status; a shorter list takes fewer.
  const std::uint8_t status[] = {frame.responseCode, frame.deviceStatus};
  for (std::int32_t i = 1; i <= 2 && i <= reply.Count(); ++i) {
    auto item = reply.Item(i);
    auto ref = item ? item->Ref() : nullptr;
    if (ref && item->ItemType() != host::item_type::kConstant) {
      values.Store(ref->Name(), host::VarValue(std::int64_t{status[i - 1]}));
    }
  }
}

// The response code Transfer puts into a faked busy reply.
constexpr std::uint8_t kBusyCode = 32;

// The reply frame that answers `request`; nothing (the exchange noting why)
// when none came, it cannot be read or it answers something else.
std::optional<hart::Frame> ReplyTo(const hart::Frame& request, Exchange& exchange) {
  // An empty reply is how Transfer and the wire report that no answer came.
  if (exchange.reply.empty()) {
    exchange.outcome.replied = false;
    return std::nullopt;
  }
  hart::Frame answer;
  try {
    answer = hart::DecodeFrame(exchange.reply);
  } catch (const hart::FrameError& e) {
    exchange.outcome.replied = false;
    exchange.problem = e.what();
    return std::nullopt;
  }
  // With a long address, the low six bits of the manufacturer byte, the device type and the device
  // id are compared; with a polling address, only the polling address. The two frames must use the
  // same form of address.
  const bool same_address =
      answer.longAddress == request.longAddress &&
      (request.longAddress
           ? (answer.manufacturerId & 0x3F) == (request.manufacturerId & 0x3F) &&
                 answer.deviceType == request.deviceType && answer.deviceId == request.deviceId
           : answer.pollingAddress == request.pollingAddress);
  // An answer to another command, or from another address, counts as no answer at all.
  if (answer.kind != hart::FrameKind::kReply || answer.command != request.command ||
      !same_address) {
    exchange.outcome.replied = false;
    exchange.problem = "the frame that came back is no reply to this request";
    return std::nullopt;
  }
  return answer;
}

// Takes the status and the data of `answer` by the reply list: each field's
// value is stored through `values`; data that do not fit the list are no
// reply when the device reported success.
void TakeReply(const hart::Frame& answer, const host::DataItemList& reply, RefKernel& kernel,
               SendValues& values, Exchange& exchange) {
  // The error byte goes to commStatus while responseCode stays 0, so callers can tell the two
  // cases apart.
  if ((answer.responseCode & kCommErrorBit) != 0) {
    // The device heard a garbled request: the status byte holds the
    // communication errors, and no data come with it.
    exchange.outcome.commStatus = answer.responseCode;
    exchange.outcome.deviceStatus = answer.deviceStatus;
    return;
  }
  exchange.outcome.responseCode = answer.responseCode;
  exchange.outcome.deviceStatus = answer.deviceStatus;
  // The status bytes are placed before the data because the reply list begins with the two status
  // fields.
  std::vector<std::uint8_t> bytes{answer.responseCode, answer.deviceStatus};
  bytes.insert(bytes.end(), answer.data.begin(), answer.data.end());
  std::vector<FieldValue> fields;
  try {
    fields = DecodeFields(reply, kernel, bytes);
  } catch (const FieldError& e) {
    if (answer.responseCode == 0) {
      // A success whose data do not fit the definition cannot be trusted.
      exchange.outcome.replied = false;
      exchange.problem = e.what();
      return;
    }
    // A refusal without data: only the status is news.
    StoreStatus(reply, answer, values);
    return;
  }
  for (const auto& field : fields) {
    values.Store(field.name, field.value);
    exchange.received.push_back(field.name);
    hart::Date date;
    // A DATE that decoded to text but is no real calendar date is still stored; it is only listed
    // in odd.
    if (field.value.IsText() && field.typeCode == host::type_code::kDate &&
        (!hart::ParseDateText(field.value.AsText(), date) || !hart::IsCalendarDate(date))) {
      exchange.odd.push_back(field.name);
    }
  }
}

}  // namespace

host::VarValue KernelValues::Get(const std::string& name) {
  // Registration is checked first, so a name that is no variable throws kNotFound, as SendValues
  // requires.
  if (!kernel_.IsRegistered(name, host::kind::kVariable)) {
    throw host::HostError(host::error::kNotFound, "'" + name + "' is not a variable");
  }
  return kernel_.Value(name);
}

void KernelValues::Store(const std::string& name, const host::VarValue& value) {
  kernel_.SetValue(name, value);
}

HartMaster::HartMaster(RefHost& host, Wire wire) : host_(host), wire_(std::move(wire)) {}

std::string HartMaster::CommandName(std::int32_t number) {
  // The number-to-name table is built once, on first use, by building every registered command;
  // when two commands share a number, emplace keeps the first name seen.
  if (commandNames_.empty()) {
    for (const auto& name : host_.kernel->RegisteredNames(host::kind::kCommand)) {
      auto def = std::dynamic_pointer_cast<host::CommandDef>(
          host_.kernel->Build(name, host::kind::kCommand));
      if (def) commandNames_.emplace(def->Number(), name);
    }
  }
  auto it = commandNames_.find(number);
  if (it == commandNames_.end()) {
    throw host::HostError(host::error::kNotFound,
                          "HART master: the description defines no " + Cmd(number));
  }
  return it->second;
}

hart::Frame HartMaster::Addressed(std::uint8_t command) const {
  hart::Frame frame;
  frame.kind = hart::FrameKind::kRequest;
  frame.primaryMaster = true;
  frame.command = command;
  // Until Connect succeeds, requests use the polling address; after that, the long address.
  if (connected_) {
    frame.longAddress = true;
    frame.manufacturerId = manufacturerId_;
    frame.deviceType = deviceType_;
    frame.deviceId = deviceId_;
  } else {
    frame.pollingAddress = pollingAddress_;
  }
  return frame;
}

std::vector<std::uint8_t> HartMaster::Transfer(const std::vector<std::uint8_t>& request,
                                               const hart::Frame& frame, std::int32_t transaction) {
  const Fault* hit = nullptr;
  // Every armed fault whose rule counts this send advances its count, even after another has hit;
  // when several hit at once, the last one in the list wins.
  for (auto& armed : faults_) {
    if (Counts(armed.fault.rule, frame.command, transaction) &&
        ++armed.seen == armed.fault.rule.nth) {
      hit = &armed.fault;
    }
  }
  // Without a hit, the request goes to the wire unchanged.
  if (hit == nullptr) return wire_(request);
  // Faked replies echo the request's address and command and carry no data, so ReplyTo accepts
  // them as answers.
  hart::Frame answer = frame;
  answer.kind = hart::FrameKind::kReply;
  answer.data.clear();
  switch (hit->kind) {
    case FaultKind::kNoAnswer:
      return {};
    case FaultKind::kBusy:
      answer.responseCode = kBusyCode;
      return hart::EncodeFrame(answer, preambles_);
    case FaultKind::kCode:
      answer.responseCode = hit->code;
      return hart::EncodeFrame(answer, preambles_);
    case FaultKind::kCommError:
      answer.responseCode = static_cast<std::uint8_t>(kCommErrorBit | hit->code);
      return hart::EncodeFrame(answer, preambles_);
    case FaultKind::kGarbled: {
      auto reply = wire_(request);
      if (!reply.empty()) reply.back() ^= 0x5A;  // the check byte no longer fits
      return reply;
    }
    case FaultKind::kTruncated: {
      auto reply = wire_(request);
      // Keeps the first half of the wire's answer, 20 bytes becoming 10; an empty answer stays
      // empty and reads as no answer.
      reply.resize(reply.size() / 2);
      return reply;
    }
  }
  return {};
}

SendOutcome HartMaster::Exchanged(Exchange exchange) {
  // The exchange is stored before the observer sees it, so the observer gets the kept copy.
  exchanges_.push_back(std::move(exchange));
  if (observer_) observer_(exchanges_.back());
  return exchanges_.back().outcome;
}

SendOutcome HartMaster::Connect(std::uint8_t polling_address) {
  // Cleared first, so command 0 goes by polling address, refusal_ no longer blocks Send, and a
  // failed connect leaves the master unconnected.
  connected_ = false;
  refusal_.clear();
  pollingAddress_ = polling_address;
  KernelValues values(*host_.kernel);
  const auto outcome = Send(0, std::nullopt, values);
  // On any failure, connected_ stays false, so the previous long address is not used.
  if (!outcome.replied || outcome.commStatus != 0 || outcome.responseCode != 0) return outcome;
  auto& kernel = *host_.kernel;
  manufacturerId_ = static_cast<std::uint8_t>(kernel.Value("manufacturer_id").AsInteger());
  deviceType_ = static_cast<std::uint8_t>(kernel.Value("device_type").AsInteger());
  // The device id is the low three bytes of the integer, most significant first: 0x123456 gives 12
  // 34 56.
  const auto id = kernel.Value("device_id").AsInteger();
  deviceId_ = {static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 8),
               static_cast<std::uint8_t>(id)};
  const auto preambles = kernel.Value("request_preambles").AsInteger();
  // A preamble count outside 2 to 20 falls back to 5.
  preambles_ = preambles >= 2 && preambles <= 20 ? static_cast<std::size_t>(preambles) : 5;
  connected_ = true;
  return outcome;
}

host::Ptr<host::TransactionDef> HartMaster::ChooseTransaction(
    const std::string& name, std::int32_t command, std::optional<std::int32_t> transaction) {
  auto def =
      std::dynamic_pointer_cast<host::CommandDef>(host_.kernel->Build(name, host::kind::kCommand));
  const auto transaction_list = def ? def->Transactions() : nullptr;
  auto& transactions = host::Need(transaction_list, "TransactionList");
  for (std::int32_t i = 1; i <= transactions.Count(); ++i) {
    auto t = transactions.Item(i);
    // With no transaction named, the first item present is taken; otherwise the first one with
    // that number.
    if (t && (!transaction || t->Number() == *transaction)) return t;
  }
  throw host::HostError(host::error::kNotFound,
                        "HART master: " + Cmd(command) + " has no transaction " +
                            (transaction ? std::to_string(*transaction) : std::string("at all")));
}

hart::Frame HartMaster::BuildRequest(std::int32_t command, const host::DataItemList& request,
                                     SendValues& values, Exchange& exchange) const {
  hart::Frame frame = Addressed(static_cast<std::uint8_t>(command));
  try {
    // Values come through SendValues::Get, so a pending assignment in the run is what goes on the
    // wire.
    frame.data = EncodeFields(request, *host_.kernel,
                              [&values](const std::string& n) { return values.Get(n); });
  } catch (const FieldError& e) {
    throw host::HostError(
        host::error::kInvalidArgument,
        "HART master: the request of " + Cmd(command) + " cannot be built: " + e.what());
  }
  for (std::int32_t i = 1; i <= request.Count(); ++i) {
    auto item = request.Item(i);
    auto ref = item ? item->Ref() : nullptr;
    // Index-qualified items, and constants, are not listed as sent.
    if (ref && item->ItemType() != host::item_type::kConstant && !item->IndexQualifier()) {
      exchange.sent.push_back(ref->Name());
    }
  }
  exchange.request = hart::EncodeFrame(frame, preambles_);
  return frame;
}

std::vector<std::string> HartMaster::Carried(std::int32_t command,
                                             std::optional<std::int32_t> transaction) {
  const auto name = CommandName(command);
  // Computes the definition as Send does, but without the overlay of pending values, and keeps
  // only the variable references that go on the wire.
  CallTrace::Suspension quiet(*host_.trace);
  const auto chosen = ChooseTransaction(name, command, transaction);
  const auto request_list = chosen->Request();
  std::vector<std::string> out;
  for (std::int32_t i = 1; request_list && i <= request_list->Count(); ++i) {
    auto item = request_list->Item(i);
    auto ref = item ? item->Ref() : nullptr;
    if (ref && ref->GetKind() == host::kind::kVariable &&
        item->ItemType() != host::item_type::kConstant && !item->IndexQualifier()) {
      out.push_back(ref->Name());
    }
  }
  return out;
}

SendOutcome HartMaster::Send(std::int32_t command, std::optional<std::int32_t> transaction,
                             SendValues& values) {
  // Once refusal_ holds a text, every send fails with it until Connect clears it.
  if (!refusal_.empty()) throw host::HostError(host::error::kInvalidArgument, refusal_);
  // The frame has one byte for the command number.
  if (command < 0 || command > 255) {
    throw host::HostError(host::error::kInvalidArgument,
                          "HART master: " + Cmd(command) + " does not fit one byte");
  }
  const auto name = CommandName(command);
  // The definitions built during this send stay out of the call trace while quiet lives.
  CallTrace::Suspension quiet(*host_.trace);
  // The definition as the component computes it for this send: the run's
  // pending index values select the element fields.
  RefKernel::OverlayScope overlay(*host_.kernel,
                                  [&values](const std::string& n) { return values.Pending(n); });
  const auto chosen = ChooseTransaction(name, command, transaction);
  const auto request_list = chosen->Request();
  const auto reply_list = chosen->Reply();
  auto& request = host::Need(request_list, "DataItemList");
  auto& reply = host::Need(reply_list, "DataItemList");

  Exchange exchange;
  exchange.command = command;
  exchange.transaction = chosen->Number();
  // BuildRequest may throw before anything is sent; in that case no exchange is recorded.
  const hart::Frame frame = BuildRequest(command, request, values, exchange);
  exchange.reply = Transfer(exchange.request, frame, chosen->Number());
  // Reply fields are stored only when the answer decodes and matches this request.
  if (const auto answer = ReplyTo(frame, exchange)) {
    TakeReply(*answer, reply, *host_.kernel, values, exchange);
  }
  return Exchanged(std::move(exchange));
}

}  // namespace gnx::refhost
