#pragma once
// How the process's heap is kept small over a long run.
namespace host {

// Lets the threads share two heaps instead of one each (the C library's
// default grows to eight per processor): every heap keeps pages of its own,
// and the program's helper threads allocate little. Call first thing, before
// any thread starts.
void ShareHeapsBetweenThreads();

// Gives the pages the heap holds free back to the system: what start-up
// used for a while and let go of (layouts, scratch pictures, parsed
// configuration) stays out of the process's memory for the rest of its run.
void ReturnFreedMemory();

}  // namespace host
