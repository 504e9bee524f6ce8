#pragma once
// A disk file, binary, without text translation. Paths are given in the system's Windows
// form and opened through plat::HostPath.

#include "brelix/IVirtualFile.h"

class CBXFile : public IVirtualFile
{
public:
    // Open modes: bit 0 opens for writing, bit 1 (with bit 0) keeps the contents.
    // Other bits are ignored.
    static constexpr uint32_t modeRead = 0;    // existing file, reading, position 0
    static constexpr uint32_t modeWrite = 1;   // created or emptied, reading and writing
    static constexpr uint32_t modeKeep = 2;    // with modeWrite: keep what the file holds
    static constexpr uint32_t modeAppend = 3;  // created when missing, contents kept, position at the end

    CBXFile() = default;
    ~CBXFile() override;
    CBXFile(const CBXFile&) = delete;
    CBXFile& operator=(const CBXFile&) = delete;

    // Closes any open file first. S_OK (0), or a negative status: E_INVALIDARG for a null or
    // empty path, 0x80070002 when the file is missing, 0x80070003 when its folder is missing,
    // 0x80070005 when access is denied, E_FAIL otherwise.
    HRESULT Open(const char* path, uint32_t mode);
    bool IsOpen() const { return m_fd >= 0; }

    uint32_t Read(void* buffer, uint32_t size) override;
    uint32_t Write(const void* buffer, uint32_t size) override;
    int64_t Seek(int64_t offset, uint32_t origin) override;
    int64_t GetPosition() const override;
    int64_t GetLength() const override;
    // The length the file had when it was opened (-1 when closed): GetLength without a
    // system call, for a reader that takes the whole file at once.
    int64_t GetLengthAtOpen() const { return m_lengthAtOpen; }
    // The file keeps no bytes of its own: every Write reaches the system at once.
    HRESULT Flush() override;
    void Close() override;

private:
    int m_fd = -1;
    int64_t m_lengthAtOpen = -1;
};

// The length of the file at `path` (the system's Windows form); 0 when it cannot be opened
// and for a file longer than 0xFFFFFFFF bytes.
uint32_t BX_GetFileLength(const char* path);
