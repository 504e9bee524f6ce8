#pragma once
// The corps tests' ground: the notice fixture (texts "T<n>", player data, balls), a local
// player with its global id, level, profession, country and name, the corps window and its
// dialogs, the requests read back from the system-message queue, and record builders.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "client/hud/system/NUIInputBox.h"
#include "client/hud/team/NUITeammate.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUICreateFaction.h"
#include "client/social/corps/NUIFactionPasswdDlg.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/radar_layouts.h"
#include "system/core/SysIme.h"
#include "system/core/SysMessage.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/Vantor.h"
#include "win32/cfile.h"

namespace corpstest
{
constexpr uint32_t kSelf = 7001;

class CorpsPlayer : public playertest::TestSoldier
{
public:
    DWORD GetGlobalID() const override { return kSelf; }
    DWORD GetLevel() const override { return 33; }
    int GetProfession() const override { return 2; }
    int GetCountry() const override { return 3; }
    const char16_t* GetNameText() const override { return u"Me"; }
};

struct SRequest
{
    WORD id, code, p2, p3;
    std::vector<uint8_t> body;
};

inline std::vector<SRequest> Drain()
{
    std::vector<SRequest> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        SRequest r{header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3], {}};
        r.body.assign(raw + HPACK_HEADER_SIZE, raw + header.wPackSize);
        out.push_back(r);
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

inline void PutWide(std::vector<uint8_t>& b, size_t at, const std::u16string& text, int units = 20)
{
    if (b.size() < at + 2 * units) b.resize(at + 2 * units, 0);
    CorpsPutWide(b.data() + at, units, text);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4) b.resize(at + 4, 0);
    CorpsPutU32(b.data() + at, v);
}

// A 67-byte member record.
inline std::vector<uint8_t> Member(uint32_t id, const std::u16string& name, uint16_t job, int32_t level = 10,
                                   uint32_t rights = 0, uint32_t title = 0, uint8_t formal = 1)
{
    std::vector<uint8_t> b(67, 0);
    Put32(b, 0, id);
    b[4] = formal;
    PutWide(b, 5, name);
    CorpsPutU16(b.data() + 45, job);
    Put32(b, 47, static_cast<uint32_t>(level));
    Put32(b, 51, rights);
    Put32(b, 55, 1);
    Put32(b, 63, title);
    return b;
}

// A 92-byte member-event record.
inline std::vector<uint8_t> Event(uint32_t id, const std::u16string& name, const std::u16string& corps = u"Wolves")
{
    std::vector<uint8_t> b(92, 0);
    PutWide(b, 0, corps);
    Put32(b, 40, id);
    PutWide(b, 44, name);
    Put32(b, 84, 12);
    Put32(b, 88, 1);
    return b;
}

inline std::vector<uint8_t> OwnInfo(uint32_t corps, uint8_t formal, uint16_t job, uint32_t rights)
{
    std::vector<uint8_t> b(11, 0);
    Put32(b, 0, corps);
    b[4] = formal;
    CorpsPutU16(b.data() + 5, job);
    Put32(b, 7, rights);
    return b;
}

// The layouts' control kinds.
enum ECorpsLayoutKind : uint32_t
{
    kCorpsButton = 1,
    kCorpsCheck = 3,
    kCorpsRadio = 4,
    kCorpsList = 6,
    kCorpsScroll = 9,
    kCorpsLabel = 11,
    kCorpsPic = 12,
    kCorpsEdit = 13,
};

// A dialog of `count` children 8 x 8 on a grid of 10 pixels, 30 a row from y 20, of the kind
// `kindOf` gives; list boxes, edit boxes and scroll bars are larger and placed below the grid.
template <class KindOf>
void AddCorpsDialog(kvtest::LayoutWriter& writer, std::map<uint32_t, uint32_t>& classes, const std::string& name,
                    int count, KindOf kindOf)
{
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 320;
    d.height = 400;
    int large = 0;
    for (int i = 0; i < count; ++i)
    {
        const uint32_t kind = kindOf(i);
        if (!classes.count(kind))
            classes[kind] = kind == kCorpsPic ? writer.AddClass(kind, {0}) : writer.AddClass(kind);
        kvtest::LayoutCtrl c{classes[kind], 8, 8, 0, 0, (i % 30) * 10, (i / 30) * 10 + 20, "c" + std::to_string(i)};
        if (kind == kCorpsList || kind == kCorpsEdit || kind == kCorpsScroll)
        {
            c.width = kind == kCorpsScroll ? 16 : 200;
            c.height = 60;
            c.x = 10;
            c.y = 150 + 70 * large++;
        }
        d.ctrls.push_back(c);
    }
    writer.AddDialog(d);
}

// The corps window, its pages and dialogs, and the input box.
inline void WriteCorpsLayouts(kvtest::LayoutWriter& writer)
{
    std::map<uint32_t, uint32_t> classes;
    const auto in = [](int i, int lo, int hi) { return i >= lo && i <= hi; };
    // "CorpsDialog": button 2 (close), label 9 (information line), radios 13-15 (tabs) side by side.
    AddCorpsDialog(writer, classes, "CorpsDialog", 16,
                   [&](int i) { return i == 2 ? kCorpsButton : (i >= 13 ? kCorpsRadio : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "Corps_Placard", 16,
                   [&](int i) { return i == 14 ? kCorpsEdit : (i == 15 ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "Corps_MemberList", 127,
                   [&](int i) { return i == 0 ? kCorpsScroll : (i >= 91 ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "Corps_RequestInfo", 80,
                   [&](int i)
                   {
                       return i == 0          ? kCorpsScroll
                              : in(i, 47, 56) ? kCorpsPic
                              : in(i, 57, 66) ? kCorpsCheck
                              : i >= 67       ? kCorpsButton
                                              : kCorpsLabel;
                   });
    AddCorpsDialog(writer, classes, "AppellationList", 20,
                   [&](int i) { return i == 13 ? kCorpsList : (in(i, 14, 18) ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "PlaceList", 16,
                   [&](int i) { return i == 12 ? kCorpsList : (in(i, 13, 14) ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "CorpsPlaceList", 79,
                   [&](int i)
                   {
                       return in(i, 22, 23)   ? kCorpsButton
                              : i == 38       ? kCorpsScroll
                              : in(i, 53, 65) ? kCorpsPic
                              : in(i, 66, 78) ? kCorpsCheck
                                              : kCorpsLabel;
                   });
    AddCorpsDialog(writer, classes, "ListFactionDlg", 36,
                   [&](int i)
                   { return i == 12 ? kCorpsList : (i == 0 || i == 33 || i == 34 ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "CreateFactionDlg", 24,
                   [&](int i)
                   {
                       return i == 10                                   ? kCorpsEdit
                              : in(i, 13, 17)                           ? kCorpsPic
                              : i == 0 || i == 19 || i == 20 || i == 23 ? kCorpsButton
                                                                        : kCorpsLabel;
                   });
    AddCorpsDialog(writer, classes, "FactionUserPasswordDlg", 19,
                   [&](int i) { return i == 17 ? kCorpsEdit : (in(i, 13, 15) ? kCorpsButton : kCorpsLabel); });
    AddCorpsDialog(writer, classes, "InputBox", 10,
                   [&](int i) { return i == 9 ? kCorpsEdit : (i == 6 || i == 7 ? kCorpsButton : kCorpsLabel); });
}

// A click on a child as the UI core delivers it: the child hears it, then its dialog.
inline void ClickCtrl(CUIWndDialog& dlg, int id)
{
    CUIWndBase* c = dlg.GetChild(id);
    ASSERT_NE(c, nullptr) << id;
    const LONG x = dlg.GetX() + c->GetX() + static_cast<LONG>(c->GetWindowWidth()) / 2;
    const LONG y = dlg.GetY() + c->GetY() + static_cast<LONG>(c->GetWindowHeight()) / 2;
    hudtest::MouseOver(dlg, x, y);
    c->Click(1, x - dlg.GetX() - c->GetX(), y - dlg.GetY() - c->GetY());
    dlg.Click(1, x - dlg.GetX(), y - dlg.GetY());
}

inline std::u16string CaptionOf(CUIWndDialog& dlg, int id)
{
    CUIWndBase* c = dlg.GetChild(id);
    const char16_t* text = c ? c->GetCaption() : nullptr;
    return text ? text : u"";
}

class CorpsFixture : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        // The windows centre on an 800 x 600 screen, whatever an earlier test set.
        m_savedResolution = Vantor_GetCfg()->eResolution;
        Vantor_GetCfg()->eResolution = VANTOR_RES_800X600X32;
        kvtest::LayoutWriter writer;
        WriteCorpsLayouts(writer);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        Drain();
        m_world.Place(&m_player, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_player.GetCRID());
        s_refreshes = 0;
        CNUICorps::s_pfnRefreshChannelButtons = [] { ++s_refreshes; };
        ASSERT_EQ(m_corps.Create(), 1);
        ASSERT_EQ(m_list.Create(), 1);
        ASSERT_EQ(m_create.Create(), 1);
        ASSERT_EQ(m_passwd.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
    }
    void TearDown() override
    {
        CNUICorps::s_pfnRefreshChannelButtons = nullptr;
        Drain();
        m_checker.reset();
        Vantor_GetCfg()->eResolution = m_savedResolution;
        NoticeFixture::TearDown();
    }

    void Notice(int sub, int result, const std::vector<uint8_t>& data) { Send(13384, sub, result, 0, data); }
    // The texts of the message boxes waiting, oldest first.
    std::vector<std::u16string> BoxTexts()
    {
        std::vector<std::u16string> out;
        for (int k = 0; k < m_boxes.GetMessageBoxNumb(); ++k)
        {
            CUICtrlMessageBox* box = m_boxes.GetOpenBox(k);
            const char16_t* text = box ? box->GetLabel()->GetLabelString().GetString() : nullptr;
            out.push_back(text ? text : u"");
        }
        return out;
    }
    // Answers the front box (OK or Cancel).
    void AnswerBox(bool ok) { m_boxes.GetLogicMessageBox()->KeyDown(ok ? 13 : 27); }
    void CloseBoxes() { m_boxes.CloseAllMessageBox(); }

    // Own record through sub-code 7 (result 12), then the members through sub-code 7.
    void Join(uint16_t job, uint32_t rights, const std::vector<std::vector<uint8_t>>& members = {})
    {
        Notice(7, 12, OwnInfo(42, 1, job, rights));
        std::vector<uint8_t> list{static_cast<uint8_t>(members.size())};
        for (const auto& m : members) list.insert(list.end(), m.begin(), m.end());
        Notice(7, 10, list);
        m_corps.RefreshMemberPage();
        m_corps.RefreshApplicantPage();
    }

    inline static int s_refreshes = 0;
    ENUM_VANTOR_RESOLUTION m_savedResolution = VANTOR_RES_800X600X32;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CSysIme m_ime;  // the edit boxes take characters only with the input method up
    CUIMessageBoxDlg m_boxes;
    CNUIInputBox m_input;
    objtest::World m_world{2};
    CorpsPlayer m_player;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
    CNUICorps m_corps;
    CNUIListFaction m_list;
    CNUICreateFaction m_create;
    CNUIFactionPasswdDlg m_passwd;
};
}  // namespace corpstest
