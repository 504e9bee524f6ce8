#pragma once
// LoadNoticeRecord: the loading archive over a notice's data.

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "win32/types.h"

template <class T>
bool LoadNoticeRecord(const void* data, int length, T& record)
{
    if (!data || length <= 0) return false;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(length)))) return false;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        record.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}
