#pragma once
// Record bytes over the class library's archive (CArchive over a CFile in a test's folder):
// what a Serialize run writes, and a load run over given bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace kvtest
{
// Bytes written by `serialize(ar)` over a storing CArchive.
template <class F>
std::vector<uint8_t> StoreOverCArchive(const TempDir& dir, F&& serialize)
{
    const std::string path = dir.File("carchive-out.bin");
    {
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        serialize(ar);
        ar.Close();
    }
    const std::string bytes = dir.ReadFile("carchive-out.bin");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Runs `serialize(ar)` over a loading CArchive of the bytes; false after a short read.
template <class F>
bool LoadOverCArchive(const TempDir& dir, const std::vector<uint8_t>& bytes, F&& serialize)
{
    const std::string path = dir.WriteFile("carchive-in.bin", std::string(bytes.begin(), bytes.end()));
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}
}  // namespace kvtest
