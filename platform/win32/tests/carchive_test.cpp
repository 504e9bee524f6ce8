#include "win32/carchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/cfile.h"

namespace
{
constexpr UINT kCreate = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;
constexpr UINT kRead = CFile::modeRead | CFile::typeBinary;

// A file holding `bytes` in a folder of its own, open for reading.
struct ReadableFile
{
    explicit ReadableFile(const std::string& bytes)
    {
        path = dir.WriteFile("in.bin", bytes);
        EXPECT_TRUE(file.Open(path.c_str(), kRead));
    }
    kvtest::TempDir dir;
    std::string path;
    CFile file;
};

// One value of every kind, with a raw block longer than the smaller buffers.
struct Record
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    float f32 = 0;
    std::vector<uint8_t> raw;
    int16_t i16 = 0;
    int8_t i8 = 0;
    char ch = 0;
    uint64_t u64 = 0;
    double f64 = 0;
    bool operator==(const Record&) const = default;
};

Record SampleRecord()
{
    Record r{0xA1, 0xB2C3, 0xD4E5F607u, -2, 1.5f, std::vector<uint8_t>(300), -3, -4, 'z', 0x0102030405060708u, -0.25};
    for (size_t i = 0; i < r.raw.size(); ++i) r.raw[i] = static_cast<uint8_t>(i * 7 + 1);
    return r;
}

void StoreRecord(CArchive& ar, const Record& r)
{
    ar << r.u8 << r.u16 << r.u32 << r.i32 << r.f32;
    ar.Write(r.raw.data(), static_cast<UINT>(r.raw.size()));
    ar << r.i16 << r.i8 << r.ch << r.u64 << r.f64;
}

Record LoadRecord(CArchive& ar, size_t rawSize)
{
    Record r;
    ar >> r.u8 >> r.u16 >> r.u32 >> r.i32 >> r.f32;
    r.raw.resize(rawSize);
    EXPECT_EQ(ar.Read(r.raw.data(), static_cast<UINT>(rawSize)), rawSize);
    ar >> r.i16 >> r.i8 >> r.ch >> r.u64 >> r.f64;
    return r;
}

kvtest::Bytes ExpectedRecord(const Record& r)
{
    kvtest::Bytes b;
    b.u8(0xA1).u16(0xB2C3).u32(0xD4E5F607u).i32(-2).f32(1.5f).raw(r.raw.data(), r.raw.size());
    b.u16(0xFFFD).u8(0xFC).u8('z').u64(0x0102030405060708u);
    const double d = -0.25;
    return b.raw(&d, sizeof d);
}

TEST(CArchive, StoresLittleEndianAndLoadsTheSameValuesAtEveryBufferSize)
{
    const Record record = SampleRecord();
    const kvtest::Bytes want = ExpectedRecord(record);
    for (int bufSize : {1, 3, 128, 301, 4096, 0})
    {
        SCOPED_TRACE(bufSize);
        kvtest::TempDir dir;
        const std::string path = dir.File("rec.bin");
        {
            CFile f;
            ASSERT_TRUE(f.Open(path.c_str(), kCreate));
            CArchive ar(&f, CArchive::store, bufSize);
            EXPECT_TRUE(ar.IsStoring());
            EXPECT_FALSE(ar.IsLoading());
            StoreRecord(ar, record);
            ar.Close();
            EXPECT_EQ(ar.GetFile(), nullptr);
        }
        const std::string bytes = dir.ReadFile("rec.bin");
        EXPECT_EQ(kvtest::Hex(bytes.data(), bytes.size()), kvtest::Hex(want));

        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), kRead));
        CArchive ar(&f, CArchive::load, bufSize);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_TRUE(LoadRecord(ar, record.raw.size()) == record);
        uint8_t past = 0;
        EXPECT_THROW(ar >> past, CArchiveException);
    }
}

template <class T>
void ExpectEndOfFile(const char* name, size_t fileSize)
{
    SCOPED_TRACE(name);
    ReadableFile in(std::string(fileSize, '\x5A'));
    CArchive ar(&in.file, CArchive::load, 2);
    T value{};
    try
    {
        ar >> value;
        ADD_FAILURE() << "no exception";
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_NE(std::string(e.what()).find("end"), std::string::npos);
    }
    EXPECT_EQ(value, T{});
}

TEST(CArchive, ValueReadPastTheEndThrowsAndLeavesTheValue)
{
    ExpectEndOfFile<uint8_t>("u8 of an empty file", 0);
    ExpectEndOfFile<uint16_t>("u16 of one byte", 1);
    ExpectEndOfFile<uint32_t>("u32 of three bytes", 3);
    ExpectEndOfFile<int32_t>("i32 of two bytes", 2);
    ExpectEndOfFile<float>("float of three bytes", 3);
    ExpectEndOfFile<uint64_t>("u64 of seven bytes", 7);
}

TEST(CArchive, RawReadHandsOverWhatThereIs)
{
    ReadableFile in("abcde");
    CArchive ar(&in.file, CArchive::load, 4);
    char buf[8] = {};
    EXPECT_EQ(ar.Read(buf, 3), 3u);
    EXPECT_EQ(ar.Read(buf, 8), 2u);
    EXPECT_EQ(std::string(buf, 2), "de");
    EXPECT_EQ(ar.Read(buf, 8), 0u);
    EXPECT_EQ(ar.Read(buf, 0), 0u);
}

TEST(CArchive, WrongDirectionAndClosedArchiveThrow)
{
    ReadableFile in("abcd");
    auto cause = [](auto&& op)
    {
        try
        {
            op();
        }
        catch (const CArchiveException& e)
        {
            return e.m_cause;
        }
        return static_cast<int>(CArchiveException::none);
    };
    CArchive loading(&in.file, CArchive::load);
    EXPECT_EQ(cause([&] { loading << uint32_t{1}; }), CArchiveException::readOnly);
    EXPECT_EQ(cause([&] { loading.Write("x", 1); }), CArchiveException::readOnly);

    CFile out;
    ASSERT_TRUE(out.Open(in.dir.File("o.bin").c_str(), kCreate));
    CArchive storing(&out, CArchive::store);
    uint32_t v = 0;
    EXPECT_EQ(cause([&] { storing >> v; }), CArchiveException::writeOnly);
    char c;
    EXPECT_EQ(cause([&] { storing.Read(&c, 1); }), CArchiveException::writeOnly);
    storing.Close();
    EXPECT_EQ(cause([&] { storing << uint8_t{1}; }), CArchiveException::genericException);

    loading.Close();
    EXPECT_EQ(cause([&] { loading >> v; }), CArchiveException::genericException);
}

TEST(CArchive, FlushHandsTheFileTheArchivesPosition)
{
    kvtest::TempDir dir;
    // Loading: the bytes read ahead are given back, so the file reads on from the archive.
    {
        ReadableFile in("0123456789");
        CFile& f = in.file;
        CArchive ar(&f, CArchive::load, 8);
        uint16_t v = 0;
        ar >> v;
        EXPECT_EQ(f.GetPosition(), 8u);
        ar.Flush();
        EXPECT_EQ(f.GetPosition(), 2u);
        ar >> v;
        EXPECT_EQ(v, ('3' << 8) | '2');
        ar.Close();
        EXPECT_EQ(f.GetPosition(), 4u);
        char c = 0;
        EXPECT_EQ(f.Read(&c, 1), 1u);
        EXPECT_EQ(c, '4');
    }
    // Storing: bytes reach the file at Flush and when the archive ends, unless it is told not to.
    {
        const std::string path = dir.File("out.bin");
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), kCreate));
        {
            CArchive ar(&f, CArchive::store, 64);
            ar << uint32_t{7};
            EXPECT_EQ(f.GetLength(), 0u);
            ar.Flush();
            EXPECT_EQ(f.GetLength(), 4u);
            ar << uint32_t{8};
        }
        EXPECT_EQ(f.GetLength(), 8u);
        {
            CArchive ar(&f, CArchive::store | CArchive::bNoFlushOnDelete, 64);
            ar << uint32_t{9};
        }
        EXPECT_EQ(f.GetLength(), 8u);
        f.Close();
        EXPECT_EQ(dir.ReadFile("out.bin"), std::string("\x07\0\0\0\x08\0\0\0", 8));
    }
}

TEST(CArchive, UsesTheBufferItIsLent)
{
    kvtest::TempDir dir;
    CFile f;
    ASSERT_TRUE(f.Open(dir.File("lent.bin").c_str(), kCreate));
    uint8_t lent[16] = {};
    CArchive ar(&f, CArchive::store, sizeof lent, lent);
    ar << uint32_t{0x11223344u};
    EXPECT_EQ(kvtest::Hex(lent, 4), "44 33 22 11");
    ar.Close();
    EXPECT_EQ(f.GetLength(), 4u);
}
}  // namespace
