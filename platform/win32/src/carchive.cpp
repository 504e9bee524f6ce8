// CArchive: buffered little-endian values over a CFile.

#include "win32/carchive.h"

#include <algorithm>

#include "win32/cfile.h"

namespace
{
constexpr int kArchiveDefaultBuffer = 4096;
}  // namespace

const char* CArchiveException::what() const noexcept
{
    switch (m_cause)
    {
        case genericException:
            return "archive: the file refused the bytes, or the archive is closed";
        case readOnly:
            return "archive: write on a loading archive";
        case endOfFile:
            return "archive: read past the end of the file";
        case writeOnly:
            return "archive: read on a storing archive";
        case badIndex:
            return "archive: bad index";
        case badClass:
            return "archive: bad class";
        case badSchema:
            return "archive: bad schema";
        default:
            return "archive error";
    }
}

CArchive::CArchive(CFile* file, UINT mode, int bufSize, void* buf)
    : m_pFile(file), m_bLoading((mode & load) != 0), m_bNoFlushOnDelete((mode & bNoFlushOnDelete) != 0)
{
    if (bufSize <= 0)
    {
        bufSize = kArchiveDefaultBuffer;
        buf = nullptr;
    }
    m_nBufSize = static_cast<UINT>(bufSize);
    if (buf)
    {
        m_pBuf = static_cast<uint8_t*>(buf);
    }
    else
    {
        m_pOwnBuf = std::make_unique<uint8_t[]>(m_nBufSize);
        m_pBuf = m_pOwnBuf.get();
    }
    m_pCur = m_pBuf;
    m_pEnd = m_bLoading ? m_pBuf : m_pBuf + m_nBufSize;
}

CArchive::~CArchive()
{
    try
    {
        if (m_pFile && !m_bNoFlushOnDelete) Close();
    }
    catch (const CArchiveException&)
    {
    }
    Abort();
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!m_bLoading) throw CArchiveException(CArchiveException::writeOnly);
    if (!m_pFile) throw CArchiveException(CArchiveException::genericException);
    if (count == 0 || !buffer) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        const UINT ahead = static_cast<UINT>(m_pEnd - m_pCur);
        if (ahead > 0)
        {
            const UINT take = std::min(ahead, count - done);
            std::memcpy(out + done, m_pCur, take);
            m_pCur += take;
            done += take;
            continue;
        }
        if (count - done >= m_nBufSize)
        {
            // A large read goes straight to the caller's memory.
            const UINT got = m_pFile->Read(out + done, count - done);
            done += got;
            break;
        }
        FillBuffer();
        if (m_pCur == m_pEnd) break;
    }
    return done;
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (m_bLoading) throw CArchiveException(CArchiveException::readOnly);
    if (!m_pFile) throw CArchiveException(CArchiveException::genericException);
    if (count == 0 || !buffer) return;
    const auto* in = static_cast<const uint8_t*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        const UINT room = static_cast<UINT>(m_pEnd - m_pCur);
        if (room > 0)
        {
            const UINT put = std::min(room, count - done);
            std::memcpy(m_pCur, in + done, put);
            m_pCur += put;
            done += put;
            continue;
        }
        StoreBuffer();
        if (count - done >= m_nBufSize)
        {
            // A large write goes straight to the file.
            if (m_pFile->Write(in + done, count - done) != count - done)
                throw CArchiveException(CArchiveException::genericException);
            return;
        }
    }
}

void CArchive::FillBuffer()
{
    m_pCur = m_pBuf;
    m_pEnd = m_pBuf + m_pFile->Read(m_pBuf, m_nBufSize);
}

void CArchive::StoreBuffer()
{
    const UINT size = static_cast<UINT>(m_pCur - m_pBuf);
    m_pCur = m_pBuf;
    if (size > 0 && m_pFile->Write(m_pBuf, size) != size) throw CArchiveException(CArchiveException::genericException);
}

void CArchive::Flush()
{
    if (!m_pFile) return;
    if (m_bLoading)
    {
        const LONGLONG ahead = m_pEnd - m_pCur;
        m_pCur = m_pEnd = m_pBuf;
        if (ahead > 0) m_pFile->Seek(-ahead, CFile::current);
    }
    else
    {
        StoreBuffer();
    }
}

void CArchive::Close()
{
    if (!m_pFile) return;
    Flush();
    Abort();
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_pCur = m_pBuf;
    m_pEnd = m_pBuf;
}
