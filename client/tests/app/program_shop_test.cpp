// The program driven as a person drives it (client/tests/support/program_session.h), through
// the game shop, gold exchange, recharge, board, ranking, rune, inlay and star windows: each opened the way a person
// opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "client/tests/support/shop_windows.h"
#include "testing/game_server_shop.h"

namespace
{
using clienttest::kInputStartBound;
using clienttest::kInputStepBound;
using clienttest::ProgramSession;
using clienttest::SXInputRun;
using shoptest::At;
using shoptest::Centred;
using shoptest::Received;
using shoptest::Rect;
using shoptest::Shows;

constexpr uint32_t kFace = datakit::kClientButtonFace;
constexpr uint32_t kOk = datakit::kClientOkFace;
constexpr uint32_t kCancel = datakit::kClientCancelFace;

// Clicks a button of the interface and waits until `seen` holds.
void Press(ProgramSession& program, POINT button, uint32_t face, const std::function<bool()>& seen,
           const std::string& what)
{
    const bool clicked = program.ClickFace(button, face);
    if (!clicked) shoptest::SaveShot(program, "unclicked");
    ASSERT_TRUE(clicked) << what << "\n" << program.Output();
    ASSERT_TRUE(program.Park());
    const bool shown = program.WaitFor(seen, kInputStepBound);
    if (!shown) shoptest::SaveShot(program, "failed");
    ASSERT_TRUE(shown) << what << "\n" << program.Output();
}

// Clicks a button whose face does not follow the mouse (the open-system bar's, a tab, a list row) and
// waits until `seen` holds.
void PressBar(ProgramSession& program, POINT button, const std::function<bool()>& seen, const std::string& what)
{
    ASSERT_TRUE(program.HoverAt(button, [] { return true; }) && program.Click() && program.Park()) << what << "\n"
                                                                                                   << program.Output();
    const bool shown = program.WaitFor(seen, kInputStepBound);
    if (!shown) shoptest::SaveShot(program, "failed");
    ASSERT_TRUE(shown) << what << "\n" << program.Output();
}

// The SHOP button opens the game shop with the kit's two goods; the jade sword bought through the
// confirmation comes into the bag, where it shows its two sockets beside its tooltip, and the
// balance falls; the gold exchange turns gold into points. The shop closes by its close button,
// by SHOP again and by Esc. The gift button opens the recharge activity, whose reward is claimed
// into the bag; the command bar's scan button shows the QR tab.
TEST(ProgramShopTest, TheShopSellsAJadeSwordAndTheExchangeAndRechargeAnswer)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(shoptest::EnterWorld(program)) << "no world\n" << program.Output();

    // SHOP: the server is asked for the balances and to open the shop, and opens it.
    const std::string shop = "GameShop_New", row = "Gameshop_TGoods";
    const POINT shopAt = Centred(shop), shopButton = shoptest::QuickBarButton(32);
    const auto shopShown = [&] { return Shows(program, At(shop, shopAt, 36), kCancel); };
    ASSERT_NO_FATAL_FAILURE(Press(program, shopButton, kFace, shopShown, "SHOP showed no shop"));
    shoptest::SaveShot(program, "shop");
    EXPECT_GE(Received(program, 4503).size(), 1u);
    ASSERT_FALSE(Received(program, 4215).empty());
    EXPECT_EQ(Received(program, 4215)[0].p1, 75);
    EXPECT_EQ(Received(program, 4215)[0].p2, 1);
    // Its first page lists the jade sword and the ruby, each with its icon.
    const datakit::SKitPlace list = clienttest::KitPlace(shop, 63);
    const auto rowCorner = [&](int r) {
        return POINT{shopAt.x + list.x, shopAt.y + list.y + r * clienttest::KitSize(row).y};
    };
    const auto icon = [&](int r) { return At(row, rowCorner(r), 12, 13, 12); };
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return Shows(program, icon(0), datakit::kClientJadeBladeColor, 8) &&
                   Shows(program, icon(1), datakit::kClientRubyColor, 8);
        },
        kInputStepBound))
        << "the goods show no icons\n"
        << program.Output();

    // One jade sword chosen with its plus button, checked out and confirmed: one purchase of one
    // good of the first page in points at its price goes out.
    const RECT balance = Rect(shop, shopAt, 43);
    const kvtest::XwdImage beforeBuying = program.Shot();
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(row, rowCorner(0), 2), kFace, [&] { return Shows(program, At(shop, shopAt, 34), kOk); },
        "the plus button chose nothing"));
    const std::string confirm = "GameShop_ConfirmBuy";
    const POINT confirmAt = Centred(confirm);
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(shop, shopAt, 34), kOk, [&] { return Shows(program, At(confirm, confirmAt, 7), kOk); },
        "checkout showed no confirmation"));
    shoptest::SaveShot(program, "confirm");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(confirm, confirmAt, 7), kOk, [&] { return Received(program, 45021).size() == 1; },
        "OK bought nothing"));
    const shoptest::SShopPack bought = Received(program, 45021)[0];
    EXPECT_EQ(bought.p1, 0);
    EXPECT_EQ(bought.p2, 1);
    EXPECT_EQ(bought.p3, 0);
    EXPECT_EQ(bought.Int(1), kvtest::kPeerJadeSword.points);
    EXPECT_EQ(bought.Int(5), static_cast<int32_t>(kvtest::kPeerJadeSword.item));
    EXPECT_EQ(bought.Int(9) & 0xFFFF, kvtest::kPeerJadeSword.goods);
    // The server's answer: the points left show, asked for once more.
    EXPECT_TRUE(
        program.WaitFor([&] { return shoptest::Changed(beforeBuying, program.Shot(), balance) > 10; }, kInputStepBound))
        << "the balance stays\n"
        << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return Received(program, 4503).size() >= 2u; }, kInputStepBound))
        << "the balances were not asked for again\n"
        << program.Output();

    // The close button closes the shop and tells the server.
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(shop, shopAt, 36), kCancel, [&] { return !shopShown(); }, "the close button left the shop"));
    ASSERT_TRUE(program.WaitFor([&] { return Received(program, 4215).size() >= 2u; }, kInputStepBound))
        << "the shop's close was not told\n"
        << program.Output();
    EXPECT_EQ(Received(program, 4215).back().p1, 75);
    EXPECT_EQ(Received(program, 4215).back().p2, 0);

    // The bag holds the jade sword beside the kit's items; resting on it shows its two empty
    // sockets under it.
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
    const POINT sword = ProgramSession::BagCell(2, 0);
    EXPECT_TRUE(
        program.WaitFor([&] { return Shows(program, sword, datakit::kClientJadeBladeColor, 8); }, kInputStepBound))
        << "no jade sword in the bag\n"
        << program.Output();
    const POINT sockets{sword.x - 41, sword.y + 31}, socket{sword.x - 13, sword.y + 31};
    EXPECT_TRUE(program.HoverAt(
        sword, [&] { return Shows(program, sockets, 0xFF6A86A8u, 3) && Shows(program, socket, 0xFF405060u, 3); }))
        << "no sockets under the jade sword\n"
        << program.Output();
    shoptest::SaveShot(program, "sockets");
    ASSERT_TRUE(program.Park());
    ASSERT_TRUE(program.Key("b"));
    ASSERT_TRUE(program.WaitFor([&] { return !program.BagShown(); }, kInputStepBound)) << program.Output();

    // The gold exchange: 120 gold typed and exchanged go out; the server's answer lowers the gold
    // held the window shows. Its close button leaves the shop.
    ASSERT_NO_FATAL_FAILURE(Press(program, shopButton, kFace, shopShown, "SHOP showed no shop again"));
    const std::string gold = "CHANGE_GOLD";
    const POINT goldAt = Centred(gold);
    const auto goldShown = [&] { return Shows(program, At(gold, goldAt, 6), kOk); };
    ASSERT_NO_FATAL_FAILURE(Press(program, At(shop, shopAt, 101), kFace, goldShown, "no gold exchange"));
    const RECT held = Rect(gold, goldAt, 8);
    const kvtest::XwdImage beforeExchange = program.Shot();
    // The amount box has the keyboard as the window shows; its lone 0 gives way to the digits.
    ASSERT_TRUE(program.Park() && program.Type("120"));
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(gold, goldAt, 6), kOk, [&] { return Received(program, 4938).size() == 1; },
        "the exchange sent nothing"));
    EXPECT_EQ(Received(program, 4938)[0].Int(0), 120);
    EXPECT_TRUE(
        program.WaitFor([&] { return shoptest::Changed(beforeExchange, program.Shot(), held) > 10; }, kInputStepBound))
        << "the gold held stays\n"
        << program.Output();
    shoptest::SaveShot(program, "gold");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(gold, goldAt, 5), datakit::kClientCancelFace, [&] { return !goldShown() && shopShown(); },
        "the gold exchange stays"));

    // The page of packs lists the gem pack in place of the jade sword; the mouse on its name
    // shows the three rubies inside to the right of the name, and off it hides them. The shown
    // tabs stand side by side: the hot goods, the expansions and the packs' tab third.
    const POINT packName = At(row, rowCorner(0), 7, 30, 11);
    const RECT tips{packName.x + 100, packName.y - 11, packName.x + 260, packName.y + 120};
    const auto rubies = [&] { return shoptest::Count(program.Shot(), tips, datakit::kClientRubyColor, false, 8); };
    ASSERT_NO_FATAL_FAILURE(PressBar(
        program, At(shop, shopAt, 20, 30, 12),
        [&] { return !Shows(program, icon(0), datakit::kClientJadeBladeColor, 8); }, "no page of packs"));
    EXPECT_EQ(rubies(), 0);
    EXPECT_TRUE(program.HoverAt(packName, [&] { return rubies() >= 3 * 40; })) << "no rubies beside the pack's name\n"
                                                                               << program.Output();
    shoptest::SaveShot(program, "pack");
    ASSERT_TRUE(program.Park());
    EXPECT_TRUE(program.WaitFor([&] { return rubies() == 0; }, kInputStepBound)) << "the pack's tips stay\n"
                                                                                 << program.Output();

    // SHOP hides the shop it showed; SHOP shows it again and Esc closes it.
    ASSERT_NO_FATAL_FAILURE(Press(
        program, shopButton, kFace, [&] { return !shopShown(); }, "SHOP left the shop"));
    ASSERT_NO_FATAL_FAILURE(Press(program, shopButton, kFace, shopShown, "SHOP showed no shop a third time"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !shopShown(); }, kInputStepBound)) << "Esc left the shop\n"
                                                                                << program.Output();

    // The gift button: the server sends the activities; the first is chosen and its reward,
    // reached, is claimed. The server's result shows in a box, the reward is done and its five
    // rubies lie in the bag.
    const std::string recharge = "RechargeActivity", unit = "RECHARGEACTIVITY_ITEM_UNIT";
    const POINT rechargeAt = Centred(recharge);
    const datakit::SKitPlace rewards = clienttest::KitPlace(recharge, 1), buttons = clienttest::KitPlace(recharge, 3);
    const POINT unitAt{rechargeAt.x + rewards.x, rechargeAt.y + rewards.y};
    const POINT chosen{rechargeAt.x + buttons.x + 2, rechargeAt.y + buttons.y + 10};
    const auto rechargeShown = [&] { return Shows(program, At(recharge, rechargeAt, 6), kCancel); };
    const POINT giftButton = shoptest::OpenSystemButton(2);
    ASSERT_NO_FATAL_FAILURE(PressBar(
        program, giftButton,
        [&] { return rechargeShown() && Shows(program, chosen, kOk) && Shows(program, At(unit, unitAt, 15), kFace); },
        "GIFT showed no activity with its reward"));
    shoptest::SaveShot(program, "recharge");
    EXPECT_EQ(Received(program, 4917).size(), 1u);
    ASSERT_NO_FATAL_FAILURE(PressBar(
        program, At(unit, unitAt, 15, 40, 15), [&] { return Received(program, 4918).size() == 1; },
        "the claim sent nothing"));
    EXPECT_EQ(Received(program, 4918)[0].Int(0), 1);
    ASSERT_TRUE(shoptest::AnswerBox(program, RECT{200, 150, 560, 450})) << "no result box\n" << program.Output();
    EXPECT_TRUE(program.WaitFor([&] { return Shows(program, At(unit, unitAt, 1), kOk); }, kInputStepBound))
        << "the reward is not done\n"
        << program.Output();
    // The close button, the gift button again (twice) and Esc close it.
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(recharge, rechargeAt, 6), kCancel, [&] { return !rechargeShown(); },
        "the close button left the activities"));
    ASSERT_NO_FATAL_FAILURE(PressBar(program, giftButton, rechargeShown, "GIFT showed no activities again"));
    ASSERT_NO_FATAL_FAILURE(PressBar(
        program, giftButton, [&] { return !rechargeShown(); }, "GIFT left them"));
    ASSERT_NO_FATAL_FAILURE(PressBar(program, giftButton, rechargeShown, "GIFT showed no activities a third time"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !rechargeShown(); }, kInputStepBound)) << "Esc left the activities\n"
                                                                                    << program.Output();
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor(
        [&]
        { return program.BagShown() && Shows(program, ProgramSession::BagCell(3, 0), datakit::kClientRubyColor, 8); },
        kInputStepBound))
        << "no rubies in the bag\n"
        << program.Output();
    ASSERT_TRUE(program.Key("b"));

    // The command bar's scan button shows the QR tab; its close button and Esc close it.
    const std::string scan = "SaoMaChongZhiDlg";
    const POINT scanAt = Centred(scan);
    const auto scanShown = [&] {
        return Shows(program, POINT{scanAt.x + 8, scanAt.y + 40}, datakit::kClientScanCodeBack);
    };
    const POINT scanButton = shoptest::CommandBarButton(16);
    ASSERT_NO_FATAL_FAILURE(Press(program, scanButton, kFace, scanShown, "SCAN showed no QR tab"));
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(scan, scanAt, 1), kCancel, [&] { return !scanShown(); }, "its close button left it"));
    ASSERT_NO_FATAL_FAILURE(Press(program, scanButton, kFace, scanShown, "SCAN showed no QR tab again"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !scanShown(); }, kInputStepBound)) << "Esc left the QR tab\n"
                                                                                << program.Output();

    // The server ends the activity: its empty list brings the box that says so, and the gift
    // button then finds no activity to show, only the box again.
    ASSERT_TRUE(shoptest::Say(program, "ended")) << program.Output();
    const RECT boxes{200, 150, 600, 450};
    ASSERT_TRUE(program.WaitFor([&] { return shoptest::FaceIn(program, boxes, kOk).x >= 0; }, kInputStepBound))
        << "no box says the activity ended\n"
        << program.Output();
    shoptest::SaveShot(program, "ended");
    ASSERT_TRUE(shoptest::AnswerBox(program, boxes)) << program.Output();
    const size_t asked = Received(program, 4917).size();
    ASSERT_NO_FATAL_FAILURE(PressBar(
        program, giftButton, [&] { return Received(program, 4917).size() > asked; }, "GIFT asked for nothing"));
    ASSERT_TRUE(shoptest::AnswerBox(program, boxes)) << "no box again\n" << program.Output();
    EXPECT_FALSE(rechargeShown()) << program.Output();

    // The other windows and keys work on: B shows and hides the bag.
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
}

// Notices the server sends on the chat lines a person says open the bulletin board with its
// entry, the reward tasks with their task and, on the ranking tab, the ranking of the sort task,
// the ranking awards, which are taken all at once, a public message and the ranking board, whose Look shows the
// event ranking; each closes by its close button (the ranking board by an answer) and by Esc. The command bar's
// runes button opens the rune pages, whose tabs switch them, and its stars button the star-soul
// plate, whose divination button opens star divination.
TEST(ProgramShopTest, BoardsRankingsRunesAndStarsOpenAndClose)
{
    REQUIRE_X_INPUT_TOOLS();
    ProgramSession program(SXInputRun{});
    ASSERT_TRUE(program.Ready()) << program.Failure();
    ASSERT_TRUE(shoptest::EnterWorld(program)) << "no world\n" << program.Output();

    // The bulletin board and its bulletin: its date in the list, its author and its text.
    const std::string board = "CallboardDlg";
    const POINT boardAt = Centred(board);
    const auto boardShown = [&] { return Shows(program, At(board, boardAt, 1), kCancel); };
    ASSERT_TRUE(shoptest::Say(program, "board")) << program.Output();
    ASSERT_TRUE(program.WaitFor(
        [&]
        {
            return boardShown() &&
                   shoptest::Letters(program, Rect(board, boardAt, 19), datakit::kClientTabFace) >= 10 &&
                   shoptest::Letters(program, Rect(board, boardAt, 18), datakit::kClientTabFace) >= 30 &&
                   shoptest::LightLetters(program, Rect(board, boardAt, 23)) >= 10;
        },
        kInputStepBound))
        << "no bulletin on the board\n"
        << program.Output();
    shoptest::SaveShot(program, "board");
    // The bulletin is the player's own: its edit button opens the editor over the board with its
    // text; cancel closes it, and publish sends the text under the bulletin's id and closes it, and
    // the board shows the text published.
    const std::string editor = "BulletinIssueDlg";
    const POINT editorAt = Centred(editor);
    const auto editorShown = [&]
    {
        return Shows(program, At(editor, editorAt, 11), kOk) &&
               shoptest::Letters(program, Rect(editor, editorAt, 13), datakit::kClientTabFace) >= 30;
    };
    ASSERT_NO_FATAL_FAILURE(Press(program, At(board, boardAt, 20), kFace, editorShown, "EDIT showed no editor"));
    shoptest::SaveShot(program, "editor");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(editor, editorAt, 12), kCancel, [&] { return !editorShown() && boardShown(); },
        "cancel left the editor"));
    const size_t sent = Received(program, 4317).size();
    const int shownText = shoptest::Letters(program, Rect(board, boardAt, 18), datakit::kClientTabFace);
    ASSERT_NO_FATAL_FAILURE(Press(program, At(board, boardAt, 20), kFace, editorShown, "EDIT showed no editor again"));
    // A longer text published stands on the board in its place. The editor wraps it between words: the word at the
    // line's end goes whole to the next line, and the text sent holds every letter typed.
    const std::u16string typed = u" Wolves roam the eastern fields at night; travel in company.";
    ASSERT_TRUE(program.Type(" Wolves roam the eastern fields at night; travel in company."));
    EXPECT_TRUE(program.WaitFor(
        [&] { return clienttest::WordsIn(program.Shot(), Rect(editor, editorAt, 13), u"fields at night; travel"); },
        kInputStepBound))
        << "the editor broke a word at its line's end";
    shoptest::SaveShot(program, "editor_wrapped");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(editor, editorAt, 11), kOk, [&] { return !editorShown() && Received(program, 4317).size() > sent; },
        "publish sent nothing"));
    EXPECT_EQ(Received(program, 4317)[sent].p1, 2);
    EXPECT_EQ(Received(program, 4317)[sent].p2, kvtest::kPeerBulletinID);
    std::u16string letters;
    const std::vector<uint8_t> body = Received(program, 4317)[sent].data;
    for (size_t i = 0; i + 1 < body.size(); i += 2)
        if (const char16_t c = static_cast<char16_t>(body[i] | body[i + 1] << 8); c && c != u'\r' && c != u'\n')
            letters += c;
    EXPECT_EQ(letters, kvtest::kPeerBulletinText + typed) << "the text sent is not the text typed";
    EXPECT_TRUE(program.WaitFor(
        [&]
        {
            return boardShown() &&
                   shoptest::Letters(program, Rect(board, boardAt, 18), datakit::kClientTabFace) > shownText + 200;
        },
        kInputStepBound))
        << "the published text is not on the board\n"
        << program.Output();
    shoptest::SaveShot(program, "published");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(board, boardAt, 1), kCancel, [&] { return !boardShown(); }, "the close button left the board"));
    EXPECT_TRUE(program.WaitFor([&] { return Received(program, 4317).back().p1 == 3; }, kInputStepBound))
        << "the board's close was not told\n"
        << program.Output();
    ASSERT_TRUE(shoptest::Say(program, "board") && program.WaitFor(boardShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !boardShown(); }, kInputStepBound)) << "Esc left the board\n"
                                                                                 << program.Output();

    // The reward tasks list the task of the group the server names; the ranking tab shows the
    // ranking window in its place, which asks for the sort task's ranking and shows it.
    const std::string reward = "PeopleRewardDlg", sort = "TaskSortDlg";
    const POINT rewardAt = Centred(reward);
    const auto rewardShown = [&] { return Shows(program, At(reward, rewardAt, 1), kCancel); };
    const auto sortShown = [&]
    { return Shows(program, At(sort, rewardAt, 57, 6, 6), datakit::kClientCellColor, 8) && rewardShown(); };
    ASSERT_TRUE(shoptest::Say(program, "tasks")) << program.Output();
    const datakit::SKitPlace tasks = clienttest::KitPlace(reward, 15);
    const RECT firstTask{rewardAt.x + tasks.x, rewardAt.y + tasks.y, rewardAt.x + tasks.x + tasks.w,
                         rewardAt.y + tasks.y + 22};
    const bool listed = program.WaitFor(
        [&] { return rewardShown() && shoptest::Letters(program, firstTask, datakit::kClientDialogColor) >= 10; },
        kInputStepBound);
    shoptest::SaveShot(program, "tasks");
    ASSERT_TRUE(listed) << "no reward task\n" << program.Output();
    // The tabs the server shows take the first places in the order of their pages: the reward
    // tasks, the ranked tasks and the ranking, third.
    ASSERT_NO_FATAL_FAILURE(PressBar(program, At(reward, rewardAt, 19), sortShown, "no ranking window"));
    ASSERT_TRUE(program.WaitFor([&] { return !Received(program, 4386).empty(); }, kInputStepBound)) << program.Output();
    EXPECT_EQ(Received(program, 4386)[0].Int(0), 101);  // the kit's first sort task
    EXPECT_TRUE(program.WaitFor([&] { return shoptest::LightLetters(program, Rect(sort, rewardAt, 60)) >= 10; },
                                kInputStepBound))
        << "no ranked player\n"
        << program.Output();
    shoptest::SaveShot(program, "ranking");
    const size_t ends = Received(program, 4273).size();
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(sort, rewardAt, 2), kCancel, [&] { return !rewardShown(); }, "the close button left the ranking"));
    // The talk's end reaches the server a moment after the window goes.
    EXPECT_TRUE(program.WaitFor([&] { return Received(program, 4273).size() > ends; }, kInputStepBound))
        << "closing the ranking ended no talk\n"
        << program.Output();
    ASSERT_TRUE(shoptest::Say(program, "tasks") && program.WaitFor(rewardShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !rewardShown(); }, kInputStepBound)) << "Esc left the tasks\n"
                                                                                  << program.Output();

    // The ranking awards: two rows, taken all at once after the question; the server's next list
    // holds none.
    const std::string awards = "PaiHangRenWuLingQuDlg";
    const POINT awardsAt = Centred(awards);
    const auto awardsShown = [&] { return Shows(program, At(awards, awardsAt, 13), kCancel); };
    ASSERT_TRUE(shoptest::Say(program, "awards")) << program.Output();
    ASSERT_TRUE(program.WaitFor(
        [&] { return awardsShown() && shoptest::LightLetters(program, Rect(awards, awardsAt, 35)) >= 10; },
        kInputStepBound))
        << "no awards\n"
        << program.Output();
    ASSERT_TRUE(program.ClickFace(At(awards, awardsAt, 23), kOk) && program.Park()) << program.Output();
    ASSERT_TRUE(shoptest::AnswerBox(program, RECT{200, 150, 600, 320})) << "no question\n" << program.Output();
    ASSERT_TRUE(program.WaitFor([&] { return Received(program, 4363).size() == 2; }, kInputStepBound))
        << program.Output();
    EXPECT_EQ(Received(program, 4363)[0].p1, 1);
    EXPECT_TRUE(program.WaitFor([&] { return shoptest::LightLetters(program, Rect(awards, awardsAt, 34)) == 0; },
                                kInputStepBound))
        << "the awards stay\n"
        << program.Output();
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(awards, awardsAt, 13), kCancel, [&] { return !awardsShown(); },
        "the close button left the awards"));
    ASSERT_TRUE(shoptest::Say(program, "awards") && program.WaitFor(awardsShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !awardsShown(); }, kInputStepBound)) << "Esc left the awards\n"
                                                                                  << program.Output();

    // A public message: its green line over its bar at the top.
    ASSERT_TRUE(shoptest::Say(program, "news")) << program.Output();
    EXPECT_TRUE(program.WaitFor(
        [&] {
            return shoptest::Count(program.Shot(), RECT{200, 44, 600, 80}, 0xFF4EEE94u, false, 40) >= 20;
        },
        kInputStepBound))
        << "no public message\n"
        << program.Output();
    shoptest::SaveShot(program, "news");

    // The ranking board: its text; an answer goes to the server and closes it; Esc closes it too.
    const std::string rankBoard = "NUI_HuangBang";
    const POINT rankAt = Centred(rankBoard);
    const RECT rankText = Rect(rankBoard, rankAt, 5);
    const auto rankShown = [&] { return Shows(program, POINT{rankAt.x + 6, rankAt.y + 6}, datakit::kClientTabFace); };
    ASSERT_TRUE(shoptest::Say(program, "ranks")) << program.Output();
    ASSERT_TRUE(program.WaitFor(
        [&] { return rankShown() && shoptest::Letters(program, rankText, datakit::kClientTabFace) >= 20; },
        kInputStepBound))
        << "no ranking board\n"
        << program.Output();
    shoptest::SaveShot(program, "rankboard");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, POINT{rankAt.x + 96, rankAt.y + 369}, kFace, [&] { return !rankShown(); },
        "the answer left the ranking board"));
    ASSERT_TRUE(program.WaitFor([&] { return !Received(program, 4277).empty(); }, kInputStepBound))
        << "the answer was not sent\n"
        << program.Output();
    EXPECT_EQ(Received(program, 4277).back().Int(0), static_cast<int32_t>(kvtest::kPeerRankBoardLook));
    // Look shows the event ranking with the server's event and its hunters' names; its X closes it.
    const std::string events = "HuoDongDlg";
    const POINT eventsAt = Centred(events);
    const auto eventsShown = [&] { return Shows(program, At(events, eventsAt, 4), kCancel); };
    EXPECT_TRUE(program.WaitFor(
        [&] { return eventsShown() && shoptest::LightLetters(program, Rect(events, eventsAt, 35)) >= 10; },
        kInputStepBound))
        << "Look showed no ranking\n"
        << program.Output();
    shoptest::SaveShot(program, "events");
    ASSERT_FALSE(Received(program, 4386).empty());
    EXPECT_EQ(Received(program, 4386).back().p1, 1);
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(events, eventsAt, 4), kCancel, [&] { return !eventsShown(); }, "the ranking stays"));
    ASSERT_TRUE(shoptest::Say(program, "ranks") && program.WaitFor(rankShown, kInputStepBound)) << program.Output();
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !rankShown(); }, kInputStepBound)) << "Esc left the ranking board\n"
                                                                                << program.Output();

    // The rune pages: the inlay page with its slots; the upgrade tab shows the upgrade page in its
    // place with the limit the server gave; the close button closes them, RUNES shows the page
    // last shown and hides it again, and Esc closes it.
    const std::string inlay = "NUI_FUWENXIANGQIAN", upgrade = "NUI_FUWENSHENGJI";
    const POINT runesAt = Centred(inlay);
    const auto inlayShown = [&]
    { return Shows(program, At(inlay, runesAt, 0), kCancel) && Shows(program, At(inlay, runesAt, 16), 0xFF405060u); };
    const auto upgradeShown = [&]
    { return Shows(program, At(upgrade, runesAt, 0), kCancel) && Shows(program, At(upgrade, runesAt, 25), kOk); };
    const auto runesShut = [&] { return !Shows(program, At(inlay, runesAt, 0), kCancel); };
    const POINT runesButton = shoptest::CommandBarButton(15);
    ASSERT_NO_FATAL_FAILURE(Press(program, runesButton, kFace, inlayShown, "RUNES showed no inlay page"));
    shoptest::SaveShot(program, "runes");
    ASSERT_NO_FATAL_FAILURE(PressBar(program, At(inlay, runesAt, 13), upgradeShown, "no upgrade page"));
    EXPECT_TRUE(program.WaitFor([&] { return shoptest::LightLetters(program, Rect(upgrade, runesAt, 18)) >= 10; },
                                kInputStepBound))
        << "no upgrade limit\n"
        << program.Output();
    ASSERT_NO_FATAL_FAILURE(Press(program, At(upgrade, runesAt, 0), kCancel, runesShut, "the runes stay"));
    ASSERT_NO_FATAL_FAILURE(Press(program, runesButton, kFace, upgradeShown, "RUNES showed no page again"));
    ASSERT_NO_FATAL_FAILURE(Press(program, runesButton, kFace, runesShut, "RUNES left the runes"));
    ASSERT_NO_FATAL_FAILURE(Press(program, runesButton, kFace, upgradeShown, "RUNES showed no page a third time"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor(runesShut, kInputStepBound)) << "Esc left the runes\n" << program.Output();

    // The star-soul plate and star divination over it.
    const std::string plate = "StarPlateDlg", look = "LookStarDlg";
    const POINT plateAt{(clienttest::kInputWindowW - clienttest::KitSize(plate).x) / 2,
                        (clienttest::kInputWindowH - clienttest::KitSize(plate).y) / 2 - 20},
        lookAt = shoptest::TopRight(look);
    const auto plateShown = [&] { return Shows(program, At(plate, plateAt, 25), kFace); };
    const auto lookShown = [&] { return Shows(program, At(look, lookAt, 42), kCancel); };
    const POINT starsButton = shoptest::CommandBarButton(19);
    ASSERT_NO_FATAL_FAILURE(Press(program, starsButton, kFace, plateShown, "STARS showed no star plate"));
    shoptest::SaveShot(program, "plate");
    ASSERT_NO_FATAL_FAILURE(Press(program, At(plate, plateAt, 114), kFace, lookShown, "no star divination"));
    shoptest::SaveShot(program, "look");
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(look, lookAt, 42), kCancel, [&] { return !lookShown(); }, "the close button left star divination"));
    ASSERT_NO_FATAL_FAILURE(Press(
        program, At(plate, plateAt, 106), kCancel, [&] { return !plateShown(); }, "the close button left the plate"));
    ASSERT_NO_FATAL_FAILURE(Press(program, starsButton, kFace, plateShown, "STARS showed no plate again"));
    ASSERT_NO_FATAL_FAILURE(Press(
        program, starsButton, kFace, [&] { return !plateShown(); }, "STARS left it"));
    ASSERT_NO_FATAL_FAILURE(Press(program, starsButton, kFace, plateShown, "STARS showed no plate a third time"));
    ASSERT_NO_FATAL_FAILURE(Press(program, At(plate, plateAt, 114), kFace, lookShown, "no star divination again"));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitFor([&] { return !plateShown() && !lookShown(); }, kInputStepBound))
        << "Esc left the star windows\n"
        << program.Output();
    // The other windows and keys work on: B shows the bag.
    ASSERT_TRUE(program.Key("b"));
    EXPECT_TRUE(program.WaitFor([&] { return program.BagShown(); }, kInputStepBound)) << program.Output();
}
}  // namespace
