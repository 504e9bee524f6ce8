// The compound panel's deletions by consumption mode (with the rune and set-gem exceptions),
// their logs, and the creations with bind flags, pro-star levels and pooled wear.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compound_world.h"
#include "rules/items/ItemGuidText.h"
#include "testing/base/opera_log_records.h"

namespace
{
using kvtest::CompoundWorld;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int kMat = 440001;
constexpr int kOther = 440002;
constexpr int kCompoundPanelRune = 431662;
constexpr int kSetGem = 431707;
constexpr int kMade = 440005;

TEST(OperatorMngCompoundPanel, DeletionModes)
{
    struct Case
    {
        const char* name;
        std::vector<int> panel;
        int mode;
        std::vector<DWORD> list;
        int flag;
        int answer;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"mode 0 deletes all", {kMat, kOther}, 0, {}, 1, 1, {}},
        {"mode 1 flag 1, empty list", {kMat, kOther}, 1, {}, 1, 1, {}},
        {"mode 1 flag 1 keeps the listed", {kMat, kOther, kMat}, 1, {kMat}, 1, 1, {kMat, kMat}},
        {"mode 1 flag 0, listed rune first",
         {kCompoundPanelRune, kMat, kOther},
         1,
         {kCompoundPanelRune, kMat},
         0,
         1,
         {kMat, kOther}},
        {"mode 1 flag 0, unlisted before the rune",
         {kOther, kCompoundPanelRune, kMat},
         1,
         {kCompoundPanelRune},
         0,
         1,
         {kMat}},
        {"mode 1 flag 0, unlisted set gem first", {kSetGem, kMat, kOther}, 1, {kMat}, 0, 1, {kSetGem, kMat, kOther}},
        {"mode 1 flag 0, the gem listed", {kSetGem, kMat, kOther}, 1, {DWORD(kSetGem)}, 0, 1, {kSetGem, kOther}},
        {"mode 1 flag 0, a chain", {kSetGem, kMat, kOther}, 1, {DWORD(kSetGem), kMat}, 0, 1, {kSetGem}},
        {"mode 2 keeps all", {kMat}, 2, {}, 1, 1, {kMat}},
        {"mode 3 deletes every listed", {kMat, kOther, kMat}, 3, {kMat}, 1, 1, {kOther}},
        {"mode 4", {kMat}, 4, {}, 1, 0, {kMat}},
    };
    for (const Case& c : cases)
    {
        CompoundWorld w;
        for (int id : c.panel) w.Lay(id);
        const DWORD none = 0;
        EXPECT_EQ(w.mng->DelCompoundPanelItem(w.player, c.mode, c.list.empty() ? &none : c.list.data(),
                                              static_cast<int>(c.list.size()), c.flag),
                  c.answer)
            << c.name;
        EXPECT_THAT(w.Panel(), ElementsAreArray(c.left)) << c.name;
    }
    CompoundWorld w;
    const DWORD id = kMat;
    EXPECT_EQ(w.mng->DelCompoundPanelItem(w.player, 0, &id, 1, 1), 0) << "empty panel";
    EXPECT_EQ(w.mng->DelCompoundPanelItem(nullptr, 0, &id, 1, 1), 0);
    EXPECT_EQ(w.mng->DelCompoundPanelItem(w.player, 0, &id, -1, 1), 0);
    w.Lay(kMat);
    EXPECT_EQ(w.mng->DelCompoundPanelItemEx(w.player, 1, &id, 1, nullptr, static_cast<ENUM_OPERA_LOG_TYPE>(10053)), 0);
    EXPECT_THAT(w.Panel(), ElementsAre(kMat));
}

TEST(OperatorMngCompoundPanel, DeletionsAreLoggedBeforeTheItemGoes)
{
    CompoundWorld w;
    kvtest::TempDir dir;
    ASSERT_EQ(kvtest::StartOperaLogFile(dir), 1);
    CKVItem* a = w.Lay(kMat);
    CKVItem* b = w.Lay(kOther);
    char guidA[37];
    char guidB[37];
    ItemGuidText(a->GetItemGUID(), guidA);
    ItemGuidText(b->GetItemGUID(), guidB);
    const DWORD none = 0;
    ASSERT_EQ(w.mng->DelCompoundPanelItem(w.player, 0, &none, 0, 1), 1);
    CKVItem* c = w.Lay(kMat);
    char guidC[37];
    ItemGuidText(c->GetItemGUID(), guidC);
    const DWORD id = kMat;
    ASSERT_EQ(w.mng->DelCompoundPanelItemEx(w.player, 3, &id, 1, nullptr, static_cast<ENUM_OPERA_LOG_TYPE>(10053)), 1);

    std::vector<int> types;
    for (const auto& record : kvtest::ReadOperaLogFile(dir)) types.push_back(record.type);
    EXPECT_THAT(types, ElementsAre(10018, 10018, 10053));
    auto line = [](int panel, int excelID, const char* guid)
    {
        return "LoseItem： 读取角色<2014>文件疑似丢失道具  面板号 = " + std::to_string(panel) + ", 道具ID:<" +
               std::to_string(excelID) + ">, 道具GUID:<" + guid + ">";
    };
    EXPECT_THAT(w.LostLines(), ElementsAre(line(12, kMat, guidA), line(12, kOther, guidB), line(0, kMat, guidC)));
    EXPECT_THAT(w.host.PacksOf(13327), testing::SizeIs(3)) << "each deletion tells the client";
}

TEST(OperatorMngCompoundPanel, CreationsSetBindAndProStarOnlyInRange)
{
    struct Case
    {
        DWORD bind;
        int proStar;
        int expectBind;
        int expectProStar;
    };
    const Case cases[] = {{1, 0, 1, 0}, {199, 30, 199, 30}, {200, 31, 0, 0}, {0, 255, 0, 0}};
    for (const Case& c : cases)
    {
        CompoundWorld w;
        kvtest::ScopedTableLoad<CItemAttribTable> rows(g_ItemTable, kvtest::CompoundItemRows({kMade}));
        const DWORD ids[3] = {0xFFFFFFFFu, kMade, 449000};  // -1 skipped, a missing row skipped
        ASSERT_EQ(w.mng->AddCompoundPanelItem(w.player, ids, 3, 0, c.bind, c.proStar), 1);
        ASSERT_THAT(w.Panel(), ElementsAre(kMade));
        CKVItem* made = CKVOperatorMng::GetItemByPanelPos(w.player, 12, 0, 0);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCollEquid(), c.expectBind) << c.bind;
        EXPECT_EQ(made->GetProStarLv(), c.expectProStar) << c.proStar;
    }
    CompoundWorld w;
    EXPECT_EQ(w.mng->AddCompoundPanelItem(w.player, nullptr, 1, 0, 0, 255), 0);
    const DWORD id = kMade;
    EXPECT_EQ(w.mng->AddCompoundPanelItem(w.player, &id, 0, 0, 0, 255), 0);
}

TEST(OperatorMngCompoundPanel, AResultThatDoesNotFitIsDroppedAndReported)
{
    CompoundWorld w;
    kvtest::ScopedTableLoad<CItemAttribTable> rows(g_ItemTable, kvtest::CompoundItemRows({kMade, kMat}));
    for (int i = 0; i < 20; ++i) w.Lay(kMat);  // the 5 by 4 panel is full
    const DWORD id = kMade;
    ASSERT_EQ(w.mng->AddCompoundPanelItem(w.player, &id, 1, 0, 0, 255), 1);
    EXPECT_EQ(w.Panel().size(), 20u);
    bool reported = false;
    for (const std::string& text : w.log.Texts())
        reported = reported || text.find("合成的物品在合成面板放不下 ExcelID<440005> 人物角色ID<2014> 全局ID<1014>") !=
                                   std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(OperatorMngCompoundPanel, GemItemsPoolTheWearOfTheInputs)
{
    CompoundWorld w;
    // Maximum wear (column 18) 600.
    kvtest::ScopedTableLoad<CItemAttribTable> rows(g_ItemTable,
                                                   kvtest::TableRow(93, {{1, "440005"}, {18, "600"}, {27, "0"}}));
    int wear[CKVOperatorMng::COMPOUND_PANEL_ITEMS];
    std::fill(std::begin(wear), std::end(wear), -1);
    wear[0] = 300;
    wear[3] = 500;
    const DWORD ids[2] = {kMade, kMade};
    ASSERT_EQ(w.mng->AddCompoundPanelGemItem(w.player, ids, 2, 0, wear, 1, 250, 255), 1);
    CKVItem* first = CKVOperatorMng::GetItemByPanelPos(w.player, 12, 0, 0);
    ASSERT_NE(first, nullptr);
    CKVItem* second = CKVOperatorMng::GetItemByPanelPos(w.player, 12, 1, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetInt(25), 600) << "800 pooled, capped by attribute 26";
    EXPECT_EQ(second->GetInt(25), 600);
    EXPECT_EQ(first->GetCollEquid(), 0) << "250 is not a bind value for the pooled form";

    // Flag 0: each item takes its own entry and the bind value whatever it is.
    CompoundWorld v;
    std::fill(std::begin(wear), std::end(wear), -1);
    wear[0] = 300;
    ASSERT_EQ(v.mng->AddCompoundPanelGemItem(v.player, ids, 2, 0, wear, 0, 250, 255), 1);
    CKVItem* own = CKVOperatorMng::GetItemByPanelPos(v.player, 12, 0, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetInt(25), 300);
    EXPECT_EQ(own->GetCollEquid(), 250);
    EXPECT_EQ(wear[0], -1);
}
}  // namespace
