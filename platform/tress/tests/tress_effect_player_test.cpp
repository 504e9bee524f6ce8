#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectData.h"
#include "tress/TressEffectLib.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
using V = vfix::FixtureEffectValues;

constexpr DWORD kFixtureID = 5;
constexpr DWORD kResourcesID = 6;
constexpr DWORD kWhiteID = 7;
constexpr DWORD kTrailID = 8;
constexpr DWORD kTexturedID = 9;
constexpr DWORD kMeshID = 10;
constexpr DWORD kGreenMeshID = 11;
constexpr DWORD kMovingMeshID = 12;

// Two textures and two meshes, used by a billboard and a mesh key.
vfix::EffectDesc ResourcesEffect()
{
    vfix::EffectDesc desc;
    desc.duration = 1.0f;
    desc.textures = {0x300, 0x301};
    desc.meshes = {0x400, 0x401};
    desc.keys = {vfix::BillboardKey(0, 1, 1, 0, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu),
                 vfix::MeshKey(0, 1, 1, 0, 0, 0, 1, 0xFFFFFFFFu)};
    return desc;
}

// A white billboard over the middle of the screen, for textured drawing.
vfix::EffectDesc WhiteEffect()
{
    vfix::EffectDesc desc;
    desc.duration = 1.0f;
    desc.keys = {vfix::BillboardKey(0, 1, TRESS_NO_SLOT, 0, 0, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu, 0xFFFFFFFFu)};
    return desc;
}

// A white billboard over the middle of the screen showing the fixture texture.
vfix::EffectDesc TexturedEffect()
{
    vfix::EffectDesc desc = WhiteEffect();
    desc.textures = {vfix::kTextureID};
    desc.keys = {vfix::BillboardKey(0, 1, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu, 0xFFFFFFFFu)};
    return desc;
}

// One key showing a fixture mesh, in its own colours or in one tint.
vfix::EffectDesc MeshEffect(uint32_t meshID, uint32_t tint)
{
    vfix::EffectDesc desc;
    desc.duration = 1.0f;
    desc.meshes = {meshID};
    desc.keys = {vfix::MeshKey(0, 1, 0, 0, 0, 0, 1, tint)};
    return desc;
}

// A trail over the first second whose sections live five seconds.
vfix::EffectDesc TrailEffect()
{
    vfix::EffectDesc desc;
    desc.duration = 2.0f;
    desc.keys = {vfix::TrailKey(0, 1, TRESS_NO_SLOT, 0xFFFFFFFFu, 5.0f)};
    return desc;
}

// An effect library in a temporary folder holding the effects above under fixed IDs.
class EffectLibrary
{
public:
    EffectLibrary()
    {
        EXPECT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
        Add("fixture.fx", vfix::FixtureEffect(), kFixtureID);
        Add("resources.fx", ResourcesEffect(), kResourcesID);
        Add("white.fx", WhiteEffect(), kWhiteID);
        Add("trail.fx", TrailEffect(), kTrailID);
        Add("textured.fx", TexturedEffect(), kTexturedID);
        Add("mesh.fx", MeshEffect(vfix::kTriangleMeshID, 0xFFFFFFFFu), kMeshID);
        Add("green.fx", MeshEffect(vfix::kTriangleMeshID, 0xFF00FF00u), kGreenMeshID);
        Add("moving.fx", MeshEffect(vfix::kThreeFrameMeshID, 0xFFFFFFFFu), kMovingMeshID);
    }

    kvtest::TempDir dir;
    CTressEffectLib lib;

private:
    void Add(const char* name, const vfix::EffectDesc& desc, DWORD id)
    {
        ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), name, desc));
        const std::string path = dir.File(name);
        DWORD got = 0;
        EXPECT_EQ(lib.Import(path.c_str(), &got, id), S_OK);
        EXPECT_EQ(got, id);
    }
};

// Records every hook call: its name and its arguments.
using HookCall = std::pair<std::string, std::vector<double>>;
class RecordingPlayer : public CTressEffectPlayer
{
public:
    std::vector<HookCall> calls;

    float GetAltitude(float x, float z, int a, int b) override
    {
        calls.push_back({"altitude", {x, z, static_cast<double>(a), static_cast<double>(b)}});
        return 42.0f;
    }
    void MakeEarthQuake(float a, float b, float c, float d) override { calls.push_back({"quake", {a, b, c, d}}); }
    int PlayEffectSound(DWORD id, int param) override
    {
        calls.push_back({"sound", {static_cast<double>(id), static_cast<double>(param)}});
        return 1;
    }
};

// Clears the back buffer to black and draws the player once.
void DrawOnce(const kvtest::PixelDevice& dev, CTressEffectPlayer& player, const D3DXMATRIX* world = nullptr,
              IDirect3DTexture8* texture = nullptr)
{
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    dev->BeginScene();
    EXPECT_EQ(player.Render(dev.Device(), world, nullptr, texture, nullptr), S_OK);
    dev->EndScene();
}

HRESULT BuildEffect(CTressEffectPlayer& player, DWORD id, SEffectPlayerResToLoad* res = nullptr)
{
    return player.Build(res, id, 1, nullptr, 0xFFFFFFFFu, nullptr, nullptr, 0xFFFFFFFFu);
}

}  // namespace

TEST(TressEffectPlayer, BuildListsExactlyTheResourcesOfItsEffectAndRefusesUnknownIds)
{
    EffectLibrary fx;
    CTressEffectPlayer player;
    SEffectPlayerResToLoad res;
    ASSERT_EQ(BuildEffect(player, kResourcesID, &res), S_OK);
    EXPECT_TRUE(player.IsBuilt());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(res.m_arrTextureID, (std::vector<DWORD>{0x300, 0x301}));
    EXPECT_EQ(res.m_arrMeshID, (std::vector<DWORD>{0x400, 0x401}));

    ASSERT_EQ(BuildEffect(player, kFixtureID, &res), S_OK);
    EXPECT_EQ(res.m_arrTextureID, std::vector<DWORD>{V::kTextureID});
    EXPECT_TRUE(res.m_arrMeshID.empty());

    EXPECT_EQ(BuildEffect(player, 999, &res), E_FAIL);
    EXPECT_FALSE(player.IsBuilt());
    EXPECT_TRUE(res.m_arrTextureID.empty() && res.m_arrMeshID.empty());
    EXPECT_EQ(player.Play(0.0f), E_FAIL);
}

TEST(TressEffectPlayer, WithoutALibraryNothingBuilds)
{
    CTressEffectPlayer player;
    EXPECT_EQ(BuildEffect(player, kFixtureID), E_FAIL);
    EXPECT_FALSE(player.IsBuilt());
}

TEST(TressEffectPlayer, PlaysUntilTheDurationHasPassed)
{
    EffectLibrary fx;
    CTressEffectPlayer player;
    ASSERT_EQ(BuildEffect(player, kFixtureID), S_OK);
    ASSERT_EQ(player.Play(10.0f), S_OK);
    EXPECT_EQ(player.GetStartTime(), 10.0f);
    const struct
    {
        float time;
        bool playing;
    } steps[] = {{9.0f, true}, {10.0f, true}, {11.0f, true}, {11.99f, true}, {12.01f, false}, {11.0f, false}};
    for (const auto& s : steps)
    {
        player.FrameMove(s.time, nullptr);
        EXPECT_EQ(player.IsPlaying() != 0, s.playing) << s.time;
    }
    EXPECT_TRUE(player.IsBuilt());
    ASSERT_EQ(player.Play(20.0f), S_OK);
    player.FrameMove(21.0f, nullptr);
    EXPECT_TRUE(player.IsPlaying());
}

TEST(TressEffectPlayer, SoundShakeAndGroundKeysCallTheirHooksOnceWithTheFileValues)
{
    EffectLibrary fx;
    RecordingPlayer player;
    ASSERT_EQ(BuildEffect(player, kFixtureID), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    const std::vector<HookCall> expected = {
        {"sound", {V::kSoundID, V::kSoundParam}},
        {"quake", {V::kShake[0], V::kShake[1], V::kShake[2], V::kShake[3]}},
        {"altitude", {V::kGroundX, V::kGroundZ, V::kGroundA, V::kGroundB}},
    };
    for (float t : {0.0f, 0.2f, 0.25f, 0.3f, 0.6f, 0.7f, 1.0f, 1.5f, 2.5f, 3.0f}) player.FrameMove(t, nullptr);
    EXPECT_EQ(player.calls, expected);

    // Played again, one frame far past every key: each hook once more, in time order.
    player.calls.clear();
    ASSERT_EQ(player.Play(5.0f), S_OK);
    player.FrameMove(9.0f, nullptr);
    EXPECT_EQ(player.calls, expected);

    // The ground key asks at its place in the world.
    player.calls.clear();
    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 10.0f, 0.0f, 20.0f);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(1.0f, &moved);
    ASSERT_EQ(player.calls.size(), 3u);
    EXPECT_EQ(player.calls[2],
              HookCall("altitude", {V::kGroundX + 10.0f, V::kGroundZ + 20.0f, V::kGroundA, V::kGroundB}));
}

TEST(TressEffectPlayer, ReleaseLeavesItUnbuiltAndCopiesPlayOnTheirOwn)
{
    EffectLibrary fx;
    RecordingPlayer player;
    ASSERT_EQ(BuildEffect(player, kFixtureID), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.3f, nullptr);

    RecordingPlayer copy(player);
    EXPECT_TRUE(copy.IsBuilt() && copy.IsPlaying());
    copy.calls.clear();
    copy.FrameMove(1.0f, nullptr);
    EXPECT_EQ(copy.calls.size(), 2u);  // the shake and the ground key; the sound was played before the copy

    player.Release(0, EFFECTLIB_RELEASE_ALL);
    EXPECT_TRUE(player.IsBuilt());
    EXPECT_FALSE(player.IsPlaying());
    player.Release(1, EFFECTLIB_RELEASE_ALL);
    EXPECT_FALSE(player.IsBuilt());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Play(0.0f), E_FAIL);
    EXPECT_TRUE(copy.IsPlaying());
}

TEST(TressEffectPlayer, BillboardDrawnHeadlessCoversItsSquare)
{
    EffectLibrary fx;
    kvtest::PixelDevice dev;
    CTressEffectPlayer player;
    ASSERT_EQ(BuildEffect(player, kFixtureID), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.1f, nullptr);

    // Identity view and projection: the billboard's half size 0.5 covers the middle half.
    DrawOnce(dev, player);
    const struct
    {
        UINT x, y;
        uint32_t color;
    } pixels[] = {{16, 16, V::kBillboardColor}, {9, 9, V::kBillboardColor}, {22, 22, V::kBillboardColor},
                  {2, 2, 0xFF000000u},          {29, 16, 0xFF000000u},      {16, 30, 0xFF000000u}};
    for (const auto& p : pixels) EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(p.x, p.y), p.color, 2)) << p.x << "," << p.y;

    // The device states it used are as before.
    DWORD lighting = 0, blend = 1;
    dev->GetRenderState(D3DRS_LIGHTING, &lighting);
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
    EXPECT_EQ(lighting, TRUE);
    EXPECT_EQ(blend, FALSE);

    // Once the effect has ended nothing is drawn.
    player.FrameMove(2.5f, nullptr);
    DrawOnce(dev, player);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), 0xFF000000u, 0));
}

TEST(TressEffectPlayer, GivenTextureAndWorldMatrixPlaceAndColourTheBillboard)
{
    EffectLibrary fx;
    kvtest::PixelDevice dev;
    IDirect3DTexture8* blue = dev.SolidTexture(4, 0xFF0000FFu);
    CTressEffectPlayer player;
    ASSERT_EQ(BuildEffect(player, kWhiteID), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.5f, nullptr);
    D3DXMATRIX left;
    D3DXMatrixTranslation(&left, -0.5f, 0.0f, 0.0f);

    DrawOnce(dev, player, &left, blue);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(4, 16), 0xFF0000FFu, 2));
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(20, 16), 0xFF000000u, 0));
    IDirect3DBaseTexture8* bound = nullptr;
    dev->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    blue->Release();
}

TEST(TressEffectPlayer, TrailFollowsTheOutlinesItWasGiven)
{
    EffectLibrary fx;
    kvtest::PixelDevice dev;
    // A vertical blade moving from x = -0.6 to x = 0.6 over the trail's first second.
    SFrameOutLine from{{-0.6f, -0.5f, 0.5f}, {-0.6f, 0.5f, 0.5f}, 0.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
    SFrameOutLine to{{0.6f, -0.5f, 0.5f}, {0.6f, 0.5f, 0.5f}, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0};
    SFrameOutLine* outlines[] = {&from, &to};
    struct Case
    {
        const char* what;
        float lift;   // skin matrix: a move up by this much
        float until;  // last frame
        UINT litX, litY, darkX, darkY;
    };
    const Case cases[] = {
        {"whole sweep", 0.0f, 1.0f, 24, 16, 2, 16},
        {"half sweep", 0.0f, 0.5f, 12, 16, 24, 16},
        {"lifted by the skin matrix", 0.5f, 1.0f, 16, 4, 16, 28},
    };
    for (const Case& c : cases)
    {
        CTressEffectPlayer player;
        player.SetTrailOutLine(outlines, 2);
        D3DXMATRIX skin;
        D3DXMatrixTranslation(&skin, 0.0f, c.lift, 0.0f);
        player.SetSkinMatrix(&skin);
        ASSERT_EQ(BuildEffect(player, kTrailID), S_OK);
        ASSERT_EQ(player.Play(0.0f), S_OK);
        for (float t = 0.0f; t <= c.until + 1e-4f; t += 0.125f) player.FrameMove(t, nullptr);

        DrawOnce(dev, player);
        EXPECT_GT(kvtest::Channel(dev.Pixel(c.litX, c.litY), 16), 128) << c.what;
        EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(c.darkX, c.darkY), 0xFF000000u, 0)) << c.what;
    }

    // Without outlines there is nothing to follow.
    CTressEffectPlayer bare;
    ASSERT_EQ(BuildEffect(bare, kTrailID), S_OK);
    ASSERT_EQ(bare.Play(0.0f), S_OK);
    for (float t = 0.0f; t <= 1.0f; t += 0.25f) bare.FrameMove(t, nullptr);
    DrawOnce(dev, bare);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), 0xFF000000u, 0));
}

// Draws the player once on the 3D library's device (640 x 480, cleared to black) and reads
// the back buffer back.
class VantorDrawing
{
public:
    static constexpr UINT kWidth = 640;

    explicit VantorDrawing(CTressEffectPlayer& player)
    {
        IDirect3DDevice8* dev = Vantor_GetDevice();
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        EXPECT_EQ(player.Render(dev, nullptr, nullptr, nullptr, nullptr), S_OK);
        dev->EndScene();
        m_pixels = kvtest::ReadBackBuffer(dev);
    }
    // A pixel, opaque (the back buffer keeps no alpha).
    uint32_t At(UINT x, UINT y) const { return m_pixels.at(y * kWidth + x) | 0xFF000000u; }

private:
    std::vector<uint32_t> m_pixels;
};

TEST(TressEffectPlayer, KeysShowTheirTexturesOnceTheTextureManagerHasThem)
{
    kvtest::HeadlessVantor vantor;
    EffectLibrary fx;
    ASSERT_TRUE(vfix::WriteTextureIndex(fx.dir.Path()));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(fx.dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    fx.lib.SetTextureMng(&textures);
    CTressEffectPlayer player;
    SEffectPlayerResToLoad res;
    ASSERT_EQ(BuildEffect(player, kTexturedID, &res), S_OK);
    ASSERT_EQ(res.m_arrTextureID, std::vector<DWORD>{vfix::kTextureID});
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.5f, nullptr);

    // The billboard covers the middle half of 640 x 480; its quarters show the texture's
    // four pixels, the last one half clear over black.
    const struct
    {
        UINT x, y;
        uint32_t untextured, textured;
    } pixels[] = {{240, 180, 0xFFFFFFFFu, vfix::kTexturePixels[0]},
                  {400, 180, 0xFFFFFFFFu, vfix::kTexturePixels[1]},
                  {240, 300, 0xFFFFFFFFu, vfix::kTexturePixels[2]},
                  {400, 300, 0xFFFFFFFFu, 0xFF808080u},
                  {100, 100, 0xFF000000u, 0xFF000000u}};
    for (bool made : {false, true})
    {
        if (made)
        {
            ASSERT_NE(textures.QueryTexture(vfix::kTextureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
        }
        const VantorDrawing drawn(player);
        for (const auto& p : pixels)
            EXPECT_TRUE(kvtest::ColorNear(drawn.At(p.x, p.y), made ? p.textured : p.untextured, 2))
                << p.x << "," << p.y;
    }
    textures.ReleaseTexture(vfix::kTextureID, 1);
}

TEST(TressEffectPlayer, MeshKeysDrawTheirMeshOnceTheMeshManagerHasIt)
{
    kvtest::HeadlessVantor vantor;
    EffectLibrary fx;
    ASSERT_TRUE(vfix::WriteMeshIndex(fx.dir.Path()));
    CMeshAniMng meshes;
    ASSERT_EQ(meshes.Load(fx.dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    fx.lib.SetMeshMng(&meshes);
    for (DWORD id : {vfix::kTriangleMeshID, vfix::kThreeFrameMeshID})
        ASSERT_NE(meshes.QueryMesh(id, 1, nullptr), nullptr);

    // The triangle's middle, which the three-frame mesh leaves by its third frame (moved by
    // 0.5), and a place right of it that the mesh then covers; pixels of 640 x 480.
    constexpr UINT kMidX = 320, kMidY = 260, kRightX = 560, kRightY = 300;
    const struct
    {
        const char* what;
        DWORD effect;
        float time;
        uint32_t mid, right;
    } cases[] = {
        {"own colours", kMeshID, 0.5f, 0xFFFFFFFFu, 0xFF000000u},
        {"tinted", kGreenMeshID, 0.5f, 0xFF00FF00u, 0xFF000000u},
        {"first frame", kMovingMeshID, 0.05f, 0xFFFFFFFFu, 0xFF000000u},
        {"third frame", kMovingMeshID, 0.25f, 0xFF000000u, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        CTressEffectPlayer player;
        SEffectPlayerResToLoad res;
        ASSERT_EQ(BuildEffect(player, c.effect, &res), S_OK);
        EXPECT_EQ(res.m_arrMeshID.size(), 1u);
        ASSERT_EQ(player.Play(0.0f), S_OK);
        player.FrameMove(c.time, nullptr);
        const VantorDrawing drawn(player);
        EXPECT_TRUE(kvtest::ColorNear(drawn.At(kMidX, kMidY), c.mid, 2)) << c.what;
        EXPECT_TRUE(kvtest::ColorNear(drawn.At(kRightX, kRightY), c.right, 2)) << c.what;
        EXPECT_TRUE(kvtest::ColorNear(drawn.At(40, 40), 0xFF000000u, 0)) << c.what;
    }

    // A mesh the manager has not read is not drawn.
    meshes.ReleaseMesh(vfix::kTriangleMeshID, 1);
    CTressEffectPlayer player;
    ASSERT_EQ(BuildEffect(player, kMeshID), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.5f, nullptr);
    EXPECT_TRUE(kvtest::ColorNear(VantorDrawing(player).At(kMidX, kMidY), 0xFF000000u, 0));
    meshes.ReleaseMesh(vfix::kThreeFrameMeshID, 1);
}
