// The program as a person drives it: its window gets the keys and clicks (posted to its message
// queue as the window layer posts a person's input) and the program reaches character select,
// the world and its actions through them alone, against a loopback game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/GameApp.h"
#include "client/app/WinMain.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/NUICharDlg.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/BattleUnit.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/graphics_libraries.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_messagesPinned = (kvtest::PinGraphicsLibraries(), true);

// One step of a run: once `ready` holds on a drawn frame, `act` runs (on that frame). While
// it waits, `again` (when given) repeats the input the step waits on every kInputAgainMs: a
// busy machine may take that input before the world reads it.
struct SInputStep
{
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
    std::function<void()> again = {};
};
constexpr ULONGLONG kInputAgainMs = 10000;

// What the run does and saw.
struct SInputRun
{
    std::vector<SInputStep> steps;
    size_t next = 0;
    ULONGLONG deadline = 0;
    ULONGLONG waitingSince = 0;  // when the current step began to wait, or last repeated its input
    int frames = 0;
    int stateFrames = 0;  // frames drawn in the current module state
    ENUM_MODULE_STATE state = MODULE_NONE;
};
SInputRun g_input;

HWND InputWindow()
{
    return gpGameApp ? gpGameApp->GetMainWnd() : nullptr;
}

// Posts a message to the program's window, as the window layer does with a person's input.
void InputPost(UINT message, WPARAM wParam, LPARAM lParam)
{
    ASSERT_TRUE(PostMessageA(InputWindow(), message, wParam, lParam));
}

// A key pressed and let go.
void InputPressKey(WPARAM key)
{
    InputPost(WM_KEYDOWN, key, 1);
    InputPost(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// The mouse moved to a client point of the window.
void InputMoveMouse(POINT client)
{
    POINT screen = client;
    ClientToScreen(InputWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    InputPost(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

void InputClickLeft(POINT client)
{
    InputPost(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    InputPost(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

class CInputApp : public CGameApp
{
public:
    HRESULT Render() override
    {
        const HRESULT hr = CGameApp::Render();
        ++g_input.frames;
        if (GetModuleState() != g_input.state)
        {
            g_input.state = GetModuleState();
            g_input.stateFrames = 0;
        }
        ++g_input.stateFrames;
        if (g_input.next < g_input.steps.size())
        {
            SInputStep& step = g_input.steps[g_input.next];
            const ULONGLONG now = GetTickCount64();
            if (g_input.waitingSince == 0) g_input.waitingSince = now;
            if (step.ready())
            {
                ++g_input.next;
                g_input.waitingSince = 0;
                step.act();
            }
            else if (step.again && now - g_input.waitingSince >= kInputAgainMs)
            {
                g_input.waitingSince = now;
                step.again();
            }
        }
        if (GetTickCount64() > g_input.deadline) SetModuleState(MODULE_QUIT);
        return hr;
    }
};

bool InputInState(ENUM_MODULE_STATE state, int frames)
{
    return g_input.state == state && g_input.stateFrames >= frames;
}

CShellMainDlg* InputShell()
{
    return dynamic_cast<CShellMainDlg*>(gpGameApp->GetModule(MODULE_SHELL));
}

// In the world, its loading screen gone and the player's unit there.
bool InputInWorld()
{
    const CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    return g_input.state == MODULE_GAME && !(loading && loading->IsActive()) && GetLocalPlayer();
}

// The game packs of one id the client sent, headers included.
std::vector<std::vector<uint8_t>> InputSentPacks(kvtest::LoopbackPeer& peer, uint16_t id)
{
    std::vector<std::vector<uint8_t>> packs;
    for (const kvtest::WirePacket& p : peer.Received())
    {
        if (p.kind != NET_PACKET_DATA) continue;
        for (size_t at = 0; at + 10 <= p.data.size();)
        {
            uint16_t length = 0, packId = 0;
            std::memcpy(&length, p.data.data() + at, 2);
            std::memcpy(&packId, p.data.data() + at + 2, 2);
            if (length < 10 || at + length > p.data.size()) break;
            if (packId == id) packs.emplace_back(p.data.begin() + at, p.data.begin() + at + length);
            at += length;
        }
    }
    return packs;
}

// The middle of control `id` of a top-level dialog, in the window.
POINT InputControlMiddle(const CUIWndDialog& dlg, int id)
{
    const CUIWndBase* control = dlg.GetChild(id);
    if (!control) return POINT{dlg.GetX(), dlg.GetY()};
    return POINT{dlg.GetX() + control->GetX() + static_cast<LONG>(control->GetWindowWidth() / 2),
                 dlg.GetY() + control->GetY() + static_cast<LONG>(control->GetWindowHeight() / 2)};
}

// The middle of a top-level dialog, in the window.
POINT InputDialogMiddle(const CUIWndBase& dlg)
{
    return POINT{dlg.GetX() + static_cast<LONG>(dlg.GetWindowWidth() / 2),
                 dlg.GetY() + static_cast<LONG>(dlg.GetWindowHeight() / 2)};
}

// How much nearer to `target` on the ground the local player stands than at `from`.
float InputWalked(const D3DXVECTOR3& from, const D3DXVECTOR3& target)
{
    const CSceneObj* player = GetLocalPlayer();
    if (!player) return 0.0f;
    const D3DXVECTOR3& at = *player->GetPos();
    return std::hypot(target.x - from.x, target.z - from.z) - std::hypot(target.x - at.x, target.z - at.z);
}

// The program on a copy of the client data kit, logged in through a launcher line naming a
// loopback peer that lists two characters, lets them in and sends the player's unit.
class ProgramMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(datakit::ClientFixtureFolder(), m_root.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_root.File("System"));
        plat::SetModuleFileNameForTest(m_root.File("System/Mirvane.exe").c_str());
        m_savedCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_root.Path());
        plat::DisplayTest_Reset();
        g_input = SInputRun{};
        g_input.deadline = GetTickCount64() + 300000;
        g_pfnNewGameApp = [] { return static_cast<CGameApp*>(new CInputApp()); };
        m_savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &m_net;
        m_peer.SetResponder(
            [](const kvtest::WirePacket& command) -> std::vector<kvtest::WirePacket>
            {
                const uint16_t slot = command.words[1];
                switch (command.words[0])
                {
                    case 201:
                        return {kvtest::CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
                    case 203:
                        if (slot < 2) return {kvtest::CommandPacket(2, 1, slot, 0, kvtest::PeerCharacterRecord(slot))};
                        return {kvtest::CommandPacket(2, 0, slot, 0)};
                    case 206:
                        return {kvtest::CommandPacket(4, 1, slot, 0)};
                    case 204:
                        return {kvtest::CommandPacket(5, 1, slot, 0),
                                kvtest::DataPacket({kvtest::GamePack(13323, 0, 0, 0, {'1', '.', '0', 0}),
                                                    kvtest::PeerEnterGamePack()})};
                    default:
                        return {};
                }
            });
        m_peer.SetPackResponder(
            [](const std::vector<uint8_t>& pack) -> std::vector<kvtest::WirePacket>
            {
                if (kvtest::IsSceneEnteredReport(pack))
                    return {kvtest::DataPacket({kvtest::PeerPlayerEnterViewPack()})};
                return {};
            });
        const std::string line = "Mirvane.exe 0 127.0.0.1 " + std::to_string(m_peer.Port()) + " 61zz 00 00 5 a b c d e";
        plat::SetCommandLineForTest(line.c_str());
    }
    void TearDown() override
    {
        CNewNetClient::m_pNewNetClient = m_savedNet;
        UnregisterClassA("Mirvane", nullptr);
        plat::DisplayTest_Reset();
        std::filesystem::current_path(m_savedCwd);
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetCommandLineForTest(nullptr);
        g_pfnNewGameApp = [] { return new CGameApp(); };
        g_CfgMirvane = m_savedConfig;
    }
    // Runs the program through the steps; its exit code.
    int Run()
    {
        bool accepted = false;
        std::thread server([&] { accepted = m_peer.Start(240000); });
        const int exitCode = MirvaneWinMain(nullptr, nullptr, const_cast<char*>(""), 1);
        m_peer.Close();
        server.join();
        EXPECT_TRUE(accepted);
        return exitCode;
    }
    std::string StepsLeft() const
    {
        return g_input.next < g_input.steps.size() ? g_input.steps[g_input.next].name : "none";
    }

    kvtest::TempDir m_root;
    std::filesystem::path m_savedCwd;
    SSystemConfig m_savedConfig = g_CfgMirvane;
    kvtest::LoopbackPeer m_peer;
    CNewNetClient m_net;
    CNewNetClient* m_savedNet = nullptr;
};
}  // namespace

// Enter at character select sends the enter-game command; in the world a left click on the
// ground under the cursor sends one walk command (18107, the move 112 of the player's unit to
// the point the checker picked on the terrain), and the unit sets off towards it at once.
TEST_F(ProgramMessagesTest, EnterAtSelectThenAClickOnTheGroundWalks)
{
    D3DXVECTOR3 picked{}, from{};
    DWORD player = 0;
    // Points of the ground below the middle of the view; while none is picked as walkable ground
    // the mouse goes on to the next.
    const POINT grounds[] = {{400, 450}, {400, 520}, {300, 500}, {500, 500}, {400, 570}, {250, 560}, {550, 560}};
    size_t groundAt = 0;
    POINT ground = grounds[0];
    std::string lastPick = "no pick";  // what the ground step last saw, for a failure
    g_input.steps = {
        {"select listed",
         [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
         []
         {
             InputPost(WM_ACTIVATEAPP, 1, 0);
             InputPressKey(VK_RETURN);
         }},
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3; }, [&] { InputMoveMouse(ground); }},
        {"ground picked",
         [&]
         {
             // Picked on ground the unit may stand on: the block under it has loaded.
             const CChecker* checker = CChecker::GetChecker();
             if (!checker || D3DXVec3LengthSq(&checker->GetPickedPoint()) <= 0.0f) return false;
             auto* unit = dynamic_cast<CBattleUnit*>(GetLocalPlayer());
             CGameMap* map = unit ? unit->GetGameMap() : nullptr;
             const D3DXVECTOR3 at = checker->GetPickedPoint();
             const SMapUnitEx* mu =
                 map ? map->GetSafeMU(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.z))) : nullptr;
             const D3DXVECTOR3* pos = unit ? unit->GetPos() : nullptr;
             lastPick = "picked " + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
                        (pos ? " unit at " + std::to_string(pos->x) + "," + std::to_string(pos->z) : " no unit") +
                        (map ? "" : " no map") + (mu ? " unit of the map found" : " no unit of the map");
             return mu && mu->IsPassFiatToMe(static_cast<uint32_t>(unit->GetMoveMode()));
         },
         [&]
         {
             picked = CChecker::GetChecker()->GetPickedPoint();
             player = CChecker::GetChecker()->GetCurrentPlayerCRID();
             from = *GetLocalPlayer()->GetPos();
             InputClickLeft(ground);
         },
         [&]
         {
             groundAt = (groundAt + 1) % std::size(grounds);
             ground = grounds[groundAt];
             InputMoveMouse(ground);
         }},
        {"walk sent", [&] { return !InputSentPacks(m_peer, 18107).empty(); }, [] {}},
        {"unit walked", [&] { return InputWalked(from, picked) > 0.5f; },
         [] { gpGameApp->SetModuleState(MODULE_QUIT); }},
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(StepsLeft(), "none") << lastPick;
    std::vector<uint16_t> commands;
    for (const kvtest::WirePacket& p : m_peer.Received())
        if (p.kind == NET_PACKET_COMMAND) commands.push_back(p.words[0]);
    EXPECT_NE(std::find(commands.begin(), commands.end(), 204), commands.end());
    const std::vector<std::vector<uint8_t>> walks = InputSentPacks(m_peer, 18107);
    ASSERT_EQ(walks.size(), 1u);
    ASSERT_EQ(walks[0].size(), 10u + 20u);
    uint32_t id = 0, receiver = 0, marker = 0;
    float x = 0.0f, z = 0.0f;
    std::memcpy(&id, walks[0].data() + 10, 4);
    std::memcpy(&receiver, walks[0].data() + 14, 4);
    std::memcpy(&x, walks[0].data() + 18, 4);
    std::memcpy(&z, walks[0].data() + 22, 4);
    std::memcpy(&marker, walks[0].data() + 26, 4);
    EXPECT_EQ(id, 112u);
    EXPECT_EQ(receiver, player);
    EXPECT_NEAR(x, picked.x, 0.5f);
    EXPECT_NEAR(z, picked.z, 0.5f);
    EXPECT_EQ(marker, 1u);
}

// In the world the game's keys open and close their windows: B the bag, C the character window,
// E the equipment, K the skills.
TEST_F(ProgramMessagesTest, WorldKeysOpenAndCloseTheirWindows)
{
    const CGameDialogs dialogs;
    auto shown = [](auto* dlg) { return dlg && dlg->IsShown(); };
    auto toggled = [&](const char* name, WPARAM key, std::function<bool()> isShown)
    {
        // The key that opens the window, pressed by the step before, is pressed again while the
        // window stays closed; the key that closes it likewise while it stays open.
        auto press = [key] { InputPressKey(key); };
        return std::vector<SInputStep>{
            {name, [isShown] { return isShown(); }, press, press},
            {name, [isShown] { return !isShown(); }, [] {}, press},
        };
    };
    g_input.steps = {
        {"select listed",
         [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
         []
         {
             InputPost(WM_ACTIVATEAPP, 1, 0);
             InputPressKey(VK_RETURN);
         }},
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3; }, [] { InputPressKey('B'); }},
    };
    const struct
    {
        const char* name;
        WPARAM key;
        std::function<bool()> isShown;
        WPARAM next;
    } windows[] = {
        {"bag", 'B', [&] { return shown(CNUIItem::GetInstance()); }, 'C'},
        {"character window", 'C', [&] { return shown(CNUIAttribute::GetInstance()); }, 'E'},
        {"equipment", 'E', [&] { return shown(CNUIEquip::GetInstance()); }, 'K'},
        {"skills", 'K', [&] { return shown(CNUISkill::GetInstance()); }, 0},
    };
    for (const auto& w : windows)
    {
        for (SInputStep& step : toggled(w.name, w.key, w.isShown)) g_input.steps.push_back(step);
        const WPARAM next = w.next;
        g_input.steps.back().act = [next] { InputPressKey(next); };
    }
    g_input.steps.back().act = [] { gpGameApp->SetModuleState(MODULE_QUIT); };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(StepsLeft(), "none");
}

// A character deleted at character select leaves its place empty; the world entered with the
// other one then shows the character window alone on C: no dialog of the deleted place's
// cleared summary comes up over it, and C closes the window again.
TEST_F(ProgramMessagesTest, AfterADeleteTheCharacterWindowOpensAndClosesAlone)
{
    int marked = 0;  // the frame an input step began on
    POINT at{0, 0};
    int nameModifyShown = -1;
    auto rested = [&marked] { return g_input.frames >= marked + 3; };
    auto attributeShown = []
    {
        CNUIAttribute* window = CNUIAttribute::GetInstance();
        return window && window->IsShown();
    };
    g_input.steps = {
        {"select listed",
         [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
         []
         {
             InputPost(WM_ACTIVATEAPP, 1, 0);
             InputPressKey(VK_DELETE);
         },
         [] { InputPressKey(VK_DELETE); }},
        {"delete asked", [] { return InputShell()->IsDeleteDlgShown() != 0; },
         [&]
         {
             COuterSelDelInfoDlg& del = InputShell()->GetDeleteDlg();
             at = InputControlMiddle(del, COuterSelDelInfoDlg::kConfirm);
             InputMoveMouse(at);
             marked = g_input.frames;
         }},
        {"on the delete button", rested, [&] { InputClickLeft(at); }, [&] { InputClickLeft(at); }},
        {"deleted", [] { return InputShell()->GetCharacterCount() == 1 && !InputShell()->IsDeletePending(); },
         [&]
         {
             at = InputDialogMiddle(InputShell()->GetPlayerButton(1));
             InputMoveMouse(at);
             marked = g_input.frames;
         }},
        {"on place 1", rested, [&] { InputClickLeft(at); }, [&] { InputClickLeft(at); }},
        {"place 1 selected", [] { return CShellMainDlg::GetCurrentRole() == 1; }, [] { InputPressKey(VK_RETURN); }},
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3; }, [] { InputPressKey('C'); },
         [] { InputPressKey('C'); }},
        {"character window shown", attributeShown,
         [&]
         {
             nameModifyShown = CNUIAttribute::GetInstance()->GetStateTab().GetNameModify().IsShown();
             if (nameModifyShown)
                 gpGameApp->SetModuleState(MODULE_QUIT);
             else
                 InputPressKey('C');
         }},
        {"character window closed", [&] { return !attributeShown(); }, [] { gpGameApp->SetModuleState(MODULE_QUIT); },
         [] { InputPressKey('C'); }},
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(nameModifyShown, 0) << "a dialog came up over the character window";
    ASSERT_EQ(StepsLeft(), "none");
    const std::vector<uint16_t> places = [&]
    {
        std::vector<uint16_t> entered;
        for (const kvtest::WirePacket& p : m_peer.Received())
            if (p.kind == NET_PACKET_COMMAND && p.words[0] == 204) entered.push_back(p.words[1]);
        return entered;
    }();
    EXPECT_EQ(places, std::vector<uint16_t>{1});
}
