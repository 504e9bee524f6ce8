#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "base/records/HousecarlInfo.h"
#include "brelix/WordFilter.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "client/social/hirelings/NUIHireling.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sent_requests.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace bodyguardtest
{
// Refuses any text holding "bad".
class BodyguardNameFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t* out) override
    {
        if (std::u16string(text).find(u"bad") == std::u16string::npos) return 0;
        if (out) std::char_traits<char16_t>::copy(out, u"!", 2);
        return 2;
    }
    int CheckName(const char16_t*) override { return 1; }
};

std::vector<uint8_t> RecordBytes(const SHousecarlInfo& info)
{
    std::vector<uint8_t> bytes(512);
    const int n = const_cast<SHousecarlInfo&>(info).SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

class Bodyguard : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        m_savedPara = std::make_unique<SFormulaParameter>(gFormulaParaSet);
        m_savedFilter = g_SysGobals.pWordFilter;
        g_SysGobals.pWordFilter = &m_filter;
        WriteLayouts();
        m_dlg.Create();
        TakeSent();
    }
    // The bodyguard window (buttons 5, 7-10, 21-23; pictures 77-85; labels) and the rename
    // dialog (buttons 7, 8; edit box 9).
    void WriteLayouts()
    {
        kvtest::LayoutWriter writer;
        const uint32_t button = writer.AddClass(1, {0, 0, 0, 0});
        const uint32_t label = writer.AddClass(11);
        const uint32_t pic = writer.AddClass(12, {0});
        const uint32_t edit = writer.AddClass(13);
        kvtest::LayoutDialog menu;
        menu.name = "NUI_HOUSECARL_MENU";
        for (int i = 0; i < 86; ++i)
        {
            uint32_t kind = label;
            for (int b : {5, 7, 8, 9, 10, 21, 22, 23})
                if (i == b) kind = button;
            for (int p : {77, 78, 79, 81, 83, 85})
                if (i == p) kind = pic;
            menu.ctrls.push_back({kind, 20, 20, 0, 0, 0, 0, "c" + std::to_string(i)});
        }
        writer.AddDialog(menu);
        kvtest::LayoutDialog name;
        name.name = "NUI_HOUSECARLSETNAME_MENU";
        for (int i = 0; i < 10; ++i)
            name.ctrls.push_back({i == 9             ? edit
                                  : i == 7 || i == 8 ? button
                                                     : label,
                                  40, 16, 0, 0, 0, 0, "n" + std::to_string(i)});
        writer.AddDialog(name);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
    }
    // The text of the newest message box, which is then cancelled; empty without one.
    std::u16string TakeBoxText()
    {
        CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
        if (!boxes || boxes->GetMessageBoxNumb() == 0) return u"";
        CUICtrlMessageBox* box = boxes->GetLogicMessageBox();
        std::u16string text = box->GetLabel()->GetLabelString().GetString();
        box->KeyDown(27);
        return text;
    }
    void TearDown() override
    {
        TakeSent();
        g_SysGobals.pWordFilter = m_savedFilter;
        gFormulaParaSet = *m_savedPara;
        g_SysGobals.nRunMode = m_savedRunMode;
        NoticeFixture::TearDown();
    }
    // An item of Excel id `excel` and instance id `kvid` in bodyguard slot `slot`.
    void Put(int slot, DWORD excel, int32_t kvid, int count = 1, int bind = 0)
    {
        SPDItem item = noticetest::MakeItem(1, kvid, 22, slot, 0);
        item.m_dwExcelID = excel;
        item.m_nContain = count;
        item.m_byFlag[1] = static_cast<uint8_t>(bind);
        ASSERT_EQ(m_data->InsertItem(&item), S_OK);
        ASSERT_NE(m_data->GetPDItem(22, slot, 0), nullptr);
    }
    void Notice(int sub, int p2, int p3, const std::vector<uint8_t>& data = {}) { Send(13790, sub, p2, p3, data); }
    // A record of level 70, first value -2 and the given state.
    void GiveRecord(int state)
    {
        SHousecarlInfo info;
        info.dwID2 = 423000;
        info.nValue1 = -2;
        info.nByte1 = 70;
        info.nByte2 = state;
        Notice(8, 0, 0, RecordBytes(info));
        ASSERT_NE(m_dlg.GetRecord(), nullptr);
    }
    static std::vector<uint8_t> Id(uint32_t id) { return noticetest::Words({id}); }

    clienttest::RoomStates m_states;
    int32_t m_savedRunMode = 0;
    std::unique_ptr<SFormulaParameter> m_savedPara;
    BodyguardNameFilter m_filter;
    IWordFilter* m_savedFilter = nullptr;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
    CHousecarlDlg m_dlg;
};
}  // namespace bodyguardtest

using bodyguardtest::Bodyguard;
using bodyguardtest::SSent;
using bodyguardtest::TakeSent;

TEST_F(Bodyguard, ShowingAsksForTheRecordUnlessTradingIsOpen)
{
    m_dlg.ShowWindow(1);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4557);
    EXPECT_EQ(sent[0].p1, 8);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(m_dlg.IsShown(), 1);

    GiveRecord(0);
    m_dlg.ShowWindow(1);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p2, 70);
    EXPECT_EQ(sent[0].p3, 0xFFFE);  // low 16 bits of -2

    m_dlg.ShowWindow(0);
    {
        CHousecarlDlg fresh;  // opened before anything built it
        fresh.ShowWindow(1);
        EXPECT_EQ(fresh.IsCreated(), 1);
        EXPECT_EQ(fresh.IsShown(), 1);
        fresh.ShowWindow(0);
        EXPECT_EQ(TakeSent().size(), 1u);
    }
    CPlayerTradeDlg trade;
    trade.ShowWindow(1);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Bodyguard, RecordIsCopiedWordByWordWithItsDerivedValues)
{
    gFormulaParaSet.KV_Attrib_Housecarl_PAttack.C1 = 2.0f;
    gFormulaParaSet.KV_Attrib_Housecral_PDefence.C1 = 3.0f;
    gFormulaParaSet.KV_Attrib_Housecral_MAttack.C1 = 4.0f;
    gFormulaParaSet.KV_Attrib_Housecral_MDefence.C1 = 5.0f;
    gFormulaParaSet.KV_Attrib_Housecral_Hit = {1.0f, 1.0f, 1.0f};
    gFormulaParaSet.KV_Attrib_Housecral_HPMAX = {1.0f, 2.0f, 3.0f};
    SHousecarlInfo info;
    info.dwID1 = 900;
    info.dwID2 = 423000;
    info.nValue1 = 5;
    info.nValue2 = -6;
    info.fValue1 = -1.5f;  // growth below 0 counts as 0
    info.dwID4 = 77;
    info.llValue = 0x0000000100000002LL;
    info.nByte1 = 30;
    info.nByte2 = 1;
    info.bFlag = 1;
    info.dwValue = 4;
    info.fValue3 = 12.9f;  // strength
    info.fValue4 = 8.2f;   // wisdom
    info.fValue5 = -3.7f;  // constitution
    info.fValue6 = 6.5f;   // agility
    std::memcpy(info.wszName, u"Brann", 12);
    Notice(8, 0, 0, bodyguardtest::RecordBytes(info));
    const SHousecarlData* d = m_dlg.GetRecord();
    ASSERT_NE(d, nullptr);
    // The name shows at the window's top; a rename taken asks for the record that shows it.
    EXPECT_EQ(std::u16string(m_dlg.GetLabel(CHousecarlDlg::kNameLabel).GetCaption()), u"Brann");
    TakeSent();
    Notice(10, 1, 0, {});
    const auto asked = TakeSent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].p1, 8);
    EXPECT_EQ(d->nUnitID, 900);
    EXPECT_EQ(d->nSecondID, -1);
    EXPECT_EQ(d->nCharmID, 423000);
    EXPECT_EQ(d->nValue1, 5);
    EXPECT_EQ(d->nValue2, -6);
    EXPECT_FLOAT_EQ(d->fGrowth, -1.5f);
    EXPECT_EQ(d->dwValue, 77u);
    EXPECT_EQ(d->dwValue64Low, 2u);
    EXPECT_EQ(d->dwValue64High, 1u);
    EXPECT_EQ(d->nLevel, 30);
    EXPECT_EQ(d->nState, 1);
    EXPECT_EQ(d->nGrade, 4);
    EXPECT_EQ(d->nStrength, 12);
    EXPECT_EQ(d->nWisdom, 8);
    EXPECT_EQ(d->nConstitution, -3);
    EXPECT_EQ(d->nAgility, 6);
    EXPECT_FLOAT_EQ(d->fPAttack, 24.0f);
    EXPECT_FLOAT_EQ(d->fPDefence, KV_Attrib_Housecral_PDefence(-3));
    EXPECT_FLOAT_EQ(d->fMAttack, 32.0f);
    EXPECT_FLOAT_EQ(d->fMDefence, 40.0f);
    EXPECT_FLOAT_EQ(d->fHit, KV_Attrib_Housecral_Hit(30, 0.0f, 6, 0.0f));
    EXPECT_FLOAT_EQ(d->fHit, 6.0f);  // no growth term
    EXPECT_FLOAT_EQ(d->fHPMax, -9.0f);

    // An empty record keeps the stored one; charm id -1 resets it.
    SHousecarlInfo none;
    none.bNone = 1;
    Notice(8, 0, 0, bodyguardtest::RecordBytes(none));
    ASSERT_NE(m_dlg.GetRecord(), nullptr);
    EXPECT_EQ(m_dlg.GetRecord()->nLevel, 30);
    info.dwID2 = 0xFFFFFFFFu;
    Notice(8, 0, 0, bodyguardtest::RecordBytes(info));
    d = m_dlg.GetRecord();
    EXPECT_EQ(d->nUnitID, -1);
    EXPECT_EQ(d->nCharmID, -1);
    EXPECT_EQ(d->nShapeID, -1);
    EXPECT_EQ(d->dwValue, 0xFFFFFFFFu);
    EXPECT_EQ(d->nLevel, 0);
    EXPECT_EQ(d->nStrength, 0);
    EXPECT_FLOAT_EQ(d->fPAttack, 0.0f);
    // Truncated bytes change nothing.
    GiveRecord(2);
    const std::vector<uint8_t> whole = bodyguardtest::RecordBytes(info);
    Notice(8, 0, 0, std::vector<uint8_t>(whole.begin(), whole.begin() + 9));
    EXPECT_EQ(m_dlg.GetRecord()->nState, 2);
}

TEST_F(Bodyguard, NoticeTextsAndStates)
{
    const struct
    {
        int sub, p2, p3;
        std::u16string ball;  // empty: none
        int state;            // the stored state after, from 0
    } rows[] = {
        {0, 0, 1, u"召唤失败：没有侍卫护符！", 0},
        {0, 0, 3, u"召唤失败：重复召唤！", 0},
        {0, 0, 120, u"召唤失败：主侍卫等级与玩家等级不匹配，无法召唤！", 0},
        {0, 0, 77, u"召唤失败：原因未知(错误号=77)！", 0},
        {0, 1, 0, u"T39236", 1},
        {1, 1, 0, u"T39240", 2},
        {1, 0, 117, u"合体失败：合体冷却时间，无法合体！", 0},
        {1, 0, 5, u"", 0},
        {2, 3, 0, u"T39243", 0},
        {2, 0, 9, u"复活失败：主角死亡状态下禁止复活侍卫！", 0},
        {3, 0, 9, u"操作失败：主角死亡状态下禁止给侍卫使用道具！", 0},
        {3, 0, 8, u"", 0},
        {4, 0, 0, u"合成失败！", 0},
        {4, 2, 0, u"T39472", 0},
        {12, 2, 0, u"提示：侍卫已死亡,请使用复活将其复活！", 1},
        {13, 0, 0, u"提示：侍卫已和玩家解体！", 0},
        {14, 0, 0, u"", 0},
        {15, 1, 0, u"", 0},
        {7, 1, 0, u"", 0},
    };
    LoadTexts({39236, 39240, 39243, 39472});
    for (const auto& r : rows)
    {
        GiveRecord(0);
        m_balls->Empty();
        Notice(r.sub, r.p2, r.p3);
        const auto texts = BallTexts();
        if (r.ball.empty())
            EXPECT_TRUE(texts.empty()) << r.sub << "/" << r.p3;
        else
            EXPECT_EQ(texts, std::vector<std::u16string>{r.ball}) << r.sub << "/" << r.p3;
        EXPECT_EQ(m_dlg.GetRecord()->nState, r.state) << r.sub << "/" << r.p3;
    }
    // Merge time: screen message 3 counts p2 down, nothing for 0; a split hides it.
    CScreenMsg screen;
    Notice(14, 0, 0);
    EXPECT_EQ(screen.GetSlot(3).strText, u"");
    Notice(14, 30, 0);
    EXPECT_EQ(screen.GetSlot(3).strText, u" 合体： %.0f 秒");
    EXPECT_EQ(screen.GetSlot(3).bCountdown, 1);
    Notice(13, 0, 0);
    EXPECT_EQ(screen.GetSlot(3).strText, u"");
    // A revive answer with p2 1 and p3 8 shows both texts; another notice id nothing.
    LoadTexts({39239});
    m_balls->Empty();
    Notice(2, 1, 8);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"T39239", u"复活失败：侍卫没有死亡！"}));
    m_balls->Empty();
    Send(13791, 0, 0, 3, {});
    m_dlg.OnNotice(13789, 0, 0, 3, nullptr, 0);
    EXPECT_TRUE(BallTexts().empty());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Bodyguard, ButtonsNeedTheCharmAndSendTheirRequests)
{
    m_dlg.OnChildClick(8, 1);
    m_dlg.OnChildClick(5, 1);
    m_dlg.OnChildClick(21, 1);
    EXPECT_TRUE(TakeSent().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TakeBoxText(), u"没有放置侍卫护符");

    Put(0, 423000, 501);
    m_dlg.OnChildClick(21, 1);  // no revive item
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(TakeBoxText(), u"没有放置复活道具");
    Put(1, 600, 502, 3);
    Put(2, 601, 503);
    m_dlg.RefreshItemSlot(1, 0);
    EXPECT_EQ(std::u16string(m_dlg.GetCountText(1)), u"3");
    m_dlg.RefreshItemSlot(2, 0);
    EXPECT_EQ(std::u16string(m_dlg.GetCountText(2)), u"");

    m_dlg.OnChildClick(8, 1);
    m_dlg.OnChildClick(5, 1);
    m_dlg.OnChildClick(21, 1);
    m_dlg.OnChildClick(0 + 77, 3);  // right click on the charm: summon with its id
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);  // the charm picture shows no icon without an icon library
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[1].p1, 1);
    EXPECT_EQ(sent[2].p1, 2);
    EXPECT_EQ(sent[2].body, Id(502));
    // The three buttons wait for their answers.
    for (int button : {8, 5, 21}) EXPECT_EQ(m_dlg.GetButton(button).IsActive(), 0) << button;
    Notice(0, 0, 2);
    Notice(1, 0, 0);
    Notice(2, 0, 0);
    for (int button : {8, 5, 21}) EXPECT_EQ(m_dlg.GetButton(button).IsActive(), 1) << button;

    GiveRecord(1);
    m_dlg.OnChildClick(8, 1);
    GiveRecord(2);
    m_dlg.OnChildClick(5, 1);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].p1, 12);
    EXPECT_EQ(sent[1].p1, 12);

    // A dead player's clicks do nothing.
    objtest::World world{2};
    playertest::TestSoldier me;
    world.Place(&me, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    me.SetBattleUnitLogic(BUL_DEATH);
    GiveRecord(0);
    m_dlg.OnChildClick(8, 1);
    m_dlg.OnChildClick(21, 1);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Bodyguard, TheCharmStaysWhileSummonedAndLeavingItAsksAgain)
{
    Put(0, 423000, 501);
    GiveRecord(1);
    m_dlg.OnChildClick(77, 1);
    EXPECT_EQ(BallTexts().back(), u"召唤或合体状态：无法移动侍卫护符！");
    EXPECT_NE(m_data->GetPDItem(22, 0, 0), nullptr);
    EXPECT_TRUE(TakeSent().empty());

    GiveRecord(0);
    m_dlg.OnChildClick(77, 1);  // taken onto the cursor
    EXPECT_EQ(m_dlg.GetRecord(), nullptr);
    const auto sent = TakeSent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.front().p1, 12);
    EXPECT_EQ(sent.back().p1, 8);
    EXPECT_EQ(sent.back().p2, 0xFFFF);
    EXPECT_EQ(sent.back().p3, 0xFFFF);
}

// A filled slot carries the item's tooltip; an emptied one loses it.
TEST_F(Bodyguard, SlotPicturesCarryTheItemTooltip)
{
    Put(3, 423000, 502);
    m_dlg.RefreshAll();
    EXPECT_NE(m_dlg.GetStaticPic(78).GetItemTips(), nullptr);
    EXPECT_EQ(m_dlg.GetStaticPic(77).GetItemTips(), nullptr);  // slot 0 is empty
    ASSERT_EQ(m_data->DeleteItem(m_data->GetPDItem(22, 3, 0)), S_OK);
    m_dlg.RefreshAll();
    EXPECT_EQ(m_dlg.GetStaticPic(78).GetItemTips(), nullptr);
}

// A held item lights the slot under the mouse by whether it may go there; the other slots
// are cleared.
TEST_F(Bodyguard, DragHighlightFollowsThePlacementCheck)
{
    SPDItem revive = noticetest::MakeItem(6, 601, 0, 0, 0);
    ASSERT_EQ(m_data->InsertItem(&revive), S_OK);
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    const auto hover = [&](int picture)
    {
        SMOUSEINFO m;
        m.x = m_dlg.GetChild(picture)->GetX() + 2;
        m.y = m_dlg.GetChild(picture)->GetY() + 2;
        m_dlg.ForceLogicChild(m, picture);
        m_dlg.MouseOn(m.x, m.y, 0);
    };
    hover(85);  // slot 1 takes revive items
    EXPECT_EQ(m_dlg.GetChild(85)->GetWndBackColor(), 0x404AA8A9u);
    hover(83);  // slot 2 does not
    EXPECT_EQ(m_dlg.GetChild(83)->GetWndBackColor(), 0x40C90606u);
    EXPECT_EQ(m_dlg.GetChild(85)->GetWndBackColor(), 0u);
}

TEST_F(Bodyguard, ComposeChecksItsItemsAndSendsFourIds)
{
    m_dlg.OnChildClick(10, 1);
    EXPECT_EQ(TakeBoxText(), u"没有主侍卫!");
    Put(0, 423000, 501, 1, 2);
    m_dlg.OnChildClick(10, 1);
    EXPECT_EQ(TakeBoxText(), u"没有副侍卫!");
    Put(3, 423001, 502);
    m_dlg.OnChildClick(10, 1);
    EXPECT_EQ(TakeBoxText(), u"没有合成副材!");
    EXPECT_TRUE(TakeSent().empty());

    // Right clicks on charms whose pictures show one: summon with the main charm, sub 9 with
    // the secondary one alone.
    m_dlg.GetStaticPic(77).SetPic(9);
    m_dlg.GetStaticPic(78).SetPic(9);
    m_dlg.OnChildClick(77, 3);
    m_dlg.OnChildClick(78, 3);
    m_dlg.OnChildClick(79, 3);  // empty insurance slot
    auto right = TakeSent();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0].p1, 0);
    EXPECT_EQ(right[0].body, Id(501));
    EXPECT_EQ(right[1].p1, 9);
    EXPECT_EQ(right[1].body, Id(502));

    Put(5, 423023, 504);  // refine: binding 2 of the main charm gives the binding line
    m_dlg.OnChildClick(10, 1);
    CUICtrlMessageBox* box = CUIMessageBoxDlg::GetMessageBoxDlg()->GetLogicMessageBox();
    const std::u16string text = box->GetLabel()->GetLabelString().GetString();
    EXPECT_EQ(text, u"精炼成功后该物品将与您绑定.\n您确定要精炼吗?");
    EXPECT_TRUE(TakeSent().empty());
    box->KeyDown(13);  // OK
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 9);
    EXPECT_EQ(sent[0].body, noticetest::Words({501, 502, 0, 504}));
    EXPECT_EQ(m_dlg.GetButton(10).IsActive(), 0);  // until the answer, whatever its code
    Notice(9, 0, 146);
    EXPECT_EQ(m_dlg.GetButton(10).IsActive(), 1);

    // Binding rules 2, 3 and 6-199 add the line break; 0, 1, 4, 5 and 200 do not.
    for (const int bind : {0, 1, 3, 4, 5, 6, 199, 200})
    {
        m_data->GetPDItem(22, 0, 0)->m_byFlag[1] = static_cast<uint8_t>(bind);
        m_dlg.OnChildClick(10, 1);
        const bool line = bind == 3 || bind == 6 || bind == 199;
        EXPECT_EQ(TakeBoxText(), line ? u"精炼成功后该物品将与您绑定.\n您确定要精炼吗?"
                                      : u"精炼成功后该物品将与您绑定.您确定要精炼吗?")
            << bind;
    }
    EXPECT_TRUE(TakeSent().empty());  // cancelled
}

TEST_F(Bodyguard, ComposeWithoutInsuranceWarns)
{
    Put(0, 423000, 501);
    Put(3, 423001, 502);
    Put(4, 423008, 503);  // not an insurance charm
    Put(5, 423006, 504);
    m_dlg.OnChildClick(10, 1);
    EXPECT_EQ(TakeBoxText().find(u"您没有使用保底符,合成失败将删除主侍卫护符。"), 0u);
}

TEST_F(Bodyguard, ComposeResultTexts)
{
    LoadTexts({39521, 39751, 44470});
    const struct
    {
        int code;
        std::vector<std::u16string> balls;
    } rows[] = {
        {100, {u"恭喜您：侍卫合成成功了！"}},
        {121, {u"合成失败了！请再来一次。"}},
        {122, {u"T39521"}},
        {131, {u"T39751"}},
        {145, {u"T44470"}},
        {146, {}},
        {116, {u"合成操作失败：未知原因（错误号=116）！"}},
        {999, {u"合成操作失败：未知原因（错误号=999）！"}},
    };
    for (const auto& r : rows)
    {
        m_balls->Empty();
        Notice(9, 0, r.code);
        EXPECT_EQ(BallTexts(), r.balls) << r.code;
    }
    // Code 142 shows five lines; numbers beyond the data count as 0.
    m_balls->Empty();
    Notice(9, 0, 142, noticetest::Words({3, 40}));
    EXPECT_EQ(BallTexts(),
              (std::vector<std::u16string>{u"侍卫精练需要主辅侍卫共同参与.", u"本次精练需要主辅侍卫有 3条属性匹配。",
                                           u"本次精练需要辅侍卫分值大于40.", u"本次精练需要主侍卫等级大于0.",
                                           u"本次精练需要副侍卫等级大于0."}));
}

TEST_F(Bodyguard, RenameSendsTheNameWithItsTerminator)
{
    CHirelingSetNameDlg& name = m_dlg.GetSetNameDlg();
    m_dlg.OnChildClick(9, 1);  // no charm: no dialog
    EXPECT_EQ(name.IsShown(), 0);
    EXPECT_EQ(TakeBoxText(), u"没有放置侍卫护符");
    Put(0, 423000, 501);
    m_dlg.OnChildClick(9, 1);
    ASSERT_EQ(name.IsShown(), 1);

    const std::u16string longest(16, u'a');
    for (const std::u16string& typed : {std::u16string(), longest})
    {
        name.ShowWindow(1);
        name.SetName(typed.c_str());
        name.OnChildClick(7);
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].p1, 10);
        EXPECT_EQ(sent[0].body.size(), (typed.size() + 1) * 2);
        EXPECT_EQ(sent[0].body.back(), 0);
        EXPECT_EQ(name.IsShown(), 0);
    }

    name.ShowWindow(1);
    name.SetName(u"abadname");
    name.OnChildClick(7);
    EXPECT_NE(TakeBoxText().find(u"abadname"), std::u16string::npos);  // the filter's own message first
    EXPECT_EQ(TakeBoxText(), u"您输入的名字不文明,请重新输入!");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(std::u16string(name.GetName()), u"");
    EXPECT_EQ(name.IsShown(), 1);

    name.SetName(u"kept");
    name.ShowWindow(0);
    m_balls->Empty();
    Notice(10, 2, 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{u"侍卫死亡或合体等状态不允许设置名字,设置失败了!"});
    EXPECT_EQ(std::u16string(name.GetName()), u"");
}
