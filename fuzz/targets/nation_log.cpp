// Fuzz target: the player rows of the nation file, read as the nation room reads them back
// (at most 8500 bytes of the file).

#include <string>

#include "FuzzTarget.h"
#include "rules/rooms/NationLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > NATION_LOG_READ_SIZE) size = NATION_LOG_READ_SIZE;
    const std::string text(reinterpret_cast<const char*>(data), size);
    NationPlayerMap rows;
    ReadNationLogRows(text, rows);
    for (const auto& [globalID, info] : rows)
        if (info.nNationID < -1 || info.nNationID > 2) __builtin_trap();
    return 0;
}
