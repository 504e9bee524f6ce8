#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"

namespace
{
const char* const kFriendFileSource = "KVFriendMng";
constexpr DWORD kFriendFileFlagVersion = 1002;  // flag byte and black list from here
constexpr DWORD kFriendFileNameVersion = 1003;  // name from here

// Units of the name before its terminator, at most 20.
uint8_t FriendNameUnits(const SKVFriendInfo& info)
{
    uint8_t units = 0;
    for (; units < SKVFriendInfo::NAME_LEN; ++units)
    {
        char16_t c = 0;
        std::memcpy(&c, info.byName + 2 * units, 2);
        if (!c) break;
    }
    return units;
}
}  // namespace

int CKVFriendGroup::Serialize(CBXArchive& ar)
{
    if (!m_pBelongPlayer)
    {
        OutputBadlyError(0xE0010015u, kFriendFileSource, __LINE__, "角色好友文件读取失败[1]！ m_pPlayer对象未找到！");
        return 0;
    }
    return ar.IsStoring() ? Store(ar) : Load(ar);
}

int CKVFriendGroup::Store(CBXArchive& ar)
{
    ar << FILE_VERSION << static_cast<DWORD>(m_pBelongPlayer->IDGlobal()) << m_pBelongPlayer->IDUser();
    for (FRIEND_LIST_TYPE type : {FRIEND_LIST_FRIEND, FRIEND_LIST_ENEMY, FRIEND_LIST_GENERAL, FRIEND_LIST_BLACK})
    {
        const KVFriendList& list = *GetList(type);
        ar << static_cast<int32_t>(list.size());
        for (const SKVFriendInfo& f : list)
        {
            const int units = FriendNameUnits(f) + 1;
            const uint8_t length =
                static_cast<uint8_t>(units < SKVFriendInfo::NAME_LEN ? units : SKVFriendInfo::NAME_LEN);
            ar << static_cast<DWORD>(f.dwGlobleID) << static_cast<DWORD>(f.dwUserID) << f.byKind << length;
            ar.Write(f.byName, 2u * length);
        }
    }
    return 1;
}

int CKVFriendGroup::Load(CBXArchive& ar)
{
    DWORD version = 0;
    DWORD globalID = 0;
    DWORD userID = 0;
    ar >> version >> globalID >> userID;
    const DWORD ownGlobal = static_cast<DWORD>(m_pBelongPlayer->IDGlobal());
    const DWORD ownUser = m_pBelongPlayer->IDUser();
    if (globalID != ownGlobal || userID != ownUser)
    {
        OutputBadlyError(0xE0010015u, kFriendFileSource, __LINE__,
                         "角色好友文件读取失败[2]！ 对象的数据和存盘文件不符！角色：GlobleID<%d> UserID<%d> "
                         "存盘文件：GlobleID<%d> UserID<%d> 。",
                         static_cast<int>(ownGlobal), static_cast<int>(ownUser), static_cast<int>(globalID),
                         static_cast<int>(userID));
        return 0;
    }
    const int lists = version >= kFriendFileFlagVersion ? 4 : 3;
    for (int t = 0; t < lists; ++t)
    {
        const auto type = static_cast<FRIEND_LIST_TYPE>(t);
        int32_t count = 0;
        ar >> count;
        if (count > FILE_MAX_COUNT)
        {
            OutputBadlyError(0xE0010015u, kFriendFileSource, __LINE__,
                             "角色好友文件读取失败[3]！ 好友列表过长！角色：GlobleID<%d> UserID<%d> 长度：<%d> 。",
                             static_cast<int>(ownGlobal), static_cast<int>(ownUser), count);
            return 0;
        }
        for (int32_t i = 0; i < count; ++i)
        {
            SKVFriendInfo info;
            DWORD id = 0;
            DWORD user = 0;
            ar >> id >> user;
            info.dwGlobleID = id;
            info.dwUserID = user;
            if (version >= kFriendFileFlagVersion) ar >> info.byKind;
            if (version >= kFriendFileNameVersion)
            {
                uint8_t length = 0;
                ar >> length;
                if (length > SKVFriendInfo::NAME_LEN)
                {
                    OutputBadlyError(0xE0010015u, kFriendFileSource, __LINE__,
                                     "角色好友文件读取失败[3]！ 名称过长！角色：GlobleID<%d> UserID<%d> 长度：<%d> 。",
                                     static_cast<int>(ownGlobal), static_cast<int>(ownUser), length);
                    return 0;
                }
                ar.Read(info.byName, 2u * length);
            }
            AddFriend(info, type, 0, 0);
        }
    }
    return 1;
}
