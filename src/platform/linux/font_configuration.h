#pragma once
// The font configuration (its files and its caches of the installed fonts)
// read on a thread of its own while the toolkit starts. The toolkit reads it
// itself the first time a font is needed, and the reading is the larger part
// of the first font's cost; read beforehand, the toolkit finds it done.
namespace host {

// Starts the reading when the font configuration library is already loaded
// into the process (the toolkit links it); loads nothing. Call once, before
// the toolkit's application object is made.
void StartReadingFontConfiguration();

// Waits until a reading started above has ended; returns at once when none
// was started. Call before the first font is needed: a toolkit that asked
// while the reading still ran would read the configuration a second time.
void AwaitFontConfiguration();

}  // namespace host
