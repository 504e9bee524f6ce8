#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/records/OfflineMessage.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;

template <class T>
std::vector<uint8_t> OfflineMessageImage(const T& record)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(p, p + sizeof(T));
}

Bytes& Utf16(Bytes& b, const char16_t* text, size_t units)
{
    for (size_t i = 0; i < units; ++i) b.u16(i < std::char_traits<char16_t>::length(text) ? text[i] : 0);
    return b;
}

TEST(OfflineMessageRecords, ConstructionImages)
{
    EXPECT_EQ(Hex(OfflineMessageImage(MSGLEAVERINFO())), Hex(Bytes().i32(-1).fill(0, 40).vec()));
    EXPECT_EQ(Hex(OfflineMessageImage(OFFLINE_MESSAGE())), Hex(Bytes()
                                                                   .i32(1)
                                                                   .i32(-1)
                                                                   .i32(-1)
                                                                   .fill(0, 40)
                                                                   .i32(-1)
                                                                   .i32(-1)
                                                                   .fill(0, 40)
                                                                   .fill(0, 202)
                                                                   .u16(0)
                                                                   .fill(0, 5)
                                                                   .i32(-1)
                                                                   .vec()));
    EXPECT_EQ(Hex(OfflineMessageImage(OFFLINE_MESSAGE_SNAPSHOT())),
              Hex(Bytes().i32(0).i32(0).i32(0).u16(0).fill(0, 5).i32(-1).fill(0, 4).vec()));
    EXPECT_EQ(Hex(OfflineMessageImage(OFFLINE_MESSAGE_LEAVE_CTOS())),
              Hex(Bytes().i32(1).i32(-1).i32(-1).fill(0, 40).fill(0, 202).vec()));
    EXPECT_EQ(Hex(OfflineMessageImage(NMCHEADER())), Hex(Bytes().i32(-1).i32(0).i32(3).i32(-1).i32(-1).i32(0).vec()));

    OFFLINE_MESSAGE a;
    a.nThirdID = 7;
    OFFLINE_MESSAGE b;
    b = a;
    EXPECT_EQ(OfflineMessageImage(a), OfflineMessageImage(b));
}

OFFLINE_MESSAGE Sample()
{
    OFFLINE_MESSAGE m;
    m.nFormat = 2;
    m.nFirstID = 10;
    m.nSecondID = 11;
    std::memcpy(reinterpret_cast<uint8_t*>(&m) + offsetof(OFFLINE_MESSAGE, szFirstName), u"张三", 4);
    m.nThirdID = 12;
    m.nFourthID = 13;
    std::memcpy(reinterpret_cast<uint8_t*>(&m) + offsetof(OFFLINE_MESSAGE, szSecondName), u"Li", 4);
    std::memcpy(reinterpret_cast<uint8_t*>(&m) + offsetof(OFFLINE_MESSAGE, szText), u"hi!", 6);
    m.wStamp = 0x0102;
    for (int i = 0; i < 5; ++i) m.byStamp[i] = static_cast<uint8_t>(0xA0 + i);
    m.nTrailing = 99;
    return m;
}

Bytes SampleArchive()
{
    Bytes b;
    b.i32(2).i32(10).i32(11).u32(20);
    Utf16(b, u"张三", 20).i32(12).i32(13).u32(20);
    Utf16(b, u"Li", 20).u32(101);
    Utf16(b, u"hi!", 101).u16(0x0102);
    for (int i = 0; i < 5; ++i) b.u8(static_cast<uint8_t>(0xA0 + i));
    return b;
}

TEST(OfflineMessageArchive, WritesCountsAndNoTrailingWord)
{
    CBXMemoryFile f;
    ASSERT_EQ(f.Create(64, 64), S_OK);
    {
        CBXArchive ar(&f, CBXArchive::store);
        WriteOfflineMessage(ar, Sample());
        ar.Close();
    }
    const Bytes expected = SampleArchive();
    ASSERT_EQ(f.GetLength(), 321);
    EXPECT_EQ(Hex(f.GetBuffer(), 321), Hex(expected.vec()));
}

TEST(OfflineMessageArchive, ReadsItBack)
{
    const Bytes in = SampleArchive();
    CBXMemoryFile f;
    ASSERT_EQ(f.CreateOnExternBuffer(in.data(), static_cast<uint32_t>(in.size())), S_OK);
    CBXArchive ar(&f, CBXArchive::load);
    OFFLINE_MESSAGE m;
    ReadOfflineMessage(ar, m);
    OFFLINE_MESSAGE expected = Sample();
    expected.nTrailing = -1;  // not carried
    EXPECT_EQ(Hex(OfflineMessageImage(m)), Hex(OfflineMessageImage(expected)));
}

TEST(OfflineMessageArchive, OversizedCountsStopAtTheField)
{
    // First name with 25 characters, text with 0, second name with 3.
    Bytes in;
    in.i32(1).i32(2).i32(3).u32(25);
    for (int i = 0; i < 25; ++i) in.u16(static_cast<uint16_t>('a' + i));
    in.i32(4).i32(5).u32(3).u16('x').u16('y').u16('z').u32(0).u16(7).fill(9, 5);
    CBXMemoryFile f;
    ASSERT_EQ(f.CreateOnExternBuffer(in.data(), static_cast<uint32_t>(in.size())), S_OK);
    CBXArchive ar(&f, CBXArchive::load);
    OFFLINE_MESSAGE m;
    ReadOfflineMessage(ar, m);
    char16_t first[20];
    std::memcpy(first, reinterpret_cast<const uint8_t*>(&m) + offsetof(OFFLINE_MESSAGE, szFirstName), sizeof(first));
    EXPECT_EQ(first[0], u'a');
    EXPECT_EQ(first[19], static_cast<char16_t>('a' + 19));
    EXPECT_EQ(+m.nThirdID, 4);  // the five extra characters were skipped
    EXPECT_EQ(+m.nFourthID, 5);
    EXPECT_EQ(+m.wStamp, 7);
    EXPECT_EQ(m.byStamp[4], 9);
    EXPECT_EQ(+m.nTrailing, -1);

    // A short archive throws instead of reading past the data.
    Bytes cut;
    cut.i32(1).i32(2).i32(3).u32(20).u16('a');
    CBXMemoryFile g;
    ASSERT_EQ(g.CreateOnExternBuffer(cut.data(), static_cast<uint32_t>(cut.size())), S_OK);
    CBXArchive ar2(&g, CBXArchive::load);
    OFFLINE_MESSAGE n;
    EXPECT_THROW(ReadOfflineMessage(ar2, n), CBXArchiveException);
}
}  // namespace
