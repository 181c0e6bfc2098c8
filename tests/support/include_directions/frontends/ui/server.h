// The browser front end may use every layer below it, not the command line.
#include "frontends/cli/subcommand.h"
#include "session/data_set.h"
#include "views/session_json.h"
