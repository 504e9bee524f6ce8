#pragma once
// CTableFilePrefetch: the files of a load read ahead on two threads of their own, in the
// order the load will open them, while the load parses the ones before. The threads only
// open, read and close files into buffers of their own (given back and reused as the load
// closes them); every decision about a file stays with the load. A file they could not read
// whole (missing, not a regular file, a failed read, grown while read) is only "not read",
// and the load reads it as it would without a read-ahead. The threads are joined when the
// object is destroyed.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CTableFilePrefetch
{
public:
    // Starts reading `paths` (the system's form) in order.
    explicit CTableFilePrefetch(std::vector<std::string> paths);
    ~CTableFilePrefetch();
    CTableFilePrefetch(const CTableFilePrefetch&) = delete;
    CTableFilePrefetch& operator=(const CTableFilePrefetch&) = delete;

    // The bytes of `path` when it is the next listed file, or a later one (the files before
    // it are dropped), and it was read whole; waits while it is being read. False leaves the
    // file to the caller. `capacity` is the buffer's size, for GiveBack.
    bool Take(const char* path, std::unique_ptr<uint8_t[]>& bytes, uint32_t& size, uint32_t& capacity);
    // A buffer that Take gave, for the files still to be read.
    void GiveBack(std::unique_ptr<uint8_t[]> bytes, uint32_t capacity);

private:
    enum class EState
    {
        Waiting,
        Read,
        NotRead,
    };
    struct SFile
    {
        std::string path;
        std::unique_ptr<uint8_t[]> bytes;
        uint32_t size = 0;
        uint32_t capacity = 0;
        EState state = EState::Waiting;
    };

    struct SBuffer
    {
        std::unique_ptr<uint8_t[]> bytes;
        uint32_t capacity = 0;
    };

    void Run();
    bool ReadWhole(const std::string& path, SBuffer& buffer, uint32_t& size);
    void Drop(SFile& file);

    std::vector<SFile> m_files;
    std::vector<SBuffer> m_spare;  // buffers given back, reused for later files
    std::mutex m_lock;
    std::condition_variable m_changed;
    size_t m_nNext = 0;     // the first file the load has not come to
    uint64_t m_nAhead = 0;  // bytes read and not yet taken
    bool m_bStop = false;
    size_t m_nClaimed = 0;  // the next file a thread will read
    std::vector<std::thread> m_threads;
};
