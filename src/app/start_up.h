#pragma once
// What the process entry does between starting the toolkit and running the
// message loop: read the time format and the decimal separator, set the
// title and the help file, and create the main window (the Time Set dialog
// is made at its first opening); once the window is first painted, the heap
// gives back what start-up used and freed. The tests start the main window
// through the same function.
class TApplication;

// Before the toolkit starts, and before any thread: work that can run beside
// its start-up (the font configuration is read on a thread of its own).
void BeginStartUp();

void StartKalimo(TApplication& application);
