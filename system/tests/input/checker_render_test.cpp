#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "test_checker.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
using systest::TestSceneObj;

// A checker whose picked point the test sets and whose mouse text it reads.
class OverlayChecker : public systest::TestChecker
{
public:
    void Pick(float x, float y, float z) { m_vPickedPoint = D3DXVECTOR3(x, y, z); }
    std::vector<std::pair<std::u16string, int>> Lines() const
    {
        std::vector<std::pair<std::u16string, int>> out;
        for (const SMouseInfoLine& l : GetMouseInfoLines()) out.emplace_back(l.text, l.nRise);
        return out;
    }
};

// Counts the bound boxes it is asked to draw and their colour.
class BoxCounter : public TestSceneObj
{
public:
    explicit BoxCounter(int16_t type) : TestSceneObj(type) {}
    HRESULT RenderBoundBox(IDirect3DDevice8*, DWORD colour) override
    {
        ++boxes;
        lastColour = colour;
        return S_OK;
    }
    int boxes = 0;
    DWORD lastColour = 0;
};

// A player standing in a scene of 8 x 8 blocks, the "Graphic" switches off.
class CheckerOverlay : public testing::Test
{
protected:
    CheckerOverlay()
    {
        saved = g_CfgMirvane.m_Graphic;
        auto& g = g_CfgMirvane.m_Graphic;
        g.r_MouseInfoMU = g.r_MouseInfoMB = g.r_MouseInfoPos = g.r_MouseInfoZone = g.r_RenderBoundBox = 0;
        EXPECT_EQ(map.BuildBlank(8, &scene), S_OK);
        scene.SetIdentity(1, &map);
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&player), 0xFFFFFFFFu);
        player.SetScene(&scene);
        checker.SetCurrentPlayerCRID(player.GetCRID());
        checker.SetMousePos(300, 200);
    }
    ~CheckerOverlay() override
    {
        CRTable_Unregister(&player);
        g_CfgMirvane.m_Graphic = saved;
    }
    SSceneZoneEx* Zone(DWORD id, DWORD attrib, int left, int bottom, int right, int top)
    {
        if (!scene.GetZoneMng()) scene.SetZoneMng(std::make_unique<CSceneZoneMng>());
        SSceneZoneEx* z = scene.GetZoneMng()->CreateZone(0);
        z->m_dwID = id;
        z->m_dwAttrib = attrib;
        z->m_nLeft = left;
        z->m_nBottom = bottom;
        z->m_nRight = right;
        z->m_nTop = top;
        return z;
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    SConfigGraphic saved;
    CScene scene;
    CGameMap map;
    TestSceneObj player{1153};
    OverlayChecker checker;
};

TEST_F(CheckerOverlay, PositionTextNamesTheBlockAndGroupOrUnknownOffTheMap)
{
    checker.Pick(20.5f, 1.25f, 17.0f);
    EXPECT_TRUE(checker.Lines().empty());  // every switch off

    g_CfgMirvane.m_Graphic.r_MouseInfoPos = 1;
    const struct
    {
        float x, z;
        const char16_t* cursor;
        const char16_t* block;
        const char16_t* group;
    } cases[] = {
        // block (5, 4) of 8 across; group (1, 1): (8 x 1) >> 2 + 1
        {20.5f, 17.0f, u"CursorPos:(x=20.500 y=1.250 z=17.000)", u"MBID = 37 (MB X=5 MB Z=4)",
         u"MBGroupID = 3 (MBG X=1 MBG Z=1)"},
        {-0.5f, 3.0f, u"CursorPos:(x=-0.500 y=1.250 z=3.000)", u"Unknown MBID(MB X=-1 MB Z=0)",
         u"Unknown MBGroupIndex"},
        {3.0f, 32.0f, u"CursorPos:(x=3.000 y=1.250 z=32.000)", u"Unknown MBID(MB X=0 MB Z=8)", u"Unknown MBGroupIndex"},
    };
    for (const auto& c : cases)
    {
        checker.Pick(c.x, 1.25f, c.z);
        const auto lines = checker.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::make_pair(std::u16string(c.cursor), 20));
        EXPECT_EQ(lines[1], std::make_pair(std::u16string(c.block), 40));
        EXPECT_EQ(lines[2], std::make_pair(std::u16string(c.group), 60));
    }
}

TEST_F(CheckerOverlay, ZoneTextWinsAndListsOverlappingZonesUpward)
{
    auto& g = g_CfgMirvane.m_Graphic;
    g.r_MouseInfoPos = g.r_MouseInfoZone = 1;
    checker.Pick(9.0f, 0.0f, 9.0f);  // block (2, 2)
    const std::u16string cursor = u"CursorPos:(x=9.000 y=0.000 z=9.000)";
    using Lines = std::vector<std::pair<std::u16string, int>>;
    EXPECT_EQ(checker.Lines(), (Lines{{cursor, 0}, {u"Not Any Zone!!", 20}}));  // no zone manager

    Zone(7, 0x4u, 5, 5, 6, 6);  // elsewhere
    EXPECT_EQ(checker.Lines(), (Lines{{cursor, 0}, {u"Not Any Zone!!", 20}}));

    SSceneZoneEx* full = Zone(3, 0x100u | 0x2u | 0x4u | 0x8u | 0x10u | 0x200u | 0x400u | 0xFF0000u, 0, 0, 3, 3);
    full->m_dwValueA = 12;
    full->m_dwValueB = 4;
    full->m_dwValueC = 9;
    for (int i = 0; i < 8; ++i) full->m_nValues[i] = i - 3;
    SSceneZoneEx* plain = Zone(4, 0x40000u | 0x800000u, 2, 2, 2, 2);
    plain->m_nValues[2] = 15;
    plain->m_nValues[7] = -20;
    EXPECT_EQ(
        checker.Lines(),
        (Lines{
            {cursor, 0},
            {u"SceneZone ID=3, Is安全区[Yes] ------------------", 20},
            {u"禁止丢弃物品; 禁止交易; 禁止组队; 禁止(原地)复活; ", 40},
            {u"指定了复活点(SceneID=12,TerritoryID=4); 指定了音乐(MusicID=9); ", 60},
            {u"影响僵化抗性(-3); 影响冰冻抗性(-2); 影响中毒抗性(-1); ", 80},
            {u"影响HP回复速度(0); 影响MP回复速度(1); 影响体力消耗速度(2); 影响移动速度(3); 影响攻击速度(4); ", 100},
            // an empty line, then the second zone: no prohibition or place line
            {u"SceneZone ID=4, Is安全区[No] ------------------", 140},
            {u"影响中毒抗性(15); ", 160},
            {u"影响攻击速度(-20); ", 180},
        }));
}

TEST_F(CheckerOverlay, Render3DWantsAPlayerInASceneAndDrawsTheChosenBoundBox)
{
    kvtest::PixelDevice dev(16, 16);
    OverlayChecker alone;
    EXPECT_EQ(alone.Render3D(dev.Device()), 1);  // no current player
    player.SetScene(nullptr);
    EXPECT_EQ(checker.Render3D(dev.Device()), 1);  // the player is in no scene
    player.SetScene(&scene);

    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 3.0f, 4.0f, 5.0f);
    dev->SetTransform(D3DTS_WORLD, &moved);
    checker.Pick(9.0f, 0.0f, 9.0f);
    g_CfgMirvane.m_Graphic.r_RenderBoundBox = 1;
    EXPECT_EQ(checker.Render3D(dev.Device()), S_OK);  // nothing hovered, no grid object below
    D3DXMATRIX world;
    dev->GetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(world._41, 0.0f);
    EXPECT_EQ(world._11, 1.0f);

    BoxCounter wall(5);
    wall.SetScene(&scene);
    wall.SetPos(9.5f, 9.5f, 0);
    ASSERT_EQ(wall.PutToMap(&map, static_cast<ECurrentState>(2)), S_OK);
    struct Off
    {
        BoxCounter& obj;
        CGameMap& map;
        ~Off() { obj.OutFromMap(&map); }
    } off{wall, map};
    CSceneObjList::iterator pos;
    ASSERT_TRUE(map.GetSafeBlock(9.0f, 9.0f)->FindFirstGridObj(pos));
    EXPECT_EQ(checker.Render3D(dev.Device()), S_OK);
    EXPECT_EQ(wall.boxes, 1);
    EXPECT_EQ(wall.lastColour, 0xFF00FF00u);

    BoxCounter unit(1100);
    ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&unit), 0xFFFFFFFFu);
    checker.SetBeActiveUnitCRID(unit.GetCRID());
    g_CfgMirvane.m_Graphic.r_RenderBoundBox = 0;
    EXPECT_EQ(checker.Render3D(dev.Device()), S_OK);
    EXPECT_EQ(unit.boxes, 0);  // switched off
    g_CfgMirvane.m_Graphic.r_RenderBoundBox = 1;
    EXPECT_EQ(checker.Render3D(dev.Device()), S_OK);
    EXPECT_EQ(unit.boxes, 1);  // the hovered unit wins over the grid object
    EXPECT_EQ(wall.boxes, 1);
    CRTable_Unregister(&unit);
}

TEST_F(CheckerOverlay, Render2DDrawsEachLineWithAShadowAndLeavesTheTextDeviceAsItWas)
{
    kvtest::HeadlessVantor vantor;
    CGfxFont font;
    CGfxTextDevice3D text;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
    g_SysGobals.pTextDevice = &text;
    text.GetAttrib()->dwColor = 0xFF123456u;
    text.GetAttrib()->dwFormat = 8;

    checker.Pick(20.5f, 0.0f, 17.0f);
    EXPECT_EQ(checker.Render2D(vantor.Device()), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 0);  // nothing switched on
    g_CfgMirvane.m_Graphic.r_MouseInfoPos = 1;
    EXPECT_EQ(checker.Render2D(vantor.Device()), S_OK);
    EXPECT_EQ(text.GetNumCacheNodes(), 3);  // three texts, each drawn twice from one layout
    EXPECT_EQ(text.GetAttrib()->dwColor, 0xFF123456u);
    EXPECT_EQ(text.GetAttrib()->dwFormat, 8u);

    g_SysGobals.pTextDevice = nullptr;
    text.Release();
    font.Release();
}
}  // namespace
