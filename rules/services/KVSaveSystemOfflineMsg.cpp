// Messages left for a character who is not online: records {u32 length, bytes} appended to
// one file per character.

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/netfile/NetFileMng.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/services/KVSaveSystem.h"
#include "rules/services/UserFileNames.h"

namespace
{
constexpr uint32_t kOfflineMsgFileStep = 4096;

bool OfflineMsgFileName(int globalID, int userID, char (&name)[260])
{
    if (globalID == -1 || userID == -1) return false;
    return MakeUserMsgFileName(static_cast<DWORD>(userID), static_cast<DWORD>(globalID), name, sizeof(name)) == 1;
}

// Bytes of the whole records at the front of the file that fit into `size`; 0 when the first
// does not fit or the records do not end exactly at the end of the file.
int64_t WholeOfflineRecords(const uint8_t* data, int64_t length, int64_t size)
{
    int64_t at = 0;
    int64_t fit = 0;
    bool fitting = true;
    while (at < length)
    {
        if (length - at < 4) return 0;
        uint32_t count = 0;
        std::memcpy(&count, data + at, sizeof(count));
        if (static_cast<int64_t>(count) > length - at - 4) return 0;
        at += 4 + static_cast<int64_t>(count);
        if (fitting && at <= size)
            fit = at;
        else
            fitting = false;
    }
    return fit;
}
}  // namespace

HRESULT CKVSaveSystem::SaveOfflineMsg(int globalID, int userID, const void* data, int length)
{
    char name[260];
    if (!data || length < 1 || !OfflineMsgFileName(globalID, userID, name)) return E_FAIL;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files) return E_FAIL;
    CBXMemoryFile file;
    if (FAILED(file.Create(kOfflineMsgFileStep, kOfflineMsgFileStep))) return E_FAIL;
    try
    {
        CBXArchive ar(&file, CBXArchive::store);
        ar << static_cast<uint32_t>(length);
        ar.Write(data, static_cast<uint32_t>(length));
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return files->SaveFile(name, file, NETFILE_OPEN_APPEND, NETFILE_MODE_OSTRA);
}

int CKVSaveSystem::LoadOfflineMsg(int globalID, int userID, void* buffer, int size)
{
    char name[260];
    if (!buffer || size <= 0 || !OfflineMsgFileName(globalID, userID, name)) return 0;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files) return 0;
    CBXMemoryFile file;
    if (FAILED(file.Create(kOfflineMsgFileStep, kOfflineMsgFileStep))) return 0;
    if (FAILED(files->LoadFile(name, file, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA))) return 0;
    const int64_t length = file.GetLength();
    const uint8_t* data = file.GetBuffer();
    if (length <= 0 || !data)
    {
        files->DeleteSaveFile(name);
        return 0;
    }
    const int64_t whole = WholeOfflineRecords(data, length, size);
    // Whole records only, the rest kept for the next load; a file whose first record does
    // not fit, or whose records are broken, is taken up to the buffer's size and deleted.
    const int64_t copied = whole > 0 ? whole : std::min<int64_t>(length, size);
    std::memcpy(buffer, data, static_cast<size_t>(copied));
    if (whole > 0 && whole < length)
    {
        CBXMemoryFile rest;
        if (SUCCEEDED(rest.CreateOnExternBuffer(data + whole, static_cast<uint32_t>(length - whole))))
            files->SaveFile(name, rest, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    }
    else
    {
        files->DeleteSaveFile(name);
    }
    return static_cast<int>(copied);
}

int CKVSaveSystem::GetOfflineMsgSize(int globalID, int userID)
{
    char name[260];
    if (!OfflineMsgFileName(globalID, userID, name)) return 0;
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files) return 0;
    CBXMemoryFile file;
    if (FAILED(file.Create(kOfflineMsgFileStep, kOfflineMsgFileStep))) return 0;
    if (FAILED(files->LoadFile(name, file, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA))) return 0;
    return static_cast<int>(std::min<int64_t>(file.GetLength(), MAX_OFFLINE_MSG_SIZE));
}
