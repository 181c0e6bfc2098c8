// A progress bar on a terminal for ddhost's session sequences.
#pragma once

#include <ostream>

#include "refhost/host_session.h"

namespace gnx::tools {

// Draws "[#####-----]  12/232 name" on one line of `out`, rewritten in place,
// and ends the line when a sequence is complete.
refhost::HostSession::Progress ProgressBar(std::ostream& out);

// Whether standard error is a terminal (the bar is drawn only there).
bool ErrorIsTerminal();

}  // namespace gnx::tools
