// The program as a person drives it: its window gets the keys and clicks (posted to its message
// queue as the window layer posts a person's input) and the program reaches character select,
// the world and its actions through them alone, against a loopback game server.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUIOptionWnd.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/ShellMainDlg.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/program_run.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitSky.h"
#include "netclient/MapMsgProcess.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/BattleUnit.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/game_server_answers.h"
#include "testing/graphics_libraries.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/command_line.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_messagesPinned = (kvtest::PinGraphicsLibraries(), true);

using clienttest::g_input;
using clienttest::InputClickLeft;
using clienttest::InputControlMiddle;
using clienttest::InputDialogMiddle;
using clienttest::InputInState;
using clienttest::InputInWorld;
using clienttest::InputMoveMouse;
using clienttest::InputPost;
using clienttest::InputPressKey;
using clienttest::InputSentPacks;
using clienttest::InputShell;
using clienttest::InputWalked;
using clienttest::SInputStep;

// The files of one folder written and closed, counted by name as the kernel reports them.
class CInputFileWrites
{
public:
    explicit CInputFileWrites(const std::string& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE) < 0)
        {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CInputFileWrites()
    {
        if (m_fd >= 0) close(m_fd);
    }
    CInputFileWrites(const CInputFileWrites&) = delete;
    CInputFileWrites& operator=(const CInputFileWrites&) = delete;

    bool Valid() const { return m_fd >= 0; }
    // The writes since the last call, by file name.
    std::map<std::string, int> Take()
    {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; m_fd >= 0 && (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;)
            {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len) ++counts[e->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        return counts;
    }

private:
    int m_fd;
};

// The lines of a text with CRLF or LF line ends.
std::vector<std::string> InputLines(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at - (end > at && text[end - 1] == '\r' ? 1 : 0)));
        at = end + 1;
    }
    return out;
}

// The key of a "key=value" line, empty for any other line.
std::string InputKeyOf(const std::string& line)
{
    const size_t equals = line.find('=');
    return equals == std::string::npos || line.empty() || line[0] == ';' ? std::string() : line.substr(0, equals);
}

// The first step of most runs: once character select lists both characters, the window is
// made active and Enter enters the world with the first.
SInputStep SelectListedThenEnter()
{
    return {"select listed",
            [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
            []
            {
                InputPost(WM_ACTIVATEAPP, 1, 0);
                InputPressKey(VK_RETURN);
            }};
}

// The program against a loopback peer that lists two characters, lets them in and sends the
// player's unit.
class ProgramMessagesTest : public clienttest::ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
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
                // Back to character select (4203 with parameter 1): granted (reply 6, result 1).
                if (pack.size() >= 6 && (pack[2] | pack[3] << 8) == 4203 && (pack[4] | pack[5] << 8) == 1)
                    return {kvtest::CommandPacket(6, 1, 0, 0)};
                return {};
            });
    }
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
        SelectListedThenEnter(),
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
        SelectListedThenEnter(),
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

namespace
{
// One frame of the world as the player sees it (the 800 x 600 back buffer after the frame).
struct SWorldPicture
{
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * 800 + size_t(x)] | 0xFF000000u; }
};

// The peer's monster in the world, null before it entered.
const CSceneObj* PeerMonster()
{
    return dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(kvtest::kPeerMonsterCRID));
}

// Where a point of the world shows in the window; false when it lies behind the camera.
bool OnScreen(const D3DXVECTOR3& world, POINT* at)
{
    const CGameEye* eye = CGameEye::GetEye();
    D3DXVECTOR3 screen;
    if (!eye || !eye->Vec3TransToScreen(&screen, &world)) return false;
    at->x = static_cast<LONG>(screen.x);
    at->y = static_cast<LONG>(screen.y);
    return at->x >= 60 && at->x < 740 && at->y >= 80 && at->y < 560;
}

// What the picture shows: the sky over the ground between the player state and the system
// buttons (the horizon of the hour's sky, brighter with glow), the ground's greens, the white
// figures of the player's unit and of the monster standing on it, and the shadow under the
// player's feet (ground darker than either green).
struct SGfxSeen
{
    bool sky = false, ground = false, player = false, monster = false;
    int shadowPixels = 0;
    uint32_t skySample = 0, groundSample = 0;
    POINT playerAt{-1, -1}, monsterAt{-1, -1};  // their feet in the window, -1 when off it
    std::string Describe() const
    {
        char text[256];
        std::snprintf(text, sizeof text,
                      "sky %08X%s, ground %08X%s, player %s at (%ld, %ld), monster %s at (%ld, %ld), %d shadow pixels",
                      skySample, sky ? "" : " (wrong)", groundSample, ground ? "" : " (wrong)",
                      player ? "shown" : "missing", static_cast<long>(playerAt.x), static_cast<long>(playerAt.y),
                      monster ? "shown" : "missing", static_cast<long>(monsterAt.x), static_cast<long>(monsterAt.y),
                      shadowPixels);
        return text;
    }
};

SGfxSeen LookAtWorld(uint32_t horizon, bool glow)
{
    SGfxSeen seen;
    const SWorldPicture picture{kvtest::ReadBackBuffer(Vantor_GetDevice())};
    if (picture.pixels.size() != 800u * 600u) return seen;
    // The sky: the horizon's colour, which glow only brightens; never white.
    seen.sky = true;
    seen.skySample = picture.At(360, 50);
    for (int y = 30; y < 80; y += 5)
        for (int x = 280; x < 440; x += 8)
        {
            const uint32_t p = picture.At(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
            {
                const int got = kvtest::Channel(p, shift), want = kvtest::Channel(horizon, shift);
                near = near && (glow ? got >= want - 24 && got <= want + 80 : std::abs(got - want) <= 10);
            }
            if (!near || kvtest::ColorNear(p, 0xFFFFFFFFu, 24)) seen.sky = false;
        }
    // The ground: green above the name plates, left of the middle and right of the task cue
    // under the portrait, whose dark fill would pass for the darker green.
    int green = 0, samples = 0, darkestGreen = 255;
    for (int y = 180; y < 230; y += 4)
        for (int x = 222; x < 350; x += 8, ++samples)
        {
            const uint32_t p = picture.At(x, y);
            const int r = kvtest::Channel(p, 16), g = kvtest::Channel(p, 8), b = kvtest::Channel(p, 0);
            if (g > r + 10 && g > b + 10)
            {
                ++green;
                darkestGreen = std::min(darkestGreen, g);
            }
        }
    seen.groundSample = picture.At(250, 200);
    seen.ground = green * 10 >= samples * 9;
    // A figure: white pixels over its feet.
    auto figure = [&](const CSceneObj* unit, POINT* seenAt)
    {
        POINT feet{};
        if (!unit || !OnScreen(*unit->GetPos(), &feet)) return false;
        *seenAt = feet;
        int white = 0;
        for (int y = feet.y - 60; y < feet.y; ++y)
            for (int x = feet.x - 25; x < feet.x + 25; ++x)
                if (kvtest::ColorNear(picture.At(x, y), 0xFFFFFFFFu, 40)) ++white;
        return white >= 300;
    };
    const CSceneObj* player = GetLocalPlayer();
    seen.player = figure(player, &seen.playerAt);
    seen.monster = figure(PeerMonster(), &seen.monsterAt);
    // The shadow: ground pixels about the player's feet clearly darker than the darker green.
    POINT feet{};
    if (player && seen.ground && OnScreen(*player->GetPos(), &feet))
        for (int y = feet.y - 20; y < feet.y + 20; ++y)
            for (int x = feet.x - 60; x < feet.x + 60; ++x)
            {
                const uint32_t p = picture.At(x, y);
                const int r = kvtest::Channel(p, 16), g = kvtest::Channel(p, 8), b = kvtest::Channel(p, 0);
                if (g >= r && g >= b && g * 4 < darkestGreen * 3) ++seen.shadowPixels;
            }
    return seen;
}

// The camera's turn in the graphics rows: it looks west past the player's unit, the monster
// (five steps west of it) a little to the right.
constexpr float kGfxEyeYaw = 4.1f;

// The server's time of day (message 12126): clear weather, the time standing (speed near 0).
kvtest::WirePacket DayTimePacket(float seconds)
{
    std::vector<uint8_t> data(12);
    const float values[3] = {seconds, 0.0001f, -1.0f};
    std::memcpy(data.data(), values, sizeof values);
    return kvtest::DataPacket({kvtest::GamePack(CMapMsgProcess::kDayTime, 1, 0, 0, data)});
}
}  // namespace

// The world draws under every graphics option: the program starts with the options the
// settings program writes for its high preset (which its detector recommends on this machine:
// high shadows, glow), and the sound and video page then applies each shadow level, glow off,
// its three presets, the shortest and the longest view range and its recommended defaults in
// turn. After each, the frame shows the sky of the hour (noon, and the night sky when the
// server's time turns to midnight), the ground, the player's unit and the monster, and a
// shadow under the unit exactly where shadows are on.
TEST_F(ProgramMessagesTest, TheWorldDrawsUnderEveryGraphicsOption)
{
    const CGameDialogs dialogs;
    const std::string options = m_root.File("Data/GameOption.cfg");
    for (const auto& [key, value] : {std::pair{"r_ParticleLevel", "2"}, std::pair{"r_ChaTexQualityLevel", "2"},
                                     std::pair{"r_SceneTexQualityLevel", "2"}, std::pair{"r_ShadowLevel", "2"},
                                     std::pair{"r_Footprint", "1"}, std::pair{"r_GlowEffect", "1"}})
        ASSERT_TRUE(WritePrivateProfileStringA("Graphic", key, value, options.c_str()));
    kvtest::GameServerAnswers answers;
    answers.Attach(m_peer);
    g_input.deadline = GetTickCount64() + 900000;

    struct SGfxRow
    {
        const char* name;
        std::function<void(CNUIAVSet&)> set;  // null: the options at start
        float time;                           // the server's time of day sent before, or -1
        int shadow;                           // the shadow level the row leaves
        bool glow;
        bool shadowJudged = true;  // the shadow's pixels are counted
    };
    const SGfxRow rows[] = {
        {"the settings program's high preset at start", nullptr, 43200.0f, 2, true},
        {"shadows low", [](CNUIAVSet& p) { p.SetListEntry(CNUIAVSet::kShadow, 1); }, -1.0f, 1, true},
        {"shadows off", [](CNUIAVSet& p) { p.SetListEntry(CNUIAVSet::kShadow, 2); }, -1.0f, 0, true},
        {"glow off, shadows high",
         [](CNUIAVSet& p)
         {
             p.SetListEntry(CNUIAVSet::kGlow, 1);
             p.SetListEntry(CNUIAVSet::kShadow, 0);
         },
         -1.0f, 2, false},
        {"the page's low preset", [](CNUIAVSet& p) { p.SelectPreset(0); }, -1.0f, 0, false},
        {"the page's medium preset", [](CNUIAVSet& p) { p.SelectPreset(1); }, -1.0f, 1, false},
        {"the page's high preset", [](CNUIAVSet& p) { p.SelectPreset(2); }, -1.0f, 2, false},
        {"the longest view range",
         [](CNUIAVSet& p) { p.SetSliderPos(CNUIAVSet::kVisibleRange, p.GetSlider(CNUIAVSet::kVisibleRange).max); },
         -1.0f, 2, false},
        {"the page's recommended defaults", [](CNUIAVSet& p) { p.ShowDefaults(); }, -1.0f, 2, true},
        {"midnight by the game's clock, glow off",
         [](CNUIAVSet& p)
         {
             CSceneMng::GetSceneMng()->GetDayTimer().SetCurrent(0.0f);
             p.SetListEntry(CNUIAVSet::kGlow, 1);
         },
         0.0f, 2, false},
        // The shortest range draws the camera in to its nearest, where the unit's figure hides
        // its feet and the chat window reaches them: the shadow is not judged there.
        {"the shortest view range, midnight",
         [](CNUIAVSet& p) { p.SetSliderPos(CNUIAVSet::kVisibleRange, p.GetSlider(CNUIAVSet::kVisibleRange).min); },
         0.0f, 2, false, false},
    };
    std::vector<std::string> failures;
    size_t row = 0;
    ULONGLONG since = 0;
    int framesSince = 0;
    SGfxSeen last;
    // Applies a row through the option window's sound and video page, as its apply button does.
    auto apply = [&](const SGfxRow& r)
    {
        if (r.time > 0.0f) m_peer.Send(DayTimePacket(r.time));
        if (r.set)
        {
            ASSERT_TRUE(CNUIControl::Init());
            CNUIControl::ShowPanel(1);
            CNUIControl::ShowTab(1);
            CNUIAVSet& page = CNUIOptionWnd::GetInstance()->m_AVPage;
            r.set(page);
            page.Apply();
            CNUIControl::ShowPanel(0);
        }
        since = GetTickCount64();
        framesSince = 0;
    };
    // A row holds once its frame shows what it should; a minute without is a failure.
    auto holds = [&]
    {
        const SGfxRow& r = rows[row];
        ++framesSince;
        if (framesSince < 4) return false;
        // The camera glides to a changed distance; the row is judged once it is there.
        const CGameEye* eye = CGameEye::GetEye();
        const bool settled = eye && eye->GetFarDist() == eye->GetFinallyFarDist();
        last = LookAtWorld(r.time == 0.0f ? datakit::kClientSkyNightHorizonColor : datakit::kClientSkyHorizonColor,
                           r.glow);
        const bool shadowRight = !r.shadowJudged || (r.shadow == 0 ? last.shadowPixels < 40 : last.shadowPixels >= 150);
        const bool right = settled && g_CfgMirvane.m_Graphic.r_ShadowLevel == r.shadow && last.sky && last.ground &&
                           last.player && last.monster && shadowRight;
        if (!right && GetTickCount64() - since < 60000) return false;
        if (!right)
            failures.push_back(std::string(r.name) + " (shadow level " +
                               std::to_string(g_CfgMirvane.m_Graphic.r_ShadowLevel) +
                               (settled ? "" : ", camera still moving") + "): " + last.Describe());
        return true;
    };
    g_input.steps = {
        SelectListedThenEnter(),
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3 && PeerMonster(); },
         [&]
         {
             // The mouse rests on the ground, off the window's edges, where it would turn the
             // camera; the camera looks past the player's unit with the monster to its right,
             // both in view however near the view range draws the camera.
             InputMoveMouse(POINT{150, 450});
             CGameEye::GetEye()->YawTo(kGfxEyeYaw);
             apply(rows[0]);
         }},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        g_input.steps.push_back({rows[i].name, holds,
                                 [&, i]
                                 {
                                     row = i + 1;
                                     if (row < std::size(rows))
                                         apply(rows[row]);
                                     else
                                         gpGameApp->SetModuleState(MODULE_QUIT);
                                 }});
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(StepsLeft(), "none") << last.Describe();
    for (const std::string& f : failures) ADD_FAILURE() << f;
}

namespace
{
CNUIAVSet* SoundPage()
{
    CNUIOptionWnd* window = CNUIOptionWnd::GetInstance();
    return window ? &window->m_AVPage : nullptr;
}

bool SystemMenuShown()
{
    const CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
    return menu && menu->IsShown();
}

// The middle of a button of the system menu.
POINT SystemMenuButton(int id)
{
    return InputControlMiddle(*CNUISystemMenu::GetSystemMenu(), id);
}

void InputMoveAndClick(POINT at)
{
    InputMoveMouse(at);
    InputClickLeft(at);
}
}  // namespace

// On the sound and video page Apply answers at once: with no display change to make, it saves
// the options within a frame no longer than a few of the frames before it, writing the option
// file once and the system file, where no value changed, not at all, and changes in the files
// only the lines of values that changed (a comment and another program's section stay). A
// person opens the page from the system menu (Escape, Options, the page's tab), chooses plain
// text, clicks Apply and at once Close: the move to Close and its click wait in the queue
// behind Apply's, and the page closes with Apply's values applied.
TEST_F(ProgramMessagesTest, SoundPageApplyAnswersAtOnceAndAClickMeanwhileCloses)
{
    const CGameDialogs dialogs;
    const std::string systemBefore =
        "; kept by hand\r\n" + m_root.ReadFile("Data/System.cfg") + "\r\n[Other]\r\nkeep=me\r\n";
    m_root.WriteFile("Data/System.cfg", systemBefore);
    const std::string optionBefore = m_root.ReadFile("Data/GameOption.cfg");
    CInputFileWrites writes(m_root.File("Data"));
    ASSERT_TRUE(writes.Valid());
    std::map<std::string, int> applyWrites;
    int marked = 0;        // the frame the choice of plain text was clicked on
    size_t clicked = 0;    // frames begun when Apply and Close were clicked
    size_t appliedAt = 0;  // frames begun when the value was first seen applied
    size_t answered = 0;   // frames begun when the value was applied and the page closed
    int clickedFrame = 0;  // g_input.frames then
    constexpr int kCloseFrameBound = 300;
    auto pageShown = [] { return SoundPage() && SoundPage()->IsPageShown(); };
    auto applied = [] { return g_CfgMirvane.m_Graphic.r_HighQualityText == 0; };
    auto clickSoundTab = []
    {
        if (const CNUIControl* keys = CNUIControl::GetControl(); keys && keys->IsPageShown())
            InputMoveAndClick(InputControlMiddle(*keys, 81));
    };
    auto clickPlainText = [] { InputMoveAndClick(InputControlMiddle(*SoundPage(), 83)); };
    g_input.steps = {
        SelectListedThenEnter(),
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3; }, [] { InputPressKey(VK_ESCAPE); }},
        {"system menu shown", SystemMenuShown, [] { InputMoveAndClick(SystemMenuButton(11)); },
         [] { InputPressKey(VK_ESCAPE); }},
        {"option window shown", [] { return CNUIControl::IsCurTabShown() != 0; }, clickSoundTab,
         []
         {
             if (SystemMenuShown()) InputMoveAndClick(SystemMenuButton(11));
         }},
        {"sound page shown", pageShown,
         [&]
         {
             ASSERT_EQ(g_CfgMirvane.m_Graphic.r_HighQualityText, 1);
             clickPlainText();
             marked = g_input.frames;
         },
         clickSoundTab},
        // Twenty frames and more of the page shown to set Apply's frame against.
        {"plain text chosen", [&] { return SoundPage()->GetHighQualityText() == 0 && g_input.frames >= marked + 30; },
         [&]
         {
             writes.Take();
             const POINT apply = InputControlMiddle(*SoundPage(), 40), close = InputControlMiddle(*SoundPage(), 41);
             clicked = g_input.frameStarts.size();
             clickedFrame = g_input.frames;
             InputMoveAndClick(apply);
             // The cursor stays on Apply as the next frame reads it; the move and the click on
             // Close come in the queue.
             InputPost(WM_MOUSEMOVE, 0, MAKELPARAM(close.x, close.y));
             InputClickLeft(close);
         },
         clickPlainText},
        {"applied and closed",
         [&]
         {
             if (!appliedAt && applied()) appliedAt = g_input.frameStarts.size();
             if (!answered && applied() && !pageShown()) answered = g_input.frameStarts.size();
             // Two frames more for the frame after Apply's to be timed.
             return (answered && g_input.frameStarts.size() >= answered + 2) ||
                    g_input.frames - clickedFrame > kCloseFrameBound;
         },
         [&]
         {
             applyWrites = writes.Take();
             gpGameApp->SetModuleState(MODULE_QUIT);
         }},
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(StepsLeft(), "none");
    ASSERT_TRUE(answered) << (applied() ? "the click on Close was lost" : "Apply was not applied");
    // The messages are taken before the frame after the clicks begins: that frame shows Apply's
    // value (the click on Close comes when a double click can no longer replace it).
    EXPECT_EQ(appliedAt, clicked + 1);

    // The option file saved once; the system file, whose values all stand, untouched.
    EXPECT_EQ(applyWrites, (std::map<std::string, int>{{"GameOption.cfg", 1}}));
    // The two frames from the one that took the clicks took no longer than three times the
    // longest two frames of the twenty before.
    const auto& starts = g_input.frameStarts;
    const size_t applyFrame = appliedAt;
    ASSERT_GE(applyFrame, 23u);
    ASSERT_GT(starts.size(), applyFrame);
    auto span = [&](size_t last) { return starts[last] - starts[last - 2]; };
    auto longest = span(applyFrame - 3);
    for (size_t i = applyFrame - 22; i < applyFrame - 2; ++i) longest = std::max(longest, span(i));
    EXPECT_LE(span(applyFrame), 3 * longest) << "Apply took " << span(applyFrame) / 1000000
                                             << " ms, two frames before it up to " << longest / 1000000 << " ms";

    // Every line before is there in its place; a key's line holds a new value at most. The kit's files hold every
    // key the save writes: nothing is added.
    const struct
    {
        const char* name;
        const std::string& before;
    } files[] = {{"Data/System.cfg", systemBefore}, {"Data/GameOption.cfg", optionBefore}};
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const std::vector<std::string> old = InputLines(f.before), now = InputLines(m_root.ReadFile(f.name));
        ASSERT_GE(now.size(), old.size());
        for (size_t i = 0; i < old.size(); ++i)
            if (old[i] != now[i])
            {
                EXPECT_FALSE(InputKeyOf(old[i]).empty()) << old[i] << " became " << now[i];
                EXPECT_EQ(InputKeyOf(now[i]), InputKeyOf(old[i])) << old[i] << " became " << now[i];
            }
        for (size_t i = old.size(); i < now.size(); ++i) ADD_FAILURE() << "added: " << now[i];
    }
    const std::vector<std::string> options = InputLines(m_root.ReadFile("Data/GameOption.cfg"));
    EXPECT_NE(std::find(options.begin(), options.end(), "r_HighQualityText=0"), options.end());
}

// Leaving the world for character select takes seconds (the world unloaded, character select
// built). A person asks for it through the system menu (Escape, the character-select button) and
// answers its question with Enter: from the frame after the answer until character select
// stands, every frame drawn shows the loading screen, which character select then takes down.
TEST_F(ProgramMessagesTest, LeavingTheWorldShowsTheLoadingScreenUntilCharacterSelect)
{
    const CGameDialogs dialogs;
    auto loadingUp = []
    {
        const CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg();
        const CUICore* core = CUICore::GetUICore();
        return loading && loading->IsActive() && core && core->GetLoadingWindow() == loading;
    };
    auto leaveAsked = []
    {
        const CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
        return CUIWndBase::GetMessageBox() && menu->GetPendingAction() == CNUISystemMenu::kLeaveAsked;
    };
    int leavingFrames = 0, framesWithout = 0;
    bool answered = false, endedAtSelect = false;
    g_input.steps = {
        SelectListedThenEnter(),
        {"world up", [] { return InputInWorld() && g_input.stateFrames >= 3; }, [] { InputPressKey(VK_ESCAPE); }},
        {"system menu shown", SystemMenuShown, [] { InputMoveAndClick(SystemMenuButton(13)); },
         [] { InputPressKey(VK_ESCAPE); }},
        {"leave asked", leaveAsked, [] { InputPressKey(VK_RETURN); },
         []
         {
             if (SystemMenuShown()) InputMoveAndClick(SystemMenuButton(13));
         }},
        {"select listed again",
         [&]
         {
             // The answer closes the question and asks for the leave in one go.
             answered = answered || !CUIWndBase::GetMessageBox();
             if (g_input.state == MODULE_GAME && answered)
             {
                 ++leavingFrames;
                 if (!loadingUp()) ++framesWithout;
             }
             return InputInState(MODULE_SHELL, 3) && InputShell()->GetCharacterCount() == 2;
         },
         [&]
         {
             const CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg();
             endedAtSelect = loading && !loading->IsActive() && !CUICore::GetUICore()->GetLoadingWindow() &&
                             !CUICore::GetUICore()->IsEndLoadingAsked();
             gpGameApp->SetModuleState(MODULE_QUIT);
         },
         [&]
         {
             if (!answered) InputPressKey(VK_RETURN);
         }},
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(StepsLeft(), "none");
    EXPECT_GE(leavingFrames, 1);
    EXPECT_EQ(framesWithout, 0) << "of " << leavingFrames << " frames drawn while leaving";
    EXPECT_TRUE(endedAtSelect);
}

// A character deleted at character select leaves its place empty; the world entered with the
// other one then shows the character window alone on C: no dialog of the deleted place's
// cleared summary comes up over it, and C closes the window again.
TEST_F(ProgramMessagesTest, AfterADeleteTheCharacterWindowOpensAndClosesAlone)
{
    const CGameDialogs dialogs;  // as the program builds them for its whole run
    int marked = 0;              // the frame an input step began on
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
