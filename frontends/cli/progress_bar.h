// A progress bar on a terminal for ddhost's session sequences.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "session/host_session.h"

namespace gnx::tools {

// Draws "upload [#####-----] 12/232 name" on one line of `out`, rewritten in
// place, never wider than `columns` less one (so the terminal never wraps
// it), the phase in `language`; ends the line when a sequence is complete.
refhost::HostSession::Progress ProgressBar(std::ostream& out, const std::string& language,
                                           std::size_t columns);

// Whether standard error is a terminal (the bar is drawn only there).
bool ErrorIsTerminal();
// The width of the terminal on standard error ($COLUMNS, else 80, when it
// cannot be asked).
std::size_t TerminalColumns();

}  // namespace gnx::tools
