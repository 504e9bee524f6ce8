#include "system/scene/map/MapBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "system/actor/ActorAttrib.h"
#include "system/config/SystemConfig.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/d3d8/pixel_device.h"

namespace
{
std::vector<std::string> g_BlockCalls;

// A scene object that records the block's calls on it.
class BlockObj : public CSceneObj
{
public:
    explicit BlockObj(int16_t type, bool active = true, bool visible = true, uint16_t links = 2)
    {
        SetObjType(type);
        SetActivedFlag(active ? 1 : 0);
        SetVisibled(visible ? 1 : 0);
        GetMBInfo().ResetCount(links);
    }
    void Activate() { SetActivedFlag(1); }
    void SetDeferred()
    {
        delete[] m_pAniType;
        m_pAniType = new ENUM_ANI_TYPE[1]{ANITYPE_ATTACKPLAYER};
    }
    uint8_t GetNumMeshs() const override { return m_pAniType ? 1 : 0; }
    int GetCRType() const override { return m_nCRType; }
    int IsCanWalkOn() const override { return m_bWalkOn; }
    HRESULT Render(IDirect3DDevice8*) override { return Note("Render", 0x1); }
    HRESULT RenderEffect(IDirect3DDevice8* device) override
    {
        DWORD z = 7;
        if (device) device->GetRenderState(D3DRS_ZWRITEENABLE, &z);
        return Note("Effect:z" + std::to_string(z), 0x2);
    }
    HRESULT RenderTressEffect(IDirect3DDevice8*) override { return Note("Tress", 0x4); }
    HRESULT RenderBindTressEffect(IDirect3DDevice8*) override { return Note("Bind", 0x8); }
    HRESULT UpdateShadow(IDirect3DDevice8*, int flag) override
    {
        return Note("Update" + std::to_string(flag), m_hrShadow);
    }
    HRESULT RenderShadow(IDirect3DDevice8*) override { return Note("Shadow", 0x10); }
    HRESULT FrameMove() override { return Note("FrameMove", 0); }
    HRESULT FadeOut() override
    {
        if (m_bLeaveOnFade) GetMBInfo().Unlink(0);
        return Note("FadeOut", 0);
    }
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        return Note("Die" + std::to_string(mode) + "/" + std::to_string(frames), 0);
    }

    int m_nCRType = 2;
    int m_bWalkOn = 0;
    bool m_bLeaveOnFade = false;
    HRESULT m_hrShadow = 0;

private:
    HRESULT Note(const std::string& what, HRESULT hr)
    {
        g_BlockCalls.push_back(what + "@" + std::to_string(GetObjType()));
        return hr;
    }
};

class MapBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = g_CfgMirvane.m_Graphic;
        g_BlockCalls.clear();
    }
    void TearDown() override { g_CfgMirvane.m_Graphic = m_Saved; }

    BlockObj& Add(int16_t type, bool visible = true)
    {
        m_Objs.push_back(std::make_unique<BlockObj>(type, true, visible));
        EXPECT_EQ(block.AttachObj(m_Objs.back().get(), 5, 0), S_OK);
        return *m_Objs.back();
    }

    SConfigGraphic m_Saved;
    std::vector<std::unique_ptr<BlockObj>> m_Objs;  // outlive the block's lists
    CMapBlock block;
};

TEST_F(MapBlockTest, StateByteKeepsLevelOfDetailAndFlagsApart)
{
    EXPECT_EQ(block.GetLODLevel(), 0);
    EXPECT_EQ(block.GetState(), 0);
    EXPECT_TRUE(block.GetObjChain().empty());
    EXPECT_TRUE(block.GetInactiveNPCChain().empty());
    CSceneObjList::iterator pos;
    EXPECT_EQ(block.FindFirstGridObj(pos), 0);
    block.SetLODLevel(1);
    block.ModifyFlag(0x80, 0);
    EXPECT_EQ(block.IsHaveJumpLink(), 1);
    EXPECT_EQ(block.GetLODLevel(), 1);
    EXPECT_LT(block.GetLinkCode(), 0);
    block.SetLODLevel(0x12);
    EXPECT_EQ(block.GetLODLevel(), 2);
    EXPECT_EQ(block.GetState(), 0x82);
    block.ModifyFlag(0x10, 0x80);
    EXPECT_EQ(block.GetState(), 0x12);
    EXPECT_GE(block.GetLinkCode(), 0);
    block.CleanUp();
    EXPECT_EQ(block.GetState(), 0);
}

TEST_F(MapBlockTest, AttachKeepsOnlyItsKindsOncePerLink)
{
    EXPECT_EQ(block.AttachObj(nullptr, 1, 0), E_FAIL);
    const struct
    {
        int16_t type;
        HRESULT hr;
    } kinds[] = {{0, S_OK},       {999, S_OK},     {1000, S_OK},    {1099, S_OK}, {1100, S_OK},
                 {1999, S_OK},    {2000, S_OK},    {2012, S_OK},    {2099, S_OK}, {2100, S_FALSE},
                 {2399, S_FALSE}, {2400, S_FALSE}, {3000, S_FALSE}, {-1, S_FALSE}};
    for (const auto& k : kinds)
    {
        BlockObj obj(k.type);
        EXPECT_EQ(block.AttachObj(&obj, 3, 0), k.hr) << k.type;
        EXPECT_EQ(block.GetObjChain().size(), k.hr == S_OK ? 1u : 0u) << k.type;
        EXPECT_EQ(obj.GetMBID(), k.hr == S_OK ? 3u : 0xFFFFFFFFu);
    }  // each object leaves the chain as it goes
    EXPECT_TRUE(block.GetObjChain().empty());

    BlockObj unit(1150, false);
    EXPECT_EQ(block.AttachObj(&unit, 3, 1), S_OK);
    EXPECT_EQ(block.GetInactiveNPCChain().size(), 1u);
    EXPECT_TRUE(block.GetObjChain().empty());
    unit.Activate();
    EXPECT_EQ(block.AttachObj(&unit, 3, 1), S_OK);
    EXPECT_TRUE(block.GetInactiveNPCChain().empty());
    EXPECT_EQ(block.AttachObj(&unit, 3, 1), S_OK);
    EXPECT_EQ(block.GetObjChain().size(), 1u);
    EXPECT_EQ(unit.GetMBInfo().GetMBID(1), 3u);
    EXPECT_EQ(block.AttachObj(&unit, 3, 0), S_OK);  // a second link may list it again
    EXPECT_EQ(block.GetObjChain().size(), 2u);
    EXPECT_EQ(block.AttachObj(&unit, 3, 2), S_OK);  // beyond its table: nothing
    EXPECT_EQ(block.GetObjChain().size(), 2u);
    unit.GetMBInfo().Clear();
    EXPECT_TRUE(block.GetObjChain().empty());
}

TEST_F(MapBlockTest, ObjectsForgetABlockThatGoesFirst)
{
    BlockObj unit(1150);
    {
        CMapBlock temporary;
        EXPECT_EQ(temporary.AttachObj(&unit, 9, 0), S_OK);
    }
    EXPECT_EQ(unit.GetMBID(), 0xFFFFFFFFu);
    EXPECT_EQ(block.AttachObj(&unit, 4, 0), S_OK);
    EXPECT_EQ(block.GetObjChain().size(), 1u);
}

TEST_F(MapBlockTest, FindsGridObjectsAndObjectsToWalkOn)
{
    Add(1150);
    Add(10);
    Add(2000).m_bWalkOn = 1;
    Add(20);
    CSceneObjList::iterator pos;
    ASSERT_EQ(block.FindFirstGridObj(pos), 1);
    EXPECT_EQ((*pos)->GetObjType(), 10);
    ASSERT_EQ(block.FindNextGridObj(pos), 1);
    EXPECT_EQ((*pos)->GetObjType(), 20);
    EXPECT_EQ(block.FindNextGridObj(pos), 0);
    EXPECT_EQ(block.FindNextGridObj(pos), 0);
    ASSERT_EQ(block.FindFirstCanWalkOnObj(pos), 1);
    EXPECT_EQ((*pos)->GetObjType(), 2000);
    EXPECT_EQ(block.FindNextCanWalkOnObj(pos), 0);
}

TEST_F(MapBlockTest, FadesCollectedObjectsByVisibleDistanceLevel)
{
    SActorAttrib near, far;
    near.m_nVisibleDistLevel = 1;
    far.m_nVisibleDistLevel = 2;
    BlockObj& a = Add(1100);
    a.SetAttrib(&near);
    a.m_bLeaveOnFade = true;
    Add(1101).SetAttrib(&far);
    BlockObj& c = Add(1102);
    c.SetAttrib(&near);
    c.m_bLeaveOnFade = true;
    Add(1103).m_nCRType = 0;  // not registered: never faded
    Add(10);                  // no attributes: only a negative level takes it
    EXPECT_EQ(block.FadeOutObjByVisibleDistLevel(1, 0), 2);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"FadeOut@1100", "FadeOut@1102"}));
    EXPECT_EQ(block.GetObjChain().size(), 3u);
    g_BlockCalls.clear();
    EXPECT_EQ(block.FadeOutObjByVisibleDistLevel(-1, 1), 2);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Die3/1@1101", "Die3/1@10"}));
    g_BlockCalls.clear();
    block.FrameMove();
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"FrameMove@1101", "FrameMove@1103"}));
}

TEST_F(MapBlockTest, RenderFollowsVisibilityDeferralAndKindSwitches)
{
    Add(1150);
    Add(1150).SetDeferred();
    Add(1000);
    Add(1050, false);
    BlockObj air(2100);
    air.GetMBInfo().Link(0, 5, block.GetObjChain(), &air);  // listed by other means
    g_CfgMirvane.m_Graphic.r_EnableAutoAdjustChaNum = 1;
    g_CfgMirvane.m_Graphic.r_RenderUnitTypeControl = 0;
    EXPECT_EQ(block.Render(nullptr), 0x1);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Render@1150", "Render@1000", "Render@2100"}));
    g_BlockCalls.clear();
    g_CfgMirvane.m_Graphic.r_EnableAutoAdjustChaNum = 0;
    g_CfgMirvane.m_Graphic.r_RenderUnitTypeControl = 1;
    g_CfgMirvane.m_Graphic.r_RenderCha = 0;
    g_CfgMirvane.m_Graphic.r_RenderTree = 1;
    block.Render(nullptr);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Render@1000", "Render@2100"}));
    g_BlockCalls.clear();
    g_CfgMirvane.m_Graphic.r_RenderUnitTypeControl = 0;
    block.Render(nullptr);
    EXPECT_EQ(g_BlockCalls.size(), 4u);  // the deferred unit too, with deferral off
    air.GetMBInfo().Clear();
}

TEST_F(MapBlockTest, GroundSpotsIgnoreVisibilityAndSwitches)
{
    Add(2011, false);
    Add(2000);
    Add(1150);
    g_CfgMirvane.m_Graphic.r_RenderUnitTypeControl = 1;
    g_CfgMirvane.m_Graphic.r_RenderGroundSpot = 0;
    EXPECT_EQ(block.RenderGroundSpot(nullptr), 0x2);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Effect:z7@2011"}));
}

TEST_F(MapBlockTest, EffectsDrawSurfacesLastWithoutDepthWrites)
{
    kvtest::PixelDevice dev(4, 4);
    Add(2000);
    Add(2011);
    Add(1150);
    Add(2015);
    Add(10, false);
    g_CfgMirvane.m_Graphic.r_UnitAlphaTestAllways = 0;
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    EXPECT_EQ(block.RenderEffect(dev.Device()), 0x2);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Effect:z1@1150", "Effect:z0@2000", "Effect:z0@2015"}));
    DWORD z = 0;
    dev->GetRenderState(D3DRS_ZWRITEENABLE, &z);
    EXPECT_EQ(z, 1u);

    g_BlockCalls.clear();
    g_CfgMirvane.m_Graphic.r_UnitAlphaTestAllways = 1;
    block.RenderEffect(dev.Device());
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Effect:z1@1150", "Effect:z1@2000", "Effect:z1@2015"}));

    g_BlockCalls.clear();
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    m_Objs[2]->SetDeferred();
    g_CfgMirvane.m_Graphic.r_EnableAutoAdjustChaNum = 1;
    m_Objs[0]->SetDeferred();
    EXPECT_EQ(block.RenderTressEffect(dev.Device()), 0xC);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Tress@2000", "Bind@2000", "Tress@2011", "Bind@2011",
                                                      "Tress@2015", "Bind@2015"}));
    dev->GetRenderState(D3DRS_ZWRITEENABLE, &z);
    EXPECT_EQ(z, 0u);
}

TEST_F(MapBlockTest, ShadowsFollowTheirKeys)
{
    Add(1150).m_hrShadow = 0x20;
    Add(1000).m_hrShadow = 0x40;
    Add(10, false);
    Add(20);
    Add(2000);
    g_CfgMirvane.m_Graphic.r_DynamicShadow = 1;
    g_CfgMirvane.m_Graphic.r_StaticShadow = 0;
    EXPECT_EQ(block.UpdateShadow(nullptr, 3), 0x20);
    EXPECT_EQ(block.RenderShadow(nullptr), 0x10);
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Update3@1150", "Shadow@1150"}));
    g_BlockCalls.clear();
    g_CfgMirvane.m_Graphic.r_DynamicShadow = 0;
    g_CfgMirvane.m_Graphic.r_StaticShadow = 1;
    EXPECT_EQ(block.UpdateShadow(nullptr, 1), 0);  // the last call's result (object 20)
    EXPECT_EQ(g_BlockCalls, (std::vector<std::string>{"Update1@1000", "Update1@20"}));
}
}  // namespace
