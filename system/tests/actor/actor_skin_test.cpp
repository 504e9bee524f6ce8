#include "system/actor/ActorSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshDataMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
// The fixture mesh file's skin as an actor skin, built for the device; the view of the
// 3D library's skin test (8 pixels per unit in a 64 x 64 viewport, looking along +z at
// (0, 1, 0)), lighting off.
class ActorSkinScene
{
public:
    explicit ActorSkinScene(IDirect3DDevice8* dev) : device(dev)
    {
        std::vector<std::unique_ptr<Vantor::CSkAniSkin>> skins;
        const std::vector<uint8_t> msd = vfix::MsdBytes();
        EXPECT_EQ(vfix::ReadMsd(msd.data(), msd.size(), skins), S_OK);
        static_cast<Vantor::CSkAniSkin&>(skin) = *skins.at(0);
        skin.GetMesh()->SetOwner(&skin);
        EXPECT_EQ(skin.Build(device), S_OK);
        const D3DVIEWPORT8 viewport{0, 0, 64, 64, 0.0f, 1.0f};
        device->SetViewport(&viewport);
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(0, 1, -5), at(0, 1, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&proj, 8, 8, 1, 10);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &proj);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // Clears to black, runs `draw` in a scene; the number of lit viewport pixels.
    template <class F>
    int Lit(F&& draw)
    {
        return Count(draw, [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    }
    // As Lit, the pixels of the 2 x 2 fixture texture's red.
    template <class F>
    int Red(F&& draw)
    {
        return Count(draw, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; });
    }
    template <class F, class P>
    int Count(F&& draw, P&& pick)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        draw();
        device->EndScene();
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
        int n = 0;
        for (UINT y = 0; y < 64; ++y)
            for (UINT x = 0; x < 64; ++x) n += pick(pixels.at(size_t(y) * 640 + x)) ? 1 : 0;
        return n;
    }

    IDirect3DDevice8* device;
    CActorSkin skin;
};

CSkMaterialData WordMaterial(DWORD word, float red)
{
    CSkMaterialData m;
    m.m_dwMaterialWord = word;
    m.m_d3dMaterial.Diffuse = {red, 0.0f, 0.0f, 1.0f};
    return m;
}
}  // namespace

TEST(ActorSkin, IdentifiersAssignmentAndRecord)
{
    CActorSkin a;
    CActorSkin b;
    EXPECT_EQ(b.GetID(), a.GetID() + 1);
    EXPECT_EQ(CActorSkin::s_dwMeshIDRef, b.GetID() + 1);
    CSkMaterialSet set;
    a.SetMaterialSet(&set);
    a.SetParentSkinSet(reinterpret_cast<CSkinSet*>(&set));
    b = a;
    EXPECT_EQ(b.GetID(), a.GetID());
    EXPECT_EQ(b.GetSkMaterialSet(), &set);
    EXPECT_EQ(b.GetParentSkinSet(), a.GetParentSkinSet());

    kvtest::TempDir dir;
    const std::string path = dir.File("skin.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(a.Serialize(ar), S_OK);
        ar << uint32_t{77};
        ar.Close();
    }
    EXPECT_EQ(dir.ReadFile("skin.bin"), std::string("\x02\0\0\0M\0\0\0", 8));
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(b.Serialize(ar), S_OK);
    uint32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 77u);
}

TEST(ActorSkin, RenderCopiesOnlyTheMeshsSubsetsAndKeepsItsMaterialSet)
{
    kvtest::HeadlessVantor vantor;
    ActorSkinScene scene(vantor.Device());
    CSkMaterialSet materials;
    const CSkMaterialData m0 = WordMaterial(0x11, 0.25f), m2 = WordMaterial(0x33, 0.75f);
    ASSERT_EQ(materials.AddMaterial(&m0), 1);
    CSkMaterialData m1 = WordMaterial(0x22, 0.5f);
    ASSERT_EQ(materials.AddMaterial(&m1), 1);
    ASSERT_EQ(materials.AddMaterial(&m2), 1);  // beyond the mesh's two subsets
    scene.skin.SetMaterialSet(&materials);
    const int plain = scene.Lit([&] { EXPECT_EQ(scene.skin.Vantor::CSkAniSkin::RenderRough(scene.device, 1), S_OK); });
    EXPECT_GT(plain, 0);

    const int drawn = scene.Lit([&] { EXPECT_EQ(scene.skin.Render(scene.device, 0, 0), S_OK); });
    EXPECT_EQ(drawn, plain);
    Vantor::CSkinMesh* mesh = scene.skin.GetMesh();
    ASSERT_EQ(mesh->GetNumSubsets(), 2u);
    EXPECT_EQ(mesh->m_subsets[0].material.m_dwMaterialWord, 0x11u);
    EXPECT_EQ(mesh->m_subsets[1].material.m_dwMaterialWord, 0x22u);
    EXPECT_EQ(mesh->m_subsets[1].material.m_d3dMaterial.Diffuse.r, 0.5f);
    EXPECT_EQ(scene.skin.GetSkMaterialSet(), &materials);

    // Rough drawing clears the texture of a material without texture set.
    EXPECT_EQ(scene.skin.RenderRough(scene.device, 1, 0, 0), S_OK);
    EXPECT_EQ(mesh->m_subsets[0].texture, nullptr);
    EXPECT_EQ(scene.skin.GetSkMaterialSet(), &materials);
}

TEST(ActorSkin, RestPoseDrawing)
{
    kvtest::HeadlessVantor vantor;
    ActorSkinScene scene(vantor.Device());
    CSkMaterialSet materials;
    const CSkMaterialData m0 = WordMaterial(0x44, 1.0f);
    ASSERT_EQ(materials.AddMaterial(&m0), 1);
    scene.skin.SetMaterialSet(&materials);
    Vantor::CSkinMesh* mesh = scene.skin.GetMesh();
    const DWORD word = mesh->m_subsets[0].material.m_dwMaterialWord;

    // A null world changes nothing.
    EXPECT_EQ(scene.skin.RenderByDefaultMesh(scene.device, nullptr), E_FAIL);
    EXPECT_EQ(mesh->m_subsets[0].material.m_dwMaterialWord, word);
    EXPECT_EQ(scene.skin.GetRestPoseBuffer(), nullptr);

    const int plain = scene.Lit([&] { EXPECT_EQ(scene.skin.Vantor::CSkAniSkin::RenderRough(scene.device, 1), S_OK); });
    // The world undoes the 0.01 scale and the Y/Z exchange: the same pixels as the plain draw.
    D3DXMATRIX world, grow;
    D3DXMatrixIdentity(&world);
    world._22 = 0.0f;
    world._23 = 1.0f;
    world._32 = 1.0f;
    world._33 = 0.0f;
    D3DXMatrixScaling(&grow, 100.0f, 100.0f, 100.0f);
    D3DXMatrixMultiply(&world, &world, &grow);
    D3DXMATRIX before;
    D3DXMatrixTranslation(&before, 3, 4, 5);
    scene.device->SetTransform(D3DTS_WORLD, &before);
    const int rest = scene.Lit([&] { EXPECT_EQ(scene.skin.RenderByDefaultMesh(scene.device, &world), S_OK); });
    EXPECT_EQ(rest, plain);
    EXPECT_EQ(mesh->m_subsets[0].material.m_dwMaterialWord, 0x44u);
    D3DXMATRIX after;
    scene.device->GetTransform(D3DTS_WORLD, &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(scene.skin.GetSkMaterialSet(), &materials);
    Vantor::CVertexBuffer* first = scene.skin.GetRestPoseBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(mesh->GetVertexBuffer(), first);

    // The second draw reuses the buffer; a half-size skin matrix halves the drawing.
    D3DXMATRIX half;
    D3DXMatrixScaling(&half, 0.5f, 0.5f, 0.5f);
    scene.skin.SetTransform(&half);
    const int small = scene.Lit([&] { EXPECT_EQ(scene.skin.RenderByDefaultMesh(scene.device, &world), S_OK); });
    EXPECT_EQ(scene.skin.GetRestPoseBuffer(), first);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, rest / 2);

    EXPECT_EQ(scene.skin.RenderByDefaultMeshForEditor(scene.device, &world), S_OK);
    EXPECT_EQ(scene.skin.GetRestPoseBuffer(), first);
}

// The editor's drawing runs the skeleton manager's drawing callbacks once a subset while that
// manager's mesh cache is off, and leaves the skin's own mesh context as it was.
TEST(ActorSkin, EditorDrawingUsesTheMeshContextWhileTheCacheIsOff)
{
    kvtest::HeadlessVantor vantor;
    ActorSkinScene scene(vantor.Device());
    static std::vector<uintptr_t> s_subsetMeshes;
    const auto count = [](uintptr_t, uintptr_t event, uintptr_t mesh, uintptr_t) -> LONG
    {
        if (event == Vantor::MESH_RENDER_EVENT_SUBSET) s_subsetMeshes.push_back(mesh);
        return 0;
    };
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    const auto mesh = reinterpret_cast<uintptr_t>(scene.skin.GetMesh());

    s_subsetMeshes.clear();
    EXPECT_EQ(scene.skin.RenderByDefaultMeshForEditor(scene.device, &world), S_OK);
    EXPECT_TRUE(s_subsetMeshes.empty());  // no skeleton manager
    {
        CSkeletonMng skeletons;
        Vantor::CMeshDataMng* meshes = skeletons.GetMeshDataMng();
        ASSERT_EQ(meshes->RegisterRenderCallBack("count", count, 0), S_OK);
        Vantor::CMeshDataMng own;
        scene.skin.SetMeshContext(&own);
        EXPECT_EQ(scene.skin.RenderByDefaultMeshForEditor(scene.device, &world), S_OK);
        EXPECT_EQ(s_subsetMeshes, (std::vector<uintptr_t>{mesh, mesh}));
        EXPECT_EQ(scene.skin.GetMeshContext(), &own);
        // The plain draw keeps to its own context.
        s_subsetMeshes.clear();
        EXPECT_EQ(scene.skin.Vantor::CSkAniSkin::Render(scene.device), S_OK);
        EXPECT_TRUE(s_subsetMeshes.empty());
        // With the cache on the context is not set.
        meshes->EnableCache(1);
        EXPECT_EQ(scene.skin.RenderByDefaultMeshForEditor(scene.device, &world), S_OK);
        EXPECT_TRUE(s_subsetMeshes.empty());
        scene.skin.SetMeshContext(nullptr);
    }
}

TEST(ActorSkin, HairVariantPicksTheTexture)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    const std::string idx = dir.File("TextureSet.idx");
    DWORD setID = 0;
    {
        CSkeletonTextureSetLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "TextureSet", 1), S_OK);
        // Mode 1 (by hair): only hair variant 1 has the texture.
        CSkeletonTextureSet set;
        set.SetSelectMode(1);
        for (DWORD slot = 0; slot < 4; ++slot)
            set.SetTextureIDByIndex(slot, slot == 1 ? vfix::kTextureID : 0xFFFFFFFFu);
        ASSERT_EQ(set.Save(dir.File("hair.sts").c_str()), 1);
        ASSERT_EQ(writer.Import(dir.File("hair.sts").c_str(), &setID), S_OK);
    }
    CSkeletonTextureSetLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
    {
        ActorSkinScene scene(vantor.Device());
        CSkMaterialSet materials;
        CSkMaterialData material;
        material.SetTextureSetID(setID);
        ASSERT_EQ(materials.AddMaterial(&material), 1);
        ASSERT_EQ(materials.Query(vantor.Device()), S_OK);
        scene.skin.SetMaterialSet(&materials);

        // Hair 1 draws the texture; hair 2 has none in its slot nor in (0, 0, 0).
        EXPECT_GT(scene.Red([&] { EXPECT_EQ(scene.skin.RenderRough(scene.device, 1, 0, 1), S_OK); }), 0);
        EXPECT_EQ(scene.Red([&] { EXPECT_EQ(scene.skin.RenderRough(scene.device, 1, 0, 2), S_OK); }), 0);
        EXPECT_GT(scene.Red([&] { EXPECT_EQ(scene.skin.Render(scene.device, 0, 1), S_OK); }), 0);
        // Render keeps the texture it had when the variant gives none.
        EXPECT_GT(scene.Red([&] { EXPECT_EQ(scene.skin.Render(scene.device, 0, 2), S_OK); }), 0);
        EXPECT_EQ(materials.Release(), S_OK);
    }
    CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
}
