// CFile over the file handles of CreateFileA.

#include "win32/cfile.h"

#include "win32/file.h"
#include "win32/handle.h"
#include "win32/last_error.h"

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::~CFile()
{
    Close();
}

BOOL CFile::Open(const char* path, UINT flags)
{
    Close();
    if (!path || !*path)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD access = GENERIC_READ;
    if (flags & modeReadWrite)
        access = GENERIC_READ | GENERIC_WRITE;
    else if (flags & modeWrite)
        access = GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    if (flags & modeCreate) disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    HANDLE h = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    m_hFile = h;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile == hFileNull) return;
    CloseHandle(m_hFile);
    m_hFile = hFileNull;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD done = 0;
    if (m_hFile == hFileNull || count == 0) return 0;
    ReadFile(m_hFile, buffer, count, &done, nullptr);
    return done;
}

UINT CFile::Write(const void* buffer, UINT count)
{
    DWORD done = 0;
    if (m_hFile == hFileNull || count == 0) return 0;
    WriteFile(m_hFile, buffer, count, &done, nullptr);
    return done;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_hFile == hFileNull)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return ~ULONGLONG{0};
    }
    LONG high = static_cast<LONG>(static_cast<uint64_t>(offset) >> 32);
    const DWORD low = SetFilePointer(m_hFile, static_cast<LONG>(static_cast<uint32_t>(offset)), &high, from);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return ~ULONGLONG{0};
    return (static_cast<ULONGLONG>(static_cast<uint32_t>(high)) << 32) | low;
}

ULONGLONG CFile::GetPosition() const
{
    if (m_hFile == hFileNull) return 0;
    LONG high = 0;
    const DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return 0;
    return (static_cast<ULONGLONG>(static_cast<uint32_t>(high)) << 32) | low;
}

ULONGLONG CFile::GetLength() const
{
    if (m_hFile == hFileNull) return 0;
    DWORD high = 0;
    const DWORD low = GetFileSize(m_hFile, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return 0;
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

void CFile::Flush()
{
    if (m_hFile != hFileNull) FlushFileBuffers(m_hFile);
}
