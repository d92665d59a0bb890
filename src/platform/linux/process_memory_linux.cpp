/*
 * Hands both requests to glibc's malloc, for the whole process.
 */
#include "platform/linux/process_memory.h"

#include <malloc.h>

namespace host {

void ShareHeapsBetweenThreads() { mallopt(M_ARENA_MAX, 2); }

// 0 asks for no extra room at the heap's top.
void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace host
