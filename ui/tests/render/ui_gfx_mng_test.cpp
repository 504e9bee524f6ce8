#include "ui/render/UIGfxMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/core/PathMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/ui_gfx_file.h"
#include "ui/core/UIServer.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
using kvtest::GfxEntry;
using kvtest::GfxFileBytes;
using kvtest::GfxFileDesc;
using kvtest::GfxFrameDesc;

// Three frames of 100 ms, each a 16 x 16 tile of texture 19 further right.
GfxFileDesc ThreeFrameFile()
{
    GfxFileDesc s;
    for (int i = 0; i < 3; ++i)
    {
        GfxFrameDesc f;
        f.left = 16 * i;
        s.frames.push_back(f);
    }
    s.gfx.push_back(GfxEntry{1, 0, 3});
    return s;
}

class UIGfxMngTest : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        server = std::make_unique<CUIServer>();
        gfx = std::make_unique<CUIGfxMng>();
    }
    void TearDown() override
    {
        gfx.reset();
        server.reset();
        UITextures::TearDown();
    }
    void Load(const GfxFileDesc& desc)
    {
        const std::vector<uint8_t> bytes = GfxFileBytes(desc);
        ASSERT_EQ(gfx->LoadFromBytes(bytes.data(), bytes.size()), 1);
    }
    void Delta(DWORD ms)
    {
        CUICore& core = server->svrGetUICore();
        core.m_dwLastFrameTick = core.m_dwCurFrameTick;
        core.m_dwCurFrameTick += ms;
    }
    void BuildDriver(CGfxTextDevice3D* text)
    {
        SBUILDUIDRIVER build{vantor.Device(), text, nullptr};
        kvtest::ErrorLogCapture quiet;
        ASSERT_EQ(server->svrGetUIDriver().uidrvBuildUIDriver(&build), 1);
    }

    std::unique_ptr<CUIServer> server;
    std::unique_ptr<CUIGfxMng> gfx;
};

TEST_F(UIGfxMngTest, LoadsByItsTablesClampsIndicesAndResetsRuntimeFields)
{
    GfxFileDesc s = ThreeFrameFile();
    s.gfx.push_back(GfxEntry{0, 1, 1});    // 2: not valid
    s.gfx.push_back(GfxEntry{1, 7, 5});    // 3: first past the table: the last frame, one frame
    s.gfx.push_back(GfxEntry{1, 1, 900});  // 4: count cut to the table
    s.withPaths = true;
    s.pointXY = {0, 0, 1, 1, 2, 2, 3, 3};
    s.paths = {{1, 0, 4}, {1, 9, 2}, {1, 3, 3}, {0, 0, 1}};
    const std::vector<uint8_t> bytes = GfxFileBytes(s);
    dir.WriteFile("game/Profile/UIGfx.dat", std::string(bytes.begin(), bytes.end()));
    const CPathMng saved = g_PathMng;
    g_PathMng.Init((dir.Path() + "/game/").c_str(), nullptr);
    const int built = gfx->Build();
    g_PathMng = saved;
    ASSERT_EQ(built, 1);

    EXPECT_EQ(gfx->GetFrameNumb(), 3u);
    EXPECT_EQ(gfx->GetGfxMaxID(), 4u);
    EXPECT_EQ(gfx->GetGfxNumb(), 3u);
    EXPECT_EQ(gfx->IsValidID(2), 0);
    EXPECT_EQ(gfx->GetGfxFrameNumb(1), 3u);
    EXPECT_EQ(gfx->GetGfxFrameNumb(3), 1u);
    EXPECT_EQ(gfx->GetGfxFrameNumb(4), 2u);
    EXPECT_EQ(gfx->GetGfxWidth(1), 16u);
    EXPECT_EQ(gfx->GetMemberSize(), 44 * 3 + 196 * 3 + 348);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const UIGfxFrame* f = gfx->GetFrame(i);
        EXPECT_EQ(f->tile.nQueryCount, 0) << i;
        EXPECT_EQ(f->tile.pTexture, nullptr) << i;
        EXPECT_EQ(f->tile.pTextureMng, &mng) << i;
        EXPECT_EQ(f->dwDuration, 100u) << i;
        EXPECT_EQ(f->tile.nLeft, static_cast<int>(16 * i)) << i;
    }
    EXPECT_EQ(gfx->GetPathNumb(), 4u);
    EXPECT_EQ(gfx->GetGfxPathPointNumb(1), 4u);
    EXPECT_EQ(gfx->GetGfxPathPointNumb(2), 2u);  // first 9 past the points: from 0
    EXPECT_EQ(gfx->GetGfxPathPointNumb(3), 1u);  // 3 + 3 cut to 4
    EXPECT_EQ(gfx->IsValicPath(4), 0);
    for (uint32_t bad : {0u, 5u}) EXPECT_EQ(gfx->IsValidID(bad), 0) << bad;
}

TEST_F(UIGfxMngTest, RefusesMalformedFilesWithoutReadingPastThem)
{
    const std::vector<uint8_t> good = GfxFileBytes(ThreeFrameFile());
    auto with = [&](size_t at, uint32_t v)
    {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    GfxFileDesc pathFile = ThreeFrameFile();
    pathFile.withPaths = true;
    pathFile.pointXY = {1, 2};
    pathFile.paths = {{1, 0, 1}};
    std::vector<uint8_t> pathsPast = GfxFileBytes(pathFile);
    const uint32_t manyPoints = 1000;
    std::memcpy(pathsPast.data() + good.size() + 8, &manyPoints, 4);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"length off by one", with(4, static_cast<uint32_t>(good.size() + 1))},
        {"length zero", with(4, 0)},
        {"no frames", with(8, 0)},
        {"no gfx", with(12, 0)},
        {"frames past the end", with(8, 4)},
        {"gfx past the end", with(12, 0xFFFFFFFFu)},
        {"huge frame count", with(8, 0x7FFFFFFFu)},
        {"path points past the end", pathsPast},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
    };
    for (const auto& c : cases)
    {
        CUIGfxMng m;
        EXPECT_EQ(m.LoadFromBytes(c.bytes.data(), c.bytes.size()), 0) << c.name;
        EXPECT_EQ(m.GetGfxMaxID(), 0u) << c.name;
        EXPECT_EQ(m.GetFrameNumb(), 0u) << c.name;
    }
    // A file that ends after the gfx records, or with a partial second header, has no paths.
    std::vector<uint8_t> partial = good;
    partial.resize(good.size() + 10, 0);
    const uint32_t len = static_cast<uint32_t>(partial.size());
    std::memcpy(partial.data() + 4, &len, 4);
    for (const std::vector<uint8_t>* b : {&good, static_cast<const std::vector<uint8_t>*>(&partial)})
    {
        CUIGfxMng m;
        EXPECT_EQ(m.LoadFromBytes(b->data(), b->size()), 1);
        EXPECT_EQ(m.GetPathNumb(), 0u);
    }
    const CPathMng saved = g_PathMng;
    g_PathMng.Init((dir.Path() + "/nothing/").c_str(), nullptr);
    EXPECT_EQ(gfx->Build(), 0);  // no file in the profile folder
    g_PathMng = saved;
}

TEST_F(UIGfxMngTest, QueriesTheGlobalGfxAndReleasesTextures)
{
    GfxFileDesc s;
    s.frames.push_back(GfxFrameDesc{});
    for (int i = 0; i < 12; ++i) s.gfx.push_back(GfxEntry{1, 0, 1});
    Load(s);
    // Ids 9-12 are within the count: four queries of the one frame.
    EXPECT_EQ(gfx->GetFrame(0)->tile.nQueryCount, 4);
    EXPECT_NE(gfx->GetFrame(0)->tile.pTexture, nullptr);
    EXPECT_EQ(gfx->IsQueryGfx(1), 1);
    gfx->ReleaseGlobalGfx();
    EXPECT_EQ(gfx->GetFrame(0)->tile.nQueryCount, 0);
    EXPECT_EQ(gfx->GetFrame(0)->tile.pTexture, nullptr);  // no texture kept past the last release
    EXPECT_EQ(gfx->IsQueryGfx(1), 0);
    gfx->ReleaseGfx(1);
    EXPECT_EQ(gfx->GetFrame(0)->tile.nQueryCount, 0);
    const uint32_t ids[] = {1, 2, 99};
    gfx->QueryGfx(ids, 3);
    EXPECT_EQ(gfx->GetFrame(0)->tile.nQueryCount, 2);
    gfx->ReleaseGfx(1u, 12u);
    EXPECT_EQ(gfx->GetFrame(0)->tile.nQueryCount, 0);
}

TEST_F(UIGfxMngTest, FramesAdvanceAtThePaceOfTheFrameTheyStartOn)
{
    GfxFileDesc s = ThreeFrameFile();
    s.frames[1].duration = 0;  // 2: a frame without duration
    s.gfx.push_back(GfxEntry{1, 0, 3});
    Load(s);
    s = ThreeFrameFile();
    struct Case
    {
        int loop;
        uint32_t frame, elapsed, delta, wantFrame, wantElapsed;
    } cases[] = {
        {1, 0, 0, 250, 2, 50}, {0, 0, 0, 1000, 2, 0}, {1, 0, 0, 100, 0, 100},
        {1, 0, 0, 101, 1, 1},  {1, 2, 0, 150, 0, 50}, {1, 7, 20, 0, 0, 20},
    };
    for (const Case& c : cases)
    {
        UIGfxInstance inst;
        inst.dwGfxID = 1;
        inst.bLoop = c.loop;
        inst.dwFrame = c.frame;
        inst.dwElapsed = c.elapsed;
        const UIGfxFrame* f = gfx->AdvanceFrame(inst, c.delta);
        EXPECT_EQ(inst.dwFrame, c.wantFrame) << c.delta;
        if (c.loop)
        {
            EXPECT_EQ(inst.dwElapsed, c.wantElapsed) << c.delta;
        }
        EXPECT_EQ(f, gfx->GetFrame(c.wantFrame)) << c.delta;
        EXPECT_EQ(gfx->GetGfxGapTime(), 100u);
    }
    // A frame of duration 0 is left after one draw; the loop never stalls.
    UIGfxInstance inst;
    inst.dwGfxID = 2;
    inst.bLoop = 1;
    inst.dwFrame = 1;
    gfx->AdvanceFrame(inst, 16);
    EXPECT_EQ(inst.dwFrame, 2u);
    EXPECT_EQ(gfx->AdvanceFrame(inst, 0), gfx->GetFrame(2));
    UIGfxInstance none;
    EXPECT_EQ(gfx->AdvanceFrame(none, 10), nullptr);

    // Drawing advances by the UI frame delta.
    UIGfxInstance drawn;
    drawn.dwGfxID = 1;
    drawn.bLoop = 1;
    Delta(250);
    gfx->DrawGfxNoClip(drawn, 0, 0);
    EXPECT_EQ(drawn.dwFrame, 2u);
    EXPECT_EQ(drawn.dwElapsed, 50u);
}

TEST_F(UIGfxMngTest, FormatStringsAndTheirDecoders)
{
    GfxFileDesc s;
    s.frames.push_back(GfxFrameDesc{});
    for (int i = 0; i < 5; ++i) s.gfx.push_back(GfxEntry{1, 0, 1});
    Load(s);
    EXPECT_EQ(std::u16string(gfx->GetFormatString(5, 0, 0)), u"&30160160005");
    EXPECT_EQ(std::u16string(gfx->GetFormatString(3, 4, 100)), u"&30201160003");
    EXPECT_EQ(std::u16string(gfx->GetFormatString(77, 0, 0)), u"&30000000077");  // invalid: size 0
    EXPECT_EQ(CUIGfxMng::GetGfxWidthInString(u"&30201160003"), 20);
    EXPECT_EQ(CUIGfxMng::GetGfxHeightInString(u"&30201160003"), 116);
    EXPECT_EQ(CUIGfxMng::GetGfxHandleInString(u"&30201160003"), 3u);
    EXPECT_EQ(CUIGfxMng::GetGfxHandleInString(u"&3020"), 0u);  // too short: never read past it
    EXPECT_EQ(CUIGfxMng::GetGfxWidthInString(nullptr), 0);
    gfx->ExternGfx(9, 40, 40);
    gfx->ExternGfx(1, 40, 41);
    EXPECT_EQ(gfx->GetGfxWidth(1), 40u);
    EXPECT_EQ(gfx->GetGfxHeight(5), 41u);  // the frames are shared
}

TEST_F(UIGfxMngTest, PathTrailsAdvanceWithSpeedAndFadeIn)
{
    GfxFileDesc s = ThreeFrameFile();
    s.withPaths = true;
    for (int i = 0; i < 10; ++i)
    {
        s.pointXY.push_back(i * 20);
        s.pointXY.push_back(0);
    }
    s.paths = {{1, 0, 10}};
    Load(s);
    BuildDriver(nullptr);
    CUIDriver& drv = server->svrGetUIDriver();
    const DWORD pic = drv.BuildPic(uitest::kTex8, &mng, 0, 0, 8, 8, 8, 8);
    UIGfxPathInstance inst;
    inst.dwPathID = 1;
    inst.dwPic = pic;
    inst.dwTrailLength = 3;
    Delta(100);
    IDirect3DDevice8* dev = vantor.Device();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    drv.SetRenderPicState();
    drv.SetBatchFlag(0);
    gfx->DrawGfxPath(inst, 0, 10);
    EXPECT_EQ(inst.dwCurPoint, 8u);
    // Pictures at points 8, 9 and 0 with alpha 85, 170 and 255 over black.
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + x]; };
    const uint32_t texel = uitest::UITexel(uitest::kTex8, 2, 2);
    EXPECT_NEAR(kvtest::Channel(at(162, 12), 16), kvtest::Channel(texel, 16) * 85 / 255, 3);
    EXPECT_NEAR(kvtest::Channel(at(182, 12), 16), kvtest::Channel(texel, 16) * 170 / 255, 3);
    EXPECT_NEAR(kvtest::Channel(at(2, 12), 16), kvtest::Channel(texel, 16), 3);
    Delta(200);
    gfx->DrawGfxPath(inst, 0, 10);
    EXPECT_EQ(inst.dwCurPoint, 4u);  // 8 + 16 wraps at 10
    inst.dwTrailLength = 0;
    gfx->DrawGfxPath(inst, 0, 10);  // nothing to draw, no division by zero
}

TEST_F(UIGfxMngTest, ClippedDrawingUsesTheFramesOwnOffset)
{
    GfxFileDesc s = ThreeFrameFile();
    s.frames[0].offsetX = 3;
    s.frames[0].offsetY = 2;
    Load(s);
    CGfxTextDevice3D text;
    BuildDriver(&text);
    gfx->QueryGfx(1);
    CUIDriver& drv = server->svrGetUIDriver();
    IDirect3DDevice8* dev = vantor.Device();
    drv.SetRenderPicState();
    drv.SetBatchFlag(0);
    SGfxTextAttri3D* attr = drv.GetFontInfo();
    ASSERT_NE(attr, nullptr);
    attr->dwFormat = 8;
    attr->rcClip = RECT{100, 100, 200, 200};
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    UIGfxInstance inst;
    inst.dwGfxID = 1;
    gfx->DrawGfx(inst, 95, 96);
    std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + x]; };
    // Source from (5, 4) of the frame, drawn at (95 + 3 + 5, 96 + 2 + 4).
    EXPECT_TRUE(kvtest::ColorNear(at(103, 102), uitest::UITexel(19, 5, 4), 2));
    EXPECT_EQ(at(102, 102) & 0xFFFFFF, 0u);
    EXPECT_EQ(at(103, 101) & 0xFFFFFF, 0u);
    // Wholly outside: nothing.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    gfx->DrawGfx(inst, 300, 300);
    px = kvtest::ReadBackBuffer(dev);
    EXPECT_EQ(at(305, 305) & 0xFFFFFF, 0u);
    // Format word bit 2: drawn whole, the frame's own offset ignored.
    attr->dwFormat = 6;
    gfx->DrawGfx(inst, 300, 300);
    px = kvtest::ReadBackBuffer(dev);
    EXPECT_TRUE(kvtest::ColorNear(at(300, 300), uitest::UITexel(19, 0, 0), 2));
    gfx->ReleaseGfx(1);
}

TEST_F(UIGfxMngTest, GfxStringsDrawTheirPicturesInTheirSpaces)
{
    Load(ThreeFrameFile());
    BuildDriver(nullptr);
    gfx->QueryGfx(1);
    CUIDriver& drv = server->svrGetUIDriver();
    IDirect3DDevice8* dev = vantor.Device();
    drv.SetRenderPicState();
    drv.SetBatchFlag(0);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // No text device: the text draws nothing, the picture stands at the pen.
    gfx->DrawGfxString(u"&30200200001", -1, 50, 60);
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    EXPECT_TRUE(kvtest::ColorNear(px[size_t(62) * 640 + 52], uitest::UITexel(19, 2, 2), 2));
    EXPECT_EQ(px[size_t(62) * 640 + 48] & 0xFFFFFF, 0u);
    gfx->DrawGfxString(u"&3020", -1, 50, 60);  // too short: plain text
    gfx->DrawGfxString(nullptr, -1, 50, 60);
    gfx->ReleaseGfx(1);
}

TEST_F(UIGfxMngTest, PictureClockSweepsByAngle)
{
    BuildDriver(nullptr);
    CUIDriver& drv = server->svrGetUIDriver();
    const DWORD square = drv.BuildPic(uitest::kTex256A, &mng, 0, 0, 40, 40, 256, 256);
    const DWORD wide = drv.BuildPic(uitest::kTex256A, &mng, 0, 0, 40, 20, 256, 256);
    UIGfxClockInstance c;
    gfx->InitGfxClockInstance(c, 5000);  // not a picture: untouched
    EXPECT_EQ(c.dwPic, 0u);
    gfx->InitGfxClockInstance(c, square);
    EXPECT_EQ(c.nCornerAngle, 44);  // atan(1) by the factor 57.295776 stays below 45
    EXPECT_EQ(c.nSweepVertex, 0);
    gfx->SetGfxClockProgress(c, 0.5f / 360.0f);
    EXPECT_EQ(c.nSweepVertex, 0);  // below a whole degree
    struct Case
    {
        float progress;
        int vertex, sx, sy;
    } cases[] = {
        {0.25f, 2, 40, 20}, {0.5f, 3, 20, 40},  {0.75f, 4, 0, 20},
        {1.0f, 5, 20, 0},   {0.125f, 2, 40, 0}, {1.0f / 360.0f, 1, 20, 0},
    };
    for (const Case& k : cases)
    {
        gfx->SetGfxClockProgress(c, k.progress);
        EXPECT_EQ(c.nSweepVertex, k.vertex) << k.progress;
        EXPECT_EQ(c.nSweepX, k.sx) << k.progress;
        EXPECT_EQ(c.nSweepY, k.sy) << k.progress;
    }
    UIGfxClockInstance w;
    gfx->InitGfxClockInstance(w, wide);
    EXPECT_EQ(w.nCornerAngle, 63);
    gfx->SetGfxClockProgress(w, 0.125f);
    EXPECT_EQ(w.nSweepVertex, 1);
    EXPECT_EQ(w.nSweepX, 20 + 10);

    // Drawing: at 1 degree almost the whole picture, at the end nothing.
    IDirect3DDevice8* dev = vantor.Device();
    drv.SetRenderPicState();
    drv.QueryPic(square);
    gfx->SetGfxClockProgress(c, 1.0f / 360.0f);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    gfx->DrawGfxClock(c, 100, 100);
    std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    auto lit = [&](int x, int y) { return (px[size_t(y) * 640 + x] & 0xFFFFFF) != 0; };
    EXPECT_TRUE(lit(105, 105));
    EXPECT_TRUE(lit(135, 135));
    EXPECT_TRUE(lit(110, 130));
    gfx->SetGfxClockProgress(c, 1.0f);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    gfx->DrawGfxClock(c, 100, 100);
    px = kvtest::ReadBackBuffer(dev);
    EXPECT_FALSE(lit(105, 105));
    EXPECT_FALSE(lit(135, 135));
    drv.ReleasePic(square);
}

TEST_F(UIGfxMngTest, LogicFlickRunsAlphaAndSwaps)
{
    int on = 1;
    DWORD stamp = 0, alpha = 10;
    Delta(1000);  // now 1000, delta 1000
    UI_LogicFlick(on, stamp, alpha, 5000, 300, 100);
    // 10 + 100 = 110; q = 1 (bit 1 clear): 108.
    EXPECT_EQ(alpha, 108u);
    EXPECT_EQ(on, 1);
    Delta(5000);
    UI_LogicFlick(on, stamp, alpha, 5000, 300, 100);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(stamp, 6000u);
    EXPECT_EQ(alpha, 255u);
    Delta(300);
    UI_LogicFlick(on, stamp, alpha, 5000, 300, 100);
    EXPECT_EQ(on, 0);  // 6000 + 300 is not before 6300
    Delta(1);
    UI_LogicFlick(on, stamp, alpha, 5000, 300, 100);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(stamp, 6301u);
}
}  // namespace
