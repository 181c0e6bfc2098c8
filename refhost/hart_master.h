// The host's HART master: it turns a send into a request frame built from the
// command definition the component computes at that moment, hands the frame
// to the wire, reads the reply frame and stores each reply field into the
// variable the definition names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hart/frame.h"
#include "hart/wire.h"
#include "refhost/device_link.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_link.h"

namespace gnx::refhost {

using hart::Wire;

// One command on the wire.
struct Exchange {
  std::int32_t command = 0;
  std::optional<std::int32_t> transaction;  // the transaction whose fields were used
  std::vector<std::uint8_t> request;        // whole frames, preambles included
  std::vector<std::string> sent;            // the variables of the request, index fields left out
  std::vector<std::string> received;        // the variables the reply gave values
  std::vector<std::string> odd;             // of those, values outside their kind (a date
                                            // that is no calendar date)
  std::vector<std::uint8_t> reply;
  SendOutcome outcome;
  // Why a reply was not taken, when it was not (a frame that cannot be read,
  // data that do not fit the definition); empty otherwise.
  std::string problem;
};

// The values of the host itself: reads and stores go to the kernel's current
// values (sends the host makes outside any method run).
class KernelValues : public SendValues {
 public:
  explicit KernelValues(RefKernel& kernel) : kernel_(kernel) {}
  host::VarValue Get(const std::string& name) override;
  void Store(const std::string& name, const host::VarValue& value) override;
  std::optional<host::VarValue> Pending(const std::string&) override { return std::nullopt; }

 private:
  RefKernel& kernel_;
};

class HartMaster : public DeviceLink {
 public:
  HartMaster(RefHost& host, Wire wire);

  // Command 0 on the short address `polling_address`. Its reply gives the
  // device's long address, which every later send uses.
  SendOutcome Connect(std::uint8_t polling_address = 0);

  // Builds the request from the command's definition as computed now (the
  // run's pending values included), sends it and stores the reply. Without a
  // transaction the command's first one is used. Throws HostError for a
  // command the description does not define, a transaction it does not have,
  // or a request that cannot be built (a field without a reference).
  SendOutcome Send(std::int32_t command, std::optional<std::int32_t> transaction,
                   SendValues& values) override;

  // The variables the request of `command` (its `transaction`, or its first)
  // carries as the definition stands now, index fields left out: what a
  // send takes from the host's values.
  std::vector<std::string> Carried(std::int32_t command, std::optional<std::int32_t> transaction);

  // From now on every send fails with a HostError naming `why` (the device
  // that answered is not one to talk to).
  void Refuse(std::string why) { refusal_ = std::move(why); }

  // The name of the command the description gives this number. Throws
  // HostError for a number it does not define.
  std::string CommandName(std::int32_t number);

  // Puts `fault` on the wire; faults count their exchanges independently.
  void Inject(const Fault& fault) { faults_.push_back({fault, 0}); }

  const std::vector<Exchange>& Exchanges() const { return exchanges_; }
  // Lets go of the exchanges so far (a host that runs for hours keeps flat
  // memory).
  void ForgetExchanges() { exchanges_ = {}; }
  // Called after every exchange.
  void OnExchange(std::function<void(const Exchange&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  hart::Frame Addressed(std::uint8_t command) const;
  // The transaction a send of `command` (whose item is `name`) uses:
  // `transaction`, or the first. Throws HostError when it has no such one.
  host::Ptr<host::TransactionDef> ChooseTransaction(const std::string& name, std::int32_t command,
                                                    std::optional<std::int32_t> transaction);
  // The request frame of `command` with the data of `request` read through
  // `values`; the exchange gets the frame's bytes and the variables it sent.
  hart::Frame BuildRequest(std::int32_t command, const host::DataItemList& request,
                           SendValues& values, Exchange& exchange) const;
  // The reply to `request` as the wire (and any fault put on it) gives it.
  std::vector<std::uint8_t> Transfer(const std::vector<std::uint8_t>& request,
                                     const hart::Frame& frame, std::int32_t transaction);
  SendOutcome Exchanged(Exchange exchange);

  RefHost& host_;
  Wire wire_;
  std::map<std::int32_t, std::string> commandNames_;
  bool connected_ = false;
  std::uint8_t pollingAddress_ = 0;
  std::uint8_t manufacturerId_ = 0;
  std::uint8_t deviceType_ = 0;
  std::array<std::uint8_t, 3> deviceId_{};
  std::size_t preambles_ = 5;
  std::vector<Exchange> exchanges_;
  struct Armed {
    Fault fault;
    std::int32_t seen = 0;
  };
  std::vector<Armed> faults_;
  std::function<void(const Exchange&)> observer_;
  std::string refusal_;
};

}  // namespace gnx::refhost
