#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

    CTexture* first = Query(vfix::kTextureID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Query(vfix::kTextureID), first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    EXPECT_EQ(first->GetID(), vfix::kTextureID);

    mng.ReleaseTexture(vfix::kTextureID, 1);
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), first);
    EXPECT_EQ(mng.GetD3DTexture(vfix::kTextureID), first->GetD3DTexture());
    EXPECT_NE(first->GetD3DTexture(), nullptr);

    mng.ReleaseTexture(vfix::kTextureID, 1);
    EXPECT_EQ(mng.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(mng.GetD3DTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(first->GetD3DTexture(), nullptr);
    EXPECT_FALSE(mng.IsItemFileLoaded(vfix::kTextureID));

    // A release without a user changes nothing; the next query makes the texture again.
    mng.ReleaseTexture(vfix::kTextureID, 0);
    ASSERT_EQ(Query(vfix::kTextureID), first);
    EXPECT_EQ(first->GetRefCount(), 1u);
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
