#include "client/items/forge/NUISoldEffectInherit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/records/ItemChildInfo.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace
{
using InheritDlg = CNUISoldEffectInherit;

// "NUI_SOLD_INHERIT": pictures 0, 1, 18..25, buttons 27, 33, 34, check boxes 28..32, labels
// elsewhere, each in its own grid cell; `skip` leaves one child out (a label instead).
std::unique_ptr<CUIResourceFile> LoadInheritLayout(const std::string& path, int skip = -1)
{
    kvtest::LayoutWriter writer;
    const uint32_t button = writer.AddClass(1);
    const uint32_t check = writer.AddClass(3);
    const uint32_t label = writer.AddClass(11);
    const uint32_t pic = writer.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "NUI_SOLD_INHERIT";
    d.width = 420;
    d.height = 200;
    for (int i = 0; i <= 34; ++i)
    {
        uint32_t kind = label;
        if (i <= 1 || (i >= 18 && i <= 25)) kind = pic;
        if (i == 27 || i == 33 || i == 34) kind = button;
        if (i >= 28 && i <= 32) kind = check;
        if (i == skip) kind = label;
        d.ctrls.push_back({kind, 40, 20, 0, 0, 10 + 50 * (i % 8), 10 + 30 * (i / 8), "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

class InheritTest : public hudtest::HudPlayerWorld
{
protected:
    InheritTest()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_boxes = std::make_unique<CUIMessageBoxDlg>();  // after the core, which has its own
        m_boxes->Build();
    }
    ~InheritTest() override
    {
        hudtest::DrainSysMessages();
        g_SysGobals.nRunMode = m_savedMode;
    }
    void Build()
    {
        m_layouts = LoadInheritLayout(m_dir.File("UIResource.dat"));
        ASSERT_EQ(1, m_dlg.Create());
        m_dlg.ShowWindow(1);
    }
    // An item of panel 39 (or the cursor, panel 0), a soldier soul of `level` when not negative.
    void Put(int kvid, DWORD excel, int panel, int x, int level, int count = 1)
    {
        SSTOCUpdateItemChildInfo info{};
        info.dwKVID = static_cast<DWORD>(kvid);
        info.dwExcelID = excel;
        info.byPos[0] = static_cast<uint8_t>(panel);
        info.byPos[1] = static_cast<uint8_t>(x);
        info.nCurNum = count;
        info.sSoldierSoul.nLevel = level;
        SPDItem item;
        item.Init(info);
        ASSERT_EQ(Data().InsertItem(&item), S_OK);
    }
    int Checked(int id) { return m_dlg.GetCheckBox(static_cast<DWORD>(id)).IsSelect(); }
    int CheckShown(int id) { return m_dlg.GetCheckBox(static_cast<DWORD>(id)).IsRender(); }
    // A left click on a row box: it toggles itself, then the window hears the click.
    void ClickRow(int r)
    {
        m_dlg.GetCheckBox(static_cast<DWORD>(InheritDlg::kFirstCheck + r)).Click(1, 0, 0);
        hudtest::ClickChild(m_dlg, InheritDlg::kFirstCheck + r);
    }
    std::u16string Caption(int label) { return m_dlg.GetLabel(static_cast<DWORD>(label)).GetCaption(); }
    int ConfirmEnabled() { return !m_dlg.GetButton(InheritDlg::kConfirm).IsDisableWindow(); }
    // The 12001 requests queued since the last call, as their bodies.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const hudtest::SSentMsg& m : hudtest::DrainSysMessages())
            if (m.id == 12001)
            {
                EXPECT_EQ(m.p1, 65535);
                EXPECT_EQ(m.p2, 65535);
                EXPECT_EQ(m.p3, 65535);
                out.push_back(m.body);
            }
        return out;
    }
    static std::string Body(std::vector<uint32_t> words)
    {
        return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    }

    const int m_savedMode = g_SysGobals.nRunMode;
    hudtest::AudioGuard m_audio;
    CUICore m_core;
    std::unique_ptr<CUIMessageBoxDlg> m_boxes;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CPlayerData m_data;  // the world's own player data, when it has one, comes first
    static CPlayerData& Data() { return *CPlayerData::GetPlayerData(); }
    InheritDlg m_dlg;
};
}  // namespace

// Building needs every control; it hides the rows, disables confirm and return and names
// the buttons and the empty slots.
TEST_F(InheritTest, BuildNeedsEveryControl)
{
    m_layouts = LoadInheritLayout(m_dir.File("UIResource.dat"), 32);
    EXPECT_EQ(m_dlg.Create(), 0);
    EXPECT_EQ(m_dlg.IsLayoutBuilt(), 0);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 0);

    InheritDlg built;
    m_layouts = LoadInheritLayout(m_dir.File("UIResource2.dat"));
    ASSERT_EQ(built.Create(), 1);
    EXPECT_EQ(std::u16string(built.GetButton(InheritDlg::kConfirm).GetCaption()), u"确认继承");
    EXPECT_EQ(std::u16string(built.GetButton(InheritDlg::kReturn).GetCaption()), u"物品归包");
    EXPECT_EQ(built.GetButton(InheritDlg::kConfirm).IsDisableWindow(), 1);
    EXPECT_EQ(built.GetButton(InheritDlg::kReturn).IsDisableWindow(), 1);
    EXPECT_EQ(std::u16string(built.GetLabel(InheritDlg::kFirstCaption).GetCaption()), u"兵魂");
    EXPECT_EQ(std::u16string(built.GetLabel(InheritDlg::kEssenceCaption).GetCaption()), u"精华");
    for (int r = 0; r < InheritDlg::kRows; ++r)
    {
        EXPECT_EQ(built.GetCheckBox(static_cast<DWORD>(InheritDlg::kFirstCheck + r)).IsRender(), 0);
        EXPECT_EQ(built.GetLabel(static_cast<DWORD>(3 + r)).GetTextColor(), InheritDlg::kPlainColour);
    }
}

// Rows cost 6000 points each for one to three rows; a fourth clears the cost and disables
// confirm; confirming sends the positions and the 20-byte request, then starts afresh with
// the return button enabled.
TEST_F(InheritTest, RowsCostPointsAndConfirmSendsTheRequest)
{
    Build();
    Put(1, 803000, 39, 0, 15);
    Put(2, 805000, 39, 2, 15);
    const struct
    {
        int row;
        const char16_t* cost;
        int enabled;
    } steps[] = {
        {0, u"点数：6000", 1}, {1, u"点数：12000", 1}, {3, u"点数：18000", 1}, {4, u"", 0}, {4, u"点数：18000", 1}};
    for (const auto& s : steps)
    {
        ClickRow(s.row);
        EXPECT_EQ(Caption(InheritDlg::kCost), s.cost) << s.row;
        EXPECT_EQ(ConfirmEnabled(), s.enabled) << s.row;
    }
    EXPECT_EQ(CheckShown(InheritDlg::kFirstCheck + 2), 1);
    EXPECT_EQ(m_dlg.GetLabel(4).GetTextColor(), InheritDlg::kChosenColour);
    EXPECT_EQ(m_dlg.GetLabel(10).GetTextColor(), InheritDlg::kChosenColour);
    EXPECT_EQ(m_dlg.GetLabel(5).GetTextColor(), InheritDlg::kPlainColour);
    EXPECT_EQ(m_dlg.GetSelectedCount(), 3);
    EXPECT_TRUE(Requests().empty());

    hudtest::ClickChild(m_dlg, InheritDlg::kConfirm);
    ASSERT_EQ(m_boxes->GetMessageBoxNumb(), 1);
    CUICtrlMessageBox* box = m_boxes->GetLogicMessageBox();
    EXPECT_EQ(std::u16string(box->GetLabel()->GetCaption()), u"本次继承需要花费点数，是否继承！");
    box->KeyDown(13);  // OK
    EXPECT_EQ(Requests(), std::vector<std::string>{Body({16, 17, 0, 19, 0})});
    EXPECT_EQ(m_dlg.GetSelectedCount(), 0);
    EXPECT_EQ(Checked(InheritDlg::kFirstCheck), 0);
    EXPECT_EQ(Caption(InheritDlg::kCost), u"");
    EXPECT_EQ(ConfirmEnabled(), 0);
    EXPECT_EQ(m_dlg.GetButton(InheritDlg::kReturn).IsDisableWindow(), 0);
    EXPECT_EQ(m_dlg.GetMark(0)->IsRender(), 0);
}

// Souls not both full, or a second soul of a lower trait: each left click sends the 8-byte
// form at once and no row appears; one soul alone sends nothing.
TEST_F(InheritTest, UnequalSoulsSendTheShortFormAtOnce)
{
    Build();
    Put(1, 803000, 39, 0, 15);
    hudtest::ClickChild(m_dlg, InheritDlg::kFirstCheck);
    EXPECT_TRUE(Requests().empty());
    Put(2, 801000, 39, 2, 15);  // trait 1 below 3
    for (int i = 0; i < 2; ++i)
    {
        hudtest::ClickChild(m_dlg, 5);
        EXPECT_EQ(Requests(), std::vector<std::string>{Body({0, 0})});
        EXPECT_EQ(CheckShown(InheritDlg::kFirstCheck), 0);
    }
    Data().DeleteItem(Data().GetPDItem(39, 2, 0));
    Put(3, 805000, 39, 2, 14);  // not full
    hudtest::ClickChild(m_dlg, 5);
    EXPECT_EQ(Requests(), std::vector<std::string>{Body({0, 0})});
}

// A cursor item that is no full soldier soul changes nothing on a row click; an essence in
// slot 4 shows its amount and keeps confirm disabled every frame.
TEST_F(InheritTest, ForeignCursorItemAndEssenceBlockTheChoice)
{
    Build();
    Put(1, 803000, 39, 0, 15);
    Put(2, 805000, 39, 2, 15);
    Put(3, 500, 0, 0, -1);  // a plain item on the cursor
    ClickRow(0);
    EXPECT_EQ(Checked(InheritDlg::kFirstCheck), 0);
    EXPECT_EQ(m_dlg.GetSelectedCount(), 0);
    Data().DeleteItem(Data().GetPDItem(0, 0, 0));

    ClickRow(0);
    EXPECT_EQ(ConfirmEnabled(), 1);
    Put(4, 600000, 39, 4, -1, 7);
    m_dlg.Render(0, 0);
    EXPECT_EQ(ConfirmEnabled(), 0);
    EXPECT_EQ(Caption(InheritDlg::kEssenceAmount), u"7");
    EXPECT_EQ(Caption(InheritDlg::kEssenceCaption), u"");
}

// Answers 1 to 6 show their texts; 0 and others show nothing.
TEST_F(InheritTest, ServerAnswersShowTheirTexts)
{
    Build();
    const char16_t* texts[] = {u"缺少道具",       u"当前兵魂等级未满，不能进行继承", u"属性继承失败", u"功能暂时关闭",
                               u"您当前点数不足", u"没有找到相关合成的数据"};
    for (uint16_t code = 1; code <= 6; ++code)
    {
        m_dlg.OnInheritResult(code);
        ASSERT_EQ(m_boxes->GetMessageBoxNumb(), 1) << code;
        EXPECT_EQ(std::u16string(m_boxes->GetLogicMessageBox()->GetLabel()->GetCaption()), texts[code - 1]);
        m_boxes->CloseAllMessageBox();
    }
    m_dlg.OnInheritResult(0);
    m_dlg.OnInheritResult(7);
    EXPECT_EQ(m_boxes->GetMessageBoxNumb(), 0);
}
