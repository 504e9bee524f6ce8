#pragma once
// Loading and storing a map record over both archives (the utility library's, over memory,
// and the class library's, over a temporary file), for the map targets.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTempDir.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace kvfuzz
{
// Runs fn(CBXArchive&) over the bytes; false after a short read.
template <class F>
bool LoadOverBX(const uint8_t* data, size_t size, F&& fn)
{
    CBXMemoryFile file;
    if (size && FAILED(file.CreateOnExternBuffer(data, static_cast<uint32_t>(size)))) return false;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        fn(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

template <class F>
std::vector<uint8_t> StoreOverBX(F&& fn)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        fn(ar);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

// Runs fn(CArchive&) over the bytes written to a temporary file; false after a short read.
template <class F>
bool LoadOverCArchive(const uint8_t* data, size_t size, F&& fn)
{
    const std::string path = WriteTempFile("record-in.bin", data, size);
    CFile file;
    KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        fn(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

template <class F>
std::vector<uint8_t> StoreOverCArchive(F&& fn)
{
    const std::string path = TempDir() + "/record-out.bin";
    {
        CFile file;
        KV_FUZZ_CHECK(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    const std::string bytes = ReadFileBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
}  // namespace kvfuzz
