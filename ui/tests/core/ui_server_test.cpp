#include "ui/core/UIServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/core/UIWndBase.h"
#include "ui/tests/render/ui_textures.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

namespace
{
// A window that notes when it is drawn.
class CRecordingWnd : public CUIWndBase
{
public:
    CRecordingWnd(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG, LONG) override { m_log.push_back(m_id); }
    void DestroyWindow() override {}

private:
    std::vector<int>& m_log;
    int m_id;
};

class UIServerTest : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        CUICtrlClock::s_bIsBuildClock = 0;  // the flash pictures are built with this server's driver
        server = std::make_unique<CUIServer>();
    }
    void TearDown() override
    {
        CUIWndBase::s_pMessageBox = nullptr;
        g_SysGobals.pTextDevice = nullptr;
        server.reset();
        UITextures::TearDown();
    }
    int Init(SBUILDUIDRIVER* build)
    {
        kvtest::ErrorLogCapture quiet;  // the font renderers are not there yet
        return server->svrInitializeServer(build);
    }

    std::unique_ptr<CUIServer> server;
};

TEST_F(UIServerTest, InitialisesOnceAndRegistersThePrototypePictures)
{
    EXPECT_EQ(CUIServer::svrGetUIServer(), server.get());
    server->svrLogicUI();  // before initialisation: nothing
    EXPECT_EQ(server->svrGetUICore().m_dwCurFrameTick, 0u);

    SBUILDUIDRIVER build{vantor.Device(), nullptr, nullptr};
    ASSERT_EQ(Init(&build), 1);
    EXPECT_EQ(server->IsInitialized(), 1);
    CUIDriver& drv = server->svrGetUIDriver();
    EXPECT_EQ(drv.FastGetPicInfo(1)->dwTexID, uitest::kTexFill);

    // Table order, 38 built pictures from handle 2; the repeated entries share ids.
    std::vector<DWORD> ids;
    for (DWORD id : server->GetInitFrame().dwPic) ids.push_back(id);
    for (DWORD id : server->GetInitMessageBox().dwPic) ids.push_back(id);
    for (DWORD id : server->GetInitTitle().dwPic) ids.push_back(id);
    ASSERT_EQ(ids.size(), 45u);
    const int sameAs[][2] = {{2, 1}, {4, 3}, {30, 28}, {34, 32}, {41, 39}, {45, 43}};
    DWORD next = 2;
    for (int entry = 1; entry <= 45; ++entry)
    {
        bool repeated = entry == 10;
        for (const auto& s : sameAs)
            if (s[0] == entry) repeated = true;
        if (repeated) continue;
        EXPECT_EQ(ids[entry - 1], next) << entry;
        ++next;
    }
    EXPECT_EQ(next, 40u);
    for (const auto& s : sameAs) EXPECT_EQ(ids[s[0] - 1], ids[s[1] - 1]) << s[0];
    EXPECT_EQ(ids[9], 0u);
    const __PICTILE_INFO* ok = drv.FastGetPicInfo(ids[26]);  // OK button, normal
    EXPECT_EQ(ok->dwTexID, 19u);
    EXPECT_EQ(ok->nLeft, 1);
    EXPECT_EQ(ok->nTop, 132);
    EXPECT_EQ(ok->dwWidth, 78u);
    EXPECT_EQ(ok->dwHeight, 29u);
    EXPECT_EQ(drv.FastGetPicInfo(ids[44])->nLeft, 50);  // title, second button disabled = pressed
    EXPECT_EQ(drv.GetProtectedPos(), 39u);
    EXPECT_EQ(server->svrGetUICore().GetTaskCount(), 1u);

    // The clocks' build adds the 13 white and 5 red flash pictures of the buttons after the protected range.
    EXPECT_EQ(CUICtrlClock::s_bIsBuildClock, 1);
    EXPECT_EQ(CUICtrlClock::s_hButtonWhitePic[0], 40u);
    EXPECT_EQ(CUICtrlClock::s_hButtonRedPic[3], 56u);
    const DWORD built = drv.GetCurPos();
    EXPECT_GE(built, 56u);

    // A second call, with any record, changes nothing.
    EXPECT_EQ(Init(nullptr), 1);
    EXPECT_EQ(drv.GetCurPos(), built);
    EXPECT_EQ(drv.GetProtectedPos(), 39u);
    EXPECT_EQ(server->svrGetUICore().GetTaskCount(), 1u);
    EXPECT_EQ(drv.GetD3dDevice(), vantor.Device());

    // The frame move only moves the two ticks.
    server->svrLogicUI();
    const DWORD first = server->svrGetUICore().m_dwCurFrameTick;
    EXPECT_LE(GetTickCount() - first, 1000u);
    server->svrGetUICore().m_dwCurFrameTick = 5;
    server->svrLogicUI();
    EXPECT_EQ(server->svrGetUICore().m_dwLastFrameTick, 5u);
    EXPECT_EQ(drv.GetBatchVertexCount(), 0u);
}

TEST_F(UIServerTest, RenderRunsOnlyWhenInitialisedAndEndsWithTheFlush)
{
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxTextDevice3D text;
    ASSERT_EQ(text.Create(vantor.Device(), &font, 16, 0, 21, 3200), S_OK);
    text.DrawTextTo2D(u"ab", 2, 0, 0, nullptr, text.GetAttrib()->dwFormat, 1.0f, 1.0f);
    ASSERT_GT(text.GetNumCacheNodes(), 0);
    g_SysGobals.pTextDevice = &text;

    std::vector<int> drawn;
    CRecordingWnd loading(drawn, 1), box(drawn, 2);
    CUIWndBase::s_pMessageBox = &box;
    server->svrRenderUI();  // not initialised: nothing
    EXPECT_GT(text.GetNumCacheNodes(), 0);

    SBUILDUIDRIVER build{vantor.Device(), &text, &font};
    ASSERT_EQ(Init(&build), 1);
    CUIDriver& drv = server->svrGetUIDriver();
    drv.DrawPic(2u, 10, 10);
    ASSERT_EQ(drv.GetBatchVertexCount(), 4u);
    server->svrRenderUI();
    EXPECT_EQ(drv.GetBatchVertexCount(), 0u);
    EXPECT_EQ(text.GetNumCacheNodes(), 0);
    EXPECT_EQ(drawn, (std::vector<int>{2}));  // without a loading window only the core draws the box

    drawn.clear();
    server->svrGetUICore().SetLoadingWindow(&loading);
    server->svrRenderUI();
    EXPECT_EQ(drawn, (std::vector<int>{2, 1, 2}));  // the core's windows, then the loading window and the box
    server->svrGetUICore().SetLoadingWindow(nullptr);

    server->ReleaseWndMng();
    EXPECT_EQ(drv.IsValid(2), 1);  // picture tiles stay
}
}  // namespace
