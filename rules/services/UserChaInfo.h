#pragma once
// CUserChaInfo: the record of one online character as the host fills it at logon, copied
// whole (2154 bytes, 2-byte packing). The user list keeps one per character.

#include <cstddef>
#include <cstdint>

#include "brelix/FileVersion.h"
#include "win32/types.h"

#pragma pack(push, 2)
class CUserChaInfo
{
public:
    static constexpr int FILE_NAME_SIZE = 520;
    static constexpr int NAME_LENGTH = 19;
    static constexpr int MAX_IDNET = 10000;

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

    // At most 19 characters.
    void SetName(const char16_t* name);
    const char16_t* GetName() const { return m_wszName; }
    // Texts: at most the field's size less one, always terminated.
    void SetAlias(const char* alias);
    // The number in decimal.
    void SetAlias(int alias);
    const char* GetAlias() const { return m_szAlias; }
    void SetIndex(const char* index);
    const char* GetIndex() const { return m_szIndex; }
    void SetPassword(const char* password);
    const char* GetPassword() const { return m_szPassword; }
    void SetStartRoom(const char* room);
    const char* StartRoom() const { return m_szStartRoom; }
    void SetSockName(const char* name);
    const char* GetSockName() const { return m_szSockName; }
    void SetInitString(const char* text);
    void SetSaveString(const char* text);
    void SetSaveTime(const char* text);
    // Copy into the caller's buffer of `size` bytes, cut and terminated.
    void GetInitString(char* buffer, int size) const;
    void GetSaveString(char* buffer, int size) const;
    void GetSaveTime(char* buffer, int size) const;

    void SetID(int id) { m_nID = id; }
    int ID() const { return m_nID; }
    void SetIDObj(int id) { m_nIDObj = id; }
    int IDObj() const { return m_nIDObj; }
    // 0 to 10000; other values are ignored.
    void SetIDNet(int id)
    {
        if (id >= 0 && id <= MAX_IDNET) m_nIDNet = id;
    }
    int IDNet() const { return m_nIDNet; }
    void SetIDGlobal(DWORD id) { m_dwIDGlobal = id; }
    DWORD IDGloble() const { return m_dwIDGlobal; }
    void SetIDUser(DWORD id) { m_dwIDUser = id; }
    DWORD IDUser() const { return m_dwIDUser; }
    void SetRights(int rights) { m_nRights = rights; }
    int Rights() const { return m_nRights; }
    void SetSlot(int slot) { m_nSlot = slot; }
    int GetSlot() const { return m_nSlot; }
    void SetStartTime(DWORD time) { m_dwStartTime = time; }
    DWORD GetStartTime() const { return m_dwStartTime; }
    void SetTotalTime(DWORD time) { m_dwTotalTime = time; }
    DWORD GetTotalTime() const { return m_dwTotalTime; }
    void SetTotalEnter(DWORD count) { m_dwTotalEnter = count; }
    DWORD GetTotalEnter() const { return m_dwTotalEnter; }
    void GraphMode(int mode) { m_nGraphMode = mode; }
    int IsGraphMode() const { return m_nGraphMode; }
    void Creator(int creator) { m_nCreator = creator; }
    int IsCreator() const { return m_nCreator; }
    void SetSlotNet(int slot) { m_nSlotNet = slot; }
    int GetSlotNet() const { return m_nSlotNet; }
    void SetCookie(int cookie) { m_nCookie = cookie; }
    int GetCookie() const { return m_nCookie; }
    void SetVersion(const SFileVersion& version);
    SFileVersion GetVersion() const;
    void SetTime(DWORD time) { m_dwTime = time; }
    DWORD GetTime() const { return m_dwTime; }

    void SetListIndex(int index) { m_nListIndex = index; }
    int GetListIndex() const { return m_nListIndex; }
    void SetPort(int port) { m_nPort = port; }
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
