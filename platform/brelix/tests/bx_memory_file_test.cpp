#include "brelix/BXMemoryFile.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"

namespace
{
TEST(BXMemoryFile, ExternViewNeverCopiesNorWrites)
{
    // The caller's bytes sit on a read-only page: any write to them would fault.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* mem = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* bytes = static_cast<uint8_t*>(mem);
    for (size_t i = 0; i < page; ++i) bytes[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(::mprotect(mem, page, PROT_READ), 0);

    {
        CBXMemoryFile f;
        ASSERT_EQ(f.CreateOnExternBuffer(bytes, 100), S_OK);
        EXPECT_EQ(f.GetBuffer(), bytes);
        EXPECT_EQ(f.GetLength(), 100);
        EXPECT_EQ(f.Write("x", 1), 0u);
        EXPECT_LT(f.SetLength(0), 0);
        EXPECT_EQ(f.Seek(101, BX_SEEK_BEGIN), -1);
        EXPECT_EQ(f.Seek(-1, BX_SEEK_END), 99);
        uint8_t tail[4] = {};
        EXPECT_EQ(f.Read(tail, 4), 1u);
        EXPECT_EQ(tail[0], 99);

        // A storing archive's flush into the view fails through the archive's exception.
        f.Seek(0, BX_SEEK_BEGIN);
        CBXArchive out(&f, CBXArchive::store);
        out << uint32_t{1};
        EXPECT_THROW(out.Flush(), CBXArchiveException);

        f.Seek(2, BX_SEEK_BEGIN);
        CBXArchive in(&f, CBXArchive::load);
        uint16_t w = 0;
        in >> w;
        EXPECT_EQ(w, 0x0302);
        in.Close();
        EXPECT_EQ(f.GetPosition(), 4);
        f.Destory();
        EXPECT_EQ(f.GetBuffer(), nullptr);
        EXPECT_EQ(f.Read(tail, 1), 0u);
    }
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[99], 99);
    ::munmap(mem, page);
    EXPECT_LT(CBXMemoryFile().CreateOnExternBuffer(nullptr, 4), 0);
}

TEST(BXMemoryFile, GrowsAsWrittenAndKeepsItsLengthWhenRewound)
{
    CBXMemoryFile f;
    ASSERT_EQ(f.Create(16, 16), S_OK);
    std::vector<uint8_t> expect;
    for (int i = 0; i < 1500; ++i)
    {
        uint8_t chunk[7];
        for (int k = 0; k < 7; ++k) chunk[k] = static_cast<uint8_t>(i * 7 + k);
        ASSERT_EQ(f.Write(chunk, 7), 7u);
        expect.insert(expect.end(), chunk, chunk + 7);
    }
    ASSERT_EQ(f.GetLength(), 10500);
    EXPECT_EQ(std::memcmp(f.GetBuffer(), expect.data(), expect.size()), 0);

    EXPECT_EQ(f.Seek(0, BX_SEEK_BEGIN), 0);
    EXPECT_EQ(f.Write("abc", 3), 3u);
    EXPECT_EQ(f.GetPosition(), 3);
    EXPECT_EQ(f.GetLength(), 10500);
    EXPECT_EQ(f.SetLength(3), S_OK);
    EXPECT_EQ(f.GetLength(), 3);
    char back[8] = {};
    f.Seek(0, BX_SEEK_BEGIN);
    EXPECT_EQ(f.Read(back, 8), 3u);
    EXPECT_STREQ(back, "abc");

    CBXMemoryFile empty;
    ASSERT_EQ(empty.Create(0, 0), S_OK);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.Write("xy", 2), 2u);
    EXPECT_EQ(std::memcmp(empty.GetBuffer(), "xy", 2), 0);
}
}  // namespace
