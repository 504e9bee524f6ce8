#include "brelix/BXFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>

#include "win32/host_path.h"

namespace
{
constexpr uint32_t kFirstCapacity = 64 * 1024;

// Reads until `size` bytes are in or the file ends; -1 on an error.
int64_t ReadFull(int fd, uint8_t* buffer, uint32_t size)
{
    uint32_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}
}  // namespace

CBXFileReader::~CBXFileReader()
{
    Release();
}

void CBXFileReader::Release()
{
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_folderFd = -1;
    m_strFolder.clear();
    m_buffer.reset();
    m_nCapacity = 0;
}

std::unique_ptr<uint8_t[]> CBXFileReader::TakeBuffer(uint64_t most, uint32_t& capacity)
{
    capacity = 0;
    if (!m_buffer || m_nCapacity > most) return nullptr;
    capacity = m_nCapacity;
    m_nCapacity = 0;
    return std::move(m_buffer);
}

int CBXFileReader::FolderOf(const std::string& host, size_t slash)
{
    const std::string_view folder(host.data(), slash == 0 ? 1 : slash);
    if (m_folderFd >= 0 && folder == m_strFolder) return m_folderFd;
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_strFolder.assign(folder);
    m_folderFd = ::open(m_strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_folderFd;
}

bool CBXFileReader::Grow(uint64_t needed, uint32_t kept)
{
    if (needed >= std::numeric_limits<uint32_t>::max()) return false;
    uint64_t capacity = std::max<uint64_t>(needed, 2 * static_cast<uint64_t>(m_nCapacity));
    capacity = std::min<uint64_t>(capacity, std::numeric_limits<uint32_t>::max() - 1u);
    std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[capacity]);
    if (!grown) return false;
    if (kept > 0) std::copy(m_buffer.get(), m_buffer.get() + kept, grown.get());
    m_buffer = std::move(grown);
    m_nCapacity = static_cast<uint32_t>(capacity);
    return true;
}

bool CBXFileReader::ReadAll(const char* path, const uint8_t*& data, uint32_t& size)
{
    if (!path || !*path) return false;
    const std::string host = plat::HostPathAsWritten(path);
    const size_t slash = host.rfind('/');
    if (slash == std::string::npos || slash + 1 >= host.size()) return false;
    const int folder = FolderOf(host, slash);
    if (folder < 0) return false;
    if (!m_buffer && !Grow(kFirstCapacity, 0)) return false;

    int fd;
    do fd = ::openat(folder, host.c_str() + slash + 1, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        // The folder may have been replaced: the next file opens it again.
        ::close(m_folderFd);
        m_folderFd = -1;
        m_strFolder.clear();
        return false;
    }
    // One read: a regular file gives less than was asked for only at its end.
    int64_t got;
    do got = ::read(fd, m_buffer.get(), m_nCapacity);
    while (got < 0 && errno == EINTR);
    if (got == m_nCapacity)
    {
        // The buffer is full: the file's length says how much more there is.
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !Grow(static_cast<uint64_t>(st.st_size) + 1, m_nCapacity))
            got = -1;
        else
        {
            const int64_t more = ReadFull(fd, m_buffer.get() + got, m_nCapacity - static_cast<uint32_t>(got));
            got = more < 0 || got + more == m_nCapacity ? -1 : got + more;
        }
    }
    ::close(fd);
    if (got < 0) return false;
    data = m_buffer.get();
    size = static_cast<uint32_t>(got);
    return true;
}
