// CNUICorps::OnNotice: the corps notice (13384) by sub-code. A record shorter than the fields
// a sub-code reads is refused with an error and changes nothing.

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr DWORD kCorpsNoticeError = 0xE0010000u;

// False (and an error) when fewer than `need` bytes came.
bool CorpsHas(int subCode, int length, int need)
{
    if (length >= need) return true;
    OutputError(kCorpsNoticeError, "NUICorps", __LINE__, "军团通知%d的数据不完整：%d字节，需要%d字节", subCode, length,
                need);
    return false;
}

std::u16string CorpsNameWith(uint32_t text, const std::u16string& name)
{
    std::u16string out = CorpsText(text);
    for (size_t at = out.find(u"&001"); at != std::u16string::npos; at = out.find(u"&001", at + name.size()))
        out.replace(at, 4, name);
    return out;
}

// The local player's global id; false without player data.
bool CorpsSelfID(uint32_t& id)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return false;
    id = static_cast<uint32_t>(data->GetGlobleID());
    return true;
}

bool CorpsConcernsPlayer(uint32_t id)
{
    uint32_t self = 0;
    return GetLocalPlayer() && CorpsSelfID(self) && self == id;
}
}  // namespace

void CNUICorps::OnNotice(int id, int subCode, int result, int, const void* raw, int length)
{
    if (id != 13384 || subCode < 0 || subCode > 30) return;
    const uint8_t* data = static_cast<const uint8_t*>(raw);
    if (!data) length = 0;
    if (length < 0) length = 0;
    switch (subCode)
    {
        case 0:
            OnCreateAnswer(result, data, length);
            break;
        case 1:
            if (result == 0 || result == 101)
                Box(CorpsText(26645));
            else if (result == 100)
                Box(CorpsText(26646));
            else if (result == 102)
                Box(CorpsText(26647));
            else if (result == 103 || result == 406)
                Box(CorpsText(26648));
            break;
        case 2:
            if (CorpsHas(2, length, 2)) m_wListKey = CorpsU16(data);
            break;
        case 3:
        {
            CNUIListFaction* list = CNUIListFaction::GetInstance();
            const int count = length > 0 ? data[0] : 0;
            if (length > 0 && count && !CorpsHas(3, length, 1 + 104 * count)) break;
            if (!list) break;
            if (result == 0) list->ClearList();
            if (!length || !count) break;
            for (int k = 0; k < count; ++k) list->AddEntry(data + 1 + 104 * k);
            list->RefreshList();
            break;
        }
        case 4:
            if (result == 0 || result == 303)
            {
                if (!CorpsHas(4, length, 53)) break;
                if (result == 0)
                {
                    SetOwnInfo(CorpsU32(data + 4), 0, 0xFFFF, 0);
                    UpdateCorpsList();
                    Box(CorpsText(26623));
                }
                else
                    Box(CorpsText(26624));
                RefreshChannel();
                break;
            }
            {
                const std::pair<int, uint32_t> texts[] = {{300, 26627}, {301, 26625}, {302, 26628},
                                                          {304, 26629}, {305, 26626}, {306, 32981}};
                uint32_t text = 32982;
                for (const auto& [code, t] : texts)
                    if (result == code) text = t;
                Box(CorpsText(text));
            }
            break;
        case 5:
            if (result == 0)
            {
                if (!CorpsHas(5, length, 52)) break;
                const uint32_t removed = CorpsU32(data + 48);
                if (!CorpsConcernsPlayer(removed))
                {
                    RemoveMember(removed);
                    Box(CorpsText(26651));
                }
                else if (m_OwnInfo.wJob == 1000)
                    Ball(CorpsText(26645));
                else
                {
                    Ball(CorpsNameWith(31769, CorpsWideField(data + 8, 20)));
                    Box(CorpsText(26650));
                }
                break;
            }
            {
                const std::pair<int, uint32_t> texts[] = {{400, 26655}, {401, 26652}, {402, 26656}, {403, 26653},
                                                          {404, 26657}, {405, 26654}, {406, 26658}};
                for (const auto& [code, t] : texts)
                    if (result == code) Box(CorpsText(t));
            }
            break;
        case 6:
        {
            if (result != 0 || !CorpsHas(6, length, 100)) break;
            std::memcpy(m_Info.data(), data, 100);
            int64_t founded = 0;
            std::memcpy(&founded, data + 92, 8);
            int year = 0, month = 0, day = 0;
            CorpsDate(founded, year, month, day);
            SetInfoLine(CorpsFormat(CorpsText(26684),
                                    {CorpsWideField(data + 48, 20), int64_t{CorpsU32(data + 44)},
                                     CorpsWideField(data + 4, 20), int64_t{year}, int64_t{month}, int64_t{day}}));
            RefreshMemberPage();
            RefreshApplicantPage();
            RefreshChannel();
            break;
        }
        case 7:
            OnMembersNotice(result, data, length);
            break;
        case 8:
        case 10:
            OnApplicantsRemoved(subCode, result, data, length);
            break;
        case 12:
            if (CorpsHas(12, length, 52)) RemoveApplicant(CorpsU32(data + 48), 1);
            break;
        case 13:
            if (!CorpsHas(13, length, 88) || !CorpsConcernsPlayer(CorpsU32(data + 84))) break;
            SetOwnInfo(CorpsU32(data + 80), 1, 0, 0);
            UpdateCorpsList();
            Ball(CorpsFormat(CorpsText(26660), {CorpsWideField(data + 40, 20), CorpsWideField(data, 20)}));
            RefreshChannel();
            break;
        case 14:
        {
            if (!CorpsHas(14, length, 92)) break;
            Ball(CorpsNameWith(26633, CorpsWideField(data + 44, 20)), 4);
            SCorpsApplicant a;
            a.id = CorpsU32(data + 40);
            a.name = CorpsWideField(data + 44, 20);
            a.level = static_cast<int32_t>(CorpsU32(data + 84));
            a.profession = static_cast<int32_t>(CorpsU32(data + 88));
            m_Applicants.push_back(std::move(a));
            RefreshApplicantPage();
            RefreshChannel();
            break;
        }
        case 15:
            if (!CorpsHas(15, length, 92)) break;
            if (CorpsConcernsPlayer(CorpsU32(data + 40)))
            {
                ClearData();
                ShowWindow(0);
                Ball(CorpsNameWith(26635, CorpsWideField(data, 20)));
                RefreshChannel();
                ShowWindow(0);
            }
            else
            {
                RemoveMember(CorpsU32(data + 40));
                Ball(CorpsNameWith(26636, CorpsWideField(data + 44, 20)), 2);
            }
            break;
        case 16:
        {
            if (!CorpsHas(16, length, 92) || !GetLocalPlayer()) break;
            uint8_t record[92];
            std::memcpy(record, data, sizeof record);
            if (CorpsConcernsPlayer(CorpsU32(record + 40)))
            {
                CSceneObj* player = GetLocalPlayer();
                CorpsPutU32(record + 84, static_cast<uint32_t>(player->GetLevel()));
                CorpsPutU32(record + 88, static_cast<uint32_t>(player->GetProfession()));
                // The corps applied to; without that entry the id the apply answer gave stays.
                uint32_t corps = m_OwnInfo.dwFactionID;
                if (CNUIListFaction* list = CNUIListFaction::GetInstance())
                    if (const uint8_t* entry = list->GetAppliedEntry()) corps = CorpsU32(entry);
                SetOwnInfo(corps, 1, 0, 0);
                UpdateCorpsList();
                Ball(CorpsNameWith(26637, CorpsWideField(record, 20)), 2);
            }
            else
                Ball(CorpsNameWith(26638, CorpsWideField(record + 44, 20)), 2);
            AddMemberFromNotice(record);
            RemoveApplicant(CorpsU32(record + 40), 0);
            RefreshMemberPage();
            RefreshApplicantPage();
            RefreshChannel();
            break;
        }
        case 17:
        case 19:
            ClearData();
            ShowWindow(0);
            Ball(CorpsText(subCode == 17 ? 26639 : 1849));
            RefreshChannel();
            break;
        case 18:
            if (!CorpsHas(18, length, 92)) break;
            if (CorpsConcernsPlayer(CorpsU32(data + 40)))
                Ball(CorpsNameWith(26634, CorpsWideField(data, 20)));
            else
                Ball(CorpsNameWith(26636, CorpsWideField(data + 44, 20)), 2);
            RemoveApplicant(CorpsU32(data + 40), 1);
            RefreshChannel();
            break;
        case 21:
            if (!CorpsHas(21, length, 92)) break;
            if (CorpsConcernsPlayer(CorpsU32(data + 40)))
            {
                Ball(CorpsNameWith(26635, CorpsWideField(data, 20)));
                RefreshChannel();
            }
            else
            {
                RemoveMember(CorpsU32(data + 40));
                Ball(CorpsNameWith(26636, CorpsWideField(data + 44, 20)), 2);
            }
            break;
        case 23:
            if (result == 200) Box(CorpsText(26622));
            break;
        case 24:
            OnPostChange(data, length);
            break;
        case 25:
        {
            if (!CorpsHas(25, length, 23)) break;
            const std::pair<int, const char16_t*> balls[] = {
                {0, CaptionText(kCaptionCorpsPostChanged, u"成功修改职位信息")},
                {900, CaptionText(kCaptionCorpsNotOnLeader, u"不能对军团长进行操作")},
                {901, CaptionText(kCaptionCorpsNoSuchCorps, u"帮派不存在")},
                {902, CaptionText(kCaptionCorpsOnlyFormal, u"不能任命非正式成员官职")},
                {903, CaptionText(kCaptionCorpsAppointError, u"任命官职系统错误")},
                {904, CaptionText(kCaptionCorpsNotOnSelf, u"不能对自己进行操作")},
                {905, CaptionText(kCaptionCorpsOfficersFull, u"添加官员已满")},
                {906, CaptionText(kCaptionCorpsNoSuchRight, u"权限不存在")},
                {907, CaptionText(kCaptionCorpsNoRight, u"没有权限")}};
            for (const auto& [code, text] : balls)
                if (result == code) Ball(text);
            const int success = result == 0 ? 1 : 0;
            if (data[22] == 0)
                m_PlaceList.OnAppointResult(success);
            else if (data[22] == 1)
                m_FunctionList.OnAppointResult(success);
            else if (data[22] == 2)
                m_AppellationList.OnAppointResult(success);
            break;
        }
        case 26:
            if (result == 0)
            {
                Box(CaptionText(kCaptionCorpsNoticeChanged, u"修改军团公告成功"));
                SyncNoticeText(1);
            }
            else if (result == 907)
            {
                Box(CaptionText(kCaptionCorpsNoticeNoRight, u"您没有权限修改军团公告"));
                SyncNoticeText(0);
            }
            else if (result == 908)
            {
                Box(CaptionText(kCaptionCorpsNoticeFailed, u"修改军团公告失败"));
                SyncNoticeText(0);
            }
            break;
        case 27:
            if (result == 0)
            {
                m_strNotice = CorpsWideField(data, length / 2);
                SyncNoticeText(0);
            }
            else if (result == 901)
                Box(CaptionText(kCaptionCorpsGone, u"军团不存在"));
            break;
        case 28:
        {
            if (length <= 0) break;
            const int count = data[0];
            if (!CorpsHas(28, length, 1 + 24 * count)) break;
            for (int k = 0; k < count; ++k)
            {
                const uint8_t* title = data + 1 + 24 * k;
                m_AppellationList.AddTitle(CorpsU32(title), CorpsWideField(title + 4, 10));
            }
            m_AppellationList.FillList();
            RefreshMemberPage();
            break;
        }
        case 29:
            m_AppellationList.OnEditResult(result);
            break;
        case 30:
            if (CorpsHas(30, length, 33)) m_AppellationList.OnTitleChanged(data, length);
            break;
        default:
            break;
    }
}

void CNUICorps::OnCreateAnswer(int result, const uint8_t* data, int length)
{
    if (result == 0)
    {
        if (!CorpsHas(0, length, 102)) return;
        uint8_t head[104] = {};
        std::memcpy(head, data, 4);
        std::memcpy(head + 4, data + 4, 40);
        std::memcpy(head + 44, data + 44, 4);
        std::memcpy(head + 48, data + 54, 40);
        std::memcpy(head + 88, data + 94, 8);
        CSceneObj* player = GetLocalPlayer();
        if (player) CorpsPutU16(head + 98, static_cast<uint16_t>(player->GetCountry()));
        if (CPlayerData* pd = CPlayerData::GetPlayerData()) CorpsPutU32(head + 100, pd->GetMoney());
        if (CNUIListFaction* list = CNUIListFaction::GetInstance()) list->AddEntry(head);
        SetOwnInfo(CorpsU32(data + 50), 1, 1000, kAllRights);
        UpdateCorpsList();
        RefreshChannel();
        Box(CorpsText(26609));
        return;
    }
    if (result == 15)
    {
        if (CorpsHas(0, length, 54)) Box(CorpsFormat(CorpsText(26608), {int64_t{CorpsU32(data + 50)}}));
        return;
    }
    const std::pair<int, uint32_t> texts[] = {{10, 26612},  {11, 26610},  {12, 26611},  {13, 26613},
                                              {14, 26613},  {307, 34899}, {800, 26614}, {801, 26615},
                                              {802, 26616}, {803, 26617}, {804, 32433}};
    uint32_t text = 15537;
    for (const auto& [code, t] : texts)
        if (result == code) text = t;
    Box(CorpsText(text));
}

void CNUICorps::OnMembersNotice(int result, const uint8_t* data, int length)
{
    if (result == 12)
    {
        if (!CorpsHas(7, length, 11)) return;
        SOwnFactionInfo info;
        std::memcpy(&info, data, sizeof info);
        if (info.wJob == 1000) info.dwRights = kAllRights;
        m_OwnInfo = info;
        UpdateCorpsList();
        if (m_OwnInfo.dwFactionID != 0xFFFFFFFFu && length > 15)
            m_strReceivedNotice = CorpsWideField(data + 15, (length - 15) / 2);
        RefreshChannel();
        return;
    }
    const int count = length > 0 ? static_cast<int8_t>(data[0]) : 0;
    if (count > 0 && !CorpsHas(7, length, 1 + SCorpsMember::kSize * count)) return;
    if (result == 10)
    {
        m_Members.clear();
        m_Applicants.clear();
    }
    for (int k = 0; k < count; ++k)
    {
        const uint8_t* record = data + 1 + SCorpsMember::kSize * k;
        if (record[4] == 0)
            AddApplicant(record);
        else
            AddMember(record);
    }
}

void CNUICorps::OnApplicantsRemoved(int subCode, int result, const uint8_t* data, int length)
{
    const int okResult = 0;
    if (result != okResult)
    {
        const int base = subCode == 8 ? 600 : 700;
        if (result == base + 1)
            Box(CorpsText(26696));
        else if (result == base + 2 || result == base + 3)
            Box(CorpsText(26697));
        else
            Box(CorpsText(1853));
        return;
    }
    if (subCode == 10) Box(CorpsText(26695));
    const bool head = length >= 9;
    const bool ids = head && length >= 9 + 4 * data[8];
    if (!head || !ids)
    {
        if (subCode == 8)
            OutputError(kCorpsNoticeError,
                        head ? "批准成员FACTION_ACTION_RETURN_APPLY_MEMBER返回不可读的指针（第2次检查）"
                             : "批准成员FACTION_ACTION_RETURN_APPLY_MEMBER返回不可读的指针（第1次检查）",
                        "NUICorps", __LINE__);
        else
        {
            OutputError(kCorpsNoticeError, "NUICorps", __LINE__, "军团通知10的数据不完整：%d字节", length);
            Ball(head ? u" BadReadPtr( pDeleteEs->m_yDeleteNum ) " : u" BadReadPtr( SFactionMemberDeleteEs ) ");
        }
        return;
    }
    const int n = subCode == 8 ? data[8] : (length - 9) / 4;
    for (int k = 0; k < n; ++k) RemoveApplicant(CorpsU32(data + 9 + 4 * k), 0);
    RefreshApplicantPage();
    if (subCode == 8) Box(CorpsText(26692));
}

void CNUICorps::OnPostChange(const uint8_t* data, int length)
{
    if (!CorpsHas(24, length, 100)) return;
    const uint32_t changed = CorpsU32(data + 44);
    const uint32_t rights = CorpsU32(data + 88);
    const uint32_t job = CorpsU32(data + 92);
    const uint32_t title = CorpsU32(data + 96);
    uint32_t self = 0;
    if (CorpsSelfID(self) && self == changed) m_OwnInfo.dwRights = rights;
    SCorpsMember* member = FindMember(changed);
    if (!member) return;
    member->job = static_cast<uint16_t>(job & 0xFFFFu);
    member->rights = rights;
    if (job == 0)
    {
        for (SCorpsMember& m : m_Members)
            if (m.job == 0) m.title = title;
    }
    else
        member->title = title;
    Box(CorpsFormat(CaptionText(kCaptionCorpsPostUpdated, u"%s更新了%s的职位信息"),
                    {CorpsWideField(data + 4, 20), CorpsWideField(data + 48, 20)}));
    SyncNoticeText(0);
    RefreshMemberPage();
    RefreshApplicantPage();
}
