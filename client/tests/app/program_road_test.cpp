// The program driven as a person drives it (client/tests/support/program_session.h) along the
// ways a new player takes: an item picked up and put back, a character of each profession, a
// long chat line, the keys on select's quit question, a wrong delete password, the help
// buttons' tips, the texts of boxes and bars seen whole, and the window on the display the
// environment names. Skipped where Xvfb, xwd, xwininfo or
// xdotool is missing; under CI (CI set) that fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "client/tests/support/program_session.h"
#include "datakit/client/ClientKitHelp.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::CentredDialogControl;
using clienttest::kInputStartBound;
using clienttest::kInputStepBound;
using clienttest::kInputWindowH;
using clienttest::kInputWindowW;
using clienttest::KitPlace;
using clienttest::KitSize;
using clienttest::LeaveToSelect;
using clienttest::PixelAt;
using clienttest::ProgramSession;
using clienttest::SXInputRun;

// A band of window rows that hold ink.
struct SRoadBand
{
    int top, bottom;  // bottom exclusive
};

// The bands of rows of a rectangle of a dump in which at least two pixels are ink.
template <class Ink>
std::vector<SRoadBand> RoadInkBands(const kvtest::XwdImage& shot, RECT r, Ink ink)
{
    std::vector<SRoadBand> bands;
    for (int y = r.top; y < r.bottom; ++y)
    {
        int n = 0;
        for (int x = r.left; x < r.right; ++x) n += ink(PixelAt(shot, POINT{x, y})) ? 1 : 0;
        if (n < 2) continue;
        if (!bands.empty() && bands.back().bottom == y)
            bands.back().bottom = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    return bands;
}

// The leftmost column of a rectangle of a dump that holds ink (-1 for none).
template <class Ink>
int RoadInkLeft(const kvtest::XwdImage& shot, RECT r, Ink ink)
{
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (ink(PixelAt(shot, POINT{x, y}))) return x;
    return -1;
}

bool RoadBlack(uint32_t c)
{
    return (c & 0xFFFFFFu) == 0;
}
bool RoadNotBlack(uint32_t c)
{
    return !RoadBlack(c);
}
bool RoadLight(uint32_t c)
{
    return ProgramSession::Light(c);
}

// The black inside of the message box's text frame, centred in the window: found down and up a
// column of its left margin (where no letter stands) and along its top margin row (empty when
// no box shows).
RECT RoadBoxText(const kvtest::XwdImage& shot)
{
    const int column = (kInputWindowW - 277) / 2 + 35;
    int top = -1, bottom = -1;
    for (int y = kInputWindowH / 4; y < kInputWindowH * 3 / 4; ++y)
    {
        const bool black = RoadBlack(PixelAt(shot, POINT{column, y}));
        if (black && top < 0) top = y;
        if (black) bottom = y + 1;
        if (!black && top >= 0) break;
    }
    if (top < 0 || bottom - top < 30) return RECT{0, 0, 0, 0};
    int left = column, right = column;
    while (left > 0 && RoadBlack(PixelAt(shot, POINT{left - 1, top}))) --left;
    while (right < kInputWindowW && RoadBlack(PixelAt(shot, POINT{right, top}))) ++right;
    return RECT{left, top, right, bottom};
}

// A message box's text shows whole: `lines` lines of letters inside its black, clear of its
// edges by a few pixels on the left and below the last line (a cut line's letters run to the
// edge). The reason when it does not.
std::string RoadBoxTextWhole(const kvtest::XwdImage& shot, size_t lines)
{
    const RECT box = RoadBoxText(shot);
    if (box.right - box.left < 150) return "no message box";
    const std::vector<SRoadBand> bands = RoadInkBands(shot, box, RoadNotBlack);
    if (bands.size() != lines) return std::to_string(bands.size()) + " lines of letters";
    if (box.bottom - bands.back().bottom < 2) return "the last line runs to the bottom";
    if (bands.front().top - box.top < 2) return "the first line runs to the top";
    if (RoadInkLeft(shot, box, RoadNotBlack) - box.left < 3) return "the letters touch the left edge";
    return "";
}

// Enters the world with the current character.
bool RoadEnterWorld(ProgramSession& program)
{
    return program.ReachSelect(3) && program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound) &&
           program.Key("Return") && program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound);
}

// The rows of a button face's colour under a column, in a band of rows of a dump: the last such
// row (-1 for none).
int RoadLastFaceRow(const kvtest::XwdImage& shot, int x, int top, int bottom, uint32_t face)
{
    int last = -1;
    for (int y = top; y < bottom; ++y)
        if (kvtest::ColorNear(PixelAt(shot, POINT{x, y}), face, 3)) last = y;
    return last;
}
}  // namespace

// Enter, B, a left click on the sword picks it up and one on its cell puts it back; B hides the
// bag, Esc shows the system menu: its select button answers (the leave question comes and its
// OK leaves for character select), as every button does once the mouse holds nothing.
TEST(ProgramRoadTest, AnItemPickedUpAndPutBackLeavesTheMenuAnswering)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(RoadEnterWorld(program)) << program.Output();
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
    const POINT sword = ProgramSession::BagCell(0, 0);
    const uint32_t blade = datakit::kClientSwordBladeColor;
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(sword), blade, 8); }, kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.HoverAt(sword, [&] { return program.LightLeftOfTheBag() >= 20; })) << program.Output();
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return !kvtest::ColorNear(program.Pixel(sword), blade, 40); }, kInputStepBound))
        << "the click took nothing up\n"
        << program.Output();
    // Put back a moment later, as a person does: two clicks on the cell within the double-click
    // time (500 ms) are a double click, which puts the sword on.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(program.MoveTo(POINT{sword.x + 1, sword.y}));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(sword), blade, 8); }, kInputStepBound))
        << "the sword was not put back\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) << program.Output();
    ASSERT_NO_FATAL_FAILURE(LeaveToSelect(program));
}

// C at select shows each profession creation offers as a figure of its own colour (the next
// button goes through them all, General, Archer, Heroine and Sorcerer); the caret waits in the
// name's first box, so a typed name shows there. OK and SKIP create a General, the profession
// shown first, in place 2: select draws it in its colour, and its information panel under the
// mouse gives one title and its country. With the three places used, C keeps select up and
// the create button shows its inactive face and does nothing.
TEST(ProgramRoadTest, EveryProfessionHasItsFigureAndAFullListKeepsSelect)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    const POINT corner{kInputWindowW - 3, kInputWindowH - 3};
    const auto creationShown = [&]
    { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); };
    ASSERT_TRUE(program.Key("c"));
    ASSERT_TRUE(program.WaitFor(creationShown, kInputStepBound)) << "no character creation\n" << program.Output();
    const int offered[] = {1, 2, 0, 4, 1};
    for (size_t i = 0; i < std::size(offered); ++i)
    {
        if (i > 0)
        {
            ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(5), datakit::kClientButtonFace))
                << program.Output();
        }
        const uint32_t color = datakit::ClientKitFigureColor(offered[i]);
        EXPECT_TRUE(program.WaitFor([&] { return program.CreationFigureShown(color); }, kInputStepBound))
            << "no figure of profession " << offered[i] << "\n"
            << program.Output();
    }
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Type("Wanderer"));
    ASSERT_TRUE(program.WaitFor([&] { return program.TypedNameShown(6); }, kInputStepBound))
        << "the typed name is not in the first box\n"
        << program.Output();
    EXPECT_FALSE(program.TypedNameShown(7));
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(23), datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.ClickFace(CentredDialogControl("OuterCreatePswDlg", 15), datakit::kClientButtonFace))
        << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandPlaces(205).size() == 1; }, kInputStepBound))
        << "no character was created\n"
        << program.Output();
    EXPECT_EQ(kvtest::PeerRecordProfession(program.ServerListed(2)), 1);
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.ReachSelect(6)) << program.Output();
    const uint32_t general = datakit::ClientKitFigureColor(1);
    EXPECT_TRUE(program.WaitFor([&] { return program.FigureShown(2, general); }, kInputStepBound))
        << "the General is not drawn at select\n"
        << program.Output();

    // Its information panel: one title word over the rows, and a country.
    ASSERT_TRUE(program.HoverAt(ProgramSession::Figure(2), [&] { return program.InfoPanelShown(2); }))
        << program.Output();
    {
        const kvtest::XwdImage shot = program.Shot();
        const SShellLayout layout = SShellLayout::Make(kInputWindowW, kInputWindowH);
        const int left = layout.InfoPanelX(2), top = layout.InfoPanelY(KitSize("OutSelCommand").y);
        const auto text = [](uint32_t c) { return !kvtest::ColorNear(c, datakit::kClientDialogColor, 40); };
        // The title row's letters stand in one word: no gap of 20 columns between them.
        const datakit::SKitPlace title = KitPlace("OuterSelInfo", 32);
        int first = -1, last = -1, widestGap = 0;
        for (int x = left + title.x; x < left + title.x + title.w; ++x)
        {
            bool ink = false;
            for (int y = top + title.y; y < top + title.y + title.h; ++y) ink = ink || text(PixelAt(shot, POINT{x, y}));
            if (!ink) continue;
            if (last >= 0) widestGap = std::max(widestGap, x - last);
            if (first < 0) first = x;
            last = x;
        }
        EXPECT_GE(first, 0) << "no title";
        EXPECT_LT(widestGap, 20) << "the title shows two words";
        const datakit::SKitPlace country = KitPlace("OuterSelInfo", 80);
        EXPECT_FALSE(RoadInkBands(shot,
                                  RECT{left + country.x, top + country.y, left + country.x + country.w,
                                       top + country.y + country.h},
                                  text)
                         .empty())
            << "no country\n"
            << program.Output();
    }
    ASSERT_TRUE(program.Park());

    // Three places used: C stays at select; the create button is inactive and does nothing.
    ASSERT_TRUE(program.Key("c"));
    EXPECT_FALSE(program.WaitFor(creationShown, std::chrono::seconds(8))) << "C opened creation\n" << program.Output();
    const POINT barAt{(kInputWindowW - KitSize("OutSelCommand").x) / 2, kInputWindowH - KitSize("OutSelCommand").y};
    const datakit::SKitPlace create = KitPlace("OutSelCommand", 9);
    const POINT createFace{barAt.x + create.x + 4, barAt.y + create.y + 4};
    EXPECT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(createFace), datakit::kClientDisabledFace, 3); }, kInputStepBound))
        << "the create button does not show its inactive face\n"
        << program.Output();
    ASSERT_TRUE(program.MoveTo(createFace));
    ASSERT_TRUE(program.Click());
    ASSERT_TRUE(program.Park());
    EXPECT_FALSE(program.WaitFor(creationShown, std::chrono::seconds(8)))
        << "the inactive create button opened creation\n"
        << program.Output();
    EXPECT_TRUE(program.SelectDrawn());
}

// Enter opens the chat line: a line of 40 letters and one of 130 go out whole up to the
// send limit (119 letters after the emoticon count), none of the letters replaced, the box
// scrolling along. After two short lines the chat list shows its last lines, each whole: none
// cut by the list's top or bottom. The server drops the connection: the box that says so shows its three lines whole.
TEST(ProgramRoadTest, TheChatLineTakesALongLineAndTheListAndBoxShowTheirLinesWhole)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(RoadEnterWorld(program)) << program.Output();
    std::string alphabet;
    for (int i = 0; i < 130; ++i) alphabet += "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
    const struct
    {
        std::string typed;
        size_t sent;
    } lines[] = {{alphabet.substr(0, 40), 40}, {alphabet, 119}, {"going", 5}, {"yelling", 7}};
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        // The channel takes a line again once the last one's talk is gone.
        ASSERT_TRUE(program.WaitFor([&] { return !program.TalkShown(); }, kInputStepBound)) << program.Output();
        ASSERT_TRUE(program.Key("Return"));
        ASSERT_TRUE(program.WaitFor([&] { return program.ChatInputShown(); }, kInputStepBound)) << program.Output();
        ASSERT_TRUE(program.Type(lines[i].typed, 30));
        ASSERT_TRUE(program.Key("Return"));
        const auto sent = [&] { return program.Packs(4223).size() > i && !program.ChatInputShown(); };
        // While the channel's clock still runs ("Wait a moment before speaking on this channel
        // again.") the line stays in the box: Enter once more when it has run out.
        if (!program.WaitFor(sent, std::chrono::seconds(10)) && program.ChatInputShown())
        {
            ASSERT_TRUE(program.Key("Return"));
        }
        ASSERT_TRUE(program.WaitFor(sent, kInputStepBound)) << "no chat line " << i + 1 << " was sent\n"
                                                            << program.Output();
        std::u16string text;
        ASSERT_TRUE(kvtest::ReadChatLineText(program.Packs(4223)[i], &text));
        const std::string wanted = lines[i].typed.substr(0, lines[i].sent);
        EXPECT_EQ(text, u"0" + std::u16string(wanted.begin(), wanted.end())) << "line " << i + 1;
    }
    // The list's last line, its descenders too, ends above the list's bottom.
    const datakit::SKitPlace box = KitPlace("NUI_TALK_LIST", 4);
    const int bottom = kInputWindowH - 317 + KitSize("NUI_TALK_LIST").y, top = bottom - 82;
    std::vector<SRoadBand> listed;
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            listed = RoadInkBands(program.Shot(), RECT{1 + box.x, top, 1 + box.x + box.w, bottom}, RoadLight);
            return listed.size() >= 3;
        },
        kInputStepBound))
        << listed.size() << " lines in the chat list\n"
        << program.Output();
    ASSERT_FALSE(listed.empty());
    // A line the list's top cut would stand lower than the whole last one (both have letters above and below).
    EXPECT_GE(listed.front().bottom - listed.front().top, listed.back().bottom - listed.back().top - 1)
        << "the chat list's top line is cut";
    EXPECT_LT(listed.back().bottom, bottom - 1) << "the chat list's last line is cut";

    program.DropServer();
    std::string why = "no box";
    EXPECT_TRUE(program.WaitFor([&] { return (why = RoadBoxTextWhole(program.Shot(), 3)).empty(); }, kInputStepBound))
        << "the lost connection's box: " << why << "\n"
        << program.Output();
}

// Esc at select asks whether to quit; Esc again cancels the question and select stays; asked
// once more, Enter quits: the program logs out and ends by itself.
TEST(ProgramRoadTest, SelectsQuitQuestionTakesEscAndEnter)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    const POINT cancel = CentredDialogControl("OuterCreateConfirmDlg", 8);
    const auto asked = [&] { return kvtest::ColorNear(program.Pixel(cancel), datakit::kClientCancelFace, 3); };
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor(asked, kInputStepBound)) << "no quit question\n" << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    EXPECT_TRUE(program.WaitFor([&] { return !asked() && program.SelectDrawn(); }, kInputStepBound))
        << "Esc left the quit question\n"
        << program.Output();
    EXPECT_EQ(program.Commands(202), 0u);
    EXPECT_TRUE(program.Running());
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor(asked, kInputStepBound)) << "no quit question the second time\n" << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    EXPECT_TRUE(program.WaitFor([&] { return !program.Running(); }, 2 * kInputStepBound)) << "Enter did not quit\n"
                                                                                          << program.Output();
    EXPECT_EQ(program.Commands(202), 1u);
    EXPECT_TRUE(program.EnteredPlaces().empty()) << "Enter entered the game";
    EXPECT_EQ(program.ExitStatus(), 0) << program.Output();
}

// A General created with a protect password (typed twice, then OK), selected at character
// select: Delete, DELETE and a wrong password refuse the delete, and the command bar's status
// line says why in words alone, "The protect password is wrong." (five words; the server's code
// before them would make six), while the character stays.
TEST(ProgramRoadTest, AWrongDeletePasswordIsSaidInWords)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    ASSERT_TRUE(program.Key("c"));
    const POINT corner{kInputWindowW - 3, kInputWindowH - 3};
    ASSERT_TRUE(program.WaitFor(
        [&] { return kvtest::ColorNear(program.Pixel(corner), datakit::kClientCreateBackColor, 3); }, kInputStepBound))
        << "no character creation\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Type("Keeper"));
    ASSERT_TRUE(program.WaitFor([&] { return program.TypedNameShown(6); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.ClickFace(ProgramSession::CreationCommand(23), datakit::kClientOkFace)) << program.Output();
    const POINT ok = CentredDialogControl("OuterCreatePswDlg", 16);
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(ok), datakit::kClientOkFace, 3); },
                                kInputStepBound))
        << "no password step\n"
        << program.Output();
    ASSERT_TRUE(program.Type("secret"));
    ASSERT_TRUE(program.Key("Tab"));
    ASSERT_TRUE(program.Type("secret"));
    ASSERT_TRUE(program.ClickFace(ok, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandPlaces(205).size() == 1; }, kInputStepBound))
        << "no character was created\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.ReachSelect(6)) << program.Output();
    const uint32_t general = datakit::ClientKitFigureColor(1);
    ASSERT_TRUE(program.WaitFor([&] { return program.FigureShown(2, general); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.SelectFigure(2, 0)) << program.Output();

    // The status line's band, before and after: its letters are what changed.
    const POINT bar{(kInputWindowW - KitSize("OutSelCommand").x) / 2, kInputWindowH - KitSize("OutSelCommand").y};
    const datakit::SKitPlace line = KitPlace("OutSelCommand", 12);
    const RECT band{bar.x + line.x, bar.y + line.y, bar.x + line.x + line.w, bar.y + line.y + line.h};
    const kvtest::XwdImage before = program.Shot();
    ASSERT_TRUE(program.Key("Delete"));
    ASSERT_TRUE(program.ClickFace(CentredDialogControl("OuterSelDelInfo", 60), datakit::kClientOkFace))
        << program.Output();
    const POINT confirm = CentredDialogControl("OuterSelConfirmPassword", 22);
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(confirm), datakit::kClientOkFace, 3); },
                                kInputStepBound))
        << "no password asked\n"
        << program.Output();
    ASSERT_TRUE(program.Type("wrong"));
    ASSERT_TRUE(program.ClickFace(confirm, datakit::kClientOkFace)) << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return program.CommandPlaces(206).size() == 1; }, kInputStepBound))
        << "no delete was sent\n"
        << program.Output();
    ASSERT_TRUE(program.Park());
    // The line blinks: its words are counted in a shot that shows it, by the gaps between them.
    std::vector<int> words;
    const auto wordsShown = [&]
    {
        const kvtest::XwdImage shot = program.Shot();
        words.clear();
        int gap = 0;
        for (int x = band.left; x < band.right; ++x)
        {
            bool ink = false;
            for (int y = band.top; y < band.bottom && !ink; ++y)
                ink = !kvtest::ColorNear(PixelAt(shot, POINT{x, y}), PixelAt(before, POINT{x, y}), 40);
            if (!ink)
            {
                ++gap;
                continue;
            }
            // Letters stand up to 4 columns apart, words 7 and more.
            if (words.empty() || gap >= 6) words.push_back(x);
            gap = 0;
        }
        return !words.empty();
    };
    ASSERT_TRUE(program.WaitFor(wordsShown, kInputStepBound)) << "no status line\n" << program.Output();
    EXPECT_EQ(words.size(), 5u) << "the status line's words start at columns " << ::testing::PrintToString(words);
    EXPECT_FALSE(program.ServerListed(2).empty()) << "the protected character was deleted";
    EXPECT_TRUE(program.FigureShown(2, general));
}

// What a person reads shows whole: select's command buttons clear of the window's bottom with
// "OPTIONS" in the large letters of the others; in the world the quick bar's buttons clear of
// it too, the sword's tooltip with its hint's letters clear of the rule under them, and the
// leave question's and the leave notice's texts inside their boxes, clear of the edges.
TEST(ProgramRoadTest, BarsTooltipsAndBoxesShowTheirTextsWhole)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(program.ReachSelect(3)) << program.Output();
    {
        const kvtest::XwdImage shot = program.Shot();
        const POINT size = KitSize("OutSelCommand");
        const int left = (kInputWindowW - size.x) / 2, top = kInputWindowH - size.y;
        int tallest = 0, options = 0;
        for (int id = 7; id <= 11; ++id)
        {
            const datakit::SKitPlace b = KitPlace("OutSelCommand", id);
            const uint32_t face = b.color ? b.color : datakit::kClientButtonFace;
            const int last = RoadLastFaceRow(shot, left + b.x + 3, top, kInputWindowH, face);
            EXPECT_GE(last, 0) << id;
            // Well clear of the bottom: a window a few rows short of its height still shows them.
            EXPECT_LE(last, kInputWindowH - 8) << "button " << id << " reaches the window's bottom";
            // The word's letters: the rows of white on the face.
            const std::vector<SRoadBand> word =
                RoadInkBands(shot, RECT{left + b.x, top + b.y, left + b.x + b.w, top + b.y + b.h}, RoadLight);
            const int rows = word.empty() ? 0 : word.back().bottom - word.front().top;
            tallest = std::max(tallest, rows);
            if (id == 8) options = rows;
        }
        EXPECT_GE(options, tallest) << "OPTIONS is in smaller letters";
    }
    ASSERT_TRUE(program.WaitFor([&] { return program.EnterButtonActive(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Return"));
    ASSERT_TRUE(program.WaitFor([&] { return program.WorldShown(); }, kInputStartBound)) << program.Output();
    {
        const kvtest::XwdImage shot = program.Shot();
        const POINT size = KitSize("NUI_QUICKBAR");
        const int left = (kInputWindowW - size.x) / 2, top = kInputWindowH + 1 - size.y;
        for (const int id : {25, 26, 27, 28, 29, 30, 31, 32, 36, 39})
        {
            const datakit::SKitPlace b = KitPlace("NUI_QUICKBAR", id);
            int last = RoadLastFaceRow(shot, left + b.x + 3, top, kInputWindowH, datakit::kClientButtonFace);
            // LOCK shows its disabled face while it is disabled.
            if (last < 0)
                last = RoadLastFaceRow(shot, left + b.x + 3, top, kInputWindowH, datakit::kClientDisabledFace);
            EXPECT_GE(last, 0) << id;
            EXPECT_LE(last, kInputWindowH - 4) << "button " << id << " reaches the window's bottom";
        }
    }

    // The sword's tooltip beside the bag: above the rule under its hint, a row clear of letters.
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.HoverAt(ProgramSession::BagCell(0, 0), [&] { return program.LightLeftOfTheBag() >= 20; }))
        << program.Output();
    {
        const kvtest::XwdImage shot = program.Shot();
        // The tooltip's rows left of the bag; a rule is a row whose pixels there are all alike
        // and neither dark nor light.
        const int left = 240, right = 400;
        int rule = -1;
        for (int y = 150; y < 400 && rule < 0; ++y)
        {
            const uint32_t c = PixelAt(shot, POINT{left, y});
            const int sum = (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF);
            if (sum < 150 || RoadLight(c)) continue;
            bool alike = true;
            for (int x = left; x < right && alike; x += 4) alike = kvtest::ColorNear(PixelAt(shot, POINT{x, y}), c, 6);
            if (alike && !RoadInkBands(shot, RECT{left, y - 24, right, y}, RoadLight).empty()) rule = y;
        }
        ASSERT_GE(rule, 0) << "no rule under the hint";
        const std::vector<SRoadBand> above = RoadInkBands(shot, RECT{left, rule - 24, right, rule}, RoadLight);
        ASSERT_FALSE(above.empty());
        EXPECT_LT(above.back().bottom, rule) << "the hint's letters run into its rule";
    }
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) << program.Output();

    // The leave question: two lines inside its box; cancelled.
    const POINT select = CentredDialogControl("SYSTMEMENU", 13);
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(program.Pixel(select), datakit::kClientButtonFace, 3); },
                                kInputStepBound))
        << program.Output();
    ASSERT_TRUE(program.ClickFace(select, datakit::kClientButtonFace)) << program.Output();
    ASSERT_TRUE(program.Park());
    std::string why = "no box";
    EXPECT_TRUE(program.WaitFor([&] { return (why = RoadBoxTextWhole(program.Shot(), 2)).empty(); }, kInputStepBound))
        << "the leave question: " << why << "\n"
        << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return RoadBoxText(program.Shot()).right == 0; }, kInputStepBound))
        << program.Output();

    // The server takes the player out of the game (notice 13395, kind 1, reason 3): the notice's
    // lines inside its box.
    ASSERT_TRUE(program.ServerSends({kvtest::GamePack(13395, 1, 3, 0, {})}));
    why = "no box";
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            const kvtest::XwdImage shot = program.Shot();
            const size_t lines = RoadInkBands(shot, RoadBoxText(shot), RoadNotBlack).size();
            return lines >= 3 && (why = RoadBoxTextWhole(shot, lines)).empty();
        },
        kInputStepBound))
        << "the leave notice: " << why << "\n"
        << program.Output();
}

// H shows the help window over the world (a window of its own); the mouse resting on each of
// its four page buttons shows the button's tip over it in the kit's words, told by their
// letters: "Home", "Next page", "Previous page" and "Reload", where the program's own Chinese
// words would stand in two or three glyphs (a few more strokes apart for the last).
TEST(ProgramRoadTest, TheHelpButtonsTipsAreInTheKitsWords)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(RoadEnterWorld(program)) << program.Output();
    // A window point of a dump of the screen.
    const auto at = [](const kvtest::XwdImage& screen, int x, int y) {
        return PixelAt(screen, POINT{screen.x + x, screen.y + y});
    };
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("h"));
    ASSERT_TRUE(program.WaitFor([&] { return kvtest::ColorNear(at(program.ScreenShot(), 400, 400), 0xFFFFFFFFu, 3); },
                                kInputStepBound))
        << "H showed no help window\n"
        << program.Output();
    // The buttons' places in the window, as the help frame lays them, and the fewest runs of
    // letter columns their tips show (a letter or two may touch the next).
    const struct
    {
        RECT place;
        size_t letters;
    } buttons[] = {{{19, 39, 53, 73}, 4}, {{108, 39, 142, 73}, 7}, {{63, 39, 97, 73}, 10}, {{155, 39, 189, 73}, 5}};
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        const RECT& b = buttons[i].place;
        ASSERT_TRUE(program.Park());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const kvtest::XwdImage before = program.ScreenShot();
        // The tip's letters over the buttons' row: light columns that were not, in runs.
        const RECT around{0, 0, 320, b.top};
        std::vector<int> runs;
        const auto tipShown = [&]
        {
            const kvtest::XwdImage shot = program.ScreenShot();
            runs.clear();
            bool inRun = false;
            for (int x = around.left; x < around.right; ++x)
            {
                bool ink = false;
                for (int y = around.top; y < around.bottom && !ink; ++y)
                {
                    const uint32_t c = at(shot, x, y);
                    ink = (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) > 400 &&
                          !kvtest::ColorNear(c, at(before, x, y), 40);
                }
                if (ink && !inRun) runs.push_back(x);
                inRun = ink;
            }
            return !runs.empty();
        };
        // The help window has the mouse: the game window sees it nowhere.
        ASSERT_TRUE(program.MoveTo(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
        EXPECT_TRUE(program.WaitFor(tipShown, kInputStepBound)) << "no tip on button " << i << "\n" << program.Output();
        EXPECT_GE(runs.size(), buttons[i].letters) << "button " << i << ": " << ::testing::PrintToString(runs);
    }
}

// With DISPLAY naming a display no X server answers and no video driver named, the program says
// on its error output which display it could not open and ends with exit code 1. With DISPLAY
// naming a working one, every start opens the window there, however loaded the machine (a busy
// X server refuses a connection now and then).
TEST(ProgramRoadTest, TheNamedDisplayOpensOrIsReported)
{
    REQUIRE_X_INPUT_TOOLS();
    kvtest::TempDir game;
    std::string error;
    ASSERT_TRUE(datakit::WriteClientKit(game.Path(), &error)) << error;
    std::filesystem::create_directories(game.File("System"));
    const std::string program = game.File("System/Mirvane");
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Mirvane", program);
    const auto settingsFor = [](const std::string& display)
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        return std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=", "WAYLAND_DISPLAY=",
                                        std::string("ASAN_OPTIONS=") +
                                            (options && options[0] ? std::string(options) + ":" : "") +
                                            "detect_leaks=0"};
    };
    const std::vector<std::string> args{program, "0", "127.0.0.1", "9", "61zz", "00", "00",
                                        "5",     "a", "b",         "c", "d",    "e"};
    {
        kvtest::ChildProcess child(game.Path(), args, settingsFor(":7919"), game.File("missing.out"));
        const auto deadline = clienttest::Clock::now() + kInputStepBound;
        while (child.Running() && clienttest::Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_FALSE(child.Running()) << "the program runs on without its display";
        EXPECT_TRUE(WIFEXITED(child.Status()));
        EXPECT_EQ(WEXITSTATUS(child.Status()), 1);
        const std::string out = kvtest::ReadWholeFile(game.File("missing.out"));
        EXPECT_NE(out.find("cannot open the display \":7919\""), std::string::npos) << out;
    }

    kvtest::XvfbServer server(clienttest::kInputScreenW, clienttest::kInputScreenH);
    ASSERT_FALSE(server.Display().empty());
    int opened = 0;
    constexpr int kStarts = 8;
    for (int start = 0; start < kStarts; ++start)
    {
        const std::string out = game.File("start" + std::to_string(start) + ".out");
        kvtest::ChildProcess child(game.Path(), args, settingsFor(server.Display()), out);
        const auto deadline = clienttest::Clock::now() + kInputStepBound;
        bool shown = false;
        while (!shown && child.Running() && clienttest::Clock::now() < deadline)
        {
            shown = !server.FindWindow("Mirvane").empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!shown) shown = !server.FindWindow("Mirvane").empty();
        EXPECT_TRUE(shown) << "start " << start << ": no window\n" << kvtest::ReadWholeFile(out);
        opened += shown ? 1 : 0;
    }
    EXPECT_EQ(opened, kStarts);
}
