#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/tests/support/items_fixture.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/config/SystemConfig.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
using itemtest::TextOf;

constexpr DWORD kTipNormal = 0xFF010101u;
constexpr DWORD kTipUseless = 0xFF020202u;
constexpr DWORD kTipPrice = 0xFF030303u;
constexpr DWORD kTipSubordinate = 0xFF040404u;

struct STipLine
{
    std::u16string text;
    DWORD color;
};

class ItemTooltipTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_savedUI = g_CfgMirvane.m_UI;
        g_CfgMirvane.m_UI.Normal = kTipNormal;
        g_CfgMirvane.m_UI.Useless = kTipUseless;
        g_CfgMirvane.m_UI.Price = kTipPrice;
        g_CfgMirvane.m_UI.Subordinate = kTipSubordinate;
        LoadTexts({4510, 4512, 4515, 4516, 4619, 4620, 6908, 9954, 10990, 2206, 35629, 8443, 8448, 51019});
        m_item.m_dwExcelID = 999999;  // no table row
        m_item.m_nType = 5;
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_savedUI;
        ItemsFixture::TearDown();
    }
    // The text lines of the descriptor ("-" for a rule).
    std::vector<STipLine> Lines() const
    {
        std::vector<STipLine> out;
        for (DWORD i = 0; i < m_desc.m_nLineNumb; ++i)
            out.push_back({m_desc.m_Lines[i].bSeparator ? u"-" : m_desc.m_Lines[i].strText.GetString(),
                           m_desc.m_Lines[i].dwColor});
        return out;
    }
    const STipLine* Find(const std::u16string& text) const
    {
        m_found = Lines();
        for (const STipLine& l : m_found)
            if (l.text == text) return &l;
        return nullptr;
    }

    SConfigUI m_savedUI;
    SPDItem m_item;
    UI_ITEM_TOOTIPS_DESC m_desc;
    mutable std::vector<STipLine> m_found;
};
}  // namespace

// Null gives 0 and leaves the descriptor; 0x80 appends, 0x40 leaves out the usage hint.
TEST_F(ItemTooltipTest, NullItemAppendAndHeader)
{
    m_desc.AddString(u"kept", kTipNormal, 0, 1, 0, 0);
    EXPECT_EQ(BuildItemTooltip(nullptr, &m_desc, 0, 0, nullptr), 0);
    ASSERT_EQ(Lines().size(), 1u);

    m_item.GetCurPos().nPanel = 1;
    m_item.m_nType = 12;  // equipment in a bag: hint, P2 (mouse mode 0), rule
    EXPECT_EQ(BuildItemTooltip(&m_item, &m_desc, 0xC0, 0, nullptr), 1);
    EXPECT_EQ(Lines()[0].text, u"kept");
    EXPECT_EQ(Find(TextOf(6908)), nullptr);

    EXPECT_EQ(BuildItemTooltip(&m_item, &m_desc, 0, 0, nullptr), 1);
    const std::vector<STipLine> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, TextOf(6908));
    EXPECT_EQ(lines[1].text, TextOf(9954));
    EXPECT_EQ(lines[2].text, u"-");
    EXPECT_EQ(Find(u"kept"), nullptr);

    EXPECT_EQ(BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr), 1);
    EXPECT_EQ(Find(u"kept"), nullptr);
    EXPECT_EQ(Find(TextOf(6908)), nullptr);
}

// Requirements are Normal when met and Useless when not; level bounds L <= level < U with the
// gems' needs.
TEST_F(ItemTooltipTest, RequirementLines)
{
    m_data->SetStr(20);
    m_data->SetStr0(5);
    m_item.m_nNeed[1] = 25;
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    ASSERT_NE(Find(TextOf(4620) + u" 25"), nullptr);
    EXPECT_EQ(Find(TextOf(4620) + u" 25")->color, kTipNormal);
    m_item.m_nNeed[1] = 26;
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    EXPECT_EQ(Find(TextOf(4620) + u" 26")->color, kTipUseless);

    m_item.m_nNeed[1] = 0;
    m_item.m_nNeed[0] = -50;  // below level 50 only
    // Without a scene object the level reads -1; the equipment rules' level change moves it.
    m_data->GetEquipNeedAttChange()->nValue[0] = -50;  // level 49
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    ASSERT_NE(Find(TextOf(35629) + u" 50"), nullptr);
    EXPECT_EQ(Find(TextOf(35629) + u" 50")->color, kTipNormal);
    m_data->GetEquipNeedAttChange()->nValue[0] = -51;  // level 50
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    EXPECT_EQ(Find(TextOf(35629) + u" 50")->color, kTipUseless);

    m_item.m_nNeed[0] = 0;  // no need and no gem: no level line
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    EXPECT_EQ(Find(TextOf(35629) + u" 50"), nullptr);
}

// Stars by count; above 20 the warning line follows.
TEST_F(ItemTooltipTest, StarColours)
{
    const std::pair<int, DWORD> cases[] = {{9, 0xFFF7FE41u}, {10, 0xFFF62921u}, {20, 0xFFC93CF7u}, {21, 0xFF3AF3CEu}};
    for (const auto& [stars, color] : cases)
    {
        m_item.m_byFlag[2] = static_cast<uint8_t>(stars);
        BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
        std::u16string row;
        for (int i = 0; i < stars; ++i) row += u"★";
        const STipLine* line = Find(row);
        ASSERT_NE(line, nullptr) << stars;
        EXPECT_EQ(line->color, color) << stars;
        EXPECT_EQ(Find(u"（您的装备星级有误，请联系客服人员解决！）") != nullptr, stars > 20) << stars;
    }
}

// 0x02: the caller's price (no line for 0 and no point price), before 0x04's sell price.
TEST_F(ItemTooltipTest, PriceFlags)
{
    const std::u16string sell = TextOf(10990) + u" 77" + TextOf(2206);
    const std::u16string caller = TextOf(10990) + u" 5" + TextOf(2206);
    auto priceLines = [&]
    {
        int n = 0;
        for (const STipLine& l : Lines()) n += l.color == kTipPrice;
        return n;
    };
    BuildItemTooltip(&m_item, &m_desc, 0x42, 0, nullptr);
    EXPECT_EQ(priceLines(), 0);
    BuildItemTooltip(&m_item, &m_desc, 0x46, 5, nullptr);
    ASSERT_NE(Find(caller), nullptr);
    EXPECT_EQ(Find(caller)->color, kTipPrice);
    EXPECT_EQ(Find(sell), nullptr);
    m_item.m_nType = 5;
    BuildItemTooltip(&m_item, &m_desc, 0x44, 0, nullptr);
    EXPECT_EQ(priceLines(), 1);  // the sell price
}

// Profession needs 1-12 name the profession; 12 is met by 0, 1, 2, 4, 5; above 12 no line
// and one error.
TEST_F(ItemTooltipTest, ProfessionNeedFromTheItemRow)
{
    const int id = 210001;
    auto row = [&](int profession)
    {
        return kvtest::TableRow(g_EquipTable.GetMaxCol(),
                                {{0, "1"}, {1, std::to_string(id)}, {10, std::to_string(profession)}});
    };
    m_item.m_dwExcelID = id;
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, row(12));
        for (int pro = 0; pro <= 5; ++pro)
        {
            m_data->SetPro(pro);
            BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
            const STipLine* line = Find(TextOf(4512) + u" " + TextOf(51019));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->color, pro == 3 ? kTipUseless : kTipNormal) << pro;
        }
    }
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, row(6));
        m_data->SetPro(5);
        BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
        EXPECT_EQ(Find(TextOf(4512) + u" " + TextOf(8448))->color, kTipNormal);
    }
    {
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable, row(13));
        kvtest::ErrorLogCapture capture;
        BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
        for (const STipLine& l : Lines()) EXPECT_NE(l.text.substr(0, TextOf(4512).size()), TextOf(4512));
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
}

// The bodyguard lines print the 64-bit experience through the checked formatter.
TEST_F(ItemTooltipTest, BodyguardLines)
{
    m_item.m_dwExcelID = 440600;
    m_item.m_dwHousecarl[0] = 12;           // level
    m_item.m_dwHousecarl[1] = 3;            // rank
    m_item.m_dwHousecarl[2] = 0x2A05F200u;  // experience 5000000000, low word
    m_item.m_dwHousecarl[3] = 1;
    m_item.m_dwHousecarl[4] = 7;  // maximum
    BuildItemTooltip(&m_item, &m_desc, 0x40, 0, nullptr);
    EXPECT_NE(Find(u"侍卫 经验: 5000000000 / 7"), nullptr);
    EXPECT_NE(Find(u"侍卫 等级: 12"), nullptr);
    EXPECT_NE(Find(u"侍卫 阶: 3"), nullptr);
    EXPECT_NE(Find(u"力量: 0.00"), nullptr);
}

// Usage hints by panel and by shortcut record (mouse mode 0 texts).
TEST_F(ItemTooltipTest, UsageHintsByPanelAndShortcut)
{
    LoadTexts({6908, 9950, 9954, 9955});
    auto header = [&](const SPDItem* shortcut)
    {
        m_desc.ClearString();
        AddItemTipsTitle(&m_item, &m_desc, shortcut);
        std::vector<std::u16string> out;
        for (const STipLine& l : Lines()) out.push_back(l.text);
        return out;
    };
    using V = std::vector<std::u16string>;
    m_item.GetCurPos().nPanel = 3;
    EXPECT_EQ(header(nullptr), (V{TextOf(6908), TextOf(9955), u"-"}));
    m_item.GetCurPos().nPanel = 4;
    m_item.m_nSkillType = 5;
    EXPECT_EQ(header(nullptr), V{});
    m_item.m_nSkillType = 1;
    EXPECT_EQ(header(nullptr), (V{TextOf(6908), TextOf(9950), u"-"}));
    m_item.GetCurPos().nPanel = 9;
    EXPECT_EQ(header(nullptr), V{});
    // In the extended bag, an item without a use of its own (a soldier soul) tells that a click takes it up; the
    // hint never stands alone.
    LoadTexts({6908, 9950, 9954, 9955, 35008, 35009});
    m_item.GetCurPos().nPanel = 32;
    m_item.SetType(33);
    EXPECT_EQ(header(nullptr), (V{TextOf(6908), TextOf(35009), u"-"}));
    m_item.SetType(10);
    EXPECT_EQ(header(nullptr), (V{TextOf(6908), TextOf(9954), u"-"}));
    m_item.SetType(5);

    SPDItem shortcut;  // a quick-bar record without a quick bar: nothing
    shortcut.m_dwExcelID = 999999;
    shortcut.m_nTrueItemType = 1;
    shortcut.GetCurPos().nPanel = 5;
    EXPECT_EQ(header(&shortcut), V{});
    {
        // With the bar showing the record's panel a key line comes first (no keys bound here).
        LoadTexts({6906, 6908, 9950, 9954, 9955});
        CNUIQuickBar bar;
        shortcut.m_nTrueItemType = 40;
        EXPECT_EQ(header(&shortcut), (V{TextOf(6906), TextOf(6908), TextOf(6906) + TextOf(9950), u"-"}));
        shortcut.m_nTrueItemType = 2;
        EXPECT_EQ(header(&shortcut), (V{TextOf(6906), u"-"}));
        shortcut.GetCurPos().nPanel = 6;
        EXPECT_EQ(header(&shortcut), V{});
    }
    m_item.m_dwExcelID = 0xFFFFFFFFu;  // no item: no header
    m_item.GetCurPos().nPanel = 3;
    EXPECT_EQ(header(nullptr), V{});
}

// The usage hint names the clicks of the mouse mode the player chose (the options' "[UI]"
// mode, which the personal page sets), not of the defaults that page restores.
TEST_F(ItemTooltipTest, UsageHintsFollowThePlayersMouseMode)
{
    LoadTexts({6907, 6908, 7040, 7041, 9950, 9954, 9955, 32200, 32201, 35008, 35009});
    const int savedDefault = g_CfgMirvane.m_DefaultOpt.ui_MouseButtonMode;
    auto header = [&]
    {
        m_desc.ClearString();
        AddItemTipsTitle(&m_item, &m_desc, nullptr);
        std::vector<std::u16string> out;
        for (const STipLine& l : Lines()) out.push_back(l.text);
        return out;
    };
    using V = std::vector<std::u16string>;
    const struct
    {
        int panel, kind, amulet;
        V mode0, mode1;
    } cases[] = {
        {1, 1, 0, {TextOf(6908), TextOf(9950), u"-"}, {TextOf(6908), TextOf(6907), u"-"}},
        {1, 12, 0, {TextOf(6908), TextOf(9954), u"-"}, {TextOf(6908), TextOf(7040), u"-"}},
        {1,
         5,
         -1,
         {TextOf(6908), TextOf(35008), TextOf(35009), u"-"},
         {TextOf(6908), TextOf(32200), TextOf(32201), u"-"}},
        {3, 12, 0, {TextOf(6908), TextOf(9955), u"-"}, {TextOf(6908), TextOf(7041), u"-"}},
    };
    for (const auto& c : cases)
    {
        m_item.GetCurPos().nPanel = c.panel;
        m_item.m_nType = c.kind;
        m_item.m_nAmuletType = c.amulet;
        for (const int mode : {0, 1})
        {
            g_CfgMirvane.m_UI.ui_MouseButtonMode = mode;
            g_CfgMirvane.m_DefaultOpt.ui_MouseButtonMode = 1 - mode;
            EXPECT_EQ(header(), mode ? c.mode1 : c.mode0)
                << "panel " << c.panel << " kind " << c.kind << " mode " << mode;
        }
    }
    g_CfgMirvane.m_DefaultOpt.ui_MouseButtonMode = savedDefault;
}
