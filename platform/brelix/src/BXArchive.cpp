#include "brelix/BXArchive.h"

#include <new>
#include <typeinfo>

#include "brelix/BXMemoryFile.h"
#include "brelix/KVString.h"

void CBXArchive::Init(void* buffer)
{
    if (m_bLoading)
    {
        // A memory file is read in place: its bytes are the buffer. The exact type is
        // checked first, as the cheaper test on the hot path of record loading.
        if (m_pFile && typeid(*m_pFile) == typeid(CBXMemoryFile))
            m_pMemFile = static_cast<CBXMemoryFile*>(m_pFile);
        else
            m_pMemFile = dynamic_cast<CBXMemoryFile*>(m_pFile);
        if (m_pMemFile) return;
    }
    if (buffer)
    {
        m_pBuf = static_cast<uint8_t*>(buffer);
    }
    else
    {
        m_pOwnBuf.reset(new (std::nothrow) uint8_t[m_nBufSize]);
        m_pBuf = m_pOwnBuf.get();
    }
    if (!m_pBuf)
        m_nBufSize = 0;
    else if (!m_bLoading)
    {
        m_pWrCur = m_pBuf;
        m_pWrEnd = m_pBuf + m_nBufSize;
    }
}

void CBXArchive::CloseQuietly()
{
    try
    {
        Close();
    }
    catch (const CBXArchiveException&)
    {
    }
}

void CBXArchive::Flush()
{
    if (m_bLoading)
        LoadFlush();
    else
        StoreFlush();
}

void CBXArchive::Close()
{
    if (!m_pFile) return;
    try
    {
        Flush();
    }
    catch (...)
    {
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

void CBXArchive::StoreFlush()
{
    uint32_t n = static_cast<uint32_t>(m_pWrCur - m_pBuf);
    if (n == 0) return;
    // Without a file (a storing archive on a lent buffer alone) the buffer keeps what it holds
    // and a write past its end fails.
    if (!m_pFile) throw CBXArchiveException(CBXArchiveException::writeFailed);
    m_pWrCur = m_pBuf;
    if (m_pFile->Write(m_pBuf, n) != n) throw CBXArchiveException(CBXArchiveException::writeFailed);
}

void CBXArchive::LoadFlush()
{
    // Without a file there is nothing to hand the bytes back to: they stay to be read.
    if (!m_pFile) return;
    int64_t ahead = m_pRdEnd - m_pRdCur;
    m_pRdCur = m_pRdEnd = nullptr;
    if (ahead > 0) m_pFile->Seek(-ahead, BX_SEEK_CURRENT);
}

// Loads the next bytes of the file as the read-ahead; false at the end of the file.
bool CBXArchive::Refill()
{
    if (!m_bLoading) throw CBXArchiveException(CBXArchiveException::wrongMode);
    m_pRdCur = m_pRdEnd = nullptr;
    if (!m_pFile) return false;
    if (m_pMemFile)
    {
        const int64_t pos = m_pMemFile->GetPosition();
        const int64_t len = m_pMemFile->GetLength();
        if (pos < 0 || pos >= len || !m_pMemFile->GetBuffer()) return false;
        m_pRdCur = m_pMemFile->GetBuffer() + pos;
        m_pRdEnd = m_pMemFile->GetBuffer() + len;
        m_pMemFile->Seek(len, BX_SEEK_BEGIN);
        return true;
    }
    if (!m_pBuf) throw CBXArchiveException(CBXArchiveException::noBuffer);
    uint32_t n = m_pFile->Read(m_pBuf, m_nBufSize);
    if (n > m_nBufSize) n = m_nBufSize;
    m_pRdCur = m_pBuf;
    m_pRdEnd = m_pBuf + n;
    return n > 0;
}

const uint8_t* CBXArchive::PeekSlow(uint32_t size)
{
    if (!m_bLoading || m_pRdCur != m_pRdEnd || (!m_pMemFile && !m_pBuf) || !Refill()) return nullptr;
    return static_cast<uint32_t>(m_pRdEnd - m_pRdCur) >= size ? m_pRdCur : nullptr;
}

void CBXArchive::SkipSlow(uint32_t size)
{
    uint8_t chunk[512];
    while (size > 0)
    {
        const uint32_t n = size < sizeof(chunk) ? size : static_cast<uint32_t>(sizeof(chunk));
        Read(chunk, n);
        size -= n;
    }
}

// Reads that the bytes read ahead cannot serve at once.
uint32_t CBXArchive::ReadSlow(void* buffer, uint32_t size)
{
    if (!m_bLoading) throw CBXArchiveException(CBXArchiveException::wrongMode);
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t left = size;
    while (left > 0)
    {
        uint32_t have = static_cast<uint32_t>(m_pRdEnd - m_pRdCur);
        if (have == 0)
        {
            // A large block read from a disk file skips the buffer.
            if (!m_pMemFile && m_pFile && left >= m_nBufSize)
            {
                if (m_pFile->Read(out, left) != left) throw CBXArchiveException(CBXArchiveException::endOfFile);
                return size;
            }
            if (!Refill()) throw CBXArchiveException(CBXArchiveException::endOfFile);
            have = static_cast<uint32_t>(m_pRdEnd - m_pRdCur);
        }
        uint32_t n = have < left ? have : left;
        std::memcpy(out, m_pRdCur, n);
        m_pRdCur += n;
        out += n;
        left -= n;
    }
    return size;
}

void CBXArchive::Write(const void* buffer, uint32_t size)
{
    if (m_bLoading) throw CBXArchiveException(CBXArchiveException::wrongMode);
    if (size == 0) return;
    if (!m_pBuf) throw CBXArchiveException(CBXArchiveException::noBuffer);
    const auto* in = static_cast<const uint8_t*>(buffer);
    if (size <= GetBufferRoom())
    {
        std::memcpy(m_pWrCur, in, size);
        m_pWrCur += size;
        return;
    }
    // Fill the buffer up, hand it on, and then either buffer the rest or write it directly.
    uint32_t room = GetBufferRoom();
    std::memcpy(m_pWrCur, in, room);
    m_pWrCur += room;
    in += room;
    size -= room;
    StoreFlush();
    if (size >= m_nBufSize)
    {
        if (!m_pFile || m_pFile->Write(in, size) != size) throw CBXArchiveException(CBXArchiveException::writeFailed);
        return;
    }
    std::memcpy(m_pWrCur, in, size);
    m_pWrCur += size;
}

void CBXArchive::AdvanceFailed() const
{
    if (m_bLoading) throw CBXArchiveException(CBXArchiveException::wrongMode);
    throw CBXArchiveException(CBXArchiveException::noBuffer);
}

uint8_t* CBXArchive::Reserve(uint32_t size)
{
    if (m_bLoading) throw CBXArchiveException(CBXArchiveException::wrongMode);
    if (size > m_nBufSize || !m_pBuf) throw CBXArchiveException(CBXArchiveException::noBuffer);
    if (GetBufferRoom() < size) StoreFlush();
    return m_pWrCur;
}

void CBXArchive::WriteString(const char* text)
{
    WriteString(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

void CBXArchive::WriteString(const char* text, uint32_t count)
{
    if (text && count) Write(text, count);
}

void CBXArchive::WriteString(const char16_t* text)
{
    uint32_t n = 0;
    if (text)
        while (text[n] != 0) ++n;
    WriteString(text, n);
}

void CBXArchive::WriteString(const char16_t* text, uint32_t count)
{
    if (!text || !count) return;
    if (count > UINT32_MAX / 2) throw CBXArchiveException(CBXArchiveException::noBuffer);
    Write(text, count * 2);
}

// Texts are read in chunks, so a damaged count costs no more memory than the file holds.
void CBXArchive::ReadString(CKVString& out, uint32_t count)
{
    if (count > 0 && static_cast<uint32_t>(m_pRdEnd - m_pRdCur) >= count)
    {
        out.str().assign(reinterpret_cast<const char*>(m_pRdCur), count);
        m_pRdCur += count;
        return;
    }
    out.Empty();
    char chunk[512];
    while (count > 0)
    {
        uint32_t n = count < sizeof(chunk) ? count : static_cast<uint32_t>(sizeof(chunk));
        Read(chunk, n);
        out.str().append(chunk, n);
        count -= n;
    }
}

void CBXArchive::ReadString(CKVStringW& out, uint32_t count)
{
    out.Empty();
    char16_t chunk[256];
    while (count > 0)
    {
        uint32_t n = count < 256 ? count : 256;
        Read(chunk, n * 2);
        out.str().append(chunk, n);
        count -= n;
    }
}
