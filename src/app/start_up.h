#pragma once
// What the process entry does between starting the toolkit and running the
// message loop: read the time format and the decimal separator, set the
// title and the help file, and create the main window (the Time Set dialog
// is made at its first opening). The tests start the main window through
// the same function.
class TApplication;

void StartKalimo(TApplication& application);
