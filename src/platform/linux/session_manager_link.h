#pragma once
// The connection to the X session manager, as far as the process must guard
// it: an I/O error on it (the manager has died, say) would by default end the
// process at once, from inside the connection library, with status 1 and no
// exit path. Here such an error is taken instead: the broken connection is
// silenced (its descriptor stops waking the event loop) and a function of the
// caller's is told, so that the program can go on.
namespace host {

// Installs the handler when the connection library is already loaded into
// the process (the toolkit loads it when it connects to a session manager);
// loads nothing. onError is called from inside the library, on the thread
// that found the error: it should only arrange for later work. Returns false
// when the library is not loaded or lacks what is needed.
bool CatchSessionManagerLinkErrors(void (*onError)());

}  // namespace host
