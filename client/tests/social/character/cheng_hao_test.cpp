#include "client/social/character/ChengHao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brelix/WordFilter.h"
#include "client/social/character/NUIAttribute.h"
#include "client/tests/support/attribute_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "client/tests/support/sent_requests.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/core/SysGlobals.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/clock.h"

namespace titletest
{
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;
using hudtest::TextOf;

// Refuses any text holding "bad".
class TitleFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t* out) override
    {
        if (std::u16string(text).find(u"bad") == std::u16string::npos) return 0;
        if (out) std::char_traits<char16_t>::copy(out, u"bad", 4);
        return 2;
    }
    int CheckName(const char16_t*) override { return 1; }
};

struct SSysTitle
{
    uint32_t id;
    int32_t minutes;
};

// A title-list record: head, the custom text with its zero, the system titles without effects.
std::vector<uint8_t> TitleRecord(uint32_t owner, const std::u16string& custom, const std::vector<SSysTitle>& titles)
{
    std::vector<uint8_t> out(16, 0);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    put(4, owner);
    put(8, static_cast<uint32_t>(titles.size()));
    put(12, custom.empty() ? 0 : static_cast<uint32_t>(custom.size() + 1));
    if (!custom.empty())
    {
        for (char16_t c : custom)
        {
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        out.push_back(0);
        out.push_back(0);
    }
    for (const SSysTitle& t : titles)
    {
        const size_t at = out.size();
        out.resize(at + 20, 0);
        put(at + 4, t.id);
        put(at + 8, t.id + 1000);
        std::memcpy(out.data() + at + 12, &t.minutes, 4);
    }
    const uint16_t length = static_cast<uint16_t>(out.size());
    std::memcpy(out.data() + 2, &length, 2);
    return out;
}

class Titles : public hudtest::HudPlayerWorld
{
protected:
    Titles()
    {
        kvtest::LayoutWriter w;
        attrtest::AddAttributeLayouts(w);
        m_layouts = hudtest::ParseLayouts(w, m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_savedPara = std::make_unique<SFormulaParameter>(gFormulaParaSet);
        gFormulaParaSet.EditPraisePrestigeLevel = 0;
        m_savedFilter = g_SysGobals.pWordFilter;
        g_SysGobals.pWordFilter = &m_filter;
        m_player.SetIDCard(777);
        m_clock.SetTickCount(100000);
    }
    ~Titles() override
    {
        CUIWndBase::SetCurEditBox(nullptr);  // the boxes go with the dialog
        g_SysGobals.pWordFilter = m_savedFilter;
        gFormulaParaSet = *m_savedPara;
        TakeSent();
    }
    void SetUp() override
    {
        LoadTexts({501, 502, 35683, 35689, 26522, 26520, 30680, 35611});
        ASSERT_EQ(m_window.Create(), 1);
        m_titles = &m_window.GetStateTab().GetTitles();
        TakeSent();
    }
    void List(const std::vector<uint8_t>& record, int inUse, uint32_t owner = 777)
    {
        (void)owner;
        m_window.GetStateTab().OnNotice(13544, 0, inUse, 0, record.data(), static_cast<int>(record.size()));
    }
    std::vector<int> Keys() const
    {
        std::vector<int> out;
        for (const SUIChengHaoUnit& u : m_titles->GetTitles()) out.push_back(u.nKey);
        return out;
    }
    std::u16string Row(int row) { return m_titles->GetChild(CChengHao::kFirstRow + row)->GetCaption(); }
    std::u16string InUse() { return m_window.GetStateTab().GetChild(72)->GetCaption(); }
    void Change(int p1, const std::vector<uint8_t>& data = {}, int p3 = 0)
    {
        m_window.GetStateTab().OnNotice(13543, p1, 0, p3, data.data(), static_cast<int>(data.size()));
    }

    plat::TestClock m_clock;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUICore m_core;
    std::unique_ptr<SFormulaParameter> m_savedPara;
    TitleFilter m_filter;
    IWordFilter* m_savedFilter = nullptr;
    CNUIAttribute m_window;
    CChengHao* m_titles = nullptr;
};

TEST_F(Titles, ListBeginsWithTheCustomTitleAndUsesTheRequestedOne)
{
    List(TitleRecord(777, u"", {{501, 0}, {502, 0}}), 1);
    EXPECT_EQ(Keys(), (std::vector<int>{-2, 501, 502}));
    EXPECT_EQ(m_titles->GetCurrentKey(), 502);
    EXPECT_EQ(Row(0), TextOf(35683));  // the unnamed custom title
    EXPECT_EQ(Row(1), TextOf(501));
    EXPECT_EQ(InUse(), TextOf(502));

    m_titles->OnChildClick(CChengHao::kUse);  // nothing selected
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{TextOf(26522)});
    m_titles->OnChildClick(CChengHao::kFirstRow + 2);
    m_titles->OnChildClick(CChengHao::kUse);  // the title in use
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{TextOf(35689)});
    EXPECT_TRUE(TakeSent().empty());

    const struct
    {
        int row;
        WORD op;
        std::vector<uint8_t> body;
    } uses[] = {{1, 0, {0xF5, 0x01, 0, 0}}, {0, 7, {}}};
    for (const auto& u : uses)
    {
        m_titles->OnChildClick(CChengHao::kFirstRow + u.row);
        m_titles->OnChildClick(CChengHao::kUse);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 4383);
        EXPECT_EQ(sent[0].p1, u.op);
        EXPECT_EQ(sent[0].body, u.body);
    }

    List(TitleRecord(777, u"Hero", {{501, 0}}), 1);  // in use: the custom title
    EXPECT_EQ(m_titles->GetCurrentKey(), -2);
    EXPECT_EQ(Row(0), u"Hero");
    m_titles->OnChildClick(CChengHao::kFirstRow + 1);
    m_titles->OnChildClick(CChengHao::kUse);
    EXPECT_EQ(TakeSent().size(), 1u);
    m_titles->OnChildClick(CChengHao::kFirstRow);
    m_titles->OnChildClick(CChengHao::kUse);
    EXPECT_TRUE(TakeSent().empty());  // already in use
}

TEST_F(Titles, ForeignAndOversizedListsChangeNothing)
{
    List(TitleRecord(777, u"", {{501, 0}}), 0);
    List(TitleRecord(778, u"", {{502, 0}}), 0);  // another player's
    EXPECT_EQ(Keys(), (std::vector<int>{-2, 501}));
    List(TitleRecord(777, std::u16string(64, u'x'), {}), 0);  // 65 characters with the zero
    EXPECT_EQ(TakeBalls(),
              std::vector<std::u16string>{u"Erro Message : MMI_STOC_GET_CHENG_HAO_RETURN, CChengHao::Refresh "});
    EXPECT_EQ(Keys(), (std::vector<int>{-2, 501}));
    std::vector<uint8_t> cut = TitleRecord(777, u"", {{502, 0}});
    cut.resize(cut.size() - 4);  // shorter than its length field
    List(cut, 0);
    EXPECT_EQ(Keys(), (std::vector<int>{-2, 501}));
}

TEST_F(Titles, CustomTitleNeedsPrestigeAndAClearText)
{
    CUICtrlEditBox& box = m_titles->GetEditBox(CChengHao::kCustomBox);
    gFormulaParaSet.EditPraisePrestigeLevel = 5;
    m_titles->OnChildClick(CChengHao::kSetCustom);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{TextOf(26520) + u"5"});
    gFormulaParaSet.EditPraisePrestigeLevel = 0;
    m_titles->OnChildClick(CChengHao::kSetCustom);  // empty: cleared
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 5);
    box.SetText(u"abc", 3);
    m_titles->OnChildClick(CChengHao::kSetCustom);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 2);
    EXPECT_EQ(sent[0].p3, 4);  // characters + 1
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0, 0, 0}));
    box.SetText(u"abad", 4);
    m_titles->OnChildClick(CChengHao::kSetCustom);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(std::u16string(box.GetText().GetString()), u"bad");
}

TEST_F(Titles, ChangeNoticesFollowTheTable)
{
    List(TitleRecord(777, u"", {{501, 0}, {502, 0}}), 0);
    Change(0, {0xF6, 0x01, 0, 0});  // 502
    EXPECT_EQ(m_titles->GetCurrentKey(), 502);
    Change(0, {9, 9, 0, 0});  // unknown key
    EXPECT_EQ(m_titles->GetCurrentKey(), -1);
    Change(2, {'N', 0, 'e', 0, 'w', 0, 0, 0}, 0);  // p3 0: nothing
    EXPECT_TRUE(m_titles->GetTitles()[0].strName.empty());
    Change(2, {'N', 0, 'e', 0, 'w', 0, 0, 0}, 1);
    EXPECT_EQ(m_titles->GetTitles()[0].strName, u"New");
    Change(1);
    EXPECT_EQ(m_titles->GetCurrentKey(), -2);
    Change(4, {0xF5, 0x01, 0, 0});  // 501 lost
    EXPECT_EQ(Keys(), (std::vector<int>{-2, 502}));
    EXPECT_EQ(TakeBalls().back(), TextOf(30680) + TextOf(501));  // no "&001": the name appended
    Change(5);                                                   // the custom title removed: a blank one stays first
    EXPECT_EQ(m_titles->GetCurrentKey(), -1);
    EXPECT_TRUE(m_titles->GetTitles()[0].strName.empty());
    const std::vector<uint8_t> text = {'Z', 0, 'o', 0, 'e', 0, 0, 0};
    m_window.GetStateTab().OnNotice(13759, 0, 2, 0, text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(m_titles->GetTitles()[0].strName, u"Zo");
}

// A title from an item or event: the prestige effect row of its table key gives the name and
// description texts and makes it timed (column 22 above 0); without a row it is not timed.
TEST_F(Titles, GainedTitleTakesItsPrestigeEffectRow)
{
    std::map<int, std::string> timed = {{0, "7"}, {1, "601"}, {2, "602"}, {22, "1"}};
    std::map<int, std::string> lasting = {{0, "8"}, {1, "611"}, {2, "612"}, {22, "0"}};
    kvtest::ScopedTableLoad<CPrestigeEffectTable> rows{g_PrestigeEffectTable,
                                                       kvtest::TableRow(25, timed) + kvtest::TableRow(25, lasting)};
    ASSERT_GE(g_PrestigeEffectTable.FindLn(0, 7), 0);
    List(TitleRecord(777, u"", {}), 0);
    auto record = [](int32_t key, int32_t title, int32_t desc, int32_t minutes)
    {
        std::vector<uint8_t> out(16);
        const int32_t v[4] = {key, title, desc, minutes};
        std::memcpy(out.data(), v, sizeof v);
        return out;
    };
    m_clock.SetTickCount(1000);
    Change(8, record(7, 901, 902, 5));
    Change(8, record(8, 903, 904, 5));
    Change(8, record(99, 905, 906, 5));  // no row
    Change(8, record(7, 907, 908, 5), 0);
    const std::vector<SUIChengHaoUnit>& units = m_titles->GetTitles();
    auto unit = [&units](int key) -> const SUIChengHaoUnit*
    {
        for (const SUIChengHaoUnit& u : units)
            if (u.nKey == key) return &u;
        return nullptr;
    };
    ASSERT_NE(unit(901), nullptr);
    EXPECT_EQ(unit(901)->nNameTextID, 601);
    EXPECT_EQ(unit(901)->nDescTextID, 602);
    EXPECT_EQ(unit(901)->IsTimed(), 1);
    EXPECT_EQ(unit(901)->dwEnd - unit(901)->dwStart, 5u * 60000u);
    ASSERT_NE(unit(903), nullptr);
    EXPECT_EQ(unit(903)->nNameTextID, 611);
    EXPECT_EQ(unit(903)->IsTimed(), 0);
    ASSERT_NE(unit(905), nullptr);
    EXPECT_EQ(unit(905)->nNameTextID, 905);
    EXPECT_EQ(unit(905)->nDescTextID, 906);
    EXPECT_EQ(unit(905)->IsTimed(), 0);
    Change(8, {1, 2, 3});  // short: nothing
    EXPECT_EQ(units.size(), 5u);
    TakeBalls();
}

TEST_F(Titles, TimedTitleInUseWarnsEveryTenSecondsInItsLastMinute)
{
    List(TitleRecord(777, u"", {{501, 1}}), 0);
    EXPECT_EQ(m_titles->IsTaskRegistered(), 1);
    m_titles->uicore_task();
    EXPECT_EQ(TakeBalls().size(), 1u);  // 60 s left
    m_clock.Advance(5000);
    m_titles->uicore_task();
    EXPECT_TRUE(TakeBalls().empty());
    m_clock.Advance(5001);
    m_titles->uicore_task();
    EXPECT_EQ(TakeBalls().size(), 1u);
    m_window.ClearData();
    EXPECT_EQ(m_titles->IsTaskRegistered(), 0);
    EXPECT_EQ(m_titles->IsOwnTitlesRequested(), 0);
}
}  // namespace titletest
