#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "rules/data/schemas/SkillTables.h"
#include "testing/base/table_load.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
class AbnormityTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({9930}, {{17487, u"m"}, {17488, u"s"}});
        for (int k = 0; k < kAbnormityKindCount; ++k) m_dlg.GetKindTables().picture[k] = static_cast<DWORD>(k + 1);
        m_dlg.GetKindTables().picture[199] = 0;  // a kind without icon
        ASSERT_EQ(1, m_dlg.Create());
    }
    SAbnormityPanel& Panel() { return m_dlg.GetPanel(); }
    std::u16string Label(uint32_t kind)
    {
        const SAbnormityIcon* e = Panel().FindState(kind);
        return e ? std::u16string(e->timeText) : u"<none>";
    }
    void Notice(int kind, int duration, int value = 0) { m_dlg.OnAbnormity(kind, duration, value, &m_body); }

    CNUIPlayerAbnormityDlg m_dlg;
    SAbnormityPayload m_body{};
};

TEST_F(AbnormityTest, NoticesAddRemoveAndNeverEnd)
{
    EXPECT_EQ(m_dlg.GetWindowWidth(), 0u);
    Notice(5, 30);
    EXPECT_EQ(Label(5), u"30s");
    EXPECT_EQ(m_dlg.GetWindowWidth(), 32u);
    EXPECT_EQ(m_dlg.GetWindowHeight(), 48u);
    Notice(6, 0);  // duration 0 for a kind not shown: nothing
    EXPECT_EQ(Panel().count, 1);
    Notice(5, 0);
    EXPECT_EQ(Panel().count, 0);
    EXPECT_EQ(Panel().present[5], 0);

    Notice(7, 65535);
    EXPECT_EQ(Label(7), u"\u221E");
    Panel().Update(4000000000u);
    EXPECT_EQ(Label(7), u"\u221E");

    Notice(199, 10);  // no icon: never shown
    Notice(200, 10);  // outside the kinds
    EXPECT_EQ(Panel().count, 1);
    m_dlg.OnAbnormity(8, 10, 0, nullptr);  // without a body nothing is added
    EXPECT_EQ(Panel().FindState(8), nullptr);
}

// The label is made again only when its number or unit changes, and then always.
TEST_F(AbnormityTest, LabelFollowsTheTimerAcrossNumbersAndUnits)
{
    Notice(5, 61);
    const struct
    {
        uint32_t elapsed;
        const char16_t* label;
    } steps[] = {{0, u"2m"}, {500, u"2m"}, {500, u"60s"}, {500, u"60s"}, {500, u"59s"}, {58000, u"1s"}};
    for (const auto& step : steps)
    {
        Panel().Update(step.elapsed);
        EXPECT_EQ(Label(5), step.label) << step.elapsed;
    }
    Notice(5, 600);  // a new notice for the same kind
    EXPECT_EQ(Label(5), u"10m");
}

TEST_F(AbnormityTest, LongReduceTimeShowsMinutesAndStaysTimed)
{
    Notice(128, 0, 1);  // (1 << 16) | 0 seconds
    const SAbnormityIcon* e = Panel().FindState(128);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->remainingMs, 65536000u);
    EXPECT_EQ(Label(128), u"1093m");
    EXPECT_EQ(e->value, 0u);

    // (0x8000 << 16) | 1 seconds overflows 32-bit milliseconds: clamped below the no-end marker.
    Notice(128, 1, 0x8000);
    EXPECT_EQ(e->remainingMs, 0xFFFFFFFEu);
    EXPECT_NE(e->totalMs, 0u);
    Panel().Update(0xFFFFFFFEu);
    EXPECT_EQ(Panel().FindState(128), nullptr);  // it does end
}

TEST_F(AbnormityTest, TimeLabels)
{
    struct Case
    {
        uint32_t ms;
        const char16_t* label;
    };
    const Case cases[] = {
        {1, u"1s"},
        {60000, u"60s"},
        {60001, u"2m"},
        {61000, u"2m"},
        {3600000, u"60m"},
        {599940000u, u"9999m"},
        {599941000u, u"\u221E"},  // five digits would not fit
        {600000000u, u"\u221E"},
    };
    SAbnormityIcon e;
    for (const Case& c : cases)
    {
        e.remainingMs = c.ms;
        e.FormatTimeText();
        EXPECT_EQ(std::u16string(e.timeText), c.label) << c.ms;
    }
}

TEST_F(AbnormityTest, PanelSizeByCount)
{
    struct Case
    {
        int n;
        uint32_t w, h;
    };
    const Case cases[] = {{0, 0, 0}, {1, 32, 48}, {8, 256, 48}, {9, 256, 96}, {17, 256, 96}};
    for (const Case& c : cases)
    {
        Panel().Clear();
        for (int k = 0; k < c.n; ++k) ASSERT_NE(Panel().AddState(static_cast<uint32_t>(k)), nullptr);
        EXPECT_EQ(m_dlg.GetWindowWidth(), c.w) << c.n;
        EXPECT_EQ(m_dlg.GetWindowHeight(), c.h) << c.n;
    }
    // A bound owner with a base size keeps it as minimum width and adds its height.
    CUIWndDialog owner;
    owner.SetWindowSize(300, 20);
    SAbnormityPanel panel;
    panel.SetOwner(&owner, 0, 0);
    panel.AddState(1);
    EXPECT_EQ(owner.GetWindowWidth(), 300u);
    EXPECT_EQ(owner.GetWindowHeight(), 68u);
}

TEST_F(AbnormityTest, MasksAddAndRemoveKinds)
{
    Notice(3, 100);
    Panel().SyncMasks((1ull << 3) | (1ull << 10), 1ull << 2);
    EXPECT_NE(Panel().FindState(10), nullptr);
    EXPECT_NE(Panel().FindState(66), nullptr);
    EXPECT_EQ(Panel().count, 3);
    Panel().SyncMasks(1ull << 10, 0);  // bit 3 off removes even the notice's state
    EXPECT_EQ(Panel().FindState(3), nullptr);
    EXPECT_EQ(Panel().FindState(66), nullptr);
    EXPECT_EQ(Panel().count, 1);
    Panel().Update(100000);  // mask states are untimed
    EXPECT_EQ(Panel().count, 1);
}

TEST_F(AbnormityTest, ShortBodyIsReadOnlyAsFarAsItGoes)
{
    m_body.effect[0] = {11, 12, 13};
    m_body.effect[1] = {21, 22, 23};
    // An exact-size heap copy: reading past its end would be caught.
    std::vector<uint8_t> shortBody(20);
    std::memcpy(shortBody.data(), &m_body, shortBody.size());
    m_dlg.OnAbnormity(9, 10, 0x12345, shortBody.data(), shortBody.size());
    const SAbnormityIcon* e = Panel().FindState(9);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, 0x2345u);
    EXPECT_EQ(e->effectId[0], 11u);
    EXPECT_EQ(e->effectValue2[0], 13u);
    EXPECT_EQ(e->effectId[1], 0xFFFFFFFFu);  // the cut triple is none

    Notice(9, 10);  // the full body
    EXPECT_EQ(e->effectId[1], 21u);
    EXPECT_EQ(e->effectValue1[1], 22u);
}

TEST_F(AbnormityTest, ExpiryStopsThePassAndHoverFollowsTheList)
{
    Notice(1, 1);
    Notice(2, 5);
    Panel().Update(1500);
    EXPECT_EQ(Panel().FindState(1), nullptr);
    EXPECT_EQ(Panel().FindState(2)->remainingMs, 5000u);  // the pass stopped at the expiry
    Panel().Update(1500);
    EXPECT_EQ(Label(2), u"4s");

    Notice(4, 100);
    m_dlg.SetWindowPosition(314, 0);
    Panel().UpdateHover(314 + 32 + 5, 2 + 5);
    EXPECT_EQ(Panel().hovered, 1);
    EXPECT_EQ(m_dlg.GetItemTips(), &Panel().tooltip);
    Panel().UpdateHover(314 + 32 * 5, 10);
    EXPECT_EQ(Panel().hovered, -1);
    m_dlg.ClearData();
    EXPECT_EQ(Panel().count, 0);
    EXPECT_EQ(m_dlg.GetWindowWidth(), 0u);
}
}  // namespace

namespace
{
// Kinds from 5 on, except 80, list one line per effect: the sub-effect row's value (kind -1:
// value 1 itself) formatted by the effect text row of the same id.
TEST_F(AbnormityTest, TooltipListsTheEffectsOfTheState)
{
    LoadTexts({9930}, {{17487, u"m"}, {17488, u"s"}, {101, u"Atk"}, {102, u"pts"}});
    kvtest::ScopedTableLoad<CSubEffectTable> effects(
        g_SubEffectTable, kvtest::TableRow(6, {{0, "7"}, {1, "-1"}, {2, "0"}, {3, "0"}, {4, "0"}, {5, "0"}}));
    kvtest::ScopedTableLoad<CEffectTooltipsTable> texts(
        g_EffectTooltipsTable, kvtest::TableRow(6, {{0, "7"}, {1, "102"}, {2, "101"}, {3, "0"}, {4, "0"}, {5, "1"}}));
    for (auto& e : m_body.effect) e = {0xFFFFFFFFu, 0, 0};
    m_body.effect[0] = {7, 30, 0};
    const auto effectLines = [this](uint32_t kind)
    {
        std::vector<std::u16string> lines;
        UI_ITEM_TOOTIPS_DESC tip;
        for (int i = 0; i < Panel().count; ++i)
            if (Panel().entries[i].kind == kind) Panel().BuildTooltip(i, tip);
        for (DWORD i = 0; i < tip.m_nLineNumb; ++i)
            if (tip.m_Lines[i].dwColor == 0xFFFFE68Eu && tip.m_Lines[i].strText.GetString())
                lines.emplace_back(tip.m_Lines[i].strText.GetString());
        return lines;
    };
    for (uint32_t kind : {4u, 5u, 80u}) Notice(static_cast<int>(kind), 65535);
    EXPECT_EQ(effectLines(5), std::vector<std::u16string>{u"Atk +30 pts"});
    EXPECT_TRUE(effectLines(4).empty());
    EXPECT_TRUE(effectLines(80).empty());
}
}  // namespace
