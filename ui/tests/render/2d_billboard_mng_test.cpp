#include "ui/render/2DBillboardMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "testing/bytes.h"
#include "ui/render/UIIconMng.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/tests/render/ui_textures.h"
#include "win32ui/messages.h"

namespace
{
std::u16string Str(const CUIEditString& s)
{
    return s.GetString() ? std::u16string(s.GetString()) : std::u16string();
}

// A callback that counts its clicks and its deletion.
struct CountingMsg : C2DBillboardMsg
{
    CountingMsg(int* clicks, int* deleted) : clicks(clicks), deleted(deleted) {}
    ~CountingMsg() override { ++*deleted; }
    void Click(DWORD code) override { clicks[code < 5 ? code : 0]++; }
    int* clicks;
    int* deleted;
};

// A built manager over a built UI server (font of 16 pixels), with the 47 plate colours made
// distinct: entry i holds 0xC0000000 + i.
class Billboards : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        savedLevel = gFormulaParaSet.ShowLevelPic.ShowLevel;
        savedUI = g_CfgMirvane.m_UI;
        for (int i = 0; i < kBillboardColorCount; ++i) SetColor(i, 0xC0000000u + DWORD(i));
        mng = std::make_unique<C2DBillboardMng>();
        ASSERT_EQ(mng->Build(), 1);
    }
    void TearDown() override
    {
        mng.reset();
        g_CfgMirvane.m_UI = savedUI;
        gFormulaParaSet.ShowLevelPic.ShowLevel = savedLevel;
        UIControls::TearDown();
    }
    static void SetColor(int index, DWORD value);
    C2DBillboardMngBase& Base() { return *mng; }
    int Width(const std::u16string& s)
    {
        return Drv().GetStringWidth(s.c_str(), Drv().IsTrueTypeFontEnable() ? 0 : CUIDriver::GetDefCharGap(), 1);
    }
    int Add(DWORD type, const char16_t* talk = u"") { return mng->AddBillboard(3, talk, 5, 120, type); }

    std::unique_ptr<C2DBillboardMng> mng;
    int32_t savedLevel = 0;
    SConfigUI savedUI;
};

void Billboards::SetColor(int index, DWORD value)
{
    g_CfgMirvane.m_UI.*GetBBColorKey(index) = value;
}

constexpr DWORD Entry(int i)
{
    return 0xC0000000u + DWORD(i);
}

TEST_F(Billboards, SlotsFillInOrderAndFreedSlotsAreTakenAgain)
{
    for (int i = 0; i < kBillboardCount; ++i) ASSERT_EQ(Add(BB_TYPE_MONSTER), i);
    EXPECT_EQ(Add(BB_TYPE_MONSTER), -1);
    EXPECT_EQ(mng->GetBillboardNumb(), 512);
    EXPECT_EQ(mng->GetHighWater(), 512);
    EXPECT_EQ(mng->DeleteBillboard(7), 1);
    EXPECT_EQ(mng->GetBillboardNumb(), 511);
    EXPECT_EQ(Add(BB_TYPE_PLAYER), 7);
    EXPECT_EQ(mng->DeleteBillboard(511), 1);
    EXPECT_EQ(mng->GetHighWater(), 511);
    EXPECT_EQ(mng->DeleteBillboard(-1), 1);  // every plate
    EXPECT_EQ(mng->GetBillboardNumb(), 0);
    EXPECT_EQ(mng->GetHighWater(), 0);
    EXPECT_EQ(mng->GetHint(), 0);
    EXPECT_EQ(Add(0), 0);
    EXPECT_EQ(mng->GetHint(), 1);
    EXPECT_EQ(C2DBillboardMngBase::GetInstance(), mng.get());
}

TEST_F(Billboards, AddResetsTheSlotAndPicksColoursByType)
{
    const int a = Add(BB_TYPE_FUNC_NPC | BB_TYPE_UNIT);
    mng->SetBillboardGlobleID(a, 9);
    mng->SetBillboardDesignation(a, u"old", BB_DES_USER);
    mng->DeleteBillboard(a);
    ASSERT_EQ(Add(BB_TYPE_FUNC_NPC), a);
    const S2DBillboard& b = mng->GetBillboard(a);
    EXPECT_EQ(b.dwGlobalID, 0xFFFFFFFFu);
    EXPECT_EQ(b.dwCRID, 0xFFFFFFFFu);
    EXPECT_EQ(b.dwCountry, 0xFFFFFFFFu);
    EXPECT_EQ(b.nRelation, 1);
    EXPECT_EQ(b.nFlickAlpha, 255);
    EXPECT_EQ(b.dwSceneID, 3u);
    EXPECT_EQ(b.nTalkSeconds, 5);
    EXPECT_TRUE(mng->GetText(a, S2DBillboardText::Designation).IsEmpty());
    EXPECT_TRUE(mng->GetText(a, S2DBillboardText::Shown).IsEmpty());

    struct Case
    {
        int type;
        DWORD name, bk, frame, talk, talkBk;
    };
    const Case cases[] = {
        {BB_TYPE_FUNC_NPC, Entry(1), Entry(23), Entry(12), Entry(38), Entry(45)},
        {BB_TYPE_MONSTER | BB_TYPE_PLAYER, Entry(0), Entry(22), Entry(11), Entry(38), Entry(45)},
        {BB_TYPE_RED_NAME | BB_TYPE_PLAYER, Entry(9), Entry(31), Entry(20), Entry(39), Entry(46)},
        {BB_TYPE_FRIEND | BB_TYPE_TEAMMATE, Entry(8), Entry(30), Entry(19), Entry(39), Entry(46)},
        {BB_TYPE_PLAYER | BB_TYPE_CONSORT, Entry(6), Entry(28), Entry(17), Entry(39), Entry(46)},
        {BB_TYPE_UNIT | BB_TYPE_BLUE_NAME, 0xFFFFFFFFu, 0, 0, Entry(39), Entry(46)},
    };
    for (const Case& c : cases)
    {
        mng->ChangeBillboardType(a, c.type);
        EXPECT_EQ(mng->GetBillboardType(a), c.type);
        EXPECT_EQ(b.dwNameColor, c.name) << std::hex << c.type;
        EXPECT_EQ(b.dwNameBkColor, c.bk) << std::hex << c.type;
        EXPECT_EQ(b.dwFrameColor, c.frame) << std::hex << c.type;
        EXPECT_EQ(b.dwTalkColor, c.talk) << std::hex << c.type;
        EXPECT_EQ(b.dwTalkBkColor, c.talkBk) << std::hex << c.type;
    }
    // The named setters of the interface go through the type.
    Base().SetBillboardGMFlag(a, 1);
    Base().AddBillboardType(a, BB_TYPE_PLAYER);
    EXPECT_TRUE(mng->IsGM(a) && mng->IsPlayerObj(a));
    EXPECT_FALSE(mng->IsHaveFlag(a, BB_TYPE_PLAYER | BB_TYPE_BOSS));
    EXPECT_EQ(b.dwNameColor, Entry(2));  // the blue name has no index; the player has
    // A colour option changes: plates in use re-read it.
    SetColor(2, 0x0BADCAFEu);
    mng->UpdateAllBillboardColor();
    EXPECT_EQ(b.dwNameColor, 0x0BADCAFEu);
}

TEST_F(Billboards, TypeIndexTestsRedNameFirst)
{
    const std::pair<int, int> cases[] = {
        {0x1010, 9}, {0x1004, 9}, {0x0C, 0}, {0x28, 1},   {0x820, 3},   {0x840, 8}, {0xC0, 4},
        {0x280, 5},  {0x210, 6},  {0x10, 2}, {0x400, -1}, {0x2001, -1}, {0, -1},
    };
    for (auto [flags, index] : cases) EXPECT_EQ(GetBBTypeIndex(flags), index) << std::hex << flags;
    EXPECT_EQ(GetBBNameColorByType(0x1010), Entry(9));
    EXPECT_EQ(GetBBNameFrameColorByType(0x1010), Entry(20));
    EXPECT_EQ(GetBBNameBkColorByType(0x1010), Entry(31));
    EXPECT_EQ(GetBBColor(47), 0u);
    // The table follows the configuration's keys.
    const std::pair<int, DWORD SConfigUI::*> keys[] = {
        {0, &SConfigUI::ui_BBNameColor_Monster},       {9, &SConfigUI::ui_BBNameColor_RedName},
        {11, &SConfigUI::ui_BBNameFrameColor_Monster}, {32, &SConfigUI::ui_BBNameBkColor_BlueName},
        {33, &SConfigUI::ui_BBColorDesignation},       {36, &SConfigUI::ui_BBColorStall},
        {44, &SConfigUI::ui_BBBkColorTeammate},        {46, &SConfigUI::ui_BBBkColorPlayerTalk},
    };
    for (auto [index, key] : keys) EXPECT_EQ(GetBBColorKey(index), key) << index;
}

TEST_F(Billboards, DesignationLineIsStallThenTeamThenDesignation)
{
    const int a = Add(BB_TYPE_PLAYER);
    const S2DBillboard& b = mng->GetBillboard(a);
    struct Step
    {
        const char16_t* stall;
        const char16_t* team;
        const char16_t* designation;
        ENUM_BB_DES_TYPE type;
        std::u16string shown;
        DWORD color, bk;
    };
    const Step steps[] = {
        {u"", u"", u"title", BB_DES_DESIGNATION, u"title", Entry(33), Entry(40)},
        {u"", u"", u"title", BB_DES_FACTION, u"title", Entry(35), Entry(42)},
        {u"", u"", u"title", ENUM_BB_DES_TYPE(7), u"title", Entry(34), Entry(41)},
        {u"", u"team", u"title", BB_DES_DESIGNATION, u"team", Entry(37), 0},
        {u"shop", u"team", u"title", BB_DES_DESIGNATION, u"shop", Entry(36), Entry(43)},
        {u"", u"team", u"title", BB_DES_DESIGNATION, u"team", Entry(37), 0},
    };
    for (const Step& s : steps)
    {
        mng->SetBillboardDesignation(a, s.designation, s.type);
        mng->SetBillboardTeamName(a, s.team);
        mng->SetBillboardStallName(a, s.stall);
        const CUIEditString& shown = mng->GetText(a, S2DBillboardText::Shown);
        EXPECT_EQ(Str(shown), s.shown);
        EXPECT_EQ(b.dwDesColor, s.color) << Str(shown).size();
        EXPECT_EQ(b.dwDesBkColor, s.bk);
        EXPECT_EQ(b.nDesignationWidth, Width(s.shown));
        EXPECT_GT(b.nDesignationWidth, 0);
    }
    // Storing the type alone leaves the line as it is until the next update.
    mng->SetBillboardTeamName(a, u"");
    mng->SetBillboardDesignationType(a, BB_DES_FACTION);
    EXPECT_EQ(b.dwDesColor, Entry(33));
    EXPECT_EQ(b.eDesType, BB_DES_FACTION);
}

TEST_F(Billboards, NameCarriesTheProfessionMark)
{
    gFormulaParaSet.ShowLevelPic.ShowLevel = 100;
    const int a = Add(BB_TYPE_PLAYER);
    struct Case
    {
        int profession, level;
        std::u16string name;
    };
    const Case cases[] = {
        {-1, 200, u"Lan"},
        {1, 99, u"Lan&2228005254『豪侠』&199"},
        {0, 5, u"Lan&2228005254『刺客』&199"},
        {4, 0, u"Lan&2228005254『五行师』&199"},
        {9, 99, u"Lan&2228005254『unknow』&199"},
        {9, 100, u"Lan&2228005254『unknow』&199"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mng->SetBilloard(a, u"Lan", u"stall", c.profession, c.level), 1);
        const S2DBillboard& b = mng->GetBillboard(a);
        EXPECT_EQ(Str(mng->GetText(a, S2DBillboardText::Name)), c.name);
        EXPECT_EQ(b.nNameWidth, Width(c.name));
        EXPECT_EQ(b.nProfession, c.profession);
        EXPECT_EQ(b.nLevel, c.level);
        EXPECT_EQ(Str(mng->GetText(a, S2DBillboardText::Shown)), u"stall");
    }
    EXPECT_EQ(mng->SetBilloard(512, u"x", u"", 0, 0), 0);
    mng->SetProLevelName(2);
    EXPECT_EQ(Str(mng->GetProLevelName()), u"&2228005254『神射手』&199");
    EXPECT_EQ(mng->GetProLevelName().GetStringWidth(), Width(u"&2228005254『神射手』&199") + 2);
    EXPECT_EQ(mng->GetGMName().GetStringWidth(), Width(u"&2255255000『GM』 &199"));
}

TEST_F(Billboards, LongCallerTextsAreCutAtTheBound)
{
    const std::u16string longText(5000, u'w');
    const int a = Add(BB_TYPE_PLAYER);
    mng->SetBilloard(a, longText.c_str(), longText.c_str(), -1, 0);
    mng->SetBillboardTeamName(a, longText.c_str());
    EXPECT_EQ(mng->GetText(a, S2DBillboardText::Name).GetLength(), 1023);
    EXPECT_EQ(mng->GetText(a, S2DBillboardText::Stall).GetLength(), 1023);
    EXPECT_EQ(mng->GetText(a, S2DBillboardText::Team).GetLength(), 1023);
}

TEST_F(Billboards, TalkPanelsOfNpcsAndPlayers)
{
    const int npc = Add(BB_TYPE_FUNC_NPC, u"Hi");
    const S2DBillboard& n = mng->GetBillboard(npc);
    const int lineHeight = Drv().GetFontHeight() + 2;
    EXPECT_EQ(n.nLineCount, 1);
    EXPECT_EQ(n.nPanelWidth, Width(u"Hi") + 2);
    EXPECT_EQ(n.nPanelHeight, lineHeight);
    EXPECT_EQ(n.bTalkAsText, 0);  // shown as the chat picture
    EXPECT_EQ(mng->GetText(npc, S2DBillboardText::Talk).GetStringWidth(), n.nPanelWidth);

    const std::u16string longTalk(60, u'm');
    mng->SetBillboardContent(npc, longTalk.c_str());
    EXPECT_GT(n.nLineCount, 1);
    EXPECT_EQ(n.nPanelWidth, 120);
    EXPECT_EQ(n.nPanelHeight, lineHeight * n.nLineCount);

    const int player = Add(BB_TYPE_PLAYER, longTalk.c_str());
    const S2DBillboard& p = mng->GetBillboard(player);
    EXPECT_EQ(p.bTalkAsText, 1);
    EXPECT_GT(p.nLineCount, 1);
    EXPECT_EQ(p.nPanelWidth, 120);
    EXPECT_GT(p.nPanelHeight, 0);
    EXPECT_EQ(mng->GetBillboardGfx(player).nCount, 0);

    mng->SetBillboardContent(player, nullptr);
    EXPECT_EQ(p.nLineCount, 0);
    EXPECT_EQ(p.nPanelWidth, 0);
    EXPECT_EQ(p.nPanelHeight, 0);
    EXPECT_EQ(mng->SetBillboardContent(-3, u"x"), 0);

    mng->SetBillboardRenderState(player, 0);
    mng->SetBillboardExitFlag(player, 1);
    EXPECT_EQ(p.bExit, 1);
    EXPECT_EQ(p.bRender, 1);
    EXPECT_EQ(p.nTalkSeconds, 4);
}

TEST_F(Billboards, PlayerTalkKeepsItsGfxCodesUpToThirtyTwo)
{
    const int a = Add(BB_TYPE_PLAYER, u"ab&30200100007c&30200100008");
    const S2DBillboardGfx& g = mng->GetBillboardGfx(a);
    ASSERT_EQ(g.nCount, 2);
    EXPECT_EQ(g.gfx[0].dwGfxID, 7u);
    EXPECT_EQ(g.gfx[1].dwGfxID, 8u);
    EXPECT_EQ(g.gfx[0].bLoop, 1);
    EXPECT_GT(g.gfx[0].nTextPosX, 0);
    EXPECT_GT(g.gfx[1].nTextPosX, g.gfx[0].nTextPosX);
    EXPECT_EQ(g.gfx[1].nTextPosY, g.gfx[0].nTextPosY);
    EXPECT_EQ(mng->GetBillboard(a).nLineCount, 1);

    std::u16string many;
    for (int i = 0; i < 40; ++i) many += u"&30040040009";
    mng->SetBillboardContent(a, many.c_str());
    EXPECT_EQ(g.nCount, 32);
    EXPECT_GT(mng->GetBillboard(a).nLineCount, 1);
    mng->SetBillboardContent(a, u"plain");
    EXPECT_EQ(g.nCount, 0);
}

TEST_F(Billboards, FloatingNumbersHoldTwoHundredFiftyFiveAndThenTheSpare)
{
    const SBillboardTextPic* spare = &mng->GetTextPic(0);
    for (int i = 1; i <= 255; ++i)
    {
        SBillboardTextPic& pic = mng->NewBillboardTextPic();
        ASSERT_EQ(&pic, &mng->GetTextPic(i));
        EXPECT_EQ(pic.nAlpha, 256);
        EXPECT_EQ(pic.nKind, 0);
        int words[14];
        static_assert(sizeof words <= sizeof pic);
        std::memcpy(words, &pic, sizeof words);
        EXPECT_EQ(words[12], 1);  // the 13th and 14th words
        EXPECT_EQ(words[13], 0);
        pic.nKind = 4;
        pic.nValue = i;
    }
    EXPECT_EQ(&mng->NewBillboardTextPic(), spare);
    EXPECT_EQ(&mng->NewBillboardTextPic(), spare);
    EXPECT_EQ(mng->GetTextPicNumb(), 255);
    EXPECT_EQ(mng->GetTextPic(255).nValue, 255);
}

TEST_F(Billboards, FindByGlobalIdSkipsTheNoneIdAndFreedSlots)
{
    const int a = Add(BB_TYPE_PLAYER);
    const int b = Add(BB_TYPE_PLAYER);
    const int c = Add(BB_TYPE_PLAYER);
    mng->SetBillboardGlobleID(a, 0xFFFFFFFFu);
    mng->SetBillboardGlobleID(b, 42);
    mng->SetBillboardGlobleID(c, 42);
    EXPECT_EQ(mng->FindBillboardByGlobleID(0xFFFFFFFFu), -1);
    EXPECT_EQ(mng->FindBillboardByGlobleID(42), b);
    mng->DeleteBillboard(b);
    EXPECT_EQ(mng->FindBillboardByGlobleID(42), c);
    mng->DeleteBillboard(c);
    EXPECT_EQ(mng->FindBillboardByGlobleID(42), -1);
}

TEST_F(Billboards, CallbacksAreOwnedByThePlate)
{
    int clicks[5] = {};
    int deleted = 0;
    const int a = Add(BB_TYPE_PLAYER);
    const int b = Add(BB_TYPE_PLAYER);
    auto set = [&](int slot, C2DBillboardMsg* msg) { mng->SetMouseCallBackFunc(slot, msg); };
    set(a, new CountingMsg(clicks, &deleted));
    set(a, new CountingMsg(clicks, &deleted));  // replaces and deletes the first
    EXPECT_EQ(deleted, 1);
    set(a, nullptr);
    EXPECT_EQ(deleted, 2);
    set(600, new CountingMsg(clicks, &deleted));  // no such slot: not kept
    EXPECT_EQ(deleted, 3);
    set(a, new CountingMsg(clicks, &deleted));
    set(b, new CountingMsg(clicks, &deleted));
    mng->DeleteBillboard(a);
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(clicks[1], 0);  // not under the mouse
    {
        auto copy = std::make_unique<C2DBillboardMng>(*mng);  // the copy's plates own no callback
        EXPECT_EQ(copy->GetBillboard(b).pMsg, nullptr);
        EXPECT_EQ(copy->GetBillboard(b).bUsed, 1);
        EXPECT_EQ(Str(copy->GetText(b, S2DBillboardText::Name)), Str(mng->GetText(b, S2DBillboardText::Name)));
    }
    EXPECT_EQ(deleted, 4);
    mng.reset();
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(C2DBillboardMngBase::GetInstance(), nullptr);
}

TEST_F(Billboards, InfoTextsByKind)
{
    const int a = Add(BB_TYPE_FUNC_NPC, u"Hi");
    mng->SetBilloard(a, u"Ann", u"", -1, 0);
    mng->SetBillboardTeamName(a, u"Owls");
    const S2DBillboard& b = mng->GetBillboard(a);
    auto number = [](int64_t v)
    {
        CUIEditString s;
        s.SetNumb64(v);
        return Str(s);
    };
    const std::pair<int, std::u16string> kinds[] = {
        {0, u"面板宽度" + number(b.nPanelWidth)},
        {1, u"面板高度" + number(b.nPanelHeight)},
        {2, u"对话内容的行数1"},
        {3, u"标题前景色" + number(Entry(1))},
        {8, u"对话背景色" + number(Entry(45))},
        {9, u"标题:Ann"},
        {10, u"称号:Owls"},
        {11, u"队名:Owls"},
        {12, u"摊名:"},
        {13, u""},
        {-1, u""},
    };
    for (const auto& [kind, text] : kinds) EXPECT_EQ(Str(mng->GetBillboardInfo(a, kind)), text) << kind;
    EXPECT_EQ(Str(mng->GetBillboardInfo(512, 0)), u"");
}

TEST_F(Billboards, PraiseIconLivesInTheIconManager)
{
    // An icon library with one icon: texture 19, u 32.5, v 64, 40 x 16.
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/Icon.idx");
    DWORD iconID = 0;
    {
        CIconLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Icon", 1), S_OK);
        kvtest::Bytes rec;
        rec.u32(0).u32(uitest::kTex256A).f32(32.5f).f32(64.0f).f32(40.0f).f32(16.0f);
        const std::string path = dir.WriteFile("in/a.icon", std::string(rec.vec().begin(), rec.vec().end()));
        ASSERT_EQ(writer.Import(path.c_str(), &iconID), S_OK);
    }
    CIconLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    iconID = lib.GetItemByIndex(0)->GetID();
    const uitest::KeepRegisteredIconMng keep;
    CUIIconMng icons;

    DWORD tex = 0;
    RECT rc{};
    ASSERT_EQ(C2DBillboardMng::GetUIIconInfo(0xABCDu, tex, rc, iconID), 1);  // the fallback
    EXPECT_EQ(tex, uitest::kTex256A);
    EXPECT_EQ(rc.left, 32);
    EXPECT_EQ(rc.top, 64);
    EXPECT_EQ(rc.right, 72);
    EXPECT_EQ(rc.bottom, 80);
    EXPECT_EQ(C2DBillboardMng::GetUIIconInfo(0xABCDu, tex, rc, 0xABCEu), 0);
    EXPECT_EQ(tex, 0xFFFFFFFFu);
    EXPECT_EQ(rc.right, 0);

    const int a = Add(BB_TYPE_PLAYER);
    const S2DBillboard& b = mng->GetBillboard(a);
    mng->SetBillboardPraiseIcon(a, iconID, BB_DES_USER);
    const DWORD first = b.dwPraiseIcon;
    ASSERT_TRUE(icons.IsValid(first, mng.get()));
    EXPECT_EQ(icons.GetPicW(first), 40u);
    EXPECT_EQ(icons.GetPicH(first), 16u);
    mng->SetBillboardPraiseIcon(a, iconID, BB_DES_USER);  // replaces the first
    ASSERT_TRUE(icons.IsValid(b.dwPraiseIcon, mng.get()));
    const DWORD second = b.dwPraiseIcon;
    mng->DeleteBillboardPraiseIcon(a);
    EXPECT_EQ(b.dwPraiseIcon, 0u);
    EXPECT_FALSE(icons.IsValid(second));
    mng->SetBillboardPraiseIcon(a, iconID, BB_DES_USER);
    const DWORD third = b.dwPraiseIcon;
    mng->SetBillboardDesignation(a, u"title", BB_DES_DESIGNATION);  // a designation drops the icon
    EXPECT_EQ(b.dwPraiseIcon, 0u);
    EXPECT_FALSE(icons.IsValid(third));
    mng->SetBillboardPraiseIcon(a, iconID, BB_DES_USER);
    const DWORD fourth = b.dwPraiseIcon;
    mng->DeleteBillboard(a);  // so does freeing the slot
    EXPECT_FALSE(icons.IsValid(fourth));
    const int c = Add(BB_TYPE_PLAYER);
    mng->SetBillboardPraiseIcon(c, 0xFFFFFFFFu, BB_DES_USER);
    EXPECT_EQ(mng->GetBillboard(c).dwPraiseIcon, 0xFFFFFFFFu);
    mng->SetBillboardPraiseIcon(c, 0xABCDu, BB_DES_USER);  // unknown icon: none
    EXPECT_EQ(mng->GetBillboard(c).dwPraiseIcon, 0u);
}

TEST_F(Billboards, TheServersPlatesSeeEveryMouseRecord)
{
    C2DBillboardMng& plates = server->svrGet2DBillboardMng();
    server->svrGetUICore().ReceiveMsg(WM_MOUSEMOVE, 0, (44 << 16) | 33);
    EXPECT_EQ(plates.GetMouseInfo().x, 33);
    EXPECT_EQ(plates.GetMouseInfo().y, 44);
}

TEST_F(Billboards, AccessorsAndCountryNames)
{
    const int a = Add(BB_TYPE_PLAYER);
    mng->SetBillboardCountry(a, 1);
    EXPECT_EQ(&mng->GetCountryNameByIndex(a), &mng->GetCountryName(1));
    mng->SetBillboardCountry(a, 7);
    EXPECT_EQ(&mng->GetCountryNameByIndex(a), &mng->GetCountryName(3));
    EXPECT_TRUE(mng->GetCountryName(-1).IsEmpty());
    EXPECT_EQ(mng->GetBloodColorArray()[0], 0xFF630000u);
    EXPECT_EQ(mng->GetBloodBkColorArray()[6], 0xFF350000u);
    EXPECT_EQ(mng->GetKeenObjCRID(), 0xFFFFFFFFu);
    mng->SetKeenObjCRID(5);
    mng->SetNoKeenObjFlag();
    EXPECT_EQ(mng->GetKeenObjCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(mng->IsMouseOnBillboard(), 0);
    EXPECT_EQ(mng->GetTeamLeaderGfx().dwGfxID, 94u);
    mng->SetOwnBillboard(a);
    EXPECT_EQ(mng->IsNeedRenderBillboard(a, 1), 1);
    EXPECT_EQ(mng->IsNeedRenderBillboard(a + 1, 0), 1);
    EXPECT_EQ(mng->IsNeedRenderBillboard(a + 1, 1), 0);  // no key held
    mng->DeleteBillboard(a);
    EXPECT_EQ(mng->GetOwnBillboard(), -1);
    D3DXVECTOR3 pos(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(mng->SetBillboardPos(-1, pos, 0), 0);
}
}  // namespace
