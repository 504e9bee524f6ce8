#include "rules/services/PlayerSaveFileHeader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "rules/data/LevelLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"

using ::testing::HasSubstr;

namespace
{
std::vector<uint8_t> HeaderBytes(const SPlayerSaveFileHeader& header)
{
    return kvtest::Store(
        [&](CBXArchive& ar)
        {
            header.Write(ar);
            return 0;
        });
}

// Reads the bytes; false when the archive ran out. `used` is the bytes consumed.
bool ReadHeader(const std::vector<uint8_t>& bytes, SPlayerSaveFileHeader& out, int64_t* used = nullptr)
{
    const kvtest::SLoadResult loaded = kvtest::Load(bytes,
                                                    [&](CBXArchive& ar)
                                                    {
                                                        out.Read(ar);
                                                        return 0;
                                                    });
    if (used) *used = loaded.consumed;
    return loaded.result == 0;
}

template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// A header of an older version, written field by field as that version stored it.
constexpr double kPrestige1019 = 1019.25;
std::vector<uint8_t> OldHeader(uint32_t v)
{
    kvtest::Bytes w;
    w.u32(v);
    if (v >= 1022) w.i64(1234567);
    if (v >= 1004) w.i32(77), w.i32(88);
    w.u32(500), w.f32(1.5f), w.f32(2.5f);
    if (v >= 1002)
        for (uint32_t i = 0; i < 9; ++i) w.u32(i == 0 ? 10 : 100 + i);
    if (v >= 1003) w.u32(169);
    if (v >= 1002) w.i64(1500);
    if (v >= 1020) w.i64(500), w.i64(100);
    if (v >= 1005) w.f32(50.0f), w.f32(60.0f), w.f32(70.0f), w.f32(80.0f);
    if (v >= 1006) w.u32(500), w.f32(3.0f), w.f32(4.0f);
    if (v >= 1007) w.i32(175);
    if (v >= 1008) w.u32(136), w.i32(176);
    if (v >= 1009) w.u32(2), w.i32(177);
    if (v >= 1010) w.f32(7.0f), w.f32(8.0f);
    if (v >= 1011) w.i32(1), w.i32(50);
    if (v == 1012) w.i32(-99);
    if (v >= 1013) w.i64(13);
    if (v >= 1014)
        for (uint32_t i = 178; i <= 182; ++i) w.u32(i);
    if (v >= 1015) w.u32(0x15), w.u32(0x16);
    if (v >= 1016 && v <= 1018) w.f32(1016.5f);
    if (v >= 1019) w.raw(&kPrestige1019, sizeof(kPrestige1019));
    if (v >= 1017) w.i32(1017);
    if (v >= 1018) w.i32(-5), w.i32(186), w.i32(0);
    if (v >= 1023) w.u32(211);
    if (v >= 1024) w.u32(215);
    if (v >= 1025) w.u32(216);
    w.fill(0xEE, 128);
    return w.vec();
}

// An operator manager that loads the scenes given, and a linear experience curve.
class SaveHeader : public ::testing::Test
{
protected:
    SaveHeader()
    {
        std::copy(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp), saved.begin());
        for (int i = 0; i < KV_MAX_LEVEL; ++i) g_PlayerLevelExp[i] = 100 * int64_t{i};
        for (DWORD scene : {500u, 170u, 255u, 256u, 257u, 258u, 19u}) mng.LoadScene(scene);
    }
    ~SaveHeader() override { std::copy(saved.begin(), saved.end(), g_PlayerLevelExp); }

    std::array<int64_t, KV_MAX_LEVEL> saved{};
    CKVOperatorMng mng;
    kvtest::ErrorLogCapture capture;
};
}  // namespace

TEST_F(SaveHeader, WritesTheNewestVersionFieldByField)
{
    SPlayerSaveFileHeader h;
    h.tSaveTime = 0x0102030405060708;
    h.nUserID = 11;
    h.nGlobalID = 12;
    h.dwSceneID = 13;
    h.fX = 1.5f;
    h.dwLevel = 20;
    h.dwAttr169 = 169;
    h.n64Exp = 0x1111222233334444;
    h.fHP = 4.0f;
    h.dwBackSceneID = 14;
    h.dwNation = 2;
    h.n64DebtExp = 55;
    h.dwAttr178to182[4] = 182;
    h.dPrestige = -2.5;
    h.nStimulationBurstTime = 186;
    h.dwProfessionLevel = 211;
    h.dwAttr215 = 215;
    h.dwAttr216 = 216;
    const std::vector<uint8_t> bytes = HeaderBytes(h);
    ASSERT_EQ(bytes.size(), SPlayerSaveFileHeader::STORED_SIZE);
    EXPECT_EQ(At<uint32_t>(bytes, 0), 1025u);
    EXPECT_EQ(At<int64_t>(bytes, 4), 0x0102030405060708);
    EXPECT_EQ(At<int32_t>(bytes, 12), 11);
    EXPECT_EQ(At<int32_t>(bytes, 16), 12);
    EXPECT_EQ(At<uint32_t>(bytes, 20), 13u);
    EXPECT_EQ(At<float>(bytes, 24), 1.5f);
    EXPECT_EQ(At<uint32_t>(bytes, 32), 20u);
    EXPECT_EQ(At<uint32_t>(bytes, 68), 169u);
    EXPECT_EQ(At<int64_t>(bytes, 72), 0x1111222233334444);
    EXPECT_EQ(At<float>(bytes, 96), 4.0f);
    EXPECT_EQ(At<uint32_t>(bytes, 112), 14u);
    EXPECT_EQ(At<uint32_t>(bytes, 136), 2u);
    EXPECT_EQ(At<int64_t>(bytes, 160), 55);
    EXPECT_EQ(At<uint32_t>(bytes, 184), 182u);
    EXPECT_EQ(At<double>(bytes, 196), -2.5);
    EXPECT_EQ(At<int32_t>(bytes, 212), 186);
    EXPECT_EQ(At<uint32_t>(bytes, 220), 211u);
    EXPECT_EQ(At<uint32_t>(bytes, 224), 215u);
    EXPECT_EQ(At<uint32_t>(bytes, 228), 216u);
    EXPECT_TRUE(std::all_of(bytes.begin() + 232, bytes.end(), [](uint8_t b) { return b == 0; }));

    SPlayerSaveFileHeader back;
    ASSERT_TRUE(ReadHeader(bytes, back));
    EXPECT_EQ(back.n64DebtExp, 55);
    EXPECT_EQ(back.dPrestige, -2.5);
    EXPECT_EQ(back.dwAttr216, 216u);
}

TEST_F(SaveHeader, EveryVersionReadsItsFieldsAndKeepsTheRestAtConstruction)
{
    for (uint32_t v = 1002; v <= 1025; ++v)
    {
        SCOPED_TRACE(v);
        const std::vector<uint8_t> bytes = OldHeader(v);
        SPlayerSaveFileHeader h;
        int64_t used = 0;
        ASSERT_TRUE(ReadHeader(bytes, h, &used));
        EXPECT_EQ(used, static_cast<int64_t>(bytes.size()));
        EXPECT_EQ(h.dwSceneID, 500u);
        EXPECT_EQ(h.nUserID, v >= 1004 ? 77 : -1);
        EXPECT_EQ(h.tSaveTime == 1234567, v >= 1022);
        EXPECT_EQ(h.dwAttr169, v >= 1003 ? 169u : 0u);
        EXPECT_EQ(h.dwBackSceneID, v >= 1006 ? 500u : 0xFFFFFFFFu);
        EXPECT_EQ(h.dwNation, v >= 1009 ? 2u : 0xFFFFFFFFu);
        EXPECT_EQ(h.nAttr50, v >= 1011 ? 50 : 0);
        EXPECT_EQ(h.n64DebtExp, v >= 1013 ? 13 : 0);
        EXPECT_EQ(h.dPrestige, v >= 1019 ? 1019.25 : v >= 1016 ? 1016.5 : 0.0);
        EXPECT_EQ(h.nSinValue, v >= 1018 ? -5 : 0);
        EXPECT_EQ(h.dwProfessionLevel, v >= 1023 ? 211u : 0u);
        EXPECT_EQ(h.dwAttr216, v >= 1025 ? 216u : 0u);
        EXPECT_EQ(h.IsSamePlayer(1, 2), v < 1004);
        EXPECT_EQ(h.IsSamePlayer(77, 88), true);
    }
}

TEST_F(SaveHeader, SceneRepairsRunInOrder)
{
    const struct
    {
        uint32_t scene;
        uint32_t expected;
        float x, y;
    } cases[] = {{500, 500, 1.5f, 2.5f},    {42, 19, 60.0f, 60.0f},   {170, 19, 60.0f, 60.0f},
                 {255, 254, 130.0f, 2.0f},  {256, 254, 130.0f, 2.0f}, {257, 256, 254.0f, 510.0f},
                 {258, 256, 254.0f, 510.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scene);
        std::vector<uint8_t> bytes = OldHeader(1025);
        std::memcpy(bytes.data() + 20, &c.scene, 4);
        SPlayerSaveFileHeader h;
        ASSERT_TRUE(ReadHeader(bytes, h));
        EXPECT_EQ(h.dwSceneID, c.expected);
        EXPECT_EQ(h.fX, c.x);
        EXPECT_EQ(h.fY, c.y);
    }
}

TEST_F(SaveHeader, ExperienceFollowsAChangedLevelTable)
{
    // Level 10 spans 1000 (base) to 1100 here: width 100.
    const int64_t base = KVD_GetExpByLevel(10);
    const int64_t width = KVD_GetExpByLevel(11) - base;
    ASSERT_GT(width, 0);
    const struct
    {
        uint32_t version;
        int64_t exp, within, storedWidth;
        int64_t expected;
    } cases[] = {
        {1019, base - 7, 0, 0, base},                            // below the level: raised
        {1019, base + 30, 0, 0, base + 30},                      // kept
        {1025, base + 40, 40, width, base + 40},                 // table unchanged
        {1025, 999999, width / 4, width / 2, base + width / 2},  // half of a narrower level
        {1025, 999999, 0, width * 2, base},                      // at the level base
        {1025, 999999, width * 3, width, base + width * 3},      // outside: base + within
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        std::vector<uint8_t> bytes = OldHeader(c.version);
        const size_t exp = c.version >= 1022 ? 72 : 64;
        std::memcpy(bytes.data() + exp - 40, "\x0a\x00\x00\x00", 4);  // level 10
        std::memcpy(bytes.data() + exp, &c.exp, 8);
        if (c.version >= 1020)
        {
            std::memcpy(bytes.data() + exp + 8, &c.within, 8);
            std::memcpy(bytes.data() + exp + 16, &c.storedWidth, 8);
        }
        const size_t before = capture.Texts().size();
        SPlayerSaveFileHeader h;
        ASSERT_TRUE(ReadHeader(bytes, h));
        EXPECT_EQ(h.n64Exp, c.expected);
        const std::vector<std::string> texts = capture.Texts();
        EXPECT_EQ(texts.size() > before, c.expected != c.exp);
        if (texts.size() > before)
        {
            EXPECT_THAT(texts.back(), HasSubstr("角色经验值被更新"));
        }
    }
}

TEST_F(SaveHeader, Attr200IsForcedToZeroOrOne)
{
    for (int32_t value : {0, 1, 2, -1})
    {
        std::vector<uint8_t> bytes = OldHeader(1025);
        std::memcpy(bytes.data() + 152, &value, 4);
        SPlayerSaveFileHeader h;
        ASSERT_TRUE(ReadHeader(bytes, h));
        EXPECT_EQ(h.nAttr200, value == 1 ? 1 : 0);
    }
}

TEST_F(SaveHeader, EveryPrefixIsAShortRead)
{
    const std::vector<uint8_t> bytes = OldHeader(1025);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        SPlayerSaveFileHeader h;
        EXPECT_FALSE(ReadHeader(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), h)) << n;
    }
}
