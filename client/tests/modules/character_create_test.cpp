#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelix/MsgPool.h"
#include "brelix/WordFilter.h"
#include "client/common/ClientAccessors.h"
#include "client/common/ProfessionActor.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CharacterCreate.h"
#include "client/notices/UIWindowMng.h"
#include "client/tests/support/room_states.h"
#include "datakit/client/ClientKit.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "objects/tests/core/actor_kit.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "rules/data/PlayerAttrib.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysIme.h"
#include "testing/bytes.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"
#include "win32ui/messages.h"

namespace
{
DWORD& CreateNow()
{
    static DWORD now = 0;
    return now;
}
DWORD CreateClock()
{
    return CreateNow();
}

class CreateTestFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t* out) override
    {
        if (std::u16string(text).find(u"bad") == std::u16string::npos) return 0;
        if (out) std::char_traits<char16_t>::copy(out, u"!", 2);
        return 2;
    }
    int CheckName(const char16_t* name) override { return std::u16string(name).find(u"zz") == std::u16string::npos; }
};

// A profession with 3 free points and bases 10, 11, 12, 13.
SCreateProfessionAttrib CreateTestRecord()
{
    CPlayerAttrib table;
    for (int i = 0; i < 4; ++i) table.m_nValue[i] = 10 + i;
    table.m_nValue[4] = 3;
    return CCreateCharacterAttributeDlg::MakeRecord(table);
}

using Mod = COuterCreateCharacterEditNameDlg;
using Pwd = COuterCreateCharacterProtectPasswordDlg;

class CharacterCreateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(),
                                      {{30700, u"refused (&001)"},
                                       {1789, u"no answer"},
                                       {5080, u"net down"},
                                       {GetProfessionTextID(1, 0), u"Swordsman"},
                                       {GetProfessionTextID(2, 0), u"Archer"}},
                                      error))
            << error;
        ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
        savedNet = CNewNetClient::m_pNewNetClient;
        CNewNetClient::m_pNewNetClient = &net;
        savedFilter = g_SysGobals.pWordFilter;
        g_SysGobals.pWordFilter = &filter;
        savedVersion = gFormulaParaSet.g_CustomVersion;
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        CreateNow() = 1000;
        module.SetClock(&CreateClock);
        ClearLastCreateBoxId();
        BeforeBuild();
        ASSERT_EQ(0, module.Build());
        module.GetAttributeDlg().SetProfessionRecord(1, CreateTestRecord());
        module.GetAttributeDlg().SetProfession(1);
    }
    virtual void BeforeBuild() {}
    void TearDown() override
    {
        module.Release();
        CUIWndBase::SetCurEditBox(nullptr);
        CNewNetClient::m_pNewNetClient = savedNet;
        g_SysGobals.pWordFilter = savedFilter;
        gFormulaParaSet.g_CustomVersion = savedVersion;
        Quillet_UnloadRes();
    }
    void Connect()
    {
        ASSERT_NE(0, net.Build(sockaddr_in{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}, {}}));
        ASSERT_TRUE(peer.Start(5000));
        net.SetStatus(NET_STATUS_LOGGED_IN);
    }
    void TypeName(const std::u16string& first, const std::u16string& second, const std::u16string& nick)
    {
        Mod& name = module.GetNameDlg();
        name.TypeText(Mod::kFirstPart, first);
        name.TypeText(Mod::kSecondPart, second);
        name.TypeText(Mod::kSecondName, nick);
    }

    kvtest::TempDir dir;
    kvtest::LoopbackPeer peer;
    clienttest::RoomStates states;
    CMainMenuData data;
    CNUISoftKeyboard keyboard;
    CNewNetClient net;
    CreateTestFilter filter;
    CNewNetClient* savedNet = nullptr;
    IWordFilter* savedFilter = nullptr;
    int32_t savedVersion = 0;
    // The layouts and the UI core of the tests that build real dialogs; they outlive the module.
    std::unique_ptr<CUIResourceFile> layouts;
    std::unique_ptr<CUICore> core;
    CCharacterCreate module;
};
}  // namespace

TEST_F(CharacterCreateTest, SceneValuesAreFixed)
{
    const D3DXMATRIX& world = module.GetWorldMatrix();
    EXPECT_FLOAT_EQ(0.05f, world._41);
    EXPECT_FLOAT_EQ(-1.25f, world._42);
    EXPECT_FLOAT_EQ(1.825f, world._43);
    // The shadow flattens every point onto y = 0.
    const D3DXVECTOR3 p(0.3f, 1.7f, -0.4f);
    D3DXVECTOR4 flat;
    D3DXVec3Transform(&flat, &p, &module.GetShadowMatrix());
    EXPECT_NEAR(0.0f, flat.y / flat.w, 1e-5f);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0, 0, 5.7f), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 0.7853982f, 1.31f, 1.0f, 20.0f);
    EXPECT_EQ(0, std::memcmp(&view, &module.GetViewMatrix(), sizeof(view)));
    EXPECT_EQ(0, std::memcmp(&proj, &module.GetProjMatrix(), sizeof(proj)));
    EXPECT_EQ(1, module.GetBackgroundIndex());
}

TEST_F(CharacterCreateTest, ProfessionsNotOfferedGetNoModel)
{
    module.Release();  // the build made the models of the version it found
    gFormulaParaSet.g_CustomVersion = 3;
    module.CreateAllCharacter();
    for (const int p : {0, 4, 5}) EXPECT_EQ(nullptr, module.GetModel(p)) << p;
    module.Release();
    for (int p = 0; p < 6; ++p) EXPECT_EQ(nullptr, module.GetModel(p)) << p;
}

// With the kit's actor library, profession 0's model is the kit's figure actor, built as a
// soldier (standard morale, standing) wearing the kit figure as the program does (a device and
// the figure library loaded). The shell's model light goes only to a model that has a shader
// light; a model's shader light is made when it is first placed or moved, so a model just built
// for the screen has none and takes no light.
TEST_F(CharacterCreateTest, ModelsTakeTheKitsActorsAndTheModelLightOnlyWithAShaderLight)
{
    module.Release();
    kvtest::HeadlessVantor vantor;
    objtest::ActorKit kit;
    CActorLib actors;
    ASSERT_EQ(actors.Load((datakit::ClientFixtureFolder() + "/Data/Actor.idx").c_str(), 0, 1, 1, 0), S_OK);
    const SConfigGraphic savedGraphic = g_CfgMirvane.m_Graphic;
    const int savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CfgMirvane.m_Graphic.r_UnitDynamicLight = 1;
    gFormulaParaSet.g_CustomVersion = 4;
    data.m_ModelLight = D3DLIGHT8{};
    data.m_ModelLight.Type = D3DLIGHT_DIRECTIONAL;
    data.m_ModelLight.Diffuse = {0.25f, 0.5f, 0.75f, 1.0f};
    module.CreateAllCharacter();
    const CSoldier* model = module.GetModel(0);
    const bool made = model != nullptr;
    EXPECT_TRUE(made);
    if (made)
    {
        EXPECT_EQ(model->GetSafeAttrib(), actors.GetSafeActorAttrib(datakit::kClientFigureActorID));
        EXPECT_FLOAT_EQ(model->GetMorale(), 100.0f);
        EXPECT_EQ(model->GetHumanState(), 0);
        EXPECT_EQ(model->GetShaderLightCntx(), nullptr);
        EXPECT_NE(model->GetAttackPlayer(), nullptr);  // it wears the kit figure
    }
    // Every other profession offered has a figure of its own in the kit: its model takes its
    // actor, not the default description.
    for (int p = 1; p <= 3; ++p)
    {
        const CSoldier* other = module.GetModel(p);
        EXPECT_NE(other, nullptr) << p;
        if (other)
        {
            EXPECT_NE(other->GetSafeAttrib(), CActorLib::GetDefaultAttib()) << p;
            EXPECT_EQ(other->GetSafeAttrib(), actors.GetSafeActorAttrib(GetCreateProfessionActorID(DWORD(p)))) << p;
        }
    }
    module.Release();  // before the library the models point into
    g_CfgMirvane.m_Graphic = savedGraphic;
    g_SysGobals.nRunMode = savedMode;
}

TEST_F(CharacterCreateTest, ProfessionListByCustomVersion)
{
    const struct
    {
        int32_t version;
        std::vector<int> list;
    } cases[] = {{0, {1}},
                 {2, {1, 2}},
                 {5, {1, 2, 0}},
                 {7, {1, 2, 0, 4, 3}},
                 {12, {1, 2, 0, 4, 5}},
                 {13, {1, 2, 0, 4, 5, 3}},
                 {-1, {1, 2, 0, 4}},
                 {14, {1, 2, 0, 4}}};
    CCreateCharacterCommandDlg& dlg = module.GetCommandDlg();
    for (const auto& c : cases)
    {
        gFormulaParaSet.g_CustomVersion = c.version;
        dlg.BuildProfessionList();
        ASSERT_EQ(static_cast<int>(c.list.size()), dlg.GetProfessionCount()) << c.version;
        for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(c.list[i], dlg.GetListEntry(static_cast<int>(i)));
    }

    // English comes first, whatever the version.
    const CPathMng saved = g_PathMng;
    const int32_t savedLanguage = g_CfgMirvane.m_Game.g_DefaultLanguage;
    g_CfgMirvane.m_Game.g_DefaultLanguage = LANGUAGE_ENGLISH;
    g_PathMng = CPathMng(nullptr, nullptr);
    gFormulaParaSet.g_CustomVersion = 13;
    dlg.BuildProfessionList();
    g_PathMng = saved;
    g_CfgMirvane.m_Game.g_DefaultLanguage = savedLanguage;
    ASSERT_EQ(3, dlg.GetProfessionCount());
    EXPECT_EQ(0, dlg.GetListEntry(2));
}

TEST_F(CharacterCreateTest, SelectionWrapsAndLookCycles)
{
    gFormulaParaSet.g_CustomVersion = 13;
    CCreateCharacterCommandDlg& dlg = module.GetCommandDlg();
    dlg.BuildProfessionList();
    dlg.SelectProfessionIndex(-1);
    EXPECT_EQ(5, dlg.GetListIndex());
    EXPECT_EQ(3, dlg.GetProfession());
    EXPECT_EQ(3, module.GetAttributeDlg().GetProfession());
    EXPECT_EQ(0, module.GetBackgroundIndex());  // profession 3: picture 100
    dlg.SelectProfessionIndex(6);
    EXPECT_EQ(0, dlg.GetListIndex());
    EXPECT_EQ(1, dlg.GetProfession());
    EXPECT_EQ(1, module.GetBackgroundIndex());

    EXPECT_EQ(0, dlg.GetFace());
    const int faces[] = {1, 2, 0};
    for (const int want : faces)
    {
        dlg.NextFace();
        EXPECT_EQ(want, dlg.GetFace());
    }
    dlg.PrevHair();
    EXPECT_EQ(2, dlg.GetHair());
    dlg.NextHair();
    EXPECT_EQ(0, dlg.GetHair());

    // Entering again keeps the choice, and the attribute dialog shows the same profession.
    dlg.SelectProfessionIndex(2);
    dlg.NextFace();
    module.Release();
    ASSERT_EQ(0, module.Build());
    EXPECT_EQ(0, dlg.GetProfession());
    EXPECT_EQ(1, dlg.GetFace());
    EXPECT_EQ(0, module.GetAttributeDlg().GetProfession());

    // Buttons but back need the network.
    dlg.OnButton(CCreateCharacterCommandDlg::kNextFace);
    EXPECT_EQ(1, dlg.GetFace());
    EXPECT_EQ(5080u, GetLastCreateBoxId());
}

TEST(CreateCharacterCommand, TooltipTextsOfTheLabels)
{
    const struct
    {
        int label, profession;
        int32_t text;
    } cases[] = {{35, 1, -1},    {36, 0, 29365}, {36, 1, 29363}, {36, 2, 29364}, {36, 3, 29935},
                 {36, 4, 32342}, {36, 5, 29937}, {41, 3, 29383}, {43, 1, -1},    {44, 1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, CCreateCharacterCommandDlg::TooltipTextId(c.label - 35, c.profession)) << c.label;
}

TEST_F(CharacterCreateTest, AttributePointsMoveWithinTheirRules)
{
    CCreateCharacterAttributeDlg& dlg = module.GetAttributeDlg();
    const SCreateProfessionAttrib& r = dlg.GetRecord(1);
    ASSERT_EQ(3, r.nFreePoints);
    EXPECT_EQ(3, r.nRecommended[0] + r.nRecommended[1] + r.nRecommended[2] + r.nRecommended[3]);
    EXPECT_EQ(0, dlg.IsLeftEnabled(2));
    EXPECT_EQ(1, dlg.IsRightEnabled(2));
    dlg.OnSpinLeft(2);  // nothing added: the base holds
    EXPECT_EQ(11, r.nCurrent[1]);
    for (int i = 0; i < 3; ++i) dlg.OnSpinRight(2);
    EXPECT_EQ(14, r.nCurrent[1]);
    EXPECT_EQ(0, r.nFreePoints);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(0, dlg.IsRightEnabled(k)) << k;
    EXPECT_EQ(1, dlg.IsLeftEnabled(2));
    dlg.OnSpinRight(2);  // nothing left to add
    EXPECT_EQ(14, r.nCurrent[1]);
    dlg.OnSpinLeft(2);
    EXPECT_EQ(1, r.nFreePoints);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(1, dlg.IsRightEnabled(k)) << k;
    EXPECT_EQ(1, dlg.GetShownValue(CCreateCharacterAttributeDlg::kFreeLabel));

    dlg.ApplyRecommended();
    const SCreateProfessionAttrib once = r;
    dlg.ApplyRecommended();
    EXPECT_EQ(0, std::memcmp(&once, &r, sizeof(once)));
    EXPECT_EQ(0, r.nFreePoints);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.nBase[i] + r.nRecommended[i], r.nCurrent[i]);
}

TEST(CreateCharacterAttribute, RecommendationTakesTheWeightsInAttributeOrder)
{
    CPlayerAttrib table;
    table.m_nValue[4] = 6;
    // Weights of attributes 2, 1, 3, 4 at values 20 to 23: attribute 3 weighs most.
    table.m_fValue[0] = 1.0f;
    table.m_fValue[1] = 1.0f;
    table.m_fValue[2] = 4.0f;
    table.m_fValue[3] = 1.0f;
    const SCreateProfessionAttrib r = CCreateCharacterAttributeDlg::MakeRecord(table);
    const int want[4] = {1, 1, 3, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(want[i], r.nRecommended[i]) << i;
}

TEST_F(CharacterCreateTest, NameBoxesJoinCutAndFilter)
{
    Mod& name = module.GetNameDlg();
    const struct
    {
        std::u16string first, second, wantFirst, wantSecond;
    } cases[] = {
        {u"ab", u"cdefghij", u"ab", u"cdefghij"},
        {u"一二三四五", u"六七八九十", u"一二三四五", u"六七八"},
        {u"一二三四五六七八九", u"", u"一二三四五六七八九", u""},
    };
    for (const auto& c : cases)
    {
        name.Reset();
        name.TypeText(Mod::kFirstPart, c.first);
        name.TypeText(Mod::kSecondPart, c.second);
        EXPECT_EQ(c.wantFirst, name.BoxText(Mod::kFirstPart));
        EXPECT_EQ(c.wantSecond, name.BoxText(Mod::kSecondPart));
        EXPECT_EQ(c.wantFirst + c.wantSecond, name.GetName());
    }
    name.TypeText(Mod::kSecondPart, u"xbadx");
    EXPECT_EQ(u"", name.GetName());
    EXPECT_EQ(u"", name.BoxText(Mod::kFirstPart));
    EXPECT_EQ(u"", name.BoxText(Mod::kSecondPart));

    const struct
    {
        std::u16string typed, want;
    } nicks[] = {{u"abcdefghij", u"abcdefgh"}, {u"一二三四五", u"一二三四"}, {u"bad", u""}};
    for (const auto& n : nicks)
    {
        name.TypeText(Mod::kSecondName, n.typed);
        EXPECT_EQ(n.want, name.GetSecondName());
    }

    name.FocusBox(Mod::kFirstPart);
    const int tabs[] = {Mod::kSecondPart, Mod::kSecondName, Mod::kFirstPart};
    for (const int want : tabs)
    {
        name.KeyDownAfter(9);
        EXPECT_EQ(want, name.FocusedBox());
    }
}

TEST_F(CharacterCreateTest, ConfirmRefusesUntilPointsNameAndFilterAllow)
{
    CCreateCharacterCommandDlg& dlg = module.GetCommandDlg();
    dlg.ConfirmCreate();
    EXPECT_EQ(1803u, GetLastCreateBoxId());
    module.GetAttributeDlg().ApplyRecommended();
    dlg.ConfirmCreate();
    EXPECT_EQ(5077u, GetLastCreateBoxId());
    TypeName(u"zz", u"top", u"");
    dlg.ConfirmCreate();
    EXPECT_EQ(5087u, GetLastCreateBoxId());
    EXPECT_EQ(1, module.IsPasswordStepHidden());
    TypeName(u"Al", u"ice", u"");
    ClearLastCreateBoxId();
    dlg.ConfirmCreate();
    EXPECT_EQ(0u, GetLastCreateBoxId());
    EXPECT_EQ(1, module.GetPasswordDlg().IsShown());
    EXPECT_EQ(0, module.IsPasswordStepHidden());
    EXPECT_EQ(0, dlg.IsActive());
    EXPECT_EQ(1, keyboard.IsShown());

    module.GetPasswordDlg().OnCancel();
    EXPECT_EQ(1, dlg.IsActive());
    EXPECT_EQ(0, module.GetPasswordDlg().IsShown());
    EXPECT_EQ(1, module.IsPasswordStepHidden());
}

TEST_F(CharacterCreateTest, PasswordRules)
{
    Connect();
    Pwd& pwd = module.GetPasswordDlg();
    const struct
    {
        std::u16string p, c;
        uint32_t box;
        bool kept;
    } cases[] = {
        {u"", u"", 5090, true},
        {u"abcde", u"abcde", 7204, true},
        {u"abcdefghijklmnopq", u"abcdefghijklmnopq", 5088, true},
        {u"abcdefg", u"abcdefh", 5089, false},
    };
    for (const auto& c : cases)
    {
        ClearLastCreateBoxId();
        pwd.SetBoxText(Pwd::kPassword, c.p);
        pwd.SetBoxText(Pwd::kRepeat, c.c);
        pwd.OnOK();
        EXPECT_EQ(c.box, GetLastCreateBoxId()) << c.box;
        EXPECT_EQ(c.kept ? c.p : u"", pwd.BoxText(Pwd::kPassword)) << c.box;
        EXPECT_EQ(c.kept ? c.c : u"", pwd.BoxText(Pwd::kRepeat)) << c.box;
        EXPECT_EQ(0, module.IsWaiting());
    }
    pwd.ShowWindow(1);
    EXPECT_EQ(Pwd::kPassword, pwd.GetFocusId());
    pwd.ReceiveMsg(WM_KEYDOWN, 9, 0);
    EXPECT_EQ(Pwd::kRepeat, pwd.GetFocusId());
    pwd.ReceiveMsg(WM_KEYDOWN, 9, 0);
    EXPECT_EQ(Pwd::kPassword, pwd.GetFocusId());

    // The window's Tab comes from the message pool while the dialog is shown, and only then.
    ASSERT_EQ(S_OK, BX_InitGlbMsgPool());
    pwd.ShowWindow(0);
    EXPECT_EQ(nullptr, pwd.GetPool());
    pwd.ShowWindow(1);
    EXPECT_EQ(gpMsgPool, pwd.GetPool());
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 9, 0);
    EXPECT_EQ(Pwd::kRepeat, pwd.GetFocusId());
    pwd.ShowWindow(0);
    gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 9, 0);
    EXPECT_EQ(Pwd::kRepeat, pwd.GetFocusId());
    BX_ReleaseGlbMsgPool();
}

TEST_F(CharacterCreateTest, CreateRecordReachesThePeerByteByByte)
{
    Connect();
    data.m_Characters[0].bUsed = 1;  // slot 1 is the first free one
    module.GetCommandDlg().NextHair();
    module.GetCommandDlg().NextFace();
    module.GetCommandDlg().NextFace();
    CCreateCharacterAttributeDlg& attributes = module.GetAttributeDlg();
    attributes.OnSpinRight(1);
    attributes.OnSpinRight(3);
    attributes.OnSpinRight(3);
    TypeName(u"Al", u"ice", u"Ace");
    module.GetCommandDlg().ConfirmCreate();
    Pwd& pwd = module.GetPasswordDlg();
    pwd.SetBoxText(Pwd::kPassword, u"secret1");
    pwd.SetBoxText(Pwd::kRepeat, u"secret1");
    pwd.OnOK();
    EXPECT_EQ(1, module.IsWaiting());
    EXPECT_EQ(u"", pwd.BoxText(Pwd::kPassword));
    module.SendCreateRequest();  // a second request waits for the first answer

    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const kvtest::WirePacket sent = peer.Received()[0];
    EXPECT_EQ(NMC_CREATECHARACTER, sent.words[0]);
    EXPECT_EQ(1, sent.words[1]);
    EXPECT_EQ(0, sent.words[2]);
    EXPECT_EQ(0, sent.words[3]);
    ASSERT_EQ(275u, sent.data.size());
    const uint8_t* r = sent.data.data();
    const auto u16 = [r](int at) { return static_cast<uint16_t>(r[at] | (r[at + 1] << 8)); };
    const auto u32 = [r](int at)
    { return static_cast<uint32_t>(r[at] | (r[at + 1] << 8) | (r[at + 2] << 16) | (r[at + 3] << 24)); };
    const char16_t name[] = u"Alice";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(name[i], u16(2 + 2 * i)) << i;
    EXPECT_EQ(0, std::memcmp(r + 42, "secret1\0", 8));
    EXPECT_EQ(1, r[76]);
    EXPECT_EQ(1, r[79]);
    EXPECT_EQ(65535, u16(80));
    EXPECT_EQ(0, r[84]);
    EXPECT_EQ(1, r[147]);
    EXPECT_EQ(2, r[148]);
    EXPECT_EQ(65535, u16(149));
    EXPECT_EQ(1, r[151]);
    EXPECT_EQ(0, r[152]);
    EXPECT_EQ(2, r[153]);
    EXPECT_EQ(0, r[154]);
    EXPECT_EQ(1u, u32(155) & 1u);
    for (const int at : {159, 161, 163, 165}) EXPECT_EQ(0, u16(at)) << at;
    EXPECT_EQ(0, r[169]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(0xFFFFFFFFu, u32(170 + 4 * i)) << i;
    EXPECT_EQ(0u, u32(194));
    EXPECT_EQ(0xFFFFFFFFu, u32(206));
    const char16_t nick[] = u"Ace";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nick[i], u16(210 + 2 * i)) << i;
    EXPECT_EQ(2, r[228]);
    EXPECT_EQ(2, r[229]);
    EXPECT_EQ(1u, peer.Received().size());

    // No answer within 10 s: the box once, the wait over.
    CreateNow() += CREATE_REPLY_TIMEOUT_MS;
    module.FrameMove(0.0f);
    EXPECT_EQ(1, module.IsWaiting());
    CreateNow() += 1;
    module.FrameMove(0.0f);
    EXPECT_EQ(0, module.IsWaiting());
    EXPECT_EQ(1789u, GetLastCreateBoxId());
    ClearLastCreateBoxId();
    module.FrameMove(0.0f);
    EXPECT_EQ(0u, GetLastCreateBoxId());
}

TEST_F(CharacterCreateTest, ProtectPasswordStaysWithinItsField)
{
    Connect();
    Pwd& pwd = module.GetPasswordDlg();
    pwd.SetBoxText(Pwd::kPassword, std::u16string(40, u'中'));  // 80 GBK bytes
    module.SendCreateRequest();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const std::vector<uint8_t> r = peer.Received()[0].data;
    ASSERT_EQ(275u, r.size());
    EXPECT_EQ(1, r[76]);
    EXPECT_EQ(0, r[74]);  // 16 whole characters (32 bytes) and the terminator
    EXPECT_EQ(0xD6, r[42]);
    EXPECT_EQ(0, r[75]);
    EXPECT_EQ(1, r[79]);
}

TEST_F(CharacterCreateTest, RequestNeedsAFreeSlotAndTheNetwork)
{
    for (int i = 0; i < 3; ++i) data.m_Characters[i].bUsed = 1;
    module.SendCreateRequest();
    EXPECT_EQ(7004u, GetLastCreateBoxId());
    data.m_Characters[2].bUsed = 0;
    module.SendCreateRequest();
    EXPECT_EQ(5080u, GetLastCreateBoxId());
    EXPECT_EQ(0, module.IsWaiting());
}

TEST_F(CharacterCreateTest, RepliesLeaveOrExplain)
{
    const struct
    {
        DWORD code;
        uint32_t box;
        std::u16string text;
    } failures[] = {{1011, 15524, u""},
                    {1012, 15523, u""},
                    {1017, 15522, u""},
                    {1020, 6555, u""},
                    {1013, 30700, u"refused (1013)"}};
    for (const auto& f : failures)
    {
        module.StartWaitReply(1);
        module.BeginPasswordStep();
        module.GetNameDlg().TypeText(Mod::kFirstPart, u"Al");
        module.OnCmdMsg(-93, f.code, 0, 0);
        EXPECT_EQ(f.box, GetLastCreateBoxId()) << f.code;
        if (!f.text.empty())
        {
            EXPECT_EQ(f.text, GetLastCreateBoxText());
        }
        EXPECT_EQ(0, module.IsWaiting());
        EXPECT_EQ(0, module.GetPasswordDlg().IsShown());
        EXPECT_EQ(1, module.GetCommandDlg().IsActive());
        EXPECT_EQ(u"", module.GetNameDlg().GetName());
    }
    module.OnCmdMsg(-92, 0, 0, 0);
    EXPECT_EQ(7003u, GetLastCreateBoxId());
    module.StartWaitReply(1);
    module.OnCmdMsg(-94, 0, 0, 0);
    EXPECT_EQ(MODULE_SHELL, states.GetAppNewState());
    EXPECT_EQ(0, module.IsWaiting());
}

namespace
{
// The name dialog built from a layout (labels 0 to 5, edit boxes 6, 7 and 8) and the
// profession dialog (labels, line 21 at (30, 100)) with its left-bottom part.
class CharacterCreateTyping : public CharacterCreateTest
{
protected:
    void BeforeBuild() override
    {
        savedResolution = g_CfgMirvane.m_VantorCfg.eResolution;
        g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X16;
        ASSERT_EQ(0, states.CModuleMng::Build());  // the window size of that resolution
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11);
        const uint32_t edit = writer.AddClass(13);
        kvtest::LayoutDialog d;
        d.name = "OuterCreateNameDlg";
        d.width = 400;
        d.height = 120;
        for (int i = 0; i < 9; ++i)
            d.ctrls.push_back(
                {i < 6 ? label : edit, 120, 16, 0, 0, 10 + (i % 3) * 130, 10 + (i / 3) * 30, "c" + std::to_string(i)});
        writer.AddDialog(d);
        const uint32_t line = writer.AddClass(2);
        kvtest::LayoutDialog command;
        command.name = "OuterCreateCommandDlg";
        command.width = 200;
        command.height = 500;
        for (int i = 0; i < 44; ++i)
            command.ctrls.push_back(
                {i == 21 ? line : label, 20, 10, 0, 0, i == 21 ? 30 : 0, i == 21 ? 100 : 0, "c" + std::to_string(i)});
        writer.AddDialog(command);
        kvtest::LayoutDialog leftBottom;
        leftBottom.name = "OuterCreateCommandLBDlg";
        leftBottom.height = 60;
        leftBottom.ctrls.push_back({label, 20, 10, 0, 0, 0, 0, "tip"});
        writer.AddDialog(leftBottom);
        layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, layouts->ParseUIResourceFile(file));
        core = std::make_unique<CUICore>();
        ASSERT_EQ(1, core->Build(nullptr));
    }
    void TearDown() override
    {
        CharacterCreateTest::TearDown();
        states.CModuleMng::Release();
        g_CfgMirvane.m_VantorCfg.eResolution = savedResolution;
    }
    void Key(UINT message, int code) { core->ReceiveMsg(message, code, 0); }

    ENUM_VANTOR_RESOLUTION savedResolution = VANTOR_RES_640X480X16;
    CSysIme ime;  // the edit boxes take characters only with the input method up
    void Type(const std::string& bytes)
    {
        for (const char c : bytes) Key(WM_CHAR, static_cast<uint8_t>(c));
    }
};
}  // namespace

TEST_F(CharacterCreateTyping, KeysTypedIntoTheNameBoxesReachThePeerAsTheRecordsName)
{
    Connect();
    Mod& name = module.GetNameDlg();
    ASSERT_NE(nullptr, dynamic_cast<CUICtrlEditBox*>(name.GetChild(Mod::kFirstPart)));
    // With no box focused, the dialog's frame gives the first box the caret.
    CUIWndBase::SetCurEditBox(nullptr);
    ASSERT_EQ(1, module.IsPasswordStepHidden());
    name.Render(0, 0);
    EXPECT_EQ(Mod::kFirstPart, name.FocusedBox());
    name.FocusBox(Mod::kFirstPart);
    Type("Alx");
    Key(WM_KEYDOWN, 8);  // backspace
    Key(WM_KEYDOWN, 9);  // tab: the second part
    EXPECT_EQ(Mod::kSecondPart, name.FocusedBox());
    Type(
        "\xD6\xD0"
        "e");  // 中 in its GBK pair, then e
    Key(WM_KEYDOWN, 9);
    EXPECT_EQ(Mod::kSecondName, name.FocusedBox());
    Type("Acefghijk");  // cut to eight
    Key(WM_KEYDOWN, 9);
    EXPECT_EQ(Mod::kFirstPart, name.FocusedBox());
    EXPECT_EQ(u"Al", name.BoxText(Mod::kFirstPart));
    EXPECT_EQ(u"中e", name.BoxText(Mod::kSecondPart));
    EXPECT_EQ(u"Al中e", name.GetName());
    EXPECT_EQ(u"Acefghij", name.GetSecondName());

    module.GetAttributeDlg().ApplyRecommended();
    module.GetCommandDlg().ConfirmCreate();
    ASSERT_EQ(1, module.GetPasswordDlg().IsShown());
    module.GetPasswordDlg().OnSkip();
    ASSERT_TRUE(peer.WaitForPackets(1, 5000));
    const kvtest::WirePacket sent = peer.Received()[0];
    EXPECT_EQ(NMC_CREATECHARACTER, sent.words[0]);
    ASSERT_EQ(275u, sent.data.size());
    std::vector<uint8_t> want(40, 0);
    const char16_t typed[] = u"Al中e";
    for (int i = 0; i < 4; ++i)
    {
        want[2 * i] = static_cast<uint8_t>(typed[i] & 0xFF);
        want[2 * i + 1] = static_cast<uint8_t>(typed[i] >> 8);
    }
    EXPECT_EQ(kvtest::Hex(want), kvtest::Hex(sent.data.data() + 2, 40));
    std::vector<uint8_t> nick(18, 0);
    for (int i = 0; i < 8; ++i) nick[2 * i] = static_cast<uint8_t>("Acefghij"[i]);
    EXPECT_EQ(kvtest::Hex(nick), kvtest::Hex(sent.data.data() + 210, 18));
    EXPECT_EQ(2, sent.data[228]);
    EXPECT_EQ(0, sent.data[76]);  // skipped: no password
}

TEST_F(CharacterCreateTyping, TheProfessionLabelNamesTheShownProfessionAndTheEdgeLineReachesTheBottom)
{
    CCreateCharacterCommandDlg& dlg = module.GetCommandDlg();
    const auto caption = [&dlg] { return std::u16string(dlg.GetLabel(31).GetCaption()); };
    EXPECT_EQ(u"Swordsman", caption());
    gFormulaParaSet.g_CustomVersion = 2;  // list 1, 2
    dlg.BuildProfessionList();
    dlg.SelectProfessionIndex(-1);
    EXPECT_EQ(u"Archer", caption());
    dlg.SelectProfessionIndex(2);
    EXPECT_EQ(u"Swordsman", caption());

    const int h = GetAppWinCy();
    ASSERT_EQ(768, h);
    // The panel stands at the right edge as high as the screen (not as its width, 1024).
    EXPECT_EQ(GetAppWinCx() - static_cast<int>(dlg.GetWindowWidth()), dlg.GetX());
    EXPECT_EQ(0, dlg.GetY());
    EXPECT_EQ(static_cast<DWORD>(h), dlg.GetWindowHeight());
    EXPECT_EQ(static_cast<DWORD>(h - 100), dlg.GetLine(21).GetLineLength());
    EXPECT_EQ(dlg.GetX() + 30, dlg.GetLeftBottom().GetX());
    EXPECT_EQ(h - 60, dlg.GetLeftBottom().GetY());
}
