// The program driven as a person drives it (client/tests/support/program_session.h), through the in-game shell's
// panels (client/tests/support/panel_sweep.h): the default keys that open a panel and the buttons of the quick bar,
// the command bar, the open-system bar and the radar, each pressed or clicked through real X input; after each the
// picture shows its panel, box or notice, it closes again as a person closes it, and a click on the ground walks.
// Afterwards the bag and the system menu still open.

#include <gtest/gtest.h>

#include <thread>

#include "client/hud/team/NUITeammate.h"
#include "client/tests/support/corps_windows.h"
#include "client/tests/support/panel_sweep.h"
#include "client/tests/support/screen_words.h"
#include "client/tests/support/shop_windows.h"
#include "client/tests/support/social_windows.h"
#include "client/tests/support/task_panels.h"
#include "client/tests/support/trade_windows.h"
#include "datakit/client/ClientKitHelp.h"
#include "testing/game_server_panels.h"

namespace
{
using clienttest::ProgramSession;
using clienttest::RequestsShown;
using clienttest::SPanelRow;
using clienttest::TaskListShown;

// The world entered from character select with the current character.
bool EnterWorld(ProgramSession& program)
{
    return program.ReachSelect(3) &&
           program.WaitFor([&] { return program.EnterButtonActive(); }, clienttest::kInputStepBound) &&
           program.Key("Return") &&
           program.WaitFor([&] { return program.WorldShown(); }, clienttest::kInputStartBound) && program.Park();
}

// The help window lies over the game window (its own window): its white page shows on the screen there.
bool HelpShown(ProgramSession& program)
{
    const kvtest::XwdImage screen = program.ScreenShot();
    return kvtest::ColorNear(clienttest::PixelAt(screen, POINT{screen.x + 400, screen.y + 400}), 0xFFFFFFFFu, 3);
}
// The interface guide darkens the world and lays its dark backs behind its lines (the quick bar's over the
// world's right half).
bool GuideShown(ProgramSession& program)
{
    const uint32_t c = program.Pixel(POINT{700, 300});
    return (c >> 16 & 0xFF) < 60 && (c >> 8 & 0xFF) < 70 && (c & 0xFF) < 70;
}
// A key held while the help has the keyboard: the help and the shell read the keys held each frame, and H or Esc
// hides it.
clienttest::PanelStep HoldHelpKey(const std::string& key)
{
    return [key](ProgramSession& p) { return p.Park() && p.HoldKey(key, [&] { return !HelpShown(p); }); };
}
// A click at a window point, the mouse resting there first (for the windows that light no face).
clienttest::PanelStep ClickAt(POINT at)
{
    return [at](ProgramSession& p) { return p.MoveTo(POINT{at.x + 1, at.y}) && p.MoveTo(at) && p.Click() && p.Park(); };
}
clienttest::PanelStep Then(clienttest::PanelStep first, clienttest::PanelStep second)
{
    return [first, second](ProgramSession& p) { return first(p) && second(p); };
}
clienttest::PanelStep Pause(std::chrono::milliseconds time)
{
    return [time](ProgramSession&)
    {
        std::this_thread::sleep_for(time);
        return true;
    };
}
clienttest::PanelStep Until(clienttest::PanelStep seen)
{
    return [seen](ProgramSession& p) { return p.WaitFor([&] { return seen(p); }, clienttest::kInputStepBound); };
}

// The command bar shows the first of two buttons and hides the second, the one just shown lit as under the mouse.
clienttest::PanelStep CommandInStead(int shown, int hidden)
{
    return [shown, hidden](ProgramSession& p)
    {
        const auto face = [&p](int id)
        {
            const uint32_t c = p.Pixel(clienttest::CommandBarAt(id));
            return kvtest::ColorNear(c, datakit::kClientButtonFace, 3) ||
                   kvtest::ColorNear(c, datakit::KitFaceShade(datakit::kClientButtonFace, 40), 3);
        };
        return face(shown) && !face(hidden);
    };
}
// STAND while the player lies and SIT while it stands.
clienttest::PanelStep Lying(bool lying)
{
    return lying ? CommandInStead(5, 4) : CommandInStead(4, 5);
}
// OFF while the player rides and MOUNT while it walks, once the server has had the ride request.
clienttest::PanelStep Riding(bool riding)
{
    const clienttest::PanelStep face = riding ? CommandInStead(7, 6) : CommandInStead(6, 7);
    return [riding, face](ProgramSession& p)
    {
        const uint16_t asked = riding ? 1 : 0;
        for (const auto& pack : p.Packs(4322))
            if (pack.size() >= 6 && (pack[4] | pack[5] << 8) == asked) return face(p);
        return false;
    };
}

// Rowan's figure, five steps right of the player: the middle of its white pixels, x -1 while too few show.
POINT RowanFigure(ProgramSession& p)
{
    const kvtest::XwdImage shot = p.Shot();
    long sumX = 0, sumY = 0, count = 0;
    for (LONG y = 300; y < 420; ++y)
        for (LONG x = clienttest::kInputWindowW - 200; x < clienttest::kInputWindowW - 10; ++x)
            if (kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, y}), 0xFFFFFFFFu, 8))
                sumX += x, sumY += y, ++count;
    return count < 200 ? POINT{-1, -1} : POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
}
// A pick of the command bar's button `id` and a click on Rowan, given again (a unit is picked once a frame) until
// `done` shows.
clienttest::PanelStep PickRowan(int id, clienttest::PanelStep done)
{
    return [id, done](ProgramSession& p)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const POINT f = RowanFigure(p);
            if (f.x < 0 || !clienttest::ClickButton(clienttest::CommandBarAt(id))(p)) continue;
            if (!p.HoverAt(f, [] { return true; }) || !p.MoveTo(POINT{f.x + 1, f.y}) || !p.MoveTo(f) || !p.Click())
                return false;
            if (p.WaitFor([&] { return done(p); }, std::chrono::seconds(10))) return p.Park();
        }
        return false;
    };
}
// The team panel at the right edge under the radar, open: Rowan's health bar in its first row.
bool TeamPanelOpen(ProgramSession& p)
{
    return kvtest::ColorNear(p.Pixel(POINT{clienttest::kInputWindowW - 104 + 42, CNUITeammate::kTopY + 39}),
                             0xFFC02828u, 8);
}
// Folded to its toggle.
bool TeamPanelFolded(ProgramSession& p)
{
    return !TeamPanelOpen(p) &&
           kvtest::ColorNear(p.Pixel(POINT{clienttest::kInputWindowW - 100, CNUITeammate::kTopY + 3}),
                             datakit::kClientButtonFace, 3);
}

// Esc until the system menu shows: as its binding says, Esc first closes what is open and then clears the selected
// target (a click on the ground may have picked a unit), before it shows the menu.
clienttest::PanelStep EscToMenu(clienttest::PanelStep menu)
{
    return [menu](ProgramSession& p)
    {
        for (int press = 0; press < 3; ++press)
            if (!p.Park() || !p.Key("Escape") || p.WaitFor([&] { return menu(p); }, std::chrono::seconds(5)))
                return true;
        return true;
    };
}

// The rows every test ends with: the bag and the system menu open and close as before.
std::vector<SPanelRow> StillWorking()
{
    using namespace clienttest;
    const PanelStep menu = FaceAt(CentredDialogControl("SYSTMEMENU", 13), datakit::kClientButtonFace);
    return {{"B shows the bag and hides it", PressKey("b"), [](ProgramSession& p) { return p.BagShown(); },
             PressKey("b"), nullptr},
            {"Esc shows the system menu and hides it", EscToMenu(menu), menu, PressKey("Escape"), nullptr}};
}

// The default keys and the open-system bar: help (H, its X, Esc, the HELP button), the guide it names, the system
// menu (MENU, Esc), the large map (M), the expanded quick bar (`), the corps (P: no corps, a box says so over the corps
// list of the world) and the country key (Y), which opens nothing.
TEST(ProgramPanelsTest, TheKeysAndTheOpenSystemButtonsOpenTheirPanels)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();

    const PanelStep help = HelpShown, menu = FaceAt(CentredDialogControl("SYSTMEMENU", 13), datakit::kClientButtonFace),
                    bigMap = FaceAt(BigMapControl(15), datakit::kClientCancelFace);
    const POINT expandAt{PanelControl("NUI_QUICKBAR", 35, QuickBarOrigin().x, QuickBarOrigin().y, 0).x +
                             KitPlace("NUI_QUICKBAR", 35).w - KitSize("NUI_QUICKBAR_EXPAND").x,
                         QuickBarOrigin().y - KitSize("NUI_QUICKBAR_EXPAND").y};
    // The help frame's X and GUIDE buttons, over the game window.
    const POINT helpClose{788, 12}, guideButton{736, 564};
    std::vector<SPanelRow> rows = {
        {"H shows the help and hides it", PressKey("h"), help, HoldHelpKey("h"), nullptr},
        {"Esc closes the help", PressKey("h"), help, HoldHelpKey("Escape"), nullptr},
        {"the help's X hides it", PressKey("h"), help, ClickAt(helpClose), nullptr},
        {"the open-system bar's HELP shows the help", ClickButton(OpenSystemButton(3)), help, HoldHelpKey("h"),
         nullptr},
        {"the help's GUIDE shows the interface guide, and a click closes it",
         Then(PressKey("h"), Then(Until(help), ClickAt(guideButton))), GuideShown, ClickAt(POINT{400, 300}),
         [](ProgramSession& p) { return !GuideShown(p) && !HelpShown(p); }},
        {"the open-system bar's MENU shows the system menu and hides it", ClickButton(OpenSystemButton(1)), menu,
         ClickButton(OpenSystemButton(1)), nullptr},
        {"Esc shows the system menu and hides it", EscToMenu(menu), menu, PressKey("Escape"), nullptr},
        {"M shows the large map and hides it", PressKey("m"), bigMap, PressKey("m"), nullptr},
        {"` expands the quick bar and folds it", PressKey("grave"),
         FaceAt(PanelControl("NUI_QUICKBAR_EXPAND", 34, expandAt.x, expandAt.y), datakit::kClientButtonFace),
         PressKey("grave"), nullptr},
        {"L shows the task list and hides it", PressKey("l"), TaskListShown, PressKey("l"), nullptr},
        {"N shows the requests panel and hides it", PressKey("n"), RequestsShown, PressKey("n"), nullptr},
        // The answer "no corps" comes over the corps list of the world; its X hides the list.
        {"P says there is no corps and shows the corps list", PressKey("p"), BoxShown(datakit::kClientOkFace),
         Then(ClickBox(datakit::kClientOkFace), Then(Until(CorpsListShown), ClickAt(CentredFace("ListFactionDlg", 0)))),
         [](ProgramSession& p) { return !CorpsListShown(p); }},
        {"Y opens nothing", PressKey("y"), [](ProgramSession&) { return true; }, nullptr,
         [](ProgramSession& p) { return p.WorldShown(); }},
    };
    for (SPanelRow& row : StillWorking()) rows.push_back(row);
    SweepPanels(program, rows);
}

// The quick bar's, the command bar's and the radar's buttons: the command bar's TEAM on Rowan (a team of the two, the
// team panel, folded and shown by T), CORPS (no corps: a box says so over the corps list), LOCK (disabled, nothing),
// the command bar's picks of a player (notices say what to do), MOUNT and OFF on the worn horse, SIT and STAND, the
// radar's fold and unfold, its camera question and its MAP: the large map, with nothing under the mouse that a second
// click there would use, its marker list holding the peer's marker, and Esc closing it.
TEST(ProgramPanelsTest, TheBarsAndTheRadarOpenTheirPanels)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();

    const PanelStep bigMap = FaceAt(BigMapControl(15), datakit::kClientCancelFace);
    // A notice flies in over the world and settles in the column of notices at its left, above the chat: its words.
    const RECT band{10, 200, 440, 480};
    const auto notice = [band](std::u16string words)
    { return [band, words](ProgramSession& p) { return clienttest::WordsIn(p.Shot(), band, words); }; };
    const PanelStep settled = [](ProgramSession& p) { return p.WorldShown(); };
    // A pick of a player waits for the click on one; a right click on the ground gives it up.
    const PanelStep giveUp = [](ProgramSession& p)
    {
        const POINT ground{600, 330};
        return p.HoverAt(ProgramSession::BagButton(), [&] { return !p.WorldShown(); }) &&
               p.HoverAt(ground, [&] { return p.WorldShown(); }) && p.Click(3) && p.Park();
    };
    const auto noticeRow = [&](const char* what, int id, std::u16string words) {
        return SPanelRow{what, ClickButton(CommandBarAt(id)), notice(std::move(words)), giveUp, settled};
    };
    // The radar's map: black while it shows.
    const POINT radarMap{RadarAt().x + 90, 80};
    const PanelStep mapShown = [radarMap](ProgramSession& p)
    { return kvtest::ColorNear(p.Pixel(radarMap), 0xFF000000u, 3); };
    // MAP: the large map comes up over the radar; what lies under the mouse then is its position's read-out, so a
    // second click there changes nothing and walks nowhere.
    const POINT mapButton = RadarButton(34);
    const PanelStep secondClick = [&](ProgramSession& p)
    {
        const size_t walks = p.Packs(18107).size();
        if (!p.MoveTo(mapButton) || !p.Click()) return false;
        const bool changed =
            p.WaitFor([&] { return !bigMap(p) || p.Packs(18107).size() > walks; }, std::chrono::seconds(3));
        return !changed && p.Park();
    };
    // The marker list, centred: the peer's marker in its rows.
    const POINT listAt{(kInputWindowW - KitSize("PushpinList").x) / 2, (kInputWindowH - KitSize("PushpinList").y) / 2};
    const datakit::SKitPlace listRows = KitPlace("PushpinList", 18);
    const RECT listBox{listAt.x + listRows.x, listAt.y + listRows.y, listAt.x + listRows.x + listRows.w,
                       listAt.y + listRows.y + listRows.h};
    const POINT listCloseAt = PanelControl("PushpinList", 10, listAt.x, listAt.y);
    const PanelStep listClose = FaceAt(listCloseAt, datakit::kClientCancelFace);
    // Its rows name the marker.
    const PanelStep listed = [listBox, listClose](ProgramSession& p)
    { return listClose(p) && clienttest::WordsIn(p.Shot(), listBox, kvtest::kPeerMarkerName); };
    std::vector<SPanelRow> rows = {
        // First, while Rowan stands where he entered: the invitation (4234, with Rowan's global id) is answered with
        // a team of the two, and the team panel lists him.
        {"the command bar's TEAM and a click on Rowan make a team: the team panel shows him",
         PickRowan(3, [](ProgramSession& p) { return !p.Packs(4234).empty(); }), TeamPanelOpen, nullptr, TeamPanelOpen},
        {"T folds the team panel and shows it again", PressKey("t"), TeamPanelFolded, PressKey("t"), TeamPanelOpen},
        noticeRow("the command bar's FRIEND says to click the player", 1, u"Click the player to add as a friend."),
        noticeRow("the command bar's TRADE says to click the player", 2, u"Click the player to trade with."),
        noticeRow("the command bar's TEAM says to click the player", 3, u"Click the player to invite into your team."),
        // The player wears the kit's horse: the server mounts it and gets it off again.
        {"the command bar's MOUNT rides the horse and OFF gets off it", ClickButton(CommandBarAt(6)), Riding(true),
         Then(Pause(std::chrono::milliseconds(1600)), ClickButton(CommandBarAt(7))), Riding(false)},
        // The server lets the player lie down: STAND shows in SIT's stead; after the bar's pause it stands up again.
        {"the command bar's SIT lies down and STAND stands up", ClickButton(CommandBarAt(4)), Lying(true),
         Then(Pause(std::chrono::milliseconds(1600)), ClickButton(CommandBarAt(5))), Lying(false)},
        {"the quick bar's TASK shows the task list and hides it", ClickButton(QuickBarAt(29)), TaskListShown,
         ClickButton(QuickBarAt(29)), nullptr},
        {"the quick bar's TEAM shows the requests panel and hides it", ClickButton(QuickBarAt(31)), RequestsShown,
         ClickButton(QuickBarAt(31)), nullptr},
        {"the quick bar's CORPS says there is no corps and shows the corps list, its X hides it",
         ClickButton(QuickBarAt(39)), BoxShown(datakit::kClientOkFace),
         Then(ClickBox(datakit::kClientOkFace), Then(Until(CorpsListShown), ClickAt(CentredFace("ListFactionDlg", 0)))),
         [](ProgramSession& p) { return !CorpsListShown(p); }},
        {"the quick bar's LOCK is disabled and does nothing", ClickAt(QuickBarAt(30)),
         FaceAt(QuickBarAt(30), datakit::kClientDisabledFace), nullptr,
         FaceAt(QuickBarAt(30), datakit::kClientDisabledFace)},
        {"the radar's fold button folds its map, the unfold button shows it", ClickButton(RadarButton(3)),
         [mapShown](ProgramSession& p) { return !mapShown(p); }, ClickButton(RadarButton(2)), mapShown},
        {"the radar's SAVE asks whether to keep the camera, Cancel closes the question", ClickButton(RadarButton(41)),
         BoxShown(datakit::kClientCancelFace), ClickBox(datakit::kClientCancelFace), nullptr},
        {"the radar's MAP shows the large map, a second click there changes nothing, its Close hides it",
         ClickButton(mapButton), bigMap, Then(secondClick, ClickButton(BigMapControl(15), datakit::kClientCancelFace)),
         nullptr},
        {"the large map's marker list shows the peer's marker, its Close and Esc close them",
         Then(PressKey("m"), Then(Until(bigMap), ClickButton(BigMapControl(42)))), listed,
         Then(ClickButton(listCloseAt, datakit::kClientCancelFace),
              Then(Until([&](ProgramSession& p) { return !listClose(p); }), PressKey("Escape"))),
         [&](ProgramSession& p) { return !listClose(p) && !bigMap(p); }},
    };
    for (SPanelRow& row : StillWorking()) rows.push_back(row);
    SweepPanels(program, rows);
}

// The pixels of a control of a centred dialog that are not the dialog's own ground: an item's picture, a slot's face.
int DrawnIn(const kvtest::XwdImage& shot, const std::string& layout, int id)
{
    const POINT at = clienttest::CentredDialogOrigin(layout);
    const datakit::SKitPlace place = clienttest::KitPlace(layout, id);
    int drawn = 0;
    for (LONG y = at.y + place.y; y < at.y + place.y + place.h; ++y)
        for (LONG x = at.x + place.x; x < at.x + place.x + place.w; ++x)
            if (!kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, y}), datakit::kClientDialogColor, 8)) ++drawn;
    return drawn;
}
int DrawnIn(ProgramSession& program, const std::string& layout, int id)
{
    return DrawnIn(program.Shot(), layout, id);
}
// Whether a control's corner shows the kit's empty slot.
bool EmptySlot(const kvtest::XwdImage& shot, const std::string& layout, int id)
{
    constexpr uint32_t kSlotColor = 0xFF405060u;
    return kvtest::ColorNear(clienttest::PixelAt(shot, clienttest::CentredFace(layout, id)), kSlotColor, 3);
}
// The controls of a span that show the empty slot, and those that show an item: something drawn, and not the empty
// slot (whose face a dialog may take away).
int EmptySlots(ProgramSession& program, const std::string& layout, int first, int last)
{
    const kvtest::XwdImage shot = program.Shot();
    int empty = 0;
    for (int id = first; id <= last; ++id) empty += EmptySlot(shot, layout, id) ? 1 : 0;
    return empty;
}
// The cells of the bag's first page that show an icon of this ground; -1 when the bag does not open. B opens the bag
// and closes it again.
int BagCellsWith(ProgramSession& program, uint32_t ground)
{
    if (!program.Park() || !program.Key("b") || !program.WaitFor([&] { return program.BagShown(); }, kInputStepBound))
        return -1;
    const kvtest::XwdImage shot = program.Shot();
    int cells = 0;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 10; ++column)
        {
            const POINT middle = ProgramSession::BagCell(column, row);
            int pixels = 0;
            for (LONG y = middle.y - 11; y < middle.y + 12; ++y)
                for (LONG x = middle.x - 11; x < middle.x + 12; ++x)
                    pixels += kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, y}), ground, 3) ? 1 : 0;
            cells += pixels >= 150 ? 1 : 0;
        }
    if (!program.Key("b") || !program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) return -1;
    return cells;
}
int FilledSlots(ProgramSession& program, const std::string& layout, int first, int last)
{
    const kvtest::XwdImage shot = program.Shot();
    int filled = 0;
    for (int id = first; id <= last; ++id) filled += !EmptySlot(shot, layout, id) && DrawnIn(shot, layout, id) > 0;
    return filled;
}
}  // namespace

// The chat line "herald" brings the herald behind Rowan: a click on him opens his talk, whose options open the
// competition hall with the server's rooms and the city battle's information, each closed by its X; a treasure box
// with the server's goods, whose game runs to the prize and is claimed (the sword in the bag), or is given up by Exit;
// and the turn table with the server's goods, which turns, stops on the server's prize, claims it (the ruby in the
// bag) and closes by its X. The ground still walks after them.
TEST(ProgramPanelsTest, TheHeraldsTalkOpensTheHallTheCityBattleTheBoxAndTheTurnTable)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(shoptest::Say(program, "herald")) << program.Output();
    const auto shown = [&](const std::string& layout, int id) {
        return [&program, layout, id]
        { return FaceShown(program, CentredFace(layout, id), datakit::kClientCancelFace); };
    };
    const auto talkShown = [&]
    { return FaceShown(program, TradeFace("NpcChatDlg", 1, kTalkAt), datakit::kClientCancelFace); };
    // The herald is picked once a frame: the click is given again until his talk shows.
    const auto talk = [&]
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const POINT f = WhiteFigureIn(program.Shot(), RECT{500, 220, 700, 298}, 100);
            if (f.x < 0) continue;
            if (!program.HoverAt(f, [] { return true; }) || !program.MoveTo(POINT{f.x + 1, f.y}) ||
                !program.MoveTo(f) || !program.Click())
                return false;
            if (program.WaitFor(talkShown, std::chrono::seconds(20))) return true;
        }
        return false;
    };
    const datakit::SKitPlace options = KitPlace("NpcChatDlg", 16);
    const struct
    {
        int option;
        const char* layout;
        int close;
    } windows[] = {{0, "CompetitionMain", 1}, {1, "CityBattleInfo", 3}};
    // His talk, and a click on one of its options.
    const auto choose = [&](int index)
    {
        if (!program.WaitFor(
                [&] {
                    return WhiteFigureIn(program.Shot(), RECT{500, 220, 700, 298}, 100).x >= 0;
                },
                kInputStepBound))
        {
            ADD_FAILURE() << "no herald\n" << program.Output();
            return false;
        }
        if (!talk())
        {
            ADD_FAILURE() << "a click on the herald opened no talk\n" << program.Output();
            return false;
        }
        const POINT option{kTalkAt.x + options.x + 60, kTalkAt.y + options.y + 12 + 20 * index};
        return program.MoveTo(POINT{option.x + 1, option.y}) && program.MoveTo(option) && program.Click();
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.layout);
        ASSERT_TRUE(choose(w.option));
        ASSERT_TRUE(program.WaitFor(shown(w.layout, w.close), kInputStepBound)) << "no window\n" << program.Output();
        ASSERT_TRUE(program.ClickFace(CentredFace(w.layout, w.close), datakit::kClientCancelFace));
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor([&] { return !shown(w.layout, w.close)(); }, kInputStepBound)) << "its X left it\n"
                                                                                                   << program.Output();
    }

    // The treasure box: its ring holds the server's prize and six other goods; Start runs the game, which stops on
    // the prize and shows it in the middle; Claim (the same button) claims it, and the server's answer hides the box.
    const std::string box = "NUI_TreasureBox_Dlg_1";
    const auto boxShown = [&]
    {
        return FaceShown(program, CentredFace(box, 14), datakit::kClientButtonFace) &&
               FaceShown(program, CentredFace(box, 15), datakit::kClientButtonFace);
    };
    const auto boxGone = [&] { return !FaceShown(program, CentredFace(box, 15), datakit::kClientButtonFace); };
    const int swords = BagCellsWith(program, datakit::kClientSwordIconBack);
    ASSERT_GE(swords, 1) << program.Output();
    for (const bool claim : {true, false})
    {
        SCOPED_TRACE(claim ? "the box's prize claimed" : "the box given up");
        ASSERT_TRUE(choose(3));
        ASSERT_TRUE(program.WaitFor(boxShown, kInputStepBound)) << "no box\n" << program.Output();
        EXPECT_EQ(FilledSlots(program, box, 1, 12), 1 + static_cast<int>(std::size(kvtest::kPeerBoxGoods)));
        EXPECT_EQ(FilledSlots(program, box, 13, 13), 0) << "the middle";
        if (claim)
        {
            ASSERT_TRUE(program.ClickFace(CentredFace(box, 14), datakit::kClientButtonFace));
            ASSERT_TRUE(program.Park());
            ASSERT_TRUE(program.WaitFor([&] { return FilledSlots(program, box, 13, 13) == 1; }, kInputStepBound))
                << "no prize in the middle\n"
                << program.Output();
            ASSERT_TRUE(program.ClickFace(CentredFace(box, 14), datakit::kClientButtonFace));
            ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4563).size() == 1; }, kInputStepBound));
        }
        else
        {
            // Exit asks whether to give the game up: Cancel keeps the game, OK gives it up.
            ASSERT_TRUE(program.ClickFace(CentredFace(box, 15), datakit::kClientButtonFace));
            ASSERT_TRUE(
                program.WaitFor([&] { return BoxShown(datakit::kClientCancelFace)(program); }, kInputStepBound));
            ASSERT_TRUE(ClickBox(datakit::kClientCancelFace)(program));
            ASSERT_TRUE(program.WaitFor([&] { return !BoxShown(datakit::kClientCancelFace)(program) && boxShown(); },
                                        kInputStepBound))
                << "Cancel did not keep the game\n"
                << program.Output();
            EXPECT_TRUE(program.Packs(4566).empty());
            ASSERT_TRUE(program.ClickFace(CentredFace(box, 15), datakit::kClientButtonFace));
            ASSERT_TRUE(program.WaitFor([&] { return BoxShown(datakit::kClientOkFace)(program); }, kInputStepBound));
            ASSERT_TRUE(ClickBox(datakit::kClientOkFace)(program));
            ASSERT_TRUE(program.WaitFor([&] { return program.Packs(4566).size() == 1; }, kInputStepBound));
        }
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.WaitFor(boxGone, kInputStepBound)) << "the box stays\n" << program.Output();
        if (claim)
        {
            EXPECT_EQ(BagCellsWith(program, datakit::kClientSwordIconBack), swords + 1) << "the prize in the bag";
        }
    }
    EXPECT_EQ(BagCellsWith(program, datakit::kClientSwordIconBack), swords + 1) << "a game given up gave a prize";

    // The turn table, centred: its list shows the server's fifteen goods and its wheel its sixteen places; Turn pays
    // with the points the server told (4602 6, by points), the wheel stops and asks for the prize (4602 1), which
    // shows in the middle; Claim claims it (4602 2), and the X closes the table once asked.
    const std::string wheel = "NUI_ZhuanPan_Dlg";
    const auto wheelShown = [&] { return FaceShown(program, CentredFace(wheel, 68), datakit::kClientButtonFace); };
    const auto asked = [&](uint16_t p1) { return PacksWithFirst(program, 4602, p1); };
    const int rubies = BagCellsWith(program, datakit::kClientRubyIconBack);
    ASSERT_GE(rubies, 0) << program.Output();
    ASSERT_TRUE(choose(2));
    ASSERT_TRUE(program.WaitFor(wheelShown, kInputStepBound)) << "no turn table\n" << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return FilledSlots(program, wheel, 34, 48) == 15; }, kInputStepBound))
        << "its list shows no goods\n"
        << program.Output();
    EXPECT_EQ(EmptySlots(program, wheel, 17, 32), 16) << "its wheel";
    EXPECT_EQ(DrawnIn(program, wheel, 33), 0) << "a prize before the turn";
    ASSERT_TRUE(program.ClickFace(CentredFace(wheel, 49), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return asked(6) == 1; }, kInputStepBound)) << program.Output();
    EXPECT_EQ(shoptest::Received(program, 4602).back().p2, 0) << "paid by points";
    ASSERT_TRUE(program.WaitFor([&] { return asked(1) == 1 && DrawnIn(program, wheel, 33) > 40; }, kInputStepBound))
        << "the wheel did not stop on a prize\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(CentredFace(wheel, 50), datakit::kClientButtonFace));
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return asked(2) == 1 && DrawnIn(program, wheel, 33) == 0; }, kInputStepBound))
        << "the prize was not claimed\n"
        << program.Output();
    // The X asks whether to close the wheel: Cancel keeps it, OK closes it.
    ASSERT_TRUE(program.ClickFace(CentredFace(wheel, 68), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return BoxShown(datakit::kClientCancelFace)(program); }, kInputStepBound));
    ASSERT_TRUE(ClickBox(datakit::kClientCancelFace)(program));
    ASSERT_TRUE(program.WaitFor([&] { return !BoxShown(datakit::kClientCancelFace)(program) && wheelShown(); },
                                kInputStepBound))
        << "Cancel did not keep the wheel\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(CentredFace(wheel, 68), datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return BoxShown(datakit::kClientOkFace)(program); }, kInputStepBound));
    ASSERT_TRUE(ClickBox(datakit::kClientOkFace)(program));
    ASSERT_TRUE(program.WaitFor([&] { return !wheelShown(); }, kInputStepBound)) << "the table stays\n"
                                                                                 << program.Output();
    EXPECT_EQ(BagCellsWith(program, datakit::kClientRubyIconBack), rubies + 1) << "the prize in the bag";
    SweepPanels(program, StillWorking());
}

// The team panel's member menu: a double click (the kit's right click) on Rowan's portrait in the team panel opens it,
// and Rename shows the team name dialog in the middle of the screen. A name typed and Enter send it (4238 1 with the
// name) and close the dialog; opened again, Esc closes it and sends nothing.
TEST(ProgramPanelsTest, TheTeamMenusRenameOpensTheTeamNameDialog)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(PickRowan(3, [](ProgramSession& p) { return !p.Packs(4234).empty(); })(program)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return TeamPanelOpen(program); }, kInputStepBound)) << program.Output();
    const std::string dialog = "NewTeamName";
    const auto shown = [&] { return FaceShown(program, CentredFace(dialog, 2), datakit::kClientOkFace); };
    // Rowan's portrait, the first of the panel; the menu opens at the mouse, kept inside the window: its seventh
    // item (Rename) lies in the rows under the mouse, right of the screen's last 100 pixels' edge.
    const POINT portrait{kInputWindowW - 104 + 2 + 16, CNUITeammate::kTopY + 20 + 16};
    const POINT rename{kInputWindowW - 100, MenuItem(portrait, 6).y};
    const auto open = [&]
    {
        if (!program.HoverAt(portrait, [] { return true; }) || !program.Click(1, 2)) return false;
        // The item under the mouse turns red.
        const auto red = [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            int reds = 0;
            for (LONG y = rename.y - 4; y < rename.y + 12; ++y)
                for (LONG x = rename.x - 40; x < rename.x + 60; ++x)
                {
                    const uint32_t c = PixelAt(shot, POINT{x, y});
                    reds += (c >> 16 & 0xFF) > 180 && (c >> 8 & 0xFF) < 100;
                }
            return reds >= 40;
        };
        // The name box has the keyboard as the dialog shows: no click into it.
        return program.WaitFor([&] { return program.HoverAt(rename, red); }, kInputStepBound) && program.Click() &&
               program.WaitFor(shown, kInputStepBound) && program.Park();
    };
    ASSERT_TRUE(open()) << "no team name dialog\n" << program.Output();
    ASSERT_TRUE(program.Type("Wolves"));
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4238, 1) == 1 && !shown(); }, kInputStepBound))
        << "Enter sent no name or left the dialog\n"
        << program.Output();
    EXPECT_EQ(PacksHolding(program, 4238, u"Wolves"), 1u);

    ASSERT_TRUE(open()) << "no team name dialog the second time\n" << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !shown(); }, kInputStepBound)) << "Esc left the dialog\n"
                                                                            << program.Output();
    EXPECT_EQ(PacksWithFirst(program, 4238, 1), 1u) << "Esc sent a name";
    SweepPanels(program, StillWorking());
}

// The keys of the key page do in the world what it names: W, A, S and D held walk (move commands reach the server
// while each is held), X sits and X again stands (the server hears both and the command bar shows STAND, then SIT),
// and Ctrl+Alt+` clears the screen of the interface and brings it back.
TEST(ProgramPanelsTest, TheMovementSitAndClearScreenKeysDoWhatTheKeyPageNames)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    const auto moves = [&]
    {
        size_t n = 0;
        for (const std::vector<uint8_t>& pack : program.Packs(18107))
        {
            kvtest::PlayerCommandPack command;
            n += kvtest::ReadPlayerCommand(pack, &command) && command.id == kvtest::kMoveCommandID;
        }
        return n;
    };
    for (const char* key : {"w", "a", "s", "d"})
    {
        const size_t before = moves();
        ASSERT_TRUE(program.HoldKey(key, [&] { return moves() > before; })) << key << "\n" << program.Output();
    }

    // X asks to sit and, pressed again once the bar shows STAND (the bar takes one change each second and a half),
    // to stand.
    for (const bool lying : {true, false})
    {
        SCOPED_TRACE(lying ? "sit" : "stand");
        const auto done = [&] { return PacksWithFirst(program, 4374, lying ? 1 : 0) == 1 && Lying(lying)(program); };
        bool seen = false;
        for (int press = 0; press < 5 && !seen; ++press)
            seen = program.Park() && program.Key("x") && program.WaitFor(done, std::chrono::seconds(10));
        ASSERT_TRUE(seen) << program.Output();
    }

    // Ctrl+Alt held, then `: the interface goes, the command bar with it; the same keys bring it back.
    for (const bool shownAfter : {false, true})
    {
        SCOPED_TRACE(shownAfter ? "back" : "cleared");
        bool pressed = false;
        ASSERT_TRUE(program.Park());
        ASSERT_TRUE(program.HoldKey("ctrl+alt",
                                    [&]
                                    {
                                        if (!pressed) pressed = program.Key("grave");
                                        return pressed && program.CommandBarShown() == shownAfter;
                                    }))
            << program.Output();
    }
    EXPECT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStepBound)) << program.Output();
    SweepPanels(program, StillWorking());
}

// The competition hall opened from the herald's talk, as a person opens it: "herald" said, a click on the herald and
// on the talk's first option.
bool OpenHallByTheHerald(clienttest::ProgramSession& program)
{
    using namespace clienttest;
    if (!shoptest::Say(program, "herald")) return false;
    const auto talkShown = [&]
    { return FaceShown(program, TradeFace("NpcChatDlg", 1, kTalkAt), datakit::kClientCancelFace); };
    if (!program.WaitFor(
            [&] {
                return WhiteFigureIn(program.Shot(), RECT{560, 220, 700, 298}, 100).x >= 0;
            },
            kInputStepBound))
        return false;
    bool talking = false;
    for (int attempt = 0; attempt < 5 && !talking; ++attempt)
    {
        const POINT f = WhiteFigureIn(program.Shot(), RECT{560, 220, 700, 298}, 100);
        if (f.x < 0) continue;
        if (!program.HoverAt(f, [] { return true; }) || !program.MoveTo(POINT{f.x + 1, f.y}) || !program.MoveTo(f) ||
            !program.Click())
            return false;
        talking = program.WaitFor(talkShown, std::chrono::seconds(20));
    }
    if (!talking) return false;
    const datakit::SKitPlace options = KitPlace("NpcChatDlg", 16);
    const POINT option{kTalkAt.x + options.x + 60, kTalkAt.y + options.y + 12};
    return program.MoveTo(POINT{option.x + 1, option.y}) && program.MoveTo(option) && program.Click() &&
           program.WaitFor(
               [&] { return FaceShown(program, CentredFace("CompetitionMain", 1), datakit::kClientCancelFace); },
               kInputStepBound);
}
// The hall's rooms page, 10 right of and 38 below the first tab.
POINT HallRoomsPage()
{
    const POINT hall = clienttest::CentredDialogOrigin("CompetitionMain");
    const datakit::SKitPlace tab = clienttest::KitPlace("CompetitionMain", 25);
    return POINT{hall.x + tab.x + 10, hall.y + tab.y + 38};
}
// A label of the rooms page as a box of the window.
RECT HallRoomsCell(int id)
{
    const POINT page = HallRoomsPage();
    const datakit::SKitPlace at = clienttest::KitPlace("Competition_Room", id);
    return RECT{page.x + at.x, page.y + at.y, page.x + at.x + at.w, page.y + at.y + at.h};
}

// The competition hall from the herald's talk: Join stays grey until a click on a room's name (a column over its
// row) selects the room "Dawn"; Join then lights and joins it at the server (4543 2).
TEST(ProgramPanelsTest, AClickOnAHallRowSelectsTheRoomAndJoinJoinsIt)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(OpenHallByTheHerald(program)) << "no hall\n" << program.Output();

    const POINT page = HallRoomsPage();
    const POINT join = KitFacePoint(page, KitPlace("Competition_Room", 89));
    const datakit::SKitPlace joinPlace = KitPlace("Competition_Room", 89), name = KitPlace("Competition_Room", 28);
    // Join's word: grey while it is disabled, in the labels' gold once it may be used.
    const auto joinWord = [&](uint32_t color)
    {
        const kvtest::XwdImage shot = program.Shot();
        int n = 0;
        for (LONG y = page.y + joinPlace.y; y < page.y + joinPlace.y + joinPlace.h; ++y)
            for (LONG x = page.x + joinPlace.x; x < page.x + joinPlace.x + joinPlace.w; ++x)
                n += kvtest::ColorNear(PixelAt(shot, POINT{x, y}), color, 8);
        return n;
    };
    constexpr uint32_t kGrey = 0xFF808080u, kGold = 0xFFE7CD7Eu;
    const POINT dawn{page.x + name.x + name.w / 2, page.y + name.y + name.h / 2};
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return joinWord(kGrey) >= 20 && joinWord(kGold) == 0; }, kInputStepBound))
        << "Join is not grey before a room is chosen\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(POINT{dawn.x + 1, dawn.y}) && program.MoveTo(dawn) && program.Click() && program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return joinWord(kGold) >= 20; }, kInputStepBound))
        << "the row's click left Join grey\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(join, datakit::kClientButtonFace));
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4543, 2) == 1; }, kInputStepBound))
        << program.Output();
}

// The hall's headings name the columns under them (the maps under Map, the modes under Mode); New room opens the
// room dialog on the kit's arena maps, and a name typed and its OK make the room at the server (4541): the room
// dialog shows the player in it, and once the player leaves it the hall lists the room by its name.
TEST(ProgramPanelsTest, TheHallsHeadingsNameTheirColumnsAndANewRoomIsMadeAndListed)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(OpenHallByTheHerald(program)) << "no hall\n" << program.Output();
    ASSERT_TRUE(program.Park());
    // Each heading over its column's first row: Dawn's name and mode. Words are read one at a time (the font has no
    // space) and without letters below the line (a label cuts them at its edge).
    constexpr LONG kBelow = 8;
    const auto over = [](RECT heading, RECT cell) {
        return RECT{heading.left, heading.top, heading.right, cell.bottom + kBelow};
    };
    const struct
    {
        int heading, cell;
        std::u16string head, first;
    } columns[] = {{12, 28, u"Room", u"Dawn"}, {15, 58, u"Mode", u"Team"}};
    for (const auto& c : columns)
    {
        const RECT column = over(HallRoomsCell(c.heading), HallRoomsCell(c.cell));
        EXPECT_TRUE(program.WaitFor(
            [&] { return WordsIn(program.Shot(), column, c.head) && WordsIn(program.Shot(), column, c.first); },
            kInputStepBound))
            << "no heading over its column's " << c.cell << "\n"
            << program.Output();
    }

    const POINT page = HallRoomsPage();
    ASSERT_TRUE(program.ClickFace(KitFacePoint(page, KitPlace("Competition_Room", 88)), datakit::kClientButtonFace));
    const std::string dialog = "PKCreateRoom";
    ASSERT_TRUE(program.WaitFor([&] { return FaceShown(program, CentredFace(dialog, 83), datakit::kClientOkFace); },
                                kInputStepBound))
        << "no room dialog\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(CentredFace(dialog, 67)) && program.Click() && program.Type("Noon"));
    ASSERT_TRUE(program.ClickFace(CentredFace(dialog, 83), datakit::kClientOkFace));
    ASSERT_TRUE(program.WaitFor([&] { return !program.Packs(4541).empty(); }, kInputStepBound)) << program.Output();
    // The player waits in the new room: its dialog's Close leaves it for the hall.
    const POINT leave = CentredFace("PKRoomPrepareDlg", 363);
    ASSERT_TRUE(program.WaitFor([&] { return FaceShown(program, leave, datakit::kClientCancelFace); }, kInputStepBound))
        << "not in the new room\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(leave, datakit::kClientCancelFace));
    const RECT fourth = HallRoomsCell(21), name = HallRoomsCell(31);
    ASSERT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            return WordsIn(shot, RECT{name.left, fourth.top, name.right, fourth.bottom + kBelow}, u"Noon");
        },
        kInputStepBound))
        << "the new room is not listed\n"
        << program.Output();
}

// The team panel shows Rowan with his portrait and his name beside it over his bars; a right click on his bars
// opens the member menu with no tooltip over it, whose Rename shows the team name dialog.
TEST(ProgramPanelsTest, TheTeamPanelShowsItsMemberAndARightClickOnHisBarsOpensHisMenu)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(PickRowan(3, [](ProgramSession& p) { return !p.Packs(4234).empty(); })(program)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return TeamPanelOpen(program); }, kInputStepBound)) << program.Output();
    const POINT panel{kInputWindowW - 104, CNUITeammate::kTopY};
    const datakit::SKitPlace portrait = KitPlace("NewTeammateOne", 4), name = KitPlace("NewTeammateOne", 41),
                             mana = KitPlace("NewTeammateOne", 32);
    // The portrait's ground at its corner, the name's gold letters in its row.
    ASSERT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            int gold = 0;
            for (LONG y = panel.y + name.y; y < panel.y + name.y + name.h; ++y)
                for (LONG x = panel.x + name.x; x < panel.x + name.x + name.w; ++x)
                    gold += kvtest::ColorNear(PixelAt(shot, POINT{x, y}), 0xFFE7CD7Eu, 24);
            return gold >= 20 &&
                   kvtest::ColorNear(PixelAt(shot, POINT{panel.x + portrait.x + 1, panel.y + portrait.y + 1}),
                                     datakit::kClientTeammatePortraitBack, 3);
        },
        kInputStepBound))
        << "no portrait or name\n"
        << program.Output();
    // The team's prestige over the panel, whole, below the radar's last row (the g hangs to the panel's top).
    const RECT title{kInputWindowW - 200, KitSize("RADAR_DLG").y, kInputWindowW, panel.y + 8};
    EXPECT_TRUE(program.WaitFor(
        [&] { return WordsIn(program.Shot(), title, u"Prestige:") && WordsIn(program.Shot(), title, u"10"); },
        kInputStepBound))
        << "the team's prestige is not whole under the radar\n"
        << program.Output();

    const POINT bar{panel.x + mana.x + mana.w / 2, panel.y + mana.y + mana.h / 2};
    const POINT rename{kInputWindowW - 100, MenuItem(bar, 6).y};
    const auto red = [&]
    {
        const kvtest::XwdImage shot = program.Shot();
        int reds = 0;
        for (LONG y = rename.y - 4; y < rename.y + 12; ++y)
            for (LONG x = rename.x - 40; x < rename.x + 60; ++x)
            {
                const uint32_t c = PixelAt(shot, POINT{x, y});
                reds += (c >> 16 & 0xFF) > 180 && (c >> 8 & 0xFF) < 100;
            }
        return reds >= 40;
    };
    const std::string dialog = "NewTeamName";
    const auto shown = [&] { return FaceShown(program, CentredFace(dialog, 2), datakit::kClientOkFace); };
    ASSERT_TRUE(program.HoverAt(bar, [] { return true; }) && program.Click(3));
    ASSERT_TRUE(program.WaitFor([&] { return program.HoverAt(rename, red); }, kInputStepBound) && program.Click())
        << "no member menu\n"
        << program.Output();
    ASSERT_TRUE(program.WaitFor(shown, kInputStepBound)) << "no team name dialog\n" << program.Output();
    // Its name box takes the keyboard, and Esc closes it.
    ASSERT_TRUE(program.MoveTo(CentredFace(dialog, 1)) && program.Click() && program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !shown(); }, kInputStepBound)) << program.Output();
}

// The marker list names the server's marker in its row; a click on the row opens its dialog, whose Delete asks the
// server (4532 2), and the granted delete takes the row off the list.
TEST(ProgramPanelsTest, AMarkerDeletedFromTheListLeavesIt)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    const POINT listAt{(kInputWindowW - KitSize("PushpinList").x) / 2, (kInputWindowH - KitSize("PushpinList").y) / 2};
    const datakit::SKitPlace rows = KitPlace("PushpinList", 18);
    // The first row's words, light on the list's dark back.
    const auto rowWords = [&]
    {
        const kvtest::XwdImage shot = program.Shot();
        int letters = 0;
        for (LONG y = listAt.y + rows.y; y < listAt.y + rows.y + 20; ++y)
            for (LONG x = listAt.x + rows.x; x < listAt.x + rows.x + rows.w; ++x)
            {
                const uint32_t c = PixelAt(shot, POINT{x, y});
                letters += (c >> 16 & 0xFF) > 150 && (c >> 8 & 0xFF) > 150;
            }
        return letters;
    };
    const POINT listClose = PanelControl("PushpinList", 10, listAt.x, listAt.y);
    ASSERT_TRUE(PressKey("m")(program));
    ASSERT_TRUE(program.WaitFor([&] { return FaceAt(BigMapControl(15), datakit::kClientCancelFace)(program); },
                                kInputStepBound))
        << program.Output();
    ASSERT_TRUE(ClickButton(BigMapControl(42))(program));
    ASSERT_TRUE(program.WaitFor(
        [&] { return FaceAt(listClose, datakit::kClientCancelFace)(program) && rowWords() >= 20; }, kInputStepBound))
        << "no marker in the list\n"
        << program.Output();

    const POINT row{listAt.x + rows.x + rows.w / 2, listAt.y + rows.y + 8};
    ASSERT_TRUE(program.MoveTo(POINT{row.x + 1, row.y}) && program.MoveTo(row) && program.Click());
    // The dialog opens centred on the mouse.
    const POINT edit = KitSize("PushpinEdit");
    const POINT editAt{row.x - edit.x / 2, row.y - edit.y / 2};
    const POINT del = PanelControl("PushpinEdit", 10, editAt.x, editAt.y);
    ASSERT_TRUE(program.WaitFor([&] { return FaceAt(del, datakit::kClientCancelFace)(program); }, kInputStepBound))
        << "no marker dialog\n"
        << program.Output();
    ASSERT_TRUE(ClickButton(del, datakit::kClientCancelFace)(program));
    ASSERT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4532, 2) == 1; }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.WaitFor(
        [&] { return rowWords() == 0 && FaceAt(listClose, datakit::kClientCancelFace)(program); }, kInputStepBound))
        << "the deleted marker stays listed\n"
        << program.Output();
}

// The player stands still from entry: MOUNT rides the worn horse (OFF in its stead), and OFF asks the server to get
// off (4322 0), which it grants: MOUNT shows again.
TEST(ProgramPanelsTest, OffGetsTheStandingRiderOffTheHorse)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(ClickButton(CommandBarAt(6))(program));
    ASSERT_TRUE(program.WaitFor([&] { return Riding(true)(program); }, kInputStepBound)) << "no OFF\n"
                                                                                         << program.Output();
    // The bar takes no second ride request for a moment after the first.
    ASSERT_TRUE(Then(Pause(std::chrono::milliseconds(1600)), ClickButton(CommandBarAt(7)))(program));
    EXPECT_TRUE(program.WaitFor([&] { return Riding(false)(program); }, kInputStepBound)) << "OFF stayed\n"
                                                                                          << program.Output();
}

namespace
{
// A click on the herald, given again until his talk shows (he is picked once a frame), and on its option `index`.
bool ChooseHeraldOption(clienttest::ProgramSession& program, int index)
{
    using namespace clienttest;
    const auto talkShown = [&]
    { return FaceShown(program, TradeFace("NpcChatDlg", 1, kTalkAt), datakit::kClientCancelFace); };
    const RECT near{500, 220, 700, 298};
    bool talking = false;
    for (int attempt = 0; attempt < 5 && !talking; ++attempt)
    {
        if (!program.WaitFor([&] { return WhiteFigureIn(program.Shot(), near, 100).x >= 0; }, kInputStepBound))
            return false;
        const POINT f = WhiteFigureIn(program.Shot(), near, 100);
        if (!program.HoverAt(f, [] { return true; }) || !program.MoveTo(POINT{f.x + 1, f.y}) || !program.MoveTo(f) ||
            !program.Click())
            return false;
        talking = program.WaitFor(talkShown, std::chrono::seconds(20));
    }
    const datakit::SKitPlace options = KitPlace("NpcChatDlg", 16);
    const POINT option{kTalkAt.x + options.x + 60, kTalkAt.y + options.y + 12 + 20 * index};
    return talking && program.MoveTo(POINT{option.x + 1, option.y}) && program.MoveTo(option) && program.Click();
}
bool HallShown(clienttest::ProgramSession& program)
{
    return clienttest::FaceShown(program, clienttest::CentredFace("CompetitionMain", 1), datakit::kClientCancelFace);
}
bool RoomShown(clienttest::ProgramSession& program)
{
    return clienttest::FaceShown(program, clienttest::CentredFace("PKRoomPrepareDlg", 363), datakit::kClientCancelFace);
}
// The hall from the herald, and its room "Dawn" joined by a click on its name and Join: the room shows.
bool JoinDawn(clienttest::ProgramSession& program)
{
    using namespace clienttest;
    if (!ChooseHeraldOption(program, 0) || !program.WaitFor([&] { return HallShown(program); }, kInputStepBound))
        return false;
    const POINT at = CentredDialogOrigin("CompetitionMain");
    const datakit::SKitPlace tab = KitPlace("CompetitionMain", 25), name = KitPlace("Competition_Room", 28);
    const POINT page{at.x + tab.x + 10, at.y + tab.y + 38};
    const POINT dawn{page.x + name.x + name.w / 2, page.y + name.y + name.h / 2};
    const POINT join = KitFacePoint(page, KitPlace("Competition_Room", 89));
    return program.MoveTo(POINT{dawn.x + 1, dawn.y}) && program.MoveTo(dawn) && program.Click() && program.Park() &&
           program.WaitFor([&] { return FaceShown(program, join, datakit::kClientButtonFace); }, kInputStepBound) &&
           program.ClickFace(join, datakit::kClientButtonFace) &&
           program.WaitFor([&] { return RoomShown(program); }, kInputStepBound);
}
}  // namespace

// Esc closes the competition hall, the arena room (leaving it at the server, 4543 1) and the city battle, each
// brought by the herald's talk, and opens no system menu over them.
TEST(ProgramPanelsTest, EscClosesTheHallTheRoomAndTheCityBattle)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(shoptest::Say(program, "herald")) << program.Output();
    const PanelStep menu = FaceAt(CentredDialogControl("SYSTMEMENU", 13), datakit::kClientButtonFace);
    const auto hall = [&] { return HallShown(program); };
    const auto room = [&] { return RoomShown(program); };
    const auto city = [&] { return FaceShown(program, CentredFace("CityBattleInfo", 3), datakit::kClientCancelFace); };
    // Esc with the window up: it goes, and the system menu stays away.
    const auto escCloses = [&](const std::function<bool()>& shown)
    {
        return program.Park() && program.Key("Escape") && program.WaitFor([&] { return !shown(); }, kInputStepBound) &&
               !menu(program);
    };

    // The city battle first: the hall the room's leave may show again comes late, over the herald.
    ASSERT_TRUE(ChooseHeraldOption(program, 1) && program.WaitFor(city, kInputStepBound)) << "no city battle\n"
                                                                                          << program.Output();
    EXPECT_TRUE(escCloses(city)) << "the city battle\n" << program.Output();

    ASSERT_TRUE(ChooseHeraldOption(program, 0) && program.WaitFor(hall, kInputStepBound)) << "no hall\n"
                                                                                          << program.Output();
    EXPECT_TRUE(escCloses(hall)) << "the hall\n" << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4543, 10) >= 1; }, kInputStepBound));
    EXPECT_EQ(PacksWithFirst(program, 4543, 10), 1);

    ASSERT_TRUE(JoinDawn(program)) << "no room\n" << program.Output();
    EXPECT_TRUE(escCloses(room)) << "the room\n" << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return PacksWithFirst(program, 4543, 1) >= 1; }, kInputStepBound));
    EXPECT_EQ(PacksWithFirst(program, 4543, 1), 1);

    // Out of the room the hall may show again, with the same answer that took the room away.
    if (hall())
    {
        EXPECT_TRUE(escCloses(hall)) << "the hall after the room\n" << program.Output();
    }
}

// In the room Dawn, Join on a team puts the player in it, and "Leave team", grey till then, takes him out again at the
// server (4543 2), whose answer greys it again.
TEST(ProgramPanelsTest, LeaveTeamInTheRoomLeavesTheTeam)
{
    REQUIRE_X_INPUT_TOOLS();
    using namespace clienttest;
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(EnterWorld(program)) << program.Output();
    ASSERT_TRUE(shoptest::Say(program, "herald")) << program.Output();
    ASSERT_TRUE(JoinDawn(program)) << "no room\n" << program.Output();
    const POINT at = CentredDialogOrigin("PKRoomPrepareDlg");
    const datakit::SKitPlace list = KitPlace("PKRoomPrepareDlg", 365);
    const RECT teams{at.x + list.x, at.y + list.y, at.x + list.x + list.w, at.y + list.y + list.h};
    // A button's word: grey while it is disabled.
    constexpr uint32_t kGrey = 0xFF808080u;
    const auto lettersIn = [&](POINT origin, const datakit::SKitPlace& place, uint32_t colour)
    {
        const kvtest::XwdImage shot = program.Shot();
        int n = 0;
        for (LONG y = origin.y + place.y; y < origin.y + place.y + place.h; ++y)
            for (LONG x = origin.x + place.x; x < origin.x + place.x + place.w; ++x)
                n += kvtest::ColorNear(PixelAt(shot, POINT{x, y}), colour, 8);
        return n >= 20;
    };
    const datakit::SKitPlace leavePlace = KitPlace("PKRoomPrepareDlg", 361), joinPlace = KitPlace("PKTeamInfoDlg", 34);
    const POINT row{teams.left, teams.top};
    const auto leaveGrey = [&] { return lettersIn(at, leavePlace, kGrey); };
    const POINT leave = KitFacePoint(at, leavePlace), join = KitFacePoint(row, joinPlace);
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.WaitFor(leaveGrey, kInputStepBound)) << "Leave team answers before a team is joined\n"
                                                             << program.Output();
    ASSERT_TRUE(program.ClickFace(join, datakit::kClientButtonFace) && program.Park());
    ASSERT_TRUE(program.WaitFor([&] { return !leaveGrey(); }, kInputStepBound)) << "Leave team stays grey in the team\n"
                                                                                << program.Output();
    const size_t asked = PacksWithFirst(program, 4543, 2);
    ASSERT_TRUE(program.ClickFace(leave, datakit::kClientButtonFace) && program.Park());
    EXPECT_TRUE(program.WaitFor(
        [&]
        { return PacksWithFirst(program, 4543, 2) == asked + 1 && leaveGrey() && !lettersIn(row, joinPlace, kGrey); },
        kInputStepBound))
        << "the team kept the player\n"
        << program.Output();
}
