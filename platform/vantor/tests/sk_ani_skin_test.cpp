#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/MeshDataMng.h"
#include "vantor/SkAniSkin.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/ActionFixture.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
using Vantor::CSkAniSkin;
using Vantor::CSkeleton;

// The fixture skeleton with the fixture action and skin on a device; 8 pixels per unit in a
// 64 x 64 viewport at the target's top left, the camera looking along +z at (0, 1, 0).
class SkinnedFixture
{
public:
    explicit SkinnedFixture(IDirect3DDevice8* dev) : device(dev)
    {
        const D3DVIEWPORT8 viewport{0, 0, 64, 64, 0.0f, 1.0f};
        device->SetViewport(&viewport);
        const std::string skl = vfix::WriteSkeleton(dir.Path());
        EXPECT_EQ(skeleton.Import(skl.c_str(), 0, 128), S_OK);
        skeleton.SetMeshManager(&meshMng);
        meshMng.EnableCache(0);
        EXPECT_EQ(skeleton.Build(device), S_OK);

        const std::vector<uint8_t> act = vfix::ActionBytes(1);
        CBXMemoryFile file;
        file.CreateOnExternBuffer(act.data(), static_cast<uint32_t>(act.size()));
        CBXArchive ar(&file, CBXArchive::load);
        DWORD version = 0;
        uint32_t skipped = 0;
        EXPECT_EQ(Vantor::SerializeActFileHead(ar, &version), S_OK);
        ar >> skipped;
        EXPECT_EQ(data.Serialize(ar, version, 12, static_cast<DWORD>(act.size())), S_OK);
        action = Vantor::CAction(vfix::kActionID, &data);
        EXPECT_EQ(skeleton.AddAction(&action), vfix::kActionID);

        const std::vector<uint8_t> msd = vfix::MsdBytes();
        EXPECT_EQ(vfix::ReadMsd(msd.data(), msd.size(), skins), S_OK);
        skins.at(0)->SetMeshID(1);
        EXPECT_EQ(skins[0]->Build(device), S_OK);
        EXPECT_EQ(skeleton.AddSkin("set/Body", skins[0].get()), 0u);
    }

    // Clears to black and draws the skin posed on a frame; the lit pixels of the viewport.
    std::vector<bool> DrawFrame(DWORD frame)
    {
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(0, 1, -5), at(0, 1, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&proj, 8, 8, 1, 10);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        Vantor::CSkeletonAni ani(&skeleton);
        ani.SetCurrentAction(vfix::kActionID);
        ani.SetCurrentFrame(frame);
        EXPECT_EQ(ani.RenderRough(device, 1), S_OK);
        device->EndScene();
        pixels = kvtest::ReadBackBuffer(device);
        D3DSURFACE_DESC desc{};
        IDirect3DSurface8* back = nullptr;
        device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
        back->GetDesc(&desc);
        back->Release();
        width = desc.Width;
        std::vector<bool> lit;
        for (UINT y = 0; y < 64; ++y)
            for (UINT x = 0; x < 64; ++x) lit.push_back((Pixel(x, y) & 0xFFFFFF) != 0);
        return lit;
    }
    uint32_t Pixel(UINT x, UINT y) const { return pixels.at(size_t(y) * width + x); }

    IDirect3DDevice8* device;
    kvtest::TempDir dir;
    std::vector<uint32_t> pixels;
    UINT width = 0;
    Vantor::CMeshDataMng meshMng;
    CSkeleton skeleton;
    Vantor::CActionData data;
    Vantor::CAction action;
    std::vector<std::unique_ptr<CSkAniSkin>> skins;
};

int Count(const std::vector<bool>& lit)
{
    int n = 0;
    for (bool b : lit) n += b;
    return n;
}

int LeftmostColumn(const std::vector<bool>& lit, int width)
{
    int left = width;
    for (size_t i = 0; i < lit.size(); ++i)
        if (lit[i]) left = std::min(left, static_cast<int>(i % width));
    return left;
}
}  // namespace

TEST(VantorSkAniSkin, MeshFileGivesOneSkinOfTwoSubsets)
{
    std::vector<std::unique_ptr<CSkAniSkin>> skins;
    const std::vector<uint8_t> msd = vfix::MsdBytes();
    ASSERT_EQ(vfix::ReadMsd(msd.data(), msd.size(), skins), S_OK);
    ASSERT_EQ(skins.size(), 1u);
    const Vantor::CSkinMesh* mesh = skins[0]->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetOwner(), skins[0].get());
    ASSERT_EQ(mesh->GetNumSubsets(), 2u);
    EXPECT_EQ(mesh->m_subsets[1].startIndex, 6u);
    EXPECT_EQ(mesh->m_subsets[1].material.m_dwMaterialWord, 0x101u);
    EXPECT_EQ(mesh->m_subsets[0].textureName, vfix::kTextureName);
    EXPECT_EQ(mesh->m_subsets[0].textureID, vfix::kTextureID);
    EXPECT_EQ(mesh->m_subsets[1].textureID, 0xFFFFFFFFu);
    EXPECT_EQ(mesh->m_boundBox.vMin, D3DXVECTOR3(-0.5f, 0.0f, 0.0f));
    EXPECT_EQ(mesh->m_boundBox.vMax, D3DXVECTOR3(0.5f, 2.5f, 0.0f));
    EXPECT_EQ(mesh->m_boneNames, (std::vector<std::string>{"Bip01", "Bip01 Head"}));
    EXPECT_EQ(skins[0]->GetNumVertices(), 8u);
    EXPECT_EQ(skins[0]->GetDefaultVertices()[4].pos, D3DXVECTOR3(-0.25f, 2.0f, 0.0f));
    // A copy shares the mesh and is not the mesh's owner.
    CSkAniSkin copy(*skins[0]);
    EXPECT_EQ(copy.GetMesh(), mesh);
    EXPECT_EQ(mesh->GetOwner(), skins[0].get());
}

TEST(VantorSkAniSkin, EveryCutAndBadCountOfTheMeshFileIsRefused)
{
    const std::vector<uint8_t> msd = vfix::MsdBytes();
    std::vector<std::unique_ptr<CSkAniSkin>> skins;
    for (size_t cut = 0; cut < msd.size(); ++cut)
    {
        ASSERT_EQ(vfix::ReadMsd(msd.data(), cut, skins), E_FAIL) << "cut at " << cut;
        ASSERT_TRUE(skins.empty());
    }
    // Skin count, name length, bone-name count, then a bone index of a vertex.
    struct Patch
    {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const size_t record = 16 + 4;  // head, count, name length, "Body"
    const size_t vertices = record + 4 + (4 + 5) + (4 + 10) + 64 + 4;
    const Patch patches[] = {
        {"two skins", 8, 2},
        {"name length 0", 12, 0},
        {"too many bone names", record + 1, 0x10},
        {"bone index past the palette", vertices + 32 + 52, 2},
    };
    for (const Patch& p : patches)
    {
        SCOPED_TRACE(p.what);
        std::vector<uint8_t> bad = msd;
        bad.at(p.offset) = p.value;
        EXPECT_EQ(vfix::ReadMsd(bad.data(), bad.size(), skins), E_FAIL);
    }
}

TEST(VantorSkAniSkin, VerticesFollowTheirBones)
{
    kvtest::PixelDevice device(64, 64);
    SkinnedFixture fx(device.Device());
    CSkAniSkin& skin = *fx.skins[0];
    std::vector<Vantor::SSkinDrawVertex> posed(skin.GetNumVertices());
    ASSERT_EQ(fx.skeleton.Transform(vfix::kActionID, 3, nullptr), S_OK);
    ASSERT_EQ(skin.Transform(posed.data()), S_OK);
    for (size_t i = 0; i < posed.size(); ++i)
    {
        const Vantor::SSkinVertex& rest = skin.GetDefaultVertices()[i];
        EXPECT_FLOAT_EQ(posed[i].x, rest.pos.x + 1.0f);
        EXPECT_FLOAT_EQ(posed[i].y, rest.pos.y);
        EXPECT_FLOAT_EQ(posed[i].nz, -1.0f);
    }
    skin.Detach();
    EXPECT_EQ(skin.Transform(posed.data()), E_FAIL);
}

TEST(VantorSkAniSkin, PosedSkinCoversPixelsMovedWithTheRoot)
{
    kvtest::PixelDevice device(64, 64);
    SkinnedFixture fx(device.Device());
    const std::vector<bool> first = fx.DrawFrame(0);
    const std::vector<bool> last = fx.DrawFrame(3);
    // Squares of 8 x 8 and 4 x 4 pixels; the root moves one unit, 8 pixels, to the right.
    EXPECT_NEAR(Count(first), 80, 4);
    EXPECT_NEAR(Count(last), Count(first), 2);
    EXPECT_EQ(LeftmostColumn(last, 64) - LeftmostColumn(first, 64), 8);
    int onlyFirst = 0, onlyLast = 0;
    for (size_t i = 0; i < first.size(); ++i)
    {
        onlyFirst += first[i] && !last[i];
        onlyLast += last[i] && !first[i];
    }
    // Both squares are at most 8 pixels wide: no pixel stays covered.
    EXPECT_EQ(onlyFirst, Count(first));
    EXPECT_EQ(onlyLast, Count(last));
    // Hidden skins draw nothing.
    fx.skins[0]->EnableVisible(0);
    EXPECT_EQ(Count(fx.DrawFrame(3)), 0);
}

TEST(VantorSkAniSkin, TexturedSubsetShowsItsTexture)
{
    // Textures are made on the library's device.
    kvtest::HeadlessVantor vantor;
    SkinnedFixture fx(vantor.Device());
    ASSERT_TRUE(vfix::WriteTextureIndex(fx.dir.Path()));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(fx.dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    Vantor::CSkinMesh* mesh = fx.skins[0]->GetMesh();
    ASSERT_EQ(mesh->QueryTextures(&textures), S_OK);
    ASSERT_NE(mesh->m_subsets[0].texture, nullptr);
    EXPECT_EQ(mesh->m_subsets[1].texture, nullptr);
    fx.device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    fx.device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    fx.DrawFrame(0);
    // The unit square spans columns 28 to 35 and rows 32 to 39: one texel per quarter.
    EXPECT_TRUE(kvtest::ColorNear(fx.Pixel(29, 33), vfix::kTexturePixels[0] | 0xFF000000u, 8));
    EXPECT_TRUE(kvtest::ColorNear(fx.Pixel(34, 33), vfix::kTexturePixels[1] | 0xFF000000u, 8));
    EXPECT_TRUE(kvtest::ColorNear(fx.Pixel(29, 38), vfix::kTexturePixels[2] | 0xFF000000u, 8));
    // The head square (columns 30 to 33, rows 20 to 23) has no texture: white.
    EXPECT_TRUE(kvtest::ColorNear(fx.Pixel(31, 22), 0xFFFFFFFFu, 8));
    mesh->ReleaseTextures(&textures);
    EXPECT_EQ(mesh->m_subsets[0].texture, nullptr);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID), nullptr);
}

namespace
{
std::vector<std::pair<uintptr_t, DWORD>> g_skinSubsetCalls;

LONG RecordSkinSubset(uintptr_t, uintptr_t event, uintptr_t mesh, uintptr_t)
{
    if (event == Vantor::MESH_RENDER_EVENT_SUBSET)
        g_skinSubsetCalls.emplace_back(mesh, reinterpret_cast<Vantor::CSkinMesh*>(mesh)->GetCurrentSubset());
    return 0;
}
}  // namespace

TEST(VantorSkAniSkin, RenderCallsTheMeshCallbacksBeforeEachSubset)
{
    kvtest::PixelDevice device(64, 64);
    SkinnedFixture fx(device.Device());
    g_skinSubsetCalls.clear();
    ASSERT_EQ(fx.meshMng.RegisterRenderCallBack("test", RecordSkinSubset, 0), S_OK);
    Vantor::CSkeletonAni ani(&fx.skeleton);
    ani.SetCurrentAction(vfix::kActionID);
    ani.SetCurrentFrame(1);
    device->BeginScene();
    ASSERT_EQ(ani.Render(device.Device()), S_OK);
    device->EndScene();
    const uintptr_t mesh = reinterpret_cast<uintptr_t>(fx.skins[0]->GetMesh());
    EXPECT_EQ(g_skinSubsetCalls, (std::vector<std::pair<uintptr_t, DWORD>>{{mesh, 0}, {mesh, 1}}));
    EXPECT_EQ(ani.m_dwAniPos[1], 1u);
    // The posed buffer went back to the manager after the draw; the rough draw calls nothing.
    EXPECT_EQ(fx.meshMng.ReleaseBuffer(1, vfix::kActionID, 1), S_FALSE);
    g_skinSubsetCalls.clear();
    ASSERT_EQ(ani.RenderRough(device.Device(), 1), S_OK);
    EXPECT_TRUE(g_skinSubsetCalls.empty());
}

TEST(VantorSkAniSkin, ForcedColourDrawsEverySkinInThatColourAndRestoresTheStates)
{
    kvtest::PixelDevice device(64, 64);
    SkinnedFixture fx(device.Device());
    fx.DrawFrame(0);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF112233u);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    ASSERT_EQ(fx.skeleton.RenderForceColor(device.Device(), 0xFF030000u), S_OK);
    device->EndScene();
    int lit = 0;
    for (uint32_t px : device.ReadBack())
    {
        if ((px & 0xFFFFFF) == 0) continue;
        ++lit;
        ASSERT_EQ(px, 0xFF030000u);
    }
    EXPECT_NEAR(lit, 80, 4);
    DWORD lighting = 0, factor = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
    EXPECT_EQ(factor, 0xFF112233u);
}
