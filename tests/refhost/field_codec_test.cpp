/*
 * Tests how a command's request or reply field list, as the component builds it, is turned into
 * bytes by EncodeFields and read back by DecodeFields, with values and references resolved through
 * the reference host's kernel. The fixture picks a transaction's list by command name, encodes by
 * reading each field's value from the kernel, and decodes into name and value pairs. Failures
 * throw a FieldError whose text names the field by its 1-based position and, where known, its
 * variable, and the tests compare that text exactly.
 */
#include "refhost/field_codec.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "hart/values.h"
#include "tests/commands/command_host.h"

namespace gnx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Values = std::vector<refhost::FieldValue>;

// Command data against the definitions the component computes, with the
// values the reference host's kernel holds.
class FieldCodec : public ::testing::Test, public CommandHost {
 protected:
  // Takes the transaction with this number from the built command and returns its reply list or
  // its request list.
  host::Ptr<host::DataItemList> List(const std::string& command, int transaction, bool reply) {
    auto t = Build(command)->Transactions()->Item(transaction);
    return reply ? t->Reply() : t->Request();
  }

  // Each field's value is looked up in the kernel by the variable's name at the moment of
  // encoding.
  Bytes Encode(const std::string& command, int transaction, bool reply) {
    return refhost::EncodeFields(
        *List(command, transaction, reply), *host.kernel,
        [this](const std::string& name) { return host.kernel->Value(name); });
  }

  Values Decode(const std::string& command, int transaction, bool reply, const Bytes& bytes) {
    return refhost::DecodeFields(*List(command, transaction, reply), *host.kernel, bytes);
  }

  // The text of the FieldError that `run` throws.
  template <class F>
  static std::string ErrorOf(F run) {
    // Returns the message of the FieldError; any other exception passes on, and a run without an
    // error gives the marker text.
    try {
      run();
    } catch (const refhost::FieldError& e) {
      return e.what();
    }
    return "<no FieldError>";
  }
};

TEST_F(FieldCodec, RequestsCarryConstantsIndicesAndTheSelectedParameter) {
  // Transactions 3 and 4 put fixed indices on the wire, whatever the kernel holds.
  EXPECT_EQ(Encode("read_index_parameter", 3, false), (Bytes{0x00, 0x2E}));
  EXPECT_EQ(Encode("read_index_parameter", 4, false), (Bytes{0x00, 0x00}));

  host.kernel->SetValue("variable_array_index", 55);
  // Transaction 1 sends the index from the kernel: 55 is 0x0037 in two big-endian bytes.
  EXPECT_EQ(Encode("read_index_parameter", 1, false), (Bytes{0x00, 0x37}));

  // Index 85 selects parAbsMaxMessDist, a FLOAT: 12.5 = 41 48 00 00.
  host.kernel->SetValue("variable_array_index", 85);
  host.kernel->SetValue("parAbsMaxMessDist", 12.5);
  // Index 85 is 0x55, followed by the selected float in four big-endian bytes.
  EXPECT_EQ(Encode("write_index_parameter", 1, false), (Bytes{0x00, 0x55, 0x41, 0x48, 0x00, 0x00}));
  EXPECT_EQ(Decode("write_index_parameter", 1, true, {0x00, 0x00, 0x41, 0x48, 0x00, 0x00}),
            (Values{{"response_code", 0}, {"device_status", 0}, {"parAbsMaxMessDist", 12.5}}));

  // The unlock code written by transaction 4 of 175, after the fixed index 0.
  host.kernel->SetValue("parOperationCode_DIAGNOSTIC", 658);
  // After the fixed index 0 comes 658, which is 0x0292.
  EXPECT_EQ(Encode("write_index_parameter", 4, false), (Bytes{0x00, 0x00, 0x02, 0x92}));
}

// An INTEGER field takes its bytes as two's complement, so FF FE decodes as -2; other integer
// fields read the same bytes unsigned.
TEST_F(FieldCodec, IntegerFieldsReadSignedOnlyForInteger) {
  // variable_array_index is an INTEGER; the status bytes are unsigned.
  EXPECT_EQ(Decode("read_index_parameter", 1, false, {0xFF, 0xFE}),
            (Values{{"variable_array_index", -2}}));
  host.kernel->SetValue("variable_array_index", 55);
  // With the index at 55 the reply's third field resolves to parLinearisation, and 0xFF stays 255.
  EXPECT_EQ(Decode("read_index_parameter", 1, true, {0x88, 0x90, 0xFF}),
            (Values{{"response_code", 0x88}, {"device_status", 0x90}, {"parLinearisation", 0xFF}}));
}

TEST_F(FieldCodec, CommandZeroReplySharesOneByteBetweenTwoMaskedFields) {
  // Status, 254, manufacturer 93, type 74, 5 preambles, revisions 5/5/1,
  // hardware revision 3 (top five bits) with signalling code 2 (low three):
  // 00011 010 = 0x1A, flags 0x01, device id 0x001234.
  const Bytes reply{0x00, 0x40, 0xFE, 0x5D, 0x4A, 0x05, 0x05,
                    0x05, 0x01, 0x1A, 0x01, 0x00, 0x12, 0x34};
  const Values values{{"response_code", 0},        {"device_status", 0x40},
                      {"manufacturer_id", 93},     {"device_type", 74},
                      {"request_preambles", 5},    {"universal_revision", 5},
                      {"transmitter_revision", 5}, {"software_revision", 1},
                      {"hardware_revision", 3},    {"physical_signaling_code", 2},
                      {"device_flags", 1},         {"device_id", 0x1234}};
  // Both masked fields are taken from byte 0x1A: 0x1A >> 3 is 3 and 0x1A & 7 is 2.
  EXPECT_EQ(Decode("read_unique_identifier", 1, true, reply), values);
  // Bytes beyond the list are a newer device's additions: ignored.
  Bytes longer = reply;
  longer.push_back(0x99);
  EXPECT_EQ(Decode("read_unique_identifier", 1, true, longer), values);

  // Encoding the same values gives the same bytes, the constant included.
  for (const auto& v : values) host.kernel->SetValue(v.name, v.value);
  // Encoding writes the constant 254 itself and merges the two masked fields back into one byte.
  EXPECT_EQ(Encode("read_unique_identifier", 1, true), reply);
  // A value wider than its mask is refused: cut to its bits it would be
  // another value.
  host.kernel->SetValue("hardware_revision", 0xFF);
  // The mask 0xF8 leaves five bits, so at most 31 fits; counting from 1 with the constant
  // included, hardware_revision is field 10.
  EXPECT_EQ(ErrorOf([&] { Encode("read_unique_identifier", 1, true); }),
            "field 10 ('hardware_revision'): 255 does not fit its bits (mask 0xF8)");
}

// Field 3 of transaction 4 is a 2-byte unsigned integer: only whole numbers from 0 to 65535 go
// through, so 65535.0 passes while 658.9, NaN and numeric text do not.
TEST_F(FieldCodec, AValueItsFieldCannotCarryExactlyIsRefused) {
  const struct {
    host::VarValue value;
    const char* error;  // empty: it goes on the wire
  } cases[] = {
      {host::VarValue(658), ""},
      {host::VarValue(65535.0), ""},
      {host::VarValue(66194), "66194 does not fit 2 bytes (0 to 65535)"},
      {host::VarValue(70000), "70000 does not fit 2 bytes (0 to 65535)"},
      {host::VarValue(-1), "-1 does not fit 2 bytes (0 to 65535)"},
      {host::VarValue(658.9), "658.9 does not fit 2 bytes (0 to 65535)"},
      {host::VarValue(std::nan("")), "nan does not fit 2 bytes (0 to 65535)"},
      {host::VarValue("658"), "the text \"658\" is no number"},
  };
  for (const auto& c : cases) {
    host.kernel->SetValue("parOperationCode_DIAGNOSTIC", c.value);
    const auto error = ErrorOf([&] { Encode("write_index_parameter", 4, false); });
    // An empty error text means the value should encode without a FieldError.
    EXPECT_EQ(error, *c.error ? "field 3 ('parOperationCode_DIAGNOSTIC'): " + std::string(c.error)
                              : "<no FieldError>")
        << c.value.AsText();
  }
  // A real beyond a single float is refused; a float's own NaN travels.
  host.kernel->SetValue("variable_array_index", 85);
  // 1e39 lies above the largest single-precision float, so it cannot be written to the four-byte
  // field.
  host.kernel->SetValue("parAbsMaxMessDist", 1e39);
  EXPECT_NE(
      ErrorOf([&] { Encode("write_index_parameter", 1, false); }).find("beyond a single float"),
      std::string::npos);
}

TEST_F(FieldCodec, TagDescriptorAndDateTravelAsPackedTextAndDate) {
  Bytes reply{0x00, 0x00};
  const auto tag = hart::PackAscii("TANK01", 8);
  const auto descriptor = hart::PackAscii("RADAR LEVEL", 16);
  reply.insert(reply.end(), tag.begin(), tag.end());
  reply.insert(reply.end(), descriptor.begin(), descriptor.end());
  // The date's bytes are day 13, month 12 and 126 years after 1900, that is 2026.
  reply.insert(reply.end(), {0x0D, 0x0C, 0x7E});
  const Values values{{"response_code", 0},
                      {"device_status", 0},
                      {"tag", "TANK01"},
                      {"descriptor", "RADAR LEVEL"},
                      {"date", "2026-12-13"}};
  EXPECT_EQ(Decode("read_tag_descriptor_date", 1, true, reply), values);

  // Write: lower case goes as upper case; the date as text or as its 24-bit number.
  host.kernel->SetValue("tag", "tank01");
  host.kernel->SetValue("descriptor", "Radar level");
  host.kernel->SetValue("date", "2026-12-13");
  // The write request is the reply's data without the two status bytes in front.
  const Bytes request(reply.begin() + 2, reply.end());
  EXPECT_EQ(Encode("write_tag_descriptor_date", 1, false), request);
  // The same date as one number: the three bytes 0D 0C 7E read as a 24-bit value.
  host.kernel->SetValue("date", 0x0D0C7E);
  EXPECT_EQ(Encode("write_tag_descriptor_date", 1, false), request);

  host.kernel->SetValue("date", "13.12.2026");
  // Only the YYYY-MM-DD form is accepted, with a year the single byte after 1900 can hold.
  EXPECT_EQ(ErrorOf([&] { Encode("write_tag_descriptor_date", 1, false); }),
            "field 3 ('date'): \"13.12.2026\" is no date of the form YYYY-MM-DD in the years 1900 "
            "to 2155");
}

TEST_F(FieldCodec, TooFewBytesNameTheFieldThatDoesNotFit) {
  // One byte short of the 14 the list needs, so only the last field does not fit.
  const Bytes shortReply{0x00, 0x00, 0xFE, 0x5D, 0x4A, 0x05, 0x05,
                         0x05, 0x01, 0x1A, 0x01, 0x00, 0x12};
  // Byte positions count from 0: device_id occupies bytes 11 to 13, and byte 13 was not received.
  EXPECT_EQ(ErrorOf([&] { Decode("read_unique_identifier", 1, true, shortReply); }),
            "too few bytes: field 13 ('device_id') takes bytes 11 to 13 of the 14 the list needs, "
            "13 received");
  // With a single byte only response_code fits, so the error names field 2.
  EXPECT_EQ(ErrorOf([&] { Decode("read_unique_identifier", 1, true, {0x00}); }),
            "too few bytes: field 2 ('device_status') takes bytes 1 to 1 of the 14 the list needs, "
            "1 received");
}

TEST_F(FieldCodec, AFieldWithoutAReferenceCannotGoOnTheWire) {
  // With no parameter at index 1, the field chosen by the index resolves to no variable, and
  // encoding and decoding both stop with the same error.
  host.kernel->SetValue("variable_array_index", 1);  // no parameter has index 1
  const std::string text = "field 2 names no variable (its reference is unresolved)";
  EXPECT_EQ(ErrorOf([&] { Encode("write_index_parameter", 1, false); }), text);
  EXPECT_EQ(ErrorOf([&] { Decode("write_index_parameter", 1, false, Bytes(8, 0)); }), text);
  // In the read reply the selected parameter is field 3, after the two status bytes.
  EXPECT_EQ(ErrorOf([&] { Decode("read_index_parameter", 1, true, Bytes(8, 0)); }),
            "field 3 names no variable (its reference is unresolved)");
}

TEST_F(FieldCodec, ListsThatNoVariableDescribesAreRejected) {
  // A list built by hand so that its item can point at something other than a variable.
  auto list = host.factory->CreateDataItemList();
  auto item = host.factory->CreateDataItem();
  item->SetItemType(host::item_type::kReference);
  auto ref = host.factory->CreateItemRef();
  ref->SetTarget("read_index_parameter", host::kind::kCommand);
  item->SetRef(ref);
  list->Add(item, 0, 0);
  auto none = [](const std::string&) { return host::VarValue{}; };
  // A reference to a command is refused; the text gives the kind as its number.
  EXPECT_EQ(ErrorOf([&] { refhost::EncodeFields(*list, *host.kernel, none); }),
            "field 1 ('read_index_parameter') names an item of kind 1, not a variable");

  ref->SetTarget("tag", host::kind::kVariable);
  // The reference now points at a variable, but a mask wider than one byte is refused before any
  // value is read.
  item->SetMask(0x100);
  EXPECT_EQ(ErrorOf([&] { refhost::EncodeFields(*list, *host.kernel, none); }),
            "field 1: mask 0x100 does not fit one byte");
}

}  // namespace
}  // namespace gnx::testing
