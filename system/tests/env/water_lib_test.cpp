#include "system/env/WaterLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
std::string WaterIntroBytes(const std::string& text)
{
    std::string s = text;
    s.resize(SWaterLibItem::kIntroSize, '\0');
    return s;
}

// A record of the version with distinct values in every field it carries.
kvtest::Bytes WaterRecord(uint32_t version, uint32_t count = 2)
{
    kvtest::Bytes b;
    b.u32(version);
    if (version < 1003) b.u8(0xEE);
    if (version >= 1005) b.f32(1).f32(2).f32(3).f32(4).f32(5).f32(6);
    if (version >= 1006) b.f32(24.0f);
    b.u32(0x80406020u).f32(3.5f);
    if (version >= 1002) b.i32(1).i32(1);
    b.str(WaterIntroBytes("lake"));
    if (version >= 1006)
    {
        b.i32(1).u32(count);
        for (uint32_t i = 0; i < count; ++i) b.u32(100 + i).u32(200 + i);
        return b;
    }
    for (uint32_t i = 0; i < 15; ++i) b.u32(100 + i);
    if (version >= 1004)
    {
        b.i32(1);
        for (uint32_t i = 0; i < 15; ++i) b.u32(200 + i);
    }
    return b;
}

void ReadWater(SWaterLibItem& item, const kvtest::Bytes& b)
{
    item.OnInitFromFileInMemory(b.data(), static_cast<DWORD>(b.size()));
}

TEST(WaterLibItem, ReadsEveryVersionFieldByField)
{
    for (uint32_t version = 1001; version <= 1006; ++version)
    {
        SCOPED_TRACE(version);
        SWaterLibItem item;
        ReadWater(item, WaterRecord(version));
        ASSERT_EQ(item.IsLoaded(), 1);
        EXPECT_EQ(item.GetWaterColor(), 0x80406020u);
        EXPECT_EQ(item.GetWaterVisibleAltitude(), 3.5f);
        EXPECT_STREQ(item.GetWaterIntro(), "lake");
        EXPECT_EQ(item.IsWaterWave(), version >= 1002 ? 1 : 0);
        EXPECT_EQ(item.IsWaterTransparent(), version >= 1002 ? 1 : 0);
        EXPECT_EQ(item.IsWaterReflection(), version >= 1004 ? 1 : 0);
        EXPECT_EQ(item.GetWavePara()->m_fPara[0], version >= 1005 ? 1.0f : 12.0f);
        EXPECT_EQ(item.GetWavePara()->m_fPara[5], version >= 1005 ? 6.0f : 0.15f);
        EXPECT_EQ(item.GetAniFps(), version >= 1006 ? 24.0f : 16.667f);
        const DWORD count = version >= 1006 ? 2 : 15;
        ASSERT_EQ(item.GetNumWaterTexs(), count);
        EXPECT_EQ(item.GetWaterTextureByIndex(count - 1), 100 + count - 1);
        EXPECT_EQ(item.GetWaterReflectionTexID(count - 1), version >= 1004 ? 200 + count - 1 : 0xFFFFFFFFu);
        EXPECT_EQ(item.GetWaterTextureByIndex(count), 0xFFFFFFFFu);
    }
}

TEST(WaterLibItem, OldRecordsKeepReflectionsTheyDoNotCarry)
{
    SWaterLibItem item;
    ReadWater(item, WaterRecord(1004));
    ReadWater(item, WaterRecord(1003));
    EXPECT_EQ(item.GetNumWaterTexs(), 15u);
    EXPECT_EQ(item.GetWaterReflectionTexID(3), 203u);
    EXPECT_EQ(item.IsWaterReflection(), 0);

    SWaterLibItem empty;
    ReadWater(empty, WaterRecord(1006, 0));
    EXPECT_EQ(empty.IsLoaded(), 1);
    EXPECT_EQ(empty.GetNumWaterTexs(), 0u);
    EXPECT_EQ(empty.GetWaterTextureByIndex(0), 0xFFFFFFFFu);
}

TEST(WaterLibItem, HostileRecordsReadNothingBeyondTheirBytes)
{
    // A count far past the data, a record cut inside the pairs, one cut in the description.
    const kvtest::Bytes huge = WaterRecord(1006, 0);
    std::vector<uint8_t> hugeCount = huge.vec();
    const uint32_t big = 0xFFFFFFF0u;
    std::memcpy(hugeCount.data() + hugeCount.size() - 4, &big, 4);
    const std::vector<uint8_t> whole = WaterRecord(1006, 3).vec();
    const std::vector<std::vector<uint8_t>> cases = {
        hugeCount,
        std::vector<uint8_t>(whole.begin(), whole.end() - 5),
        std::vector<uint8_t>(whole.begin(), whole.begin() + 100),
        std::vector<uint8_t>(whole.begin(), whole.begin() + 2),
    };
    for (const auto& bytes : cases)
    {
        SWaterLibItem item;
        item.SetWaterTexture(4, 7);
        item.OnInitFromFileInMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
        EXPECT_EQ(item.IsLoaded(), 0) << bytes.size();
        EXPECT_EQ(item.GetNumWaterTexs(), 0u);  // cleared
        EXPECT_STREQ(item.GetWaterIntro(), "未知水类型");
    }

    // A description without a zero byte ends inside the field.
    kvtest::Bytes noZero;
    noZero.u32(1006).f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).f32(16).u32(1).f32(1).i32(0).i32(0);
    noZero.fill('w', SWaterLibItem::kIntroSize).i32(0).u32(0);
    SWaterLibItem item;
    ReadWater(item, noZero);
    EXPECT_EQ(item.IsLoaded(), 1);
    EXPECT_EQ(std::strlen(item.GetWaterIntro()), static_cast<size_t>(SWaterLibItem::kIntroSize - 1));

    // Nothing happens for no data.
    SWaterLibItem none;
    none.OnInitFromFileInMemory(nullptr, 10);
    none.OnInitFromFileInMemory(noZero.data(), 0);
    EXPECT_EQ(none.IsLoaded(), 0);
}

TEST(WaterLibItem, AccessorsGrowTheListAndBoundTheSpeed)
{
    SWaterLibItem item;
    EXPECT_EQ(item.GetAniFps(), 16.0f);
    for (const auto& [in, out] : {std::pair{0.0f, 0.001f}, std::pair{-5.0f, 0.001f}, std::pair{30.0f, 30.0f}})
    {
        item.SetAniFps(in);
        EXPECT_EQ(item.GetAniFps(), out) << in;
    }
    item.SetWaterReflectionTex(2, 9);
    EXPECT_EQ(item.GetNumWaterTexs(), 3u);
    EXPECT_EQ(item.GetWaterTextureByIndex(2), 0xFFFFFFFFu);
    EXPECT_EQ(item.GetWaterReflectionTexID(2), 9u);
    item.SetNumWaterTexs(1);
    EXPECT_EQ(item.GetWaterReflectionTexID(2), 0xFFFFFFFFu);
    const std::string longText(700, 'x');
    item.SetWaterIntor(longText.c_str());
    EXPECT_EQ(std::strlen(item.GetWaterIntro()), 519u);
}

TEST(WaterLibItem, SaveWritesTheNewestRecordOverAnExistingFile)
{
    kvtest::TempDir dir;
    SWaterLibItem item;
    ReadWater(item, WaterRecord(1004));
    // A longer old file: its tail must go.
    const std::string path = dir.WriteFile("lake.wat", std::string(2000, 'z'));
    EXPECT_EQ(item.Save(path.c_str()), 1);
    kvtest::Bytes expected;
    expected.u32(1006).f32(12).f32(13).f32(1).f32(2).f32(0.2f).f32(0.15f).f32(16.667f);
    expected.u32(0x80406020u).f32(3.5f).i32(1).i32(1).str(WaterIntroBytes("lake")).i32(1).u32(15);
    for (uint32_t i = 0; i < 15; ++i) expected.u32(100 + i).u32(200 + i);
    const std::string written = dir.ReadFile("lake.wat");
    EXPECT_EQ(kvtest::Hex(written.data(), written.size()), kvtest::Hex(expected));

    SWaterLibItem back;
    back.OnInitFromFileInMemory(written.data(), static_cast<DWORD>(written.size()));
    EXPECT_EQ(back.GetNumWaterTexs(), 15u);
    EXPECT_EQ(back.GetWaterReflectionTexID(14), 214u);

    // OnUpdateToFile saves to the folder followed by the item's name.
    std::strcpy(item.m_szFileName, "lake.wat");
    item.SetWaterColor(0x01020304u);
    item.OnUpdateToFile((dir.Path() + "/").c_str());
    EXPECT_EQ(dir.ReadFile("lake.wat").substr(32, 4), std::string("\x04\x03\x02\x01", 4));
}

// The run log's folder is fixed by its first line in a process: the check runs in a fresh one.
TEST(WaterLibItem, SaveToAMissingFileIsLogged)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kvtest::ErrorLogCapture capture;
            const SWaterLibItem item;
            const std::string path = capture.Dir().File("none.wat");
            const bool ok = item.Save(path.c_str()) == E_FAIL && !capture.Dir().Exists("none.wat") &&
                            capture.Dir().ReadFile("log/Run.log") == "Error: Cannot find water file '" + path + "'!\n";
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WaterLib, ItemsByIdAndIndexFromTheIndexFile)
{
    kvtest::TempDir dir;
    const std::string idx = dir.File("water.idx");
    {
        CIndexLib maker;
        ASSERT_EQ(maker.Create(idx.c_str(), "", 1), S_OK);
        const kvtest::Bytes rec = WaterRecord(1006);
        const std::string file = dir.WriteFile("river.wat", std::string(rec.vec().begin(), rec.vec().end()));
        DWORD id = 0;
        ASSERT_EQ(maker.Import(file.c_str(), &id, 7), S_OK);
    }
    CWaterLib lib;
    EXPECT_EQ(CWaterLib::m_pWaterLib, &lib);
    EXPECT_EQ(lib.GetWaterItemByIndex(0), nullptr);  // not loaded
    {
        CWaterLib second;
        EXPECT_EQ(CWaterLib::m_pWaterLib, &lib);
    }
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 1, 1, 1), S_OK);
    SWaterLibItem* item = lib.GetWaterItem(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetNumWaterTexs(), 2u);
    EXPECT_EQ(lib.GetWaterItemByIndex(0), item);
    EXPECT_EQ(lib.GetWaterItemByIndex(1), nullptr);
    EXPECT_EQ(lib.GetWaterItemByIndex(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(lib.GetWaterItem(8), nullptr);
}

TEST(WaterLib, RegistrationEndsWithTheLibrary)
{
    {
        CWaterLib lib;
        EXPECT_EQ(CWaterLib::m_pWaterLib, &lib);
    }
    EXPECT_EQ(CWaterLib::m_pWaterLib, nullptr);
}
}  // namespace
