// kalimo-probe: makes the calls that can hang for Kalimo, which starts it
// (platform/linux/probe_process.h).
#include "platform/linux/probe_server.h"

int main(int argc, char** argv) { return host::ProbeMain(argc, argv); }
