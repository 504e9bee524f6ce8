#include "ui/render/UIDriver_DX8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/FontRender.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Texture.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/cfile.h"

using uitest::UITexel;

namespace
{
class UIDriverTiles : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        drv = std::make_unique<CUIDriver>();
    }
    void TearDown() override
    {
        drv.reset();
        UITextures::TearDown();
    }
    // A tile record of the layout file.
    static vfix::Bytes TileRecord(uint32_t valid, uint32_t texID, uint32_t kind, const char* name)
    {
        vfix::Bytes r;
        vfix::PutU32(r, valid);
        vfix::PutU32(r, texID);
        vfix::PutI32(r, 3);
        vfix::PutI32(r, 4);
        vfix::PutU32(r, 10);
        vfix::PutU32(r, 12);
        vfix::PutU32(r, 256);
        vfix::PutU32(r, 128);
        for (int i = 0; i < 8; ++i) r.push_back(0xAB);  // stale pointer bytes
        vfix::PutU32(r, 0);
        for (int v = 0; v < 4; ++v)
        {
            for (float f : {1.0f * v, 2.0f, 0.5f, 1.0f}) vfix::PutF32(r, f);
            vfix::PutU32(r, 0xFF00FF00u + v);
            vfix::PutF32(r, 0.25f * v);
            vfix::PutF32(r, 0.5f);
        }
        vfix::PutI32(r, 7);  // a stored query count
        vfix::PutU32(r, kind);
        char text[32] = {};  // the name's bytes, cut at 32 and padded with zeros
        std::memcpy(text, name, std::min(std::strlen(name), sizeof text));
        vfix::PutRaw(r, text, sizeof text);
        return r;
    }
    bool LoadTiles(const vfix::Bytes& bytes, DWORD count, int* result)
    {
        const std::string path = dir.WriteFile("tiles.bin", std::string(bytes.begin(), bytes.end()));
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead)) return false;
        *result = drv->LoadFile(file, count);
        return true;
    }
    // Fills every slot from the current position to the end without textures.
    void FillToEnd()
    {
        while (drv->BuildPicNoQuery(uitest::kTex8, &mng, 0, 0, 1, 1, 8, 8) != 0)
        {
        }
    }

    std::unique_ptr<CUIDriver> drv;
};

TEST_F(UIDriverTiles, BuildPicFillsTheTileAndCountsAReference)
{
    EXPECT_EQ(drv->BuildPic(uitest::kTex256A, UI_TEXTUREMNG_UI, 10, 20, 30, 40, 256, 256), 1u);
    const __PICTILE_INFO* t = drv->FastGetPicInfo(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bValid, 1u);
    EXPECT_EQ(t->nQueryCount, 1);
    EXPECT_EQ(t->pTextureMng, &mng);
    ASSERT_NE(t->pTexture, nullptr);
    EXPECT_EQ(t->pTexture->GetRefCount(), 1u);
    const float u0 = 10.0f / 255, u1 = 40.0f / 255, v0 = 20.0f / 255, v1 = 60.0f / 255;
    const float want[4][2] = {{u0, v1}, {u0, v0}, {u1, v1}, {u1, v0}};  // BL, TL, BR, TR
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(t->Vertex[i].tu, want[i][0]) << i;
        EXPECT_FLOAT_EQ(t->Vertex[i].tv, want[i][1]) << i;
        EXPECT_EQ(t->Vertex[i].dwColor, 0xFFFF0000u);
    }
    EXPECT_EQ(drv->BuildPic(uitest::kTex256A, &mng, 0, 0, 8, 8, 256, 256), 2u);

    // Width -1 takes the whole texture, texture size 0 the texture's own.
    const DWORD whole = drv->BuildPic(uitest::kTex128, &mng, 0, 0, -1, 5, 0, 0);
    EXPECT_EQ(drv->GetPicWidth(whole), 128u);
    EXPECT_EQ(drv->GetPicHeight(whole), 128u);
    EXPECT_EQ(drv->GetPicTextureWidth(whole), 128u);

    // Unknown texture, missing manager: no slot used.
    EXPECT_EQ(drv->BuildPic(999, &mng, 0, 0, 8, 8, 256, 256), 0u);
    EXPECT_EQ(drv->BuildPic(uitest::kTex256A, UI_TEXTUREMNG_SHELL, 0, 0, 8, 8, 256, 256), 0u);
    EXPECT_EQ(drv->GetCurPos(), 3u);
    EXPECT_EQ(drv->BuildPic(uitest::kTex8, &mng, 0, 0, 8, 8, 8, 8), 4u);

    __PICTILE_INFO scratch{};
    CUIDriver::TransformUV(scratch, 0, 0, 2, 2, 8, 8);
    EXPECT_EQ(scratch.Vertex[3].dwColor, 0x11FFFF11u);
    EXPECT_FLOAT_EQ(scratch.Vertex[PICTILE_TOP_RIGHT].tu, 2.0f / 7);
    CUIDriver::TransformUV(scratch, 0, 0, 1, 1, 1, 1);  // a one-texel texture divides by 1
    EXPECT_FLOAT_EQ(scratch.Vertex[PICTILE_TOP_RIGHT].tu, 1.0f);
}

TEST_F(UIDriverTiles, DeletedSlotsAreReusedAndTheProtectedRangeIsSpared)
{
    DWORD h[8];
    for (DWORD& x : h) x = drv->BuildPic(uitest::kTex256A, &mng, 0, 0, 4, 4, 256, 256);
    EXPECT_EQ(h[7], 8u);
    EXPECT_EQ(drv->IsCanDelPic(5), 0);  // no range yet, though DelPic works
    DWORD five = 5;
    drv->DelPic(five);
    EXPECT_EQ(five, 0u);
    EXPECT_EQ(drv->IsValid(5), 0);
    EXPECT_EQ(drv->FastGetPicInfo(5)->Vertex[0].dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(drv->BuildPic(uitest::kTex256A, &mng, 0, 0, 4, 4, 256, 256), 5u);

    drv->SetProtectedRange();  // at slot 5's successor
    EXPECT_EQ(drv->GetProtectedPos(), 5u);
    drv->SetProtectedRange();
    EXPECT_EQ(drv->GetProtectedPos(), 5u);
    DWORD kept = 5, gone = 6, invalid = 4201;
    drv->DelPic(kept);
    drv->DelPic(invalid);
    EXPECT_EQ(kept, 5u);
    EXPECT_EQ(invalid, 4201u);
    EXPECT_EQ(drv->IsCanDelPic(5), 0);
    EXPECT_EQ(drv->IsCanDelPic(6), 1);
    CTexture* tex = drv->GetPicTexture(6);
    const DWORD users = tex->GetRefCount();
    drv->DelPic(gone, &mng);
    EXPECT_EQ(gone, 0u);
    EXPECT_EQ(tex->GetRefCount(), users - 1);  // the slot's reference went back
    DWORD noMng = 7;
    drv->DelPic(noMng, nullptr);
    EXPECT_EQ(noMng, 7u);
}

TEST_F(UIDriverTiles, FreeSlotSearchesAfterAWrap)
{
    // Slot 0 stays free, slots 1-99 are loaded and protected.
    vfix::Bytes block = TileRecord(0, uitest::kTex8, 1, "");
    for (int i = 1; i < 100; ++i)
    {
        const vfix::Bytes r = TileRecord(1, uitest::kTex8, 1, "x");
        block.insert(block.end(), r.begin(), r.end());
    }
    int result = 0;
    ASSERT_TRUE(LoadTiles(block, 100, &result));
    ASSERT_EQ(result, 1);
    drv->SetProtectedRange();
    ASSERT_EQ(drv->GetProtectedPos(), 100u);
    FillToEnd();
    EXPECT_TRUE(drv->IsValid(4200));
    EXPECT_EQ(drv->GetCurPos(), 100u);  // the failed search restarted at the range
    DWORD h151 = 151, h4200 = 4200;
    drv->DelPic(h151);
    drv->DelPic(h4200);
    EXPECT_EQ(drv->BuildPicNoQuery(uitest::kTex8, &mng, 0, 0, 1, 1, 8, 8), 4200u);
    EXPECT_EQ(drv->GetCurPos(), 4200u);

    // BuildPic wraps to slot 0 and finds it free.
    EXPECT_EQ(drv->BuildPic(uitest::kTex8, &mng, 0, 0, 8, 8, 8, 8), 1u);

    h4200 = 4200;
    drv->DelPic(h4200);
    drv->BuildPicNoQuery(uitest::kTex8, &mng, 0, 0, 1, 1, 8, 8);
    ASSERT_EQ(drv->GetCurPos(), 4200u);
    // FindEmptyPos restarts at the protected range.
    EXPECT_EQ(drv->FindEmptyPos(), 150u);
    EXPECT_EQ(drv->CopyPic(1), 151u);
    EXPECT_EQ(drv->FindEmptyPos(), 0xFFFFFFFFu);
    EXPECT_EQ(drv->CopyPic(1), 0u);
    EXPECT_EQ(drv->BuildPicNoQuery(uitest::kTex8, &mng, 0, 0, 1, 1, 8, 8), 0u);
}

TEST_F(UIDriverTiles, QueriesRecomputeCoordinatesForAnotherTextureSize)
{
    const DWORD h = drv->BuildPicNoQuery(uitest::kTex128, UI_TEXTUREMNG_UI, 0, 0, 64, 32, 256, 256);
    ASSERT_EQ(h, 1u);
    EXPECT_EQ(drv->IsQueryPic(h), 0);
    EXPECT_EQ(drv->FastGetPicInfo(h)->eTexMngType, UI_TEXTUREMNG_UI);
    EXPECT_FLOAT_EQ(drv->FastGetPicInfo(h)->Vertex[PICTILE_TOP_RIGHT].tu, 64.0f / 255);
    drv->QueryPic(h);
    const __PICTILE_INFO* t = drv->FastGetPicInfo(h);
    EXPECT_EQ(drv->IsQueryPic(h), 1);
    EXPECT_EQ(t->nQueryCount, 1);
    EXPECT_EQ(t->dwTexWidth, 128u);
    EXPECT_FLOAT_EQ(t->Vertex[PICTILE_TOP_RIGHT].tu, 64.0f / 127);
    EXPECT_FLOAT_EQ(t->Vertex[PICTILE_BOTTOM_LEFT].tv, 32.0f / 127);
    drv->QueryPic(h);
    EXPECT_EQ(t->nQueryCount, 2);
    EXPECT_EQ(t->pTexture->GetRefCount(), 2u);
    drv->ReleasePic(h);
    drv->ReleasePic(h);
    drv->ReleasePic(h);  // nothing left to give back
    EXPECT_EQ(t->nQueryCount, 0);
    EXPECT_NE(t->pTexture, nullptr);  // kept as it was
    EXPECT_EQ(mng.TryQueryTexture(uitest::kTex128), nullptr);
    EXPECT_EQ(drv->IsQueryPic(0), 1);

    // An unknown texture counts no reference.
    const DWORD bad = drv->BuildPicNoQuery(999, &mng, 0, 0, 4, 4, 8, 8);
    drv->QueryPic(bad);
    EXPECT_EQ(drv->FastGetPicInfo(bad)->nQueryCount, 0);
}

TEST_F(UIDriverTiles, CopiesMirrorsSubPicturesAndNames)
{
    const DWORD h = drv->BuildPic(uitest::kTex256A, &mng, 10, 20, 30, 40, 256, 256);
    const DWORD copy = drv->CopyPic(h);
    ASSERT_EQ(copy, 2u);
    const __PICTILE_INFO* c = drv->FastGetPicInfo(copy);
    EXPECT_EQ(c->pTexture, nullptr);
    EXPECT_EQ(c->nQueryCount, 0);
    EXPECT_EQ(c->nLeft, 10);
    EXPECT_EQ(drv->CopyPic(0), 0u);
    EXPECT_EQ(drv->CopyPic(77), 0u);

    const SUIPicVertex bl = c->Vertex[PICTILE_BOTTOM_LEFT], tl = c->Vertex[PICTILE_TOP_LEFT];
    const SUIPicVertex br = c->Vertex[PICTILE_BOTTOM_RIGHT];
    drv->MirrorPic(copy, 1);
    EXPECT_FLOAT_EQ(c->Vertex[PICTILE_BOTTOM_LEFT].tv, tl.tv);
    EXPECT_FLOAT_EQ(c->Vertex[PICTILE_TOP_LEFT].tv, bl.tv);
    drv->MirrorPic(copy, 1);
    EXPECT_FLOAT_EQ(c->Vertex[PICTILE_BOTTOM_LEFT].tv, bl.tv);
    drv->MirrorPic(copy, 0);
    EXPECT_FLOAT_EQ(c->Vertex[PICTILE_BOTTOM_LEFT].tu, br.tu);
    EXPECT_FLOAT_EQ(c->Vertex[PICTILE_BOTTOM_RIGHT].tu, bl.tu);

    // Sub-pictures are clamped into the picture.
    const struct
    {
        int x, y, w, h;
        DWORD handle;
        int left, top, width, height;
    } subs[] = {{5, 6, 10, 10, 3, 15, 26, 10, 10},
                {-4, 35, 10, 10, 4, 10, 50, 10, 10},
                {25, 0, 50, 50, 5, 10, 20, 30, 40},
                {30, 0, 5, 5, 0, 0, 0, 0, 0},
                {0, 0, 0, 5, 0, 0, 0, 0, 0}};
    for (const auto& s : subs)
    {
        const DWORD sub = drv->BuildPic(h, s.x, s.y, s.w, s.h);
        ASSERT_EQ(sub, s.handle) << s.x << "," << s.y;
        if (!sub) continue;
        EXPECT_EQ(drv->GetPicLeft(sub), s.left);
        EXPECT_EQ(drv->GetPicTop(sub), s.top);
        EXPECT_EQ(drv->GetPicWidth(sub), DWORD(s.width));
        EXPECT_EQ(drv->GetPicHeight(sub), DWORD(s.height));
    }

    drv->ExtendPic(h, 90, 12);
    EXPECT_EQ(drv->GetPicWidth(h), 90u);
    EXPECT_FLOAT_EQ(drv->FastGetPicInfo(h)->Vertex[PICTILE_TOP_RIGHT].tu, 40.0f / 255);
    drv->SetPicName(h, "frame");
    EXPECT_STREQ(drv->FastGetPicInfo(h)->szName, "frame");
    drv->SetPicName(h, "a name that is longer than thirty-two bytes");
    EXPECT_EQ(std::string(drv->FastGetPicInfo(h)->szName, 32), "a name that is longer than thirt");

    __PICTILE_INFO out{};
    EXPECT_EQ(drv->GetPicInfo(h, out), 1);
    EXPECT_EQ(out.dwWidth, 90u);
    EXPECT_EQ(drv->GetPicInfo(4201, out), 0);
    EXPECT_EQ(drv->FastGetPicInfo(4201), nullptr);
    EXPECT_NE(drv->FastGetPicInfo(4200), nullptr);
    EXPECT_EQ(drv->GetColorAt(4200, 0, 0), 0u);  // the last slot, empty
}

TEST_F(UIDriverTiles, LoadFileReadsRecordsFieldByField)
{
    // Tiles built before are overwritten without release.
    for (int i = 0; i < 3; ++i) drv->BuildPic(uitest::kTex256A, &mng, 0, 0, 4, 4, 256, 256);
    vfix::Bytes block = TileRecord(1, 19, 1, "first");
    const vfix::Bytes shell = TileRecord(1, 20, 2, "a name of exactly thirty-two ch.");
    block.insert(block.end(), shell.begin(), shell.end());
    CTextureMng shellMng;
    g_SysGobals.pShellTexMng = &shellMng;
    int result = 0;
    ASSERT_TRUE(LoadTiles(block, 2, &result));
    EXPECT_EQ(result, 1);
    const __PICTILE_INFO* t = drv->FastGetPicInfo(1);
    EXPECT_EQ(t->dwTexID, 19u);
    EXPECT_EQ(t->nLeft, 3);
    EXPECT_EQ(t->nTop, 4);
    EXPECT_EQ(t->dwWidth, 10u);
    EXPECT_EQ(t->dwTexHeight, 128u);
    EXPECT_EQ(t->pTexture, nullptr);
    EXPECT_EQ(t->pTextureMng, &mng);
    EXPECT_EQ(t->nQueryCount, 0);
    EXPECT_FLOAT_EQ(t->Vertex[3].x, 3.0f);
    EXPECT_EQ(t->Vertex[2].dwColor, 0xFF00FF02u);
    EXPECT_FLOAT_EQ(t->Vertex[1].tu, 0.25f);
    EXPECT_STREQ(t->szName, "first");
    EXPECT_EQ(drv->FastGetPicInfo(2)->pTextureMng, &shellMng);
    EXPECT_EQ(std::string(drv->FastGetPicInfo(2)->szName, 32), "a name of exactly thirty-two ch.");
    EXPECT_EQ(drv->GetCurPos(), 2u);
    EXPECT_EQ(drv->IsValid(3), 1);  // beyond the block: kept
    g_SysGobals.pShellTexMng = nullptr;

    // A block shorter than its count is refused whole.
    ASSERT_TRUE(LoadTiles(vfix::Bytes(block.begin(), block.end() - 1), 2, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(drv->FastGetPicInfo(1)->dwTexID, 19u);
    EXPECT_EQ(drv->GetCurPos(), 2u);

    // A count above the table reads 4200 records.
    vfix::Bytes big;
    for (int i = 0; i < 5000; ++i)
    {
        const vfix::Bytes r = TileRecord(1, uitest::kTex8, 1, "");
        big.insert(big.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(LoadTiles(big, 5000, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(drv->GetCurPos(), 4200u);
    EXPECT_EQ(drv->IsValid(4200), 1);
}

TEST_F(UIDriverTiles, PixelAccessThroughTheTexture)
{
    const DWORD h = drv->BuildPic(uitest::kTex8, &mng, 2, 3, 4, 2, 8, 8);
    ASSERT_EQ(drv->GetPicTexture(h)->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(drv->GetColorAt(h, 5, 6), UITexel(uitest::kTex8, 5, 6));
    EXPECT_EQ(drv->IsEmptyColorAt(h, 5, 6), 1);
    EXPECT_EQ(drv->GetColorAt(h, 8, 0), 0u);  // outside the texture
    EXPECT_EQ(drv->GetColorAt(0, 1, 1), 0u);

    std::vector<DWORD> got(8, 0);
    ASSERT_EQ(drv->GetPicColor(h, got.data()), 1);
    EXPECT_EQ(got[0], UITexel(uitest::kTex8, 2, 3));
    EXPECT_EQ(got[7], UITexel(uitest::kTex8, 5, 4));

    drv->FillPic(h, 0x00123456u);
    EXPECT_EQ(drv->GetColorAt(h, 3, 4), 0x00123456u);
    EXPECT_EQ(drv->IsEmptyColorAt(h, 3, 4), 0);
    EXPECT_EQ(drv->GetColorAt(h, 1, 3), UITexel(uitest::kTex8, 1, 3));  // left of the tile
    EXPECT_EQ(drv->GetColorAt(h, 2, 5), UITexel(uitest::kTex8, 2, 5));  // below it

    const DWORD src[3] = {0xFF000001u, 0xFF000002u, 0xFF000003u};
    drv->FillPic(h, src, 3, 1);
    EXPECT_EQ(drv->GetColorAt(h, 4, 3), 0xFF000003u);
    EXPECT_EQ(drv->GetColorAt(h, 5, 3), 0x00123456u);
    EXPECT_EQ(drv->GetColorAt(h, 2, 4), 0x00123456u);

    // A 16-bit texture is never written with 32-bit pixels.
    ASSERT_NE(mng.QueryTexture(uitest::kTex128, 1, nullptr, D3DFMT_A4R4G4B4, -1, -1, 0, 4, 4, 0), nullptr);
    const DWORD h16 = drv->BuildPic(uitest::kTex128, &mng, 0, 0, 4, 4, 128, 128);
    ASSERT_EQ(drv->GetPicTexture(h16)->GetFormat(), D3DFMT_A4R4G4B4);
    const DWORD before16 = drv->GetColorAt(h16, 5, 0);
    drv->FillPic(h16, 0x00000000u);
    EXPECT_EQ(drv->GetColorAt(h16, 1, 1) >> 24, 0xFFu);  // still opaque
    EXPECT_EQ(drv->GetColorAt(h16, 5, 0), before16);
    EXPECT_EQ(drv->GetPicColor(h16, got.data()), 0);
    mng.ReleaseTexture(uitest::kTex128, 1);

    const DWORD noTexture = drv->BuildPicNoQuery(uitest::kTex8, &mng, 0, 0, 2, 2, 8, 8);
    EXPECT_EQ(drv->GetPicColor(noTexture, got.data()), 0);
    EXPECT_EQ(drv->IsEmptyColorAt(noTexture, 0, 0), 0);
}

TEST_F(UIDriverTiles, BuildSetsUpTheBufferFontsAndFillPicture)
{
    kvtest::ErrorLogCapture capture;
    CGfxFont font;
    CGfxTextDevice3D text;
    SBUILDUIDRIVER build{vantor.Device(), &text, &font};
    EXPECT_EQ(drv->uidrvBuildUIDriver(&build), 1);
    EXPECT_EQ(drv->GetD3dDevice(), vantor.Device());
    EXPECT_EQ(&CUIDriver::GetUIDriver(), drv.get());
    const __PICTILE_INFO* fill = drv->FastGetPicInfo(1);
    EXPECT_EQ(fill->dwTexID, uitest::kTexFill);
    EXPECT_EQ(fill->nLeft, 251);
    EXPECT_EQ(fill->dwWidth, 4u);
    ASSERT_NE(drv->GetVertexBuffer(), nullptr);
    EXPECT_EQ(drv->GetVertexBuffer()->IndexCount(), 198u);
    EXPECT_NE(drv->GetVertexBuffer()->GetVB(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(drv->GetFontRender(i), nullptr) << i;
    EXPECT_EQ(drv->GetFontRender(3), nullptr);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
    {
        const auto cols = kvtest::SplitColumns(line);
        EXPECT_EQ(cols.front(), "Error： 初始化用于渲染性能文字的引擎失败，这会使得渲染性能信息不可用");
        EXPECT_EQ(cols.at(5), "UIDriver_DX8");
    }

    EXPECT_EQ(CUIDriver::GetDefCharGap(), 2);
    EXPECT_EQ(CUIDriver::GetDefLineGap(), 2);
    EXPECT_EQ(drv->uidrvPlaySound(0xFFFFFFFFu, 1, static_cast<ENUM_SORREL_PLAYMODE>(0)), 1u);
    EXPECT_EQ(drv->uidrvPlaySound(617, 1, static_cast<ENUM_SORREL_PLAYMODE>(0)), 0u);

    // The vertex buffer comes back after a device loss.
    D3D8Test_LoseDevice(vantor.Device());
    drv->OnLostDevice();
    EXPECT_EQ(drv->GetVertexBuffer()->GetVB(), nullptr);
    EXPECT_EQ(drv->OnResetDevice(), 0);
    EXPECT_NE(drv->GetVertexBuffer()->GetVB(), nullptr);

    drv->Release();
    EXPECT_EQ(drv->GetVertexBuffer(), nullptr);
    EXPECT_EQ(drv->GetFontRender(0), nullptr);
    EXPECT_EQ(drv->IsValid(1), 1);  // the table keeps its contents
}

TEST_F(UIDriverTiles, InnerBuffersRoundTheirSizesAndAreReused)
{
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxTextDevice3D text;
    ASSERT_EQ(text.Create(vantor.Device(), &font, 16, 0, 21, 3200), S_OK);
    SBUILDUIDRIVER build{vantor.Device(), &text, &font};
    {
        kvtest::ErrorLogCapture quiet;
        drv->uidrvBuildUIDriver(&build);
    }
    DWORD a = drv->CreateInnerBuffer(100, 20);
    ASSERT_EQ(a, 1u);
    EXPECT_EQ(drv->GetInnerBufferRecord(0).dwWidth, 128u);
    EXPECT_EQ(drv->GetInnerBufferRecord(0).dwHeight, 48u);
    ASSERT_NE(text.GetInnerBuf(0), nullptr);
    EXPECT_EQ(text.GetInnerBuf(0)->GetWidth(), 128u);
    EXPECT_EQ(drv->CreateInnerBuffer(16, 16), 2u);
    drv->DelInnerBuffer(a);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(drv->GetInnerBufferRecord(0).bDeleted, 1u);
    EXPECT_EQ(drv->CreateInnerBuffer(110, 30), 1u);  // same rounded size: reused
    EXPECT_EQ(drv->GetInnerBufferRecord(0).bDeleted, 0u);
    EXPECT_EQ(drv->CreateInnerBuffer(110, 31), 3u);
    drv->FillInnerBuffer(3, 0, 0, 4, 4, 0xFFFFFFFFu);
    drv->DrawTextToInnerBuffer(3, u"ab", 2, 1, 1);
    DWORD bad = 17;
    drv->DelInnerBuffer(bad);
    EXPECT_EQ(bad, 0u);
    drv->LogicDelInnerBuffer();  // nothing pending
    EXPECT_EQ(drv->GetInnerBufferRecord(0).dwID, 1u);
    drv->DelAllInnerBuffer();
    EXPECT_EQ(drv->GetInnerBufferRecord(0).dwID, 0u);
    EXPECT_EQ(text.GetInnerBuf(0), nullptr);
    drv->Release();
}
}  // namespace
