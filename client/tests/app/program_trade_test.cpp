// The program driven as a person drives it (client/tests/support/program_session.h), through
// the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows: each opened the way a person
// opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/tests/support/equip_windows.h"
#include "client/tests/support/program_session.h"
#include "client/tests/support/screen_words.h"
#include "client/tests/support/trade_windows.h"
#include "testing/game_server_other_player.h"
#include "testing/game_server_trade.h"

namespace
{
// Names of the session's support, declared one by one: the tests share unity batches.
using clienttest::BagCellAt;
using clienttest::GridCell;
using clienttest::kBagBeside;
using clienttest::kBagBesideTrade;
using clienttest::kDepotAt;
using clienttest::kInputStepBound;
using clienttest::KitSize;
using clienttest::kShopAt;
using clienttest::kSmithAt;
using clienttest::kStallAt;
using clienttest::kStallMinAt;
using clienttest::kTalkAt;
using clienttest::kTradeAt;
using clienttest::PackFirstParams;
using clienttest::ProgramSession;
using clienttest::SXInputRun;
using clienttest::TradeControl;
using clienttest::TradeFace;

constexpr uint32_t kTradeCancel = datakit::kClientCancelFace;
constexpr uint32_t kTradeOk = datakit::kClientOkFace;
constexpr uint32_t kTradeFace = datakit::kClientButtonFace;

// A run in a mouse-button mode (1 unless named: a right click uses an item), in the world beside the grocer.
class TradeRun
{
public:
    explicit TradeRun(int mouseButtonMode = 1) : m_nMode(mouseButtonMode)
    {
        SXInputRun run;
        run.mouseButtonMode = mouseButtonMode;
        m_Program = std::make_unique<ProgramSession>(run);
    }
    // A failing test leaves the last picture in the folder KV_TEST_SHOTS names, when it names one.
    ~TradeRun()
    {
        const char* folder = std::getenv("KV_TEST_SHOTS");
        if (folder && *folder && testing::Test::HasFailure())
            clienttest::SaveShotPpm(
                P().Shot(),
                std::string(folder) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm");
    }
    ProgramSession& P() { return *m_Program; }
    bool Enter()
    {
        POINT monster{-1, -1};
        return P().Ready() && P().EnterBesideTheMonster(&monster) &&
               P().WaitFor([&] { return clienttest::GrocerFigure(P().Shot()).x >= 0; }, kInputStepBound);
    }
    bool Wait(const std::function<bool()>& done) { return P().WaitFor(done, kInputStepBound); }
    // A button's face, or its face under the mouse.
    bool FaceShown(POINT p, uint32_t face)
    {
        const uint32_t pixel = P().Pixel(p);
        return kvtest::ColorNear(pixel, face, 3) || kvtest::ColorNear(pixel, datakit::KitFaceShade(face, 40), 3);
    }
    // A click on a control of the interface (it takes each mouse message at once).
    bool ClickAt(POINT p, int button = 1)
    {
        return P().MoveTo(POINT{p.x + 1, p.y}) && P().MoveTo(p) && P().Click(button);
    }
    // An item's action (use, store in the open depot, offer in the open trade): a right click in mouse mode 1, a
    // double click in mode 0.
    bool ItemAction(POINT p)
    {
        if (m_nMode == 1) return ClickAt(p, 3);
        return P().MoveTo(POINT{p.x + 1, p.y}) && P().MoveTo(p) && P().Click(1, 2);
    }
    // A unit of the world is picked once a frame: the click is given again until it shows its
    // window.
    bool ClickUnitUntil(const std::function<POINT()>& figure, const std::function<bool()>& shown, int button = 1)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const POINT f = figure();
            if (f.x < 0) continue;
            if (!P().HoverAt(f, [] { return true; }) || !P().MoveTo(POINT{f.x + 1, f.y}) || !P().MoveTo(f) ||
                !P().Click(button))
                return false;
            if (P().WaitFor(shown, std::chrono::seconds(20))) return true;
        }
        return false;
    }

    // The grocer's talk: its BYE button.
    bool TalkShown() { return FaceShown(TradeFace("NpcChatDlg", 1, kTalkAt), kTradeCancel); }
    bool TalkToTheGrocer()
    {
        return ClickUnitUntil([&] { return clienttest::GrocerFigure(P().Shot()); }, [&] { return TalkShown(); });
    }
    // Option `line` of the talk: its lines lie 20 rows apart from the list's top.
    bool ChooseOption(int line)
    {
        const datakit::SKitPlace list = clienttest::KitPlace("NpcChatDlg", 16);
        return ClickAt(POINT{kTalkAt.x + list.x + 60, kTalkAt.y + list.y + 12 + 20 * line});
    }
    // A window with a close button "X" at control `id`, shown where the program places it.
    bool CloseShown(const std::string& layout, int id, POINT at)
    {
        return FaceShown(TradeFace(layout, id, at), kTradeCancel);
    }
    bool BagShownAt(POINT bag) { return CloseShown("NUI_ITEM", 6, bag); }
    // Writing in control `id` of a window at `at`: pixels unlike the control's corner.
    bool InkIn(const std::string& layout, int id, POINT at)
    {
        const datakit::SKitPlace c = clienttest::KitPlace(layout, id);
        const kvtest::XwdImage shot = Shot();
        const uint32_t ground = clienttest::PixelAt(shot, POINT{at.x + c.x + 1, at.y + c.y + 1});
        int ink = 0;
        for (LONG y = at.y + c.y; y < at.y + c.y + c.h; ++y)
            for (LONG x = at.x + c.x; x < at.x + c.x + c.w; ++x)
                if (!kvtest::ColorNear(clienttest::PixelAt(shot, POINT{x, y}), ground, 40)) ++ink;
        return ink >= 20;
    }
    // Whether `words` show in control `id` of a window at `at`.
    bool WordsIn(const std::string& layout, int id, POINT at, const std::u16string& words)
    {
        const datakit::SKitPlace c = clienttest::KitPlace(layout, id);
        return clienttest::WordsIn(Shot(), RECT{at.x + c.x, at.y + c.y, at.x + c.x + c.w, at.y + c.y + c.h}, words);
    }
    kvtest::XwdImage Shot() { return P().Shot(); }
    std::string Output() { return P().Output(); }

private:
    int m_nMode;
    std::unique_ptr<ProgramSession> m_Program;
};

constexpr int kGoodsPotion = 0, kGoodsSword = 1;
}  // namespace

// The grocer stands behind the monster. A click on it opens its talk with the server's options;
// BYE ends the talk (4273) and Esc does too. Its shop opens with the bag beside it: the potion
// bought by the number (the number input, three of them) comes into the bag for 30 of the
// player's money, the number input's Cancel buys nothing; in the sell mode a click on the sword
// sells it. The bought potion dragged onto the quick bar's first slot stays there and its key
// (1) uses it. The shop's X ends the trade and the server closes it; the blacksmith's shop opens
// from the talk too and its X closes it.
TEST(ProgramTradeTest, TalksToTheGrocerAndTradesInItsShops)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();

    // The talk: BYE, then Esc, end it.
    ASSERT_TRUE(run.TalkToTheGrocer()) << "a click on the grocer opened no talk\n" << run.Output();
    EXPECT_EQ(run.P().Packs(18107).size(), 1u);
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NpcChatDlg", 1, kTalkAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !run.TalkShown() && run.P().Packs(4273).size() == 1; }))
        << "BYE did not end the talk\n"
        << run.Output();
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.P().Park() && run.P().Key("Escape"));
    EXPECT_TRUE(run.Wait([&] { return !run.TalkShown() && run.P().Packs(4273).size() == 2; }))
        << "Esc did not end the talk\n"
        << run.Output();

    // The shop, the bag beside it.
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(0));
    const auto shopShown = [&] { return run.CloseShown("NpcTradeDlg", 0, kShopAt); };
    ASSERT_TRUE(run.Wait([&] { return shopShown() && run.BagShownAt(kBagBeside) && !run.TalkShown(); }))
        << "the shop option opened no shop\n"
        << run.Output();
    const POINT potionGoods = GridCell("NpcTradeDlg", 15, kShopAt, kGoodsPotion, 0);
    EXPECT_TRUE(clienttest::PotionAt(run.Shot(), potionGoods)) << run.Output();
    EXPECT_TRUE(clienttest::SwordAt(run.Shot(), GridCell("NpcTradeDlg", 15, kShopAt, kGoodsSword, 0)));

    // A click on the potion asks how many: Cancel buys none; 5 taken back with BackSpace, 3 and
    // Enter buy three after the question.
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.ClickAt(potionGoods));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << "no number input\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NumInputDlg", 1), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    EXPECT_TRUE(shopShown()) << "Cancel in the number input closed the shop\n" << run.Output();
    ASSERT_TRUE(run.ClickAt(potionGoods));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(run.P().Type("5") && run.P().Key("BackSpace") && run.P().Type("3") && run.P().Key("Return"));
    POINT ask{-1, -1};
    // The question's OK, once the number input (whose OK would be found too) has gone.
    ASSERT_TRUE(
        run.Wait([&] { return !run.FaceShown(inputOk, kTradeOk) && (ask = run.P().FaceMiddle(kTradeOk)).x >= 0; }))
        << "no question\n"
        << run.Output();
    EXPECT_TRUE(run.P().Packs(4276).empty());
    ASSERT_TRUE(run.P().ClickFace(ask, kTradeOk));
    const POINT boughtCell = BagCellAt(kBagBeside, 2, 0);
    EXPECT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), boughtCell); }))
        << "the bought potion is not in the bag\n"
        << run.Output();
    ASSERT_EQ(PackFirstParams(run.P(), 4276), std::vector<uint16_t>{2}) << run.Output();
    EXPECT_EQ(run.P().Packs(4276)[0][8], 3);  // three of them

    // The sell mode, and a click on the sword sells it.
    ASSERT_TRUE(run.ClickAt(TradeControl("NpcTradeDlg", 30, kShopAt)));
    const POINT swordCell = BagCellAt(kBagBeside, 0, 0);
    ASSERT_TRUE(run.Wait([&] { return run.ClickAt(swordCell) && !clienttest::SwordAt(run.Shot(), swordCell); }))
        << "the sword was not sold\n"
        << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4276), (std::vector<uint16_t>{2, 0})) << run.Output();

    // X ends the trade; the server closes the shop, the bag stays.
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NpcTradeDlg", 0, kShopAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !shopShown() && run.P().Packs(4275).size() == 1; }))
        << "X did not close the shop\n"
        << run.Output();
    EXPECT_TRUE(run.BagShownAt(kBagBeside));

    // The potion onto the quick bar's first slot: it stays there, the bag's stack back in its
    // cell, and the slot's key uses it.
    ASSERT_TRUE(run.ClickAt(boughtCell));
    ASSERT_TRUE(run.Wait([&] { return !clienttest::PotionAt(run.Shot(), boughtCell); })) << run.Output();
    const POINT slot = TradeControl("NUI_QUICKBAR", 14,
                                    POINT{(clienttest::kInputWindowW - clienttest::KitSize("NUI_QUICKBAR").x) / 2,
                                          clienttest::kInputWindowH + 1 - clienttest::KitSize("NUI_QUICKBAR").y});
    ASSERT_TRUE(run.ClickAt(slot));
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::PotionAt(shot, slot) && clienttest::PotionAt(shot, boughtCell);
        }))
        << "the potion did not stay on the quick bar\n"
        << run.Output();
    ASSERT_TRUE(run.P().Park() && run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return !run.BagShownAt(kBagBeside); })) << run.Output();
    ASSERT_TRUE(run.P().Key("1"));
    EXPECT_TRUE(run.Wait([&] { return PackFirstParams(run.P(), 4218) == std::vector<uint16_t>{1}; }))
        << "the slot's key used nothing\n"
        << run.Output();
    EXPECT_TRUE(clienttest::PotionAt(run.Shot(), slot));

    // The blacksmith's shop, and its X.
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(4));
    ASSERT_TRUE(run.Wait([&] { return run.CloseShown("NpcTradeDlgBlacksmith", 0, kSmithAt); })) << "no blacksmith\n"
                                                                                                << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NpcTradeDlgBlacksmith", 0, kSmithAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !run.CloseShown("NpcTradeDlgBlacksmith", 0, kSmithAt); })) << run.Output();
    // The bag the blacksmith opened stays; B hides it and shows it again.
    ASSERT_TRUE(run.P().Key("b"));
    EXPECT_TRUE(run.Wait([&] { return !run.BagShownAt(kBagBeside); })) << run.Output();
    ASSERT_TRUE(run.P().Key("b"));
    EXPECT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside); })) << run.Output();
}

// The grocer's talk opens the depot with the bag beside it: the server's five potions lie in its
// first cell. A right click on the cape stores it in the depot's next cell; the potions taken up
// go back into the bag; TAKE OUT asks how much money and sends what is typed (a digit taken back
// with BackSpace). PIN opens the PIN setting: a new PIN typed twice is applied (4264) and a box
// says it is set; a change with a wrong current PIN is refused in a box's words; its X closes it; the depot's X closes
// the depot (the five pages' 4215). From then on the depot asks for the PIN first, its box taking the keyboard: a wrong
// PIN is asked for again in words, the right one opens it, and Esc closes it.
TEST(ProgramTradeTest, KeepsItemsAndMoneyInTheDepotBehindAPin)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(1));
    const auto depotShown = [&] { return run.CloseShown("DepotDlg", 0, kDepotAt); };
    const auto depotCell = [](int column) { return GridCell("DepotDlg", 5, kDepotAt, column, 0); };
    ASSERT_TRUE(run.Wait([&] { return depotShown() && run.BagShownAt(kBagBeside); }))
        << "the depot option opened no depot\n"
        << run.Output();
    EXPECT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), depotCell(0)); })) << run.Output();

    // The cape into the depot, the potions into the bag.
    const POINT capeCell = BagCellAt(kBagBeside, 1, 0);
    ASSERT_TRUE(clienttest::CapeAt(run.Shot(), capeCell)) << run.Output();
    ASSERT_TRUE(run.ClickAt(capeCell, 3));
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::CapeAt(shot, depotCell(1)) && !clienttest::CapeAt(shot, capeCell);
        }))
        << "a right click did not store the cape\n"
        << run.Output();
    const POINT bagFree = BagCellAt(kBagBeside, 3, 0);
    ASSERT_TRUE(run.ClickAt(depotCell(0)));
    ASSERT_TRUE(run.Wait([&] { return !clienttest::PotionAt(run.Shot(), depotCell(0)); })) << run.Output();
    // One click puts them down (a second would take them up again); the mouse leaves the cell,
    // so that only potions put down are seen there.
    ASSERT_TRUE(run.ClickAt(bagFree) && run.P().Park());
    ASSERT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), bagFree); }))
        << "the potions did not go into the bag\n"
        << run.Output();

    // Money out of the depot.
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 8, kDepotAt), kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(run.P().Type("7") && run.P().Key("BackSpace") && run.P().Type("50") && run.P().Key("Return"));
    ASSERT_TRUE(run.Wait([&] { return PackFirstParams(run.P(), 4261) == std::vector<uint16_t>{1}; })) << run.Output();
    const std::vector<uint8_t> out = run.P().Packs(4261)[0];
    ASSERT_GE(out.size(), 14u);
    EXPECT_EQ(out[10] | out[11] << 8, 50);

    // A PIN set.
    const auto pinSettingShown = [&] { return run.FaceShown(TradeFace("DepotSettingPWDDlg", 0), kTradeCancel); };
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 16, kDepotAt), kTradeFace));
    ASSERT_TRUE(run.Wait(pinSettingShown)) << "PIN opened no setting\n" << run.Output();
    ASSERT_TRUE(run.ClickAt(TradeControl("DepotSettingPWDDlg", 37)));
    for (const int box : {22, 27})
    {
        ASSERT_TRUE(run.ClickAt(TradeControl("DepotSettingPWDDlg", box)));
        ASSERT_TRUE(run.P().Type("2468"));
    }
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotSettingPWDDlg", 38), kTradeOk));
    ASSERT_TRUE(run.Wait([&] { return run.P().Packs(4264).size() == 1 && !pinSettingShown(); })) << run.Output();
    EXPECT_EQ(run.P().Packs(4264)[0][10] & 1, 1);  // a new PIN
    // The server's answer is said in a box (its first line read), whose OK closes it.
    const RECT boxBand{100, 150, clienttest::kInputWindowW - 100, 450};
    const auto answered = [&](const std::u16string& words, const char* what)
    {
        POINT ok{-1, -1};
        if (!run.Wait([&] { return clienttest::WordsIn(run.Shot(), boxBand, words); }) ||
            !run.Wait([&] { return (ok = run.P().FaceMiddle(kTradeOk)).x >= 0; }))
        {
            ADD_FAILURE() << what << "\n" << run.Output();
            return false;
        }
        return run.P().ClickFace(ok, kTradeOk) && run.P().Park() &&
               run.Wait([&] { return run.P().FaceMiddle(kTradeOk).x < 0; });
    };
    ASSERT_TRUE(answered(u"The depot's PIN and", "the PIN set was not said"));
    // A change with a wrong current PIN is refused in words and keeps the PIN.
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 16, kDepotAt), kTradeFace));
    ASSERT_TRUE(run.Wait(pinSettingShown)) << run.Output();
    ASSERT_TRUE(run.ClickAt(TradeControl("DepotSettingPWDDlg", 37)));
    for (const auto& [box, pin] : {std::pair{18, "1357"}, std::pair{22, "1111"}, std::pair{27, "1111"}})
    {
        ASSERT_TRUE(run.ClickAt(TradeControl("DepotSettingPWDDlg", box)));
        ASSERT_TRUE(run.P().Type(pin));
    }
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotSettingPWDDlg", 38), kTradeOk));
    ASSERT_TRUE(run.Wait([&] { return run.P().Packs(4264).size() == 2 && !pinSettingShown(); })) << run.Output();
    EXPECT_EQ(run.P().Packs(4264)[1][10] & 3, 3);  // a new PIN and the current one
    ASSERT_TRUE(answered(u"The current PIN is", "the refused change was not said"));
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 16, kDepotAt), kTradeFace));
    ASSERT_TRUE(run.Wait(pinSettingShown)) << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotSettingPWDDlg", 0), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !pinSettingShown(); })) << "X left the PIN setting\n" << run.Output();

    // X closes the depot.
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 0, kDepotAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !depotShown() && PackFirstParams(run.P(), 4215).size() == 5; })) << run.Output();

    // Now the PIN first.
    const auto pinShown = [&] { return run.FaceShown(TradeFace("CheckUserPasswordDlg", 13), kTradeOk); };
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(1));
    ASSERT_TRUE(run.Wait(pinShown)) << "the depot asked for no PIN\n" << run.Output();
    EXPECT_FALSE(depotShown());
    // The PIN box has the keyboard: a wrong PIN typed goes out and is asked for again, the
    // prompt's words (which grow longer) saying so; the right one opens the depot.
    const size_t pinsBefore = run.P().Packs(4215).size();
    const POINT pinAt{(clienttest::kInputWindowW - KitSize("CheckUserPasswordDlg").x) / 2,
                      (clienttest::kInputWindowH - KitSize("CheckUserPasswordDlg").y) / 2};
    const auto promptWidth = [&]
    { return clienttest::InkColumns(run.Shot(), "CheckUserPasswordDlg", 12, pinAt).size(); };
    const size_t promptWords = promptWidth();
    ASSERT_TRUE(run.P().Park() && run.P().Type("1111"));
    ASSERT_TRUE(run.P().ClickFace(TradeFace("CheckUserPasswordDlg", 13), kTradeOk));
    ASSERT_TRUE(run.Wait(
        [&] { return run.P().Packs(4215).size() > pinsBefore && pinShown() && promptWidth() > promptWords + 20; }))
        << "a wrong PIN was not asked for again in words\n"
        << run.Output();
    EXPECT_FALSE(depotShown());
    ASSERT_TRUE(run.P().Park() && run.P().Type("2468"));
    ASSERT_TRUE(run.P().ClickFace(TradeFace("CheckUserPasswordDlg", 13), kTradeOk));
    ASSERT_TRUE(run.Wait([&] { return depotShown() && !pinShown(); })) << "the PIN opened no depot\n" << run.Output();
    EXPECT_TRUE(run.Wait([&] { return clienttest::CapeAt(run.Shot(), depotCell(1)); })) << run.Output();
    ASSERT_TRUE(run.P().Park() && run.P().Key("Escape"));
    EXPECT_TRUE(run.Wait([&] { return !depotShown(); })) << "Esc left the depot\n" << run.Output();
}

// The command bar's TRADE and a click on Rowan ask him to trade: the server answers, the trade
// window opens with the bag beside it and Rowan's two potions in his offer. A right click offers
// the cape; MONEY offers 100 through the number input; LOCK, Rowan's lock and CONFIRM make the
// exchange: the window closes and the potions lie in the bag where the cape lay. A second trade's
// X cancels it (4235 code 8) and the server closes the window; the bag's B still works.
TEST(ProgramTradeTest, TradesWithRowan)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    const auto tradeShown = [&] { return run.CloseShown("PlayerTradeDlg", 0, kTradeAt); };
    const auto askRowan = [&]
    {
        return run.P().Park() && run.P().ClickFace(clienttest::CommandBarFace(2), kTradeFace) &&
               run.ClickUnitUntil([&] { return clienttest::RowanFigure(run.Shot()); }, tradeShown);
    };
    ASSERT_TRUE(askRowan()) << "no trade with Rowan\n" << run.Output();
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBesideTrade); })) << run.Output();
    const POINT rowansOffer = GridCell("PlayerTradeDlg", 5, kTradeAt, 0, 0);
    EXPECT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), rowansOffer); }))
        << "Rowan's potions are not in his offer\n"
        << run.Output();
    {
        // The two sides' global ids: the player's 200 and Rowan's 250, three digits each (not the
        // ten of an id nobody gave) whose first and last agree and whose middle ones differ.
        const kvtest::XwdImage shot = run.Shot();
        const std::vector<std::string> mine = clienttest::InkColumns(shot, "PlayerTradeDlg", 52, kTradeAt),
                                       his = clienttest::InkColumns(shot, "PlayerTradeDlg", 54, kTradeAt);
        ASSERT_GE(mine.size(), 12u) << run.Output();
        EXPECT_LE(mine.size(), 40u) << "the player's id is not of three digits";
        ASSERT_EQ(his.size(), mine.size()) << "Rowan's id is not of three digits";
        const size_t digit = mine.size() / 3;
        EXPECT_TRUE(std::equal(mine.begin(), mine.begin() + digit - 1, his.begin()));
        EXPECT_TRUE(std::equal(mine.end() - digit + 1, mine.end(), his.end() - digit + 1));
        EXPECT_FALSE(std::equal(mine.begin() + digit, mine.end() - digit, his.begin() + digit))
            << "both ids are the same";
    }

    // The cape and 100 money offered.
    const POINT capeCell = BagCellAt(kBagBesideTrade, 1, 0);
    const POINT myOffer = GridCell("PlayerTradeDlg", 4, kTradeAt, 0, 0);
    ASSERT_TRUE(run.ClickAt(capeCell, 3));
    ASSERT_TRUE(run.Wait([&] { return clienttest::CapeAt(run.Shot(), myOffer); })) << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4235), (std::vector<uint16_t>{0, 10}));
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.P().ClickFace(TradeFace("PlayerTradeDlg", 44, kTradeAt), kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(run.P().Key("BackSpace") && run.P().Type("100") && run.P().Key("Return"));
    ASSERT_TRUE(run.Wait([&] { return PackFirstParams(run.P(), 4235).size() == 3; })) << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4235)[2], 12);

    // Lock, Rowan locks, confirm: the exchange.
    const POINT confirm = TradeFace("PlayerTradeDlg", 46, kTradeAt);
    ASSERT_TRUE(run.P().ClickFace(TradeFace("PlayerTradeDlg", 67, kTradeAt), kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(confirm, kTradeOk); })) << "no confirm after the locks\n"
                                                                            << run.Output();
    ASSERT_TRUE(run.P().ClickFace(confirm, kTradeOk));
    EXPECT_TRUE(run.Wait([&] { return !tradeShown(); })) << "the trade did not end\n" << run.Output();
    EXPECT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), capeCell); }))
        << "the potions are not in the bag\n"
        << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4235), (std::vector<uint16_t>{0, 10, 12, 4, 6}));

    // A second trade, cancelled with X.
    ASSERT_TRUE(askRowan()) << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("PlayerTradeDlg", 0, kTradeAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !tradeShown(); })) << "X did not cancel the trade\n" << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4235).back(), 8);
    ASSERT_TRUE(run.P().Key("b"));
    EXPECT_TRUE(run.Wait([&] { return !run.BagShownAt(kBagBesideTrade); })) << run.Output();
}

// A click on Rowan, who keeps a stall, opens it: his sword and potions with their prices. A
// click on the sword asks how to pay (the stall's price input) and OK buys it: it leaves the
// stall, and after CLOSE closes the stall, the bag shows it. The grocer's talk lists the stalls
// with Rowan's (Esc closes the list, 4304) and sets up a stall of the player's own: the cape put into it asks
// its price, a name typed and SELL make it sell; HIDE shows the small stall button, which brings
// the stall back, and CLOSE (with its question) ends it.
TEST(ProgramTradeTest, BuysFromRowansStallAndKeepsOne)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    const auto stallShown = [&] { return run.CloseShown("StallPlayerBuyDlg", 0, kStallAt); };
    ASSERT_TRUE(run.ClickUnitUntil([&] { return clienttest::RowanFigure(run.Shot()); }, stallShown))
        << "a click on Rowan opened no stall\n"
        << run.Output();
    const POINT swordGoods = GridCell("StallPlayerBuyDlg", 12, kStallAt, 0, 0);
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::SwordAt(shot, swordGoods) &&
                   clienttest::PotionAt(shot, GridCell("StallPlayerBuyDlg", 12, kStallAt, 1, 0));
        }))
        << "Rowan's goods are not shown\n"
        << run.Output();

    const POINT payOk = TradeFace("StallSellInput", 28);
    ASSERT_TRUE(run.ClickAt(swordGoods));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(payOk, kTradeOk); })) << "no price input\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(payOk, kTradeOk));
    EXPECT_TRUE(run.Wait([&] { return !clienttest::SwordAt(run.Shot(), swordGoods); })) << "the sword was not bought\n"
                                                                                        << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4266), std::vector<uint16_t>{0});  // paid in money
    // The bag the stall opened beside it holds the bought sword; B hides it and shows it again meanwhile.
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside); })) << "no bag beside the stall\n" << run.Output();
    EXPECT_TRUE(run.Wait([&] { return clienttest::SwordAt(run.Shot(), BagCellAt(kBagBeside, 2, 0)); }))
        << "the bought sword is not in the bag\n"
        << run.Output();
    ASSERT_TRUE(run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return !run.BagShownAt(kBagBeside); })) << "B left the bag beside the stall\n"
                                                                       << run.Output();
    ASSERT_TRUE(run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside); })) << "B showed no bag beside the stall\n"
                                                                      << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("StallPlayerBuyDlg", 39, kStallAt), kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return !stallShown(); })) << "CLOSE did not close the stall\n" << run.Output();
    // The bag stays where the stall had it; B hides it.
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside); })) << run.Output();
    ASSERT_TRUE(run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return !run.BagShownAt(kBagBeside); })) << run.Output();

    // The stall list.
    const auto listShown = [&] { return run.CloseShown("StallInfoDlg", 0, kStallAt); };
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(2));
    ASSERT_TRUE(run.Wait(listShown)) << "no stall list\n" << run.Output();
    // Its first row: the number, the stall's name and its owner, Rowan.
    const std::pair<int, std::u16string> firstRow[] = {
        {74, u"1"}, {75, kvtest::kPeerRowanStallName}, {76, kvtest::kPeerOtherName}};
    for (const auto& [label, words] : firstRow)
        EXPECT_TRUE(run.Wait([&] { return run.WordsIn("StallInfoDlg", label, kStallAt, words); }))
            << "the stall list's first row does not show label " << label << "'s words\n"
            << run.Output();
    EXPECT_FALSE(run.InkIn("StallInfoDlg", 79, kStallAt)) << "the stall list shows a second stall";
    ASSERT_TRUE(run.P().Park() && run.P().Key("Escape"));
    EXPECT_TRUE(run.Wait([&] { return !listShown() && !run.P().Packs(4304).empty(); })) << run.Output();

    // A stall of the player's own.
    const auto ownShown = [&] { return run.FaceShown(TradeFace("StallPrepareDlg", 44, kStallAt), kTradeFace); };
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(3));
    ASSERT_TRUE(run.Wait([&] { return ownShown() && run.BagShownAt(kBagBeside); })) << "no stall set up\n"
                                                                                    << run.Output();
    const POINT capeCell = BagCellAt(kBagBeside, 1, 0);
    const POINT stallCell = GridCell("StallPrepareDlg", 1, kStallAt, 0, 0);
    ASSERT_TRUE(run.ClickAt(capeCell));
    ASSERT_TRUE(run.Wait([&] { return !clienttest::CapeAt(run.Shot(), capeCell); })) << run.Output();
    ASSERT_TRUE(run.ClickAt(stallCell));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(payOk, kTradeOk); })) << "no price asked\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(payOk, kTradeOk));
    EXPECT_TRUE(run.Wait([&] { return clienttest::CapeAt(run.Shot(), stallCell); })) << run.Output();
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 33, kStallAt)));
    ASSERT_TRUE(run.P().Type("Peer stall"));
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 42, kStallAt)));
    EXPECT_TRUE(run.Wait([&] { return run.P().Packs(4265).size() == 2; })) << "SELL sent no stall\n" << run.Output();

    // HIDE, the small stall button, back.
    const POINT restore = TradeFace("StallMinDlg", 0, kStallMinAt);
    ASSERT_TRUE(run.P().ClickFace(TradeFace("StallPrepareDlg", 44, kStallAt), kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return !ownShown() && run.FaceShown(restore, kTradeFace); })) << run.Output();
    ASSERT_TRUE(run.P().ClickFace(restore, kTradeFace));
    ASSERT_TRUE(run.Wait([&] { return ownShown() && !run.FaceShown(restore, kTradeFace); })) << run.Output();

    // CLOSE asks; its OK ends the stall.
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 41, kStallAt)));
    POINT ok{-1, -1};
    ASSERT_TRUE(run.Wait([&] { return (ok = run.P().FaceMiddle(kTradeOk)).x >= 0; })) << "no question\n"
                                                                                      << run.Output();
    ASSERT_TRUE(run.P().ClickFace(ok, kTradeOk));
    EXPECT_TRUE(run.Wait([&] { return !ownShown() && run.P().Packs(4269).size() >= 2; })) << run.Output();
}

// The horse bag opens from the extended bag: B, the bag's MORE and the extended bag's HORSE show
// it in the middle of the screen (the player rides the server's horse); its X closes it and HORSE
// shows and hides it again.
TEST(ProgramTradeTest, OpensTheHorseBagFromTheExtendedBag)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    constexpr POINT kBagAt{410, 222}, kBagExAt{130, 222};
    ASSERT_TRUE(run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagAt); })) << "B showed no bag\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NUI_ITEM", 29, kBagAt), kTradeFace)) << run.Output();
    ASSERT_TRUE(run.Wait([&] { return run.CloseShown("NUI_ITEMEX", 6, kBagExAt); })) << "no extended bag\n"
                                                                                     << run.Output();
    const auto horseShown = [&] { return run.CloseShown("UIHorsePack", 3, POINT{-1, -1}); };
    const POINT horse = TradeFace("NUI_ITEMEX", 18, kBagExAt);
    ASSERT_TRUE(run.P().ClickFace(horse, kTradeFace));
    ASSERT_TRUE(run.Wait(horseShown)) << "HORSE showed no horse bag\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("UIHorsePack", 3), kTradeCancel));
    ASSERT_TRUE(run.Wait([&] { return !horseShown(); })) << "X left the horse bag\n" << run.Output();
    for (const bool shown : {true, false})
    {
        ASSERT_TRUE(run.P().ClickFace(horse, kTradeFace));
        EXPECT_TRUE(run.Wait([&] { return horseShown() == shown; })) << run.Output();
    }
}

// The player owns a horse (the server's, in the mount's slot): the bag's HORSE shows the horse bag
// in the middle of the screen with what the server keeps in it, three potions and a sword. The
// sword taken out lands in the bag and goes back into another cell of the horse bag, each move
// reported to the server; X closes the horse bag, and HORSE shows it again as it was left.
TEST(ProgramTradeTest, MovesItemsBetweenTheBagAndTheHorseBag)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    constexpr POINT kBagAt{410, 222};
    ASSERT_TRUE(run.P().Key("b"));
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagAt); })) << "B showed no bag\n" << run.Output();
    const POINT horseButton = TradeFace("NUI_ITEM", 18, kBagAt);
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(horseButton, kTradeFace); })) << "the bag's HORSE is not enabled\n"
                                                                                  << run.Output();
    const auto horseShown = [&] { return run.CloseShown("UIHorsePack", 3, POINT{-1, -1}); };
    ASSERT_TRUE(run.P().ClickFace(horseButton, kTradeFace));
    ASSERT_TRUE(run.Wait(horseShown)) << "HORSE showed no horse bag\n" << run.Output();
    const POINT size = KitSize("UIHorsePack");
    const POINT horseAt{(clienttest::kInputWindowW - size.x) / 2, (clienttest::kInputWindowH - size.y) / 2};
    const auto horseCell = [&](int column, int row = 0) { return GridCell("UIHorsePack", 4, horseAt, column, row); };
    EXPECT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), horseCell(0)); }))
        << "the potions are not in the horse bag\n"
        << run.Output();
    ASSERT_TRUE(run.Wait([&] { return clienttest::SwordAt(run.Shot(), horseCell(1)); }))
        << "the sword is not in the horse bag\n"
        << run.Output();

    // The sword out into the bag's sixth cell (clear of the horse bag), and back into the horse
    // bag's second row (clear of the bag, which a click brings in front of it): each move a pick
    // (to the mouse, panel 0) and a drop.
    const POINT bagCell = BagCellAt(kBagAt, 5, 0), backCell = horseCell(0, 1);
    using SMove = std::vector<uint32_t>;
    const auto lastMoves = [&]
    {
        const std::vector<SMove> moves = clienttest::ReportedMoves(run.P());
        return moves.size() < 2 ? std::vector<SMove>{} : std::vector<SMove>(moves.end() - 2, moves.end());
    };
    // The sword picked at `from` and dropped at `to`: seen there, gone from `from`, and reported.
    const auto moveSword = [&](POINT from, POINT to, const std::vector<SMove>& reported)
    {
        ASSERT_TRUE(run.ClickAt(from) && run.ClickAt(to));
        EXPECT_TRUE(run.Wait(
            [&]
            {
                const kvtest::XwdImage shot = run.Shot();
                return clienttest::SwordAt(shot, to) && !clienttest::SwordAt(shot, from);
            }))
            << "the sword did not move\n"
            << run.Output();
        EXPECT_TRUE(run.Wait([&] { return lastMoves() == reported; })) << run.Output();
    };
    moveSword(horseCell(1), bagCell, {{15, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 5, 0}});
    moveSword(bagCell, backCell, {{1, 5, 0, 0, 0, 0}, {0, 0, 0, 15, 0, 1}});
    if (testing::Test::HasFatalFailure()) return;

    // X closes it; HORSE shows it again with the potions and the sword where they were left.
    ASSERT_TRUE(run.P().ClickFace(TradeFace("UIHorsePack", 3), kTradeCancel));
    ASSERT_TRUE(run.Wait([&] { return !horseShown(); })) << "X left the horse bag\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(horseButton, kTradeFace));
    ASSERT_TRUE(run.Wait(horseShown)) << run.Output();
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::PotionAt(shot, horseCell(0)) && clienttest::SwordAt(shot, backCell) &&
                   clienttest::CellEmpty(shot, horseCell(1));
        }))
        << run.Output();
    ASSERT_TRUE(run.P().ClickFace(horseButton, kTradeFace));
    EXPECT_TRUE(run.Wait([&] { return !horseShown(); })) << run.Output();
}

namespace
{
// In either mouse mode the mode's item action stores the cape in the depot and offers the sword in a trade with Rowan.
void StoresAndOffers(int mode)
{
    TradeRun run(mode);
    ASSERT_TRUE(run.Enter()) << run.Output();
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(1));
    const auto depotShown = [&] { return run.CloseShown("DepotDlg", 0, kDepotAt); };
    ASSERT_TRUE(run.Wait([&] { return depotShown() && run.BagShownAt(kBagBeside); })) << run.Output();
    const POINT capeCell = BagCellAt(kBagBeside, 1, 0), depotCell = GridCell("DepotDlg", 5, kDepotAt, 1, 0);
    ASSERT_TRUE(run.Wait([&] { return clienttest::CapeAt(run.Shot(), capeCell); })) << run.Output();
    ASSERT_TRUE(run.ItemAction(capeCell) && run.P().Park());
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::CapeAt(shot, depotCell) && !clienttest::CapeAt(shot, capeCell);
        }))
        << "the mode's item action did not store the cape\n"
        << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("DepotDlg", 0, kDepotAt), kTradeCancel));
    ASSERT_TRUE(run.Wait([&] { return !depotShown(); })) << run.Output();

    const auto tradeShown = [&] { return run.CloseShown("PlayerTradeDlg", 0, kTradeAt); };
    ASSERT_TRUE(run.P().Park() && run.P().ClickFace(clienttest::CommandBarFace(2), kTradeFace) &&
                run.ClickUnitUntil([&] { return clienttest::RowanFigure(run.Shot()); }, tradeShown))
        << "no trade with Rowan\n"
        << run.Output();
    ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBesideTrade); })) << run.Output();
    const POINT swordCell = BagCellAt(kBagBesideTrade, 0, 0), myOffer = GridCell("PlayerTradeDlg", 4, kTradeAt, 0, 0);
    ASSERT_TRUE(run.Wait([&] { return clienttest::SwordAt(run.Shot(), swordCell); })) << run.Output();
    ASSERT_TRUE(run.ItemAction(swordCell) && run.P().Park());
    EXPECT_TRUE(run.Wait([&] { return clienttest::SwordAt(run.Shot(), myOffer); }))
        << "the mode's item action did not offer the sword\n"
        << run.Output();
    EXPECT_EQ(PackFirstParams(run.P(), 4235), (std::vector<uint16_t>{0, 10}));
    ASSERT_TRUE(run.P().ClickFace(TradeFace("PlayerTradeDlg", 0, kTradeAt), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !tradeShown(); })) << run.Output();
    // The cancelled trade hands the sword back: the bag shows it again.
    const auto bagShown = [&] { return run.BagShownAt(kBagBeside) || run.BagShownAt(kBagBesideTrade); };
    if (!bagShown())
    {
        ASSERT_TRUE(run.P().Key("b"));
    }
    EXPECT_TRUE(run.Wait(bagShown)) << run.Output();
    EXPECT_TRUE(run.Wait(
        [&]
        {
            const kvtest::XwdImage shot = run.Shot();
            return clienttest::SwordAt(shot, BagCellAt(kBagBeside, 0, 0)) ||
                   clienttest::SwordAt(shot, BagCellAt(kBagBesideTrade, 0, 0));
        }))
        << "the cancelled trade kept the sword\n"
        << run.Output();
}

// A stall of the player's own with the cape, selling, then closed: the server hands the cape back, the program says
// the stall was closed in a box, and the bag holds the cape again.
void ClosesTheStallAndGetsTheGoodsBack(int mode)
{
    TradeRun run(mode);
    ASSERT_TRUE(run.Enter()) << run.Output();
    const auto ownShown = [&] { return run.FaceShown(TradeFace("StallPrepareDlg", 44, kStallAt), kTradeFace); };
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(3));
    ASSERT_TRUE(run.Wait([&] { return ownShown() && run.BagShownAt(kBagBeside); })) << "no stall set up\n"
                                                                                    << run.Output();
    const POINT capeCell = BagCellAt(kBagBeside, 1, 0);
    const POINT stallCell = GridCell("StallPrepareDlg", 1, kStallAt, 0, 0);
    const POINT payOk = TradeFace("StallSellInput", 28);
    ASSERT_TRUE(run.ClickAt(capeCell));
    ASSERT_TRUE(run.Wait([&] { return !clienttest::CapeAt(run.Shot(), capeCell); })) << run.Output();
    ASSERT_TRUE(run.ClickAt(stallCell));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(payOk, kTradeOk); })) << "no price asked\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(payOk, kTradeOk));
    ASSERT_TRUE(run.Wait([&] { return clienttest::CapeAt(run.Shot(), stallCell); })) << run.Output();
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 33, kStallAt)));
    ASSERT_TRUE(run.P().Type("Peer stall"));
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 42, kStallAt)));
    ASSERT_TRUE(run.Wait([&] { return run.P().Packs(4265).size() == 2; })) << "SELL sent no stall\n" << run.Output();

    // CLOSE asks; its OK ends the stall, and a box says so.
    ASSERT_TRUE(run.ClickAt(TradeControl("StallPrepareDlg", 41, kStallAt)));
    POINT ok{-1, -1};
    ASSERT_TRUE(run.Wait([&] { return (ok = run.P().FaceMiddle(kTradeOk)).x >= 0; })) << "no question\n"
                                                                                      << run.Output();
    ASSERT_TRUE(run.P().ClickFace(ok, kTradeOk) && run.P().Park());
    ASSERT_TRUE(run.Wait([&] { return !ownShown() && run.P().Packs(4269).size() == 1; })) << run.Output();
    ASSERT_TRUE(run.Wait([&] { return (ok = run.P().FaceMiddle(kTradeOk)).x >= 0; }))
        << "no box said the stall was closed\n"
        << run.Output();
    ASSERT_TRUE(run.P().ClickFace(ok, kTradeOk) && run.P().Park());
    ASSERT_TRUE(run.Wait([&] { return run.P().FaceMiddle(kTradeOk).x < 0; })) << run.Output();
    // The bag, by B, holds the cape where it lay.
    if (!run.BagShownAt(kBagBeside))
    {
        ASSERT_TRUE(run.P().Key("b"));
    }
    EXPECT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside) && clienttest::CapeAt(run.Shot(), capeCell); }))
        << "the closed stall kept the cape\n"
        << run.Output();
}
}  // namespace

TEST(ProgramTradeTest, StoresAndOffersWithTheDoubleClickInMouseMode0)
{
    REQUIRE_X_INPUT_TOOLS();
    StoresAndOffers(0);
}

TEST(ProgramTradeTest, StoresAndOffersWithTheRightClickInMouseMode1)
{
    REQUIRE_X_INPUT_TOOLS();
    StoresAndOffers(1);
}

TEST(ProgramTradeTest, ClosesTheStallAndGetsTheGoodsBackInMouseMode0)
{
    REQUIRE_X_INPUT_TOOLS();
    ClosesTheStallAndGetsTheGoodsBack(0);
}

TEST(ProgramTradeTest, ClosesTheStallAndGetsTheGoodsBackInMouseMode1)
{
    REQUIRE_X_INPUT_TOOLS();
    ClosesTheStallAndGetsTheGoodsBack(1);
}

// The forge's merge after a potion bought from the grocer: the fine sword goes to the bag's next free cell and the
// potion stays where it lay.
TEST(ProgramTradeTest, MergesBesideAPotionBoughtFromTheGrocer)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run(0);
    ASSERT_TRUE(run.Enter()) << run.Output();
    ProgramSession& program = run.P();
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(0));
    const auto shopShown = [&] { return run.CloseShown("NpcTradeDlg", 0, kShopAt); };
    ASSERT_TRUE(run.Wait([&] { return shopShown() && run.BagShownAt(kBagBeside); })) << run.Output();
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.ClickAt(GridCell("NpcTradeDlg", 15, kShopAt, kGoodsPotion, 0)));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(program.Key("Return"));
    POINT ask{-1, -1};
    ASSERT_TRUE(
        run.Wait([&] { return !run.FaceShown(inputOk, kTradeOk) && (ask = program.FaceMiddle(kTradeOk)).x >= 0; }))
        << run.Output();
    ASSERT_TRUE(program.ClickFace(ask, kTradeOk));
    const POINT potionCell = BagCellAt(kBagBeside, 2, 0), nextCell = BagCellAt(kBagBeside, 3, 0);
    ASSERT_TRUE(run.Wait([&] { return clienttest::PotionAt(run.Shot(), potionCell); })) << run.Output();
    ASSERT_TRUE(program.ClickFace(TradeFace("NpcTradeDlg", 0, kShopAt), kTradeCancel));
    ASSERT_TRUE(run.Wait([&] { return !shopShown(); })) << run.Output();
    if (!run.BagShownAt(kBagBeside))
    {
        ASSERT_TRUE(program.Key("b"));
        ASSERT_TRUE(run.Wait([&] { return run.BagShownAt(kBagBeside); })) << run.Output();
    }

    // MORE: the extended bag with the jade swords; FORGE and its merge page.
    const datakit::SKitPlace more = clienttest::KitPlace("NUI_ITEM", 29);
    ASSERT_TRUE(program.ClickFace(POINT{kBagBeside.x + more.x + 3, kBagBeside.y + more.y + 3}, kTradeFace));
    const RECT jades[3] = {clienttest::CellRect(clienttest::BagExCell(0, 2)),
                           clienttest::CellRect(clienttest::BagExCell(1, 2)),
                           clienttest::CellRect(clienttest::BagExCell(2, 2))};
    ASSERT_TRUE(run.Wait([&] { return clienttest::IconIn(program, datakit::kClientJadeSwordIconBack, jades[2]); }))
        << "MORE showed no extended bag\n"
        << run.Output();
    const POINT forgeButton = clienttest::CommandBarControl(13);
    if (!kvtest::ColorNear(program.Pixel(forgeButton), kTradeFace, 3))
    {
        ASSERT_TRUE(program.ClickFace(ProgramSession::CommandBarButton(), kTradeFace));
    }
    ASSERT_TRUE(program.ClickFace(forgeButton, kTradeFace));
    const RECT forgeCloseRect = clienttest::BesideBagExRect("NUI_EQUIP_DECOMPOSE", 1);
    const POINT forgeClose{forgeCloseRect.left + 3, forgeCloseRect.top + 3};
    ASSERT_TRUE(run.Wait([&] { return kvtest::ColorNear(program.Pixel(forgeClose), kTradeCancel, 3); }))
        << "FORGE showed no forge\n"
        << run.Output();
    const auto clickIn = [&](RECT r)
    {
        program.WaitOutClickGap();
        return program.HoverAt(clienttest::RectMiddle(r), [] { return true; }) && program.Click();
    };
    ASSERT_TRUE(clickIn(clienttest::BesideBagExRect("NUI_EQUIP_DECOMPOSE", 16)));
    ASSERT_TRUE(clickIn(clienttest::BesideBagExRect("NUI_EQUIP_REFINE", 37)));
    for (int i = 0; i < 3; ++i)
    {
        const RECT piece = clienttest::BesideBagExRect("NUI_EQUIP_COMBINE", 83 + i);
        ASSERT_TRUE(clickIn(jades[i]));
        ASSERT_TRUE(
            run.Wait([&] { return !clienttest::IconIn(program, datakit::kClientJadeSwordIconBack, jades[i]); }));
        ASSERT_TRUE(program.HoverAt(clienttest::RectMiddle(piece), [] { return true; }) && program.Click(1, 1, false) &&
                    program.Park());
        ASSERT_TRUE(run.Wait([&] { return clienttest::IconIn(program, datakit::kClientJadeSwordIconBack, piece); }))
            << "the merge page shows no jade sword " << i << "\n"
            << run.Output();
    }
    const RECT merge = clienttest::BesideBagExRect("NUI_EQUIP_COMBINE", 5);
    ASSERT_TRUE(program.ClickFace(POINT{merge.left + 3, merge.top + 3}, kTradeFace));
    POINT ok{-1, -1};
    ASSERT_TRUE(run.Wait([&] { return (ok = program.FaceMiddle(kTradeOk)).x >= 0; })) << run.Output();
    ASSERT_TRUE(program.ClickFace(ok, kTradeOk) && program.Park());
    ASSERT_TRUE(run.Wait([&] { return program.Packs(4569).size() == 1; })) << run.Output();
    ASSERT_TRUE(program.ClickFace(forgeClose, kTradeCancel));
    ASSERT_TRUE(run.Wait([&] { return !kvtest::ColorNear(program.Pixel(forgeClose), kTradeCancel, 3); }))
        << run.Output();
    EXPECT_TRUE(run.Wait(
        [&]
        {
            return clienttest::IconIn(program, datakit::kClientFineSwordIconBack, clienttest::CellRect(nextCell)) &&
                   clienttest::PotionAt(run.Shot(), potionCell);
        }))
        << "the fine sword is not beside the potion\n"
        << run.Output();
}

// U, the key that TRADE's tip names, asks Rowan to trade as TRADE does: after it a click on him opens the trade.
TEST(ProgramTradeTest, UAsksRowanToTradeAsTradeDoes)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run;
    ASSERT_TRUE(run.Enter()) << run.Output();
    const auto tradeShown = [&] { return run.CloseShown("PlayerTradeDlg", 0, kTradeAt); };
    ASSERT_TRUE(run.P().Park() && run.P().Key("u"));
    ASSERT_TRUE(run.ClickUnitUntil([&] { return clienttest::RowanFigure(run.Shot()); }, tradeShown))
        << "U asked no trade\n"
        << run.Output();
    EXPECT_FALSE(PackFirstParams(run.P(), 4235).empty());
}

// A number past what the shop's number input allows is answered in words over the shop, not under it; the most is
// what the money held buys (5,000 at 10 each), not the bag's room.
TEST(ProgramTradeTest, TheNumberInputsLimitShowsOverTheShop)
{
    REQUIRE_X_INPUT_TOOLS();
    TradeRun run(0);
    ASSERT_TRUE(run.Enter()) << run.Output();
    ASSERT_TRUE(run.TalkToTheGrocer()) << run.Output();
    ASSERT_TRUE(run.ChooseOption(0));
    const auto shopShown = [&] { return run.CloseShown("NpcTradeDlg", 0, kShopAt); };
    ASSERT_TRUE(run.Wait([&] { return shopShown(); })) << run.Output();
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.ClickAt(GridCell("NpcTradeDlg", 15, kShopAt, kGoodsPotion, 0)));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(run.P().Type("9999"));
    EXPECT_TRUE(run.Wait(
        [&] {
            return shopShown() && clienttest::WordsIn(run.Shot(), RECT{0, 250, 150, 600}, u"At most 500.");
        }))
        << "no words of the limit over the shop\n"
        << run.Output();
}
