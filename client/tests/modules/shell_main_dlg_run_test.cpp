#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "client/app/GameApp.h"
#include "client/app/WinMain.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/select_screen.h"
#include "d3d8/D3DXMath.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NewNetClient.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/graphics_libraries.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_shellRunPinned = (kvtest::PinGraphicsLibraries(), true);

// What the probe saw of character select and when it lets the list replies go.
struct SShellRunProbe
{
    kvtest::LoopbackPeer* peer = nullptr;
    int framesBeforeList = 3;  // select frames drawn before the peer answers the list
    int framesAfterList = 40;
    ULONGLONG deadline = 0;
    int frames = 0;
    std::vector<uint32_t> before, after;  // the back buffer before and after the replies
    int noticeMeasured = 0;               // the notice's width as the command bar centres it
    int noticeDrawn = 0;                  // its width as drawn (font 0, no gap)
    uint32_t repliesAtEnd = 0;
    int countAtEnd = -1;
    D3DXMATRIX world[2], shadow[2];  // the module's matrices of places 0 and 1
};
SShellRunProbe g_shellRun;

class CShellRunApp : public CGameApp
{
public:
    HRESULT Render() override
    {
        const HRESULT hr = CGameApp::Render();
        if (GetModuleState() == MODULE_SHELL)
        {
            const int frame = ++g_shellRun.frames;
            if (frame == g_shellRun.framesBeforeList)
            {
                g_shellRun.before = kvtest::ReadBackBuffer(Vantor_GetDevice());
                if (CUIDriver* driver = CUIDriver::s_pDriver)
                {
                    const std::u16string notice = Quillet_GetStringW(26813);
                    driver->SetFontType(1);
                    g_shellRun.noticeMeasured = driver->GetStringWidth(notice.c_str(), 5, 1);
                    driver->SetFontType(0);
                    g_shellRun.noticeDrawn = driver->GetStringWidth(notice.c_str(), 0, 1);
                }
                // Places 0 and 1 hold the peer's characters, place 1 held; place 2 is empty.
                for (uint16_t slot = 0; slot < 2; ++slot)
                    g_shellRun.peer->Send(
                        kvtest::CommandPacket(2, 1, slot, slot == 1 ? 1015 : 0, kvtest::PeerCharacterRecord(slot)));
                g_shellRun.peer->Send(kvtest::CommandPacket(2, 0, 2, 0));
            }
            if (frame == g_shellRun.framesBeforeList + g_shellRun.framesAfterList)
            {
                g_shellRun.after = kvtest::ReadBackBuffer(Vantor_GetDevice());
                if (auto* shell = dynamic_cast<CShellMainDlg*>(CGameApp::GetModule(MODULE_SHELL)))
                {
                    g_shellRun.repliesAtEnd = shell->GetListReplyCount();
                    g_shellRun.countAtEnd = shell->GetCharacterCount();
                    for (int pos = 0; pos < 2; ++pos)
                    {
                        g_shellRun.world[pos] = *shell->GetWorldMatrix(pos);
                        g_shellRun.shadow[pos] = *shell->GetShadowMatrix(pos);
                    }
                }
                SetModuleState(MODULE_QUIT);
            }
        }
        if (GetTickCount64() > g_shellRun.deadline) SetModuleState(MODULE_QUIT);
        return hr;
    }
};

// Green pixels of the 800 x 600 screen: in the band of rows from the middle down (the notice's
// line), and elsewhere; the left and right ends of the band's green.
struct SShellRunGreen
{
    int band = 0, elsewhere = 0, left = 800, right = -1;
};
SShellRunGreen ShellRunGreen(const std::vector<uint32_t>& px)
{
    SShellRunGreen g;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const uint32_t c = px[size_t(y) * 800 + x];
            if (kvtest::Channel(c, 8) < 160 || kvtest::Channel(c, 16) > 60 || kvtest::Channel(c, 0) > 60) continue;
            if (y >= 300 && y < 330)
            {
                ++g.band;
                g.left = std::min(g.left, x);
                g.right = std::max(g.right, x);
            }
            else
                ++g.elsewhere;
        }
    return g;
}
}  // namespace

// The program on the client data kit as shipped against the loopback peer. From the first select
// frames until the list replies arrive, the kit's notice text stands in green across the middle
// of the screen; after them it is gone, and the two listed characters (profession 0, the kit's
// figure actor) stand where the camera sees places 0 and 1 over the kit's background, the held
// one tinted by 0xF0A20000 without a shadow, the other white with its shadow.
TEST(ShellMainDlgRun, NoticeUntilTheListRepliesThenTheFiguresInTheirPlaces)
{
    constexpr uint32_t kBack = datakit::kClientSelectBackColor;
    constexpr float kHeight = datakit::kClientFigureHeight;
    kvtest::TempDir root;
    std::filesystem::copy(datakit::ClientFixtureFolder(), root.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root.File("System"));

    kvtest::LoopbackPeer peer;
    ASSERT_NE(peer.Port(), 0);
    peer.SetResponder(
        [](const kvtest::WirePacket& command) -> std::vector<kvtest::WirePacket>
        {
            if (command.words[0] == 201) return {kvtest::CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
            return {};  // the list is answered by the probe
        });
    const std::string line = "Mirvane.exe 0 127.0.0.1 " + std::to_string(peer.Port()) + " 61zz 00 00 5 a b c d e";
    plat::SetCommandLineForTest(line.c_str());
    plat::SetModuleFileNameForTest(root.File("System/Mirvane.exe").c_str());
    const std::filesystem::path savedCwd = std::filesystem::current_path();
    std::filesystem::current_path(root.Path());
    const SSystemConfig savedConfig = g_CfgMirvane;
    plat::DisplayTest_Reset();
    g_shellRun = SShellRunProbe{};
    g_shellRun.peer = &peer;
    g_shellRun.deadline = GetTickCount64() + 60000;
    g_pfnNewGameApp = [] { return static_cast<CGameApp*>(new CShellRunApp()); };

    // The notice shows until the first list reply of the process: a command bar an earlier run
    // of this process left behind starts over, as in a new process.
    if (CCommandBnDlg* commands = CCommandBnDlg::GetCommandBnDlg()) commands->SetNoticeFlag(1);
    // A network client of this run's own: the program's connects once per process.
    CNewNetClient net;
    CNewNetClient* savedNet = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = &net;
    bool accepted = false;
    std::thread server([&] { accepted = peer.Start(60000); });
    const int exitCode = MirvaneWinMain(nullptr, nullptr, const_cast<char*>(""), 1);
    peer.Close();
    server.join();
    CNewNetClient::m_pNewNetClient = savedNet;

    g_pfnNewGameApp = [] { return new CGameApp(); };
    UnregisterClassA("Mirvane", nullptr);
    plat::DisplayTest_Reset();
    std::filesystem::current_path(savedCwd);
    plat::SetModuleFileNameForTest(nullptr);
    plat::SetCommandLineForTest(nullptr);
    g_CfgMirvane = savedConfig;

    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(accepted);
    ASSERT_EQ(g_shellRun.before.size(), 800u * 600u);
    ASSERT_EQ(g_shellRun.after.size(), 800u * 600u);
    EXPECT_EQ(g_shellRun.repliesAtEnd, 3u);
    const SShellRunGreen before = ShellRunGreen(g_shellRun.before);
    EXPECT_GT(before.band, 0);
    EXPECT_EQ(before.elsewhere, 0);
    // Centred by its width in font 1 with a gap of 5 per character, drawn in font 0 without gaps:
    // its ink starts where the centring puts it and ends within the width it is drawn at, before
    // the middle's mirror of its start.
    ASSERT_GT(g_shellRun.noticeDrawn, 0);
    ASSERT_GT(g_shellRun.noticeMeasured, g_shellRun.noticeDrawn);
    const int noticeX = 400 - g_shellRun.noticeMeasured / 2;
    EXPECT_GE(before.left, noticeX);
    EXPECT_LE(before.left, noticeX + 2);
    EXPECT_LT(before.right, noticeX + g_shellRun.noticeDrawn);
    EXPECT_GT(before.right, noticeX + g_shellRun.noticeDrawn - 6);
    EXPECT_LT(before.right, 800 - before.left);
    const SShellRunGreen after = ShellRunGreen(g_shellRun.after);
    EXPECT_EQ(after.band, 0);
    EXPECT_EQ(after.elsewhere, 0);

    ASSERT_EQ(g_shellRun.countAtEnd, 2);
    const std::vector<uint32_t>& px = g_shellRun.after;
    const auto at = [&px](POINT p) { return px[size_t(p.y) * 800 + size_t(p.x)] | 0xFF000000u; };
    const auto middleOf = [&](int pos) { return clienttest::SelectFigureMiddle(pos, kHeight, 800, 600); };
    // Halfway between the middle and an edge: off the rectangle across the figure, edge-on in its
    // middle, where the tinted figure's two layers meet.
    const auto faceOf = [&](int pos)
    { return clienttest::SelectFigureMiddle(pos, kHeight, 800, 600, 0.25f * datakit::kClientFigureWidth); };
    const auto shadowOf = [&](int pos)
    {
        return clienttest::SelectShadowPoint(D3DXVECTOR3(0.0f, 0.5f * kHeight, 0.0f), g_shellRun.world[pos],
                                             g_shellRun.shadow[pos], 800, 600);
    };
    EXPECT_TRUE(kvtest::ColorNear(at(faceOf(0)), 0xFFFFFFFFu, 2));
    EXPECT_TRUE(kvtest::ColorNear(at(shadowOf(0)), clienttest::SelectBlend(0xFF000000u, kBack, 0x50), 2));
    EXPECT_TRUE(kvtest::ColorNear(at(faceOf(1)), clienttest::SelectHeldColour(kBack), 2));
    EXPECT_TRUE(kvtest::ColorNear(at(shadowOf(1)), kBack, 2));
    EXPECT_TRUE(kvtest::ColorNear(at(faceOf(2)), kBack, 2));
    // The kit's command bar, a dark strip over the background at the bottom's middle (below its
    // buttons, whose light frames end at row 590), not at its right end.
    for (const int shift : {0, 8, 16})
        EXPECT_LT(kvtest::Channel(at(POINT{400, 593}), shift), kvtest::Channel(kBack, shift) - 16) << shift;
    EXPECT_TRUE(kvtest::ColorNear(at(POINT{780, 590}), kBack, 2));
    // A figure's width further out, the background; each figure's middle within its place's
    // click area of the layout: the camera looks down the z axis from its positive side, so place
    // 0 (x = 1.38) stands on the left.
    const SShellLayout layout = SShellLayout::Make(800, 600);
    for (int pos = 0; pos < 3; ++pos)
    {
        const POINT beside = clienttest::SelectFigureMiddle(pos, kHeight, 800, 600, datakit::kClientFigureWidth);
        EXPECT_TRUE(kvtest::ColorNear(at(beside), kBack, 2)) << pos;
        const RECT area = layout.ButtonRect(pos);
        const POINT middle = middleOf(pos);
        EXPECT_TRUE(middle.x >= area.left && middle.x < area.right && middle.y >= area.top && middle.y < area.bottom)
            << pos << ": " << middle.x << "," << middle.y;
    }
}
