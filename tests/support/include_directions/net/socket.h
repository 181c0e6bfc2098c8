// net/ stands below the links and the session.
#include "hart/hart_ip.h"
#include "net/pcap_capture.h"
#include "session/host_session.h"
