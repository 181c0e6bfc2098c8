// The data-set reader: any bytes as the text of a data-set file. The oracle:
// the reader refuses with FileError (one line that names the file) or takes
// the set, which then loads into a fresh host; nothing else escapes, and no
// sanitizer complains.
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/data_set.h"
#include "session/file_value.h"
#include "session/whole_file.h"
#include "tests/fuzz/host/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gnx::tools;
  if (size > kDataSetLimit) return 0;
  auto& host = gnx::fuzz::FreshHost();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Json j = TakeFormatText(text, "fuzz.json", "data set", kDataSetFormat, kDataSetVersion);
    const DataSet set = TakeDataSet(host, std::move(j), "fuzz.json");
    LoadDataSet(host, set, "en");
  } catch (const FileError& e) {
    const std::string what = e.what();
    gnx::fuzz::Require(
        what.find("fuzz.json") != std::string::npos && what.find('\n') == std::string::npos,
        "a refusal names the file in one line: " + what);
  }
  return 0;
}
