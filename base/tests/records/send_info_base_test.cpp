#include "base/records/SendInfoBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "base/records/WideText.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "testing/bytes.h"

namespace
{
// A record of the usual shape: format byte, integers, a float and a fixed 10-unit name.
class CTestRecord : public CSendInfoBase
{
public:
    uint32_t dwId = 0;
    uint16_t wValue = 0;
    float fRate = 0;
    char16_t szName[10] = {};
    int bRefuse = 0;
    bool bThrow = false;
    uint32_t nPadding = 0;  // extra raw bytes after the fields

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
        {
            ar << static_cast<uint8_t>(0) << dwId << wValue << fRate;
            SaveFixedWideText(ar, szName);
            std::vector<uint8_t> pad(nPadding, 0xAB);
            if (nPadding) ar.Write(pad.data(), nPadding);
        }
        else
        {
            uint8_t format = 0;
            ar >> format >> dwId >> wValue >> fRate;
            LoadFixedWideText(ar, szName);
        }
        if (bThrow) throw CBXArchiveException(CBXArchiveException::writeFailed);
        return bRefuse ? 0 : 1;
    }
};

CTestRecord MakeRecord()
{
    CTestRecord r;
    r.dwId = 0x11223344;
    r.wValue = 0x5566;
    r.fRate = 1.5f;
    r.szName[0] = u'A';
    r.szName[1] = u'B';
    return r;
}

// Saved form of MakeRecord(): 18 body bytes and the trailing length 20.
kvtest::Bytes SavedForm()
{
    kvtest::Bytes b;
    b.u8(0).u32(0x11223344).u16(0x5566).f32(1.5f).u8(3).u16(u'A').u16(u'B').u16(0).u16(20);
    return b;
}
}  // namespace

TEST(SendInfoBase, SavedFormIsBodyAndTrailingLength)
{
    CTestRecord r = MakeRecord();
    uint8_t buffer[64];
    ASSERT_EQ(r.SaveToBuffer(buffer, sizeof(buffer)), 20);
    EXPECT_EQ(r.GetDataSize(), 20);
    EXPECT_EQ(r.GetData(), buffer);
    const kvtest::Bytes expected = SavedForm();
    EXPECT_EQ(kvtest::Hex(buffer, 20), kvtest::Hex(expected.vec()));
}

TEST(SendInfoBase, SaveNeedsABufferLongerThanTheSavedForm)
{
    const struct
    {
        bool null;
        unsigned size;
        int result;
    } cases[] = {{true, 64, -1}, {false, 0, -1}, {false, 19, -1}, {false, 20, -1}, {false, 21, 20}};
    for (const auto& c : cases)
    {
        CTestRecord r = MakeRecord();
        uint8_t buffer[64];
        std::memset(buffer, 0xCC, sizeof(buffer));
        EXPECT_EQ(r.SaveToBuffer(c.null ? nullptr : buffer, c.size), c.result) << c.size;
        if (c.result < 0)
        {
            for (uint8_t byte : buffer) ASSERT_EQ(byte, 0xCC) << "a refused save leaves the buffer untouched";
        }
    }
}

TEST(SendInfoBase, SharedSaveFileIsRewoundBetweenSaves)
{
    CTestRecord big = MakeRecord();
    big.nPadding = 300;
    uint8_t buffer[512];
    ASSERT_EQ(big.SaveToBuffer(buffer, sizeof(buffer)), 320);
    CTestRecord small = MakeRecord();
    ASSERT_EQ(small.SaveToBuffer(buffer, sizeof(buffer)), 20);
    EXPECT_EQ(kvtest::Hex(buffer, 20), kvtest::Hex(SavedForm().vec()));
}

TEST(SendInfoBase, FormsLongerThanTheTrailingWordAreRefused)
{
    const struct
    {
        uint32_t padding;
        int result;
    } cases[] = {{65533 - 18, 65535}, {65534 - 18, -1}, {66000, -1}};
    std::vector<uint8_t> buffer(70000);
    for (const auto& c : cases)
    {
        CTestRecord r = MakeRecord();
        r.nPadding = c.padding;
        EXPECT_EQ(r.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size())), c.result) << c.padding;
    }
}

TEST(SendInfoBase, RefusingOrThrowingSerializeFailsBothWays)
{
    CTestRecord r = MakeRecord();
    r.bRefuse = 1;
    uint8_t buffer[64];
    EXPECT_EQ(r.SaveToBuffer(buffer, sizeof(buffer)), -1);
    EXPECT_EQ(r.GetDataSize(), 20);
    EXPECT_EQ(r.GetData(), buffer);
    const kvtest::Bytes saved = SavedForm();
    EXPECT_EQ(r.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), -1);

    // Anything thrown inside Serialize is caught on both ways.
    CTestRecord t = MakeRecord();
    t.bThrow = true;
    EXPECT_EQ(t.SaveToBuffer(buffer, sizeof(buffer)), -1);
    EXPECT_EQ(t.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), -1);
    t.bThrow = false;
    EXPECT_EQ(t.SaveToBuffer(buffer, sizeof(buffer)), 20) << "the shared file recovers";
}

TEST(SendInfoBase, LoadReadsFieldsAndReturnsTheStoredWord)
{
    const struct
    {
        uint16_t trailing;
    } cases[] = {{20}, {0x1234}, {0}};
    for (const auto& c : cases)
    {
        kvtest::Bytes b;
        b.u8(7).u32(0xA0B0C0D0).u16(9).f32(-2.0f).u8(2).u16(u'Z').u16(0).u16(c.trailing).fill(0xEE, 5);
        CTestRecord r;
        EXPECT_EQ(r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), c.trailing);
        EXPECT_EQ(r.GetDataSize(), c.trailing);
        EXPECT_EQ(r.dwId, 0xA0B0C0D0u);
        EXPECT_EQ(r.wValue, 9);
        EXPECT_EQ(r.fRate, -2.0f);
        EXPECT_EQ(std::u16string(r.szName), u"Z");
    }
}

TEST(SendInfoBase, LoadFailuresReturnMinusOne)
{
    const kvtest::Bytes saved = SavedForm();
    CTestRecord r;
    ASSERT_EQ(r.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), 20);

    EXPECT_EQ(r.LoadFromBuffer(nullptr, 20), -1);
    EXPECT_EQ(r.GetDataSize(), 0);
    ASSERT_EQ(r.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), 20);
    EXPECT_EQ(r.LoadFromBuffer(saved.data(), 0), -1);
    EXPECT_EQ(r.GetDataSize(), 0);

    // Short reads: in the fields, in the text, and in the trailing word. The fields read
    // before the short read keep their new values.
    for (unsigned size : {1u, 6u, 13u, 15u, 19u})
    {
        CTestRecord t;
        EXPECT_EQ(t.LoadFromBuffer(saved.data(), size), -1) << size;
        EXPECT_EQ(t.GetDataSize(), 0) << size;
        if (size >= 5)
        {
            EXPECT_EQ(t.dwId, 0x11223344u) << size;
        }
    }
}

// A list record that checks its count against the bytes left before it reads the list.
class CListRecord : public CSendInfoBase
{
public:
    std::vector<uint32_t> values;
    uint64_t left = 0;

    int Serialize(CBXArchive& ar, DWORD) override
    {
        uint32_t count = 0;
        ar >> count;
        left = ArchiveBytesLeft(ar);
        ArchiveCheckLeft(ar, count, 4);
        values.resize(count);
        for (uint32_t& v : values) ar >> v;
        return 1;
    }
};

TEST(SendInfoBase, LoadedListsAreCheckedAgainstTheBytesNotYetRead)
{
    const struct
    {
        uint32_t count;
        int result;
    } cases[] = {{2, 14}, {3, -1}, {0x40000000, -1}};
    for (const auto& c : cases)
    {
        kvtest::Bytes b;
        b.u32(c.count).u32(5).u32(6).u16(14);
        CListRecord r;
        EXPECT_EQ(r.LoadFromBuffer(b.data(), static_cast<unsigned>(b.size())), c.result) << c.count;
        EXPECT_EQ(r.left, 10u) << c.count;
        if (c.result > 0)
        {
            EXPECT_EQ(r.values, (std::vector<uint32_t>{5, 6}));
        }
    }
}

// Threads that save at the same time each get their own record's bytes.
TEST(SendInfoBase, ThreadsSaveSideBySide)
{
    constexpr int kThreads = 4, kRounds = 2000;
    std::vector<CTestRecord> records(kThreads, MakeRecord());
    std::vector<std::vector<uint8_t>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t)
    {
        records[t].dwId = 0x1000u + static_cast<uint32_t>(t);
        records[t].nPadding = 1500u + 300u * static_cast<uint32_t>(t);
        expected[t].resize(4096);
        const int n = records[t].SaveToBuffer(expected[t].data(), static_cast<unsigned>(expected[t].size()));
        ASSERT_GT(n, 0);
        expected[t].resize(static_cast<size_t>(n));
    }
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                std::vector<uint8_t> out(4096);
                for (int round = 0; round < kRounds; ++round)
                {
                    const int n = records[t].SaveToBuffer(out.data(), static_cast<unsigned>(out.size()));
                    if (n != static_cast<int>(expected[t].size()) ||
                        std::memcmp(out.data(), expected[t].data(), expected[t].size()) != 0)
                        ++wrong[t];
                }
            });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

TEST(SendInfoBase, CopiesStartEmptyAndAssignmentsCopyTheBaseFields)
{
    const int before = CSendInfoBase::s_nSendInfoTotal;
    {
        CTestRecord r = MakeRecord();
        uint8_t buffer[64];
        ASSERT_EQ(r.SaveToBuffer(buffer, sizeof(buffer)), 20);
        CTestRecord copy(r);
        EXPECT_EQ(CSendInfoBase::s_nSendInfoTotal, before + 2);
        EXPECT_EQ(copy.GetDataSize(), 0);
        EXPECT_EQ(copy.GetData(), nullptr);
        EXPECT_EQ(copy.dwId, r.dwId);

        CTestRecord assigned;
        assigned = r;
        EXPECT_EQ(assigned.GetDataSize(), 20);
        EXPECT_EQ(assigned.GetData(), buffer);
    }
    EXPECT_EQ(CSendInfoBase::s_nSendInfoTotal, before);
}
