#include "system/scene/SectionItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "scene_lib_bytes.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/system.h"

namespace
{
using maptest::LinkPart;
using maptest::LinkRecord;

bool LoadSection(SSectionItem& item, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            item.Load(ar);
                            return 0;
                        })
               .result == 0;
}

kvtest::Bytes& SectionUnitBytes(kvtest::Bytes& b, uint32_t scene, int32_t placed, float l, float bt, float w, float h)
{
    return b.u32(0).u32(scene).i32(placed).f32(l).f32(bt).f32(w).f32(h);
}

TEST(SectionItem, FileRoundTripAndOldVersions)
{
    SSectionItem item;
    ASSERT_EQ(item.AddScene(7), S_OK);
    ASSERT_EQ(item.AddScene(8), S_OK);
    item.GetSectionUnitByIndex(1)->bPlaced = 1;
    item.GetSectionUnitByIndex(1)->fLeft = 3.0f;
    item.SetCenter(DWORD{8}, 5.7f, -1.2f);
    item.SetNameID(44);
    item.SetExtraID(55);
    item.SetParentID(66);
    ASSERT_EQ(item.AddPointSection(12, 1.5f, 2.5f), S_OK);
    item.GetLabels().resize(1);
    const std::vector<uint8_t> bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            item.Store(ar);
            return 0;
        });
    kvtest::Bytes expected;
    expected.u32(5).u32(2).f32(0).f32(0).i32(1).i32(5).i32(-2);
    SectionUnitBytes(expected, 7, 0, 0, 0, 0, 0);
    SectionUnitBytes(expected, 8, 1, 3, 0, 0, 0);
    expected.u32(44).f32(0).f32(0).u32(66).u32(1).u32(0).u32(12).f32(1.5f).f32(2.5f).u32(55);
    expected.u32(1).u32(1).u32(0xFFFFFFFFu).u32(0).u32(0).u32(0xFFFFFFFFu).u32(0);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(expected));

    SSectionItem back;
    ASSERT_TRUE(LoadSection(back, bytes));
    EXPECT_EQ(back.GetCenterID(), 8u);
    EXPECT_EQ(back.GetCenterSceneLeftX(), 5.0f);
    EXPECT_EQ(back.GetCenterSceneBottomY(), -2.0f);
    EXPECT_EQ(back.GetChildPointUnitByID(12)->y, 2.5f);
    EXPECT_EQ(back.IsSubSection(), 1);
    EXPECT_EQ(back.GetExtraID(), 55u);
    EXPECT_EQ(back.GetLabels().size(), 1u);

    // Version 2: a name and the section corner, no parent, points or labels.
    kvtest::Bytes v2;
    v2.u32(2).u32(1).f32(10).f32(20).i32(-1).i32(0).i32(0);
    SectionUnitBytes(v2, 9, 1, 1, 2, 3, 4);
    v2.u32(77).f32(-4).f32(-5);
    ASSERT_TRUE(LoadSection(back, v2.vec()));
    EXPECT_EQ(back.GetNameID(), 77u);
    EXPECT_EQ(back.GetSectionLeft(), -4.0f);
    EXPECT_EQ(back.GetSectionWidth(), 10.0f);
    EXPECT_EQ(back.GetParentID(), 0xFFFFFFFFu);
    EXPECT_EQ(back.IsSubSection(), 0);
    EXPECT_EQ(back.GetPointChildCount(), 0u);
    EXPECT_EQ(back.GetExtraID(), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetCenterID(), 0xFFFFFFFFu);
}

TEST(SectionItem, HostileCountsFailTheLoadAndLeaveItEmpty)
{
    std::vector<kvtest::Bytes> files(3);
    files[0].u32(0).u32(0x40000000u).f32(0).f32(0).i32(-1).i32(0).i32(0);  // units past the bytes
    files[1].u32(3).u32(0).f32(0).f32(0).i32(-1).i32(0).i32(0).u32(1).f32(0).f32(0).u32(5).u32(90);
    files[2].u32(5).u32(0).f32(0).f32(0).i32(-1).i32(0).i32(0).u32(1).f32(0).f32(0).u32(5).u32(0).u32(3).u32(
        0xFFFFFFF0u);
    for (const kvtest::Bytes& b : files)
    {
        SSectionItem item;
        item.AddScene(1);
        EXPECT_FALSE(LoadSection(item, b.vec()));
        EXPECT_EQ(item.GetUnitCount(), 0u);
        item.OnInitFromFileInMemory(b.data(), static_cast<DWORD>(b.size()));
        EXPECT_EQ(item.IsLoaded(), 0);
    }
}

TEST(SectionItem, UnitsPointsAndConversions)
{
    SSectionItem item;
    ASSERT_EQ(item.AddScene(1), S_OK);
    SSectionUnit* first = item.GetSectionUnitByID(1);
    *first = SSectionUnit{1, 1, 10.0f, 20.0f, 8.0f, 8.0f};
    ASSERT_EQ(item.AddScene(1), E_FAIL);
    ASSERT_EQ(item.AddScene(2), S_OK);
    EXPECT_EQ(item.GetSectionUnitByID(1)->bPlaced, 0);  // adding resets every placement
    EXPECT_EQ(item.GetSectionUnitByID(1)->fLeft, 0.0f);
    *item.GetSectionUnitByIndex(0) = SSectionUnit{1, 1, 10.0f, 20.0f, 8.0f, 8.0f};
    *item.GetSectionUnitByIndex(1) = SSectionUnit{2, 0, 18.0f, 20.0f, 8.0f, 8.0f};

    float sx = 0, sy = 0, x = 0, z = 0;
    DWORD index = 99, scene = 99;
    EXPECT_EQ(item.GetSectionPosFromScene(DWORD{1}, 1.0f, 2.0f, sx, sy, index), 1);
    EXPECT_EQ(sx, 11.0f);
    EXPECT_EQ(sy, 22.0f);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(item.GetSectionPosFromScene(DWORD{2}, 1.0f, 2.0f, sx, sy, index), 0);  // not placed
    EXPECT_EQ(item.GetSectionPosFromScene(DWORD{1}, 1.0f, 2.0f, sx, sy), 0);         // unit 1 not placed
    struct Case
    {
        float sx, sy;
        int found;
        DWORD scene;
        float x, z;
    };
    const Case cases[] = {
        {18.0f, 28.0f, 1, 1, 8.0f, 8.0f},  // the right and top edges belong to the first unit
        {18.5f, 21.0f, 1, 2, 0.5f, 1.0f},  // unplaced units still convert back
        {9.9f, 21.0f, 0, 0, 0, 0},
        {26.1f, 21.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(item.GetScenePosFromSection(c.sx, c.sy, x, z, scene), c.found) << c.sx;
        if (!c.found) continue;
        EXPECT_EQ(scene, c.scene) << c.sx;
        EXPECT_EQ(x, c.x) << c.sx;
        EXPECT_EQ(z, c.z) << c.sx;
    }
    EXPECT_EQ(item.GetScenePosFromSection(0.0f, 0.0f, DWORD{1}, x, z), 1);
    EXPECT_EQ(x, -18.0f);
    EXPECT_EQ(item.GetScenePosFromSection(0.0f, 0.0f, DWORD{2}, x, z), 0);

    EXPECT_EQ(item.AddPointSection(5, 1, 1), S_OK);
    EXPECT_EQ(item.AddPointSection(5, 2, 2), 1);
    EXPECT_EQ(item.UpdatePointUnitByID(5, 3, 4), S_OK);
    EXPECT_EQ(item.GetChildPointUnit(0)->x, 3.0f);
    EXPECT_EQ(item.UpdatePointUnitByIndex(1, 0, 0), E_FAIL);
    EXPECT_EQ(item.RemovePointUnitByID(6), E_FAIL);
    EXPECT_EQ(item.RemovePointUnitByID(5), S_OK);
    for (DWORD i = 0; i < SSectionItem::kMaxPoints; ++i) ASSERT_EQ(item.AddPointSection(100 + i, 0, 0), S_OK);
    EXPECT_EQ(item.AddPointSection(999, 0, 0), E_FAIL);
    EXPECT_EQ(item.RemoveUnitByID(3), E_FAIL);
    EXPECT_EQ(item.RemoveUnitByID(1), S_OK);
    EXPECT_EQ(item.GetSectionUnitByIndex(0)->dwSceneID, 2u);
    EXPECT_EQ(item.SetCenter(DWORD{1}, 0, 0), 0);
}

// Scenes on maps of 2 blocks a side: A (1) links east to B (2) and west to D (4); C (3) has a
// map without links, E (5) a map whose header does not read, F (6) no map file.
class SectionLayout : public testing::Test
{
protected:
    void SetUp() override
    {
        plat::ResetMessageBoxes();
        const auto side2 = maptest::HeaderOfSide(2);
        root.WriteFile("maps/a.map",
                       maptest::MapFileBytes(
                           side2, {{MAP_FILE_PART_LINK, LinkPart({LinkRecord(1, 1, 0), LinkRecord(2, 0, 0)}).vec()}}));
        root.WriteFile("maps/b.map",
                       maptest::MapFileBytes(side2, {{MAP_FILE_PART_LINK, LinkPart({LinkRecord(7, 0, 0)}).vec()}}));
        root.WriteFile("maps/d.map",
                       maptest::MapFileBytes(side2, {{MAP_FILE_PART_LINK, LinkPart({LinkRecord(7, 1, 0)}).vec()}}));
        root.WriteFile("maps/c.map", maptest::MapFileBytes(side2, {}));
        root.WriteFile("maps/e.map", std::string(4, '\0'));
        const std::string idx = root.WriteFile(
            "Scene.idx", maptest::SceneIndex({
                             {1, "a",
                              maptest::SceneRecord("a.map", {{6, 7, 1, 0, 0},            // far map missing: skipped
                                                             {2, 0xFFFFFFFFu, 1, 1, 0},  // no remote pin: skipped
                                                             {2, 7, 1, 1, 0},
                                                             {4, 7, 2, 3, 0}})},
                             {2, "b", maptest::SceneRecord("b.map", {})},
                             {3, "c", maptest::SceneRecord("c.map", {})},
                             {4, "d", maptest::SceneRecord("d.map", {})},
                             {5, "e", maptest::SceneRecord("e.map", {})},
                             {6, "f", maptest::SceneRecord("f.map", {})},
                         }));
        ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
        folder = root.Path() + "/maps/";
    }
    void TearDown() override { plat::ResetMessageBoxes(); }
    static SSectionItem Of(std::initializer_list<DWORD> scenes)
    {
        SSectionItem item;
        for (DWORD s : scenes) item.AddScene(s);
        return item;
    }

    kvtest::TempDir root;
    CSceneLib lib;
    std::string folder;
};

TEST_F(SectionLayout, LinkedScenesLandBesideEachOtherAndTheCentreMoves)
{
    SSectionItem item = Of({1, 2});
    item.SetCenter(1, 100.0f, 50.0f);
    ASSERT_EQ(item.Calculate(&lib, folder.c_str()), 0);
    // A's pin 1 at (6, 2), B's pin 7 at (2, 2): east puts B's origin at (8, 0); the centre
    // (B) then moves to (100, 50).
    const SSectionUnit* a = item.GetSectionUnitByID(1);
    const SSectionUnit* b = item.GetSectionUnitByID(2);
    EXPECT_EQ(b->fLeft, 100.0f);
    EXPECT_EQ(b->fBottom, 50.0f);
    EXPECT_EQ(a->fLeft, 92.0f);
    EXPECT_EQ(a->fWidth, 8.0f);
    EXPECT_EQ(a->bPlaced, 1);
    EXPECT_EQ(item.GetSectionLeft(), 92.0f);
    EXPECT_EQ(item.GetSectionWidth(), 16.0f);
    EXPECT_EQ(item.GetSectionHeight(), 8.0f);

    // West to D: A's pin 2 at (2, 2), D's pin at (6, 2): D's origin (-8, 0); the corner moves
    // to (0, 0) and the centre follows A.
    SSectionItem auto3 = Of({1, 2, 4});
    auto3.SetCenter(0, 0.0f, 0.0f);
    ASSERT_EQ(auto3.CalculateAutoMakeCenter(&lib, folder.c_str()), 0);
    EXPECT_EQ(auto3.GetSectionUnitByID(4)->fLeft, 0.0f);
    EXPECT_EQ(auto3.GetSectionUnitByID(1)->fLeft, 8.0f);
    EXPECT_EQ(auto3.GetSectionUnitByID(2)->fLeft, 16.0f);
    EXPECT_EQ(auto3.GetCenterSceneLeftX(), 8.0f);
    EXPECT_EQ(auto3.GetSectionLeft(), -8.0f);
    EXPECT_EQ(auto3.GetSectionWidth(), 24.0f);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
}

TEST_F(SectionLayout, ResultCodesAndQuestions)
{
    SSectionItem empty;
    EXPECT_EQ(empty.Calculate(nullptr, folder.c_str()), 1);
    EXPECT_EQ(empty.Calculate(&lib, folder.c_str()), 2);
    SSectionItem apart = Of({1, 2, 3});
    EXPECT_EQ(apart.Calculate(&lib, folder.c_str()), 6);
    SSectionItem unknown = Of({77});
    EXPECT_EQ(unknown.Calculate(&lib, folder.c_str()), 4);
    SSectionItem missing = Of({6});
    EXPECT_EQ(missing.Calculate(&lib, folder.c_str()), 5);
    int count = 0;
    EXPECT_EQ(missing.SetPosInSection(1, 0, 0, &lib, folder.c_str(), count), 3);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());

    SSectionItem old = Of({5});
    EXPECT_EQ(old.Calculate(&lib, folder.c_str()), 5);
    ASSERT_EQ(plat::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(plat::MessageBoxCalls()[0].text,
              "您选的场景所用地图文件(" + folder + "e.map)版本太旧，不支持maplink信息格式，无法使用");

    plat::ResetMessageBoxes();
    SSectionItem noLinks = Of({3});
    plat::PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(noLinks.Calculate(&lib, folder.c_str()), 5);
    plat::PushMessageBoxAnswer(IDYES);
    EXPECT_EQ(noLinks.Calculate(&lib, folder.c_str()), 0);
    EXPECT_EQ(noLinks.GetSectionWidth(), 8.0f);
    ASSERT_EQ(plat::MessageBoxCalls().size(), 2u);
    EXPECT_EQ(plat::MessageBoxCalls()[1].text,
              "您选的场景所用地图文件(" + folder + "c.map)不包含maplink信息格式，您确定要继续么？");
    EXPECT_EQ(plat::MessageBoxCalls()[1].type & MB_YESNO, MB_YESNO);
}
}  // namespace
