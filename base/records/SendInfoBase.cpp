#include "base/records/SendInfoBase.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/ShortCopy.h"
#include "brelix/BXArchive.h"

namespace
{
constexpr DWORD kSendInfoBaseErrorCode = 0xE0010000u;
// One more byte than the longest form the trailing word can tell: a save that would not fit
// here would be refused anyway.
constexpr uint32_t kSaveBufferSize = 0x10000;

// The bytes SaveToBuffer stores a record into before it copies them out: one buffer per
// thread, made at its first save and kept until the thread ends, so that a save allocates
// nothing and threads save side by side. The saves read a plain pointer; its owner, whose
// destructor frees the bytes at the thread's end, is touched only when the buffer is made.
// Only pointers sit in the thread's static storage (a buffer there would come off every
// thread's stack).
thread_local uint8_t* t_pSaveBuffer __attribute__((tls_model("initial-exec"))) = nullptr;

struct SSaveBufferOwner
{
    uint8_t* bytes = nullptr;
    ~SSaveBufferOwner()
    {
        t_pSaveBuffer = nullptr;
        delete[] bytes;
    }
};

[[gnu::noinline]] uint8_t* MakeThreadSaveBuffer()
{
    thread_local SSaveBufferOwner owner;
    owner.bytes = new uint8_t[kSaveBufferSize];
    t_pSaveBuffer = owner.bytes;
    return owner.bytes;
}

uint8_t* ThreadSaveBuffer()
{
    uint8_t* bytes = t_pSaveBuffer;
    return bytes ? bytes : MakeThreadSaveBuffer();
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
    try
    {
        // An archive without a file throws at a write past the save buffer's end.
        uint8_t* saveBuffer = ThreadSaveBuffer();
        CBXArchive ar(nullptr, CBXArchive::store, kSaveBufferSize, saveBuffer);
        const int result = Serialize(ar, 0);
        const int64_t body = ar.GetBufferCur() - saveBuffer;
        // The trailing word cannot tell a longer form.
        if (body > 0xFFFF - 2) return -1;
        m_wDataSize = static_cast<WORD>(body + 2);
        if (!result) return -1;
        // A destination too small is left untouched. The trailing word follows the body in
        // the save buffer (which has room for it), and both are copied in one go.
        const int64_t saved = body + 2;
        if (static_cast<uint64_t>(saved) >= nBufferSize) return -1;
        std::memcpy(saveBuffer + body, &m_wDataSize, sizeof(m_wDataSize));
        CopyShortBytes(static_cast<uint8_t*>(pBuffer), saveBuffer, static_cast<size_t>(saved));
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

    try
    {
        // The caller's bytes are read in place.
        CBXArchive ar(CBXArchive::SInPlace{pBuffer, nBufferSize});
        const int result = Serialize(ar, 0);
        WORD size = 0;
        ar >> size;
        m_wDataSize = size;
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
