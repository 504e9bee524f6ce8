#include "system/scene/map/MapLink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/scene/SceneLib.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/tests/scene/map/map_file_bytes.h"
#include "system/tests/scene/scene_lib_bytes.h"
#include "testing/base/carchive_bytes.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/system.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using maptest::LinkPart;
using maptest::LinkRecord;
using maptest::SceneIndex;
using maptest::SceneRecord;

// Loads the link part over the utility library's archive; false after a short read.
bool LoadLinks(CMapLinkMng& mng, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

TEST(MapLinkRecord, StoresVersion2OverBothArchives)
{
    CMapLinkMng mng;
    SMapLinkInfo* link = mng.CreateLinkInfo();
    link->m_nX = 3;
    link->m_nZ = -4;
    link->m_bDirEnable[1] = 0;
    link->AddMutiLinkPos(3, 4);
    link->AddMutiLinkPos(5, 6);
    const kvtest::Bytes expected = LinkPart({LinkRecord(0, 3, -4, {{3, 4}, {5, 6}})});
    const std::vector<uint8_t> bx = kvtest::Store(
        [&](CBXArchive& ar)
        {
            mng.Serialize(ar);
            return 0;
        });
    EXPECT_EQ(kvtest::Hex(bx), kvtest::Hex(expected));
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { mng.Serialize(ar); })),
              kvtest::Hex(expected));
}

TEST(MapLinkRecord, ReadsEveryVersionOverBothArchives)
{
    kvtest::Bytes v0;
    v0.u32(0).u32(0xAAAA).u32(0xBBBB).u32(7).i32(1).i32(2).i32(0);
    kvtest::Bytes v1;
    v1.u32(1).u32(8).i32(3).i32(4).i32(1).i32(0).i32(1).i32(1);
    const kvtest::Bytes v2 = LinkRecord(9, 5, 6, {{5, 6}, {7, 9}});
    const std::vector<uint8_t> part = LinkPart({v0, v1, v2}).vec();
    kvtest::TempDir dir;
    for (int archive = 0; archive < 2; ++archive)
    {
        SCOPED_TRACE(archive);
        CMapLinkMng mng;
        mng.CreateLinkInfo();  // emptied by the load
        if (archive == 0)
            ASSERT_TRUE(LoadLinks(mng, part));
        else
            ASSERT_TRUE(kvtest::LoadOverCArchive(dir, part, [&](CArchive& ar) { mng.Serialize(ar); }));
        ASSERT_EQ(mng.GetNumLinks(), 3u);
        SMapLinkInfo* a = mng.FirstLink();
        EXPECT_EQ(a->m_dwLocalPinID, 7u);
        EXPECT_EQ(a->m_nZ, 2);
        EXPECT_EQ(a->IsLinkEnable(), 1);
        SMapLinkInfo* b = mng.NextLink();
        EXPECT_EQ(b->m_dwLocalPinID, 8u);
        EXPECT_EQ(b->IsLinkDirEnable(1), 0);
        EXPECT_EQ(b->IsLinkEnable(), 0);
        EXPECT_EQ(b->IsLinkDirEnable(7), 1);
        EXPECT_EQ(b->IsMutiLink(), 0);
        SMapLinkInfo* c = mng.NextLink();
        EXPECT_EQ(c->GetMutiLinkCount(), 2u);
        EXPECT_EQ(c->GetMutiLinkPosY(1), 9);
        EXPECT_EQ(c->GetMutiLinkPosX(2), -1);
        EXPECT_EQ(c->GetMutiLinkPos(-1), nullptr);
        EXPECT_FLOAT_EQ(c->GetLocalX(), 22.0f);
        EXPECT_EQ(mng.NextLink(), nullptr);
        EXPECT_EQ(mng.NextLink(), nullptr);
    }
}

TEST(MapLinkRecord, ShortPartsAndOversizedCountsEmptyTheManager)
{
    const std::vector<uint8_t> good = LinkPart({LinkRecord(1, 2, 3, {{2, 3}})}).vec();
    kvtest::TempDir dir;
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        CMapLinkMng mng;
        mng.CreateLinkInfo();
        const std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(LoadLinks(mng, part)) << cut;
        EXPECT_EQ(mng.GetNumLinks(), 0u);
        EXPECT_FALSE(kvtest::LoadOverCArchive(dir, part, [&](CArchive& ar) { mng.Serialize(ar); })) << cut;
        EXPECT_EQ(mng.GetNumLinks(), 0u);
        ASSERT_TRUE(LoadLinks(mng, good));  // reusable
        EXPECT_EQ(mng.GetNumLinks(), 1u);
    }
    std::vector<uint8_t> huge = good;
    huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x0F;
    CMapLinkMng mng;
    EXPECT_FALSE(LoadLinks(mng, huge));
    EXPECT_FALSE(kvtest::LoadOverCArchive(dir, huge, [&](CArchive& ar) { mng.Serialize(ar); }));
    std::vector<uint8_t> hugePositions = good;
    hugePositions[8 + 32] = 0xFF, hugePositions[8 + 35] = 0x7F;
    EXPECT_FALSE(LoadLinks(mng, hugePositions));
    EXPECT_EQ(mng.GetNumLinks(), 0u);
}

TEST(MapLinkMng, CreatesWithTheSmallestFreePinAndDestroysOnlyItsOwn)
{
    CMapLinkMng mng;
    EXPECT_EQ(mng.CreateLinkInfo()->m_dwLocalPinID, 0u);
    SMapLinkInfo* one = mng.CreateLinkInfo();
    SMapLinkInfo* two = mng.CreateLinkInfo();
    mng.CreateLinkInfo();
    EXPECT_EQ(two->m_dwLocalPinID, 2u);
    mng.DestoryLinkInfo(two);
    EXPECT_EQ(mng.CreateLinkInfo()->m_dwLocalPinID, 2u);
    one->m_dwLocalPinID = 7;
    EXPECT_EQ(mng.CreateLinkInfo()->m_dwLocalPinID, 1u);
    CMapLinkMng other;
    SMapLinkInfo* stranger = other.CreateLinkInfo();
    mng.DestoryLinkInfo(stranger);
    mng.DestoryLinkInfo(nullptr);
    EXPECT_EQ(mng.GetNumLinks(), 5u);
    EXPECT_EQ(other.GetNumLinks(), 1u);
    // Destroying the link the cursor would hand out next moves the cursor on.
    SMapLinkInfo* first = mng.FirstLink();
    SMapLinkInfo* next = mng.NextLink();
    mng.DestoryLinkInfo(mng.FindContextLinkByLocalPin(3));
    EXPECT_NE(first, next);
    EXPECT_EQ(mng.NextLink()->m_dwLocalPinID, 2u);
    mng.DestoryAllLinkInfo();
    EXPECT_EQ(mng.FirstLink(), nullptr);
}

TEST(MapLinkMng, FindsByLocalPositionAndPin)
{
    CMapLinkMng mng;
    SMapLinkInfo* single = mng.CreateLinkInfo();
    single->m_nX = 4;
    single->m_nZ = 5;
    SMapLinkInfo* multi = mng.CreateLinkInfo();
    multi->m_nX = 10;
    multi->m_nZ = 10;
    multi->AddMutiLinkPos(10, 10);
    multi->AddMutiLinkPos(11, 12);
    multi->AddMutiLinkPos(12, 13);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(4, 5), single);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(4, 6), nullptr);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(10, 10), multi);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(12, 13), multi);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(11, 11), multi);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(13, 12), nullptr);
    EXPECT_EQ(mng.FindContextLinkByLocalPos(10, 14), nullptr);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(1), multi);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(2), nullptr);
    EXPECT_EQ(mng.FindContextLinkByCheckPos(18.0f, 22.0f), nullptr);  // nothing valid yet
}

TEST(MapLinkInfoEx, ContextRectangleOfDirectLinksAndPortals)
{
    struct Case
    {
        int32_t dir;
        VANTORRECT2 rect;  // left, top, right, bottom
    };
    // Pin at block (15, 7) here, far pin at (3, 4), far map 64 units a side.
    const Case cases[] = {
        {0, {48.0f, 80.0f, 112.0f, 16.0f}},
        {1, {52.0f, 76.0f, 116.0f, 12.0f}},
        {2, {48.0f, 72.0f, 112.0f, 8.0f}},
        {3, {44.0f, 76.0f, 108.0f, 12.0f}},
    };
    for (const Case& c : cases)
    {
        SMapLinkInfoEx link;
        SceneLink scene;
        scene.m_dwRemoteSceneID = 2;
        scene.m_nLinkType = c.dir;
        link.m_pCurSceneLink = &scene;
        link.m_nX = 15, link.m_nZ = 7, link.m_nRemoteX = 3, link.m_nRemoteZ = 4;
        link.CalcRelativePos(64.0f, 64.0f);
        EXPECT_EQ(link.m_rcContext.left, c.rect.left) << c.dir;
        EXPECT_EQ(link.m_rcContext.top, c.rect.top) << c.dir;
        EXPECT_EQ(link.m_rcContext.right, c.rect.right) << c.dir;
        EXPECT_EQ(link.m_rcContext.bottom, c.rect.bottom) << c.dir;
        EXPECT_EQ(link.m_fArriveX, 0.0f);
    }
    SMapLinkInfoEx portal;
    portal.m_nX = 2, portal.m_nZ = 3, portal.m_nRemoteX = 5, portal.m_nRemoteZ = 6;
    portal.CalcRelativePos(64.0f, 64.0f);
    EXPECT_EQ(portal.m_rcContext.left, 6.0f);
    EXPECT_EQ(portal.m_rcContext.right, 14.0f);
    EXPECT_EQ(portal.m_rcContext.bottom, 10.0f);
    EXPECT_EQ(portal.m_rcContext.top, 18.0f);
    EXPECT_EQ(portal.m_fArriveX, 22.0f);
    EXPECT_EQ(portal.m_fArriveZ, 26.0f);
    portal.AddMutiLinkPos(2, 3);
    portal.AddMutiLinkPos(4, 5);
    portal.CalcRelativePos(0.0f, 0.0f);
    EXPECT_EQ(portal.m_rcContext.left, 6.0f);
    EXPECT_EQ(portal.m_rcContext.right, 22.0f);
    EXPECT_EQ(portal.m_rcContext.top, 26.0f);
}

TEST(MapLinkInfoEx, RemoteEnableSwitchesToTheLocalCopy)
{
    SMapLinkInfoEx link;
    EXPECT_EQ(link.SetRemoteSceneLinkEnable(0), 0);
    SceneLink base;
    base.m_dwRemoteSceneID = 4;
    base.m_nLinkType = 2;
    link.m_pCurSceneLink = link.m_pBaseSceneLink = &base;
    EXPECT_EQ(link.SetRemoteSceneLinkEnable(0), 0);  // not valid
    link.m_bValid = 1;
    EXPECT_EQ(link.IsDirectlyLink(), 1);
    EXPECT_EQ(link.SetRemoteSceneLinkEnable(0), 1);
    EXPECT_EQ(link.GetRealSceneLink(), &link.m_LocalSceneLink);
    EXPECT_EQ(link.m_LocalSceneLink.m_dwRemoteSceneID, 4u);
    EXPECT_EQ(link.m_LocalSceneLink.m_nFlag, 1);
    EXPECT_EQ(base.m_nFlag, 0);
    EXPECT_EQ(link.SetRemoteSceneLinkEnable(1), 1);
    EXPECT_EQ(link.m_LocalSceneLink.m_nFlag, 0);
    link.ClearTempSceneLink();
    EXPECT_EQ(link.GetRealSceneLink(), &base);
}

// The log entries' texts with the columns that follow them: the texts end with a line end of
// their own, so an entry spans two lines.
std::vector<std::string> WarningTexts(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> entries;
    for (const std::string& line : capture.Lines())
    {
        if (line.rfind("Warning： ", 0) == 0)
            entries.push_back(line);
        else if (!entries.empty())
            entries.back() += "|" + line;
    }
    return entries;
}

class MapLinkResolve : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedPaths = g_PathMng;
        m_SavedGlobals = g_SysGobals;
        g_PathMng.Init(root.Path().c_str(), "System");
        // The far map: 16 blocks a side, its pin 5 at block (3, 4).
        root.WriteFile("Map/far.map",
                       maptest::MapFileBytes(maptest::HeaderOfSide(16),
                                             {{MAP_FILE_PART_LINK, LinkPart({LinkRecord(5, 3, 4)}).vec()}}));
        const std::string idx = root.WriteFile("Scene.idx", SceneIndex({
                                                                {1, "here",
                                                                 SceneRecord("here.map", {{2, 5, 0, 1, 0},
                                                                                          {2, 9, 1, 1, 0},
                                                                                          {3, 5, 2, 0, 0},
                                                                                          {3, 5, 3, 0, 1},
                                                                                          {0xFFFFFFFF, 5, 4, 0, 0},
                                                                                          {2, 5, 6, -1, 0},
                                                                                          {99, 5, 8, 0, 0},
                                                                                          {2, 5, 9, 0, 1}})},
                                                                {2, "far", SceneRecord("Far.MAP", {})},
                                                                {3, "missing", SceneRecord("missing.map", {})},
                                                            }));
        ASSERT_EQ(lib.Load(idx.c_str(), 1, 0, 1, 1), S_OK);
        g_SysGobals.pSceneLib = &lib;
        for (uint32_t pin : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u})
        {
            SMapLinkInfo* link = mng.CreateLinkInfo();
            link->m_dwLocalPinID = pin;
            link->m_nX = 15;
            link->m_nZ = 7;
        }
    }
    void TearDown() override
    {
        g_PathMng = m_SavedPaths;
        g_SysGobals = m_SavedGlobals;
    }

    SSceneAttrib* Here() { return const_cast<SSceneAttrib*>(lib.GetSceneAttrib(1)); }

    kvtest::ErrorLogCapture capture;
    kvtest::TempDir root;
    CSceneLib lib;
    CMapLinkMng mng;
    CPathMng m_SavedPaths;
    SMirvaneSysGobals m_SavedGlobals;
};

TEST_F(MapLinkResolve, FindsTheFarEndsThroughTheFarMapFile)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    mng.UpdateAllLinkInfoExs(Here());
    SMapLinkInfoEx* direct = mng.FindContextLinkByLocalPin(0);
    ASSERT_EQ(direct->IsValid(), 1);
    EXPECT_EQ(direct->m_nRemoteX, 3);
    EXPECT_EQ(direct->m_rcContext.left, 52.0f);
    EXPECT_EQ(direct->m_rcContext.top, 76.0f);
    EXPECT_EQ(mng.FindContextLinkByCheckPos(60.0f, 20.0f), direct);
    EXPECT_EQ(mng.FindContextLinkByCheckPos(116.0f, 20.0f), nullptr);  // right edge outside
    EXPECT_EQ(mng.FindContextLinkByRemotoLink(2), direct);
    EXPECT_EQ(mng.FindContextLinkByRemotoLink(3), nullptr);
    SMapLinkInfoEx* portal = mng.FindContextLinkByLocalPin(6);
    ASSERT_EQ(portal->IsValid(), 1);
    EXPECT_EQ(portal->IsDirectlyLink(), 0);
    EXPECT_EQ(portal->m_fArriveX, 14.0f);
    EXPECT_EQ(portal->m_fArriveZ, 18.0f);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(1)->IsValid(), 0);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(4)->IsValid(), 0);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(8)->GetRealSceneLink(), nullptr);
    EXPECT_EQ(mng.FindContextLinkByLocalPin(9)->IsValid(), 1);
    // Valid, enabled direct links only: pin 9 is disabled, pin 6 a portal.
    EXPECT_THAT(mng.GetValidDirectLinkInfoList(), ElementsAre(direct));

    const std::string missing = std::string(g_PathMng.GetMapPath()) + "missing.map";
    const std::vector<std::string> lines = WarningTexts(capture);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0],
                HasSubstr("Warning： Warning: Invalid LinkInfo in map file:'here.map' (in SceneID=1, LocalPinID=1)"));
    EXPECT_THAT(lines[1], HasSubstr("Warning： Warning: Cannot find " + missing +
                                    " by Linked from map file:'here.map'(in SceneID=1, LocalPinID=2) !"));
    EXPECT_THAT(lines[2], HasSubstr("LocalPinID=2)"));
    EXPECT_THAT(lines[3], HasSubstr("(in SceneID=1, LocalPinID=7)"));
    EXPECT_THAT(lines[4], HasSubstr("(in SceneID=1, LocalPinID=8)"));
    EXPECT_THAT(lines[4], HasSubstr("MapLink"));
}

TEST_F(MapLinkResolve, OutsideTheClientNoDirectLinkIsKept)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    mng.UpdateAllLinkInfoExs(Here());
    EXPECT_EQ(mng.FindContextLinkByLocalPin(0)->IsValid(), 1);
    EXPECT_TRUE(mng.GetValidDirectLinkInfoList().empty());
}

TEST_F(MapLinkResolve, TheEditorReportsToTheDebugger)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_EDITOR;
    plat::ClearDebugOutput();
    mng.UpdateAllLinkInfoExs(Here());
    const std::vector<std::string> debug = plat::DebugOutput();
    ASSERT_EQ(debug.size(), 4u);
    EXPECT_EQ(debug[0],
              "Warning: Cannot find Linked Info from map file:'here.map, or LinkInfo Is Invalid !(in SceneID=1, "
              "LocalPinID=1)\r\n");
    EXPECT_EQ(WarningTexts(capture).size(), 1u);  // the missing far map is still a warning
}
}  // namespace
