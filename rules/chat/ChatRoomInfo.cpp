#include "rules/chat/ChatRoomInfo.h"

#include <algorithm>

#include "base/records/RecordIO.h"
#include "base/records/WideText.h"
#include "rules/chat/KVChatCtrl.h"

void SChatRoomMemberInfo::SetName(const char16_t* name)
{
    chat_text::Copy(wszName, NAME_UNITS, name);
}

int SChatRoomInfo::Serialize(CBXArchive& ar, DWORD)
{
    if (ar.IsStoring())
    {
        wszRoomName[ROOM_NAME_UNITS - 1] = 0;
        wszGroupName[GROUP_NAME_UNITS - 1] = 0;
        wszMasterName[MASTER_NAME_UNITS - 1] = 0;
        wszNotice[NOTICE_UNITS - 1] = 0;
    }
    recio::IoFormat(ar);
    recio::Io(ar, dwMasterID);
    recio::Io(ar, nRoomID);
    recio::Io(ar, nType);
    recio::Io(ar, bySmallType);
    recio::Io(ar, wMaxMember);
    recio::Io(ar, wMemberNum);
    if (ar.IsStoring())
    {
        SaveFixedWideText(ar, wszRoomName);
        SaveFixedWideText(ar, wszGroupName);
        recio::IoRaw(ar, byPassword, PASSWORD_BYTES);
        SaveFixedWideText(ar, wszMasterName);
        SaveFixedWideText(ar, wszNotice);
    }
    else
    {
        LoadFixedWideText(ar, wszRoomName);
        LoadFixedWideText(ar, wszGroupName);
        recio::IoRaw(ar, byPassword, PASSWORD_BYTES);
        LoadFixedWideText(ar, wszMasterName);
        LoadFixedWideText(ar, wszNotice);
    }
    recio::Io(ar, llCreateTime);
    recio::Io(ar, byMasterOnline);
    return 1;
}

SChatRoomMemberInfo* SChatRoomInfo::Find(std::vector<SChatRoomMemberInfo>& list, DWORD globalID)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.dwGlobalID == globalID; });
    return it == list.end() ? nullptr : &*it;
}

const SChatRoomMemberInfo* SChatRoomInfo::Find(const std::vector<SChatRoomMemberInfo>& list, DWORD globalID)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.dwGlobalID == globalID; });
    return it == list.end() ? nullptr : &*it;
}

int SChatRoomInfo::RemoveMember(DWORD globalID)
{
    auto it = std::find_if(m_Members.begin(), m_Members.end(), [&](const auto& m) { return m.dwGlobalID == globalID; });
    if (it == m_Members.end()) return 0;
    m_Members.erase(it);
    wMemberNum = static_cast<WORD>(m_Members.size());
    return 1;
}

int SChatRoomInfo::RemoveBlack(DWORD globalID)
{
    auto it = std::find_if(m_Blacks.begin(), m_Blacks.end(), [&](const auto& m) { return m.dwGlobalID == globalID; });
    if (it == m_Blacks.end()) return 0;
    m_Blacks.erase(it);
    return 1;
}

void SChatRoomInfo::AddMember(const SChatRoomMemberInfo& member)
{
    m_Members.push_back(member);
    wMemberNum = static_cast<WORD>(m_Members.size());
}

std::vector<DWORD> SChatRoomInfo::MemberIDs() const
{
    std::vector<DWORD> ids;
    ids.reserve(m_Members.size());
    for (const auto& m : m_Members) ids.push_back(m.dwGlobalID);
    return ids;
}
