#pragma once
// The game shop's windows for tests: the shop, its confirmation and gold exchange built over
// their layouts, a small game-shop table, and writers of the goods-list notice's records.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/records/CommandInfo.h"
#include "client/items/shops/NUIChangeGold.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIListConfirm.h"
#include "client/tests/items/shops/gameshop_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/NpcTables.h"
#include "testing/base/table_load.h"
#include "testing/time_zone_guard.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlRadioButton.h"

namespace shoptest
{
using itemtest::SItemRequest;
using itemtest::TextOf;

// The game-shop table: goods number, item id, page, price 0, price 1.
inline std::string ShopRow(int goods, int item, int page, int price0, int price1)
{
    return kvtest::TableRow(14, {{0, std::to_string(goods)},
                                 {1, std::to_string(item)},
                                 {2, std::to_string(page)},
                                 {3, std::to_string(price0)},
                                 {4, std::to_string(price1)}});
}

inline void PutShopWord(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutShopGoodsRecord(std::vector<uint8_t>& out, uint32_t id, int32_t p0, int32_t l0, uint32_t a, uint32_t b,
                               uint32_t c)
{
    for (uint32_t v : {id, static_cast<uint32_t>(p0), static_cast<uint32_t>(l0), a, b, c}) PutShopWord(out, v);
}
inline void PutShopPack(std::vector<uint8_t>& out, uint32_t id, const std::vector<uint32_t>& items,
                        const std::u16string& name)
{
    PutShopGoodsRecord(out, id, 90, 90, 0, 0, 0);
    PutShopWord(out, static_cast<uint32_t>(items.size()) | static_cast<uint32_t>(name.size() << 4));
    for (uint32_t item : items) PutShopWord(out, item);
    for (char16_t ch : name)
    {
        out.push_back(static_cast<uint8_t>(ch & 0xFF));
        out.push_back(static_cast<uint8_t>(ch >> 8));
    }
}

class GameShopFixture : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({2089,  2131,  2147,  4928,  7254,  11657, 15946, 19761, 26578, 34700, 34827, 34863, 34865,
                   35228, 35230, 35231, 35255, 35322, 35323, 35700, 35701, 35702, 56159, 56165, 56166},
                  {{64102, u"At most %s."}});
        kvtest::LayoutWriter writer;
        shoptest::AddShopLayouts(writer);
        BuildUI(writer);
        m_savedSwitch = gFormulaParaSet.Optimize.ChangeGoldSwitch;
        gFormulaParaSet.Optimize.ChangeGoldSwitch = 1;
        m_table = std::make_unique<kvtest::ScopedTableLoad<CPropSaleSysData>>(
            g_PropSaleSysData, ShopRow(100, 410001, 1, 250, 30) + ShopRow(101, 410002, 1, -1, 40) +
                                   ShopRow(102, -1, 1, 5, 5) + ShopRow(103, 410003, 9, 0, 0) +
                                   ShopRow(104, 410004, 3, 100, 0) + ShopRow(105, 410005, 0, 7, 0) +
                                   ShopRow(106, 410006, -2, 8, 0));
        m_confirm = std::make_unique<CNUIListConfirm>();
        m_gold = std::make_unique<CNUIChangeGold>();
        m_shop = std::make_unique<CNUIGameshop>();
        ASSERT_EQ(m_confirm->Create(), 1);
        ASSERT_EQ(m_gold->Create(), 1);
        ASSERT_EQ(m_shop->Create(), 1);
        Sent();
    }
    void TearDown() override
    {
        m_shop.reset();
        m_gold.reset();
        m_confirm.reset();
        m_table.reset();
        gFormulaParaSet.Optimize.ChangeGoldSwitch = m_savedSwitch;
        ItemsFixture::TearDown();
    }
    CUIWndDialog* Row(int j) { return m_shop->GetList().GetDefaultDialog(j); }
    void RowClick(int j, int control) { m_shop->Click_Ex(Row(j)->GetWindowHandle(), control, 1); }
    int RowActive(int j, int control) { return Row(j)->GetChild(control)->IsActive(); }
    std::u16string RowText(int j, int control) { return Row(j)->GetChild(control)->GetCaption(); }
    std::u16string ShopText(int control) { return m_shop->GetChild(control)->GetCaption(); }
    const SGameshopGoods& Goods(int page, int i) { return m_shop->GetPage(page)[static_cast<size_t>(i)]; }

    std::unique_ptr<kvtest::ScopedTableLoad<CPropSaleSysData>> m_table;
    std::unique_ptr<CNUIListConfirm> m_confirm;
    std::unique_ptr<CNUIChangeGold> m_gold;
    std::unique_ptr<CNUIGameshop> m_shop;
    int32_t m_savedSwitch = 0;
};
}  // namespace shoptest
