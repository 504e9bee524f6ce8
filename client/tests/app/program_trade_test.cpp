// The program driven as a person drives it (client/tests/support/program_session.h), through
// the bag, NPC shop and dialogue, number input, depot, trade, stall and horse-bag windows: each opened the way a person
// opens it, seen in the picture, used and closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/tests/support/program_session.h"
#include "client/tests/support/trade_windows.h"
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

// A run in mouse-button mode 1 (a right click uses an item), in the world beside the grocer.
class TradeRun
{
public:
    TradeRun()
    {
        SXInputRun run;
        run.mouseButtonMode = 1;
        m_Program = std::make_unique<ProgramSession>(run);
    }
    ProgramSession& P() { return *m_Program; }
    bool Enter()
    {
        POINT monster{-1, -1};
        return P().Ready() && P().EnterBesideTheMonster(&monster) &&
               P().WaitFor([&] { return clienttest::GrocerFigure(P().Shot()).x >= 0; }, kInputStepBound);
    }
    bool Wait(const std::function<bool()>& done) { return P().WaitFor(done, kInputStepBound); }
    bool FaceShown(POINT p, uint32_t face) { return kvtest::ColorNear(P().Pixel(p), face, 3); }
    // A click on a control of the interface (it takes each mouse message at once).
    bool ClickAt(POINT p, int button = 1)
    {
        return P().MoveTo(POINT{p.x + 1, p.y}) && P().MoveTo(p) && P().Click(button);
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
    kvtest::XwdImage Shot() { return P().Shot(); }
    std::string Output() { return P().Output(); }

private:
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

    // A click on the potion asks how many: Cancel buys none, 3 and Enter three after the question.
    const POINT inputOk = TradeFace("NumInputDlg", 2);
    ASSERT_TRUE(run.ClickAt(potionGoods));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << "no number input\n" << run.Output();
    ASSERT_TRUE(run.P().ClickFace(TradeFace("NumInputDlg", 1), kTradeCancel));
    EXPECT_TRUE(run.Wait([&] { return !run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    EXPECT_TRUE(shopShown()) << "Cancel in the number input closed the shop\n" << run.Output();
    ASSERT_TRUE(run.ClickAt(potionGoods));
    ASSERT_TRUE(run.Wait([&] { return run.FaceShown(inputOk, kTradeOk); })) << run.Output();
    ASSERT_TRUE(run.P().Key("BackSpace") && run.P().Type("3") && run.P().Key("Return"));
    POINT ask{-1, -1};
    ASSERT_TRUE(run.Wait([&] { return (ask = run.P().FaceMiddle(kTradeOk)).x >= 0; })) << "no question\n"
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
