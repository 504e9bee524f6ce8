#include <gtest/gtest.h>

#include <string>

#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/system/NUIControl.h"
#include "client/tests/support/hud_fixture.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
class CSystemButtonWnd : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}
};

class OpenSystemButtonsTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({5106, 5107, 5108, 5115, 5185, 5186, 30708, 18327, 18317, 35388, 18262, 18263, 1922, 1923});
        m_buttons.BuildSlots();
        int count = 0;
        SShortcutFunctionInfo* list = m_mouse.GetShortCut().GetFunctionList(count);
        for (int i = 0; i < count; ++i) list[i].ResetKeyFlags();  // no key bound
    }
    void Bind(int shortcut, int key, int flags) { m_mouse.GetShortCut().SetShortcutListKey(shortcut, key, flags); }
    std::u16string Key(int slot)
    {
        m_buttons.BuildKeyText(slot);
        return m_buttons.GetSlot(slot)->keyText.GetString();
    }

    CMouseInput m_mouse;
    COpenSystemButtons m_buttons;
};
}  // namespace

TEST(HotKeyNames, HundredAndFourteenNamedKeys)
{
    int named = 0;
    for (int key = -1; key < 300; ++key)
        if (CNUIControl::GetKeyNameTextID(key) != 0xFFFFFFFFu) ++named;
    EXPECT_EQ(named, 114);
    const struct
    {
        int key;
        uint32_t text;
    } cases[] = {{8, 5109},   {27, 5115},  {32, 5116},  {41, 5125},  {42, 0xFFFFFFFFu}, {43, 5126},
                 {48, 5175},  {57, 5184},  {65, 5185},  {90, 5210},  {91, 5131},        {96, 5134},
                 {108, 5146}, {110, 5148}, {111, 5146}, {112, 5149}, {135, 5172},       {144, 5173},
                 {145, 5174}, {186, 5211}, {192, 5217}, {219, 5218}, {222, 5221},       {223, 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(CNUIControl::GetKeyNameTextID(c.key), c.text) << c.key;
}

// "(", "&101", modifier, key, "&199", "," ... ")" by what each of the two functions has.
TEST_F(OpenSystemButtonsTest, KeyTextsNameBothBindings)
{
    EXPECT_EQ(Key(22), u"");
    Bind(78, 27, 0);
    EXPECT_EQ(Key(22), u"(&101T5115&199)");
    Bind(79, 65, 4);
    EXPECT_EQ(Key(22), u"(&101T5115&199,&101T5106T5107T5185&199)");
    const struct
    {
        int flags;
        const char16_t* text;
    } mods[] = {{1, u"(&101T5106T5186&199)"}, {2, u"(&101T5107T5186&199)"}, {3, u"(&101T5108T5186&199)"}};
    for (const auto& m : mods)
    {
        Bind(66, 66, m.flags);
        EXPECT_EQ(Key(0), m.text) << m.flags;
    }
    Bind(89, 66, 0);  // the second function only
    EXPECT_EQ(Key(7), u"(&101T5186&199)");
    Bind(0, 65, 0);  // slots 14 and 39 have no shortcut: the key of function 0 is not theirs
    EXPECT_EQ(Key(14), u"");
    EXPECT_EQ(Key(39), u"");
}

TEST_F(OpenSystemButtonsTest, AppendedKeyTextIsBounded)
{
    Bind(78, 27, 0);
    Bind(79, 65, 0);
    char16_t buffer[64] = u"x";
    AppendShortcutKeyText(buffer, 64, 78, 79, 0);
    EXPECT_EQ(std::u16string(buffer), u"x&101T5115&199,&101T5185&199");
    char16_t small[8] = u"ab";
    AppendShortcutKeyText(small, 8, 78, 79, 1);
    EXPECT_EQ(std::u16string(small), u"ab(&101");
    AppendShortcutKeyText(nullptr, 8, 78, 79, 1);
}

// One-button plain slot: the state text follows the dialog; two buttons each get their own
// text and an open tooltip moves to the button in use; slots outside 0..49 change nothing.
TEST_F(OpenSystemButtonsTest, PlainTooltipsFollowTheDialog)
{
    CSystemButtonWnd attribute;
    m_buttons.SetSlotButtons(0, &attribute, &attribute);
    m_buttons.SetDialogHidden(0, 1);
    EXPECT_EQ(std::u16string(attribute.GetTootips().GetString()), u"T18262");
    m_buttons.SetDialogHidden(0, 0);
    EXPECT_EQ(std::u16string(attribute.GetTootips().GetString()), u"T18263");
    m_buttons.SetDialogHidden(-1, 1);
    m_buttons.SetDialogHidden(50, 1);
    EXPECT_EQ(m_buttons.GetSlot(50), nullptr);

    CSystemButtonWnd lie, stand;
    m_buttons.SetSlotButtons(7, &lie, &stand);
    Bind(88, 27, 0);
    m_buttons.BuildKeyText(7);
    CUIWndBase::SetTooltipsWnd(&lie);
    m_buttons.SetDialogHidden(7, 0);
    EXPECT_EQ(std::u16string(lie.GetTootips().GetString()), u"T1922(&101T5115&199)");
    EXPECT_EQ(std::u16string(stand.GetTootips().GetString()), u"T1923(&101T5115&199)");
    EXPECT_EQ(CUIWndBase::GetTooltipsWnd(), &stand);
    CUIWndBase::SetTooltipsWnd(nullptr);
}

// Rich slot: the extra lines in the title colour, a separator of 10, then state, three
// spaces and the key text.
TEST_F(OpenSystemButtonsTest, RichTooltipLines)
{
    Bind(82, 27, 0);
    m_buttons.BuildKeyText(31);
    UI_ITEM_TOOTIPS_DESC desc(0, nullptr);
    m_buttons.BuildRichTooltip(31, desc);
    ASSERT_EQ(desc.m_nLineNumb, 3u);
    EXPECT_EQ(std::u16string(desc.m_Lines[0].strText.GetString()), u"T35388");
    EXPECT_EQ(desc.m_Lines[0].dwColor, 0xFFE7CD7Eu);
    EXPECT_EQ(desc.m_Lines[1].bSeparator, 1);
    EXPECT_EQ(std::u16string(desc.m_Lines[2].strText.GetString()), u"T18317   (&101T5115&199)");
    EXPECT_EQ(desc.m_Lines[2].dwColor, 0xFFE7CD7Eu);

    CSystemButtonWnd zoom;
    m_buttons.SetSlotButtons(31, &zoom, &zoom);
    m_buttons.SetDialogHidden(31, 1);
    ASSERT_NE(zoom.GetItemTips(), nullptr);
    EXPECT_EQ(zoom.GetItemTips()->m_nLineNumb, 3u);
}
