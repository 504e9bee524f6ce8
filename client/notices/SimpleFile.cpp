#include "client/notices/SimpleFile.h"

#include "win32/file.h"
#include "win32/handle.h"
#include "win32/last_error.h"

CSimpleFile::CSimpleFile(const char* name, uint32_t mode)
{
    Open(name, mode);
}

CSimpleFile::~CSimpleFile()
{
    Close();
}

int CSimpleFile::Open(const char* name, uint32_t mode)
{
    m_qwPosition = 0;
    m_qwLength = 0;
    if (m_hFile)
    {
        if (!CloseHandle(m_hFile)) return 0;
        m_hFile = nullptr;
    }
    HANDLE file = nullptr;
    if (mode & kModeCreate)
        file =
            CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    else
        file = CreateFileA(name, (mode & kModeWrite) ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file) return 0;
    m_hFile = file;
    if (!(mode & kModeCreate)) Seek(0);
    return 1;
}

void CSimpleFile::Close()
{
    if (m_hFile && CloseHandle(m_hFile)) m_hFile = nullptr;
    if (m_hFind)
    {
        FindClose(m_hFind);
        m_hFind = nullptr;
    }
}

uint64_t CSimpleFile::GetLength()
{
    DWORD high = 0;
    const DWORD low = m_hFile ? GetFileSize(m_hFile, &high) : INVALID_FILE_SIZE;
    if (!m_hFile || (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS))
    {
        m_qwLength = 0;
        return 0;
    }
    m_qwLength = (uint64_t{high} << 32) | low;
    return m_qwLength;
}

uint32_t CSimpleFile::Seek(uint64_t offset)
{
    const uint64_t old = m_qwPosition;
    LONG high = static_cast<LONG>(offset >> 32);
    SetLastError(ERROR_SUCCESS);
    const DWORD low = m_hFile ? SetFilePointer(m_hFile, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN)
                              : INVALID_SET_FILE_POINTER;
    const DWORD error = m_hFile ? GetLastError() : ERROR_INVALID_HANDLE;
    if (low == INVALID_SET_FILE_POINTER && error != ERROR_SUCCESS)
    {
        m_qwPosition = old;
        return error;
    }
    m_qwPosition = (uint64_t{static_cast<DWORD>(high)} << 32) | low;
    return low;
}

int CSimpleFile::Write(const void* data, uint32_t count)
{
    DWORD written = 0;
    if (!m_hFile || !WriteFile(m_hFile, data, count, &written, nullptr)) return 0;
    m_qwPosition += written;
    return 1;
}
