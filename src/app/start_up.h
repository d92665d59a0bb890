#pragma once
// What the process entry does between starting the toolkit and running the
// message loop: read the time format and the decimal separator, set the
// title and the help file, and create the main window and the hidden Time
// Set dialog. The tests start the main window through the same function.
class TApplication;

void StartKalimo(TApplication& application);
