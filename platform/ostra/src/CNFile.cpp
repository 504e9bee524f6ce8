#include "ostra/CNFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "StorePath.h"

namespace
{
constexpr DWORD kKnownFlags =
    NFILE_READ | NFILE_WRITE | NFILE_APPEND | NFILE_CREATE | NFILE_BINARY | NFILE_CREATE_OR_APPEND;
constexpr DWORD kWriteFlags = NFILE_WRITE | NFILE_APPEND | NFILE_CREATE | NFILE_CREATE_OR_APPEND;

int OpenFlags(DWORD flags)
{
    const bool read = flags & NFILE_READ;
    const bool write = flags & kWriteFlags;
    int o = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (flags & (NFILE_APPEND | NFILE_CREATE_OR_APPEND)) o |= O_APPEND;
    if (flags & (NFILE_CREATE | NFILE_CREATE_OR_APPEND)) o |= O_CREAT;
    if ((flags & NFILE_CREATE) && !(flags & (NFILE_APPEND | NFILE_CREATE_OR_APPEND))) o |= O_TRUNC;
    return o;
}

int ErrnoResult(int err)
{
    return (err == ENOENT || err == ENOTDIR || err == EISDIR) ? NFILE_E_NOTFOUND : NFILE_E_IO;
}

LONG Clamp(DWORD size)
{
    return static_cast<LONG>(std::min<DWORD>(size, INT32_MAX));
}
}  // namespace

CNFile::~CNFile()
{
    Close();
}

int CNFile::Open(const char* path, DWORD flags)
{
    if (m_fd >= 0 || !path || (flags & ~kKnownFlags) || !(flags & (NFILE_READ | kWriteFlags))) return NFILE_E_ARG;
    std::string host;
    if (const int mapped = ostra::MapPath(path, host); mapped < 0) return mapped;

    const int oflags = OpenFlags(flags);
    if (oflags & O_CREAT)
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
    }
    const int fd = ::open(host.c_str(), oflags, 0644);
    if (fd < 0) return ErrnoResult(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return NFILE_E_NOTFOUND;
    }
    m_fd = fd;
    m_flags = flags;
    return 0;
}

uint32_t CNFile::Read(void* buffer, uint32_t size)
{
    if (m_fd < 0 || !(m_flags & NFILE_READ) || (!buffer && size)) return 0;
    auto* out = static_cast<char*>(buffer);
    const LONG want = Clamp(size);
    LONG done = 0;
    while (done < want)
    {
        const ssize_t n = ::read(m_fd, out + done, static_cast<size_t>(want - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<LONG>(n);
    }
    return static_cast<uint32_t>(done);
}

uint32_t CNFile::Write(const void* buffer, uint32_t size)
{
    if (m_fd < 0 || !(m_flags & kWriteFlags) || (!buffer && size)) return 0;
    const auto* in = static_cast<const char*>(buffer);
    const LONG want = Clamp(size);
    LONG done = 0;
    while (done < want)
    {
        const ssize_t n = ::write(m_fd, in + done, static_cast<size_t>(want - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<LONG>(n);
    }
    return static_cast<uint32_t>(done);
}

int64_t CNFile::Seek(int64_t offset, uint32_t origin)
{
    if (m_fd < 0 || origin > 2) return -1;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    return at < 0 ? -1 : static_cast<int64_t>(at);
}

int64_t CNFile::GetPosition() const
{
    if (m_fd < 0) return -1;
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<int64_t>(at);
}

int64_t CNFile::GetLength() const
{
    if (m_fd < 0) return -1;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

HRESULT CNFile::Flush()
{
    return m_fd < 0 ? E_FAIL : S_OK;
}

HRESULT CNFile::Sync()
{
    return m_fd >= 0 && ::fsync(m_fd) == 0 ? S_OK : E_FAIL;
}

void CNFile::Close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_flags = 0;
}

int CNFile::Remove(const char* path)
{
    if (!path) return NFILE_E_ARG;
    std::string host;
    if (const int mapped = ostra::MapPath(path, host); mapped < 0) return mapped;
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) return ErrnoResult(errno);
    if (S_ISDIR(st.st_mode)) return NFILE_E_NOTFOUND;
    return ::unlink(host.c_str()) == 0 ? 0 : ErrnoResult(errno);
}

int CNFile::Rename(const char* from, const char* to)
{
    if (!from || !to) return NFILE_E_ARG;
    std::string source;
    std::string target;
    if (const int mapped = ostra::MapPath(from, source); mapped < 0) return mapped;
    if (const int mapped = ostra::MapPath(to, target); mapped < 0) return mapped;
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0) return ErrnoResult(errno);
    if (!S_ISREG(st.st_mode)) return NFILE_E_NOTFOUND;
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return NFILE_E_ARG;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : ErrnoResult(errno);
}
