#pragma once
// Reading and writing the packed record of an index-library item.
//
// ReadIdxLibRecord: runs `reader(CBXArchive&)` over a file image in place. A short read is
// caught here: the item is cleaned up by `onFail` and stays not loaded (so the library's
// item load answers E_FAIL); otherwise the item is marked loaded. Answers whether it read.
//
// WriteIdxLibRecord: writes `writer(CBXArchive&)` to the item's file, folder followed by
// its file name; "error: cannot write to file <%s>!" goes to the run log when the file
// cannot be opened or written.

#include <cstdio>

#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/IdxLibItem.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/core/RunLog.h"

template <class Reader, class OnFail>
bool ReadIdxLibRecord(SIdxLibItem& item, const void* data, DWORD size, Reader&& reader, OnFail&& onFail)
{
    if (!data || size == 0) return false;
    bool ok = true;
    ReadIdxLibItemFromMemory(item, data, size,
                             [&](CBXArchive& ar)
                             {
                                 try
                                 {
                                     ok = SUCCEEDED(reader(ar));
                                 }
                                 catch (const CBXArchiveException&)
                                 {
                                     ok = false;
                                 }
                             });
    if (!ok)
    {
        onFail();
        item.SetLoaded(0);
    }
    return ok;
}

template <class Writer>
bool WriteIdxLibRecord(const char* folder, const char* fileName, Writer&& writer)
{
    char path[1024];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", fileName ? fileName : "");
    CBXFile file;
    bool ok = SUCCEEDED(file.Open(path, CBXFile::modeWrite));
    if (ok)
    {
        try
        {
            CBXArchive ar(&file, CBXArchive::store, 4096);
            writer(ar);
            ar.Close();
        }
        catch (const CBXArchiveException&)
        {
            ok = false;
        }
        file.Close();
    }
    if (!ok) MirvaneSaveLog("error: cannot write to file <%s>!", path);
    return ok;
}
