// Sockets 4 to 6, enchantment removal and book consolidation through requests 4574 and 4575:
// the refusals in their order, the charge, and the book roll.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forge_world.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItemMng.h"

namespace
{
using kvtest::ForgeItemRow;
using kvtest::ScopedTableLoad;

constexpr int kSocketEquip = 490050;
constexpr int kSocketBook = 431551;
constexpr int kBookSuccess = 431552;
constexpr int kBookFailure = 431553;
constexpr int kBookMaterial = 423001;

class OperatorMngSocketsTest : public kvtest::ForgeWorld
{
public:
    OperatorMngSocketsTest()
    {
        gFormulaParaSet.POINT.BestNeedPoint = 30;
        gFormulaParaSet.POINT.UnBestNeedPoint = 20;
        gFormulaParaSet.POINTNUM.NewPointNum = 6;
        gFormulaParaSet.POINTNUM.UnBestBOOKID = 443556;
        gFormulaParaSet.g_CustomVersion = 9;
        m_player->SetPoint(100);
        SBookCompound row{};
        row.dwBookID = kSocketBook;
        row.dwSuccessID = kBookSuccess;
        row.dwFailureID = kBookFailure;
        row.Materials[0].dwID = kBookMaterial;
        row.Materials[0].dwCount = 2;
        row.nSuccessRate = 50;
        m_mng->m_BookCompoundList.push_back(row);
    }
    CKVItem* Equip(int sockets, int special)
    {
        CKVItem* equip = Put(kSocketEquip, 29, 0);
        equip->SetInt(23, sockets);
        equip->SetInt(49, 6);
        equip->SetInt(50, special);
        equip->SetSpecialEffectFlags(0, 1);
        equip->SetInt(96, -1);
        return equip;
    }
    void Row() { m_mng->m_SpecialItemStilettoList.push_back({kSocketEquip, GetNeedBookType(kSocketBook)}); }
    CKVItem* Material(int units)
    {
        CKVItem* material = Put(kBookMaterial, 30, 1);
        material->SetInt(38, 99);
        material->SetInt(97, units);
        return material;
    }

    ScopedTableLoad<CItemAttribTable> m_gems{
        g_GemTable, ForgeItemRow(kSocketBook) + ForgeItemRow(kBookSuccess) + ForgeItemRow(kBookFailure)};
};

TEST_F(OperatorMngSocketsTest, OpeningRefusalsInOrder)
{
    EXPECT_EQ(Send(4574, 0), 1);  // no equipment
    CKVItem* equip = Equip(3, 3);
    EXPECT_EQ(Send(4574, 0), 1);  // no book
    CKVItem* book = Put(440001, 29, 1);
    EXPECT_EQ(Send(4574, 0), 1);  // not an enchant book
    book->SetInt(3, kSocketBook);
    m_player->SetPoint(29);
    EXPECT_EQ(Send(4574, 0), 1);  // points
    m_player->SetPoint(100);
    EXPECT_EQ(Send(4574, 0), 1);  // no row
    m_mng->m_SpecialItemStilettoList.push_back({kSocketEquip, GetNeedBookType(kSocketBook) + 1});
    EXPECT_EQ(Send(4574, 0), 1);  // wrong book type
    m_mng->m_SpecialItemStilettoList.clear();
    Row();
    equip->SetInt(23, 2);
    equip->SetInt(50, 2);
    EXPECT_EQ(Send(4574, 0), 1);  // below 3
    equip->SetInt(23, 5);         // disagrees with the special effect: both become 4
    equip->SetInt(50, 4);
    gFormulaParaSet.POINTNUM.NewPointNum = 4;
    EXPECT_EQ(Send(4574, 0), 1);  // at the limit
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{0, 9, 0xFFFF},
                                                             {0, 10, 0xFFFF},
                                                             {0, 45, 0xFFFF},
                                                             {0, 24, 0xFFFF},
                                                             {0, 42, 0xFFFF},
                                                             {0, 47, 0xFFFF},
                                                             {0, 43, 0xFFFF},
                                                             {0, 32, 0xFFFF}}));
    EXPECT_EQ(equip->GetInt(23), 4);
    EXPECT_EQ(equip->GetInt(50), 4);
    EXPECT_EQ(m_player->GetCurrentPoint(), 100);
    EXPECT_TRUE(m_host.worldCmds.empty());
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);  // the roll message for the points
}

TEST_F(OperatorMngSocketsTest, OpeningASocketInsertsTheBookAndCharges)
{
    Row();
    CKVItem* equip = Equip(3, 3);
    CKVItem* book = Put(kSocketBook, 29, 1);
    // Equipment that is not listed for gems beyond its sockets takes no book: nothing is charged.
    EXPECT_EQ(Send(4574, 0), 1);
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{0, 46, 0xFFFF}}));
    EXPECT_EQ(equip->GetInt(23), 3);
    EXPECT_EQ(equip->GetInt(50), 3);
    EXPECT_EQ(m_player->GetCurrentPoint(), 100);
    EXPECT_TRUE(m_host.worldCmds.empty());
    m_host.clientPacks.clear();

    m_mng->AddExtraBesetEquip(kSocketEquip);
    EXPECT_EQ(Send(4574, 0), 1);
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{1, 13, 0xFFFF}}));
    EXPECT_EQ(equip->GetInt(23), 4);
    EXPECT_EQ(equip->GetInt(50), 4);
    EXPECT_EQ(book->GetParent(), equip->ID());
    EXPECT_EQ(m_player->GetCurrentPoint(), 70);
    ASSERT_EQ(m_host.worldCmds.size(), 1u);
    EXPECT_EQ(m_host.worldCmds[0].header, (std::vector<WORD>{319, 2, 2, 0}));
    std::vector<int32_t> record(11);
    ASSERT_EQ(m_host.worldCmds[0].bytes.size(), 44u);
    std::memcpy(record.data(), m_host.worldCmds[0].bytes.data(), 44);
    EXPECT_EQ(record, (std::vector<int32_t>{44, 0, 7100, 1014, 0, 421002, 4, 1, 0, 30, 0}));

    // Below version 9 no charge record goes to the world server.
    m_host.worldCmds.clear();
    gFormulaParaSet.g_CustomVersion = 8;
    gFormulaParaSet.POINTNUM.NewPointNum = 6;
    Put(kSocketBook, 29, 1);
    EXPECT_EQ(Send(4574, 0), 1);
    EXPECT_EQ(equip->GetInt(23), 5);
    EXPECT_EQ(book->GetInt(39), 1);  // the gems held come back from position 1 on
    EXPECT_EQ(book->GetParent(), equip->ID());
    EXPECT_EQ(m_player->GetCurrentPoint(), 40);
    EXPECT_TRUE(m_host.worldCmds.empty());
}

TEST_F(OperatorMngSocketsTest, OpeningASocketPutsEachGemsEffectBackOnce)
{
    // Equipment of gem check index 1 with three sockets, its special slots the sockets and
    // the wear bonus (5), holding two gems whose slot-1 effect raises the bonus by 10.
    constexpr int kIndexOneEquip = 280050;
    m_mng->m_SpecialItemStilettoList.push_back({kIndexOneEquip, GetNeedBookType(kSocketBook)});
    m_mng->AddExtraBesetEquip(kIndexOneEquip);
    CKVItem* equip = Put(kIndexOneEquip, 29, 0);
    for (int j = 0; j < CKVItemMng::SPECIAL_SLOTS; ++j) equip->SetInt(49 + 2 * j, -1);
    equip->SetInt(23, 3);
    equip->SetInt(49, 6);
    equip->SetInt(50, 3);
    equip->SetInt(51, ITEM_SPECIAL_EFFECT_WEAR_MAX);
    equip->SetInt(52, 5);
    equip->SetSpecialEffectFlags(0, 1);
    equip->SetSpecialEffectFlags(1, 1);
    equip->SetInt(96, -1);
    const auto bonus = [equip] { return CKVItemMng::GetSpectialeffectTypeValue(equip, ITEM_SPECIAL_EFFECT_WEAR_MAX); };
    SKVSubEffect effect;
    effect.nEffectID = 7;
    effect.nEffectType = 22;
    effect.nValueKind = -1;
    effect.nParam = 10;
    std::vector<CKVItem*> gems;
    for (int x = 0; x < 2; ++x)
    {
        CKVItem* gem = Put(430001, 1, x);
        gem->SetItemEffect(1, &effect);
        gem->SetSubEffectFlags(1, 1);
        ASSERT_EQ(m_player->BesetItem(equip, gem, 1, 0), 1);
        gems.push_back(gem);
    }
    ASSERT_EQ(bonus(), 25);

    Put(kSocketBook, 29, 1);
    EXPECT_EQ(Send(4574, 0), 1);
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{1, 13, 0xFFFF}}));
    EXPECT_EQ(equip->GetInt(23), 4);
    EXPECT_EQ(gems[0]->GetInt(39), 1);  // back from position 1 on
    EXPECT_EQ(gems[1]->GetInt(39), 2);
    EXPECT_EQ(bonus(), 25);  // taken off by the unsocketing, put back once

    // Dropping both gems leaves the equipment as it was before them.
    for (CKVItem* gem : gems) ASSERT_EQ(m_player->DropBesetItem(equip, gem, 1, 0), 1);
    EXPECT_EQ(bonus(), 5);
}

TEST_F(OperatorMngSocketsTest, RemovalChecksTheToolBeforeThePoints)
{
    Row();
    Equip(4, 4);
    Put(440001, 29, 1);
    m_player->SetPoint(0);
    EXPECT_EQ(Send(4574, 1), 1);
    At(29, 1)->SetInt(3, 443555);
    EXPECT_EQ(Send(4574, 1), 1);
    m_player->SetPoint(100);
    EXPECT_EQ(Send(4574, 1), 1);  // no enchantment inside
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{0, 50, 0xFFFF}, {0, 24, 0xFFFF}, {0, 43, 0xFFFF}}));
    EXPECT_EQ(m_player->GetCurrentPoint(), 100);
}

TEST_F(OperatorMngSocketsTest, RemovalTakesTheGemsOutOnlyWhenEachHasAPlace)
{
    Row();
    CKVItem* equip = Equip(4, 4);
    CKVItem* inside = m_world.Item(kSocketBook);
    inside->SetInt(27, 8);
    inside->SetInt(108, -1);
    inside->SetInt(39, 0);
    inside->SetParent(equip->ID());
    equip->AddChild(inside->ID());
    equip->SetInt(96, 1);
    CKVItem* tool = Put(443555, 29, 1);
    for (int x = 2; x < 6; ++x) Put(440001, 29, x);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) Put(440001, 1, x, y);
    EXPECT_EQ(Send(4574, 1), 1);
    EXPECT_EQ(Replies(13811), (std::vector<std::vector<int>>{{0, 46, 0xFFFF}}));
    EXPECT_EQ(inside->GetParent(), equip->ID());
    EXPECT_EQ(equip->GetInt(50), 4);
    EXPECT_TRUE(Alive(tool));
    EXPECT_EQ(m_player->GetCurrentPoint(), 100);

    m_host.clientPacks.clear();
    m_items.DelItem(m_player, At(29, 5), 0xFFFF);
    EXPECT_EQ(Send(4574, 1), 1);
    EXPECT_TRUE(Replies(13811).empty());
    EXPECT_EQ(At(29, 5), inside);
    EXPECT_EQ(equip->GetInt(50), 3);
    EXPECT_FALSE(Alive(tool));
    EXPECT_EQ(m_player->GetCurrentPoint(), 80);
    EXPECT_EQ(m_host.PacksOf(13701).size(), 1u);
}

TEST_F(OperatorMngSocketsTest, BookRollSucceedsAtOrBelowTheRate)
{
    const struct
    {
        int rate;
        int draw;
        bool third;
        int code;
    } cases[] = {{50, 16383, false, 44},
                 {49, 16383, true, 46},
                 {49, 16383, false, 49},
                 {0, 0, false, 49},
                 {100, 32767, false, 44}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate * 100000 + c.draw);
        m_host.clientPacks.clear();
        m_mng->m_BookCompoundList.front().nSuccessRate = c.rate;
        CKVItem* book = Put(kSocketBook, 30, 0);
        CKVItem* material = Material(5);
        CKVItem* third = c.third ? Put(440001, 30, 3) : nullptr;
        kvtest::SeedNextRand(c.draw);
        EXPECT_EQ(Send(4575), 1);
        EXPECT_EQ(Replies(13812), (std::vector<std::vector<int>>{{c.code == 44 ? 1 : 0, c.code, 0xFFFF}}));
        EXPECT_EQ(material->GetInt(97), 3);
        EXPECT_EQ(Alive(book), c.code == 46);
        const CKVItem* product = At(1, 0, 0);
        if (c.code == 46)
        {
            EXPECT_EQ(product, nullptr);
        }
        else
        {
            ASSERT_NE(product, nullptr);
            EXPECT_EQ(product->GetInt(3), c.code == 44 ? kBookSuccess : kBookFailure);
            m_items.DelItem(m_player, At(1, 0, 0), 0xFFFF);
        }
        for (int x = 0; x < 4; ++x)
            if (CKVItem* item = At(30, x)) m_items.DelItem(m_player, item, 0xFFFF);
        (void)third;
    }
}

TEST_F(OperatorMngSocketsTest, BookRefusalsUseNothing)
{
    EXPECT_EQ(Send(4575), 1);
    CKVItem* book = Put(440001, 30, 0);
    EXPECT_EQ(Send(4575), 1);
    CKVItem* material = Material(1);
    EXPECT_EQ(Send(4575), 1);
    book->SetInt(3, kSocketBook);
    EXPECT_EQ(Send(4575), 1);  // one of two
    material->SetInt(3, 423002);
    EXPECT_EQ(Send(4575), 1);  // no row
    material->SetInt(3, kBookMaterial);
    material->SetInt(97, 2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) Put(440001, 1, x, y);
    EXPECT_EQ(Send(4575), 1);  // no room for the product
    EXPECT_EQ(
        Replies(13812),
        (std::vector<std::vector<int>>{
            {0, 9, 0xFFFF}, {0, 10, 0xFFFF}, {0, 45, 0xFFFF}, {0, 48, 0xFFFF}, {0, 47, 0xFFFF}, {0, 46, 0xFFFF}}));
    EXPECT_TRUE(Alive(book));
    EXPECT_EQ(material->GetInt(97), 2);
}
}  // namespace
