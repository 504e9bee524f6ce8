#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/camera/GameEye.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/tests/input/test_checker.h"
#include "system/tests/sceneobj/test_scene_obj.h"
#include "testing/bytes.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/UIIconMng.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/tests/render/ui_textures.h"
#include "win32/clock.h"
#include "win32/keyboard.h"

namespace
{
// A scene object with the global id and country a test gives it.
class PlateObj : public systest::TestSceneObj
{
public:
    DWORD GetGlobalID() const override { return globalID; }
    int GetCountry() const override { return country; }
    DWORD globalID = 0xFFFFFFFFu;
    int country = 0;
};

class PlateModules : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

struct ClickLog : C2DBillboardMsg
{
    explicit ClickLog(std::vector<DWORD>* log) : log(log) {}
    void Click(DWORD code) override { log->push_back(code); }
    std::vector<DWORD>* log;
};

// The plates over a built UI server (640 x 480, font of 16 pixels) with a world: the module
// manager's game clock, which takes no frames (nothing elapses), a camera at
// the origin looking along +z with the identity projection, so that a plate at (x, y, z)
// lands on pixel (320 + 320x, 240 - 240y) at depth z; the current player stands in a scene
// of its own with a blank map.
// A camera whose view and projection are the identity: plates are placed in clip space.
class PlateEye : public CGameEye
{
public:
    PlateEye()
    {
        D3DXMatrixIdentity(&m_matView);
        D3DXMatrixIdentity(&m_matProj);
    }
};

class PlateRender : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        savedLevel = gFormulaParaSet.ShowLevelPic.ShowLevel;
        gFormulaParaSet.ShowLevelPic.ShowLevel = 1000;  // no level marks unless a test asks
        g_CfgMirvane.m_UI.ui_HideChaHeadInfo_Soliloquy = 0;
        g_CfgMirvane.m_UI.ui_HideChaHeadInfo_Speak = 0;
        g_CfgMirvane.m_Graphic.r_HighQualityText = 0;
        for (int i = 0; i < kBillboardColorCount; ++i) g_CfgMirvane.m_UI.*GetBBColorKey(i) = 0xC0000000u + DWORD(i);
        ASSERT_EQ(map.BuildBlank(4, &scene), S_OK);
        scene.SetIdentity(12, &map);
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&player), 0xFFFFFFFFu);
        player.globalID = 77;
        player.SetScene(&scene);
        checker.SetCurrentPlayerCRID(player.GetCRID());
        mng = std::make_unique<C2DBillboardMng>();
        ASSERT_EQ(mng->Build(), 1);
        mng->SetBillboardMngState(1);
        CUICore::s_info = SMOUSEINFO{};
    }
    void TearDown() override
    {
        mng.reset();
        CRTable_Unregister(&player);
        for (auto& o : others) CRTable_Unregister(o.get());
        gFormulaParaSet.ShowLevelPic.ShowLevel = savedLevel;
        CUICore::s_info = SMOUSEINFO{};
        UIControls::TearDown();
    }
    // A plate asked to draw, at pixel (x, y) (a quarter pixel in) and depth z.
    int Plate(int type, const char16_t* name, int x = 320, int y = 240, float z = 0.5f)
    {
        const int slot = mng->AddBillboard(12, u"", 5, 120, DWORD(type));
        mng->SetBilloard(slot, name, u"", -1, 0);
        Place(slot, x, y, z);
        return slot;
    }
    void Place(int slot, int x, int y, float z)
    {
        const float in = x < 0 ? -0.25f : 0.25f;  // truncation goes toward 0
        D3DXVECTOR3 at((float(x) + in - 320.0f) / 320.0f, (240.0f - float(y) - 0.25f) / 240.0f, z);
        mng->SetBillboardPos(slot, at, 0);
        mng->SetBillboardRenderState(slot, 1);
    }
    // Drawn in the last frame: the request is taken by drawing.
    bool Drawn(int slot) const { return mng->GetBillboard(slot).bRender == 0; }
    void Frame()
    {
        Clear();
        mng->Render();
    }
    // A scene object registered under a CRID.
    PlateObj& Other()
    {
        others.push_back(std::make_unique<PlateObj>());
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(others.back().get()), 0xFFFFFFFFu);
        return *others.back();
    }
    void HoldAlt(bool held)
    {
        BYTE keys[256] = {};
        keys[18] = held ? 0x80 : 0;
        SetKeyboardState(keys);
        modules.GetKBMng()->Refresh();
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    PlateEye eye;
    systest::TestChecker checker;
    PlateModules modules;
    CGameMap map;
    CScene scene;
    PlateObj player;
    std::vector<std::unique_ptr<PlateObj>> others;
    std::unique_ptr<C2DBillboardMng> mng;
    int32_t savedLevel = 0;
};

TEST_F(PlateRender, NothingIsDrawnWithoutStatePlayerMapOrCamera)
{
    const int a = Plate(BB_TYPE_PLAYER, u"Ann");
    SBillboardTextPic& pic = mng->NewBillboardTextPic();
    pic.fAge = 2.0f;  // would retire in any frame that runs
    const std::vector<std::function<void(bool)>> missing = {
        [&](bool gone) { mng->SetBillboardMngState(gone ? 0 : 1); },
        [&](bool gone) { checker.SetCurrentPlayerCRID(gone ? 0xFFFFFFFFu : player.GetCRID()); },
        [&](bool gone) { player.SetScene(gone ? nullptr : &scene); },
        [&](bool gone) { CGameEye::s_pGameEye = gone ? nullptr : &eye; },
        [&](bool gone) { g_CfgMirvane.m_UI.ui_HideBBInfoAll = gone ? 1 : 0; },
    };
    for (size_t i = 0; i < missing.size(); ++i)
    {
        missing[i](true);
        Frame();
        EXPECT_FALSE(Drawn(a)) << i;
        if (i == 1 || i == 3) mng->RenderTextPic();  // no player or no camera: nothing projected
        EXPECT_EQ(mng->GetTextPicNumb(), 1) << i;
        EXPECT_EQ(CountColor(Pixels(), 0, 0, 640, 480, 0xFF000000u), 640 * 480) << i;
        missing[i](false);
    }
    Frame();
    EXPECT_TRUE(Drawn(a));
    EXPECT_EQ(mng->GetTextPicNumb(), 0);
}

TEST_F(PlateRender, KeenPlateShowsNameAndSevenRowBloodBarBelowIt)
{
    const int a = Plate(BB_TYPE_MONSTER, u"Wolf");
    mng->SetBillboardBlood(a, 30, 120);
    mng->SetBillboardRenderState(a, 0);
    // No keen object and a plate without an object id: the none ids do not match.
    mng->SetNoKeenObjFlag();
    mng->SetSelectObjCRID(0xFFFFFFFFu);
    ASSERT_EQ(mng->GetBillboard(a).dwCRID, 0xFFFFFFFFu);
    Frame();
    EXPECT_EQ(CountColor(Pixels(), 0, 0, 640, 480, 0xFF000000u), 640 * 480);
    mng->SetBillboardColor(a, 0, 0xFFFFFF00u, 0);
    mng->SetBillboardCRID(a, 5);
    mng->SetKeenObjCRID(5);
    mng->SetBillboardBlood(a, 30, 120);  // a quarter: 25 pixels
    mng->SetBillboardRenderState(a, 0);  // the keen object needs no request
    Frame();
    ASSERT_EQ(mng->GetBillboard(a).bRender, 0);
    const std::vector<uint32_t> px = Pixels();
    for (int row = 0; row < kBillboardBloodRows; ++row)
    {
        EXPECT_EQ(At(px, 270, 240 + row), mng->GetBloodColorArray()[row]) << row;
        EXPECT_EQ(At(px, 294, 240 + row), mng->GetBloodColorArray()[row]) << row;
        EXPECT_EQ(At(px, 295, 240 + row), mng->GetBloodBkColorArray()[row]) << row;
        EXPECT_EQ(At(px, 369, 240 + row), mng->GetBloodBkColorArray()[row]) << row;
    }
    EXPECT_EQ(At(px, 269, 243), 0xFF000000u);
    EXPECT_EQ(At(px, 370, 243), 0xFF000000u);
    EXPECT_EQ(At(px, 300, 247), 0xFF000000u);
    // The name line above the bar holds the name's colour.
    const int nameW = mng->GetBillboard(a).nNameWidth;
    EXPECT_GT(CountColor(px, 320 - nameW / 2, 222, nameW, 18, 0xFFFFFF00u), 0);
    // Out of breath, and past the maximum.
    for (auto [blood, last] : {std::pair{0, -1}, std::pair{500, 369}})
    {
        mng->SetBillboardBlood(a, blood, 120);
        Frame();
        const std::vector<uint32_t> p2 = Pixels();
        EXPECT_EQ(At(p2, 270, 240), last < 0 ? 0xFF000000u : mng->GetBloodColorArray()[0]) << blood;
        if (last > 0)
        {
            EXPECT_EQ(At(p2, last, 240), mng->GetBloodColorArray()[0]);
        }
    }
}

TEST_F(PlateRender, VisibilityByOptionsFlagsRelationAndHeldAlt)
{
    struct Case
    {
        const char* what;
        int type;
        int relation;  // -1: as added
        int hideMonster, hideFriend, hideNature, hideEnemy;
        bool alt, keen, own;
        bool drawn, blood;
    };
    const Case cases[] = {
        {"monster", BB_TYPE_MONSTER, -1, 0, 0, 0, 0, false, false, false, true, false},
        {"hidden monster", BB_TYPE_MONSTER, -1, 1, 0, 0, 0, false, false, false, false, false},
        {"hidden boss", BB_TYPE_MONSTER | BB_TYPE_BOSS, -1, 1, 0, 0, 0, false, false, false, true, false},
        {"nameless boss", BB_TYPE_MONSTER | BB_TYPE_BOSS | 0x100000, -1, 1, 0, 0, 0, false, false, false, false, false},
        {"nameless", BB_TYPE_MONSTER | 0x100000, -1, 0, 0, 0, 0, false, false, false, false, false},
        {"alt monster", BB_TYPE_MONSTER, -1, 1, 0, 0, 0, true, false, false, true, true},
        {"keen hidden monster", BB_TYPE_MONSTER, -1, 1, 0, 0, 0, false, true, false, true, true},
        {"keen no blood", BB_TYPE_MONSTER | BB_TYPE_HIDE_BLOOD, -1, 0, 0, 0, 0, false, true, false, true, false},
        {"friend npc", BB_TYPE_FUNC_NPC, -1, 0, 1, 0, 0, false, false, false, false, false},
        {"neutral player", BB_TYPE_PLAYER, 0, 0, 1, 1, 0, false, false, false, false, false},
        {"enemy shown", BB_TYPE_PLAYER, 2, 0, 1, 1, 0, false, false, false, true, false},
        {"enemy hidden", BB_TYPE_PLAYER, 2, 0, 0, 0, 1, false, false, false, false, false},
        {"alt player", BB_TYPE_PLAYER, -1, 0, 0, 0, 0, true, false, false, true, true},
        {"npc with alt", BB_TYPE_FUNC_NPC, -1, 0, 0, 0, 0, true, false, false, true, false},
        {"teammate", BB_TYPE_PLAYER | BB_TYPE_TEAMMATE, -1, 0, 0, 0, 0, false, false, false, true, true},
        {"own hidden", BB_TYPE_PLAYER, -1, 0, 1, 0, 0, true, false, true, true, false},
    };
    for (const Case& c : cases)
    {
        g_CfgMirvane.m_UI.ui_HideMonsterName = c.hideMonster;
        g_CfgMirvane.m_UI.ui_HideFriendCountryPlayerName = c.hideFriend;
        g_CfgMirvane.m_UI.ui_HideNatureCountryPlayerName = c.hideNature;
        g_CfgMirvane.m_UI.ui_HideEnemyCountryPlayerName = c.hideEnemy;
        HoldAlt(c.alt);
        const int a = Plate(c.type, u"Name");
        mng->SetBillboardBlood(a, 120, 120);
        mng->SetBillboardCRID(a, 9);
        mng->SetKeenObjCRID(c.keen ? 9 : 0xFFFFFFFFu);
        mng->SetBillboardGlobleID(a, c.own ? 77 : 0xFFFFFFFFu);
        if (c.relation >= 0) const_cast<S2DBillboard&>(mng->GetBillboard(a)).nRelation = c.relation;
        Frame();
        EXPECT_EQ(Drawn(a), c.drawn) << c.what;
        EXPECT_EQ(At(Pixels(), 300, 243) == mng->GetBloodColorArray()[3], c.blood) << c.what;
        EXPECT_EQ(mng->IsNeedRenderBillboard(a + 1, 1) != 0, c.alt) << c.what;
        mng->DeleteBillboard(a);
    }
    HoldAlt(false);
}

TEST_F(PlateRender, ForbiddenScenesDrawNoNames)
{
    CSceneMng scenes;
    ASSERT_EQ(scenes.Build(1), S_OK);
    CScene arena;
    arena.SetIdentity(282, &map);
    ASSERT_EQ(scenes.SetScene(0, &arena), S_OK);
    scenes.SetCurrentSceneIndex(0);
    const int a = Plate(BB_TYPE_PLAYER, u"Ann");
    Frame();
    EXPECT_FALSE(Drawn(a));
    arena.SetIdentity(12, &map);
    Frame();
    EXPECT_TRUE(Drawn(a));
    scenes.SetScene(0, nullptr);
}

TEST_F(PlateRender, NameLineCarriesLevelMarkCountryAndPlaceName)
{
    gFormulaParaSet.ShowLevelPic.ShowLevel = 100;
    const DWORD marks[5] = {Pic(0, 0, 12, 12), Pic(16, 0, 12, 12), Pic(32, 0, 12, 12), Pic(48, 0, 12, 12),
                            Pic(64, 0, 12, 12)};
    mng->SetCiKe240LevelFlagPic(marks[0]);
    mng->SetTouZhiShou240LevelFlagPic(marks[1]);
    mng->SetGongJianShou240LevelFlagPic(marks[2]);
    mng->SetFaShi240LevelFlagPic(marks[3]);
    mng->SetWuJiang240LevelFlagPic(marks[4]);
    mng->ShowCountryInHeader(1);
    const int a = Plate(BB_TYPE_PLAYER, u"Lan");
    mng->SetBilloard(a, u"Lan", u"", 1, 150);
    mng->SetBillboardCountry(a, 1);
    Place(a, 320, 240, 0.5f);
    const S2DBillboard& b = mng->GetBillboard(a);
    const int countryW = mng->GetCountryName(1).GetStringWidth();
    ASSERT_GT(countryW, 0);
    const int lx = 320 - (b.nNameWidth + countryW) / 2;
    Frame();
    std::vector<uint32_t> px = Pixels();
    EXPECT_EQ(At(px, lx + 1, 223 + 1), Texel(65, 1));  // profession 1: the fifth mark, a pixel lower
    // Another country than the player's is drawn in the hostile colour.
    EXPECT_GT(CountColor(px, lx + 18, 222, countryW, 18, 0xFFD7B708u), 0);
    EXPECT_EQ(CountColor(px, lx + 18, 222, countryW, 18, 0xFFFFFFFFu), 0);

    // The scene's own country table says friends.
    CSceneMng scenes;
    ASSERT_EQ(scenes.Build(1), S_OK);
    SRoomCountryRelation relation;
    relation.SetCountryRelationActive(1);
    relation.SetCountryRelation(1, 0, RELATION_FRIEND);
    scene.SetRoomCountryRelation(relation);
    ASSERT_EQ(scenes.SetScene(0, &scene), S_OK);
    scenes.SetCurrentSceneIndex(0);
    // The place name: by the mouse, once.
    CUICore::s_info.x = 100;
    CUICore::s_info.y = 100;
    D3DXVECTOR3 where(0, 0, 0);
    mng->SetPlacename(u"Harbour", &where);
    Place(a, 320, 240, 0.5f);
    Frame();
    px = Pixels();
    EXPECT_EQ(CountColor(px, lx + 18, 222, countryW, 18, 0xFFD7B708u), 0);
    EXPECT_GT(CountColor(px, lx + 18, 222, countryW, 18, 0xFFFFFFFFu), 0);
    EXPECT_GT(CountColor(px, 130, 100, 80, 20, 0xFFFFFFFFu), 0);
    Place(a, 320, 240, 0.5f);
    Frame();
    EXPECT_EQ(CountColor(Pixels(), 130, 100, 80, 20, 0xFFFFFFFFu), 0);
    scenes.SetScene(0, nullptr);
}

TEST_F(PlateRender, DesignationLineMakesPlatesAtLeastHundredWideAndEdgesDecide)
{
    struct Case
    {
        int x, y;
        bool drawn;
    };
    // The plate is 100 wide: its right edge is x + 50; its bottom is y.
    const Case cases[] = {{590, 240, true}, {591, 240, false}, {-50, 240, true}, {-51, 240, false},
                          {320, 480, true}, {320, 481, false}, {320, 0, true}};
    for (const Case& c : cases)
    {
        const int a = Plate(BB_TYPE_PLAYER, u"ab", c.x, c.y);
        mng->SetBillboardDesignation(a, u"cd", BB_DES_DESIGNATION);
        ASSERT_LT(mng->GetBillboard(a).nDesignationWidth, 50);
        ASSERT_LT(mng->GetBillboard(a).nNameWidth, 50);
        Frame();
        EXPECT_EQ(Drawn(a), c.drawn) << c.x << "," << c.y;
        mng->DeleteBillboard(a);
    }
    // Behind the far plane nothing is drawn.
    const int far = Plate(BB_TYPE_PLAYER, u"ab", 320, 240, 1.0f);
    Frame();
    EXPECT_FALSE(Drawn(far));
}

TEST_F(PlateRender, NearestHoveredNameGetsTheCallbackUnlessAWindowIsUnderTheMouse)
{
    std::vector<DWORD> farLog, nearLog;
    const int farPlate = Plate(BB_TYPE_PLAYER, u"Same", 320, 240, 0.8f);
    const int nearPlate = Plate(BB_TYPE_PLAYER, u"Same", 320, 240, 0.3f);
    mng->SetMouseCallBackFunc(farPlate, new ClickLog(&farLog));
    mng->SetMouseCallBackFunc(nearPlate, new ClickLog(&nearLog));
    CUICore::s_info.x = 320;
    CUICore::s_info.y = 240 - 18 + 8;
    Frame();
    EXPECT_EQ(mng->GetCurBillboardOnName(), nearPlate);
    EXPECT_EQ(nearLog, std::vector<DWORD>{0});
    EXPECT_TRUE(farLog.empty());

    struct Press
    {
        LONG SMOUSEINFO::*button;
        DWORD code;
    };
    for (const Press& p :
         {Press{&SMOUSEINFO::bLButton, 2}, Press{&SMOUSEINFO::bRButton, 3}, Press{&SMOUSEINFO::bMButton, 4}})
    {
        SMOUSEINFO m;
        m.*p.button = 1;
        mng->Logic(m);
        Place(farPlate, 320, 240, 0.8f);
        Place(nearPlate, 320, 240, 0.3f);
        nearLog.clear();
        Frame();
        EXPECT_EQ(nearLog, std::vector<DWORD>{p.code});
        EXPECT_EQ(mng->GetMouseInfo().*p.button, 0);  // taken by the plate
    }
    // A window under the mouse takes the press.
    CUIWndBase::SetMouseOnWindow(1);
    SMOUSEINFO m;
    m.bLButton = 1;
    mng->Logic(m);
    Place(farPlate, 320, 240, 0.8f);
    Place(nearPlate, 320, 240, 0.3f);
    nearLog.clear();
    Frame();
    EXPECT_TRUE(nearLog.empty());
    CUIWndBase::SetMouseOnWindow(0);
    // Leaving the name.
    CUICore::s_info.y = 100;
    Place(farPlate, 320, 240, 0.8f);
    Place(nearPlate, 320, 240, 0.3f);
    Frame();
    EXPECT_EQ(nearLog, std::vector<DWORD>{1});
    EXPECT_EQ(mng->GetCurBillboardOnName(), -1);
    EXPECT_TRUE(farLog.empty());
}

TEST_F(PlateRender, HoveredNameIsDrawnAgainOverNearerPlates)
{
    std::vector<DWORD> log;
    const int nearPlate = Plate(BB_TYPE_MONSTER, u"Same", 320, 240, 0.3f);
    const int farPlate = Plate(BB_TYPE_MONSTER, u"Same", 320, 240, 0.8f);
    mng->SetBillboardColor(nearPlate, 0, 0xFF00FF00u, 0);
    mng->SetBillboardColor(farPlate, 0, 0xFFFF00FFu, 0);
    mng->SetMouseCallBackFunc(farPlate, new ClickLog(&log));  // only the far one listens
    CUICore::s_info.x = 320;
    CUICore::s_info.y = 240 - 18 + 8;
    for (int window : {1, 0})
    {
        CUIWndBase::SetMouseOnWindow(window);
        Place(nearPlate, 320, 240, 0.3f);
        Place(farPlate, 320, 240, 0.8f);
        Frame();
        EXPECT_EQ(mng->GetCurBillboardOnName(), farPlate);
        const std::vector<uint32_t> px = Pixels();
        EXPECT_EQ(CountColor(px, 280, 222, 80, 18, 0xFF00FF00u) > 0, window == 1) << window;
        EXPECT_EQ(CountColor(px, 280, 222, 80, 18, 0xFFFF00FFu) > 0, window == 0) << window;
    }
    CUIWndBase::SetMouseOnWindow(0);
    EXPECT_EQ(log, std::vector<DWORD>{0});
}

TEST_F(PlateRender, PressedChatPictureTurnsTheTalkIntoText)
{
    plat::TestClock clock;  // the talk lasts 5 s: a loaded machine must not end it between frames
    const DWORD normal = Pic(0, 0, 40, 20), pressed = Pic(40, 0, 40, 20), hover = Pic(80, 0, 40, 20);
    mng->SetNPCChatPic(normal, pressed, hover, 0);
    const int npc = Plate(BB_TYPE_FUNC_NPC, u"Guide");
    mng->SetBillboardContent(npc, u"Welcome");
    mng->SetBillboardRenderState(npc, 1);
    ASSERT_EQ(mng->GetBillboard(npc).bTalkAsText, 0);
    // Layout: the picture (20 high) over the name line (18); the picture is centred.
    const int nameW = mng->GetBillboard(npc).nNameWidth;
    const int width = std::max(nameW, 40);
    const int left = 320 - width / 2, top = 240 - 38;
    const int px = left + (width - 40) / 2;
    Frame();
    EXPECT_EQ(At(Pixels(), px + 5, top + 5), Texel(5, 5));
    EXPECT_EQ(mng->GetCurBillboardOnChat(), -1);

    SMOUSEINFO m;
    m.x = px + 40;  // the edge counts
    m.y = top;
    m.eMouseType = UI_MOUSE_MOVE;
    mng->Logic(m);
    Place(npc, 320, 240, 0.5f);
    Frame();
    EXPECT_EQ(mng->GetCurBillboardOnChat(), npc);
    EXPECT_EQ(At(Pixels(), px + 5, top + 5), Texel(85, 5));
    mng->LogicAfterRenderAllWnd();
    EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), 1);
    CUIWndBase::SetMouseOnWindow(0);

    m.bLButton = 1;
    m.eMouseType = UI_MOUSE_LBUTTON_DOWN;
    mng->Logic(m);
    Place(npc, 320, 240, 0.5f);
    Frame();
    EXPECT_EQ(At(Pixels(), px + 6, top + 6), Texel(45, 5));  // pressed, a pixel right and down
    EXPECT_EQ(mng->GetBillboard(npc).bTalkAsText, 0);
    m.bLButton = 0;
    m.eMouseType = UI_MOUSE_LBUTTON_UP;
    mng->Logic(m);
    Place(npc, 320, 240, 0.5f);
    Frame();
    EXPECT_EQ(mng->GetBillboard(npc).bTalkAsText, 1);
}

TEST_F(PlateRender, TalkEndsAndExitingPlatesGoAfterFourSeconds)
{
    plat::TestClock clock;
    std::vector<DWORD> log;
    const int a = Plate(BB_TYPE_PLAYER, u"Ann");
    mng->SetBillboardContent(a, u"hello");
    mng->SetMouseCallBackFunc(a, new ClickLog(&log));
    mng->SetBillboardExitFlag(a, 1);
    Place(a, 320, 240, 0.5f);
    CUICore::s_info.x = 320;
    CUICore::s_info.y = 240 - 18 + 8;
    clock.Advance(4000);
    Frame();
    EXPECT_EQ(mng->GetBillboard(a).bUsed, 1);
    EXPECT_EQ(mng->GetBillboard(a).bRender, 1);  // an exiting plate keeps its request
    EXPECT_EQ(mng->GetCurBillboardOnName(), a);
    clock.Advance(1);
    log.clear();
    Frame();
    EXPECT_EQ(mng->GetBillboard(a).bUsed, 0);
    EXPECT_EQ(log, std::vector<DWORD>{1});
    EXPECT_EQ(mng->GetCurBillboardOnName(), -1);

    // A plate that is not leaving only loses its talk: the talk above the name goes, the
    // name stays.
    const int b = Plate(BB_TYPE_MONSTER, u"Bo");
    mng->SetBillboardColor(b, 0, 0xFFFFFF00u, 0);
    mng->SetBillboardColor(b, 4, 0xFF00FFFFu, 0);
    mng->SetBillboardContent(b, u"hello");
    const int talkH = mng->GetBillboard(b).nPanelHeight;
    ASSERT_GT(talkH, 0);
    for (auto [wait, talks] : {std::pair{5000, true}, std::pair{1, false}})
    {
        clock.Advance(uint64_t(wait));
        Place(b, 320, 240, 0.5f);
        Frame();
        const std::vector<uint32_t> px = Pixels();
        EXPECT_EQ(CountColor(px, 260, 222 - talkH, 120, talkH, 0xFF00FFFFu) > 0, talks) << wait;
        EXPECT_GT(CountColor(px, 260, 222, 120, 18, 0xFFFFFF00u), 0) << wait;
        EXPECT_EQ(mng->GetBillboard(b).bUsed, 1);
    }
}

TEST_F(PlateRender, TalkShowsOnlyWithinRangeWhenChatPicturesAreHidden)
{
    plat::TestClock clock;  // the talk lasts 5 s: a loaded machine must not end it between frames
    g_CfgMirvane.m_UI.ui_HideChatPic = 1;
    g_CfgMirvane.m_UI.ui_TalkBillboardVisibleRange = 0.0f;
    g_CfgMirvane.m_UI.ui_HideMonsterName = 1;
    const int a = Plate(BB_TYPE_MONSTER, u"Wolf");
    mng->SetBillboardContent(a, u"grr");
    // The player stands at the origin.
    for (auto [z, shown] : {std::pair{0.0f, true}, std::pair{0.25f, false}})
    {
        D3DXVECTOR3 at(0.0f, 0.0f, z);
        mng->SetBillboardPos(a, at, 0);
        mng->SetBillboardRenderState(a, 1);
        Frame();
        EXPECT_EQ(Drawn(a), shown) << z;  // the talk alone
    }
}

TEST_F(PlateRender, FloatingNumbersPickTheirDigitsAgeAndRetire)
{
    // Picture n of the table: an 8 x 10 tile of its own.
    S2DBillboardPicInfo info{};
    DWORD* table = &info.dwDigit[0][0];
    auto tileOf = [](int n) { return std::pair{(n - 1) % 16 * 8, (n - 1) / 16 * 10}; };
    for (int n = 1; n <= 127; ++n) table[n - 1] = Pic(tileOf(n).first, tileOf(n).second, 8, 10);
    mng->SetPicInfo(info);
    auto pictureAt = [&](const std::vector<uint32_t>& px, int x, int y)
    {
        for (int n = 1; n <= 127; ++n)
            if (At(px, x, y) == Texel(tileOf(n).first + 1, tileOf(n).second + 1)) return n;
        return 0;
    };
    struct Case
    {
        int kind, flag, value;
        std::vector<int> pictures;  // right to left, one tile apart
    };
    const Case cases[] = {
        {1, 1, 1234, {25, 24, 23, 22}},  // set 2: digit d is picture 21 + d
        {1, 0, 5, {16}},
        {2, 1, 300, {61, 61, 64}},
        {2, 0, 199, {60, 60, 52}},
        {3, 0, 7, {98}},
        {4, 0, -42, {113, 115, 126, 127}},
        {4, 1, 8, {109, 125, 127}},
        {0, 1, 0, {121}},
        {5, 0, 0, {124}},
    };
    for (const Case& c : cases)
    {
        SBillboardTextPic& pic = mng->NewBillboardTextPic();
        pic.nKind = c.kind;
        pic.nFlag = c.flag;
        pic.nValue = c.value;
        pic.z = 0.5f;
        Frame();
        const std::vector<uint32_t> px = Pixels();
        // Projected at (320, 240): up 16, and 20 more for kinds other than 4.
        const int bottom = 240 - 16 - (c.kind == 4 ? 0 : 20);
        int x = c.value == 0 ? 316 : c.kind == 4 ? 324 : 320;
        for (size_t i = 0; i < c.pictures.size(); ++i)
        {
            EXPECT_EQ(pictureAt(px, x + 1, bottom - 10 + 1), c.pictures[i]) << c.kind << " " << c.value << " " << i;
            x -= 10;
        }
        EXPECT_EQ(mng->GetTextPic(1).nAlpha, 255);
        const_cast<SBillboardTextPic&>(mng->GetTextPic(1)).fAge = 1.6f;
        Frame();
        EXPECT_EQ(mng->GetTextPicNumb(), 0) << c.kind << " " << c.value;
    }
    // Alpha falls with age; a retired record takes the last one's place.
    SBillboardTextPic& first = mng->NewBillboardTextPic();
    first.fAge = 1.0f;
    first.nKind = 1;
    first.nValue = 3;
    SBillboardTextPic& second = mng->NewBillboardTextPic();
    second.fAge = 1.6f;
    SBillboardTextPic& third = mng->NewBillboardTextPic();
    third.nValue = 33;
    Frame();
    EXPECT_EQ(mng->GetTextPic(1).nAlpha, 85);
    EXPECT_EQ(mng->GetTextPicNumb(), 2);
    EXPECT_EQ(mng->GetTextPic(2).nValue, 33);
}

TEST_F(PlateRender, UndefinedPositionsAndExtremeNumbersDrawNothingAndStaySafe)
{
    SBillboardTextPic& least = mng->NewBillboardTextPic();
    least.z = 0.5f;
    least.nKind = 4;
    least.nValue = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (D3DXVECTOR3 at : {D3DXVECTOR3(nan, 0, 0.5f), D3DXVECTOR3(inf, 0, 0.5f), D3DXVECTOR3(1e30f, -1e30f, 0.5f)})
    {
        const int a = Plate(BB_TYPE_PLAYER, u"Ann");
        mng->SetBillboardPos(a, at, 0);
        SBillboardTextPic& pic = mng->NewBillboardTextPic();
        pic.x = at.x;
        pic.y = at.y;
        pic.z = at.z;
        pic.nKind = 4;
        pic.nValue = std::numeric_limits<int>::min();
        Frame();
        EXPECT_FALSE(Drawn(a));
        EXPECT_EQ(CountColor(Pixels(), 0, 0, 640, 480, 0xFF000000u), 640 * 480);  // no pictures set
        mng->DeleteBillboard(a);
    }
    EXPECT_EQ(mng->GetTextPic(1).nAlpha, 255);  // the least number was drawn each frame
}

TEST_F(PlateRender, TitleColoursFollowTheRelationAndRefreshEveryFifthOfASecond)
{
    const int a = Plate(BB_TYPE_PLAYER, u"Foe");
    PlateObj& foe = Other();  // another object: hostile to the player by default
    mng->SetBillboardCRID(a, foe.GetCRID());
    mng->SetBillboardGlobleID(a, 5);
    const S2DBillboard& b = mng->GetBillboard(a);
    EXPECT_EQ(mng->GetTitleNameColor(a), GetBBNameColorByType(BB_TYPE_ENEMY));
    EXPECT_EQ(mng->GetTitleNameBkColor(a), GetBBNameBkColorByType(BB_TYPE_ENEMY));
    EXPECT_EQ(b.nRelation, 2);
    mng->ChangeBillboardType(a, BB_TYPE_PLAYER | BB_TYPE_RED_NAME);
    EXPECT_EQ(mng->GetTitleNameColor(a), b.dwNameColor);
    EXPECT_EQ(mng->GetTitleNameBkColor(a), b.dwNameBkColor);
    mng->ChangeBillboardType(a, BB_TYPE_PLAYER | BB_TYPE_FRIEND);
    EXPECT_EQ(mng->GetTitleNameColor(a), b.dwNameColor);  // friends keep their own
    mng->ChangeBillboardType(a, BB_TYPE_PLAYER);
    mng->SetBillboardGlobleID(a, 77);  // the player's own
    EXPECT_EQ(mng->GetTitleNameColor(a), b.dwNameColor);
    // The relation found decides whether the name shows.
    mng->SetBillboardGlobleID(a, 5);
    const_cast<S2DBillboard&>(b).nRelation = 1;
    g_CfgMirvane.m_UI.ui_HideEnemyCountryPlayerName = 1;
    Place(a, 320, 240, 0.5f);
    Frame();
    EXPECT_EQ(b.nRelation, 2);
    EXPECT_FALSE(Drawn(a));
    g_CfgMirvane.m_UI.ui_HideEnemyCountryPlayerName = 0;
    // The game clock takes no frames: the timer stays below 0.2 and the cache holds though
    // the plate turned friend.
    Place(a, 320, 240, 0.5f);
    Frame();
    mng->ChangeBillboardType(a, BB_TYPE_PLAYER | BB_TYPE_FRIEND);
    EXPECT_EQ(mng->GetTitleNameColor(a), GetBBNameColorByType(BB_TYPE_ENEMY));
    Frame();
    EXPECT_EQ(mng->GetTitleNameColor(a), GetBBNameColorByType(BB_TYPE_ENEMY));
    // A new plate in the slot starts from its own colours, not the cache of the last one.
    mng->DeleteBillboard(a);
    ASSERT_EQ(Plate(BB_TYPE_PLAYER | BB_TYPE_STALL, u"New"), a);
    EXPECT_EQ(mng->GetTitleNameColor(a), GetBBNameColorByType(BB_TYPE_STALL));
    EXPECT_EQ(mng->GetTitleNameBkColor(a), GetBBNameBkColorByType(BB_TYPE_STALL));
}

TEST_F(PlateRender, PraiseIconIsQueriedAndDrawnThroughTheIconManager)
{
    // An icon library with one 16 x 16 icon at the corner of texture 19.
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/Icon.idx");
    {
        CIconLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Icon", 1), S_OK);
        kvtest::Bytes rec;
        rec.u32(0).u32(uitest::kTex256A).f32(0.0f).f32(0.0f).f32(16.0f).f32(16.0f);
        const std::string path = dir.WriteFile("in/a.icon", std::string(rec.vec().begin(), rec.vec().end()));
        DWORD id = 0;
        ASSERT_EQ(writer.Import(path.c_str(), &id), S_OK);
    }
    CIconLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    const uitest::KeepRegisteredIconMng keep;
    CUIIconMng icons;
    const int a = Plate(BB_TYPE_PLAYER, u"Ann");
    mng->SetBillboardDesignation(a, u"title", BB_DES_DESIGNATION);
    mng->SetBillboardPraiseIcon(a, lib.GetItemByIndex(0)->GetID(), BB_DES_USER);
    const DWORD handle = mng->GetBillboard(a).dwPraiseIcon;
    ASSERT_TRUE(icons.IsValid(handle, mng.get()));
    const int queried = icons.GetQueryCount(handle);
    mng->QueryPic();
    EXPECT_EQ(icons.GetQueryCount(handle), queried + 1);
    mng->ReleasePic();
    EXPECT_EQ(icons.GetQueryCount(handle), queried);
    // With a global id the icon stands over the plate, 4 pixels left of its centre; the
    // designation line gives way to it, so the plate is the name line alone.
    mng->SetBillboardGlobleID(a, 5);
    Frame();
    const std::vector<uint32_t> px = Pixels();
    EXPECT_EQ(At(px, 308, 206), Texel(0, 0));
    EXPECT_EQ(At(px, 323, 221), Texel(15, 15));
    EXPECT_EQ(At(px, 324, 221), 0xFF000000u);
}

TEST_F(PlateRender, PicturesAreQueriedAndReleasedOnce)
{
    S2DBillboardPicInfo info{};
    info.dwDigit[3][7] = Pic(0, 0, 8, 8);
    info.dwKind4Prefix = Pic(8, 0, 8, 8);
    mng->SetPicInfo(info);
    const DWORD pk = Pic(16, 0, 8, 8), chat = Pic(24, 0, 8, 8);
    mng->SetPKFlagPic(pk);
    mng->SetNPCChatPic(chat, 0, 0, 0);
    const DWORD pics[] = {info.dwDigit[3][7], info.dwKind4Prefix, pk, chat};
    auto count = [&](DWORD p) { return Drv().FastGetPicInfo(p)->nQueryCount; };
    std::vector<int32_t> before;
    for (DWORD p : pics) before.push_back(count(p));
    mng->QueryPic();
    mng->QueryPic();  // once
    EXPECT_EQ(mng->IsPicQueried(), 1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(count(pics[i]), before[i] + 1) << i;
    mng->ReleasePic();
    mng->ReleasePic();
    EXPECT_EQ(mng->IsPicQueried(), 0);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(count(pics[i]), before[i]) << i;
}
}  // namespace
