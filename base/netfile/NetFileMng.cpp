#include "base/netfile/NetFileMng.h"

#include <new>
#include <string>

#include "brelix/BXMemoryFile.h"
#include "kelmor/Kelmor.h"
#include "ostra/CNFile.h"

namespace
{
constexpr DWORD kFlagsRead = NFILE_READ | NFILE_BINARY;                    // 33
constexpr DWORD kFlagsCreate = NFILE_WRITE | NFILE_CREATE | NFILE_BINARY;  // 42
constexpr DWORD kFlagsAppend = NFILE_APPEND | NFILE_BINARY;                // 36
constexpr DWORD kFlagsReadText = NFILE_READ;                               // 1
constexpr const char* kProbeFile = "UserSave\\QuvOnline.quv";
// Added to a file's name while it is being written.
constexpr const char* kTemporarySuffix = ".~sav";
}  // namespace

CNetFileMng* CNetFileMng::m_pNetFileMng = nullptr;

namespace
{
// The process-wide manager, there from load time.
CNetFileMng g_NetFileMng;
}  // namespace

void CNetFileMng::SBufferFree::operator()(uint8_t* buffer) const
{
    KM_Free(buffer);
}

CNetFileMng::CNetFileMng() : m_pPrevious(m_pNetFileMng)
{
    InitializeCriticalSection(&m_csLock);
    m_pNetFileMng = this;
}

CNetFileMng::~CNetFileMng()
{
    if (m_pNetFileMng == this) m_pNetFileMng = m_pPrevious;
    DeleteCriticalSection(&m_csLock);
}

int CNetFileMng::IsHaveFile(const char* path)
{
    CNFile file;
    if (file.Open(path, NFILE_READ) < 0) return 0;
    file.Close();
    return 1;
}

int CNetFileMng::IsConnected()
{
    plat::CriticalSectionGuard guard(m_csLock);
    CNFile file;
    const int opened = file.Open(kProbeFile, kFlagsCreate);
    if (opened >= 0) file.Close();
    CNFile::Remove(kProbeFile);
    return opened >= 0 ? 1 : 0;
}

HRESULT CNetFileMng::DeleteSaveFile(const char* path)
{
    if (!path) return E_FAIL;
    const int removed = CNFile::Remove(path);
    return removed == 0 ? 1 : removed;
}

HRESULT CNetFileMng::SaveFile(const char* path, const CBXMemoryFile& data, int openMode, int mode)
{
    if (mode != NETFILE_MODE_OSTRA) return E_FAIL;
    if (openMode != NETFILE_OPEN_CREATE && openMode != NETFILE_OPEN_APPEND) return E_FAIL;
    const int64_t length = data.GetLength();
    if (length <= 0 || !data.GetBuffer()) return 1;

    plat::CriticalSectionGuard guard(m_csLock);
    if (openMode == NETFILE_OPEN_APPEND && IsHaveFile(path))
    {
        CNFile file;
        const int opened = file.Open(path, kFlagsAppend);
        if (opened < 0) return opened;
        const uint32_t written = file.Write(data.GetBuffer(), static_cast<uint32_t>(length));
        file.Close();
        // A short write (a full disk) must not pass for a saved file.
        return written == static_cast<uint32_t>(length) ? opened : E_FAIL;
    }
    // A new or replaced file is written beside the target and takes its place only once
    // the whole of it was written, so a failed save leaves the previous file.
    if (!path) return NFILE_E_ARG;
    const std::string temporary = std::string(path) + kTemporarySuffix;
    CNFile file;
    const int opened = file.Open(temporary.c_str(), kFlagsCreate);
    if (opened < 0) return opened;
    const uint32_t written = file.Write(data.GetBuffer(), static_cast<uint32_t>(length));
    // On the disk before it replaces the previous file, so a crash cannot leave neither.
    const bool synced = written == static_cast<uint32_t>(length) && SUCCEEDED(file.Sync());
    file.Close();
    if (!synced)
    {
        CNFile::Remove(temporary.c_str());
        return E_FAIL;
    }
    if (CNFile::Rename(temporary.c_str(), path) < 0)
    {
        CNFile::Remove(temporary.c_str());
        return E_FAIL;
    }
    return opened;
}

HRESULT CNetFileMng::LoadFile(const char* path, CBXMemoryFile& data, int openMode, int mode)
{
    if (mode != NETFILE_MODE_OSTRA) return E_FAIL;
    DWORD flags = 0;
    switch (openMode)
    {
        case NETFILE_OPEN_READ:
            flags = kFlagsRead;
            break;
        case NETFILE_OPEN_CREATE:
            flags = kFlagsCreate;
            break;
        case NETFILE_OPEN_APPEND:
            flags = 0;  // chosen under the lock
            break;
        case NETFILE_OPEN_READ_TEXT:
            flags = kFlagsReadText;
            break;
        default:
            return 0;
    }

    plat::CriticalSectionGuard guard(m_csLock);
    if (!m_pTransferBuffer)
    {
        m_pTransferBuffer.reset(static_cast<uint8_t*>(KM_Alloc(MAX_TRANSFER_SIZE, ALLOC_TAG)));
        if (!m_pTransferBuffer) return E_OUTOFMEMORY;
    }
    if (openMode == NETFILE_OPEN_APPEND) flags = IsHaveFile(path) ? kFlagsAppend : kFlagsCreate;

    CNFile file;
    const int opened = file.Open(path, flags);
    if (opened < 0) return opened;
    uint32_t total = 0;
    while (total < MAX_TRANSFER_SIZE)
    {
        const uint32_t got = file.Read(m_pTransferBuffer.get() + total, MAX_TRANSFER_SIZE - total);
        if (got == 0) break;
        total += got;
    }
    file.Close();
    if (total > 0)
    {
        data.Write(m_pTransferBuffer.get(), total);
        data.Seek(0, BX_SEEK_BEGIN);
    }
    return opened;
}
