#include "views/identity_json.h"

#include "refhost/host_words.h"
#include "session/description_profile.h"
#include "session/value_text.h"

namespace gnx::tools {

namespace {

using refhost::Word;

// The maker as the description's table of manufacturers names it, else its
// number alone.
std::string MakerName(refhost::RefHost& host, std::int64_t manufacturer) {
  refhost::CallTrace::Suspension quiet(*host.trace);
  ValueTexts texts(host);
  const auto shown = texts.Shown("manufacturer_id", host::VarValue(manufacturer));
  return shown == std::to_string(manufacturer) ? std::string() : shown;
}

std::string Described(refhost::RefHost& host, const refhost::DeviceProfile& d) {
  const auto name = MakerName(host, d.manufacturer);
  return refhost::Phrase(
      Word::kIdentity,
      {name.empty() ? "?" : name, std::to_string(d.manufacturer), std::to_string(d.deviceType),
       std::to_string(d.deviceRevision), std::to_string(d.universalRevision)});
}

}  // namespace

Json IdentityJson(refhost::RefHost& host, const refhost::FoundDevice& found) {
  const auto& d = found.identity;
  Json j;
  j["manufacturer"] = d.manufacturer;
  if (const auto name = MakerName(host, d.manufacturer); !name.empty()) {
    j["manufacturerName"] = name;
  }
  j["deviceType"] = d.deviceType;
  j["deviceRevision"] = d.deviceRevision;
  j["universalRevision"] = d.universalRevision;
  j["pollingAddress"] = found.pollingAddress;
  return j;
}

bool WrongDevice(const refhost::HostSession& session) {
  return session.Found() && !session.Found()->mismatch.empty();
}

void AddIdentity(Json& j, refhost::RefHost& host, const refhost::HostSession& session) {
  if (!session.Found()) return;
  const auto& found = *session.Found();
  j["identity"] = IdentityJson(host, found);
  if (found.mismatch.empty()) return;
  j["mismatch"] = found.mismatch;
  j["reason"] = refhost::Phrase(
      Word::kWrongDevice, {std::to_string(found.pollingAddress), Described(host, found.identity),
                           Described(host, refhost::kDescription.device)});
}

}  // namespace gnx::tools
