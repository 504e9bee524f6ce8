#include "brelix/BXArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/KVString.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::vector<uint8_t> Contents(const CBXMemoryFile& f)
{
    return std::vector<uint8_t>(f.GetBuffer(), f.GetBuffer() + f.GetLength());
}

// The same bytes to load from, as a disk file at `path` or as a memory view over `bytes`.
struct SLoadSource
{
    CBXFile disk;
    CBXMemoryFile view;

    IVirtualFile* Open(bool fromDisk, const std::string& path, const void* bytes, uint32_t size)
    {
        if (fromDisk) return disk.Open(path.c_str(), CBXFile::modeRead) == S_OK ? &disk : nullptr;
        return view.CreateOnExternBuffer(bytes, size) == S_OK ? &view : nullptr;
    }
};

TEST(BXArchive, ValuesAreRawLittleEndianBytes)
{
    const auto expect = kvtest::Bytes()
                            .u8(0x12)
                            .u16(0x3456)
                            .u32(0x789ABCDE)
                            .i32(-2)
                            .i64(-3)
                            .u64(0x0102030405060708ull)
                            .f32(1.5f)
                            .u8('A')
                            .u16(0x4E2D)   // 中
                            .str("ab")     // narrow text: characters only
                            .u16(0x6587);  // 文

    CBXMemoryFile f;
    ASSERT_EQ(f.Create(4, 4), S_OK);
    {
        CBXArchive ar(&f, CBXArchive::store, 8);
        EXPECT_TRUE(ar.IsStoring());
        ar << uint8_t{0x12} << uint16_t{0x3456} << uint32_t{0x789ABCDE} << int32_t{-2} << int64_t{-3}
           << uint64_t{0x0102030405060708ull} << 1.5f << 'A' << u'中';
        ar.WriteString("ab");
        ar.WriteString(u"文");
        ar.Close();
    }
    EXPECT_EQ(kvtest::Hex(Contents(f)), kvtest::Hex(expect.vec()));

    // And back, from the hand-made bytes.
    CBXMemoryFile in;
    ASSERT_EQ(in.CreateOnExternBuffer(expect.data(), static_cast<uint32_t>(expect.size())), S_OK);
    CBXArchive ar(&in, CBXArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    uint8_t a;
    uint16_t b;
    uint32_t c;
    int32_t d;
    int64_t e;
    uint64_t g;
    float h;
    char i;
    char16_t j;
    ar >> a >> b >> c >> d >> e >> g >> h >> i >> j;
    CKVString narrow;
    CKVStringW wide;
    ar.ReadString(narrow, 2);
    ar.ReadString(wide, 1);
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(b, 0x3456);
    EXPECT_EQ(c, 0x789ABCDEu);
    EXPECT_EQ(d, -2);
    EXPECT_EQ(e, -3);
    EXPECT_EQ(g, 0x0102030405060708ull);
    EXPECT_EQ(h, 1.5f);
    EXPECT_EQ(i, 'A');
    EXPECT_EQ(j, u'中');
    EXPECT_EQ(narrow, "ab");
    EXPECT_EQ(wide, u"文");
}

// A record that appends inline into the archive's buffer, flushing when a value does not fit.
template <class T>
void Append(CBXArchive& ar, T v)
{
    if (ar.GetBufferRoom() < sizeof(T)) ar.Flush();
    std::memcpy(ar.GetBufferCur(), &v, sizeof(T));
    ar.Advance(sizeof(T));
}

TEST(BXArchive, InlineAppendsGiveTheSameBytesAsTheOperators)
{
    kvtest::Bytes expect;
    for (uint32_t k = 0; k < 40; ++k) expect.u32(k * 0x01010101u).u16(static_cast<uint16_t>(k)).u8(0xA0).f32(k * 0.5f);

    for (uint32_t size : {4u, 5u, 7u, 64u, 4096u})
    {
        SCOPED_TRACE("buffer " + std::to_string(size));
        CBXMemoryFile byOps, inline_;
        ASSERT_EQ(byOps.Create(16, 16), S_OK);
        ASSERT_EQ(inline_.Create(16, 16), S_OK);
        {
            CBXArchive ops(&byOps, CBXArchive::store, size);
            CBXArchive raw(&inline_, CBXArchive::store, size);
            for (uint32_t k = 0; k < 40; ++k)
            {
                ops << k * 0x01010101u << static_cast<uint16_t>(k) << uint8_t{0xA0} << k * 0.5f;
                Append(raw, k * 0x01010101u);
                Append(raw, static_cast<uint16_t>(k));
                *raw.Reserve(1) = 0xA0;
                raw.Advance(1);
                Append(raw, k * 0.5f);
            }
        }  // closing flushes
        EXPECT_EQ(kvtest::Hex(Contents(byOps)), kvtest::Hex(expect.vec()));
        EXPECT_EQ(kvtest::Hex(Contents(inline_)), kvtest::Hex(expect.vec()));
    }
}

// Advance commits only bytes inside the room, and only on a storing archive.
TEST(BXArchive, AdvanceRefusesMoreThanTheRoomAndLoadingArchives)
{
    CBXMemoryFile out;
    ASSERT_EQ(out.Create(16, 16), S_OK);
    {
        CBXArchive ar(&out, CBXArchive::store, 8);
        ar << uint32_t{0x04030201u};
        ASSERT_EQ(ar.GetBufferRoom(), 4u);
        try
        {
            ar.Advance(5);
            ADD_FAILURE() << "no exception";
        }
        catch (const CBXArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CBXArchiveException::noBuffer);
        }
        ar.GetBufferCur()[0] = 0x05;
        ar.Advance(1);
        EXPECT_EQ(ar.GetBufferRoom(), 3u);
    }
    EXPECT_EQ(kvtest::Hex(Contents(out)), "01 02 03 04 05");

    const uint8_t bytes[2] = {1, 2};
    CBXMemoryFile in;
    ASSERT_EQ(in.CreateOnExternBuffer(bytes, sizeof(bytes)), S_OK);
    CBXArchive ar(&in, CBXArchive::load);
    try
    {
        ar.Advance(0);
        ADD_FAILURE() << "no exception";
    }
    catch (const CBXArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CBXArchiveException::wrongMode);
    }
}

TEST(BXArchive, ReadPastTheEndThrowsAndStaysInsideTheData)
{
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("short.bin", std::string("\x01\x02\x03", 3));
    // Exactly three bytes on the heap: ASan reports any byte read beyond them.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[3]{1, 2, 3});

    for (bool fromDisk : {false, true})
    {
        SCOPED_TRACE(fromDisk ? "disk file" : "memory view");
        SLoadSource source;
        IVirtualFile* file = source.Open(fromDisk, path, bytes.get(), 3);
        ASSERT_NE(file, nullptr);
        CBXArchive ar(file, CBXArchive::load, 2);
        uint16_t w = 0;
        ar >> w;
        EXPECT_EQ(w, 0x0201);
        uint32_t d = 0;
        try
        {
            ar >> d;
            ADD_FAILURE() << "no exception";
        }
        catch (const CBXArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CBXArchiveException::endOfFile);
        }
        // A damaged count allocates nothing beyond what the file holds before it fails.
        CKVString text;
        EXPECT_THROW(ar.ReadString(text, 0xFFFFFFFFu), CBXArchiveException);
        char block[64];
        EXPECT_THROW(ar.Read(block, sizeof block), CBXArchiveException);
        EXPECT_THROW(ar << uint8_t{1}, CBXArchiveException);  // wrong direction
    }
}

TEST(BXArchive, FlushLeavesTheFileAtTheArchivePosition)
{
    kvtest::TempDir dir;
    const auto data = kvtest::Bytes().u32(11).u32(22).u32(33);
    const std::string path =
        dir.WriteFile("twelve.bin", std::string(reinterpret_cast<const char*>(data.data()), data.size()));
    CBXFile disk;
    ASSERT_EQ(disk.Open(path.c_str(), CBXFile::modeRead), S_OK);
    CBXMemoryFile mem;
    ASSERT_EQ(mem.CreateOnExternBuffer(data.data(), 12), S_OK);

    for (IVirtualFile* file : {static_cast<IVirtualFile*>(&disk), static_cast<IVirtualFile*>(&mem)})
    {
        file->Seek(0, BX_SEEK_BEGIN);
        CBXArchive ar(file, CBXArchive::load, 4096);
        uint32_t v = 0;
        ar >> v;
        EXPECT_EQ(v, 11u);
        ar.Flush();
        EXPECT_EQ(file->GetPosition(), 4);
        // After a flush the archive reads on from wherever the file is put.
        file->Seek(8, BX_SEEK_BEGIN);
        ar >> v;
        EXPECT_EQ(v, 33u);
        file->Seek(4, BX_SEEK_BEGIN);
        ar.Flush();
        ar >> v;
        EXPECT_EQ(v, 22u);
        ar.Close();
        EXPECT_EQ(file->GetPosition(), 8);
    }

    // A storing archive's flush puts its bytes into the file.
    CBXMemoryFile out;
    ASSERT_EQ(out.Create(0, 64), S_OK);
    CBXArchive ar(&out, CBXArchive::store);
    ar << uint32_t{5} << uint16_t{6};
    EXPECT_EQ(out.GetLength(), 0);
    ar.Flush();
    EXPECT_EQ(out.GetPosition(), 6);
    EXPECT_EQ(kvtest::Hex(Contents(out)), kvtest::Hex(kvtest::Bytes().u32(5).u16(6).vec()));
}

TEST(BXArchive, PeekShowsTheNextBytesWithoutTakingThem)
{
    const std::string twelve("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
    kvtest::TempDir dir;
    const std::string path = dir.WriteFile("twelve.bin", twelve);
    for (bool fromDisk : {false, true})
    {
        SCOPED_TRACE(fromDisk ? "disk file" : "memory view");
        SLoadSource source;
        IVirtualFile* file = source.Open(fromDisk, path, twelve.data(), 12);
        ASSERT_NE(file, nullptr);
        CBXArchive ar(file, CBXArchive::load, 8);
        const uint8_t* head = ar.Peek(4);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(std::memcmp(head, twelve.data(), 4), 0);
        uint32_t v = 0;
        ar >> v;
        EXPECT_EQ(v, 0x04030201u);
        const uint8_t* next = ar.Peek(4);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(std::memcmp(next, twelve.data() + 4, 4), 0);
        EXPECT_EQ(ar.Peek(9), nullptr);
        ar >> v >> v;
        EXPECT_EQ(v, 0x0c0b0a09u);
        EXPECT_EQ(ar.Peek(1), nullptr);
    }
    CBXMemoryFile out;
    ASSERT_EQ(out.Create(4, 4), S_OK);
    CBXArchive storing(&out, CBXArchive::store);
    EXPECT_EQ(storing.Peek(1), nullptr);
}
}  // namespace

namespace
{
// An archive on bytes alone reads them in place: reads past them throw and leave the bytes
// after them unread, and a flush or a close keeps the bytes not yet taken.
TEST(BXArchive, InPlaceBytesWithoutAFile)
{
    // Twelve bytes of which the archive is given ten: the last two stand for what follows.
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xEE, 0xEE};
    CBXArchive ar(CBXArchive::SInPlace{bytes.data(), 10});
    EXPECT_EQ(ar.IsLoading(), 1);
    EXPECT_EQ(ar.GetFile(), nullptr);
    EXPECT_EQ(ar.GetReadAhead(), 10u);
    uint16_t w = 0;
    ar >> w;
    EXPECT_EQ(w, 0x0201);
    const uint8_t* next = ar.Peek(3);
    ASSERT_EQ(next, bytes.data() + 2);
    ar.Skip(3);
    ar.Flush();
    EXPECT_EQ(ar.GetReadAhead(), 5u);
    EXPECT_EQ(ar.Peek(6), nullptr);
    uint32_t v = 0;
    ar >> v;
    EXPECT_EQ(v, 0x09080706u);
    uint16_t tail = 0xFFFF;
    EXPECT_THROW(ar >> tail, CBXArchiveException);
    EXPECT_THROW(ar.Skip(1), CBXArchiveException);
    EXPECT_EQ(ar.GetReadAhead(), 0u);

    CBXArchive empty(CBXArchive::SInPlace{nullptr, 0});
    uint8_t b = 0;
    EXPECT_THROW(empty >> b, CBXArchiveException);
    EXPECT_EQ(empty.Peek(1), nullptr);
}
}  // namespace
