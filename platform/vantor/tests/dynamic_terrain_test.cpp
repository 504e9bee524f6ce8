#include "vantor/DynamicTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "brelix/TrigTable.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Frustum.h"

namespace
{
using Pos = std::pair<int, int>;  // (x, z)

SDynamicTerrainInit TerrainInit(DWORD n)
{
    SDynamicTerrainInit init;
    init.dwNumBlocksPerSide = n;
    return init;
}

// A block record with recognisable bytes: heights from the position, the texture id given.
SDynamicTerrainBlockInit_NoDiffuse BlockRecord(int x, int z, uint16_t texture)
{
    SDynamicTerrainBlockInit_NoDiffuse tb;
    tb.wTextureID = texture;
    for (int i = 0; i < 25; ++i)
    {
        tb.fHeights[i] = static_cast<float>(x + z) * 0.25f + static_cast<float>(i % 5) * 0.01f;
        tb.aTexCoords[i].u = static_cast<float>(i) * 0.5f;
        tb.aTexCoords[i].v = static_cast<float>(x);
    }
    tb.fMinAltitude = static_cast<float>(z);
    return tb;
}

const SDynamicTerrainBlockInitHeader* Header(const void* record)
{
    return static_cast<const SDynamicTerrainBlockInitHeader*>(record);
}

HRESULT Attach(CDynamicTerrain& t, int x, int z, uint16_t texture = 7, STestBlockVisibleContext* ctx = nullptr)
{
    const SDynamicTerrainBlockInit_NoDiffuse tb = BlockRecord(x, z, texture);
    return t.AttachBlock(x, z, Header(&tb), nullptr, 32, ctx, nullptr, 0, nullptr, nullptr, 5);
}

SBoundCircle Circle(float x, float z, float r)
{
    SBoundCircle c;
    c.Set(x, z, r);
    return c;
}

std::vector<Pos> LoadList(const CDynamicTerrain& t)
{
    std::vector<Pos> out;
    for (DWORD i = 0; i < t.GetNumLoadBlocks(); ++i) out.emplace_back(t.GetLoadBlockPos(i)->x, t.GetLoadBlockPos(i)->z);
    return out;
}

std::vector<Pos> UnloadedList(const CDynamicTerrain& t)
{
    std::vector<Pos> out;
    for (DWORD i = 0; i < t.GetNumUnloadedBlocks(); ++i)
        out.emplace_back(t.GetUnloadedBlockPos(i)->x, t.GetUnloadedBlockPos(i)->z);
    return out;
}

// Block centres (4·x + 2, 4·z + 2) within r of (cx, cz), by a plain scan.
std::set<Pos> InCircle(float cx, float cz, float r, int lo, int hi)
{
    std::set<Pos> out;
    for (int z = lo; z <= hi; ++z)
        for (int x = lo; x <= hi; ++x)
        {
            const float dx = 4.0f * static_cast<float>(x) + 2.0f - cx, dz = 4.0f * static_cast<float>(z) + 2.0f - cz;
            if (dx * dx + dz * dz <= r * r) out.insert({x, z});
        }
    return out;
}

CFrustum LookFrom(D3DXVECTOR3 eye, D3DXVECTOR3 at, float farPlane)
{
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 1.0f, 0.5f, farPlane);
    CFrustum f;
    f.Build(&view, &proj);
    return f;
}

TEST(DynamicTerrain, BuildRefusesBadRecordsAndKeepsTheConfiguration)
{
    CDynamicTerrain t;
    EXPECT_EQ(t.Build(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), E_INVALIDARG);
    for (DWORD n : {0u, 4097u})
    {
        const SDynamicTerrainInit init = TerrainInit(n);
        EXPECT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), E_INVALIDARG) << n;
    }
    SDynamicTerrainInit flat = TerrainInit(8);
    flat.fBlockWidth = 0.0f;
    EXPECT_EQ(t.Build(&flat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), E_INVALIDARG);
    EXPECT_FALSE(t.IsBuilt());
    EXPECT_EQ(Attach(t, 0, 0), E_FAIL);

    static int calls = 0;
    SDTTextureCfg tex;
    tex.bLightTexture = 1;
    tex.pfnQueryLightTexture = [](DWORD scene, CTexture** pt, const D3DXMATRIX** pm)
    {
        ++calls;
        *pt = nullptr;
        *pm = nullptr;
        return scene == 9 ? 1 : 0;
    };
    SWaterWaveCfg waves;
    waves.mapWave[3].fValues[5] = 0.15f;
    const SDynamicTerrainInit init = TerrainInit(8);
    ASSERT_EQ(t.Build(&init, &tex, nullptr, nullptr, &waves, nullptr, nullptr, 1024, &g_SinTable), S_OK);
    EXPECT_TRUE(t.IsBuilt());
    EXPECT_EQ(t.GetNumBlocksPerSide(), 8u);
    EXPECT_TRUE(t.IsLightTextureEnabled());
    ASSERT_NE(t.GetWaterWave(3), nullptr);
    EXPECT_EQ(t.GetWaterWave(3)->fValues[5], 0.15f);
    EXPECT_EQ(t.GetWaterWave(4), nullptr);
    EXPECT_EQ(t.GetSinTable(), &g_SinTable);
    CTexture* tx = nullptr;
    const D3DXMATRIX* m = nullptr;
    EXPECT_EQ(t.QueryLightTexture(9, &tx, &m), 1);
    EXPECT_EQ(t.QueryLightTexture(2, &tx, &m), 0);
    EXPECT_EQ(calls, 2);

    EXPECT_EQ(t.Invalidate(), S_OK);
    EXPECT_TRUE(t.IsInvalidated());
    EXPECT_EQ(t.Restore(), S_OK);
    EXPECT_FALSE(t.IsInvalidated());
}

TEST(DynamicTerrain, AttachKeepsEveryRecordOfTheBlock)
{
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(8);
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), S_OK);

    const SDynamicTerrainBlockInit_NoDiffuse tb = BlockRecord(3, 2, 41);
    SDTBWaterInit water;
    water.fAltitude = 1.5f;
    water.byWaterID = 6;
    D3DXMATRIX shadow;
    D3DXMatrixIdentity(&shadow);
    shadow._41 = 256.0f;
    CTexture* light = reinterpret_cast<CTexture*>(&shadow);  // only kept, never used
    ASSERT_EQ(t.AttachBlock(3, 2, Header(&tb), &water, 32, nullptr, nullptr, 0, light, &shadow, 77), S_OK);
    const CDynamicTerrainBlock* b = t.FindBlock(3, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::memcmp(&b->GetInit(), &tb, sizeof(tb)), 0);
    ASSERT_NE(b->GetWaterInit(), nullptr);
    EXPECT_EQ(b->GetWaterInit()->byWaterID, 6);
    EXPECT_EQ(b->GetWaterInit()->fAltitude, 1.5f);
    EXPECT_EQ(b->GetLightTexture(), light);
    ASSERT_NE(b->GetShadowMatrix(), nullptr);
    EXPECT_EQ(b->GetShadowMatrix()->_41, 256.0f);
    EXPECT_EQ(b->GetSceneID(), 77u);
    EXPECT_EQ(b->GetMapBlockID(), 2u * 8u + 3u);
    EXPECT_EQ(b->GetTextureID(), 41u);
    EXPECT_EQ(b->GetNumFaces(), 32);

    // Attaching again at the place replaces the block: no water, no matrix now.
    ASSERT_EQ(Attach(t, 3, 2, 0xFFFF), S_OK);
    EXPECT_EQ(t.GetNumBlocks(), 1u);
    EXPECT_EQ(t.FindBlock(3, 2)->GetWaterInit(), nullptr);
    EXPECT_EQ(t.FindBlock(3, 2)->GetShadowMatrix(), nullptr);
    EXPECT_EQ(t.FindBlock(3, 2)->GetTextureID(), 0xFFFFFFFFu);

    // A record with diffuse colours is cut down to the 308-byte form.
    SDynamicTerrainBlockInit full;
    full.wFlags = DTB_FLAG_WATER | DTB_FLAG_NORMALS;
    full.wTextureID = 12;
    for (int i = 0; i < 25; ++i)
    {
        full.fHeights[i] = static_cast<float>(i);
        full.aVertices[i].u = 0.5f * static_cast<float>(i);
        full.aVertices[i].v = 1.0f;
    }
    full.fMinAltitude = -2.0f;
    SDynamicTerrainBlockInitEx ex;
    ex.Block = full;
    ASSERT_EQ(t.AttachBlock(-1, 4, Header(&ex), nullptr, 32, nullptr, nullptr, 0, nullptr, nullptr, 78), S_OK);
    const CDynamicTerrainBlock* e = t.FindBlock(-1, 4);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsExtern());
    EXPECT_EQ(e->GetInit().wFlags, DTB_FLAG_WATER | DTB_FLAG_NO_DIFFUSE);
    EXPECT_EQ(e->GetInit().fHeights[24], 24.0f);
    EXPECT_EQ(e->GetInit().aTexCoords[4].u, 2.0f);
    EXPECT_EQ(e->GetInit().fMinAltitude, -2.0f);
    EXPECT_EQ(e->GetMaxAltitude(), 24.0f);
}

TEST(DynamicTerrain, ClipReportsEnteringAndLeavingBlocks)
{
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(16);
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(t.Clip(nullptr, 32, -1.0f, nullptr), E_FAIL);

    SBoundCircle c = Circle(30.0f, 30.0f, 9.0f);
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    const std::vector<Pos> first = LoadList(t);
    const std::set<Pos> expected = InCircle(30.0f, 30.0f, 9.0f, -4, 20);
    EXPECT_EQ(std::set<Pos>(first.begin(), first.end()), expected);
    EXPECT_EQ(first.size(), expected.size());
    EXPECT_EQ(first.front(), Pos(7, 7));  // the block under the centre comes first
    for (size_t i = 1; i < first.size(); ++i)
    {
        const auto d = [](Pos p)
        {
            const float dx = 4.0f * p.first + 2.0f - 30.0f, dz = 4.0f * p.second + 2.0f - 30.0f;
            return dx * dx + dz * dz;
        };
        EXPECT_LE(d(first[i - 1]), d(first[i]));
    }
    EXPECT_EQ(t.GetNumUnloadedBlocks(), 0u);

    // The same circle again asks for nothing; attach half of what was asked for.
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    EXPECT_EQ(t.GetNumLoadBlocks(), 0u);
    std::set<Pos> attached;
    for (const Pos& p : first)
    {
        if ((p.first + p.second) % 2 == 0)
        {
            ASSERT_EQ(Attach(t, p.first, p.second, static_cast<uint16_t>(p.first * 100 + p.second)), S_OK);
            attached.insert(p);
        }
    }

    // Moving east: only attached blocks that left are unloaded, with their texture ids, once.
    c = Circle(46.0f, 30.0f, 9.0f);
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    const std::set<Pos> now = InCircle(46.0f, 30.0f, 9.0f, -4, 20);
    std::set<Pos> left;
    for (const Pos& p : attached)
        if (!now.count(p)) left.insert(p);
    const std::vector<Pos> unloaded = UnloadedList(t);
    EXPECT_EQ(std::set<Pos>(unloaded.begin(), unloaded.end()), left);
    EXPECT_EQ(unloaded.size(), left.size());
    for (DWORD i = 0; i < t.GetNumUnloadedBlocks(); ++i)
    {
        const SDTBlockInfo* u = t.GetUnloadedBlockPos(i);
        EXPECT_EQ(u->dwTextureID, static_cast<DWORD>(u->x * 100 + u->z));
        EXPECT_EQ(t.FindBlock(u->x, u->z), nullptr);
    }
    std::set<Pos> fresh;
    for (const Pos& p : now)
        if (!expected.count(p)) fresh.insert(p);
    const std::vector<Pos> second = LoadList(t);
    EXPECT_EQ(std::set<Pos>(second.begin(), second.end()), fresh);

    // Back west: the positions asked for but never attached are asked for again.
    c = Circle(30.0f, 30.0f, 9.0f);
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    const std::vector<Pos> third = LoadList(t);
    const std::set<Pos> thirdSet(third.begin(), third.end());
    for (const Pos& p : third) EXPECT_EQ(t.FindBlock(p.first, p.second), nullptr);
    for (const Pos& p : expected)
    {
        if (!now.count(p))
        {
            EXPECT_TRUE(thirdSet.count(p)) << p.first << "," << p.second;
        }
    }

    // A huge circle reaches 256 blocks from the block under its centre at most.
    c = Circle(30.0f, 30.0f, 1e30f);
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    EXPECT_GT(t.GetNumLoadBlocks(), 500u * 500u);
    EXPECT_LE(t.GetNumLoadBlocks(), 513u * 513u);
    for (DWORD i = 0; i < t.GetNumLoadBlocks(); ++i)
    {
        const SDTBlockInfo* p = t.GetLoadBlockPos(i);
        ASSERT_TRUE(std::abs(p->x - 7) <= 256 && std::abs(p->z - 7) <= 256) << p->x << "," << p->z;
    }

    // A circle that is not a number asks for nothing.
    c = Circle(30.0f, 30.0f, NAN);
    EXPECT_EQ(t.Clip(&c, 32, -1.0f, nullptr), S_OK);
    EXPECT_EQ(t.GetNumLoadBlocks(), 0u);
}

TEST(DynamicTerrain, DetachReportsEachBlockOnce)
{
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(4);
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), S_OK);
    ASSERT_EQ(Attach(t, 0, 0, 10), S_OK);
    ASSERT_EQ(Attach(t, 1, 0, 0xFFFF), S_OK);
    ASSERT_EQ(Attach(t, 5, 1, 12), S_OK);  // extern

    EXPECT_EQ(t.DetachBlock(2, 2), S_FALSE);
    EXPECT_EQ(t.DetachBlock(1, 0), S_OK);
    ASSERT_EQ(t.GetNumUnloadedBlocks(), 1u);
    EXPECT_EQ(t.GetUnloadedBlockPos(0)->dwTextureID, 0xFFFFFFFFu);

    // Detaching everything reports exactly the blocks left, row by row.
    t.DetachAllBlock();
    EXPECT_EQ(UnloadedList(t), (std::vector<Pos>{{0, 0}, {5, 1}}));
    EXPECT_EQ(t.GetUnloadedBlockPos(0)->dwTextureID, 10u);
    EXPECT_EQ(t.GetUnloadedBlockPos(1)->dwTextureID, 12u);
    EXPECT_EQ(t.GetUnloadedBlockPos(2), nullptr);
    EXPECT_EQ(t.GetNumBlocks(), 0u);
    t.DetachAllBlock();
    EXPECT_EQ(t.GetNumUnloadedBlocks(), 0u);

    // The blocks of one scene go together, the others stay.
    const SDynamicTerrainBlockInit_NoDiffuse tb = BlockRecord(0, 0, 3);
    for (auto [x, z, scene] : {std::tuple{-2, 1, 40u}, {0, 2, 5u}, {-1, 0, 40u}})
        ASSERT_EQ(t.AttachBlock(x, z, Header(&tb), nullptr, 32, nullptr, nullptr, 0, nullptr, nullptr, scene), S_OK);
    EXPECT_EQ(t.DetachSceneBlocks(40), 2u);
    EXPECT_EQ(UnloadedList(t), (std::vector<Pos>{{-1, 0}, {-2, 1}}));
    EXPECT_EQ(t.GetNumBlocks(), 1u);
    EXPECT_EQ(t.DetachSceneBlocks(41), 0u);
    EXPECT_EQ(t.GetNumUnloadedBlocks(), 0u);
}

TEST(DynamicTerrain, ObjectsComeFromTheCallersPoolsAndGoBack)
{
    STerrainPool pools;
    {
        CDynamicTerrain t;
        const SDynamicTerrainInit init = TerrainInit(32);
        SDTExternPoolCfg cfg{&pools.m_BlockPool, &pools.m_NodePool, &pools.m_BlockInfoPool, &pools.m_OutlyingBlockPool};
        std::vector<uint16_t> alt(129 * 129, 1000);
        SDTOutlyingCfg out;
        out.bEnable = 1;
        out.pVertexAltitudes = alt.data();
        out.dwVertexPitch = 129;
        ASSERT_EQ(t.Build(&init, nullptr, &cfg, &out, nullptr, nullptr, nullptr, 1024, nullptr), S_OK);
        const SBoundCircle c = Circle(64.0f, 64.0f, 20.0f);
        ASSERT_EQ(t.Clip(&c, 32, 60.0f, nullptr), S_OK);
        for (DWORD i = 0; i < t.GetNumLoadBlocks(); ++i)
            ASSERT_EQ(Attach(t, t.GetLoadBlockPos(i)->x, t.GetLoadBlockPos(i)->z), S_OK);
        EXPECT_GT(pools.m_BlockPool.GetObjectCount(), 20);
        EXPECT_GT(pools.m_NodePool.GetObjectCount(), 4);
        EXPECT_GT(pools.m_BlockInfoPool.GetObjectCount(), 20);
        EXPECT_GT(pools.m_OutlyingBlockPool.GetObjectCount(), 4);
        EXPECT_EQ(pools.m_BlockPool.GetLength(), 0u);
        t.Release();
        EXPECT_FALSE(t.IsBuilt());
    }
    // Everything is back and idle, and comes out reset.
    EXPECT_EQ(static_cast<int>(pools.m_BlockPool.GetLength()), pools.m_BlockPool.GetObjectCount());
    EXPECT_EQ(static_cast<int>(pools.m_NodePool.GetLength()), pools.m_NodePool.GetObjectCount());
    EXPECT_EQ(static_cast<int>(pools.m_BlockInfoPool.GetLength()), pools.m_BlockInfoPool.GetObjectCount());
    EXPECT_EQ(static_cast<int>(pools.m_OutlyingBlockPool.GetLength()), pools.m_OutlyingBlockPool.GetObjectCount());
    CDynamicTerrainBlock* b = pools.m_BlockPool.QueryObject();
    EXPECT_EQ(b->GetSceneID(), 0xFFFFFFFFu);
    EXPECT_EQ(b->GetWaterInit(), nullptr);
    pools.m_BlockPool.ReturnObject(b);
    CDTOutlyingBlock* o = pools.m_OutlyingBlockPool.QueryObject();
    EXPECT_EQ(o->m_nPlaced, -1);
    EXPECT_EQ(o->m_bNeedUpdate, 1);
    pools.m_OutlyingBlockPool.ReturnObject(o);
    CQTDynamicNode* n = pools.m_NodePool.QueryObject();
    EXPECT_EQ(n->GetChild(0), nullptr);
    EXPECT_EQ(n->m_Sphere.dwCount, 0u);
    pools.m_NodePool.ReturnObject(n);

    // A fresh outlying block from a new pool carries the placement words too.
    CDTOutlyingBlcokPool fresh;
    CDTOutlyingBlock* f = fresh.QueryObject();
    EXPECT_EQ(f->m_nPlaced, -1);
    EXPECT_EQ(f->m_bNeedUpdate, 1);
    fresh.ReturnObject(f);
}

// The visible set through the node tree and one by one equals a plain sphere test of every
// block, for several cameras.
TEST(DynamicTerrain, VisibilityFollowsTheFrustum)
{
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(24);
    std::vector<uint8_t> visible(24 * 24, 0);
    SDTLODCfg lod{16.0f, 1.0f};
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, &lod, visible.data(), 0, nullptr), S_OK);
    for (int z = 0; z < 24; ++z)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(Attach(t, x, z), S_OK);
    ASSERT_EQ(Attach(t, 24, 3), S_OK);   // extern, east of the grid
    ASSERT_EQ(Attach(t, -3, 20), S_OK);  // extern, west
    EXPECT_EQ(t.UpdateVisibleState(nullptr, 1, 1, -1.0f), E_FAIL);

    struct Case
    {
        D3DXVECTOR3 eye, at;
        float farPlane;
    };
    const Case cases[] = {
        {{48.0f, 30.0f, -20.0f}, {48.0f, 0.0f, 30.0f}, 200.0f},   // from the south, looking north
        {{10.0f, 8.0f, 10.0f}, {60.0f, 0.0f, 60.0f}, 40.0f},      // short far plane
        {{120.0f, 20.0f, 14.0f}, {90.0f, 0.0f, 14.0f}, 100.0f},   // from the east, sees the extern block
        {{48.0f, 10.0f, 48.0f}, {48.0f, 20.0f, 200.0f}, 300.0f},  // looking up and away
    };
    for (const Case& k : cases)
    {
        const CFrustum f = LookFrom(k.eye, k.at, k.farPlane);
        std::set<DWORD> want;
        std::set<Pos> wantExtern;
        for (int z = -4; z < 28; ++z)
            for (int x = -4; x < 28; ++x)
                if (const CDynamicTerrainBlock* b = t.FindBlock(x, z))
                    if (f.TestSphere(b->GetBoundSphere()) >= 0)
                    {
                        if (b->IsExtern())
                            wantExtern.insert({x, z});
                        else
                            want.insert(b->GetMapBlockID());
                    }
        EXPECT_FALSE(want.empty());
        EXPECT_LT(want.size(), 24u * 24u);  // the camera sees part of the grid
        for (int quad : {1, 0})
        {
            std::fill(visible.begin(), visible.end(), 0);
            ASSERT_EQ(t.UpdateVisibleState(&f, quad, 1, -1.0f), S_OK);
            std::vector<DWORD> got;
            for (DWORD i = 0; i < t.GetNumVisibleBlocks(); ++i) got.push_back(t.GetVisibleBlock(i)->GetMapBlockID());
            EXPECT_EQ(got, std::vector<DWORD>(want.begin(), want.end())) << "quadtree " << quad;
            std::set<Pos> gotExtern;
            for (DWORD i = 0; i < t.GetNumExternVisibleBlocks(); ++i)
                gotExtern.insert({t.GetExternVisibleBlock(i)->GetBlockX(), t.GetExternVisibleBlock(i)->GetBlockZ()});
            EXPECT_EQ(gotExtern, wantExtern);
            EXPECT_EQ(t.IsHaveExternVisibleBlock(), wantExtern.empty() ? 0 : 1);
            EXPECT_EQ(t.GetExternVisibleBlocks()->dwNumBlocks, wantExtern.size());
            for (DWORD id = 0; id < visible.size(); ++id) EXPECT_EQ(visible[id], want.count(id) ? 1 : 0) << id;
        }
    }

    // Levels of detail by distance (16 per level, at most 3); without LOD all 0.
    const CFrustum f = LookFrom({2.0f, 1.0f, -2.0f}, {2.0f, 0.5f, 80.0f}, 500.0f);
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 1, -1.0f), S_OK);
    std::set<int> levels;
    for (DWORD i = 0; i < t.GetNumVisibleBlocks(); ++i)
    {
        const CDynamicTerrainBlock* b = t.GetVisibleBlock(i);
        const D3DXVECTOR3 d = b->GetBoundSphere().vCenter - D3DXVECTOR3(2.0f, 1.0f, -2.0f);
        const int want = std::min(3, static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / 16.0f));
        EXPECT_EQ(b->GetLODLevel(), want);
        levels.insert(b->GetLODLevel());
    }
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3}));
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 0, -1.0f), S_OK);
    for (DWORD i = 0; i < t.GetNumVisibleBlocks(); ++i) EXPECT_EQ(t.GetVisibleBlock(i)->GetLODLevel(), 0);

    // Attaching tells the context whether its camera sees the block; detaching leaves the
    // lists.
    STestBlockVisibleContext seen{&f, 0}, unseen{nullptr, 1};
    ASSERT_EQ(Attach(t, 0, 3, 7, &seen), S_OK);
    EXPECT_EQ(seen.bVisible, 1);
    ASSERT_EQ(Attach(t, 0, 4, 7, &unseen), S_OK);
    EXPECT_EQ(unseen.bVisible, 0);
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 0, -1.0f), S_OK);
    const DWORD before = t.GetNumVisibleBlocks();
    ASSERT_EQ(t.DetachBlock(0, 3), S_OK);
    EXPECT_EQ(t.GetNumVisibleBlocks(), before - 1);
    t.DetachAllBlock();
    EXPECT_EQ(t.GetNumVisibleBlocks(), 0u);
    EXPECT_EQ(t.GetNumExternVisibleBlocks(), 0u);
}

TEST(DynamicTerrain, OutlyingBlocksAroundTheCircle)
{
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(16);  // 64 x 64 units, 65 x 65 vertices
    std::vector<uint16_t> alt(65 * 65);
    for (size_t i = 0; i < alt.size(); ++i) alt[i] = static_cast<uint16_t>(i);
    SDTOutlyingCfg out;
    out.bEnable = 1;
    out.pVertexAltitudes = alt.data();
    out.dwVertexPitch = 65;
    out.nBlockSizeRate = 2;  // outlying blocks of 8 x 8 units
    out.dwMaxOutlyingBlocks = 6144;
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, &out, nullptr, nullptr, nullptr, 0, nullptr), S_OK);

    // Near the west edge, the rectangle reaching 16 units out: extern requests there only.
    const SBoundCircle c = Circle(10.0f, 30.0f, 6.0f);
    const VANTORRECT2 rect(-16.0f, 64.0f, 64.0f, 0.0f);
    ASSERT_EQ(t.Clip(&c, 32, 30.0f, &rect), S_OK);
    ASSERT_TRUE(t.IsNeedExternOutlyingBlocks());
    for (DWORD i = 0; i < t.GetNumExternOutlyingRequests(); ++i)
    {
        const SDTBlockPos* p = t.GetExternOutlyingRequest(i);
        EXPECT_TRUE(p->x == -1 || p->x == -2) << p->x;
        EXPECT_GE(p->z, 0);
    }
    // An own outlying block takes its corners from the altitudes: × 0.005, 12 below.
    const CDTOutlyingBlock* own = t.FindOutlyingBlock(3, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsExtern());
    const auto h = [&](int vx, int vz) { return static_cast<float>(vz * 65 + vx) * 0.005f - 12.0f; };
    EXPECT_FLOAT_EQ(own->GetInit().fHeights[0], h(24, 24));
    EXPECT_FLOAT_EQ(own->GetInit().fHeights[1], h(24, 32));
    EXPECT_FLOAT_EQ(own->GetInit().fHeights[2], h(32, 32));
    EXPECT_FLOAT_EQ(own->GetInit().fHeights[3], h(32, 24));
    // The outlying block under the circle's centre is wholly covered by it... or not: the
    // circle of 6 cannot hold a block of 8, so it is kept; one beyond the range is not.
    EXPECT_NE(t.FindOutlyingBlock(1, 3), nullptr);
    EXPECT_EQ(t.FindOutlyingBlock(7, 3), nullptr);

    // Answering a request places an extern block; anything else is refused.
    const SDTBlockPos req = *t.GetExternOutlyingRequest(0);
    SDTOutlyingBlockInit heights;
    heights.fHeights[2] = 5.0f;
    const DWORD asked = t.GetNumExternOutlyingRequests();
    EXPECT_EQ(t.AttachExternOutlyingBlock(req.x, req.z, &heights, 32, nullptr), S_OK);
    EXPECT_EQ(t.GetNumExternOutlyingRequests(), asked - 1);
    EXPECT_EQ(t.AttachExternOutlyingBlock(req.x, req.z, &heights, 32, nullptr), E_INVALIDARG);
    EXPECT_EQ(t.AttachExternOutlyingBlock(40, 40, &heights, 32, nullptr), E_INVALIDARG);
    ASSERT_NE(t.FindOutlyingBlock(req.x, req.z), nullptr);
    EXPECT_TRUE(t.FindOutlyingBlock(req.x, req.z)->IsExtern());

    // A pass without outlying work keeps them; the next one keeps the answered block and asks
    // only for the rest.
    ASSERT_EQ(t.Clip(&c, 32, -1.0f, &rect), S_OK);
    EXPECT_NE(t.FindOutlyingBlock(req.x, req.z), nullptr);
    ASSERT_EQ(t.Clip(&c, 32, 30.0f, &rect), S_OK);
    EXPECT_EQ(t.GetNumExternOutlyingRequests(), asked - 1);
    EXPECT_NE(t.FindOutlyingBlock(req.x, req.z), nullptr);

    // Visible outlying blocks lie within the distance of the camera.
    const CFrustum f = LookFrom({10.0f, 40.0f, 30.0f}, {10.5f, 0.0f, 30.5f}, 500.0f);
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 0, 12.0f), S_OK);
    ASSERT_GT(t.GetNumVisibleOutlyingBlocks(), 0u);
    for (DWORD i = 0; i < t.GetNumVisibleOutlyingBlocks(); ++i)
    {
        const D3DXVECTOR3& m = t.GetVisibleOutlyingBlock(i)->GetBoundSphere().vCenter;
        EXPECT_LE((m.x - 10.0f) * (m.x - 10.0f) + (m.z - 30.0f) * (m.z - 30.0f), 144.0f);
    }
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 0, -1.0f), S_OK);
    EXPECT_EQ(t.GetNumVisibleOutlyingBlocks(), 0u);

    // The cap on outlying blocks holds the nearest ones.
    out.dwMaxOutlyingBlocks = 3;
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, &out, nullptr, nullptr, nullptr, 0, nullptr), S_OK);
    ASSERT_EQ(t.Clip(&c, 32, 30.0f, &rect), S_OK);
    EXPECT_EQ(t.GetNumOutlyingBlocks() + t.GetNumExternOutlyingRequests(), 3u);
}
}  // namespace

namespace
{
SDTBWaterInit WaterRecord(uint8_t id, float altitude, DWORD color, int wave)
{
    SDTBWaterInit w;
    w.byWaterID = id;
    w.fAltitude = altitude;
    w.dwColor = color;
    w.bWave = wave;
    return w;
}

struct WaterTerrain
{
    WaterTerrain()
    {
        const SDynamicTerrainInit init = TerrainInit(4);
        SWaterWaveCfg waves;
        waves.mapWave[3] = SDTWaterWave{{4.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f}};
        EXPECT_EQ(t.Build(&init, nullptr, nullptr, nullptr, &waves, nullptr, visible, 0, nullptr), S_OK);
        const SDTBWaterInit calm = WaterRecord(2, 5.0f, 0xC0FF0000u, 0), waving = WaterRecord(3, 1.0f, 0xFF00FF00u, 1);
        for (auto [x, z, water] : {std::tuple{0, 0, &calm}, {1, 0, &calm}, {0, 1, &waving}, {1, 1, nullptr}})
        {
            const SDynamicTerrainBlockInit_NoDiffuse tb = BlockRecord(x, z, 7);
            EXPECT_EQ(t.AttachBlock(x, z, Header(&tb), water, 32, nullptr, nullptr, 0, nullptr, nullptr, 5), S_OK);
        }
        // Straight down over the four blocks.
        const D3DXVECTOR3 eye(4, 15, 4), at(4, 0, 4), up(0, 0, 1);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 1.0f, 0.5f, 100.0f);
        frustum.Build(&view, &proj);
        EXPECT_EQ(t.UpdateVisibleState(&frustum, 1, 0, -1.0f), S_OK);
    }
    uint8_t visible[16] = {};
    CDynamicTerrain t;
    D3DXMATRIX view, proj;
    CFrustum frustum;
};

struct WaterVertexBytes
{
    float x, y, z;
    DWORD color;
    float u0, v0, u1, v1;
};
}  // namespace

TEST(DynamicTerrainWater, DrawsOneQuadPerSeenBlockOfTheWater)
{
    kvtest::PixelDevice dev(32, 32);
    WaterTerrain w;
    CDynamicTerrain unbuilt;
    EXPECT_EQ(unbuilt.RenderWater(dev.Device(), 2, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(w.t.RenderWater(nullptr, 2, nullptr, nullptr), E_FAIL);

    D3D8Test_RecordDraws(dev.Device(), TRUE);
    const struct
    {
        uint8_t id;
        DWORD quads;
        WaterVertexBytes first;
    } cases[] = {
        {2, 2, {0, 5, 0, 0xC0FF0000u, 0, 1, 0, 0}},
        {3, 1, {0, 1, 4, 0xFF00FF00u, 0, 1, 0, 0.25f}},  // sin(0) = 0 at x = 0
        {9, 0, {}},
    };
    for (const auto& c : cases)
    {
        const UINT before = D3D8Test_RecordedDrawCount(dev.Device());
        ASSERT_EQ(w.t.RenderWater(dev.Device(), c.id, nullptr, nullptr), S_OK);
        EXPECT_EQ(w.t.GetLastWaterQuads(), c.quads);
        ASSERT_EQ(D3D8Test_RecordedDrawCount(dev.Device()) - before, c.quads ? 1u : 0u) << int{c.id};
        if (!c.quads) continue;
        const D3D8TestDraw* d = D3D8Test_RecordedDraw(dev.Device(), before);
        EXPECT_EQ(d->type, D3DPT_TRIANGLELIST);
        EXPECT_EQ(d->primitiveCount, 2 * c.quads);
        EXPECT_EQ(d->fvf, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2));
        EXPECT_EQ(d->stride, 32u);
        WaterVertexBytes v;
        std::memcpy(&v, d->vertices, sizeof v);
        EXPECT_EQ(std::memcmp(&v, &c.first, sizeof v), 0) << int{c.id};
    }
    D3D8Test_RecordDraws(dev.Device(), FALSE);
}

TEST(DynamicTerrainWater, TheSurfaceShowsItsColourFromAbove)
{
    kvtest::PixelDevice dev(32, 32);
    WaterTerrain w;
    dev->SetTransform(D3DTS_VIEW, &w.view);
    dev->SetTransform(D3DTS_PROJECTION, &w.proj);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(w.t.RenderWater(dev.Device(), 2, &identity, nullptr), S_OK);
    // Blocks (0, 0) and (1, 0) lie in the lower half of the picture (z < 4, north up).
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(8, 24), 0xFFFF0000u, 3));
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(24, 24), 0xFFFF0000u, 3));
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(8, 8), 0xFF000000u, 3));
}

TEST(DynamicTerrainWater, WavesFollowTheClockUnderWavingWaterOnly)
{
    WaterTerrain w;
    const struct
    {
        float time, x, z;
        float height, slopeX;
    } cases[] = {
        {0.0f, 1.0f, 5.0f, 1.0f, 0.0f},        // a crest: sin(pi/2)
        {0.0f, 0.0f, 5.0f, 0.0f, 1.5707964f},  // rising: k·cos(0)
        {1.0f, 2.0f, 5.0f, 1.0f, 0.0f},        // the crest moved one unit along x
        {1.0f, 2.0f, 1.0f, 0.0f, 0.0f},        // calm water
        {1.0f, 6.0f, 6.0f, 0.0f, 0.0f},        // no water
        {1.0f, -50.0f, 5.0f, 0.0f, 0.0f},      // no block
        {1.0f, NAN, 5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        w.t.FrameMoveAllWater(c.time);
        float h = -9, sx = -9, sz = -9;
        w.t.InquireWaterWave(h, sx, sz, c.x, c.z);
        EXPECT_NEAR(h, c.height, 1e-5f) << c.x << "," << c.z;
        EXPECT_NEAR(sx, c.slopeX, 1e-5f) << c.x << "," << c.z;
        EXPECT_EQ(sz, 0.0f);
    }
    w.t.FrameMoveAllWater(INFINITY);
    EXPECT_EQ(w.t.GetWaterTime(), 1.0f);
}

TEST(DynamicTerrain, VisibleBlocksAreDrawnAsTheirHeightGrids)
{
    kvtest::PixelDevice dev(32, 32);
    CDynamicTerrain t;
    const SDynamicTerrainInit init = TerrainInit(4);
    ASSERT_EQ(t.Build(&init, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), S_OK);
    SDynamicTerrainBlockInit_NoDiffuse tb = BlockRecord(1, 2, 0xFFFF);
    for (int i = 0; i < 25; ++i) tb.fHeights[i] = static_cast<float>(i);  // row z, column x
    ASSERT_EQ(t.AttachBlock(1, 2, Header(&tb), nullptr, 32, nullptr, nullptr, 0, nullptr, nullptr, 5), S_OK);
    const CFrustum f = LookFrom({6.0f, 60.0f, 9.0f}, {6.0f, 0.0f, 10.0f}, 500.0f);
    ASSERT_EQ(t.UpdateVisibleState(&f, 1, 0, -1.0f), S_OK);
    ASSERT_EQ(t.GetNumVisibleBlocks(), 1u);

    D3D8Test_RecordDraws(dev.Device(), TRUE);
    ASSERT_EQ(t.Render(dev.Device(), nullptr, nullptr), S_OK);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(dev.Device()), 1u);
    const D3D8TestDraw* draw = D3D8Test_RecordedDraw(dev.Device(), 0);
    EXPECT_EQ(draw->type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(draw->primitiveCount, 32u);
    // The first cell: (x0, z0), (x0, z0 + 1), (x0 + 1, z0 + 1), each with its own height.
    const float w = t.GetBlockWidth() / 4.0f, h = t.GetBlockHeight() / 4.0f;
    float v[21];
    std::memcpy(v, draw->vertices, sizeof v);
    const float x0 = t.GetBlockWidth(), z0 = 2.0f * t.GetBlockHeight();
    const float want[3][3] = {{x0, 0.0f, z0}, {x0, 5.0f, z0 + h}, {x0 + w, 6.0f, z0 + h}};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(v[7 * k + 0], want[k][0]) << k;
        EXPECT_FLOAT_EQ(v[7 * k + 1], want[k][1]) << k;
        EXPECT_FLOAT_EQ(v[7 * k + 2], want[k][2]) << k;
    }
    EXPECT_EQ(t.GetLastRenderedBlocks(), 1u);
    D3D8Test_RecordDraws(dev.Device(), FALSE);
}
