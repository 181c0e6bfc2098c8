/*
 * Turns the text a user gives a variable into a host::VarValue and refuses, with a ValueError
 * naming the variable, any text that does not fit. A fresh VariableCheck is built for each text:
 * it asks the kernel for the variable's definition and picks a parser by type code, and the
 * numeric parsers check size, then limits, then index values. ValueChecks lays the kept values
 * over the kernel through an OverlayScope, so each check sees the values given before it. Keep
 * also remembers the prior value of a unit the device converts, so that Seen can show the lengths
 * that follow that unit converted into the new one.
 */
#include "session/edit_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <vector>

#include "common/multilingual.h"
#include "hart/values.h"
#include "link/device_wire.h"
#include "refhost/enum_text.h"
#include "refhost/ref_variable.h"
#include "session/offline_units.h"
#include "session/value_text.h"

namespace gnx::tools {

namespace {

namespace tc = host::type_code;

// These years appear only in the message given when hart::ParseDateText rejects a date; that
// function makes the range check.
constexpr int kFirstYear = 1900, kLastYear = 2155;  // the years a HART date carries

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

std::string Number(double v) { return host::VarValue(v).AsText(); }

// Only A to Z are lowered; other bytes, including UTF-8 sequences, stay as they are, so entry
// texts match without regard to case only in those letters.
std::string Folded(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// An empty text is not digits, so "" and a lone "-" are never whole numbers.
bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An optional '-' and decimal digits, nothing else.
bool IsWhole(std::string_view text) {
  // A leading '+' is not taken; "-0" is whole.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return IsDigits(text);
}

// from_chars also takes exponents and "inf" or "nan", which Real refuses later as not finite.
// Leading blanks or trailing characters leave r.ptr short of end and give nothing, and so does a
// value beyond double such as "1e400".
std::optional<double> ParseReal(const std::string& text) {
  double d = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, d);
  if (text.empty() || r.ptr != end || r.ec == std::errc::invalid_argument) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) return std::nullopt;
  return d;
}

// How many bytes the character at text[i] takes: a well-formed UTF-8
// sequence, else one byte.
std::size_t CharLength(std::string_view text, std::size_t i) {
  // Example: "é" is C3 A9, so 2. Bytes C0, C1, F5 and above, a lone continuation byte, or a
  // sequence cut off at the end of the text each count as one byte.
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t n = lead >= 0xF0 && lead <= 0xF4   ? 4
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                                                       : 1;
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// One character as a message names it.
std::string CharName(std::string_view c) {
  const auto b = static_cast<unsigned char>(c[0]);
  // A single byte below blank, DEL and any byte from 0x80 up (a stray UTF-8 byte) are shown in
  // hex, as they may not print; any other character is quoted.
  if (c.size() == 1 && (b < 0x20 || b >= 0x7F)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
    return std::string(b < 0x80 ? "the control character " : "the byte ") + hex;
  }
  return Quoted(c);
}

// The checks of one variable as the component describes it now.
class VariableCheck {
 public:
  // When the kernel builds nothing, or something that is not a RefVariableDef or has no
  // RefVarType, type_ stays null and Value takes the untyped path. name and language are held by
  // reference, so this object must not outlive them.
  VariableCheck(refhost::RefHost& host, const std::string& name, const std::string& language)
      : host_(host), name_(name), language_(language) {
    def_ = std::dynamic_pointer_cast<refhost::RefVariableDef>(
        host.kernel->Build(name, host::kind::kVariable));
    type_ = def_ ? dynamic_cast<const refhost::RefVarType*>(def_->type.get()) : nullptr;
  }

  std::optional<std::int32_t> Code() const { return type_ ? type_->typeCode : std::nullopt; }

  host::VarValue Value(const std::string& text) const {
    const std::optional<std::int32_t> code = Code();
    // A whole number is tried first, so "5" gives an integer and "5.0" a real; a huge whole number
    // is refused as too large rather than read as a real.
    if (!code) {  // no type: a number, or else the text
      if (IsWhole(text)) return Whole(text);
      if (auto d = ParseReal(text)) return *d;
      return text;
    }
    switch (*code) {
      case tc::kEnumerated:
        return Enumerated(text);
      case tc::kBitEnumerated:
        return BitEnumerated(text);
      case tc::kInteger:
      case tc::kUnsigned:
      case tc::kIndex:
        return Integer(text, *code);
      case tc::kFloat:
        return Real(text);
      case tc::kPackedAscii:
        return PackedAscii(text);
      case tc::kDate:
        return Date(text);
      default:
        // Other type codes need a number but get no size or limit check.
        if (IsWhole(text)) return Whole(text);
        if (auto d = ParseReal(text)) return *d;
        Refuse(Quoted(text) + " is not a number");
    }
  }

 private:
  [[noreturn]] void Refuse(const std::string& what) const { throw ValueError(name_, what); }

  std::int64_t Whole(const std::string& text) const {
    std::int64_t i = 0;
    // The caller has checked the form, so the only error left is overflow, e.g.
    // "9223372036854775808".
    const auto r = std::from_chars(text.data(), text.data() + text.size(), i);
    if (r.ec != std::errc()) Refuse(text + " is too large");
    return i;
  }

  std::int64_t WholeOnly(const std::string& text) const {
    if (!IsWhole(text)) Refuse(Quoted(text) + " is not a whole number");
    return Whole(text);
  }

  // A whole number within the type's size (in bytes; signed for INTEGER).
  void FitSize(const std::string& text, std::int64_t v, bool is_signed) const {
    // Sizes from 8 up are skipped: int64 already bounds them, and a shift by 64 bits would be
    // undefined. Example: size 2 gives 0 to 65535 unsigned, -32768 to 32767 signed.
    if (!type_->size || *type_->size < 1 || *type_->size >= 8) return;
    const int bits = 8 * *type_->size;
    const std::int64_t lo = is_signed ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t hi = is_signed ? (std::int64_t{1} << (bits - 1)) - 1
                                      : static_cast<std::int64_t>((std::uint64_t{1} << bits) - 1);
    if (v < lo || v > hi) {
      Refuse(text + " does not fit in " + std::to_string(*type_->size) + " byte" +
             (*type_->size == 1 ? "" : "s") + " (" + std::to_string(lo) + " to " +
             std::to_string(hi) + ")");
    }
  }

  // Within one of the ranges the type's limits define.
  void FitLimits(const std::string& text, double v) const {
    // Limits are keyed by range number; a range with only a minimum or only a maximum is open on
    // the other side. The value passes at the first range that holds it. Example: one range with
    // min 0 and max 100, v = 150, gives "150 is above the maximum 100" plus the unit.
    std::set<std::int32_t> ranges;
    for (const auto& [r, limit] : type_->minValues) ranges.insert(r);
    for (const auto& [r, limit] : type_->maxValues) ranges.insert(r);
    if (ranges.empty()) return;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::pair<double, double>> bounds;
    for (auto r : ranges) {
      const auto lo = type_->minValues.find(r), hi = type_->maxValues.find(r);
      bounds.emplace_back(lo == type_->minValues.end() ? -kNone : lo->second,
                          hi == type_->maxValues.end() ? kNone : hi->second);
      if (v >= bounds.back().first && v <= bounds.back().second) return;
    }
    const std::string unit = UnitText();
    if (bounds.size() == 1) {
      const auto [lo, hi] = bounds.front();
      if (v < lo) Refuse(text + " is below the minimum " + Number(lo) + unit);
      Refuse(text + " is above the maximum " + Number(hi) + unit);
    }
    std::string within;
    for (const auto& [lo, hi] : bounds) {
      if (!within.empty()) within += " or ";
      within += lo == -kNone  ? "at most " + Number(hi)
                : hi == kNone ? "at least " + Number(lo)
                              : Number(lo) + " to " + Number(hi);
    }
    Refuse(text + " is not within " + within + unit);
  }

  // " m": the text of the unit the variable's value is in now, with a blank
  // before it; "" when it has none.
  std::string UnitText() const {
    std::string unit;
    {
      // The unit text is read with the host's call trace suspended.
      refhost::CallTrace::Suspension quiet(*host_.trace);
      unit = common::SegmentFor(ValueTexts(host_).Unit(name_), language_);
    }
    return unit.empty() ? unit : " " + unit;
  }

  // The whole (multilingual) text of the entry with value `v`.
  std::optional<std::string> EntryText(std::int64_t v) const {
    // Enumerated takes a number only when this gives a text for it.
    if (!def_) return std::nullopt;
    refhost::CallTrace::Suspension quiet(*host_.trace);
    return refhost::EnumText(*def_, host::VarValue(v));
  }

  // Gives e.g. 0 "off", 1 "on", with each text in the check's language.
  std::string Entries() const {
    std::string list;
    for (const auto& [value, entry] : type_->enumValues) {
      if (!list.empty()) list += ", ";
      list += std::to_string(value) + " \"" +
              common::SegmentFor(EntryText(value).value_or(""), language_) + "\"";
    }
    return list;
  }

  std::int64_t Enumerated(const std::string& text) const {
    // With no entries, an enumerated value is checked as an unsigned integer: size, limits and
    // index values.
    if (type_->enumValues.empty()) return Integer(text, tc::kUnsigned);
    // A whole number is looked up only as an entry's value, never as an entry's text; otherwise
    // the first entry whose text matches in the check's language or in English wins.
    if (IsWhole(text)) {
      const auto v = Whole(text);
      if (EntryText(v)) return v;
    } else {
      const auto wanted = Folded(text);
      for (const auto& [value, entry] : type_->enumValues) {
        const auto whole = EntryText(value).value_or("");
        if (Folded(common::SegmentFor(whole, language_)) == wanted ||
            Folded(common::SegmentFor(whole, "en")) == wanted) {
          return value;
        }
      }
    }
    Refuse(Quoted(text) + " is not one of: " + Entries());
  }

  // Example: masks 1, 2 and 8 give bits 11, so 9 passes and 4 is refused; with no entries any
  // value within the size passes.
  std::int64_t BitEnumerated(const std::string& text) const {
    const auto v = WholeOnly(text);
    FitSize(text, v, false);
    std::int64_t bits = 0;
    std::string list;
    for (const auto& [mask, entry] : type_->bitEnumValues) {
      bits |= mask;
      const auto* e = dynamic_cast<const refhost::RefEnumValue*>(entry.get());
      list += (list.empty() ? "" : ", ") + std::to_string(mask) + " \"" +
              common::SegmentFor(e != nullptr ? e->description.value_or("") : "", language_) + "\"";
    }
    if (!type_->bitEnumValues.empty() && (v & ~bits) != 0) {
      Refuse(text + " has bits that are none of: " + list);
    }
    return v;
  }

  std::int64_t Integer(const std::string& text, std::int32_t code) const {
    const auto v = WholeOnly(text);
    // INTEGER is signed; UNSIGNED_INTEGER and INDEX are unsigned. An index value list, when not
    // empty, is the full set of allowed values.
    FitSize(text, v, code == tc::kInteger);
    FitLimits(text, static_cast<double>(v));
    const auto* list =
        type_->indexValues
            ? dynamic_cast<const refhost::RefIndexValueList*>(type_->indexValues->get())
            : nullptr;
    if (list != nullptr && !list->values.empty()) {
      std::string allowed;
      for (auto i : list->values) {
        if (i == v) return v;
        allowed += (allowed.empty() ? "" : ", ") + std::to_string(i);
      }
      Refuse(text + " is not one of: " + allowed);
    }
    return v;
  }

  double Real(const std::string& text) const {
    const auto d = ParseReal(text);
    if (!d) Refuse(Quoted(text) + " is not a number");
    if (!std::isfinite(*d)) Refuse(Quoted(text) + " is not a finite number");
    // A type without a size counts as 4 bytes; an 8-byte real skips this check. The parsed double
    // is returned as it is, not rounded to float. Example: "3.5e38" is refused for 4 bytes.
    if (type_->size.value_or(4) == 4 && std::abs(*d) > std::numeric_limits<float>::max()) {
      Refuse(text + " is beyond what a 4-byte real carries");
    }
    FitLimits(text, *d);
    return *d;
  }

  std::string PackedAscii(const std::string& text) const {
    std::size_t chars = 0;
    std::string upper;
    std::optional<std::string> lower;
    // chars counts UTF-8 sequences once each, so the size check counts characters, not bytes. The
    // first character that cannot be sent is refused at once; length comes next, then lower case,
    // whose message shows the first lower-case letter and the whole text in upper case. Example:
    // "ab" gives "'a' cannot be sent ... (use 'AB')".
    for (std::size_t i = 0; i < text.size(); ++chars) {
      const std::size_t n = CharLength(text, i);
      const std::string_view c(text.data() + i, n);
      i += n;
      const auto b = static_cast<unsigned char>(c[0]);
      if (n == 1 && b >= 'a' && b <= 'z') {
        if (!lower) lower = std::string(c);
        upper += static_cast<char>(b - 'a' + 'A');
        continue;
      }
      if (n > 1 || b < 0x20 || b > 0x5F) {
        Refuse(CharName(c) +
               " cannot be sent: packed ASCII carries only blank, A to Z, 0 to 9 "
               "and !\"#$%&'()*+,-./:;<=>?@[\\]^_");
      }
      upper += c;
    }
    if (type_->size && chars > static_cast<std::size_t>(*type_->size)) {
      Refuse(Quoted(text) + " has " + std::to_string(chars) + " characters, at most " +
             std::to_string(*type_->size) + " can be sent");
    }
    if (lower) {
      Refuse(Quoted(*lower) + " cannot be sent: packed ASCII has no lower case (use " +
             Quoted(upper) + ")");
    }
    // Returned unchanged; when it gets here, it has no lower case.
    return text;
  }

  std::string Date(const std::string& text) const {
    // The form is checked first; after it, a failure of ParseDateText is reported as a year out of
    // range, and a day the month lacks, such as 2023-02-30, is refused by IsCalendarDate.
    const bool form = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                      IsDigits(text.substr(0, 4)) && IsDigits(text.substr(5, 2)) &&
                      IsDigits(text.substr(8, 2));
    if (!form) Refuse(Quoted(text) + " is not a date of the form YYYY-MM-DD");
    hart::Date date;
    if (!hart::ParseDateText(text, date)) {
      Refuse(Quoted(text) + ": the year is outside " + std::to_string(kFirstYear) + " to " +
             std::to_string(kLastYear));
    }
    if (!hart::IsCalendarDate(date)) Refuse(Quoted(text) + " is no calendar date");
    return text;
  }

  refhost::RefHost& host_;
  const std::string& name_;
  const std::string& language_;
  std::shared_ptr<refhost::RefVariableDef> def_;
  const refhost::RefVarType* type_ = nullptr;
};

}  // namespace

// A new check per call, so the type, limits and entries are those the component gives at this
// moment.
host::VarValue EditValue(refhost::RefHost& host, const std::string& name, const std::string& text,
                         const std::string& language) {
  return VariableCheck(host, name, language).Value(text);
}

std::optional<std::int32_t> TypeCode(refhost::RefHost& host, const std::string& name) {
  // The language only shapes messages, so any language gives the same code.
  return VariableCheck(host, name, "en").Code();
}

ValueChecks::ValueChecks(refhost::RefHost& host, std::string language,
                         refhost::HostSession* session)
    : host_(host), language_(std::move(language)), session_(session) {}

host::VarValue ValueChecks::Held(const std::string& name) {
  // The source is asked only for what the session does not hold, or for any name when there is no
  // session; when it gives nothing, the kernel's own value is used, and a name the kernel lacks
  // gives an empty VarValue.
  if (source_ && (session_ == nullptr || !session_->Holds(name))) {
    if (auto v = source_(name)) return *v;
  }
  // The kernel's own value, past the checks' overlay.
  const auto& values = host_.kernel->Values();
  const auto it = values.find(name);
  return it == values.end() ? host::VarValue{} : it->second;
}

std::optional<host::VarValue> ValueChecks::Seen(const std::string& name) {
  // Order: kept value, then a follower converted into its kept unit, then the source; nothing
  // otherwise.
  if (auto it = kept_.find(name); it != kept_.end()) return it->second;
  const auto unit = unitOf_.find(name);
  if (unit != unitOf_.end()) {
    const auto before = unitsBefore_.find(unit->second);
    if (before != unitsBefore_.end()) {
      // The device shows the length it keeps in the unit it is given.
      const auto from = refhost::ScaleOfCode(before->second.AsInteger());
      // The unit is in kept_, as Keep stores it right after unitsBefore_. The result is rounded
      // through float, as the device keeps a 4-byte real.
      const auto to = refhost::ScaleOfCode(kept_[unit->second].AsInteger());
      const auto value = Held(name);
      if (from && to && value.IsReal()) {
        if (const auto c = refhost::Converted(value.AsNumber(), *from, *to)) {
          return host::VarValue(static_cast<double>(static_cast<float>(*c)));
        }
      }
    }
  }
  if (source_ && (session_ == nullptr || !session_->Holds(name))) return source_(name);
  return std::nullopt;
}

host::VarValue ValueChecks::Check(const std::string& name, const std::string& text) {
  // First pass: the check runs with only the kept values laid over, inside ReadWhatDecides, so the
  // session can read from the device what that check touches. The second pass sees the converted
  // lengths and gives the result.
  if (session_ != nullptr) {
    // What the check depends on and the host has not read yet is read from
    // the device first; lengths that follow a kept unit too (the check
    // converts them).
    session_->ReadWhatDecides([this, &name, &text] {
      refhost::RefKernel::OverlayScope scope(
          *host_.kernel, [this](const std::string& n) -> std::optional<host::VarValue> {
            if (auto it = kept_.find(n); it != kept_.end()) return it->second;
            return std::nullopt;
          });
      EditValue(host_, name, text, language_);
    });
  }
  refhost::RefKernel::OverlayScope scope(*host_.kernel,
                                         [this](const std::string& n) { return Seen(n); });
  return EditValue(host_, name, text, language_);
}

host::VarValue ValueChecks::Edit(const std::string& name, const std::string& text) {
  // Only a value that passes the check is kept.
  auto value = Check(name, text);
  Keep(name, value);
  return value;
}

std::optional<std::string> ValueChecks::Misfit(const std::string& name, const std::string& text) {
  // Only ValueError becomes a message; any other exception goes on to the caller.
  try {
    Check(name, text);
    return std::nullopt;
  } catch (const ValueError& e) {
    return e.what();
  }
}

void ValueChecks::ReadFactoryDefaults() {
  // A default-made transmitter, built once on the first call and shared by every later call.
  static const device::Transmitter factory;
  ReadFrom([](const std::string& name) { return factory.Value(name); });
}

void ValueChecks::Keep(const std::string& name, const host::VarValue& value) {
  // Only the first Keep of such a unit records the value before it, so followers are always
  // converted from the unit the device holds. The map of followers is built once, at the first
  // such unit, from every registered variable that has a unit variable.
  if (refhost::DeviceConverts(name) && unitsBefore_.count(name) == 0) {
    // The first unit given in place of the device's: what follows it is
    // converted from the unit the device holds.
    if (unitOf_.empty()) {
      refhost::CallTrace::Suspension quiet(*host_.trace);
      const ValueTexts texts(host_);
      for (const auto& follower : host_.kernel->RegisteredNames(host::kind::kVariable)) {
        if (auto unit = texts.UnitVariable(follower)) unitOf_.emplace(follower, *unit);
      }
    }
    // This must come before kept_ is set, or the new unit would be recorded as the old one.
    unitsBefore_.emplace(name, Seen(name).value_or(Held(name)));
  }
  kept_[name] = value;
}

}  // namespace gnx::tools
