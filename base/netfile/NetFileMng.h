#pragma once
// Whole-file reads and writes of the server's save files in the packed-file store.
//
// One process-wide object (m_pNetFileMng). Every use of the store except IsHaveFile runs
// under its lock, so the main thread and the asynchronous worker may both call it. Loads pass
// through a transfer buffer of MAX_TRANSFER_SIZE bytes that is allocated on the first load,
// so a process that never loads a file never pays for it.

#include <memory>

#include "win32/sync.h"
#include "win32/types.h"

class CBXMemoryFile;

// How a file is opened (load / save flags of CNFile::Open):
//   0: read (33) / refused; 1: create or empty (42) / the same; 2: append when the file exists
//   (36), else create (42), for both; 3: read, text (1) / refused; others: load does nothing
//   and returns 0, save is refused.
enum ENUM_NETFILE_OPEN_MODE
{
    NETFILE_OPEN_READ = 0,
    NETFILE_OPEN_CREATE = 1,
    NETFILE_OPEN_APPEND = 2,
    NETFILE_OPEN_READ_TEXT = 3
};

// Which store serves the file; only the packed-file store (0) exists.
enum ENUM_NETFILE_MODE
{
    NETFILE_MODE_OSTRA = 0
};

class CNetFileMng
{
public:
    static constexpr uint32_t MAX_TRANSFER_SIZE = 20000000;
    // Allocation tag of the transfer buffer.
    static constexpr const char* ALLOC_TAG = "__ALLOC__NET_FILE_MNG__H__";

    // Becomes m_pNetFileMng; the destructor gives the place back to the manager it replaced.
    CNetFileMng();
    ~CNetFileMng();
    CNetFileMng(const CNetFileMng&) = delete;
    CNetFileMng& operator=(const CNetFileMng&) = delete;

    // 1 when the file can be opened for reading, else 0 (without the lock).
    int IsHaveFile(const char* path);
    // 1 when a probe file ("UserSave\QuvOnline.quv") can be created; the probe is removed.
    int IsConnected();
    // 1 when removed, E_FAIL for a null path, else the store's (negative) result.
    HRESULT DeleteSaveFile(const char* path);
    // Writes the whole memory file. E_FAIL for a refused mode or a short write; 1 (nothing
    // written) for an empty memory file; else the result of opening (0 when written, negative
    // when the file cannot be opened). A created or replaced file is written under a temporary
    // name and takes the target's place only when complete: a failed save leaves the previous
    // file as it was.
    HRESULT SaveFile(const char* path, const CBXMemoryFile& data, int openMode, int mode);
    // Reads at most MAX_TRANSFER_SIZE bytes of the file into the memory file (appended at its
    // position) and rewinds it. E_FAIL for a refused mode, E_OUTOFMEMORY when the transfer
    // buffer cannot be had, else the result of opening (0 also for an ignored open mode).
    HRESULT LoadFile(const char* path, CBXMemoryFile& data, int openMode, int mode);

    static CNetFileMng* m_pNetFileMng;

private:
    struct SBufferFree
    {
        void operator()(uint8_t* buffer) const;
    };

    CRITICAL_SECTION m_csLock;
    std::unique_ptr<uint8_t[], SBufferFree> m_pTransferBuffer;
    CNetFileMng* m_pPrevious = nullptr;
};
