// The layouts of the in-game interface: the quick bar with its bars and side windows, the player
// state, the selected target's window, the radar, the chat windows, the bag, the character windows, the
// skill window, the system menu and the quit countdown; and the option window's pages.

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayouts.h"
#include "datakit/client/ClientKitPortraits.h"

namespace datakit
{
namespace
{
constexpr uint32_t kGameEditBack = 0xFF101820u;
constexpr uint32_t kGameHpColor = 0xFFC02828u;
constexpr uint32_t kGameMpColor = 0xFF2850C0u;
constexpr uint32_t kGameStaminaColor = 0xFFC0A028u;
constexpr uint32_t kGamePreviewColor = 0xFF707070u;
constexpr uint32_t kGameExpColor = 0xFF40B040u;
constexpr uint32_t kGameIconColor = 0xFFE0E040u;
constexpr uint32_t kGamePlayerMark = 0xFFFFFFFFu;
constexpr uint32_t kGameEdgeColor = 0xFF6A86A8u;
constexpr uint32_t kGameSlotColor = 0xFF405060u;
// Rows of texts in the character, skill and equipment windows: the font's glyphs reach 21 rows from a text's top.
constexpr int kCharacterRowHeight = 22;
constexpr int kCharacterRowPitch = 24;

// The tab radios of a window's tab (the character and skill windows); the program captions
// them in black, the glyphs of the caption (descenders too) reaching 28 rows down.
void KitTabRadios(SKitLayout& layout, const std::vector<int>& ids)
{
    for (size_t i = 0; i < ids.size(); ++i)
        layout.places.push_back({ids[i], 8 + 114 * static_cast<int>(i), 2, 110, 28, "", kClientTabFace});
}

}  // namespace

vfix::IndexEntry ClientKitQuickSlotsPicture()
{
    KitCanvas sheet(kClientQuickSlotsWidth, kClientQuickSlotsHeight);
    const auto slot = [&sheet](int x)
    {
        sheet.Fill(x, 10, 40, 34, KitFaceShade(kGameSlotColor, 40));
        sheet.Fill(x + 1, 11, 38, 32, kGameSlotColor);
    };
    for (int i = 0; i < 10; ++i) slot(10 + 44 * i);
    slot(455);
    return {kClientQuickSlotsPicture, "QuickSlots.png", sheet.Png()};
}

namespace
{
std::vector<SKitLayout> QuickBarLayouts()
{
    std::vector<SKitLayout> out;
    // The bar: the ten experience segments 4-13 over the slot pictures 14-23 and the single
    // slot 24, the page buttons 33-35 (one shown at a time), the command-bar toggles 37/38, and
    // the system buttons in a row below. Its top stays below the chat input beside it (28 high,
    // 96 above the screen's bottom).
    SKitLayout bar{"NUI_QUICKBAR", 620, 68, 0, 0, KitKinds(40, 'B', {{0, 3, 'L'}, {4, 13, 'P'}, {14, 24, 'I'}}), {}};
    // Behind the slots, picture 0 shows their grounds, the places an item or skill is dropped on.
    bar.kinds[0] = 'I';
    bar.places.push_back(
        KitPicturePlace(0, 0, 0, kClientQuickSlotsWidth, kClientQuickSlotsHeight, kClientQuickSlotsPicture));
    for (int i = 0; i < 10; ++i)
    {
        bar.places.push_back({4 + i, 10 + 60 * i, 2, 58, 6, "", kGameExpColor});
        bar.places.push_back({14 + i, 10 + 44 * i, 10, 40, 34});
    }
    bar.places.push_back({24, 455, 10, 40, 34});
    // The command bar opens above the bar, its right end on the toggles': right of the chat line.
    for (const int page : {33, 34, 35}) bar.places.push_back({page, 540, 10, 26, 34, std::to_string(page - 32)});
    bar.places.push_back({37, 570, 10, 40, 34, "CMD"});
    bar.places.push_back({38, 570, 10, 40, 34, "CMD"});
    const struct
    {
        int id;
        const char* word;
    } system[] = {{25, "ATTR"}, {26, "EQUIP"}, {27, "BAG"},  {28, "SKILL"},  {29, "TASK"},
                  {30, "LOCK"}, {31, "TEAM"},  {32, "SHOP"}, {36, "FRIEND"}, {39, "CORPS"}};
    // The program puts the bar one row below the screen's bottom: the buttons end four rows
    // above the bar's, three above the screen's.
    for (int i = 0; i < 10; ++i) bar.places.push_back({system[i].id, 10 + 60 * i, 44, 58, 20, system[i].word});
    bar.hideRest = true;
    out.push_back(bar);
    // The expand bar: row 1 slot pictures 10-19, row 2 20-29, the page buttons 30/32/34 of row 1
    // and 31/33/35 of row 2.
    SKitLayout expand{"NUI_QUICKBAR_EXPAND", 500, 92, 0, 0, KitKinds(36, 'L', {{10, 29, 'I'}, {30, 35, 'B'}}), {}};
    for (int i = 0; i < 10; ++i)
    {
        expand.places.push_back({10 + i, 10 + 44 * i, 4, 40, 40});
        expand.places.push_back({20 + i, 10 + 44 * i, 48, 40, 40});
    }
    const char* pages[3] = {"1", "2", "3"};
    for (int p = 0; p < 3; ++p)
    {
        expand.places.push_back({30 + 2 * p, 455, 4, 30, 40, pages[p]});
        expand.places.push_back({31 + 2 * p, 455, 48, 30, 40, pages[p]});
    }
    expand.hideRest = true;
    out.push_back(expand);
    // The command bar: buttons 1-13 and 15-19.
    SKitLayout command{"NUI_QUICKBAR_COMMAND", 250, 120, 0, 0, KitKinds(20, 'B', {{0, 0, 'L'}, {14, 14, 'L'}}), {}};
    const char* commands[20] = {nullptr, "FRIEND", "TRADE",  "TEAM",   "SIT",  "STAND", "MOUNT",
                                "OFF",   "ARMS 1", "ARMS 2", "WALK",   "RUN",  "GUARD", "FORGE",
                                nullptr, "RUNES",  "SCAN",   "TROOPS", "PASS", "STARS"};
    int cell = 0;
    for (int id = 1; id < 20; ++id)
        if (commands[id])
        {
            command.places.push_back({id, 5 + 61 * (cell % 4), 4 + 23 * (cell / 4), 58, 20, commands[id]});
            ++cell;
        }
    command.hideRest = true;
    out.push_back(command);
    for (const char* side : {"NUI_QUICKBAR_LEFT", "NUI_QUICKBAR_RIGHT", "NUI_QUICKBAR_UP"})
        out.push_back({side, 8, 8, 0, 0, "L", {{0, 0, 0, 8, 8}}});
    // The open-system bar beside the radar: the system menu 1, the gift 2 and the help 3.
    out.push_back({"NUI_OPEN_SYS",
                   156,
                   24,
                   0,
                   0,
                   "IBBB",
                   {{1, 2, 2, 50, 20, "MENU"}, {2, 54, 2, 50, 20, "GIFT"}, {3, 106, 2, 48, 20, "HELP"}},
                   {},
                   0,
                   4,
                   true});
    return out;
}

SKitLayout PlayerStateLayout()
{
    // Portrait 0 (the program draws the player's portrait there, as large as the place); the HP,
    // MP and stamina bars 7, 8, 9 over their previews 6, 4, 5 and under the labels 38-40; below
    // the portrait the level digits 21-25 (from the hidden digit pictures 19, 10-18) in their
    // holder 44; the network bars 33-37, the frame-rate icons 29-32, the PK buttons 41, 42, 47
    // and the threshold markers 45, 46.
    SKitLayout state{
        "NUI_PLAYERSTATE",
        250,
        92,
        0,
        0,
        KitKinds(48, 'I', {{1, 3, 'L'}, {4, 9, 'P'}, {38, 40, 'L'}, {41, 42, 'B'}, {43, 44, 'L'}, {47, 47, 'B'}}),
        {{0, 6, 4, kClientPortraitWidth, kClientPortraitHeight, "", kGameSlotColor},
         {6, 66, 10, 170, 10, "", kGamePreviewColor},
         {7, 66, 10, 170, 10, "", kGameHpColor},
         {4, 66, 26, 170, 10, "", kGamePreviewColor},
         {8, 66, 26, 170, 10, "", kGameMpColor},
         {5, 66, 42, 170, 10, "", kGamePreviewColor},
         {9, 66, 42, 170, 10, "", kGameStaminaColor},
         {38, 66, 8, 170, 14},
         {39, 66, 24, 170, 14},
         {40, 66, 40, 170, 14},
         {46, 66, 8, 2, 14, "", 0xFFFFFFFFu},
         {45, 66, 24, 2, 14, "", 0xFFFFFFFFu},
         {21, 8, 76, 10, 14},
         {22, 20, 76, 10, 14},
         {23, 32, 76, 10, 14},
         {24, 14, 76, 10, 14},
         {25, 26, 76, 10, 14},
         {44, 6, 74, 54, 18},
         {41, 66, 60, 56, 20, "PEACE"},
         {42, 66, 60, 56, 20, "PK"},
         {47, 126, 60, 56, 20, "WAR"},
         {29, 192, 64, 12, 12, "", kGameExpColor},
         {30, 192, 64, 12, 12, "", kGameStaminaColor},
         {31, 192, 64, 12, 12, "", kGameHpColor},
         {32, 192, 64, 12, 12, "", kGameHpColor},
         {43, 208, 60, 36, 20}}};
    for (int i = 0; i < 5; ++i)
        state.places.push_back({33 + i, 212 + 6 * i, 74 - 3 * i, 4, 4 + 3 * i, "", kGameExpColor});
    // The digit pictures 0-9: 19, then 10-18.
    static const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int d = 0; d < 10; ++d) state.hidden.push_back({d == 0 ? 19 : 9 + d, 0, 0, 10, 14, kDigits[d], 0xFF000000u});
    state.hideRest = true;
    return state;
}

// The selected target's window, plain and boss: its name 7 over the HP and MP bars 5 and 6
// beside its frame 0 (the boss's holding the monster's picture); the boss frames 0-4 one over the other (the window
// shows one at a time), each showing the target picture, and the abnormal-state icons 8-12 in a row below.
std::vector<SKitLayout> TargetLayouts()
{
    std::vector<SKitLayout> out;
    for (const char* name : {"KeenBlood", "KeenBloodBoss"})
    {
        SKitLayout target{
            name,
            220,
            64,
            0,
            0,
            KitKinds(13, 'I', {{5, 6, 'P'}, {7, 7, 'L'}}),
            {{7, 52, 4, 164, 14}, {5, 52, 22, 164, 10, "", kGameHpColor}, {6, 52, 36, 164, 10, "", kGameMpColor}}};
        // Only a boss shows the monster's picture; the plain window, which players, NPCs and other
        // monsters share, shows an empty frame.
        const bool boss = std::string_view(name) == "KeenBloodBoss";
        for (int frame = 0; frame < 5; ++frame)
            target.places.push_back(
                boss ? KitPicturePlace(frame, 4, 4, kClientTargetPictureSide, kClientTargetPictureSide,
                                       kClientTargetPicture)
                     : SKitPlace{frame, 4, 4, kClientTargetPictureSide, kClientTargetPictureSide, "", kGameSlotColor});
        for (int icon = 8; icon <= 12; ++icon) target.places.push_back({icon, 52 + 18 * (icon - 8), 48, 14, 14});
        target.hideRest = true;
        out.push_back(target);
    }
    return out;
}

std::vector<SKitLayout> RadarLayouts()
{
    // The map area label 33 over the map frame 28; the location button 1; fold and unfold 3
    // and 2; the button row on picture 29: zoom 31, big map 34, the camera modes 35-38 (one
    // shown), north 40, save the camera 41. The other pictures carry the map's icons (30 the
    // player's arrow).
    SKitLayout radar{"RADAR_DLG",
                     180,
                     206,
                     0,
                     0,
                     KitKinds(65, 'I', {{1, 3, 'B'}, {31, 31, 'B'}, {33, 33, 'L'}, {34, 38, 'B'}, {40, 41, 'B'}}),
                     {{0, 0, 0, 0, 0},
                      {28, 8, 8, 164, 152},
                      {33, 10, 10, 160, 148},
                      {1, 10, 162, 160, 20},
                      {2, 160, 0, 20, 16, "+"},
                      {3, 160, 0, 20, 16, "-"},
                      {29, 0, 184, 180, 22, "", kGameSlotColor},
                      {31, 4, 186, 30, 18, "Z"},
                      {34, 36, 186, 34, 18, "MAP"},
                      {35, 72, 186, 34, 18, "EYE"},
                      {36, 72, 186, 34, 18, "EYE"},
                      {37, 72, 186, 34, 18, "EYE"},
                      {38, 72, 186, 34, 18, "EYE"},
                      {40, 108, 186, 22, 18, "N"},
                      {41, 132, 186, 44, 18, "SAVE"},
                      {15, 0, 0, 0, 0},
                      {20, 0, 0, 0, 0},
                      {22, 0, 0, 0, 0},
                      {24, 0, 0, 0, 0},
                      {25, 0, 0, 0, 0}}};
    for (int id = 4; id <= 64; ++id)
    {
        const bool placed = id == 15 || id == 20 || id == 22 || id == 24 || id == 25 || id == 28 || id == 29 ||
                            id == 31 || id == 33 || (id >= 34 && id <= 38) || id == 40 || id == 41;
        if (!placed) radar.hidden.push_back({id, 0, 0, 7, 7, "", id == 30 ? kGamePlayerMark : kGameIconColor});
    }
    return {radar,
            {"RADAR_DLG_EYE_MODE",
             190,
             22,
             0,
             0,
             "BBBB",
             {{0, 2, 2, 44, 18, "FREE"},
              {1, 48, 2, 44, 18, "FIX"},
              {2, 94, 2, 44, 18, "FIX"},
              {3, 140, 2, 48, 18, "FOLLOW"}}},
            {"RADAR_DLG_EYE_SAVE", 10, 10, 0, 0, "L", {{0, 0, 0, 10, 10}}}};
}

std::vector<SKitLayout> SystemLayouts()
{
    // The menu: frame pictures 0-4 on the left, 5-9 their mirrored copies on the right; back to
    // the game 10, options 11, credits 12, character select 13, quit 14.
    SKitLayout menu{"SYSTMEMENU",
                    200,
                    232,
                    0,
                    0,
                    KitKinds(15, 'I', {{10, 14, 'B'}}),
                    {{0, 0, 0, 100, 3, "", kGameEdgeColor},
                     {1, 0, 229, 100, 3, "", kGameEdgeColor},
                     {2, 0, 3, 3, 226, "", kGameEdgeColor},
                     {3, 3, 3, 6, 6, "", kGameEdgeColor},
                     {4, 3, 223, 6, 6, "", kGameEdgeColor},
                     {5, 100, 0, 100, 3},
                     {6, 100, 229, 100, 3},
                     {7, 197, 3, 3, 226},
                     {8, 191, 3, 6, 6},
                     {9, 191, 223, 6, 6},
                     {10, 30, 20, 140, 30, "GAME"},
                     {11, 30, 60, 140, 30, "OPTIONS"},
                     {12, 30, 100, 140, 30, "CREDITS"},
                     {13, 30, 140, 140, 30, "SELECT"},
                     {14, 30, 180, 140, 30, "QUIT", kClientMenuQuitFace}}};
    // The quit countdown: label 0 counts down under label 1.
    SKitLayout countdown{
        "ExitCountdownDlg", 260, 70, 0, 0, "LL", {{1, 10, 10, 240, 16}, {0, 10, 36, 240, 16}}, {}, 0, 4, false};
    return {menu, countdown};
}

std::vector<SKitLayout> ChatLayouts()
{
    std::vector<SKitLayout> out;
    // The manager's buttons: lock the input open 1, the list 2, the chat rooms 3.
    out.push_back({"NUI_TALK_CTRL",
                   40,
                   90,
                   0,
                   0,
                   "LBBB",
                   {{1, 2, 2, 36, 26, "LOCK"}, {2, 2, 32, 36, 26, "LIST"}, {3, 2, 62, 36, 26, "ROOM"}},
                   {},
                   0,
                   4,
                   true});
    // The list: list box 4 with its scroll bar 5.
    out.push_back({"NUI_TALK_LIST",
                   370,
                   220,
                   0,
                   0,
                   KitKinds(6, 'L', {{4, 4, 'T'}, {5, 5, 'V'}}),
                   {{4, 0, 0, 354, 220}, {5, 356, 0, 12, 220}},
                   {},
                   0,
                   4,
                   true});
    // The input line: edit box 2 on picture 0, the channel buttons 3-10 (one shown), the
    // emoticon 11 and action-word 12 buttons, the mute mark 13. The edit box holds the kit
    // font's whole letters with a row to spare below them: they reach 12 rows below the box's
    // middle (descenders end 5 rows below the font's 16).
    SKitLayout input{"NUI_TALK_INPUT",
                     400,
                     28,
                     0,
                     0,
                     KitKinds(14, 'B', {{0, 0, 'I'}, {1, 1, 'L'}, {2, 2, 'E'}}),
                     {{0, 48, 0, 270, 28, "", kGameEditBack},
                      {2, 50, 0, 266, 28},
                      {11, 320, 0, 38, 28, "EMO"},
                      {12, 360, 0, 38, 28, "ACT"},
                      {13, 40, 0, 6, 6}}};
    const char* channels[8] = {"PM", "ROOM", "CORPS", "STATE", "TEAM", "SAY", "WORLD", "SCENE"};
    for (int i = 0; i < 8; ++i) input.places.push_back({3 + i, 0, 0, 46, 28, channels[i]});
    input.hideRest = true;
    out.push_back(input);
    // The channel menu: buttons 0-7 of channels 1, 5, 17, 12, 2, 13, 4, 3; the mute marks 8-14.
    SKitLayout menu{"NUI_TALK_MENU", 80, 180, 0, 0, KitKinds(15, 'B', {{8, 14, 'I'}}), {}};
    const char* menuChannels[8] = {"SAY", "PM", "ROOM", "SCENE", "TEAM", "CORPS", "STATE", "WORLD"};
    for (int i = 0; i < 8; ++i) menu.places.push_back({i, 2, 2 + 22 * i, 62, 20, menuChannels[i]});
    for (int i = 0; i < 7; ++i) menu.places.push_back({8 + i, 68, 8 + 22 * i, 8, 8, "", kClientCancelFace});
    out.push_back(menu);
    // The side windows: previous 1 and next 2, their labels 4 and 3, the area 5, the page 6.
    for (const char* side : {"ChatGfxDlg", "ChatActionWords"})
        out.push_back({side,
                       280,
                       200,
                       0,
                       0,
                       "LBBLLLL",
                       {{1, 6, 176, 30, 18, "<"},
                        {4, 40, 178, 60, 14},
                        {2, 244, 176, 30, 18, ">"},
                        {3, 180, 178, 60, 14},
                        {5, 5, 33, 264, 140},
                        {6, 110, 178, 60, 14}},
                       {},
                       kClientDialogColor,
                       4,
                       true});
    // The phrase window: its scroll bar 2.
    out.push_back({"ChatWordsDlg", 220, 160, 0, 0, "ILV", {{2, 204, 4, 12, 152}}, {}, kClientDialogColor, 4, true});
    return out;
}

SKitLayout BagLayout()
{
    // The bag: close 6, the grid 12 (10 x 6 cells of 25, the grid's own cell size), the page
    // tabs 22-25 and 19, money 14 and points 27 beside labels 15 and 28, the money 16, compound
    // 17, horse-bag 18, sort 21 and extended-bag 29 buttons; grid 13 and button 9 unused.
    SKitLayout bag{"NUI_ITEM",
                   272,
                   270,
                   0,
                   0,
                   KitKinds(30, 'L',
                            {{0, 0, 'I'},
                             {6, 6, 'B'},
                             {9, 9, 'B'},
                             {12, 13, 'G'},
                             {16, 18, 'B'},
                             {19, 19, 'R'},
                             {21, 21, 'B'},
                             {22, 25, 'R'},
                             {29, 29, 'B'}}),
                   {{6, 246, 4, 22, 20, "X", kClientCancelFace},
                    {12, 11, 52, 250, 150},
                    {15, 10, 203, 110, 14},
                    {14, 124, 203, 136, 14},
                    {28, 10, 221, 110, 14},
                    {27, 124, 221, 136, 14},
                    {16, 8, 243, 60, 22, "MONEY"},
                    {17, 72, 243, 60, 22, "MIX"},
                    {18, 136, 243, 60, 22, "HORSE"},
                    {21, 200, 243, 62, 22, "SORT"},
                    {29, 200, 4, 42, 20, "MORE"}},
                   {{13, 0, 0, 24, 24}, {9, 0, 0, 20, 20}},
                   kClientBagColor};
    // The pages 1-4 show their numbers; the special page 19 its caption, which the program writes
    // in black (on a light face).
    const int tabs[5] = {22, 23, 24, 25, 19};
    // The special page's word takes more room than a digit: its tab is wider and a little taller.
    for (int i = 0; i < 4; ++i) bag.places.push_back({tabs[i], 8 + 42 * i, 28, 40, 20, std::to_string(i + 1)});
    bag.places.push_back({19, 8 + 42 * 4 + 2, 27, 60, 23, "", kClientTabFace});
    bag.hideRest = true;
    return bag;
}

std::vector<SKitLayout> CharacterLayouts()
{
    std::vector<SKitLayout> out;
    // The state tab: close 0 with the background around it (2-5), the tab radios 111-113, the
    // portrait 16 on its frame 6 beside the name rows, the title button 91 over the prestige marks 92-98 (one
    // shown at a time); then caption and value rows in two columns, each row as tall as the
    // font's glyphs (16 rows and 5 below) with a gap, so that no two texts meet.
    SKitLayout state{"NUI_PLAYER_ATTRI_1",
                     540,
                     362,
                     0,
                     0,
                     KitKinds(114, 'L',
                              {{0, 1, 'B'},
                               {6, 6, 'I'},
                               {16, 20, 'I'},
                               {34, 34, 'I'},
                               {36, 36, 'I'},
                               {38, 38, 'I'},
                               {40, 40, 'I'},
                               {42, 42, 'I'},
                               {44, 44, 'I'},
                               {46, 46, 'I'},
                               {48, 48, 'I'},
                               {50, 50, 'I'},
                               {58, 58, 'I'},
                               {68, 68, 'I'},
                               {89, 89, 'I'},
                               {91, 91, 'B'},
                               {92, 98, 'I'},
                               {102, 104, 'I'},
                               {111, 113, 'R'}}),
                     {{0, 514, 4, 22, 20, "X", kClientCancelFace},
                      {6, 8, 32, 49, 74, "", kGameSlotColor},
                      {16, 10, 34, 45, 70},
                      {91, 456, 34, 74, 22, "TITLE"},
                      {1, 0, 0, 0, 0}},
                     {},
                     kClientDialogColor};
    KitBackAround(state, 2, state.places.front());
    KitTabRadios(state, {111, 112, 113});
    for (int rank = 1; rank <= 7; ++rank)
        state.places.push_back({91 + rank, 456, 58, 74, 22, "RANK " + std::to_string(rank), kGameSlotColor});
    // The name rows beside the portrait.
    const int names[3][2] = {{17, 69}, {18, 70}, {19, 71}};
    for (int i = 0; i < 3; ++i)
    {
        const int y = 34 + kCharacterRowPitch * i;
        state.places.push_back({names[i][0], 64, y, 170, kCharacterRowHeight});
        state.places.push_back({names[i][1], 238, y, 176, kCharacterRowHeight});
    }
    // Caption and value pairs (52 with the picture 68, 89 the debt's caption shown with it).
    const int pairs[][2] = {{20, 72}, {34, 73}, {36, 75},   {38, 74},   {40, 76},  {42, 77}, {44, 78},
                            {46, 79}, {48, 80}, {50, 81},   {58, 82},   {83, 84},  {85, 86}, {87, 88},
                            {89, 90}, {52, 68}, {102, 108}, {103, 109}, {104, 110}};
    for (size_t i = 0; i < std::size(pairs); ++i)
    {
        const bool left = i < 10;
        const int y = 112 + kCharacterRowPitch * static_cast<int>(left ? i : i - 10);
        const int x = left ? 10 : 270, captionW = 130, valueW = left ? 116 : 126;
        if (pairs[i][0] == 89)
            state.places.push_back({89, x, y, captionW, kCharacterRowHeight, "DEBT", kClientDialogColor});
        else
            state.places.push_back({pairs[i][0], x, y, captionW, kCharacterRowHeight});
        if (pairs[i][1] == 68)
            state.places.push_back(
                {68, x + captionW + 4, y, kCharacterRowHeight, kCharacterRowHeight, "", kGameSlotColor});
        else
            state.places.push_back({pairs[i][1], x + captionW + 4, y, valueW, kCharacterRowHeight});
    }
    state.hideRest = true;
    out.push_back(state);

    // The attribute tab, of the state tab's size: close 113, the tab radios 121-123, per
    // attribute its caption picture, total picture, plus and reset; the free points beside them
    // over auto-assign 86 and the bodyguard 116; the derived values in two columns below.
    SKitLayout attrib{"NUI_PLAYER_ATTRI_2",
                      state.width,
                      state.height,
                      0,
                      0,
                      KitKinds(124, 'I',
                               {{1, 4, 'L'},
                                {5, 5, 'B'},
                                {6, 48, 'L'},
                                {54, 55, 'L'},
                                {61, 61, 'L'},
                                {66, 75, 'L'},
                                {86, 86, 'B'},
                                {105, 113, 'B'},
                                {116, 116, 'B'},
                                {121, 123, 'R'}}),
                      {{113, 514, 4, 22, 20, "X", kClientCancelFace},
                       {82, 340, 34, 130, kCharacterRowHeight},
                       {85, 474, 34, 56, kCharacterRowHeight},
                       {86, 340, 58, 190, 28},
                       {116, 340, 90, 190, 28}},
                      {},
                      kClientDialogColor};
    KitTabRadios(attrib, {121, 122, 123});
    attrib.hidden = KitHidden({5, 114, 115});
    const int rows[4][4] = {{49, 117, 105, 106}, {50, 119, 110, 107}, {57, 118, 112, 109}, {58, 120, 111, 108}};
    for (int r = 0; r < 4; ++r)
    {
        const int y = 34 + kCharacterRowPitch * r;
        attrib.places.push_back({rows[r][0], 10, y, 124, kCharacterRowHeight});
        attrib.places.push_back({rows[r][1], 138, y, 80, kCharacterRowHeight});
        attrib.places.push_back({rows[r][2], 222, y, 40, kCharacterRowHeight, "+"});
        attrib.places.push_back({rows[r][3], 266, y, 60, kCharacterRowHeight, "RESET"});
    }
    const int values[][2] = {{51, 87}, {52, 88},  {53, 92}, {56, 93},  {59, 89},  {60, 90},
                             {62, 91}, {63, 94},  {64, 95}, {65, 96},  {83, 103}, {84, 104},
                             {76, 97}, {79, 100}, {77, 98}, {80, 101}, {78, 99},  {81, 102}};
    for (size_t i = 0; i < std::size(values); ++i)
    {
        const bool left = i < 9;
        const int y = 138 + kCharacterRowPitch * static_cast<int>(left ? i : i - 9);
        const int x = left ? 10 : 270;
        attrib.places.push_back({values[i][0], x, y, 150, kCharacterRowHeight});
        attrib.places.push_back({values[i][1], x + 154, y, left ? 96 : 106, kCharacterRowHeight});
    }
    attrib.hideRest = true;
    out.push_back(attrib);

    // The spouse tab, of the same size: close 0 with the background around it (1-4), the tab
    // radios 44-46, the head picture 15 on its frame 5 beside the caption pictures and value labels.
    SKitLayout spouse{
        "NUI_PLAYER_ATTRI_3",
        state.width,
        state.height,
        0,
        0,
        KitKinds(47, 'L',
                 {{0, 0, 'B'}, {5, 5, 'I'}, {15, 15, 'I'}, {26, 29, 'I'}, {36, 36, 'I'}, {40, 40, 'I'}, {44, 46, 'R'}}),
        {{0, 514, 4, 22, 20, "X", kClientCancelFace}, {5, 8, 32, 49, 74, "", kGameSlotColor}, {15, 10, 34, 45, 70}},
        {},
        kClientDialogColor};
    KitBackAround(spouse, 1, spouse.places.front());
    KitTabRadios(spouse, {44, 45, 46});
    const int spousePairs[6][2] = {{26, 30}, {27, 31}, {28, 32}, {29, 33}, {36, 37}, {40, 41}};
    for (int i = 0; i < 6; ++i)
    {
        const int y = 34 + kCharacterRowPitch * i;
        spouse.places.push_back({spousePairs[i][0], 64, y, 116, kCharacterRowHeight});
        spouse.places.push_back({spousePairs[i][1], 184, y, 220, kCharacterRowHeight});
    }
    spouse.hideRest = true;
    out.push_back(spouse);
    // The state tab's name-modify dialog (close 6, OK 19, cancel 20, edit boxes 7 and 9); its
    // titles window is a table of the social windows.
    out.push_back({"NameModifyDlg",
                   240,
                   110,
                   0,
                   0,
                   KitKinds(21, 'L', {{6, 6, 'B'}, {7, 7, 'E'}, {9, 9, 'E'}, {19, 20, 'B'}}),
                   {{6, 214, 4, 22, 20, "X", kClientCancelFace},
                    {7, 10, 30, 220, 18},
                    {9, 10, 54, 220, 18},
                    {19, 30, 80, 80, 24, "OK", kClientOkFace},
                    {20, 130, 80, 80, 24, "CANCEL", kClientCancelFace}},
                   {},
                   kClientDialogColor,
                   4,
                   true});
    return out;
}

std::vector<SKitLayout> SkillLayouts()
{
    // The skill tab: close 0 with the background around it (1-4), the tab radios 119 (skills)
    // and 120 (actions); the captions 87 and 88 over nine rows of an icon 60-68, a name 69-77,
    // a level 78-86, level-up 107-115 and reset 98-106 buttons beside the scroll bar 97; below them the
    // captions 90, 92 and 117 with their values 93, 94 and 118.
    SKitLayout skill{
        "NUI_SKILL",
        320,
        398,
        0,
        0,
        KitKinds(121, 'L', {{0, 0, 'B'}, {5, 5, 'B'}, {60, 68, 'I'}, {97, 97, 'V'}, {98, 115, 'B'}, {119, 120, 'R'}}),
        {{0, 294, 4, 22, 20, "X", kClientCancelFace},
         {87, 44, 30, 140, kCharacterRowHeight},
         {88, 188, 30, 50, kCharacterRowHeight},
         {97, 302, 56, 12, 284},
         {90, 10, 344, 120, kCharacterRowHeight},
         {93, 134, 344, 40, kCharacterRowHeight},
         {92, 178, 344, 96, kCharacterRowHeight},
         {94, 278, 344, 36, kCharacterRowHeight},
         {117, 10, 370, 120, kCharacterRowHeight},
         {118, 134, 370, 40, kCharacterRowHeight}},
        {},
        kClientDialogColor};
    KitBackAround(skill, 1, skill.places.front());
    KitTabRadios(skill, {119, 120});
    for (int r = 0; r < 9; ++r)
    {
        const int y = 56 + 32 * r;
        skill.places.push_back({60 + r, 10, y, 28, 28, "", kGameSlotColor});
        skill.places.push_back({69 + r, 44, y + 3, 140, kCharacterRowHeight});
        skill.places.push_back({78 + r, 188, y + 3, 24, kCharacterRowHeight});
        skill.places.push_back({107 + r, 214, y + 4, 32, 20, "UP"});
        skill.places.push_back({98 + r, 250, y + 4, 48, 20, "RESET"});
    }
    skill.hideRest = true;
    // The action tab, of the skill tab's size: close 0 with the background around it (1-4), the
    // tab radios 88 and 89, icons from 33 in two columns beside the scroll bar 86.
    SKitLayout action{"NUI_ACTION",
                      skill.width,
                      skill.height,
                      0,
                      0,
                      KitKinds(90, 'L', {{0, 0, 'B'}, {33, 48, 'I'}, {81, 81, 'B'}, {86, 86, 'V'}, {88, 89, 'R'}}),
                      {{0, 294, 4, 22, 20, "X", kClientCancelFace}, {86, 302, 44, 12, 288}},
                      {},
                      kClientDialogColor};
    KitBackAround(action, 1, action.places.front());
    KitTabRadios(action, {88, 89});
    for (int i = 0; i < 16; ++i)
        action.places.push_back({33 + i, 10 + 140 * (i % 2), 44 + 36 * (i / 2), 32, 32, "", kGameSlotColor});
    action.hideRest = true;
    return {skill, action};
}
// The pictures of the numbers that float over a hit unit, all hidden: the ten digits of each
// row from its first id, the zeros, the signs and the heal prefix. The rows the player's own
// hits take (odd) show white digits on clear ground, those of hits on the player's unit (even)
// on the HP colour. The name plates' flag and chat pictures are left without a picture.
SKitLayout HitNumberLayout()
{
    static constexpr int kRowFirst[12] = {0, 30, 102, 112, 92, 60, 80, 70, 50, 40, 10, 20};
    static const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    constexpr uint32_t kClearGround = 0x00000001u;
    SKitLayout numbers{"NewTextPicDlg", 20, 20, 0, 0, KitKinds(137, 'I')};
    for (int row = 0; row < 12; ++row)
        for (int d = 0; d < 10; ++d)
            numbers.hidden.push_back(
                {kRowFirst[row] + d, 0, 0, 14, 18, kDigits[d], row % 2 ? kClearGround : kGameHpColor});
    for (const int zero : {90, 131}) numbers.hidden.push_back({zero, 0, 0, 14, 18, "0", kGameHpColor});
    for (const int zero : {91, 130}) numbers.hidden.push_back({zero, 0, 0, 14, 18, "0", kClearGround});
    numbers.hidden.push_back({123, 0, 0, 28, 18, "HP", kClearGround});
    numbers.hidden.push_back({128, 0, 0, 14, 18, "+", kClearGround});
    numbers.hidden.push_back({129, 0, 0, 14, 18, "-", kClearGround});
    numbers.hideRest = true;
    return numbers;
}
}  // namespace

std::vector<SKitLayout> ClientKitGameLayouts()
{
    std::vector<SKitLayout> out = QuickBarLayouts();
    out.push_back(PlayerStateLayout());
    for (std::vector<SKitLayout> group :
         {TargetLayouts(), RadarLayouts(), SystemLayouts(), ChatLayouts(), CharacterLayouts(), SkillLayouts()})
        out.insert(out.end(), group.begin(), group.end());
    out.push_back(BagLayout());
    out.push_back(HitNumberLayout());
    for (const SKitLayout& page : ClientKitOptionLayouts()) out.push_back(page);
    return out;
}
}  // namespace datakit
