// The program as a person drives it: its window gets the keys and clicks (posted to its message
// queue as the window layer posts a person's input) and the program reaches character select,
// the world and its actions through them alone, against a loopback game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/program_run.h"
#include "objects/battle/BattleUnit.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"

namespace
{
[[maybe_unused]] const bool g_messagesPinned = (kvtest::PinGraphicsLibraries(), true);

using clienttest::g_input;
using clienttest::InputClickLeft;
using clienttest::InputInState;
using clienttest::InputInWorld;
using clienttest::InputMoveMouse;
using clienttest::InputPost;
using clienttest::InputPressKey;
using clienttest::InputSentPacks;
using clienttest::InputShell;
using clienttest::InputWalked;
using clienttest::SInputStep;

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
