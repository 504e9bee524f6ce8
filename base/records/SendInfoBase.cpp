#include "base/records/SendInfoBase.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

namespace
{
constexpr DWORD kSendInfoBaseErrorCode = 0xE0010000u;
constexpr uint32_t kSaveFileSize = 4096;
constexpr uint32_t kSaveFileGrowStep = 4096;
constexpr uint32_t kSaveArchiveBuffer = 4096;

// The shared save file of SaveToBuffer and the archive buffer lent to it, kept for the
// life of the process so that a save allocates nothing after the first.
struct SSharedSaveFile
{
    CBXMemoryFile file;
    uint8_t archiveBuffer[kSaveArchiveBuffer];
};

SSharedSaveFile& SharedSaveFile()
{
    static SSharedSaveFile* shared = new SSharedSaveFile;
    return *shared;
}
}  // namespace

int CSendInfoBase::s_nSendInfoTotal = 0;

CSendInfoBase::CSendInfoBase() : m_wDataSize(0), m_pData(nullptr), m_pOwnBuffer(nullptr)
{
    ++s_nSendInfoTotal;
}

CSendInfoBase::CSendInfoBase(const CSendInfoBase&) : CSendInfoBase() {}

CSendInfoBase& CSendInfoBase::operator=(const CSendInfoBase& other)
{
    m_wDataSize = other.m_wDataSize;
    m_pData = other.m_pData;
    return *this;
}

CSendInfoBase::~CSendInfoBase()
{
    --s_nSendInfoTotal;
    delete[] m_pOwnBuffer;
}

int CSendInfoBase::SaveToBuffer(void* pBuffer, unsigned int nBufferSize)
{
    if (!pBuffer || nBufferSize == 0) return -1;
    m_pData = pBuffer;

    SSharedSaveFile& shared = SharedSaveFile();
    CBXMemoryFile& file = shared.file;
    if (!file.IsCreated() && FAILED(file.Create(kSaveFileSize, kSaveFileGrowStep))) return -1;
    try
    {
        // The length of a memory file is the furthest byte written: cut it to rewind.
        if (FAILED(file.SetLength(0))) return -1;
        CBXArchive ar(&file, CBXArchive::store, kSaveArchiveBuffer, shared.archiveBuffer);
        const int result = Serialize(ar, 0);
        // The body is what reached the file plus what the archive still holds; the
        // trailing word joins it before the one flush.
        const int64_t body = file.GetPosition() + (ar.GetBufferCur() - shared.archiveBuffer);
        // The trailing word cannot tell a longer form.
        if (body > 0xFFFF - 2) return -1;
        m_wDataSize = static_cast<WORD>(body + 2);
        ar << m_wDataSize;
        ar.Close();
        if (!result) return -1;

        const int64_t saved = file.GetPosition();
        if (saved != body + 2 || static_cast<uint64_t>(saved) >= nBufferSize) return -1;
        std::memcpy(pBuffer, file.GetBuffer(), static_cast<size_t>(saved));
        return static_cast<int>(saved);
    }
    catch (...)
    {
        return -1;
    }
}

int CSendInfoBase::LoadFromBuffer(const void* pBuffer, unsigned int nBufferSize)
{
    m_wDataSize = 0;
    if (!pBuffer || nBufferSize == 0) return -1;

    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(pBuffer, nBufferSize))) return -1;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, nBufferSize);
        const int result = Serialize(ar, 0);
        WORD size = 0;
        ar >> size;
        m_wDataSize = size;
        // The archive closes and the view of the caller's bytes goes with their scopes.
        return result ? m_wDataSize : -1;
    }
    catch (...)
    {
        OutputBadlyError(
            kSendInfoBaseErrorCode, "SendInfoBase", __LINE__,
            "CSendInfoBase::LoadFromBuffer() : 从缓冲中读取数据时，发生了致命错误，可能会内存越界(nBufferSize = %d)",
            static_cast<int>(nBufferSize));
        return -1;
    }
}
