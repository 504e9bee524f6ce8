#include "client/items/forge/NUIConSolBookDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/tests/support/upgrade_windows_fixture.h"
#include "rules/data/schemas/ForgeTables.h"
#include "testing/base/table_load.h"

namespace
{
constexpr uint32_t kBook = 443700;
constexpr uint32_t kStone = 443548;
constexpr uint32_t kPotion = 443550;
constexpr uint32_t kGuard = 443552;
constexpr uint32_t kOtherGuard = 443553;

// A recipe row: row id, book id and (material, count) pairs from column 7.
std::string RecipeRow(int id, int book, const std::vector<std::pair<int, int>>& pairs)
{
    std::map<int, std::string> cells = {{0, std::to_string(id)}, {1, std::to_string(book)}};
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        cells[7 + 2 * static_cast<int>(i)] = std::to_string(pairs[i].first);
        cells[8 + 2 * static_cast<int>(i)] = std::to_string(pairs[i].second);
    }
    for (size_t i = pairs.size(); i < 21; ++i) cells[7 + 2 * static_cast<int>(i)] = "-1";
    return kvtest::TableRow(49, cells);
}

class ConSolBookWindow : public upgradetest::UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        LoadTexts({54285});
        kvtest::LayoutWriter writer;
        upgradetest::AddIdLayout(writer, "NUI_STILETTO_CONSOL", 21,
                                 {{1, 1}, {2, 1}, {12, 12}, {13, 12}, {14, 12}, {20, 12}});
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
        m_dlg.ShowWindow(1);
    }
    void Refresh()
    {
        for (int x = 0; x < 4; ++x) m_data->UINotice(2, 30, x, 0, nullptr, nullptr, 0);
    }

    kvtest::ScopedTableLoad<CCompoundBookTable> m_recipes{
        g_CompoundBookTable, RecipeRow(1, -1, {{kStone, 9}}) +
                                 RecipeRow(2, kBook, {{kStone, 3}, {kPotion, 2}, {kGuard, 1}}) +
                                 RecipeRow(3, kBook, {{kStone, 4}, {kPotion, -1}, {kOtherGuard, 0}}) +
                                 RecipeRow(4, kBook + 1, {{kStone, 1}})};
    CNUIConSolBookDlg m_dlg;
};

// The recipes: rows without a book are skipped, the pairs end before the first material -1,
// a count of -1 is kept as 0.
TEST_F(ConSolBookWindow, RecipesFromTheTable)
{
    const auto& recipes = m_dlg.GetRecipes();
    ASSERT_EQ(recipes.size(), 3u);
    EXPECT_EQ(recipes[0].nBookID, static_cast<int>(kBook));
    EXPECT_EQ(recipes[0].materials.size(), 3u);
    EXPECT_EQ(recipes[1].materials[1], (std::pair<int, int>(kPotion, 0)));
    EXPECT_EQ(recipes[2].materials.size(), 1u);
}

// Owned counts over the window, the bags and the depot against the recipe, green or red.
TEST_F(ConSolBookWindow, MaterialCounts)
{
    Add(30, 0, kBook, 1, 19);
    Add(30, 1, kStone, 2);
    Add(9, 4, kStone, 5);   // in the depot
    Add(1, 3, kPotion, 1);  // not in the window: its id is not recorded
    Refresh();
    EXPECT_EQ(Caption(m_dlg, 16), u"7/3");
    EXPECT_EQ(Caption(m_dlg, 17), u"0/2");
    EXPECT_EQ(Caption(m_dlg, 18), u"0/1");
    EXPECT_EQ(m_dlg.GetLabel(16).GetTextColor(), CNUIConSolBookDlg::kEnoughColor);
    EXPECT_EQ(m_dlg.GetLabel(17).GetTextColor(), CNUIConSolBookDlg::kNoneColor);

    Add(30, 2, kPotion, 1);
    Refresh();
    EXPECT_EQ(Caption(m_dlg, 17), u"2/2");
    EXPECT_EQ(m_dlg.GetLabel(17).GetTextColor(), CNUIConSolBookDlg::kEnoughColor);

    // A protective stone picks the recipe whose third material it is; an empty need is empty.
    Add(30, 3, kOtherGuard, 1);
    Refresh();
    EXPECT_EQ(Caption(m_dlg, 16), u"7/4");
    EXPECT_EQ(Caption(m_dlg, 17), u"");
    EXPECT_EQ(Caption(m_dlg, 18), u"");

    // A book without a recipe leaves the texts.
    m_data->GetPDItem(30, 0, 0)->m_dwExcelID = kBook + 7;
    Refresh();
    EXPECT_EQ(Caption(m_dlg, 16), u"7/4");
    // No book: all empty.
    m_data->TakeupPDItem(m_data->GetPDItem(30, 0, 0), 0);
    Refresh();
    EXPECT_EQ(Caption(m_dlg, 16), u"");
}

// The button: the book and a stone first, then request 4575; the close button hides only
// this window.
TEST_F(ConSolBookWindow, StrengthenAndClose)
{
    Click(m_dlg, 2);
    EXPECT_EQ(BallTexts().back(), u"没有附魔书");
    Add(30, 0, kBook, 1, 19);
    Click(m_dlg, 2);
    EXPECT_EQ(BallTexts().back(), u"没有可辅助优化的材料");
    EXPECT_TRUE(SentIds().empty());
    Add(30, 1, kStone, 1);
    Click(m_dlg, 2);
    EXPECT_EQ(SentIds(), std::vector<WORD>{4575});

    m_me.SetLogic(8);
    Click(m_dlg, 2);
    EXPECT_EQ(BallTexts().back(), u" 您已经死亡，暂时不能进行操作！");
    EXPECT_TRUE(SentIds().empty());

    Click(m_dlg, 1);
    EXPECT_EQ(m_dlg.IsShown(), 0);
}

// The guards of the cells and the button, in order: dead, player trade, NPC trade; the
// enchant book's own texts, the magic treasure's beside them.
TEST_F(ConSolBookWindow, GuardTextsInOrder)
{
    CPlayerTradeDlg trade;
    CNpcTradeDlg npc;
    trade.SetRenderState(1);
    npc.SetRenderState(1);
    m_me.SetLogic(8);
    const struct
    {
        const SUpgradeGuardTexts& texts;
        const char16_t* dead;
        const char16_t* trade;
        const char16_t* npc;
    } rows[] = {{kBookGuardTexts, u" 您已经死亡，暂时不能进行操作！", u"您正在和其他玩家交易，暂时不能进行该操作！",
                 u"您正在和NPC交易，暂时不能进行该操作！"},
                {kSoulGuardTexts, u" 您已经死亡，暂时不能进行操作！", u"您正在和其他玩家交易，暂时不能进行强化操作！",
                 u"您正在和NPC交易，暂时不能进行精炼操作！"}};
    for (const auto& r : rows)
    {
        m_balls = std::make_unique<CUIMessageBallMng>();  // equal texts would share one ball
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        m_me.SetLogic(8);
        trade.SetRenderState(1);
        EXPECT_FALSE(PassUpgradeGuards(m_me, r.texts));
        EXPECT_EQ(BallTexts().back(), r.dead);
        m_me.SetLogic(0);
        EXPECT_FALSE(PassUpgradeGuards(m_me, r.texts));
        EXPECT_EQ(BallTexts().back(), r.trade);
        trade.SetRenderState(0);
        EXPECT_FALSE(PassUpgradeGuards(m_me, r.texts));
        EXPECT_EQ(BallTexts().back(), r.npc);
    }
    // A cell click in an NPC trade moves nothing.
    Add(0, 0, kStone, 1);
    Click(m_dlg, 13);
    EXPECT_EQ(m_data->GetPDItem(30, 1, 0), nullptr);
    npc.SetRenderState(0);
    EXPECT_TRUE(PassUpgradeGuards(m_me, kBookGuardTexts));
    Click(m_dlg, 13);
    EXPECT_NE(m_data->GetPDItem(30, 1, 0), nullptr);
}

// The result texts.
TEST_F(ConSolBookWindow, ResultTexts)
{
    const struct
    {
        int result, code;
        const char16_t* text;
    } rows[] = {{1, 44, u"强化成功"},   {0, 46, u"强化失败"}, {0, 49, u"强化失败"},
                {0, 47, u"类型不匹配"}, {0, 48, u"材料不足"}, {0, 51, u"强化失败,附魔书消失"}};
    for (const auto& r : rows)
    {
        m_dlg.OnNotice(r.result, r.code, 0);
        EXPECT_EQ(BallTexts().back(), r.text) << r.code;
    }
    const size_t before = BallTexts().size();
    m_dlg.OnNotice(1, 46, 0);
    m_dlg.OnNotice(0, 44, 0);
    EXPECT_EQ(BallTexts().size(), before);
}
}  // namespace
