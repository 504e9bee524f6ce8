#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/map/NUIPushpinEdit.h"
#include "client/hud/map/NUIPushpinList.h"
#include "client/hud/map/NUIRadar.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/radar_layouts.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
SPushpinRecord TestPushpin(uint32_t id, uint32_t section, uint16_t x, uint16_t y, uint8_t icon,
                           const std::u16string& name)
{
    SPushpinRecord r;
    r.dwID = id;
    r.dwSection = section;
    r.wX = x;
    r.wY = y;
    r.byIcon = icon;
    for (size_t i = 0; i < name.size() && i + 1 < SPushpinRecord::kNameUnits; ++i) r.szName[i] = name[i];
    return r;
}

class PushpinTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        m_saved = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        m_radar.GetMapView().sectionId = 4;
        m_layouts = hudtest::LoadRadarLayouts(m_dir.File("UIResource.dat"));
    }
    void TearDown() override
    {
        CUIWndBase::SetCurEditBox(nullptr);
        CUIMessageBallMng::s_pMsgBallDlg = m_saved;
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
        HudFixture::TearDown();
    }
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
            out.push_back(b->m_strText.GetString());
        return out;
    }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    CUIMessageBallMng* m_saved = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    CNUIRadar m_radar;
    CNUIPushpinEdit m_edit;
    CNUIPushpinList m_list;
    std::unique_ptr<CUIResourceFile> m_layouts;
};

void Type(CNUIPushpinEdit& edit, const char16_t* text)
{
    edit.GetEditBox(CNUIPushpinEdit::ID_NAME).SetText(text, -1);
}

std::u16string PlaceOf(CNUIPushpinEdit& edit)
{
    const char16_t* text = edit.GetLabel(CNUIPushpinEdit::ID_PLACE).GetCaption();
    return text ? text : u"";
}
}  // namespace

TEST(PushpinWire, RecordBytesAndBadPacks)
{
    // icon 5, id 100, name "Ab" (length 3 with the terminator), section 1000, x 0x1234, y 0xBEEF.
    const std::vector<uint8_t> wire = EncodePushpin(TestPushpin(100, 1000, 0x1234, 0xBEEF, 5, u"Ab"));
    const uint32_t word = 5u | (100u << 5) | (3u << 12) | (1000u << 21);
    const std::vector<uint8_t> expect = {static_cast<uint8_t>(word),
                                         static_cast<uint8_t>(word >> 8),
                                         static_cast<uint8_t>(word >> 16),
                                         static_cast<uint8_t>(word >> 24),
                                         0x34,
                                         0x12,
                                         0xEF,
                                         0xBE,
                                         'A',
                                         0,
                                         'b',
                                         0,
                                         0,
                                         0,
                                         0,
                                         0};
    EXPECT_EQ(wire, expect);
    EXPECT_EQ(wire.size(), 10u + 2u * 3u);

    std::vector<uint8_t> pack = {2, 0, 0, 0};
    pack.insert(pack.end(), wire.begin(), wire.end());
    pack.insert(pack.end(), wire.begin(), wire.end());
    std::vector<SPushpinRecord> out;
    EXPECT_EQ(DecodePushpinPack(pack.data(), static_cast<uint32_t>(pack.size()), out), 2u);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].dwID, 100u);
    EXPECT_EQ(out[1].dwSection, 1000u);
    EXPECT_EQ(out[1].wY, 0xBEEF);
    EXPECT_EQ(out[1].byIcon, 5);
    EXPECT_EQ(std::u16string(out[1].szName), u"Ab");

    auto withNameLen = [&pack](size_t offset, uint32_t len)
    {
        std::vector<uint8_t> b = pack;
        uint32_t w = 0;
        std::memcpy(&w, &b[offset], 4);
        w = (w & ~(0x1FFu << 12)) | (len << 12);
        std::memcpy(&b[offset], &w, 4);
        return b;
    };
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t read;
    } bad[] = {
        {"second record past the body", std::vector<uint8_t>(pack.begin(), pack.end() - 1), 1},
        {"count above the records",
         [&]
         {
             auto b = pack;
             b[0] = 5;
             return b;
         }(),
         2},
        {"name length 0", withNameLen(4 + 16, 0), 1},
        {"name length 32", withNameLen(4, 32), 0},
        {"name length 31 past the body", withNameLen(4 + 16, 31), 1},
        {"no count", {1, 0, 0}, 0},
    };
    for (const auto& c : bad)
    {
        std::vector<SPushpinRecord> records;
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size()]);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        EXPECT_EQ(DecodePushpinPack(exact.get(), static_cast<uint32_t>(c.bytes.size()), records), c.read) << c.what;
        EXPECT_EQ(records.size(), c.read) << c.what;
    }
}

TEST_F(PushpinTest, AddModifyDeleteChangeCopiesOnlyOnSuccess)
{
    m_edit.OpenFor(TestPushpin(0, 4, 10, 20, 0, u""), 1);
    EXPECT_EQ(m_edit.IsShown(), 1);
    EXPECT_EQ(m_edit.GetButton(CNUIPushpinEdit::ID_DELETE).IsDisableWindow(), 1);  // not for a new marker
    EXPECT_EQ(PlaceOf(m_edit), u"(-1, -1)");                                       // no section library: no scene
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), m_edit.GetChild(CNUIPushpinEdit::ID_NAME));
    // No name, or blanks alone: asked for, nothing sent, the dialog stays.
    for (const char16_t* blank : {u"", u"   "})
    {
        Type(m_edit, blank);
        m_edit.Confirm();
        EXPECT_TRUE(systest::DrainSysMsgQueue().empty());
        EXPECT_EQ(m_edit.IsShown(), 1);
        EXPECT_EQ(m_edit.IsPending(), 0);
    }
    EXPECT_EQ(Balls(), std::vector<std::u16string>{u"请输入标记的名字"});  // one ball for the same words
    Type(m_edit, u"Camp");
    m_edit.KeyDown(39);  // the name has the focus: no icon change
    EXPECT_EQ(m_edit.GetSelectedIcon(), 0);
    CUIWndBase::SetCurEditBox(nullptr);
    m_edit.KeyDown(39);                                       // icon 1
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_DELETE);  // disabled: nothing
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_CONFIRM);
    auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4532);
    EXPECT_EQ(packs[0].param1, 0);
    EXPECT_EQ(packs[0].param2, 0xFFFF);
    EXPECT_EQ(packs[0].param3, 0xFFFF);
    const std::vector<uint8_t> wire = EncodePushpin(TestPushpin(0, 4, 10, 20, 1, u"Camp"));
    EXPECT_EQ(packs[0].body, std::string(wire.begin(), wire.end()));
    EXPECT_EQ(m_edit.IsPending(), 1);
    m_edit.OpenFor(TestPushpin(3, 4, 1, 1, 2, u"X"), 0);  // pending: ignored
    EXPECT_EQ(m_edit.GetMarker().dwID, 0u);
    EXPECT_TRUE(m_radar.GetPushpins().empty());

    m_edit.OnPushpinNotice(0, 0, 17);
    ASSERT_EQ(m_radar.GetPushpins().size(), 1u);
    EXPECT_EQ(m_radar.GetPushpins()[0].dwID, 17u);
    EXPECT_TRUE(m_list.GetPushpins().empty());  // never loaded

    // Unchanged: nothing sent, the dialog closes.
    m_edit.OpenFor(m_radar.GetPushpins()[0], 0);
    EXPECT_EQ(m_edit.GetButton(CNUIPushpinEdit::ID_DELETE).IsDisableWindow(), 0);
    EXPECT_EQ(m_edit.IsShown(), 1);
    m_edit.KeyDown(13);  // Enter with the name focused: nothing
    EXPECT_EQ(m_edit.IsShown(), 1);
    CUIWndBase::SetCurEditBox(nullptr);
    m_edit.KeyDown(13);
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());
    EXPECT_EQ(m_edit.IsShown(), 0);

    m_edit.OpenFor(m_radar.GetPushpins()[0], 0);
    Type(m_edit, u"Camp2");
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_CONFIRM);
    packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].param1, 1);
    m_edit.OnPushpinNotice(1, 2, 0);  // refused
    EXPECT_EQ(std::u16string(m_radar.GetPushpins()[0].szName), u"Camp");
    m_edit.OpenFor(m_radar.GetPushpins()[0], 0);
    Type(m_edit, u"Camp2");
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_FIRST_ICON + 6);  // icon 6
    EXPECT_EQ(m_edit.GetSelectedIcon(), 6);
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_CONFIRM);
    m_edit.OnPushpinNotice(1, 0, 0);
    EXPECT_EQ(m_radar.GetPushpins()[0].byIcon, 6);
    EXPECT_EQ(std::u16string(m_radar.GetPushpins()[0].szName), u"Camp2");
    systest::DrainSysMsgQueue();

    m_edit.OpenFor(m_radar.GetPushpins()[0], 0);
    hudtest::ClickChild(m_edit, CNUIPushpinEdit::ID_DELETE);
    packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].param1, 2);
    EXPECT_EQ(packs[0].param2, 17);
    EXPECT_EQ(packs[0].param3, 0xFFFF);
    EXPECT_TRUE(packs[0].body.empty());
    m_edit.OnPushpinNotice(2, 0, 0);
    EXPECT_TRUE(m_radar.GetPushpins().empty());

    // A marker of another section does not reach the view.
    m_edit.OpenFor(TestPushpin(0, 9, 1, 1, 0, u""), 1);
    Type(m_edit, u"Far");
    m_edit.Confirm();
    m_edit.OnPushpinNotice(0, 0, 18);
    EXPECT_TRUE(m_radar.GetPushpins().empty());
}

TEST_F(PushpinTest, RefusalsShowTheirTexts)
{
    LoadTexts({35469, 35470, 35471, 35472, 35473});
    const struct
    {
        int op, result;
    } answers[] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {0, 3}, {0, 4}, {3, 0}, {0, 9}};
    for (const auto& a : answers)
    {
        m_edit.OnPushpinNotice(a.op, a.result, 0);
        EXPECT_EQ(m_edit.IsPending(), 0);
    }
    using hudtest::TextOf;
    EXPECT_EQ(Balls(),
              (std::vector<std::u16string>{TextOf(35473), TextOf(35472), TextOf(35471), TextOf(35470), TextOf(35469)}));
}

TEST_F(PushpinTest, ListIsAskedOnceAndClearedOnLeaving)
{
    m_list.Open();
    m_list.Open();
    auto packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4532);
    EXPECT_EQ(packs[0].param1, 3);
    EXPECT_EQ(packs[0].param2, 1023);
    EXPECT_EQ(packs[0].param3, 0xFFFF);
    EXPECT_TRUE(packs[0].body.empty());
    m_list.AddPushpin(TestPushpin(1, 4, 300, 400, 0, u"A"), 0);
    m_list.AddPushpin(TestPushpin(2, 5, 7, 8, 0, u"B"), 0);
    m_list.ShowWindow(1);
    EXPECT_EQ(m_list.IsOpenWhenLoaded(), 0);
    ASSERT_EQ(m_list.GetRows().size(), 2u);
    EXPECT_EQ(m_list.GetRows()[1], u"1   B  (7, 8)");  // its number, name and place (no section here)
    EXPECT_EQ(std::u16string(m_list.GetListBox(CNUIPushpinList::ID_LIST).GetItemTootips(1)), u"B");
    m_list.Open();
    EXPECT_TRUE(systest::DrainSysMsgQueue().empty());

    m_list.UpdatePushpin(TestPushpin(2, 5, 0, 0, 3, u"C"));
    EXPECT_EQ(std::u16string(m_list.GetPushpins()[1].szName), u"C");
    EXPECT_EQ(m_list.GetPushpins()[1].wX, 7);
    EXPECT_EQ(m_list.GetRows()[1], u"1   C  (7, 8)");  // renamed in its row
    m_list.GetListBox(CNUIPushpinList::ID_LIST).SetCurSel(1);
    hudtest::ClickChild(m_list, CNUIPushpinList::ID_LIST);
    EXPECT_EQ(m_edit.GetMarker().dwID, 2u);
    EXPECT_EQ(m_edit.GetSelectedIcon(), 3);
    EXPECT_EQ(m_edit.IsShown(), 1);
    m_edit.ShowWindow(0);
    m_list.GetListBox(CNUIPushpinList::ID_LIST).SetCurSel(5);  // no such row
    hudtest::ClickChild(m_list, CNUIPushpinList::ID_LIST);
    EXPECT_EQ(m_edit.IsShown(), 0);
    hudtest::ClickChild(m_list, CNUIPushpinList::ID_CLOSE);
    EXPECT_EQ(m_list.IsShown(), 0);
    m_list.RemovePushpin(1);
    EXPECT_EQ(m_list.GetPushpins().size(), 1u);

    m_list.Clear();
    EXPECT_TRUE(m_list.GetPushpins().empty());
    EXPECT_EQ(m_list.NeedsLoading(), 1);
    m_list.Open();
    EXPECT_EQ(systest::DrainSysMsgQueue().size(), 1u);
}

TEST(PushpinPlace, CentredOnTheMouseAndKeptOnScreen)
{
    const struct
    {
        int mx, my, x, y;
    } cases[] = {{400, 300, 300, 250}, {1000, 760, 824, 668}, {10, 5, 0, 0}, {201, 101, 101, 51}};
    for (const auto& c : cases)
    {
        int x = -1, y = -1;
        CNUIPushpinEdit::PlaceAtCursor(c.mx, c.my, 200, 100, 1024, 768, x, y);
        EXPECT_EQ(x, c.x) << c.mx;
        EXPECT_EQ(y, c.y) << c.my;
    }
    int x = 0, y = 0;
    CNUIPushpinEdit::PlaceAtCursor(50, 50, 300, 200, 200, 100, x, y);  // larger than the screen
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// The editor opens centred on the mouse; the selection frame follows the icon, 2 pixels out.
TEST_F(PushpinTest, EditorPlacedAtTheMouseWithTheSelectionFrame)
{
    CUICore::s_info.x = 300;
    CUICore::s_info.y = 200;
    m_edit.OpenFor(TestPushpin(4, 4, 1, 1, 2, u"P"), 0);
    EXPECT_EQ(m_edit.GetX(), 200);  // 300 - 200 / 2
    EXPECT_EQ(m_edit.GetY(), 140);  // 200 - 120 / 2
    m_edit.Render(0, 0);
    const CUIWndBase* frame = m_edit.GetChild(CNUIPushpinEdit::ID_SELECTION);
    EXPECT_EQ(frame->GetX(), 10 + 2 * 20 - 2);
    EXPECT_EQ(frame->GetY(), 38);
    EXPECT_EQ(frame->IsRender(), 0);  // drawn by hand only
    m_edit.KeyDown(27);
    EXPECT_EQ(m_edit.IsShown(), 0);
}
