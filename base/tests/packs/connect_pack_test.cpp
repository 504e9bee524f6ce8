#include "base/packs/ConnectPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/packs/CommonPack.h"
#include "base/packs/PackHeader.h"
#include "base/packs/SwitchPackPool.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"

namespace
{
WORD PackSize(const char* pack)
{
    WORD size;
    std::memcpy(&size, pack, sizeof(size));
    return size;
}

std::string PackHex(const void* pack, size_t n)
{
    return kvtest::Hex(pack, n);
}

DWORD SequenceOf(const char* pack, WORD bodySize)
{
    DWORD seq;
    std::memcpy(&seq, pack + 10 + bodySize, sizeof(seq));
    return seq;
}

const WORD kWords[4] = {0x1234, 1, 0xFFFF, 0xFFFF};
}  // namespace

TEST(PackHeader, SizeTests)
{
    const struct
    {
        WORD size;
        bool empty, full;
        WORD add;
        bool canAdd;
    } cases[] = {{10, true, false, 478, true},
                 {10, true, false, 479, false},
                 {11, false, false, 0, true},
                 {487, false, false, 1, true},
                 {488, false, true, 1, false}};
    for (const auto& c : cases)
    {
        HPACK_CLIENT_HEADER h;
        h.wPackSize = c.size;
        EXPECT_EQ(h.IsEmpty(), c.empty) << c.size;
        EXPECT_EQ(h.IsFull(), c.full) << c.size;
        EXPECT_EQ(h.TestCanAddData(c.add), c.canAdd) << c.size;
        EXPECT_EQ(h.GetDataSize(), c.size - 10);
    }
    SPACK_CLIENT_HEADER s;
    s.wPackSize = 48799;
    EXPECT_FALSE(s.IsFull());
    EXPECT_TRUE(s.TestCanAddData(1));
    EXPECT_FALSE(s.TestCanAddData(2));
    s.wPackSize = 48800;
    EXPECT_TRUE(s.IsFull());

    // Assignment copies the ten header bytes only.
    char a[16], b[16];
    std::memset(a, 0x11, sizeof(a));
    std::memset(b, 0x22, sizeof(b));
    *reinterpret_cast<HPACK_CLIENT_HEADER*>(b) = *reinterpret_cast<HPACK_CLIENT_HEADER*>(a);
    EXPECT_EQ(PackHex(b, 12), "11 11 11 11 11 11 11 11 11 11 22 22");
}

TEST(ConnectPack, CreateHPackSizesAndLayout)
{
    std::vector<char> body(475, 'b');
    const struct
    {
        WORD n;
        int sequence;
        int size;  // 0: refused
    } cases[] = {{474, 1, 488}, {474, 0, 484}, {475, 0, 0}, {475, 1, 0}, {0, 1, 14}, {0, 0, 10}};
    for (const auto& c : cases)
    {
        char* pack = CreateHPack(body.data(), c.n, c.sequence, kWords, 1);
        if (c.size == 0)
        {
            EXPECT_EQ(pack, nullptr) << c.n;
            continue;
        }
        ASSERT_NE(pack, nullptr) << c.n;
        EXPECT_EQ(PackSize(pack), c.size) << c.n;
        DestroyHPack(pack, 1);
    }

    const WORD restart[4] = {13014, 0xFFFF, 0xFFFF, 0xFFFF};
    DestroyHPack(CreateHPack(nullptr, 0, 0, restart, 1), 1);
    char* pack = CreateHPack("abc", 3, 1, kWords, 1);
    ASSERT_NE(pack, nullptr);
    const kvtest::Bytes expected = kvtest::Bytes().u16(17).u16(0x1234).u16(1).u16(0xFFFF).u16(0xFFFF).str("abc").u32(1);
    EXPECT_EQ(PackHex(pack, expected.size()), kvtest::Hex(expected.vec()));
    DestroyHPack(pack, 1);

    pack = CreateHPack("abc", 3, 0, nullptr, 0);
    EXPECT_EQ(PackHex(pack, 13), "0d 00 00 00 00 00 00 00 00 00 61 62 63");
    DestroyHPack(pack, 0);
}

TEST(ConnectPack, SequenceNumbersRestartAt13014)
{
    const WORD restart[4] = {13014, 0, 0, 0};
    // Each step: id, sequenced, expected number (0: not sequenced).
    const struct
    {
        WORD id;
        int sequence;
        DWORD number;
    } steps[] = {{13014, 1, 1}, {100, 1, 2}, {100, 0, 0}, {100, 1, 3}, {13014, 0, 0}, {100, 1, 1}, {100, 1, 2}};
    for (const auto& s : steps)
    {
        const WORD words[4] = {s.id, 0, 0, 0};
        char* pack = CreateHPack(nullptr, 0, s.sequence, s.id == 13014 ? restart : words, 1);
        ASSERT_NE(pack, nullptr);
        if (s.number)
        {
            EXPECT_EQ(SequenceOf(pack, 0), s.number) << s.id;
        }
        DestroyHPack(pack, 1);
    }
}

TEST(ConnectPack, EmptyPacksAddDataAndCleanUp)
{
    char* pack = CreateEmptyHPack(nullptr, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(PackHex(pack, 10), "0a 00 00 00 00 00 00 00 00 00");

    std::vector<char> data(479, 'd');
    EXPECT_EQ(AddDataToHPack(pack, data.data(), 479), 0);
    EXPECT_EQ(PackSize(pack), 10);
    EXPECT_EQ(AddDataToHPack(pack, data.data(), 400), 1);
    EXPECT_EQ(AddDataToHPack(pack, data.data(), 78), 1);
    EXPECT_EQ(PackSize(pack), 488);
    EXPECT_EQ(AddDataToHPack(pack, data.data(), 1), 0);
    EXPECT_EQ(PackSize(pack), 488);
    EXPECT_EQ(AddDataToHPack(nullptr, data.data(), 1), 0);

    CleanUpHPack(pack, kWords);
    EXPECT_EQ(PackHex(pack, 10), "0a 00 34 12 01 00 ff ff ff ff");
    DestroyHPack(pack, 0);
    DestroyHPack(nullptr, 1);
    DestroySPack(nullptr, 1);
}

TEST(ConnectPack, ReceivedPacksAreCopiedOnlyWhenTheyFit)
{
    std::vector<uint8_t> src(600, 0x5A);
    const struct
    {
        WORD length;
        uint32_t available;
        int result;
    } cases[] = {{488, 600, 488}, {10, 10, 10}, {489, 600, 0}, {0xFFFF, 600, 0}, {9, 600, 0}, {40, 39, 0}, {40, 1, 0}};
    for (const auto& c : cases)
    {
        std::memcpy(src.data(), &c.length, 2);
        char* pack = CreateEmptyHPack(nullptr, 0);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(CopyRecvDataToHPack(pack, src.data(), c.available), c.result) << c.length;
        EXPECT_EQ(PackSize(pack), c.result ? c.length : 10) << c.length;
        DestroyHPack(pack, 1);
    }
}

TEST(ConnectPack, SPacksUseOneBoundaryBothWays)
{
    std::vector<char> body(48791, 's');
    const struct
    {
        WORD n;
        bool small;
        bool refused;
    } cases[] = {{0, true, false},    {474, true, false},    {475, false, false},
                 {478, false, false}, {48790, false, false}, {48791, false, true}};
    for (const auto& c : cases)
    {
        const DWORD smallFree = g_SwitchHPackPool.GetFreeCount(1);
        char* pack = CreateSPack(body.data(), c.n, kWords, 1);
        if (c.refused)
        {
            EXPECT_EQ(pack, nullptr) << c.n;
            continue;
        }
        ASSERT_NE(pack, nullptr) << c.n;
        EXPECT_EQ(PackSize(pack), c.n + 10) << c.n;
        if (c.n)
        {
            EXPECT_EQ(pack[10 + c.n - 1], 's') << c.n;
        }
        EXPECT_EQ(g_SwitchHPackPool.GetFreeCount(1) != smallFree, c.small) << c.n;
        DestroySPack(pack, 1);
        EXPECT_EQ(g_SwitchHPackPool.GetFreeCount(1), smallFree) << c.n;
    }

    char* pack = CreateSPack(nullptr, 1000, nullptr, 0);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(std::vector<char>(pack + 10, pack + 1010), std::vector<char>(1000, 0x07));
    DestroySPack(pack, 0);
}

TEST(CommonPack, SmallBodiesAreCutAt478)
{
    std::vector<char> body(600, 'h');
    const struct
    {
        WORD n;
        WORD size;
    } cases[] = {{0, 10}, {478, 488}, {479, 488}, {0xFFFF, 488}};
    for (const auto& c : cases)
    {
        for (auto get : {GetMainCommonHPack, GetRecvCommonHPack})
        {
            HPACK_CLIENT_HEADER* h = get(body.data(), c.n, kWords);
            EXPECT_EQ(h->wPackSize, c.size) << c.n;
            EXPECT_EQ(h->wPara[0], 0x1234);
            if (c.n)
            {
                EXPECT_EQ(h->GetData()[h->GetDataSize() - 1], 'h') << c.n;
            }
        }
    }
    HPACK_CLIENT_HEADER* h = GetRecvCommonHPack(nullptr, 3, nullptr);
    EXPECT_EQ(PackHex(h, 13), "0d 00 00 00 00 00 00 00 00 00 07 07 07");
    EXPECT_EQ(GetMainCommonHPack(nullptr, 0, nullptr), GetMainCommonHPack(nullptr, 0, nullptr));
    EXPECT_NE(static_cast<void*>(GetMainCommonHPack(nullptr, 0, nullptr)),
              static_cast<void*>(GetRecvCommonHPack(nullptr, 0, nullptr)));
}

TEST(CommonPack, LargeBodiesAreCutTo48788)
{
    std::vector<char> body(48800, 'L');
    const struct
    {
        WORD n;
        WORD size;
    } cases[] = {{48789, 48799}, {48790, 48798}, {0xFFFF, 48798}};
    for (const auto& c : cases)
    {
        for (auto get : {GetMainCommonSPack, GetRecvCommonSPack})
        {
            SPACK_CLIENT_HEADER* s = get(body.data(), c.n, c.n == 0xFFFF ? nullptr : kWords);
            EXPECT_EQ(s->wPackSize, c.size) << c.n;
            EXPECT_EQ(s->GetData()[s->wPackSize - 11], 'L');
        }
    }
    // A null body: the receive pack fills 0x07, the main pack keeps what it held.
    GetMainCommonSPack(body.data(), 100, nullptr);
    SPACK_CLIENT_HEADER* m = GetMainCommonSPack(nullptr, 4, kWords);
    EXPECT_EQ(PackHex(m, 14), "0e 00 34 12 01 00 ff ff ff ff 4c 4c 4c 4c");
    SPACK_CLIENT_HEADER* r = GetRecvCommonSPack(nullptr, 4, nullptr);
    EXPECT_EQ(PackHex(r, 14), "0e 00 00 00 00 00 00 00 00 00 07 07 07 07");
}

TEST(CommonPack, OversizedBodiesAreReportedWithTheirLengths)
{
    kvtest::ErrorLogCapture capture;
    std::vector<char> body(48800, 'r');
    GetMainCommonSPack(body.data(), 48789, kWords);  // within the limit: no line
    GetMainCommonSPack(body.data(), 48790, kWords);
    GetRecvCommonSPack(body.data(), 50000, nullptr);
    GetMainCommonHPack(body.data(), 478, kWords);  // within the buffer: no line
    GetRecvCommonHPack(body.data(), 479, kWords);
    GetMainCommonHPack(body.data(), 600, nullptr);

    // The line column is the report's own source line; the rest is fixed.
    std::vector<std::string> entries = kvtest::ReportEntries(capture);
    for (std::string& e : entries)
    {
        const size_t bar = e.rfind('|');
        ASSERT_NE(bar, std::string::npos);
        EXPECT_EQ(e.find_first_not_of("0123456789", bar + 1), std::string::npos) << e;
        e.resize(bar);
    }
    EXPECT_THAT(entries, ::testing::ElementsAre(
                             "BadlyError： 消息长度(48790)超出打包允许的长度(48790):para[0] = 4660, para[1] = 1, "
                             "para[2] = 65535|0x0|4|connectpack_sharp",
                             "BadlyError： 消息长度(50000)超出打包允许的长度(48790)|0x0|4|connectpack_sharp",
                             "BadlyError： 消息长度(479)超出打包允许的长度(478):para[0] = 4660, para[1] = 1, "
                             "para[2] = 65535|0x0|4|connectpack_high",
                             "BadlyError： 消息长度(600)超出打包允许的长度(478)|0x0|4|connectpack_high"));
}
