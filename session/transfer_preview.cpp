/*
 * Builds the preview for each variable the transfer would write. It compares the value the host
 * holds with the value the session last read from the device. Where they differ, or the device
 * never gave one, it adds a PreviewChange using ValueTexts. For a table write it also checks the
 * host's table points with FirstNotRising and compares the last read linearisation mode with the
 * profile's table setting.
 */
#include "session/transfer_preview.h"

#include "session/data_set.h"
#include "session/file_value.h"
#include "session/table_shape.h"
#include "session/value_text.h"

namespace gnx::tools {

TransferPreview PreviewTransfer(refhost::RefHost& host, refhost::HostSession& session, bool table) {
  ValueTexts texts(host);
  TransferPreview preview;
  const auto compare = [&](const std::string& name) {
    if (!session.Holds(name)) return;  // what the host does not hold is not written
    const auto held = host.kernel->Value(name);
    const auto device = session.LastRead(name);
    if (device && SameValue(*device, held)) return;
    preview.changes.push_back({name, texts.Label(name),
                               device ? std::optional(texts.Shown(name, *device)) : std::nullopt,
                               texts.Shown(name, held), texts.Unit(name)});
  };
  if (!table) {
    for (const auto& name : session.DownloadWrites()) compare(name);
    return preview;
  }
  std::vector<TablePoint> points;
  for (std::size_t i = 0; i < TableLevelNames().size(); ++i) {
    const auto& level = TableLevelNames()[i];
    const auto& volume = TableVolumeNames()[i];
    compare(level);
    compare(volume);
    points.push_back({host.kernel->Value(level).AsNumber(), host.kernel->Value(volume).AsNumber()});
  }
  preview.notRising = FirstNotRising(points);
  const auto& profile = session.Profile();
  const auto mode = session.LastRead(profile.linearisation);
  // A mode never read from the device counts as a switch.
  preview.switchesToTable = !mode || mode->AsInteger() != profile.linearisationTableOn;
  return preview;
}

}  // namespace gnx::tools
