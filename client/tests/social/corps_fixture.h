#pragma once
// The corps tests' ground: the notice fixture (texts "T<n>", player data, balls), a local
// player with its global id, level, profession, country and name, the corps window and its
// dialogs, the requests read back from the system-message queue, and record builders.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "client/hud/NUITeammate.h"
#include "client/social/CorpsText.h"
#include "client/social/NUICorps.h"
#include "client/social/NUICreateFaction.h"
#include "client/social/NUIFactionPasswdDlg.h"
#include "client/social/NUIListFaction.h"
#include "client/tests/notices/notices_fixture.h"
#include "client/tests/player/player_world.h"
#include "system/core/SysMessage.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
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

// Layout "CorpsDialog": 16 children, button 2 (close), label 9 (information line), radios
// 13-15 (tabs) side by side, labels elsewhere.
inline void WriteCorpsLayouts(kvtest::LayoutWriter& writer)
{
    const uint32_t button = writer.AddClass(1);
    const uint32_t radio = writer.AddClass(4);
    const uint32_t label = writer.AddClass(11);
    kvtest::LayoutDialog d;
    d.name = "CorpsDialog";
    d.width = 300;
    d.height = 200;
    for (int i = 0; i < 16; ++i)
    {
        const uint32_t kind = i == 2 ? button : (i >= 13 ? radio : label);
        const int x = i >= 13 ? (i - 13) * 40 : i * 4;
        const int y = i >= 13 ? 10 : 100 + i * 5;
        d.ctrls.push_back({kind, i >= 13 ? 36u : 10u, i >= 13 ? 20u : 4u, 0, 0, x, y, "c" + std::to_string(i)});
    }
    d.ctrls[2].width = 20;
    d.ctrls[2].height = 20;
    d.ctrls[2].x = 270;
    d.ctrls[2].y = 5;
    writer.AddDialog(d);
    // The pages: labels with buttons at the ids they click, check boxes 57-66 on the applicants.
    const uint32_t check = writer.AddClass(3);
    auto page = [&](const char* name, int count, auto kindOf)
    {
        kvtest::LayoutDialog p;
        p.name = name;
        p.width = 300;
        p.height = 300;
        for (int i = 0; i < count; ++i)
            p.ctrls.push_back({kindOf(i), 8, 8, 0, 0, (i % 30) * 10, (i / 30) * 10 + 20, "p" + std::to_string(i)});
        writer.AddDialog(p);
    };
    page("Corps_Placard", 16, [&](int i) { return i == 15 ? button : label; });
    page("Corps_MemberList", 127, [&](int i) { return i >= 91 ? button : label; });
    page("Corps_RequestInfo", 80, [&](int i) { return i >= 57 && i <= 66 ? check : (i >= 67 ? button : label); });
}

class CorpsFixture : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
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
        m_list.Create();
        m_create.Create();
        m_passwd.Create();
    }
    void TearDown() override
    {
        CNUICorps::s_pfnRefreshChannelButtons = nullptr;
        Drain();
        m_checker.reset();
        NoticeFixture::TearDown();
    }

    void Notice(int sub, int result, const std::vector<uint8_t>& data) { Send(13384, sub, result, 0, data); }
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
    std::unique_ptr<CUIResourceFile> m_layouts;
    objtest::World m_world{2};
    CorpsPlayer m_player;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
    CNUICorps m_corps;
    CNUIListFaction m_list;
    CNUICreateFaction m_create;
    CNUIFactionPasswdDlg m_passwd;
};
}  // namespace corpstest
