#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAni.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
uint32_t WordAt(const void* data, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(data) + offset, 4);
    return v;
}

class MeshAniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
        ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
        meshes.SetTextureMng(&textures);
    }
    void TearDown() override
    {
        meshes.CleanUp();
        textures.CleanUp();
    }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
};

TEST_F(MeshAniTest, UsersAreCountedAndTheLastReleaseFrees)
{
    EXPECT_EQ(meshes.TryQueryTress(vfix::kTriangleMeshID), nullptr);
    CMeshAniData* item = meshes.GetMeshData(vfix::kTriangleMeshID);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsLoaded());

    CMeshAniData* mesh = meshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_EQ(mesh, item);
    EXPECT_EQ(meshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr), mesh);
    EXPECT_EQ(mesh->GetRefCount(), 2u);
    EXPECT_EQ(mesh->GetMeshID(), vfix::kTriangleMeshID);
    EXPECT_STREQ(mesh->GetName(), vfix::kTriangleMeshName);
    ASSERT_NE(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID)->GetRefCount(), 1u);

    meshes.ReleaseMesh(vfix::kTriangleMeshID, 0);
    EXPECT_EQ(meshes.TryQueryTress(vfix::kTriangleMeshID), mesh);
    EXPECT_TRUE(mesh->IsLoaded());

    meshes.ReleaseMesh(vfix::kTriangleMeshID, 0);
    EXPECT_EQ(meshes.TryQueryTress(vfix::kTriangleMeshID), nullptr);
    EXPECT_FALSE(mesh->IsLoaded());
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    meshes.ReleaseMesh(vfix::kTriangleMeshID, 1);  // no user left: nothing happens
    EXPECT_EQ(meshes.QueryMesh(99, 1, nullptr), nullptr);
    EXPECT_EQ(meshes.TryQueryTress(vfix::kThreeFrameMeshID), nullptr);
    EXPECT_FALSE(meshes.GetMeshData(vfix::kThreeFrameMeshID)->IsLoaded());
}

TEST_F(MeshAniTest, BuildingWithAnOwnTextureLibraryReloadsAndClearsItsTextures)
{
    CMeshAniMng own;
    const std::string meshIndex = dir.File(vfix::kMeshIndexName);
    EXPECT_LT(own.BuildUseTextureIndexLib(meshIndex.c_str(), dir.File("none.idx").c_str(), nullptr, 1), 0);
    EXPECT_FALSE(own.IsBuilt());
    EXPECT_EQ(own.ReloadAllTextures(), E_FAIL);
    ASSERT_EQ(own.BuildUseTextureIndexLib(meshIndex.c_str(), dir.File(vfix::kTextureIndexName).c_str(), nullptr, 2),
              S_OK);
    EXPECT_TRUE(own.IsBuilt());
    EXPECT_EQ(own.IsUsingTextureIndexLib(), 1);
    EXPECT_EQ(own.GetVBMode(), 2u);
    CTextureMng* ownTextures = own.GetTextureMng();
    ASSERT_NE(ownTextures, nullptr);
    ASSERT_NE(ownTextures, &textures);

    CMeshAniData* mesh = own.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetWidth(), 2u);
    // A new configuration reaches the textures of meshes in use only through a reload.
    TEXTURE_CONFIG reduced;
    reduced.dwReduce = 1;
    own.SetTextureConfig(reduced);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetWidth(), 2u);
    EXPECT_EQ(own.ReloadAllTextures(), S_OK);
    ASSERT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetWidth(), 1u);
    EXPECT_EQ(ownTextures->TryQueryTexture(vfix::kTextureID)->GetRefCount(), 1u);

    // The cache keeps the mesh and its texture after the last user until cleared.
    own.EnableCache(1);
    own.ReleaseMesh(vfix::kTriangleMeshID, 1);
    EXPECT_TRUE(mesh->IsLoaded());
    EXPECT_EQ(own.TryQueryTress(vfix::kTriangleMeshID), nullptr);
    EXPECT_EQ(own.QueryMesh(vfix::kTriangleMeshID, 1, nullptr), mesh);
    own.ReleaseMesh(vfix::kTriangleMeshID, 1);
    EXPECT_EQ(own.ClearCache(1), 1u);
    EXPECT_FALSE(mesh->IsLoaded());
    EXPECT_EQ(ownTextures->GetCacheSize(), 0u);
    // The shared texture manager of a plain build is never the manager's to clear.
    ASSERT_EQ(own.Build(meshIndex.c_str(), &textures, nullptr, 1), S_OK);
    EXPECT_EQ(own.IsUsingTextureIndexLib(), 0);
    EXPECT_EQ(own.GetTextureMng(), &textures);
    ASSERT_NE(own.QueryMesh(vfix::kTriangleMeshID, 1, nullptr), nullptr);
    own.UnloadAllMeshes();
    EXPECT_EQ(textures.GetCacheSize(), 0u);
    EXPECT_EQ(own.TryQueryTress(vfix::kTriangleMeshID), nullptr);
}

TEST_F(MeshAniTest, TheMeshReadsItsFile)
{
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kThreeFrameMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNumFrames(), 3u);
    EXPECT_EQ(mesh->GetNumFaces(0), 1u);
    EXPECT_EQ(mesh->GetNumTextures(0), 1u);
    EXPECT_EQ(mesh->GetNumVertices(), 3u);
    EXPECT_EQ(mesh->GetFVF(), 0x142u);
    EXPECT_EQ(mesh->GetIndicateIndex(), -1);
    EXPECT_FLOAT_EQ(mesh->GetFramesPerSecond(), vfix::kMeshFramesPerSecond);
    for (DWORD k = 0; k < 3; ++k)
    {
        const SBoundBox* box = mesh->GetBoundBox(k);
        ASSERT_NE(box, nullptr) << k;
        EXPECT_FLOAT_EQ(box->vMin.x, -0.5f + k * vfix::kMeshFrameStep) << k;
        EXPECT_FLOAT_EQ(box->vMax.x, 0.5f + k * vfix::kMeshFrameStep) << k;
        EXPECT_FLOAT_EQ(box->vMin.y, -0.5f);
        EXPECT_FLOAT_EQ(box->vMax.z, 0.5f);
    }
    EXPECT_EQ(mesh->GetBoundBox(3), nullptr);
    ASSERT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetID(), vfix::kTextureID);
}

TEST_F(MeshAniTest, TheItemImageCarriesItsFrameCountAtByte8)
{
    DWORD size = 0;
    void* image = meshes.GetItemDataBuffer(vfix::kThreeFrameMeshID, &size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(size, vfix::ThreeFrameMesh().size());
    EXPECT_EQ(WordAt(image, 8), 3u);

    CMeshAni ani;
    EXPECT_EQ(ani.BuildFromFileInMemory(image, vfix::kThreeFrameMeshID), S_OK);
    meshes.ReturnItemDataBuffer(image);
    EXPECT_TRUE(ani.IsBuilt());
    EXPECT_EQ(ani.GetMeshData()->GetNumFrames(), 3u);
    EXPECT_EQ(ani.GetMeshData()->GetMeshID(), vfix::kThreeFrameMeshID);
    EXPECT_FLOAT_EQ(ani.GetDuration(), 0.3f);

    // A buffer the manager did not hand out (or one given back) has no known length.
    vfix::Bytes copy = vfix::ThreeFrameMesh();
    EXPECT_EQ(ani.BuildFromFileInMemory(copy.data(), vfix::kThreeFrameMeshID), E_FAIL);
    EXPECT_FALSE(ani.IsBuilt());
    EXPECT_EQ(ani.BuildFromFileInMemory(copy.data(), static_cast<DWORD>(copy.size()), 5), S_OK);
}

TEST_F(MeshAniTest, ClonedContainersCarryTheirOwnColours)
{
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kThreeFrameMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    const DWORD handle = mesh->CloneContainer();
    ASSERT_NE(handle, CMeshAniData::OWN_CONTAINER);
    CMeshContainer* clone = mesh->GetClonedContainer(handle);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetNumFrames(), 3u);
    CMeshFrame& frame = clone->GetFrames()[2];
    EXPECT_EQ(frame.GetNumVertices(), 3u);

    STressVerticesEntry entry;
    ASSERT_EQ(frame.BeginAccessVertices(&entry), S_OK);
    EXPECT_EQ(frame.BeginAccessVertices(&entry), E_FAIL);
    EXPECT_EQ(entry.dwStride, 24u);
    EXPECT_EQ(entry.dwNumVertices, 3u);
    ASSERT_NE(entry.pDiffuse, nullptr);
    for (DWORD i = 0; i < entry.dwNumVertices; ++i)
    {
        auto* colour = reinterpret_cast<DWORD*>(reinterpret_cast<uint8_t*>(entry.pDiffuse) + i * entry.dwStride);
        EXPECT_EQ(*colour, 0xFFFFFFFFu);
        *colour = 0xFF0000FFu;
    }
    frame.EndAccessVertices(1);
    EXPECT_EQ(frame.GetChangeCount(), 1u);

    // The own vertices keep their colours.
    STressVerticesEntry own;
    ASSERT_EQ(mesh->GetContainer()->GetFrames()[2].BeginAccessVertices(&own), S_OK);
    EXPECT_EQ(*own.pDiffuse, 0xFFFFFFFFu);
    mesh->GetContainer()->GetFrames()[2].EndAccessVertices(0);

    EXPECT_EQ(mesh->SetCurrentContainer(handle), S_OK);
    EXPECT_EQ(mesh->GetCurrentContainer(), handle);
    EXPECT_EQ(mesh->SetCurrentContainer(handle + 1), E_FAIL);
    EXPECT_EQ(mesh->GetCurrentContainer(), CMeshAniData::OWN_CONTAINER);
    EXPECT_EQ(mesh->SetCurrentContainer(handle), S_OK);
    mesh->ReleaseClonedContainer(handle);
    EXPECT_EQ(mesh->GetClonedContainer(handle), nullptr);
    EXPECT_EQ(mesh->GetCurrentContainer(), CMeshAniData::OWN_CONTAINER);
}

class MeshDrawTest : public MeshAniTest
{
protected:
    void SetUp() override
    {
        MeshAniTest::SetUp();
        IDirect3DDevice8* d = vantor.Device();
        ASSERT_NE(d, nullptr);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
    }

    // Clears, draws and reads the back buffer back.
    template <class Draw>
    std::vector<uint32_t> Drawn(Draw draw)
    {
        IDirect3DDevice8* d = vantor.Device();
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        EXPECT_EQ(draw(), S_OK);
        d->EndScene();
        return kvtest::ReadBackBuffer(d);
    }

    static size_t Count(const std::vector<uint32_t>& pixels, uint32_t colour)
    {
        size_t n = 0;
        for (uint32_t p : pixels) n += (p & 0xFFFFFFu) == (colour & 0xFFFFFFu);
        return n;
    }
    // The pixel under a point of the clip-space plane (640 × 480).
    static uint32_t At(const std::vector<uint32_t>& pixels, float x, float y)
    {
        const int px = static_cast<int>((x + 1.0f) * 320.0f), py = static_cast<int>((1.0f - y) * 240.0f);
        return pixels[size_t(py) * 640 + px] & 0xFFFFFFu;
    }

    D3DXMATRIX world = []
    {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        return m;
    }();
};

TEST_F(MeshDrawTest, TheTriangleCoversItsPixels)
{
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    const std::vector<uint32_t> pixels = Drawn([&] { return mesh->Render(0, &world); });
    ASSERT_EQ(pixels.size(), 640u * 480u);
    // Half of a 320 × 240 pixel box, in the texture's first texel (red).
    const size_t red = Count(pixels, 0xFF0000u);
    EXPECT_NEAR(double(red), 38400.0, 38400.0 * 0.02);
    EXPECT_EQ(Count(pixels, 0x000000u) + red, pixels.size());
    EXPECT_EQ(At(pixels, 0.0f, -0.1f), 0xFF0000u);
    EXPECT_EQ(At(pixels, -0.45f, 0.4f), 0x000000u);
    EXPECT_EQ(At(pixels, 0.0f, -0.6f), 0x000000u);
    EXPECT_EQ(mesh->Render(1, &world), E_FAIL);
}

TEST_F(MeshDrawTest, FramesColoursAndContainersChangeWhatIsDrawn)
{
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kThreeFrameMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    // Frame 2 is moved 0.5 to the right.
    std::vector<uint32_t> pixels = Drawn([&] { return mesh->Render(2, &world, 0, 0, 0, 0); });
    EXPECT_EQ(At(pixels, 0.5f, -0.1f), 0xFF0000u);
    EXPECT_EQ(At(pixels, -0.1f, -0.4f), 0x000000u);

    pixels = Drawn([&] { return mesh->RenderForceColor(0, 0xFF00FF00u, &world); });
    EXPECT_NEAR(double(Count(pixels, 0x00FF00u)), 38400.0, 38400.0 * 0.02);

    // Untextured: the vertex colours, white here and blue in a clone.
    pixels = Drawn([&] { return mesh->RenderRough(0, &world, 0); });
    EXPECT_NEAR(double(Count(pixels, 0xFFFFFFu)), 38400.0, 38400.0 * 0.02);
    const DWORD handle = mesh->CloneContainer();
    STressVerticesEntry entry;
    CMeshFrame& frame = mesh->GetClonedContainer(handle)->GetFrames()[0];
    ASSERT_EQ(frame.BeginAccessVertices(&entry), S_OK);
    for (DWORD i = 0; i < 3; ++i)
        *reinterpret_cast<DWORD*>(reinterpret_cast<uint8_t*>(entry.pDiffuse) + i * entry.dwStride) = 0xFF0000FFu;
    frame.EndAccessVertices(1);
    ASSERT_EQ(mesh->SetCurrentContainer(handle), S_OK);
    pixels = Drawn([&] { return mesh->RenderRough(0, &world, 0); });
    EXPECT_NEAR(double(Count(pixels, 0x0000FFu)), 38400.0, 38400.0 * 0.02);
    // Wireframe: the edges only.
    pixels = Drawn([&] { return mesh->RenderRough(0, &world, 1); });
    EXPECT_GT(Count(pixels, 0x0000FFu), 300u);
    EXPECT_LT(Count(pixels, 0x0000FFu), 3000u);
    // Textured again, the texture modulates the clone's blue: only red times blue is left.
    pixels = Drawn([&] { return mesh->Render(0, &world); });
    EXPECT_EQ(Count(pixels, 0xFF0000u), 0u);
}

TEST_F(MeshDrawTest, TheIndicateSubsetTakesTheIndicateColour)
{
    // Subset 0 the textured triangle (red), subset 1 a white untextured one beside it, drawn
    // in the indicate colour.
    vfix::MeshDesc desc = vfix::TriangleSpec(1);
    for (const auto& c : vfix::kTriangleCorners)
        desc.frames[0].push_back({c[0] * 0.5f - 0.6f, c[1] * 0.5f, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f});
    desc.indices = {0, 1, 2, 3, 4, 5};
    desc.subsets = {{0, 1, 0}, {1, 1, -1}};
    desc.indicate = 1;
    const vfix::Bytes file = vfix::MeshFile(desc);
    CMeshAniData mesh;
    mesh.OnInitFromFileInMemory(file.data(), static_cast<DWORD>(file.size()));
    ASSERT_TRUE(mesh.IsLoaded());
    ASSERT_EQ(mesh.QueryTextures(&textures, nullptr), S_OK);
    ASSERT_EQ(mesh.GetIndicateIndex(), 1);

    std::vector<uint32_t> pixels = Drawn([&] { return mesh.Render(0, &world, 0, 0, 1, 0xFF00FF00u); });
    EXPECT_EQ(At(pixels, 0.0f, -0.1f), 0xFF0000u);
    EXPECT_EQ(At(pixels, -0.6f, -0.1f), 0x00FF00u);
    pixels = Drawn([&] { return mesh.Render(0, &world, 0, 0, 0, 0xFF00FF00u); });
    EXPECT_EQ(At(pixels, -0.6f, -0.1f), 0xFFFFFFu);
    pixels = Drawn([&] { return mesh.Render(0, &world, 1, 1, 1, 0xFF00FF00u); });
    EXPECT_EQ(At(pixels, 0.0f, -0.1f), 0xFFFFFFu);
    EXPECT_EQ(At(pixels, -0.6f, -0.1f), 0x000000u);
}

struct PlayCase
{
    const char* name;
    ENUM_ANIPLAY_MODE mode;
    float speed;
    float startPos;
    float at;  // application time after a start at 10.0
    DWORD frame;
    int playing;
};

TEST_F(MeshAniTest, PlayingStepsThroughTheFrames)
{
    CMeshAniData* mesh = meshes.QueryMesh(vfix::kThreeFrameMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    // Three frames at 10 per second: 0.3 seconds.
    const PlayCase cases[] = {
        {"start", ANIPLAY_ONCE, 1.0f, 0.0f, 10.0f, 0, 1},
        {"second frame", ANIPLAY_ONCE, 1.0f, 0.0f, 10.15f, 1, 1},
        {"once ends on the last frame", ANIPLAY_ONCE, 1.0f, 0.0f, 10.5f, 2, 0},
        {"loop wraps", ANIPLAY_LOOP, 1.0f, 0.0f, 10.35f, 0, 1},
        {"start position", ANIPLAY_LOOP, 1.0f, 0.2f, 10.0f, 2, 1},
        {"double speed", ANIPLAY_ONCE, 2.0f, 0.0f, 10.1f, 2, 1},
        {"backward starts last", ANIPLAY_ONCE_BACKWARD, 1.0f, 0.0f, 10.0f, 2, 1},
        {"backward ends first", ANIPLAY_ONCE_BACKWARD, 1.0f, 0.0f, 11.0f, 0, 0},
        {"backward loop", ANIPLAY_LOOP_BACKWARD, 1.0f, 0.0f, 10.45f, 1, 1},
        {"negative speed stops at 0", ANIPLAY_ONCE, -1.0f, 0.25f, 11.0f, 0, 0},
    };
    for (const PlayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMeshAni ani;
        ASSERT_EQ(ani.Build(mesh), S_OK);
        ani.SetSpeed(c.speed);
        ani.Play(10.0f, c.mode, 1, c.startPos);
        ani.FrameMove(c.at);
        EXPECT_EQ(ani.GetFrameIndex(), c.frame);
        EXPECT_EQ(ani.IsPlaying(), c.playing);
    }

    CMeshAni ani;
    EXPECT_EQ(ani.Build(nullptr), E_FAIL);
    ani.Play(0.0f, ANIPLAY_LOOP, 1, 0.0f);
    EXPECT_FALSE(ani.IsPlaying());
    ASSERT_EQ(ani.Build(mesh), S_OK);
    ani.Play(0.0f, ANIPLAY_LOOP, 1, 0.0f);
    ani.FrameMove(0.25f);
    EXPECT_EQ(ani.GetFrameIndex(), 2u);
    ani.Stop();
    ani.FrameMove(0.4f);
    EXPECT_EQ(ani.GetFrameIndex(), 2u);
    ani.Rewind(1);
    EXPECT_EQ(ani.GetFrameIndex(), 0u);
    EXPECT_FALSE(ani.IsPlaying());
    ani.SetPos(0.15f);
    EXPECT_EQ(ani.GetFrameIndex(), 1u);
    ani.SetPos(9.0f);
    EXPECT_FLOAT_EQ(ani.GetPos(), 0.3f);
    ani.Release();
    EXPECT_FALSE(ani.IsBuilt());
}

TEST(MeshFile, EveryCutAndAnExtraByteAreRefused)
{
    for (const vfix::Bytes& file : {vfix::TriangleMesh(), vfix::ThreeFrameMesh()})
    {
        CMeshAniData whole;
        whole.OnInitFromFileInMemory(file.data(), static_cast<DWORD>(file.size()));
        ASSERT_TRUE(whole.IsLoaded());
        for (size_t n = 0; n < file.size(); ++n)
        {
            const vfix::Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            CMeshAniData mesh;
            mesh.OnInitFromFileInMemory(part.data(), static_cast<DWORD>(n));
            EXPECT_FALSE(mesh.IsLoaded()) << n;
            CMeshAni ani;
            EXPECT_EQ(ani.BuildFromFileInMemory(part.data(), static_cast<DWORD>(n), 1), E_FAIL) << n;
        }
        vfix::Bytes longer = file;
        longer.push_back(0);
        CMeshAniData mesh;
        mesh.OnInitFromFileInMemory(longer.data(), static_cast<DWORD>(longer.size()));
        EXPECT_FALSE(mesh.IsLoaded());
    }
    const vfix::Bytes index = vfix::MeshIndex();
    kvtest::TempDir dir;
    for (size_t n = 0; n < index.size(); ++n)
    {
        const std::string path =
            dir.WriteFile("cut.idx", std::string_view(reinterpret_cast<const char*>(index.data()), n));
        CMeshAniMng cut;
        EXPECT_EQ(cut.Load(path.c_str(), 1, 1, 1, 1), E_FAIL) << n;
    }
}

struct BadField
{
    const char* name;
    size_t offset;
    uint32_t value;
    size_t width = 4;  // bytes of the field
};

TEST(MeshFile, CountsAndIndicesOutOfRangeAreRefused)
{
    const vfix::Bytes good = vfix::ThreeFrameMesh();
    const size_t subsets = 40 + 4, indices = subsets + 12;
    const BadField cases[] = {
        {"magic", 0, 0x48534D57u},
        {"version", 4, 2},
        {"no frame", 8, 0},
        {"frames beyond the bytes", 8, 4},
        {"huge frame count", 8, 0xFFFFFFFFu},
        {"unknown vertex format bit", 12, 0x143},
        {"no position", 12, 0x140},
        {"huge vertex count", 16, 0x7FFFFFFFu},
        {"no face", 20, 0},
        {"huge face count", 20, 0xFFFFFFFFu},
        {"no subset", 24, 0},
        {"huge texture count", 28, 0x10000u},
        {"frames per second 0", 32, 0},
        {"frames per second NaN", 32, 0x7FC00000u},
        {"indicate beyond the subsets", 36, 1},
        {"indicate below -1", 36, 0xFFFFFFFEu},
        {"subset beyond the faces", subsets, 1},
        {"subset face count beyond the faces", subsets + 4, 2},
        {"texture slot beyond the textures", subsets + 8, 1},
        {"index beyond the vertices", indices, 3, 2},
    };
    for (const BadField& c : cases)
    {
        SCOPED_TRACE(c.name);
        vfix::Bytes bad = good;
        std::memcpy(bad.data() + c.offset, &c.value, c.width);
        CMeshAniData mesh;
        mesh.OnInitFromFileInMemory(bad.data(), static_cast<DWORD>(bad.size()));
        EXPECT_FALSE(mesh.IsLoaded());
    }
}
}  // namespace

TEST_F(MeshAniTest, AMeshBuiltOnAnotherThreadIsTakenOverWithItsRequests)
{
    DWORD size = 0;
    void* bytes = meshes.GetItemDataBuffer(vfix::kTriangleMeshID, &size);
    ASSERT_NE(bytes, nullptr);
    CMeshAniData loaded;
    HRESULT built = E_FAIL;
    std::thread worker([&] { built = loaded.Build(bytes, size, vantor.Device(), meshes.GetTextureConfig()); });
    worker.join();
    ASSERT_EQ(built, S_OK);
    EXPECT_EQ(loaded.GetTextureIDs(), std::vector<DWORD>{vfix::kTextureID});
    EXPECT_EQ(loaded.Build(bytes, size / 2, nullptr, nullptr), E_FAIL);  // a cut image builds nothing
    ASSERT_EQ(loaded.Build(bytes, size, nullptr, nullptr), S_OK);
    meshes.ReturnItemDataBuffer(bytes);
    loaded.m_dwID = vfix::kTriangleMeshID;

    ASSERT_EQ(meshes.AttachLoadedTressMesh(&loaded, 2), S_OK);
    EXPECT_FALSE(loaded.IsLoaded());
    CMeshAniData* mesh = meshes.TryQueryTress(vfix::kTriangleMeshID);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetRefCount(), 2u);
    EXPECT_EQ(mesh->GetNumFaces(0), 1u);
    ASSERT_NE(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID)->GetRefCount(), 1u);

    // A loaded item keeps its mesh and counts the requests; refusals change nothing.
    CMeshAniData again;
    bytes = meshes.GetItemDataBuffer(vfix::kTriangleMeshID, &size);
    ASSERT_EQ(again.Build(bytes, size, nullptr, nullptr), S_OK);
    meshes.ReturnItemDataBuffer(bytes);
    EXPECT_EQ(meshes.AttachLoadedTressMesh(&again, 0), E_FAIL);
    again.m_dwID = 77;
    EXPECT_EQ(meshes.AttachLoadedTressMesh(&again, 1), E_FAIL);
    again.m_dwID = vfix::kTriangleMeshID;
    ASSERT_EQ(meshes.AttachLoadedTressMesh(&again, 1), S_OK);
    EXPECT_EQ(meshes.TryQueryTress(vfix::kTriangleMeshID), mesh);
    EXPECT_EQ(mesh->GetRefCount(), 3u);
    EXPECT_EQ(meshes.AttachLoadedTressMesh(&again, 1), E_FAIL);  // released by the attach
    for (int i = 0; i < 3; ++i) meshes.ReleaseMesh(vfix::kTriangleMeshID, 0);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID), nullptr);
}
