#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/TextureList.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr DWORD kBrokenID = 7;
constexpr DWORD kWideID = 8;

// A wide picture (8 × 2): each column's shade is its x.
std::vector<uint32_t> WidePixels()
{
    std::vector<uint32_t> p(16);
    for (uint32_t i = 0; i < 16; ++i) p[i] = 0xFF000000u | ((i % 8) * 0x202020u);
    return p;
}

class TextureMngTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vfix::Bytes broken = vfix::TexturePng();
        broken.resize(broken.size() / 2);
        const vfix::Bytes index = vfix::IndexLibFile({{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()},
                                                      {kBrokenID, "Broken.png", broken},
                                                      {kWideID, "Wide.png", vfix::PngOf(8, 2, WidePixels())}});
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kTextureIndexName, index));
        ASSERT_EQ(mng.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    }
    void TearDown() override { mng.CleanUp(); }

    CTexture* Query(DWORD id, const TEXTURE_CONFIG* cfg = nullptr, D3DFORMAT format = D3DFMT_UNKNOWN, int w = -1,
                    int h = -1, D3DCOLOR key = 0)
    {
        return mng.QueryTexture(id, 1, cfg, format, w, h, 0, 4, 4, key);
    }

    std::vector<uint32_t> Level0(CTexture* t)
    {
        std::vector<uint32_t> out;
        D3DLOCKED_RECT lr{};
        if (!t || FAILED(t->GetD3DTexture()->LockRect(0, &lr, nullptr, D3DLOCK_READONLY))) return out;
        const UINT bytes = t->GetFormat() == D3DFMT_A8R8G8B8 || t->GetFormat() == D3DFMT_X8R8G8B8 ? 4 : 2;
        for (UINT y = 0; y < t->GetHeight(); ++y)
            for (UINT x = 0; x < t->GetWidth(); ++x)
            {
                uint32_t v = 0;
                std::memcpy(&v, static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch + x * bytes, bytes);
                out.push_back(v);
            }
        t->GetD3DTexture()->UnlockRect(0);
        return out;
    }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng mng;
};

TEST_F(TextureMngTest, UsersAreCountedAndTheLastReleaseFrees)
{
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(mng.GetD3DTexture(vfix::kTextureID), nullptr);
    EXPECT_FALSE(mng.IsItemFileLoaded(vfix::kTextureID));

    EXPECT_EQ(mng.GetCacheSize(), 0u);
    CTexture* first = Query(vfix::kTextureID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Query(vfix::kTextureID), first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    EXPECT_EQ(mng.GetCacheSize(), 1u);  // one texture, whatever its users
    EXPECT_EQ(first->GetID(), vfix::kTextureID);

    mng.ReleaseTexture(vfix::kTextureID, 1);
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), first);
    EXPECT_EQ(mng.GetD3DTexture(vfix::kTextureID), first->GetD3DTexture());
    EXPECT_NE(first->GetD3DTexture(), nullptr);

    mng.ReleaseTexture(vfix::kTextureID, 1);
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(mng.GetD3DTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(mng.GetCacheSize(), 0u);
    EXPECT_EQ(first->GetD3DTexture(), nullptr);
    EXPECT_FALSE(mng.IsItemFileLoaded(vfix::kTextureID));

    // A release without a user changes nothing; the next query makes the texture again.
    mng.ReleaseTexture(vfix::kTextureID, 0);
    ASSERT_EQ(Query(vfix::kTextureID), first);
    EXPECT_EQ(first->GetRefCount(), 1u);
}

TEST_F(TextureMngTest, TheCacheKeepsUnusedTexturesUntilCleared)
{
    mng.EnableCache(1);
    TEXTURE_CONFIG reduced;
    reduced.dwReduce = 1;
    CTexture* wide = Query(kWideID, &reduced);
    ASSERT_NE(wide, nullptr);
    IDirect3DTexture8* made = wide->GetD3DTexture();
    mng.ReleaseTexture(kWideID, 1);
    // Kept: counted in the cache, not offered to TryQuery, and the next query reuses it
    // with the configuration it was made with.
    EXPECT_EQ(mng.GetCacheSize(), 1u);
    EXPECT_EQ(mng.TryQueryTexture(kWideID), nullptr);
    ASSERT_EQ(Query(kWideID), wide);
    EXPECT_EQ(wide->GetD3DTexture(), made);
    EXPECT_EQ(wide->GetWidth(), 4u);
    // A texture in use survives a clear; an unused one does not.
    EXPECT_NE(Query(vfix::kTextureID), nullptr);
    mng.ReleaseTexture(vfix::kTextureID, 1);
    EXPECT_EQ(mng.GetCacheSize(), 2u);
    EXPECT_EQ(mng.ClearCache(), 1u);
    EXPECT_EQ(mng.GetCacheSize(), 1u);
    EXPECT_EQ(mng.GetD3DTexture(kWideID), made);
    // Turning the cache off frees what it kept; releases then free at once.
    mng.ReleaseTexture(kWideID, 1);
    EXPECT_EQ(mng.GetCacheSize(), 1u);
    mng.EnableCache(0);
    EXPECT_EQ(mng.GetCacheSize(), 0u);
    ASSERT_NE(Query(kWideID), nullptr);
    EXPECT_EQ(wide->GetWidth(), 8u);
    mng.ReleaseTexture(kWideID, 1);
    EXPECT_EQ(mng.GetCacheSize(), 0u);
}

TEST_F(TextureMngTest, TryQueryNeverMakesATexture)
{
    for (DWORD id : {vfix::kTextureID, kWideID, kBrokenID, DWORD(99)})
    {
        EXPECT_EQ(mng.TryQueryTexture(id), nullptr) << id;
        EXPECT_FALSE(mng.IsItemFileLoaded(id)) << id;
    }
    auto* item = dynamic_cast<CTexture*>(mng.GetItem(vfix::kTextureID));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetD3DTexture(), nullptr);
    EXPECT_EQ(item->GetRefCount(), 0u);
}

TEST_F(TextureMngTest, TheFixturePixelsReadBackExactly)
{
    CTexture* t = Query(vfix::kTextureID);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWidth(), 2u);
    EXPECT_EQ(t->GetHeight(), 2u);
    EXPECT_EQ(t->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(t->GetD3DTexture()->GetLevelCount(), 2u);
    EXPECT_EQ(Level0(t), std::vector<uint32_t>(std::begin(vfix::kTexturePixels), std::end(vfix::kTexturePixels)));
}

TEST_F(TextureMngTest, UnknownIdsAndBrokenPicturesGiveNoTexture)
{
    EXPECT_EQ(Query(99), nullptr);
    EXPECT_EQ(Query(kBrokenID), nullptr);
    EXPECT_EQ(dynamic_cast<CTexture*>(mng.GetItem(kBrokenID))->GetRefCount(), 0u);
    // A format textures are not stored in.
    EXPECT_EQ(Query(vfix::kTextureID, nullptr, D3DFMT_A8), nullptr);
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), nullptr);
}

struct ShapeCase
{
    const char* name;
    TEXTURE_CONFIG cfg;
    D3DFORMAT format;
    int width, height;
    D3DCOLOR key;
    UINT wantWidth, wantHeight, wantLevels;
    D3DFORMAT wantFormat;
    uint32_t wantFirst;  // level 0's first texel in the stored format
};

TEST_F(TextureMngTest, ArgumentsAndConfigurationShapeTheTexture)
{
    auto cfg = [](DWORD maxSize, DWORD mips, float scale, DWORD reduce, DWORD format)
    {
        TEXTURE_CONFIG c;
        c.dwMaxSize = maxSize, c.dwMipLevels = mips, c.fScale = scale, c.dwReduce = reduce, c.dwFormat = format;
        return c;
    };
    const ShapeCase cases[] = {
        {"as stored", {}, D3DFMT_UNKNOWN, -1, -1, 0, 8, 2, 4, D3DFMT_A8R8G8B8, 0xFF000000u},
        {"reduce once", cfg(0, 0, 1.0f, 1, 0), D3DFMT_UNKNOWN, -1, -1, 0, 4, 1, 3, D3DFMT_A8R8G8B8, 0xFF101010u},
        {"half scale", cfg(0, 0, 0.5f, 0, 0), D3DFMT_UNKNOWN, -1, -1, 0, 4, 1, 3, D3DFMT_A8R8G8B8, 0xFF101010u},
        {"size limit", cfg(2, 0, 1.0f, 0, 0), D3DFMT_UNKNOWN, -1, -1, 0, 2, 1, 2, D3DFMT_A8R8G8B8, 0xFF303030u},
        {"mip levels", cfg(0, 1, 1.0f, 0, 0), D3DFMT_UNKNOWN, -1, -1, 0, 8, 2, 1, D3DFMT_A8R8G8B8, 0xFF000000u},
        {"asked size", {}, D3DFMT_UNKNOWN, 16, 4, 0, 16, 4, 5, D3DFMT_A8R8G8B8, 0xFF000000u},
        {"configured format", cfg(0, 0, 1.0f, 0, D3DFMT_R5G6B5), D3DFMT_UNKNOWN, -1, -1, 0, 8, 2, 4, D3DFMT_R5G6B5,
         0x0000u},
        {"asked format wins", cfg(0, 0, 1.0f, 0, D3DFMT_R5G6B5), D3DFMT_A4R4G4B4, -1, -1, 0, 8, 2, 4, D3DFMT_A4R4G4B4,
         0xF000u},
        {"colour key", {}, D3DFMT_UNKNOWN, -1, -1, 0xFF000000u, 8, 2, 4, D3DFMT_A8R8G8B8, 0x00000000u},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTexture* t = Query(kWideID, &c.cfg, c.format, c.width, c.height, c.key);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetWidth(), c.wantWidth);
        EXPECT_EQ(t->GetHeight(), c.wantHeight);
        EXPECT_EQ(t->GetD3DTexture()->GetLevelCount(), c.wantLevels);
        EXPECT_EQ(t->GetFormat(), c.wantFormat);
        const std::vector<uint32_t> texels = Level0(t);
        ASSERT_EQ(texels.size(), size_t(c.wantWidth) * c.wantHeight);
        EXPECT_EQ(texels[0], c.wantFirst);
        mng.ReleaseTexture(kWideID, 1);
        ASSERT_EQ(mng.TryQueryTexture(kWideID), nullptr);
    }
}

TEST_F(TextureMngTest, EveryCutOfTheFixtureFilesIsRefused)
{
    const vfix::Bytes index = vfix::TextureIndex();
    for (size_t n = 0; n < index.size(); ++n)
    {
        const std::string path =
            dir.WriteFile("cut.idx", std::string_view(reinterpret_cast<const char*>(index.data()), n));
        CTextureMng cut;
        EXPECT_EQ(cut.Load(path.c_str(), 1, 1, 1, 1), E_FAIL) << n;
    }
    const vfix::Bytes png = vfix::TexturePng();
    for (size_t n = 0; n < png.size(); ++n)
    {
        const vfix::Bytes part(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "cut.idx", vfix::IndexLibFile({{5, "Cut.png", part}})));
        CTextureMng cut;
        ASSERT_EQ(cut.Load(dir.File("cut.idx").c_str(), 1, 1, 1, 1), S_OK) << n;
        EXPECT_EQ(cut.QueryTexture(5, 0, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr) << n;
    }
}

TEST_F(TextureMngTest, AListHoldsOneUserPerTexture)
{
    const DWORD ids[] = {vfix::kTextureID, 0xFFFFFFFFu, kWideID};
    {
        CTextureList list;
        EXPECT_EQ(list.Query(&mng, ids, 3, nullptr), S_OK);
        EXPECT_EQ(list.GetNumTextures(), 3u);
        EXPECT_NE(list.GetTexture(0), nullptr);
        EXPECT_EQ(list.GetTexture(1), nullptr);
        EXPECT_EQ(list.GetTexture(2), mng.TryQueryTexture(kWideID));
        EXPECT_EQ(list.GetTexture(3), nullptr);
        EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID)->GetRefCount(), 1u);
        const DWORD missing[] = {kBrokenID};
        CTextureList other;
        EXPECT_EQ(other.Query(&mng, missing, 1, nullptr), S_FALSE);
        EXPECT_EQ(other.Query(nullptr, ids, 3, nullptr), E_FAIL);
    }
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(mng.TryQueryTexture(kWideID), nullptr);
}
}  // namespace

TEST_F(TextureMngTest, GetTextureFindsAnItemWithoutCountingAUser)
{
    CTexture* item = mng.GetTexture(kWideID);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetID(), kWideID);
    EXPECT_EQ(item->GetRefCount(), 0u);
    EXPECT_EQ(item->GetD3DTexture(), nullptr);  // not made by finding it
    EXPECT_EQ(mng.GetTexture(999), nullptr);
    // A query makes the same item; finding it again still counts nobody more.
    ASSERT_EQ(Query(kWideID), item);
    EXPECT_EQ(mng.GetTexture(kWideID), item);
    EXPECT_EQ(item->GetRefCount(), 1u);
    mng.ReleaseTexture(kWideID, 1);
}

TEST_F(TextureMngTest, LockSurfaceExposesARectangleThatGetPixelReads)
{
    CTexture* t = Query(kWideID, nullptr, D3DFMT_A8R8G8B8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetBuf().GetPixel(0, 0), 0u);  // nothing locked
    const RECT r{3, 1, 7, 2};
    ASSERT_EQ(t->LockSurface(&r, 0, 0), S_OK);
    const DBUF& buf = t->GetBuf();
    EXPECT_EQ(buf.uWidth, 4u);
    EXPECT_EQ(buf.uHeight, 1u);
    EXPECT_GE(buf.nPitch, 16);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(buf.GetPixel(x, 0), 0xFF000000u | ((3u + x) * 0x202020u)) << x;
    EXPECT_EQ(buf.GetPixel(4, 0), 0u);  // outside the rectangle
    EXPECT_EQ(buf.GetPixel(0, 1), 0u);
    EXPECT_EQ(buf.GetPixel(-1, 0), 0u);
    EXPECT_LT(t->LockSurface(nullptr, 0, 0), 0);  // already locked
    // Written through the pitch, read back after the unlock.
    static_cast<uint32_t*>(buf.pBits)[0] = 0x80112233u;
    EXPECT_EQ(t->UnlockSurface(0), S_OK);
    EXPECT_LT(t->UnlockSurface(0), 0);
    EXPECT_EQ(Level0(t)[1 * 8 + 3], 0x80112233u);

    // The whole surface; bad rectangles fail.
    ASSERT_EQ(t->LockSurface(nullptr, 0, 0), S_OK);
    EXPECT_EQ(t->GetBuf().uWidth, 8u);
    EXPECT_EQ(t->GetBuf().GetPixel(7, 1), 0xFF000000u | (7u * 0x202020u));
    EXPECT_EQ(t->UnlockSurface(0), S_OK);
    for (const RECT& bad : {RECT{0, 0, 9, 1}, RECT{-1, 0, 2, 2}, RECT{2, 0, 2, 1}})
        EXPECT_LT(t->LockSurface(&bad, 0, 0), 0);
    mng.ReleaseTexture(kWideID, 1);

    // 16-bit pixels widen to ARGB.
    DBUF b16;
    uint16_t px[2] = {0xF0F0, 0xF800};
    b16.pBits = px, b16.nPitch = 4, b16.uWidth = 2, b16.uHeight = 1, b16.eFormat = D3DFMT_A4R4G4B4;
    EXPECT_EQ(b16.GetPixel(0, 0), 0xFF00FF00u);
    b16.eFormat = D3DFMT_R5G6B5;
    EXPECT_EQ(b16.GetPixel(1, 0), 0xFFFF0000u);
}

TEST_F(TextureMngTest, ATextureBuiltOnAnotherThreadIsDrawnOnceAttached)
{
    // Built apart on a second thread from the item's bytes.
    DWORD size = 0;
    void* bytes = mng.GetItemDataBuffer(kWideID, &size);
    ASSERT_NE(bytes, nullptr);
    CTexture loaded;
    HRESULT built = E_FAIL;
    std::thread worker([&] { built = loaded.Build(bytes, vantor.Device(), size, kWideID); });
    worker.join();
    mng.ReturnItemDataBuffer(bytes);
    ASSERT_EQ(built, S_OK);
    EXPECT_EQ(loaded.GetID(), kWideID);
    EXPECT_EQ(mng.TryQueryTexture(kWideID), nullptr);

    // Attached with its requests as users, then drawn on the device's thread.
    ASSERT_EQ(mng.AttachLoadedTexture(&loaded, 3), S_OK);
    EXPECT_EQ(loaded.GetD3DTexture(), nullptr);
    CTexture* texture = mng.TryQueryTexture(kWideID);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRefCount(), 3u);
    IDirect3DDevice8* d = vantor.Device();
    ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), S_OK);
    ASSERT_EQ(d->BeginScene(), S_OK);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetTexture(0, texture->GetD3DTexture());
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    d->SetVertexShader(kvtest::kScreenVertexFvf);
    const kvtest::ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                          {80, 0, 0.5f, 1, 0xFFFFFFFFu, 1, 0},
                                          {80, 20, 0.5f, 1, 0xFFFFFFFFu, 1, 1},
                                          {0, 20, 0.5f, 1, 0xFFFFFFFFu, 0, 1}};
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(kvtest::ScreenVertex)), S_OK);
    d->SetTexture(0, nullptr);
    ASSERT_EQ(d->EndScene(), S_OK);
    const std::vector<uint32_t> screen = kvtest::ReadBackBuffer(d);
    ASSERT_EQ(screen.size(), 640u * 480u);
    // Each texel column is 10 pixels wide; its shade is its x.
    for (uint32_t column : {0u, 3u, 7u})
        EXPECT_TRUE(kvtest::ColorNear(screen[5 * 640 + column * 10 + 5], WidePixels()[column], 2)) << column;

    // A second copy finds the texture made: it is freed and the users stay.
    bytes = mng.GetItemDataBuffer(kWideID, &size);
    CTexture late;
    ASSERT_EQ(late.Build(bytes, d, size, kWideID), S_OK);
    mng.ReturnItemDataBuffer(bytes);
    ASSERT_EQ(mng.AttachLoadedTexture(&late, 1), S_OK);
    EXPECT_EQ(late.GetD3DTexture(), nullptr);
    EXPECT_EQ(mng.TryQueryTexture(kWideID), texture);
    EXPECT_EQ(texture->GetRefCount(), 3u);

    // Refused: nothing built, no request, an unknown id, bytes that are no picture.
    CTexture empty;
    EXPECT_EQ(mng.AttachLoadedTexture(&empty, 1), E_FAIL);
    EXPECT_EQ(mng.AttachLoadedTexture(nullptr, 1), E_FAIL);
    const vfix::Bytes png = vfix::TexturePng();
    CTexture stray;
    ASSERT_EQ(stray.Build(png.data(), d, static_cast<DWORD>(png.size()), 99), S_OK);
    EXPECT_EQ(mng.AttachLoadedTexture(&stray, 0), E_FAIL);
    EXPECT_EQ(mng.AttachLoadedTexture(&stray, 1), E_FAIL);
    EXPECT_EQ(stray.Build(png.data(), d, 8, 99), E_FAIL);
    EXPECT_EQ(stray.Build(png.data(), nullptr, static_cast<DWORD>(png.size()), 99), E_FAIL);
}

// A texture made alone: a default-pool render target waits for Restore and comes back after
// Invalidate; sizes beyond the device's largest texture are refused.
TEST(TextureMadeAlone, RenderTargetsAreRestorable)
{
    kvtest::PixelDevice device(16, 16);
    CTexture t;
    EXPECT_EQ(t.Build(nullptr, 8, 8, 0, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 5, 1),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(t.Build(device.Device(), 8192, 8, 0, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 5, 1),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(t.Restore(), E_FAIL);

    ASSERT_EQ(t.Build(device.Device(), 32, 8, 0, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 5, 1), S_OK);
    EXPECT_EQ(t.GetID(), 5u);
    EXPECT_EQ(t.GetD3DTexture(), nullptr);
    ASSERT_EQ(t.Restore(), S_OK);
    ASSERT_NE(t.GetD3DTexture(), nullptr);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(t.GetD3DTexture()->GetLevelDesc(0, &desc), S_OK);
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(desc.Height, 8u);
    EXPECT_EQ(desc.Usage, static_cast<DWORD>(D3DUSAGE_RENDERTARGET));
    EXPECT_EQ(t.GetD3DTexture()->GetLevelCount(), 1u);
    EXPECT_EQ(t.Invalidate(), S_OK);
    EXPECT_EQ(t.GetD3DTexture(), nullptr);
    EXPECT_EQ(t.GetWidth(), 32u);
    ASSERT_EQ(t.Restore(), S_OK);
    EXPECT_NE(t.GetD3DTexture(), nullptr);
    t.Release();
    EXPECT_EQ(t.Restore(), E_FAIL);

    // A managed texture is made at once and kept through Invalidate.
    ASSERT_EQ(t.Build(device.Device(), 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 6, 0), S_OK);
    ASSERT_NE(t.GetD3DTexture(), nullptr);
    EXPECT_EQ(t.Invalidate(), S_OK);
    EXPECT_NE(t.GetD3DTexture(), nullptr);
}

namespace
{
TEST(TextureMngBuild, TakesTheConfigurationAndIsBuiltWhileLoaded)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    const vfix::Bytes index = vfix::IndexLibFile({{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()}});
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kTextureIndexName, index));
    CTextureMng mng;
    TEXTURE_CONFIG cfg;
    cfg.dwReduce = 2;
    EXPECT_NE(mng.Build(dir.File("Missing.idx").c_str(), &cfg), S_OK);
    EXPECT_EQ(mng.IsBuilt(), 0);
    EXPECT_EQ(mng.GetCfgTexture()->dwReduce, 2u);
    ASSERT_EQ(mng.Build(dir.File(vfix::kTextureIndexName).c_str(), nullptr), S_OK);
    EXPECT_EQ(mng.IsBuilt(), 1);
    EXPECT_EQ(mng.GetCfgTexture()->dwReduce, 0u);
    EXPECT_NE(mng.QueryTexture(vfix::kTextureID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0), nullptr);
    mng.ReleaseTexture(vfix::kTextureID, 1);
    mng.CleanUp();
    EXPECT_EQ(mng.IsBuilt(), 0);
}
}  // namespace
