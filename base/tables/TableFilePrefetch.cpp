#include "base/tables/TableFilePrefetch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <limits>
#include <new>

#include "win32/host_path.h"

namespace
{
// Bytes the threads may hold ahead of the load; one file is always read, however large.
constexpr uint64_t kPrefetchAheadLimit = 2u * 1024 * 1024;

// Threads that read: the kernel's copy of a file is about as slow as the load's parse of it.
constexpr int kPrefetchThreads = 2;
}  // namespace

CTableFilePrefetch::CTableFilePrefetch(std::vector<std::string> paths)
{
    m_files.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) m_files[i].path = std::move(paths[i]);
    try
    {
        m_threads.reserve(kPrefetchThreads);
        for (int i = 0; i < kPrefetchThreads; ++i) m_threads.emplace_back(&CTableFilePrefetch::Run, this);
    }
    catch (const std::exception&)
    {
        // Fewer threads, or none.
    }
    // No thread: every file is left to the load.
    if (m_threads.empty())
        for (SFile& file : m_files) file.state = EState::NotRead;
}

CTableFilePrefetch::~CTableFilePrefetch()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void CTableFilePrefetch::Drop(SFile& file)
{
    if (!file.bytes) return;
    m_nAhead -= file.size;
    m_spare.push_back({std::move(file.bytes), file.capacity});
}

void CTableFilePrefetch::GiveBack(std::unique_ptr<uint8_t[]> bytes, uint32_t capacity)
{
    if (!bytes) return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_spare.push_back({std::move(bytes), capacity});
}

bool CTableFilePrefetch::ReadWhole(const std::string& path, SBuffer& buffer, uint32_t& size)
{
    const std::string host = plat::HostPathAsWritten(path);
    int fd;
    do fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool whole = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<uint64_t>(st.st_size) < std::numeric_limits<uint32_t>::max() - 1u)
    {
        // One byte more than the length: a file that grew is left to the load.
        const auto needed = static_cast<uint32_t>(st.st_size) + 1u;
        {
            // The smallest spare buffer that holds it.
            std::lock_guard<std::mutex> lock(m_lock);
            size_t best = m_spare.size();
            for (size_t i = 0; i < m_spare.size(); ++i)
                if (m_spare[i].capacity >= needed &&
                    (best == m_spare.size() || m_spare[i].capacity < m_spare[best].capacity))
                    best = i;
            if (best < m_spare.size())
            {
                buffer = std::move(m_spare[best]);
                m_spare.erase(m_spare.begin() + static_cast<std::ptrdiff_t>(best));
            }
        }
        if (!buffer.bytes)
        {
            buffer.bytes.reset(new (std::nothrow) uint8_t[needed]);
            buffer.capacity = buffer.bytes ? needed : 0;
        }
        uint32_t done = 0;
        while (buffer.bytes && done < needed)
        {
            const ssize_t n = ::read(fd, buffer.bytes.get() + done, needed - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
            {
                whole = n == 0;
                break;
            }
            done += static_cast<uint32_t>(n);
        }
        size = done;
    }
    ::close(fd);
    return whole;
}

void CTableFilePrefetch::Run()
{
    for (;;)
    {
        size_t i = 0;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_changed.wait(lock,
                           [&] {
                               return m_bStop || m_nClaimed >= m_files.size() || m_nClaimed <= m_nNext ||
                                      m_nAhead < kPrefetchAheadLimit;
                           });
            if (m_bStop || m_nClaimed >= m_files.size()) break;
            if (m_nClaimed < m_nNext) m_nClaimed = m_nNext;  // the load has gone past them
            i = m_nClaimed++;
        }
        SBuffer buffer;
        uint32_t size = 0;
        const bool read = ReadWhole(m_files[i].path, buffer, size);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            SFile& file = m_files[i];
            file.state = read ? EState::Read : EState::NotRead;
            if (read && i >= m_nNext)
            {
                file.bytes = std::move(buffer.bytes);
                file.capacity = buffer.capacity;
                file.size = size;
                m_nAhead += size;
            }
            else if (buffer.bytes)
                m_spare.push_back(std::move(buffer));
        }
        m_changed.notify_all();
    }
}

bool CTableFilePrefetch::Take(const char* path, std::unique_ptr<uint8_t[]>& bytes, uint32_t& size, uint32_t& capacity)
{
    if (!path) return false;
    std::unique_lock<std::mutex> lock(m_lock);
    size_t at = m_nNext;
    while (at < m_files.size() && m_files[at].path != path) ++at;
    if (at == m_files.size()) return false;
    for (size_t i = m_nNext; i < at; ++i) Drop(m_files[i]);
    m_nNext = at;
    m_changed.notify_all();
    SFile& file = m_files[at];
    m_changed.wait(lock, [&] { return file.state != EState::Waiting; });
    m_nNext = at + 1;
    const bool read = file.state == EState::Read && file.bytes;
    if (read)
    {
        m_nAhead -= file.size;
        bytes = std::move(file.bytes);
        size = file.size;
        capacity = file.capacity;
    }
    m_changed.notify_all();
    return read;
}
