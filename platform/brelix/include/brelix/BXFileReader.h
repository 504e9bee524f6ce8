#pragma once
// Whole files read one after another with few system calls: the folder of the last file
// stays open (files in it are opened relative to it) and one buffer, grown to the largest
// file, takes each file's bytes without asking the file's length first.
//
// A file it cannot read this way (a failed open, a failed read, a file that is not a regular
// file) is left to CBXFile: ReadAll then answers false and the caller opens it as before, so
// every error stays the file layer's.

#include <cstdint>
#include <memory>
#include <string>

class CBXFileReader
{
public:
    CBXFileReader() = default;
    ~CBXFileReader();
    CBXFileReader(const CBXFileReader&) = delete;
    CBXFileReader& operator=(const CBXFileReader&) = delete;

    // Reads the file at `path` (the system's form) whole into the buffer: true, with `data`
    // and `size` giving its bytes until the next ReadAll or Release; false when the file is
    // left to CBXFile.
    bool ReadAll(const char* path, const uint8_t*& data, uint32_t& size);
    // Gives away the buffer that holds the last file's bytes, with its size in `capacity`,
    // unless it is larger than `most` bytes (null); the next ReadAll reads into a new one.
    std::unique_ptr<uint8_t[]> TakeBuffer(uint64_t most, uint32_t& capacity);
    // The size of the buffer TakeBuffer would give; 0 when there is none.
    uint32_t BufferCapacity() const { return m_buffer ? m_nCapacity : 0; }
    // Closes the folder and frees the buffer.
    void Release();

private:
    int FolderOf(const std::string& host, size_t slash);
    bool Grow(uint64_t needed, uint32_t kept);

    std::string m_strFolder;
    int m_folderFd = -1;
    std::unique_ptr<uint8_t[]> m_buffer;
    uint32_t m_nCapacity = 0;
};
