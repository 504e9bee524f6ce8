#include "brelix/BXFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "win32/host_path.h"

namespace
{
constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002u);
constexpr HRESULT kPathNotFound = static_cast<HRESULT>(0x80070003u);
constexpr HRESULT kAccessDenied = static_cast<HRESULT>(0x80070005u);

HRESULT FromErrno(int err)
{
    switch (err)
    {
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return kAccessDenied;
        default:
            return E_FAIL;
    }
}

int OpenRetrying(const std::string& host, int flags)
{
    int fd;
    do fd = ::open(host.c_str(), flags | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}
}  // namespace

CBXFile::~CBXFile()
{
    Close();
}

HRESULT CBXFile::Open(const char* path, uint32_t mode)
{
    Close();
    if (!path || !*path) return E_INVALIDARG;

    int flags = O_RDONLY;
    if (mode & modeWrite) flags = O_RDWR | O_CREAT | ((mode & modeKeep) ? 0 : O_TRUNC);
    int fd = -1;
    if (!(mode & modeWrite))
    {
        // A reader tries the name as written first: HostPath would answer it when it exists.
        fd = OpenRetrying(plat::HostPathAsWritten(path), flags);
        if (fd < 0 && errno != ENOENT && errno != ENOTDIR) return FromErrno(errno);
    }
    if (fd < 0) fd = OpenRetrying(plat::HostPath(path), flags);
    if (fd < 0)
    {
        // Creating a file fails with ENOENT only when its folder is missing.
        if (errno == ENOENT && (mode & modeWrite)) return kPathNotFound;
        return FromErrno(errno);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
    {
        ::close(fd);
        return kAccessDenied;
    }
    m_lengthAtOpen = static_cast<int64_t>(st.st_size);
    if ((mode & modeAppend) == modeAppend && ::lseek(fd, 0, SEEK_END) < 0)
    {
        ::close(fd);
        return E_FAIL;
    }
    m_fd = fd;
    return S_OK;
}

uint32_t CBXFile::Read(void* buffer, uint32_t size)
{
    if (m_fd < 0 || !buffer) return 0;
    auto* p = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < size)
    {
        ssize_t n = ::read(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

uint32_t CBXFile::Write(const void* buffer, uint32_t size)
{
    if (m_fd < 0 || !buffer) return 0;
    const auto* p = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < size)
    {
        ssize_t n = ::write(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

int64_t CBXFile::Seek(int64_t offset, uint32_t origin)
{
    if (m_fd < 0) return -1;
    int whence;
    switch (origin)
    {
        case BX_SEEK_BEGIN:
            whence = SEEK_SET;
            break;
        case BX_SEEK_CURRENT:
            whence = SEEK_CUR;
            break;
        case BX_SEEK_END:
            whence = SEEK_END;
            break;
        default:
            return -1;
    }
    off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

int64_t CBXFile::GetPosition() const
{
    if (m_fd < 0) return -1;
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

int64_t CBXFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

HRESULT CBXFile::Flush()
{
    return m_fd >= 0 ? S_OK : E_FAIL;
}

void CBXFile::Close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_lengthAtOpen = -1;
}

uint32_t BX_GetFileLength(const char* path)
{
    CBXFile file;
    if (FAILED(file.Open(path, CBXFile::modeRead))) return 0;
    const int64_t length = file.GetLengthAtOpen();
    return length < 0 || length > 0xFFFFFFFFll ? 0u : static_cast<uint32_t>(length);
}
