#pragma once
// CUserChaInfo: the record of one online character as the host fills it at logon, copied
// whole (2154 bytes, 2-byte packing). The user list keeps one per character.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 2)
class CUserChaInfo
{
public:
    static constexpr int FILE_NAME_SIZE = 520;

    CUserChaInfo();
    CUserChaInfo(const CUserChaInfo&) = default;
    CUserChaInfo& operator=(const CUserChaInfo&) = default;

    // Every field to its empty value (-1 for the IDs, slot and network slot); the online
    // time is left as it is.
    void Clear();

    // Copy at most 519 characters, always terminated.
    void SetSaveFileName(const char* name);
    const char* GetSaveFileNameA() const { return m_szSaveFileName; }
    void SetSaveFriendListFileName(const char* name);
    const char* GetSaveFriendListFileName() const { return m_szSaveFriendListFileName; }

    const char16_t* GetName() const { return m_wszName; }
    const char* GetAlias() const { return m_szAlias; }
    void SetListIndex(int index) { m_nListIndex = index; }
    int GetListIndex() const { return m_nListIndex; }
    void SetPort3(int port) { m_nPort = port; }
    int GetPort() const { return m_nPort; }

    uint8_t GetFaceType() const { return m_byFaceType; }
    void SetFaceType(uint8_t type) { m_byFaceType = type; }
    uint8_t GetHairType() const { return m_byHairType; }
    void SetHairType(uint8_t type) { m_byHairType = type; }
    uint8_t GetNewUserPower() const { return m_byNewUserPower; }
    void SetNewUserPower(uint8_t points) { m_byNewUserPower = points; }
    uint8_t GetNewUserStrong() const { return m_byNewUserStrong; }
    void SetNewUserStrong(uint8_t points) { m_byNewUserStrong = points; }
    uint8_t GetNewUserWisdom() const { return m_byNewUserWisdom; }
    void SetNewUserWisdom(uint8_t points) { m_byNewUserWisdom = points; }
    uint8_t GetNewUserAgility() const { return m_byNewUserAgility; }
    void SetNewUserAgility(uint8_t points) { m_byNewUserAgility = points; }
    void SetNew(int flag) { m_bNew = flag; }
    int IsNew() const { return m_bNew; }
    int GetOnlineTime() const { return m_nOnlineTime; }
    void SetOnlineTime(int time) { m_nOnlineTime = time; }

    char m_szSaveFileName[FILE_NAME_SIZE];
    char m_szSaveFriendListFileName[FILE_NAME_SIZE];
    char16_t m_wszName[64];
    char m_szAlias[64];
    char m_szIndex[64];
    char m_szPassword[64];
    int32_t m_nID;
    int32_t m_nIDObj;
    int32_t m_nIDNet;
    DWORD m_dwIDGlobal;
    DWORD m_dwIDUser;
    int32_t m_nListIndex;
    int32_t m_nRights;
    char m_szStartRoom[128];
    int32_t m_nSlot;
    DWORD m_dwStartTime;
    DWORD m_dwTotalTime;
    DWORD m_dwTotalEnter;
    int32_t m_nGraphMode;
    char m_szSockName[64];
    int32_t m_nPort;
    int32_t m_nCreator;
    char m_szInitString[128];
    char m_szSaveString[128];
    char m_szSaveTime[256];
    int32_t m_nSlotNet;
    int32_t m_nCookie;
    uint8_t m_Version[8];
    uint8_t m_byFaceType;
    uint8_t m_byHairType;
    uint8_t m_byNewUserPower;
    uint8_t m_byNewUserStrong;
    uint8_t m_byNewUserWisdom;
    uint8_t m_byNewUserAgility;
    DWORD m_dwTime;
    int32_t m_bNew;
    int32_t m_nOnlineTime;
};
#pragma pack(pop)

static_assert(sizeof(CUserChaInfo) == 2154);
static_assert(offsetof(CUserChaInfo, m_szSaveFriendListFileName) == 520 && offsetof(CUserChaInfo, m_wszName) == 1040 &&
              offsetof(CUserChaInfo, m_nID) == 1360 && offsetof(CUserChaInfo, m_szStartRoom) == 1388 &&
              offsetof(CUserChaInfo, m_szSaveTime) == 1864 && offsetof(CUserChaInfo, m_Version) == 2128 &&
              offsetof(CUserChaInfo, m_dwTime) == 2142 && offsetof(CUserChaInfo, m_nOnlineTime) == 2150);
