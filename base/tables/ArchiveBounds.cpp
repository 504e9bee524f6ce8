#include "base/tables/ArchiveBounds.h"

#include "brelix/BXArchive.h"
#include "brelix/IVirtualFile.h"

uint64_t ArchiveBytesLeft(CBXArchive& ar)
{
    IVirtualFile* file = ar.GetFile();
    // Without a file the bytes still to come are those read ahead.
    if (!file) return ar.IsLoading() ? ar.GetReadAhead() : 0;
    ar.Flush();
    const int64_t length = file->GetLength();
    const int64_t position = file->GetPosition();
    if (length < 0 || position < 0 || position > length) return 0;
    return static_cast<uint64_t>(length - position);
}

void ArchiveCheckLeft(CBXArchive& ar, uint64_t count, uint64_t itemBytes)
{
    if (count == 0) return;
    const uint64_t left = ArchiveBytesLeft(ar);
    if (itemBytes == 0) itemBytes = 1;
    if (count > left / itemBytes) throw CBXArchiveException(CBXArchiveException::endOfFile);
}
