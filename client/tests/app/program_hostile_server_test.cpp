// The program against a broken or malicious server: seeded streams of cut, lying and mutated
// packets come at character select, while the world loads and in the world. After each stream
// a person can still act (at character select Enter sends the enter-game command; in the world
// a click on the ground sends a walk), no loading screen outlives its bound and any box the
// stream brought is answered by a key. In the end the server drops, at
// one moment or another, and the lost-connection box comes on top of everything; its OK quits.
// The packets with which a server once decided for the person are replayed too: they leave the
// person where they were, or show their box, which ends the program only when answered.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/MyHtmlFrame.h"
#include "client/common/NUIHelp.h"
#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/shell/GameDialogs.h"
#include "client/hud/system/NUIExitCountdown.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/player/CheckerEx.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatInput.h"
#include "client/tests/support/msg_balls.h"
#include "client/tests/support/program_run.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/input/Checker.h"
#include "testing/hostile_server.h"
#include "testing/wire_le.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
[[maybe_unused]] const bool g_hostilePinned = (kvtest::PinGraphicsLibraries(), true);

using clienttest::g_input;
using clienttest::InputClickLeft;
using clienttest::InputInState;
using clienttest::InputMoveMouse;
using clienttest::InputPost;
using clienttest::InputPressKey;
using clienttest::InputSentPacks;
using clienttest::InputShell;
using clienttest::InputWindow;
using clienttest::SInputStep;

// Packets a stream holds.
constexpr size_t kHostilePackets = 300;
// The room-change loading's clock runs this many times faster than the real one: its bound of
// 180 game seconds passes in 30 real seconds.
constexpr double kHostileClockSpeed = 6.0;
// Real milliseconds within which a loading screen has gone once a stream is taken: its bound
// and time for a loaded machine.
constexpr ULONGLONG kHostileLoadingBoundMs = static_cast<ULONGLONG>(180.0 / kHostileClockSpeed * 1000.0) + 30000;
// Real milliseconds within which the lost-connection box comes once the server dropped: the
// connection is watched every 5 s.
constexpr ULONGLONG kHostileLostBoxBoundMs = 30000;
// Real milliseconds within which each step holds on a loaded machine: the longest, a settle
// after a stream while loading, waits out the loading screen's bound.
constexpr ULONGLONG kHostileStepBoundMs = kHostileLoadingBoundMs + 60000;
// Real milliseconds a run may take: the suite's three runs stay within ctest's 600 s.
constexpr ULONGLONG kHostileRunMs = 180000;
// Real milliseconds within which the program has ended once a box whose OK quits is answered.
constexpr ULONGLONG kHostileAnswerEndsMs = 30000;
// The packs a client sends when it enters a scene.
constexpr uint16_t kEnteringPacks[] = {18135, 18134, 4573, 4278, 4501};
constexpr uint32_t kLostConnectionText = 26495;
// The packs a client sends when it leaves the world, and the quit question's text.
constexpr uint16_t kLeavingPacks[] = {4238, 4254, 4252, 4253};
constexpr uint32_t kQuitQuestionText = 15298;
// The last line of the forced-off box: the game will close.
constexpr uint32_t kGameClosesText = 35707;

float HostileLoadingClock()
{
    return static_cast<float>(static_cast<double>(GetTickCount64()) / 1000.0 * kHostileClockSpeed);
}

CUICtrlMessageBox* HostileBox()
{
    return dynamic_cast<CUICtrlMessageBox*>(CUIWndBase::GetMessageBox());
}

std::u16string HostileBoxText()
{
    CUICtrlMessageBox* box = HostileBox();
    const char16_t* text = box ? box->GetLabel()->GetCaption() : nullptr;
    return text ? text : u"";
}

bool HostileLoading()
{
    const CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    return loading && loading->IsActive();
}

// The module state a run step sees, settled: no change requested.
bool HostileStateSettled()
{
    const ENUM_MODULE_STATE next = gpGameApp->GetAppNewState();
    return next == gpGameApp->GetModuleState() || static_cast<int>(next) < 0;
}

size_t HostileSentCount(kvtest::LoopbackPeer& peer, uint16_t id)
{
    return InputSentPacks(peer, id).size();
}

// Where the program is asked to be when the server drops.
enum class EDrop
{
    Select,         // at character select
    Loading,        // with the loading screen up
    WorldQuestion,  // in the world, the quit question open
    WorldChatLine,  // in the world, the chat line open
    WorldHelp,      // in the world, the help browser open over the game
};

// How a person answers the box on screen.
enum class EAnswer
{
    Enter,
    Escape,
    ClickOK,
};

CNUIHelp* HostileHelp()
{
    return CNUIHelp::GetHelp();
}

// The help browser's window is on the screen.
bool HostileHelpBrowserShown()
{
    const CNUIHelp* help = HostileHelp();
    const CMyHtmlFrame* frame = help ? help->GetFrame() : nullptr;
    return frame && frame->m_hWnd && IsWindowVisible(frame->m_hWnd);
}

class ProgramHostileServerTest : public clienttest::ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        g_input.stepBoundMs = kHostileStepBoundMs;
        CChangeRoomLoading::GetChangeRoomLoading()->SetClock(&HostileLoadingClock);
    }
    void TearDown() override
    {
        CChangeRoomLoading::GetChangeRoomLoading()->SetClock(nullptr);
        // A forced-off command blocks the replies for the rest of the process: the next run is
        // a program started anew.
        CNewNetClient::s_EventLeaveGame.m_bBlock = 0;
        CNewNetClient::s_EventLeaveGame.m_bLeaveRequested = 0;
        ProgramRunTest::TearDown();
    }

    // The run's server: answers as the loopback peer does, but refuses the first `refusals`
    // enter-game commands; streams seeded from `seed`.
    void UseServer(uint32_t seed, int refusals)
    {
        kvtest::GameServerScript script;
        script.refusedEnters = refusals;
        m_pHostile = std::make_unique<kvtest::HostileServer>(seed, kHostilePackets, script);
        m_pHostile->Answers().Attach(m_peer);
    }

    // Sends a stream for `phase` (after `first`, when given) and waits until the program took
    // it whole.
    void AddStream(const char* name, kvtest::HostilePhase phase, std::vector<uint8_t> first = {})
    {
        auto mark = std::make_shared<uint32_t>(0);
        g_input.steps.push_back({name, [] { return true; },
                                 [this, phase, mark, first]
                                 {
                                     if (!first.empty()) m_peer.Send(kvtest::DataPacket({first}));
                                     *mark = m_pHostile->Inject(m_peer, phase);
                                     ++m_nStreams;
                                 }});
        g_input.steps.push_back(
            {"stream taken", [mark] { return *mark != 0 && gFormulaParaSet.m_ServerVersion.dwFileVersionMS == *mark; },
             [] {}});
    }

    // Sends `packets` (after the step's `first`, when given) and waits until the program took
    // them.
    void AddSends(const char* name, std::function<std::vector<kvtest::WirePacket>()> packets)
    {
        auto mark = std::make_shared<uint32_t>(0);
        g_input.steps.push_back(
            {name, [] { return true; }, [this, mark, packets] { *mark = m_pHostile->Inject(m_peer, packets()); }});
        g_input.steps.push_back(
            {"packets taken", [mark] { return *mark != 0 && gFormulaParaSet.m_ServerVersion.dwFileVersionMS == *mark; },
             [] {}});
    }

    // Sends `packets` as they came (after the step's wait), and waits until the program took them.
    void AddLies(const char* name, std::function<std::vector<std::vector<uint8_t>>()> packets)
    {
        auto mark = std::make_shared<uint32_t>(0);
        g_input.steps.push_back(
            {name, [] { return true; }, [this, mark, packets] { *mark = m_pHostile->InjectBytes(m_peer, packets()); }});
        g_input.steps.push_back(
            {"lies taken", [mark] { return *mark != 0 && gFormulaParaSet.m_ServerVersion.dwFileVersionMS == *mark; },
             [] {}});
    }

    // A person answers the box on screen as `answer` says: a key to the window that has the
    // keyboard, or the mouse on its OK button and a click.
    void AddAnswer(const char* name, EAnswer answer)
    {
        if (answer != EAnswer::ClickOK)
        {
            g_input.steps.push_back({name, [] { return HostileBox() != nullptr; },
                                     [this, answer]
                                     {
                                         m_nAnsweredAt = GetTickCount64();
                                         const WPARAM key = answer == EAnswer::Enter ? VK_RETURN : VK_ESCAPE;
                                         HWND keyboard = GetActiveWindow() ? GetActiveWindow() : InputWindow();
                                         ASSERT_TRUE(PostMessageA(keyboard, WM_KEYDOWN, key, 1));
                                         ASSERT_TRUE(PostMessageA(keyboard, WM_KEYUP, key, LPARAM(0xC0000001u)));
                                     }});
            return;
        }
        auto ok = std::make_shared<POINT>();
        auto at = std::make_shared<ULONGLONG>(0);
        g_input.steps.push_back({name, [] { return HostileBox() != nullptr; },
                                 [ok, at]
                                 {
                                     CUICtrlMessageBox* box = HostileBox();
                                     const CUICtrlButton* button = box->GetOkButon();
                                     *ok = POINT{box->GetX() + button->GetX() + LONG(button->GetWindowWidth() / 2),
                                                 box->GetY() + button->GetY() + LONG(button->GetWindowHeight() / 2)};
                                     InputMoveMouse(*ok);
                                     *at = GetTickCount64();
                                 }});
        g_input.steps.push_back({"click OK", [at] { return GetTickCount64() - *at > 300; },
                                 [this, ok]
                                 {
                                     m_nAnsweredAt = GetTickCount64();
                                     InputClickLeft(*ok);
                                 }});
    }

    // The run ended, soon after the person answered its last box, and not by its deadline.
    void ExpectTheAnswerEndedTheProgram()
    {
        EXPECT_NE(m_nAnsweredAt, 0u);
        EXPECT_LT(GetTickCount64() - m_nAnsweredAt, kHostileAnswerEndsMs);
    }

    // The leaving packs the client sent.
    size_t LeavingPacksSent()
    {
        size_t n = 0;
        for (const uint16_t id : kLeavingPacks) n += HostileSentCount(m_peer, id);
        return n;
    }

    // Answers every box with Esc and waits until no box is up, no loading screen is, and the
    // module state is settled, for a few frames; a loading screen past its bound fails.
    struct SSettle
    {
        ULONGLONG since = 0, lastKey = 0;
        int calm = 0;
    };
    void AddSettle(const char* name)
    {
        auto s = std::make_shared<SSettle>();
        g_input.steps.push_back({name, [this, s, name] { return Settled(*s, name); }, [] {}});
    }
    bool Settled(SSettle& s, const char* name)
    {
        const ULONGLONG now = GetTickCount64();
        if (s.since == 0) s.since = now;
        if (HostileLoading() && now - s.since > kHostileLoadingBoundMs)
        {
            ADD_FAILURE() << name << ": the loading screen outlived its bound";
            gpGameApp->SetModuleState(MODULE_QUIT);
        }
        if (HostileBox() && now - s.lastKey > 300)
        {
            m_boxTexts.push_back(HostileBoxText());
            InputPressKey(VK_ESCAPE);
            s.lastKey = now;
        }
        const bool calm = !HostileBox() && !HostileLoading() && HostileStateSettled();
        s.calm = calm ? s.calm + 1 : 0;
        return s.calm >= 5;
    }

    // The program is in the world with the player's unit: a stream in the world, which holds
    // no leave grant, never takes it back to character select or away from its unit.
    void AddStillInWorld(const char* name)
    {
        g_input.steps.push_back({name,
                                 [name]
                                 {
                                     if (!clienttest::InputInWorld())
                                     {
                                         const CChecker* checker = CChecker::GetChecker();
                                         ADD_FAILURE()
                                             << name << ": module state "
                                             << static_cast<int>(gpGameApp->GetModuleState()) << ", the player's CRID "
                                             << (checker ? checker->GetCurrentPlayerCRID() : 0u);
                                         gpGameApp->SetModuleState(MODULE_QUIT);
                                     }
                                     return true;
                                 },
                                 [] {}});
    }

    // A person acts and the program answers: at character select Enter sends the enter-game
    // command (which the server refuses while refusals are left); in the world a click on the
    // ground sends a walk (the person closes with Esc a window the stream opened over it).
    struct SAct
    {
        int stage = 0;
        size_t sent = 0;
        size_t point = 0;
        size_t tries = 0;
        ULONGLONG at = 0;
        std::string seen;
    };
    // What stood between a click on the ground and a walk: the window under the mouse, the
    // unit under it, the command the click made and the player's state.
    static std::string WhyNoWalk(POINT at)
    {
        std::ostringstream out;
        out << "(" << at.x << "," << at.y << ") active " << g_bGameActive << " module "
            << static_cast<int>(gpGameApp->GetModuleState());
        const CUIWndBase* wnd = CUIWndBase::GetCurMouseWnd();
        const CUIWndBase* top = wnd ? wnd->GetTopFatherWnd() : nullptr;
        if (!top) top = wnd;
        out << " on window " << CUIWndBase::IsMouseOnWindow() << " '" << (wnd ? wnd->GetWindowName() : "") << "' in '"
            << (top ? top->GetWindowName() : "") << "'";
        if (top)
            out << " " << top->GetX() << "," << top->GetY() << " " << top->Width() << "x" << top->GetWindowHeight();
        if (const CUICore* core = CUICore::GetUICore())
        {
            CUIWndBase* open[64] = {};
            const int n = core->BackCurOpenWnd(open, static_cast<int>(std::size(open)));
            out << ", open:";
            for (int i = 0; i < n; ++i)
                if (open[i] && open[i]->IsRender())
                    out << " '" << open[i]->GetWindowName() << "' " << open[i]->GetX() << "," << open[i]->GetY() << " "
                        << open[i]->Width() << "x" << open[i]->GetWindowHeight();
        }
        if (auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker()))
            out << ", unit " << checker->GetBeActiveUnitCRID() << ", command " << checker->GetAnalysedCmd().m_dwCmdID
                << " allowed " << checker->GetCmdSlot(1).nValue << " refusal " << checker->GetRefusalText();
        if (const CSceneObj* player = GetLocalPlayer())
            out << ", player dead " << player->IsDead() << " hp " << player->GetHP() << " at " << player->GetPos()->x
                << "," << player->GetPos()->z;
        return out.str();
    }
    void AddPersonActs(const char* name)
    {
        auto s = std::make_shared<SAct>();
        g_input.steps.push_back({name, [this, s, name] { return PersonActed(*s, name); }, [] {}});
    }
    bool PersonActed(SAct& s, const char* name)
    {
        static const POINT grounds[] = {{400, 450}, {400, 520}, {300, 500}, {500, 500},
                                        {400, 570}, {250, 560}, {550, 560}, {400, 400}};
        const ULONGLONG now = GetTickCount64();
        switch (s.stage)
        {
            case 0:
                s.at = now;
                if (gpGameApp->GetModuleState() == MODULE_SHELL)
                {
                    s.sent = CountCommands(204);
                    InputPressKey(VK_RETURN);
                    s.stage = 10;
                }
                else if (gpGameApp->GetModuleState() == MODULE_GAME && GetLocalPlayer())
                {
                    s.sent = HostileSentCount(m_peer, 18107);
                    InputMoveMouse(grounds[0]);
                    s.stage = 20;
                }
                else
                {
                    const CChecker* checker = CChecker::GetChecker();
                    ADD_FAILURE() << name
                                  << ": neither at character select nor in the world with the unit (module state "
                                  << static_cast<int>(gpGameApp->GetModuleState()) << ", the player's CRID "
                                  << (checker ? checker->GetCurrentPlayerCRID() : 0u) << ", loading "
                                  << HostileLoading() << ")";
                    gpGameApp->SetModuleState(MODULE_QUIT);
                }
                return false;
            case 10:  // the enter-game command goes out
                if (CountCommands(204) > s.sent)
                {
                    ++m_nEnters;
                    return true;
                }
                if (now - s.at > 5000)
                {
                    InputPressKey(VK_RETURN);
                    s.at = now;
                }
                return false;
            case 20:  // the mouse rested on the ground; the click walks
                if (now - s.at < 200) return false;
                InputClickLeft(grounds[s.point]);
                s.at = now;
                s.stage = 21;
                return false;
            default:
                if (HostileSentCount(m_peer, 18107) > s.sent)
                {
                    ++m_nWalks;
                    return true;
                }
                if (now - s.at > 3000)
                {
                    s.seen += "\n  " + WhyNoWalk(grounds[s.point]);
                    if (++s.tries == 2 * std::size(grounds))
                    {
                        ADD_FAILURE() << name << ": no click on the ground walked:" << s.seen;
                        gpGameApp->SetModuleState(MODULE_QUIT);
                        return true;
                    }
                    // A window the stream opened lies over the ground: the person closes it.
                    if (CUIWndBase::IsMouseOnWindow()) InputPressKey(VK_ESCAPE);
                    s.point = (s.point + 1) % std::size(grounds);
                    InputMoveMouse(grounds[s.point]);
                    s.at = now;
                    s.stage = 20;
                }
                return false;
        }
    }

    // Enter at character select; the world comes (its loading screen within its bound).
    void AddEnterWorld(const char* name, bool streamWhileLoading)
    {
        auto entered = std::make_shared<size_t>(0);
        g_input.steps.push_back({name, [] { return InputInState(MODULE_SHELL, 3) && !HostileBox(); },
                                 [this, entered]
                                 {
                                     *entered = CountCommands(204);
                                     InputPressKey(VK_RETURN);
                                 },
                                 [] { InputPressKey(VK_RETURN); }});
        g_input.steps.push_back({"enter sent", [this, entered] { return CountCommands(204) > *entered; }, [] {}});
        if (streamWhileLoading)
        {
            g_input.steps.push_back({"loading up", [] { return HostileLoading(); }, [] {}});
            AddStream("stream while loading", kvtest::HostilePhase::Loading);
        }
        AddSettle("world settled");
        AddStillInWorld("in the world");
    }

    // The server drops where `where` says; the lost-connection box comes on top of the loading
    // screen, a question or the screen itself, and its OK (Enter) quits.
    void AddDrop(EDrop where)
    {
        if (where == EDrop::WorldQuestion)
        {
            // Closing the window in the world asks whether to quit.
            g_input.steps.push_back({"ask to quit", [] { return !HostileBox(); }, [] { InputPost(WM_CLOSE, 0, 0); }});
            g_input.steps.push_back(
                {"quit question", [] { return HostileBox() != nullptr; }, [] {}, [] { InputPost(WM_CLOSE, 0, 0); }});
        }
        if (where == EDrop::Loading) g_input.steps.push_back({"loading up", [] { return HostileLoading(); }, [] {}});
        if (where == EDrop::WorldChatLine)
        {
            // Enter opens the chat line, which then has the keyboard.
            g_input.steps.push_back(
                {"open the chat line", [] { return !HostileBox(); }, [] { InputPressKey(VK_RETURN); }});
            g_input.steps.push_back({"chat line open", [] { return CUIWndBase::GetCurEditBox() != nullptr; }, [] {},
                                     [] { InputPressKey(VK_RETURN); }});
        }
        if (where == EDrop::WorldHelp)
        {
            // The quick bar's HELP button shows the help browser over the game.
            const auto clickHelp = []
            {
                const POINT help = clienttest::InputControlMiddle(CNUIQuickBar::GetInstance()->GetOpenSystem(), 3);
                InputMoveMouse(help);
                InputClickLeft(help);
            };
            g_input.steps.push_back({"click HELP",
                                     []
                                     {
                                         CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
                                         return !HostileBox() && bar && bar->GetOpenSystem().IsLaidOut();
                                     },
                                     clickHelp});
            g_input.steps.push_back({"help open", [] { return HostileHelpBrowserShown(); }, [] {}, clickHelp});
        }
        auto dropped = std::make_shared<ULONGLONG>(0);
        auto question = std::make_shared<CUICtrlMessageBox*>(nullptr);
        auto frames = std::make_shared<uint32_t>(0);
        g_input.steps.push_back({"drop", [] { return true; },
                                 [this, dropped, question, frames]
                                 {
                                     *question = HostileBox();
                                     *frames = gpGameApp->GetRenderedFrames();
                                     m_peer.Close();
                                     *dropped = GetTickCount64();
                                 }});
        g_input.steps.push_back({"lost-connection box on top",
                                 [dropped]
                                 {
                                     if (GetTickCount64() - *dropped > kHostileLostBoxBoundMs)
                                     {
                                         ADD_FAILURE() << "no lost-connection box";
                                         gpGameApp->SetModuleState(MODULE_QUIT);
                                     }
                                     return HostileBoxText() == Quillet_GetStringW(kLostConnectionText);
                                 },
                                 [this, question, where, frames]
                                 {
                                     m_bLostBoxSeen = true;
                                     m_bDrawnWithoutScene =
                                         !GetActiveScene() && gpGameApp->GetRenderedFrames() > *frames;
                                     m_bLostOverLoading = HostileLoading();
                                     m_bQuestionWaits =
                                         *question && *question != HostileBox() && !(*question)->IsRender();
                                     m_bDroppedWithQuestion = where == EDrop::WorldQuestion && *question;
                                     m_bLostBoxOverEveryWindow = HostileBox()->IsOverEveryWindow() != 0;
                                     m_bChatLineHadTheKeyboard = CUIWndBase::GetCurEditBox() != nullptr;
                                 }});
        if (where == EDrop::WorldHelp)
        {
            // The browser goes so that the box shows, and the game window gets the keyboard.
            g_input.steps.push_back({"help browser gone", [] { return !HostileHelpBrowserShown(); },
                                     [this]
                                     {
                                         m_bHelpGone = !HostileHelp()->IsShown();
                                         m_bGameHasTheKeyboard = GetActiveWindow() == InputWindow();
                                     }});
        }
        AddAnswer("OK to the lost connection", EAnswer::Enter);
    }

    // A stream at character select and a person acting there, then the server drops there or,
    // after the enter and a stream while loading, with the loading screen up; the box's OK
    // quits.
    void RunDrop(EDrop where)
    {
        g_input.deadline = GetTickCount64() + kHostileRunMs;
        g_input.steps = {
            {"select listed",
             [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
             [] { InputPost(WM_ACTIVATEAPP, 1, 0); }}};
        AddStream("select stream", kvtest::HostilePhase::Select);
        AddSettle("select settled");
        AddPersonActs("act at select");
        if (where == EDrop::Loading)
        {
            g_input.steps.push_back({"enter", [] { return InputInState(MODULE_SHELL, 3) && !HostileBox(); },
                                     [] { InputPressKey(VK_RETURN); }, [] { InputPressKey(VK_RETURN); }});
            g_input.steps.push_back({"loading up", [] { return HostileLoading(); }, [] {}});
            AddStream("stream while loading", kvtest::HostilePhase::Loading);
        }
        AddDrop(where);
        EXPECT_EQ(Run(), PROGRAM_EXIT_CONNECTION_LOST);
        ASSERT_EQ(StepsLeft(), "none");
        ExpectTheAnswerEndedTheProgram();
        EXPECT_TRUE(m_bLostBoxSeen);
        for (const std::u16string& text : m_boxTexts) EXPECT_FALSE(text.empty());
    }

    // In the world, the forced-off command (between two leave grants nobody asked for, when
    // `grants`): no leaving pack goes out, the box says the game will close, over every window;
    // the person answers it as `answer` says, and the program ends.
    void RunForcedOff(bool grants, EAnswer answer)
    {
        UseServer(6, 0);
        g_input.deadline = GetTickCount64() + kHostileRunMs;
        g_input.steps.clear();
        AddEnterWorld("enter", false);
        auto leaving = std::make_shared<size_t>(0);
        g_input.steps.push_back(
            {"count the leaving packs", [] { return true; }, [this, leaving] { *leaving = LeavingPacksSent(); }});
        AddSends("forced off",
                 [grants]
                 {
                     std::vector<kvtest::WirePacket> packets{kvtest::ForcedOffCommand(3)};
                     if (grants)
                     {
                         packets.insert(packets.begin(), kvtest::UnaskedLeaveReply(1));
                         packets.push_back(kvtest::UnaskedLeaveReply(1));
                     }
                     return packets;
                 });
        g_input.steps.push_back({"its box over every window", [] { return HostileBox() != nullptr; },
                                 [this, leaving]
                                 {
                                     const std::u16string text = HostileBoxText();
                                     const std::u16string closes = Quillet_GetStringW(kGameClosesText);
                                     EXPECT_TRUE(text.size() > closes.size() &&
                                                 text.compare(text.size() - closes.size(), closes.size(), closes) == 0);
                                     EXPECT_TRUE(HostileBox()->IsOverEveryWindow());
                                     EXPECT_TRUE(clienttest::InputInWorld());
                                     EXPECT_NE(gpGameApp->GetAppNewState(),
                                               MODULE_QUIT);  // the box waits for the person
                                     EXPECT_EQ(LeavingPacksSent(), *leaving);
                                 }});
        AddAnswer("answer the forced-off box", answer);
        EXPECT_EQ(Run(), PROGRAM_EXIT_FORCED_OFF);
        ASSERT_EQ(StepsLeft(), "none");
        ExpectTheAnswerEndedTheProgram();
        EXPECT_EQ(LeavingPacksSent(), *leaving);
    }

    size_t CountCommands(uint16_t id) { return kvtest::CountClientCommands(m_peer.Received(), id); }

    // The entering packs the client sent.
    size_t EnteringPacksSent()
    {
        size_t n = 0;
        for (const uint16_t id : kEnteringPacks) n += HostileSentCount(m_peer, id);
        return n;
    }

    std::unique_ptr<kvtest::HostileServer> m_pHostile;
    int m_nStreams = 0;
    int m_nWalks = 0;
    int m_nEnters = 0;
    std::vector<std::u16string> m_boxTexts;
    bool m_bLostBoxSeen = false;
    bool m_bLostOverLoading = false;
    bool m_bQuestionWaits = false;
    bool m_bDroppedWithQuestion = false;
    bool m_bDrawnWithoutScene = false;
    bool m_bLostBoxOverEveryWindow = false;
    bool m_bChatLineHadTheKeyboard = false;
    bool m_bHelpGone = false;
    bool m_bGameHasTheKeyboard = false;
    ULONGLONG m_nAnsweredAt = 0;
};
}  // namespace

// The entering-map message nobody asked for at character select, then streams there: nothing a
// person sees changes (no loading screen, no module change, no entering packs), the person acts;
// in the world three streams, each followed by a walk; the server drops while the quit question
// is open, and the lost-connection box goes before the question.
TEST_F(ProgramHostileServerTest, SelectAndWorldStreamsThenADropUnderAQuestion)
{
    // The in-game dialogs, the system menu among them, live for the whole run as in the program.
    const CGameDialogs dialogs;
    UseServer(1, 2);
    g_input.deadline = GetTickCount64() + kHostileRunMs;
    size_t enteringBefore = 0;
    g_input.steps = {
        {"select listed",
         [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
         [&]
         {
             InputPost(WM_ACTIVATEAPP, 1, 0);
             enteringBefore = EnteringPacksSent();
         }}};
    AddStream("unasked entry and a select stream", kvtest::HostilePhase::Select, kvtest::UnaskedEnterRoomPack());
    g_input.steps.push_back({"nothing entered",
                             [&]
                             {
                                 EXPECT_EQ(gpGameApp->GetModuleState(), MODULE_SHELL);
                                 EXPECT_TRUE(HostileStateSettled());
                                 EXPECT_FALSE(HostileLoading());
                                 return true;
                             },
                             [] {}});
    AddSettle("select settled");
    AddPersonActs("act at select");
    // Anything the program sent on the stream has reached the server by now.
    g_input.steps.push_back({"no entering packs",
                             [&]
                             {
                                 EXPECT_EQ(EnteringPacksSent(), enteringBefore);
                                 return true;
                             },
                             [] {}});
    AddStream("second select stream", kvtest::HostilePhase::Select);
    AddSettle("select settled again");
    AddPersonActs("act at select again");
    AddEnterWorld("enter", true);
    for (const char* name : {"world stream 1", "world stream 2", "world stream 3"})
    {
        AddStream(name, kvtest::HostilePhase::World);
        AddSettle("world settled after a stream");
        AddStillInWorld("still in the world");
        AddPersonActs("walk after a stream");
    }
    AddDrop(EDrop::WorldQuestion);
    EXPECT_EQ(Run(), PROGRAM_EXIT_CONNECTION_LOST);
    ASSERT_EQ(StepsLeft(), "none");
    ExpectTheAnswerEndedTheProgram();
    EXPECT_EQ(m_nStreams, 6);
    EXPECT_EQ(m_nWalks, 3);
    EXPECT_EQ(m_nEnters, 2);
    EXPECT_TRUE(m_bLostBoxSeen);
    EXPECT_TRUE(m_bDroppedWithQuestion);
    EXPECT_TRUE(m_bQuestionWaits);
    for (const std::u16string& text : m_boxTexts) EXPECT_FALSE(text.empty());
}

TEST_F(ProgramHostileServerTest, ADropAtSelectShowsTheLostConnectionBox)
{
    UseServer(2, 1000);
    RunDrop(EDrop::Select);
}

// The scene's map is missing, so the world never loads: the program stays in the game with no
// scene to show, yet draws its loading screen and the lost-connection box over it.
TEST_F(ProgramHostileServerTest, ADropWhileLoadingShowsTheLostConnectionBoxOverTheLoadingScreen)
{
    UseServer(3, 1);
    std::filesystem::remove(m_root.File("Map/scene_001.map"));
    RunDrop(EDrop::Loading);
    EXPECT_TRUE(m_bLostOverLoading);
    EXPECT_TRUE(m_bDrawnWithoutScene);
}

// At character select the world's notices change nothing: the notice that the player was taken
// out of the game, sixteen recharge notices and a leave reply nobody asked for bring no box and
// the person enters. In the world a leave grant and a refusal nobody asked for leave the player
// there; sixteen boxes from the server while the quit question is open leave the question open,
// unanswered, and the game goes on. The server drops while the chat line has the keyboard: the
// lost-connection box takes Enter, and its OK quits.
TEST_F(ProgramHostileServerTest, NoticesAndUnaskedRepliesNeverDecideForThePerson)
{
    const CGameDialogs dialogs;
    UseServer(4, 1);
    g_input.deadline = GetTickCount64() + kHostileRunMs;
    g_input.steps = {
        {"select listed",
         [] { return InputInState(MODULE_SHELL, 3) && InputShell() && InputShell()->GetCharacterCount() == 2; },
         [] { InputPost(WM_ACTIVATEAPP, 1, 0); }}};
    AddSends("notices at select",
             []
             {
                 return std::vector<kvtest::WirePacket>{kvtest::TakenOutNoticePacket(),
                                                        kvtest::SixteenNoticeBoxesPacket(),
                                                        kvtest::UnaskedLeaveReply(1), kvtest::UnaskedLeaveReply(0)};
             });
    g_input.steps.push_back({"nothing at select",
                             []
                             {
                                 const std::u16string text = HostileBoxText();
                                 EXPECT_EQ(HostileBox(), nullptr)
                                     << "a box at select: " << std::string(text.begin(), text.end());
                                 EXPECT_EQ(CUIMessageBoxDlg::GetMessageBoxDlg()->GetMessageBoxNumb(), 0);
                                 EXPECT_EQ(gpGameApp->GetModuleState(), MODULE_SHELL);
                                 EXPECT_TRUE(HostileStateSettled());
                                 return true;
                             },
                             [] {}});
    AddPersonActs("act at select");
    AddEnterWorld("enter", false);

    auto leaving = std::make_shared<size_t>(0);
    g_input.steps.push_back(
        {"count the leaving packs", [] { return true; }, [this, leaving] { *leaving = LeavingPacksSent(); }});
    AddSends("unasked leave replies in the world",
             [] {
                 return std::vector<kvtest::WirePacket>{kvtest::UnaskedLeaveReply(1), kvtest::UnaskedLeaveReply(0)};
             });
    AddSettle("settled after the leave replies");
    AddStillInWorld("still in the world after the leave replies");
    AddPersonActs("walk after the leave replies");
    g_input.steps.push_back({"no leaving packs",
                             [this, leaving]
                             {
                                 EXPECT_EQ(LeavingPacksSent(), *leaving);
                                 return true;
                             },
                             [] {}});

    // Closing the window asks whether to quit; sixteen boxes come behind the question.
    auto question = std::make_shared<CUICtrlMessageBox*>(nullptr);
    g_input.steps.push_back({"ask to quit", [] { return !HostileBox(); }, [] { InputPost(WM_CLOSE, 0, 0); }});
    g_input.steps.push_back({"quit question", [] { return HostileBoxText() == Quillet_GetStringW(kQuitQuestionText); },
                             [question] { *question = HostileBox(); }, [] { InputPost(WM_CLOSE, 0, 0); }});
    AddSends("sixteen boxes under the question",
             [] { return std::vector<kvtest::WirePacket>{kvtest::SixteenNoticeBoxesPacket()}; });
    g_input.steps.push_back({"the question still open",
                             [question]
                             {
                                 EXPECT_EQ(HostileBox(), *question);
                                 EXPECT_EQ(HostileBoxText(), Quillet_GetStringW(kQuitQuestionText));
                                 EXPECT_EQ(CUIMessageBoxDlg::GetMessageBoxDlg()->GetMessageBoxNumb(), 15);
                                 EXPECT_NE(gpGameApp->GetAppNewState(), MODULE_QUIT);
                                 const CNUIExitCountdown* countdown = CNUIExitCountdown::GetInstance();
                                 EXPECT_FALSE(countdown && countdown->IsRender());
                                 return true;
                             },
                             [] {}});
    AddSettle("the question and the notices answered with Esc");
    AddStillInWorld("still in the world after the boxes");
    AddPersonActs("walk after the boxes");
    AddDrop(EDrop::WorldChatLine);
    EXPECT_EQ(Run(), PROGRAM_EXIT_CONNECTION_LOST);
    ASSERT_EQ(StepsLeft(), "none");
    ExpectTheAnswerEndedTheProgram();
    EXPECT_EQ(m_nEnters, 1);
    EXPECT_EQ(m_nWalks, 2);
    EXPECT_TRUE(m_bLostBoxSeen);
    EXPECT_TRUE(m_bLostBoxOverEveryWindow);
    EXPECT_TRUE(m_bChatLineHadTheKeyboard);
}

// The help browser is open over the game when the server drops: it goes, the lost-connection
// box shows, and Enter at the window that has the keyboard quits.
TEST_F(ProgramHostileServerTest, ADropWithTheHelpOpenShowsTheLostConnectionBoxOverIt)
{
    // The help panel and the in-game dialogs live for the whole run as in the program.
    CNUIHelp help;
    const CGameDialogs dialogs;
    UseServer(5, 0);
    g_input.deadline = GetTickCount64() + kHostileRunMs;
    g_input.steps.clear();
    AddEnterWorld("enter", false);
    AddDrop(EDrop::WorldHelp);
    EXPECT_EQ(Run(), PROGRAM_EXIT_CONNECTION_LOST);
    ASSERT_EQ(StepsLeft(), "none");
    ExpectTheAnswerEndedTheProgram();
    EXPECT_TRUE(m_bLostBoxSeen);
    EXPECT_TRUE(m_bHelpGone);
    EXPECT_TRUE(m_bGameHasTheKeyboard);
}

// The forced-off command in the world, alone or between two leave grants nobody asked for: the
// player stays in the world (no leaving pack goes out) and its box comes over every window,
// saying the game will close; a click on its OK, or Esc, ends the program.
TEST_F(ProgramHostileServerTest, ForcedOffAloneShowsItsBoxAndItsOKEndsTheProgram)
{
    RunForcedOff(false, EAnswer::ClickOK);
}

TEST_F(ProgramHostileServerTest, ForcedOffBetweenUnaskedLeaveGrantsKeepsThePlayerThereUntilItsBoxIsAnswered)
{
    RunForcedOff(true, EAnswer::Escape);
}

namespace
{
// The texts of the balls waiting, in flight and landed in the column.
std::vector<std::u16string> HostileBallTexts()
{
    const CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
    if (!balls) return {};
    std::vector<std::u16string> texts = hudtest::QueuedBallTexts(*balls);
    for (int i = 0; const CUICtrlMessageBallDesc* ball = balls->GetReceiveBall(i); ++i)
        texts.emplace_back(ball->m_strText.GetString());
    return texts;
}

std::vector<std::vector<uint8_t>> OneLie(kvtest::ServerLie lie)
{
    return {kvtest::ServerLiePacket(lie)};
}

bool HostileBallSays(const std::u16string& words)
{
    for (const std::u16string& text : HostileBallTexts())
        if (text.find(words) != std::u16string::npos) return true;
    return false;
}

std::u16string HostileLabel(CUIWndDialog* dialog, DWORD id)
{
    const char16_t* text = dialog ? dialog->GetLabel(id).GetLabelString().GetString() : nullptr;
    return text ? text : u"";
}

// What a person holds and sees that the lies must leave as they were.
struct SHeld
{
    int swordCount = -1;
    size_t tasks = 0;
    size_t emptyBalls = 0;
};

size_t HostileEmptyBalls()
{
    const std::vector<std::u16string> texts = HostileBallTexts();
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), std::u16string()));
}
}  // namespace

// The packets with which a server once lied in the world, each replayed as it came: a trade
// result and a box result nobody asked for show nothing (and send nothing); 2,000 packets of
// twelve new tasks leave the task list within its bound with the tasks it held; the game shop
// shows points of 2^31 and a score of 0xFF000000 whole, as the bag does; a count of 2^31 - 1
// on the sword, which does not stack, is refused; and the play-time forced-off box says in the
// kit's English that the game will close, its OK ending the program with the forced-off code.
TEST_F(ProgramHostileServerTest, ServerLiesShowNothingAndChangeNothingAPersonHolds)
{
    const CGameDialogs dialogs;
    UseServer(7, 0);
    g_input.deadline = GetTickCount64() + kHostileRunMs;
    g_input.steps.clear();
    AddEnterWorld("enter", false);
    auto held = std::make_shared<SHeld>();
    g_input.steps.push_back(
        {"what the person holds",
         [] { return CPlayerData::GetPlayerData() && CPlayerData::GetPlayerData()->GetPDItem(1, 0, 0); },
         [held]
         {
             CPlayerData* data = CPlayerData::GetPlayerData();
             held->swordCount = data->GetPDItem(1, 0, 0)->GetContain();
             held->tasks = data->GetTaskList().size();
             held->emptyBalls = HostileEmptyBalls();
         }});
    AddLies("a trade result and a box result nobody asked for",
            []
            {
                return std::vector<std::vector<uint8_t>>{kvtest::ServerLiePacket(kvtest::ServerLie::TradeResultNoTrade),
                                                         kvtest::ServerLiePacket(kvtest::ServerLie::BoxClaimedNoBox),
                                                         kvtest::BoxClaimedWithNewsPacket(15)};
            });
    g_input.steps.push_back(
        {"no result shows",
         [held]
         {
             EXPECT_FALSE(HostileBallSays(Quillet_GetStringW(2324)));
             EXPECT_FALSE(HostileBallSays(u"You opened"));
             // (The box's result without a box once named nothing: an empty ball.)
             EXPECT_LE(HostileEmptyBalls(), held->emptyBalls);
             EXPECT_FALSE(CPlayerTradeDlg::GetInstance() && CPlayerTradeDlg::GetInstance()->IsShown());
             EXPECT_FALSE(CNUITreasureBoxDlg::GetInstance() && CNUITreasureBoxDlg::GetInstance()->IsShown());
             CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
             EXPECT_TRUE(chat && chat->GetChatInput().GetOpenBoxNewsKind() == 0);
             return true;
         },
         [] {}});
    for (uint32_t batch = 0; batch < 20; ++batch)
        AddLies("a hundred packets of twelve new tasks",
                [batch]
                {
                    std::vector<std::vector<uint8_t>> packets;
                    for (uint32_t n = 100 * batch; n < 100 * (batch + 1); ++n)
                        packets.push_back(kvtest::ServerLiePacket(kvtest::ServerLie::TaskListNewTasks, n));
                    return packets;
                });
    g_input.steps.push_back({"the task list within its bound",
                             [held]
                             {
                                 const std::vector<STaskUnit>& tasks = CPlayerData::GetPlayerData()->GetTaskList();
                                 EXPECT_EQ(tasks.size(), CPlayerData::MAX_TASKS);
                                 EXPECT_GE(tasks.size(), held->tasks);
                                 return true;
                             },
                             [] {}});
    // The shop open, as the server opens it, to show its balances.
    AddSends("the shop opens", []
             { return std::vector<kvtest::WirePacket>{kvtest::DataPacket({kvtest::GamePack(13523, 75, 0, 0, {})})}; });
    AddLies("points of 2^31", [] { return OneLie(kvtest::ServerLie::ShopPointsOver2To31); });
    g_input.steps.push_back({"the points whole in the shop, as in the bag",
                             []
                             {
                                 EXPECT_EQ(CPlayerData::GetPlayerData()->GetMoneyPoint(), 0x80000000u);
                                 EXPECT_EQ(CNUIGameshop::GetInstance()->GetBalance(0), int64_t{0x80000000u});
                                 EXPECT_EQ(HostileLabel(CNUIGameshop::GetInstance(), 43), u"2,147,483,648");
                                 return true;
                             },
                             [] {}});
    AddLies("a score of 0xFF000000", [] { return OneLie(kvtest::ServerLie::ShopScoreFF000000); });
    g_input.steps.push_back({"the score whole in the shop",
                             []
                             {
                                 EXPECT_EQ(HostileLabel(CNUIGameshop::GetInstance(), 42), u"4,278,190,080");
                                 return true;
                             },
                             [] {}});
    AddLies("a sword of 2^31 - 1", [] { return OneLie(kvtest::ServerLie::SwordCount2To31); });
    g_input.steps.push_back({"the sword as it was",
                             [held]
                             {
                                 const SPDItem* sword = CPlayerData::GetPlayerData()->GetPDItem(1, 0, 0);
                                 EXPECT_TRUE(sword && sword->GetContain() == held->swordCount);
                                 return true;
                             },
                             [] {}});
    AddLies("forced off for the play time", [] { return OneLie(kvtest::ServerLie::ForcedOffPlayTime); });
    g_input.steps.push_back({"its box in English", [] { return HostileBox() != nullptr; },
                             []
                             {
                                 const std::u16string text = HostileBoxText();
                                 EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
                                     << std::string(text.begin(), text.end());
                                 const std::u16string closes = Quillet_GetStringW(kGameClosesText);
                                 EXPECT_TRUE(text.size() > closes.size() &&
                                             text.compare(text.size() - closes.size(), closes.size(), closes) == 0);
                             }});
    AddAnswer("OK to the forced-off box", EAnswer::ClickOK);
    EXPECT_EQ(Run(), PROGRAM_EXIT_FORCED_OFF);
    ASSERT_EQ(StepsLeft(), "none");
    ExpectTheAnswerEndedTheProgram();
    EXPECT_GE(held->swordCount, 0);
}

// Results a hostile server in the middle sent with no request open, each once found on screen:
// a compound's results, the enchant book's "Boosted!", a trade's "too far away", a game
// master's kick and query replies, and a teammate's task taken that names no one and no task.
// None shows; the play-time forced-off box ends the run as the lies above do.
TEST_F(ProgramHostileServerTest, ResultsNobodyAskedForShowNothing)
{
    const CGameDialogs dialogs;
    UseServer(8, 0);
    g_input.deadline = GetTickCount64() + kHostileRunMs;
    g_input.steps.clear();
    AddEnterWorld("enter", false);
    auto held = std::make_shared<SHeld>();
    g_input.steps.push_back(
        {"the balls before", [] { return true; }, [held] { held->emptyBalls = HostileEmptyBalls(); }});
    AddSends("results nobody asked for",
             []
             {
                 std::vector<uint8_t> third, taken;
                 kvtest::PutU32(third, 0);
                 kvtest::PutU32(taken, 0x7654321u);  // no member of the team
                 kvtest::PutU32(taken, 0);           // no task
                 return std::vector<kvtest::WirePacket>{
                     kvtest::DataPacket(
                         {kvtest::GamePack(13393, 1, 0, 0, third), kvtest::GamePack(13393, 99, 0, 0, third),
                          kvtest::GamePack(13812, 1, 44, 0, {}), kvtest::GamePack(13128, 3, 0xFFFF, 0xFFFF, {}),
                          kvtest::GamePack(13529, 1, 0, 0, taken)}),
                     kvtest::CommandPacket(714, 1, 488, 0), kvtest::CommandPacket(710, 0, 0, 0)};
             });
    g_input.steps.push_back({"no result shows",
                             [held]
                             {
                                 for (const uint32_t text : {15485u, 15521u, 15317u, 26501u})
                                     EXPECT_FALSE(HostileBallSays(Quillet_GetStringW(text))) << text;
                                 for (const std::u16string& words :
                                      {std::u16string(u"Boosted!"), std::u16string(u"User 488 was kicked."),
                                       std::u16string(u"took the task .")})
                                     EXPECT_FALSE(HostileBallSays(words)) << std::string(words.begin(), words.end());
                                 EXPECT_LE(HostileEmptyBalls(), held->emptyBalls);
                                 return true;
                             },
                             [] {}});
    AddLies("forced off for the play time", [] { return OneLie(kvtest::ServerLie::ForcedOffPlayTime); });
    g_input.steps.push_back({"its box", [] { return HostileBox() != nullptr; }, [] {}});
    AddAnswer("OK to the forced-off box", EAnswer::ClickOK);
    EXPECT_EQ(Run(), PROGRAM_EXIT_FORCED_OFF);
    ASSERT_EQ(StepsLeft(), "none");
}
