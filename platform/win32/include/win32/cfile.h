#pragma once
// CFile: a disk file behind a file handle, always binary.
//
// Paths are given in the system's Windows form and opened through CreateFileA (so through
// plat::HostPath). Failures never throw: Open answers FALSE, the other calls answer as
// stated below, and GetLastError tells why.

#include "win32/types.h"

class CFile
{
public:
    // Open flags, as the class library numbers them. Sharing flags are accepted and not
    // enforced; typeText and typeBinary both open the file as raw bytes.
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or empty an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's bytes
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    // The handle of a closed file.
    static const HANDLE hFileNull;

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes any open file first. Without modeCreate the file must exist. modeCreate alone
    // needs write access (modeWrite or modeReadWrite).
    BOOL Open(const char* path, UINT flags);
    void Close();

    // Bytes read: fewer than asked only at the end of the file or on failure.
    UINT Read(void* buffer, UINT count);
    // Bytes written: fewer than asked only on failure.
    UINT Write(const void* buffer, UINT count);
    // The new position, or ULLONG_MAX (the position unchanged) on failure.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    // 0 when nothing is open.
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    // Writes reach the system at once; this syncs them to the disk.
    void Flush();

    HANDLE m_hFile = hFileNull;
};
