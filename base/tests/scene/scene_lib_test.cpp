#include "base/scene/SceneLib.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace
{
std::string SceneLibRecord(const std::string& map, const std::string& kvIndex, int country)
{
    kvtest::Bytes b;
    b.u32(5).i32(static_cast<int32_t>(map.size())).str(map).u32(0);
    b.i32(static_cast<int32_t>(kvIndex.size())).str(kvIndex).u32(1).i32(country).i32(0).u32(0);
    return std::string(b.vec().begin(), b.vec().end());
}

// A stream index library ("BXIL", version 1) holding the records as items.
std::string IndexFile(const std::vector<std::tuple<uint32_t, std::string, std::string>>& items)
{
    kvtest::Bytes b;
    b.str("BXIL").u32(1).u32(1).u32(20000).u32(5).str("Scene").u32(static_cast<uint32_t>(items.size()));
    for (const auto& [id, name, data] : items)
        b.u32(id).u32(static_cast<uint32_t>(name.size())).str(name).u32(static_cast<uint32_t>(data.size())).str(data);
    return std::string(b.vec().begin(), b.vec().end());
}

class SceneLib : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path = dir.WriteFile("Scene.idx", IndexFile({
                                                                {1000, "s1000", SceneLibRecord("c.map", "R1", 2)},
                                                                {3, "s3", SceneLibRecord("a.map", "R1", 1)},
                                                                {17, "s17", SceneLibRecord("b.map", "R2", 0)},
                                                                {500, "s500", SceneLibRecord("d.map", "", -1)},
                                                                {9, "bad", "\x05\x00\x00"},
                                                            }));
        ASSERT_EQ(lib.Load(path.c_str(), 1, 0, 1, 1), S_OK);
    }

    kvtest::ErrorLogCapture capture;  // open while the library loads
    kvtest::TempDir dir;
    CSceneLib lib;
};

// The refused record "bad" (scene 9) reported while the library loaded.
const char* const kBadRecordReport = "Error： 场景记录数据错误;场景ID<9>|0x0|4|SceneAttrib|";
}  // namespace

TEST_F(SceneLib, SceneCopiesNameTheirOriginal)
{
    const std::pair<DWORD, DWORD> cases[] = {
        {3, 3},
        {25003, 3},
        {5003, 3},
        {30017, 17},
        {10500, 500},
        {1500, 500},
        {11000, 1000},
        {1000, 1000},
        {17, 17},
        {20000, CIndexLib::NONE},
        {10000, CIndexLib::NONE},
        {12345, CIndexLib::NONE},
    };
    for (const auto& [id, expected] : cases)
    {
        const SSceneAttrib* a = lib.GetSceneAttrib(id);
        EXPECT_EQ(a ? a->GetID() : CIndexLib::NONE, expected) << id;
    }
    const std::pair<DWORD, DWORD> arithmetic[] = {{10000, 0},  {20000, 0}, {10001, 1},
                                                  {9999, 999}, {2000, 0},  {0xFFFFFFFFu, 295}};
    for (const auto& [id, expected] : arithmetic) EXPECT_EQ(CSceneLib::NormalizeSceneID(id), expected) << id;

    EXPECT_STREQ(lib.GetMapFileName(25003), "a.map");
    EXPECT_STREQ(lib.GetMapFileName(4), "");
    EXPECT_STREQ(lib.GetKvIndex(17), "R2");
    EXPECT_STREQ(lib.GetKvIndex(4), "");
    EXPECT_EQ(IsSceneIDValid(&lib, 3), 1u);
    EXPECT_EQ(IsSceneIDValid(&lib, 25003), 0u);  // not normalised
    EXPECT_EQ(IsSceneIDValid(nullptr, 3), 0u);
    EXPECT_EQ(lib.GetSceneAttribByIndex(1)->GetID(), 3u);
    EXPECT_EQ(lib.GetSceneAttribByIndex(5), nullptr);
}

TEST_F(SceneLib, BadRecordStaysUnread)
{
    const SSceneAttrib* bad = lib.GetSceneAttrib(9);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->IsLoaded(), 0);
    EXPECT_STREQ(bad->GetMapFileName(), "");
    EXPECT_EQ(lib.GetSceneAttrib(3)->IsLoaded(), 1);

    const auto reports = kvtest::ReportEntries(capture);
    ASSERT_THAT(reports, ElementsAre(StartsWith(kBadRecordReport)));
    EXPECT_THAT(reports[0].substr(std::string(kBadRecordReport).size()), MatchesRegex("[1-9][0-9]*"));
}

TEST_F(SceneLib, RoomIndexLookupsGiveTheFirstRecordInLibraryOrder)
{
    for (int mapped = 0; mapped < 2; ++mapped)
    {
        SCOPED_TRACE(mapped ? "through the map" : "by scan");
        if (mapped) lib.InitKvIndexMap();
        EXPECT_EQ(lib.GetSceneIDByKvIndex("R1"), 1000u);
        EXPECT_EQ(lib.GetSceneIDByKvIndex("R2"), 17u);
        EXPECT_EQ(lib.GetSceneIDByKvIndex("r2"), 0xFFFFFFFFu);  // case-sensitive
        EXPECT_EQ(lib.GetSceneIDByKvIndex(""), 0xFFFFFFFFu);
        EXPECT_EQ(lib.GetSceneIDByKvIndex(nullptr), 0xFFFFFFFFu);
        EXPECT_EQ(GetSceneIDByKvRoomIndex(&lib, "R2"), 17u);
        EXPECT_EQ(GetSceneIDByKvRoomIndex(nullptr, "R2"), 0xFFFFFFFFu);
        EXPECT_EQ(GetDefaultCountryIDByKvRoomIndex(&lib, "R1"), 2);
        EXPECT_EQ(GetDefaultCountryIDByKvRoomIndex(&lib, "none"), -1);
    }
    // Removing the first "R1" record changes the library: the map is not left pointing at it.
    ASSERT_EQ(lib.Remove(1000, 0), S_OK);
    EXPECT_EQ(lib.GetSceneIDByKvIndex("R1"), 3u);
    lib.InitKvIndexMap();
    EXPECT_EQ(lib.GetSceneIDByKvIndex("R1"), 3u);
    ASSERT_EQ(lib.Reload(), S_OK);
    EXPECT_EQ(lib.GetSceneIDByKvIndex("R2"), 17u);
}

TEST_F(SceneLib, RoomIndexBySceneID)
{
    // Scenes without a record or without a room index answer an empty text with a warning
    // that names the scene as asked.
    EXPECT_STREQ(GetKvRoomIndexBySceneID(&lib, 3), "R1");
    EXPECT_STREQ(GetKvRoomIndexBySceneID(&lib, 30017), "R2");
    EXPECT_STREQ(GetKvRoomIndexBySceneID(&lib, 4), "");
    EXPECT_STREQ(GetKvRoomIndexBySceneID(&lib, 30500), "");
    EXPECT_STREQ(GetKvRoomIndexBySceneID(nullptr, 3), "");
    EXPECT_THAT(kvtest::ReportEntries(capture),
                ElementsAre(StartsWith(kBadRecordReport),
                            "Warning： 场景库指针为空，可能不是有效的场景ID;场景ID<4>|0x2|2|SceneLib|715",
                            "Warning： 场景库 Korvath 里的索引字符串 为空;场景ID<30500>|0x2|2|SceneLib|720",
                            "Warning： 场景库指针为空，可能不是有效的场景ID;场景ID<3>|0x2|2|SceneLib|715"));
}
