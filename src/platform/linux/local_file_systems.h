#pragma once
// File systems whose free and total space the kernel answers from counters it
// keeps in memory, without a request to a server, a daemon or the medium: a
// space query on them cannot hang, so it needs no time bound.
#include <string_view>

namespace host {

bool AnswersSpaceFromMemory(std::string_view fsType);

}  // namespace host
