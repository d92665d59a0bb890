#pragma once
// The probe process's side (probe_process.h): answers each request arriving
// on the connection, each on a thread of its own, until the connection
// closes.
namespace host {

// Serves the requests on `connection`; returns when it closes.
void ServeProbeRequests(int connection);

// The probe program: its connection is descriptor 3, its one argument the
// process id of the program it serves. Ends with that program.
int ProbeMain(int argc, char** argv);

}  // namespace host
