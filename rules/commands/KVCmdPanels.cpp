// GM commands beyond the GM's own character: "lgcopt" (an online player back to the initial
// area, the depot password cleared, extra bag and depot panels) and "room" (settings of the
// GM's room, its monster refill and the memory record).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"
#include "win32/host_path.h"

namespace
{
constexpr DWORD kPanelsRoomID = 11173;
constexpr int kPanelsLgcRights = 4;
constexpr int kPanelsPanelRights = 9;
constexpr int kPanelsLineSize = 1024;  // 1023 characters and the terminator
constexpr int kPanelsField = 1024;
constexpr int kPanelsBagPanel = 1;
constexpr int kPanelsDepotPanel = 9;
constexpr const char* kPanelsTokenSeparators = "/\\ \t\n";
constexpr const char* kPanelsCountSeparators = "- \t\n\\/";
constexpr const char* kPanelsMemoryFile = "c:\\MemoryUse.txt";

// The items of the bag panels 2 to 5 and of the depot panels 2 and 3, by panel number.
constexpr int kPanelsBagItems[] = {440010, 440013, 440015, 440017};
constexpr int kPanelsDepotItems[] = {440011, 440014};

// The memory record of "room b_log": a 4-byte block, freed when the library unloads.
std::unique_ptr<int32_t> g_pPanelsMemoryRecord;

// Cuts a copy of the text into tokens, each call with its own separators (as strtok does).
class CPanelsTokens
{
public:
    explicit CPanelsTokens(const char* text)
    {
        std::strncpy(m_szText, text ? text : "", sizeof(m_szText) - 1);
        m_pNext = m_szText;
    }
    // The next token; null at the end.
    const char* Next(const char* separators)
    {
        char* p = m_pNext;
        while (*p && std::strchr(separators, *p)) ++p;
        if (!*p)
        {
            m_pNext = p;
            return nullptr;
        }
        char* token = p;
        while (*p && !std::strchr(separators, *p)) ++p;
        if (*p) *p++ = '\0';
        m_pNext = p;
        return token;
    }

private:
    char m_szText[kPanelsLineSize] = {};
    char* m_pNext = nullptr;
};

bool PanelsStartsWith(const char* token, const char* word)
{
    return std::strncmp(token, word, std::strlen(word)) == 0;
}

struct SLgcOptParams
{
    int nGlobalID = -1;
    int nUserID = -1;
    int nNetID = -1;
    bool bKick = false;
    bool bClearDepotPWD = false;
    bool bPanels = false;
    int nBagCount = 1;
    int nDepotCount = 1;
};

void LgcOptReadToken(const char* token, bool mayPanels, CPanelsTokens& tokens, SLgcOptParams& params)
{
    while (token)
    {
        if (PanelsStartsWith(token, "gid"))
            params.nGlobalID = std::atoi(token + 3);
        else if (PanelsStartsWith(token, "uid"))
            params.nUserID = std::atoi(token + 3);
        else if (PanelsStartsWith(token, "nid"))
            params.nNetID = std::atoi(token + 3);
        else if (PanelsStartsWith(token, "back"))
            params.bKick = true;
        else if (PanelsStartsWith(token, "clrdptpwd"))
            params.bClearDepotPWD = true;
        else if (PanelsStartsWith(token, "panel") && mayPanels)
        {
            // The counts follow; the first other token is read again under the rules above.
            for (token = tokens.Next(kPanelsCountSeparators); token; token = tokens.Next(kPanelsCountSeparators))
            {
                if (token[0] == 'i')
                    params.nBagCount = std::atoi(token + 1);
                else if (token[0] == 'p')
                    params.nDepotCount = std::atoi(token + 1);
                else
                    break;
                params.bPanels = true;
            }
            continue;
        }
        return;
    }
}

CKVPlayer* LgcOptTarget(const SLgcOptParams& params)
{
    if (params.nNetID >= 0)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(params.nNetID);
        if (player && (params.nGlobalID < 0 || player->IDGlobal() == params.nGlobalID)) return player;
    }
    CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(params.nGlobalID);
    if (params.nUserID > 0 && (!player || static_cast<int>(player->IDUser()) != params.nUserID)) return nullptr;
    return player;
}

// Gives the target the items of the panels above 1 up to `count`, highest first.
void LgcOptAddPanels(CKVPlayer* target, const int* items, int count)
{
    for (int i = count - 2; i >= 0; --i)
    {
        CKVPlayer::SFunctionalItem item;
        item.nExcelID = items[i];
        item.dwCount = 1;
        item.tStart = static_cast<int64_t>(plat::Time());
        item.tEnd = 0;
        item.nState = 0;
        target->AddFunctionalItem(item);
    }
}

void LgcOptPanels(const CKVPlayer* gm, CKVPlayer* target, const SLgcOptParams& params)
{
    const int bag = params.nBagCount;
    if (bag >= 1 && bag <= 5)
    {
        LgcOptAddPanels(target, kPanelsBagItems, bag);
        const int now = static_cast<int>(target->GetItemPanelNumber(kPanelsBagPanel, false));
        if (now == bag)
            kvcmd::Reply(gm, "operator success, new num. is %d", now);
        else
            kvcmd::Reply(gm, "operator lost : old panel num: %d", now);
    }
    const int depot = params.nDepotCount;
    if (depot >= 1 && depot <= 3)
    {
        LgcOptAddPanels(target, kPanelsDepotItems, depot);
        const int now = static_cast<int>(target->GetItemPanelNumber(kPanelsDepotPanel, false));
        if (now == depot)
            kvcmd::Reply(gm, "operator success, new num. is %d", now);
        else
            kvcmd::Reply(gm, "operator lost: old panel num: %d", now);
    }
}

void RoomStatus(const CKVPlayer* gm, const CKVRoom* room)
{
    kvcmd::Reply(gm, "Current status of area:");
    kvcmd::Reply(gm, "Effect of area on relationship between states<%d>", room->IsCountryRelationActive());
    kvcmd::Reply(gm, "Effect of area on PK switch<%d>", static_cast<int>(room->GetLockPKType()));
    kvcmd::Reply(gm, "Effect of area on teamwork requirement<%d>", static_cast<int>(room->GetTeamType()));
    kvcmd::Reply(gm, "r [0/1] {Effect of area on relationship between states, 0 not activated, 1 activated}");
    kvcmd::Reply(gm, "p [0/1/2] {Effect of area on PK switch, 0 Default, 1 Locked to open, 2 Locked to close}");
    kvcmd::Reply(gm, "m Fill all the monsters in this area");
    kvcmd::Reply(gm, "b_log Memory usage: Record begins");
    kvcmd::Reply(gm, "w_log Memory usage included to files");
}

// Creates (or empties) the memory file under the working folder; its folder is made first.
void RoomWriteMemoryFile()
{
    const std::filesystem::path path(plat::HostPath(kPanelsMemoryFile));
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
}
}  // namespace

int do_lgcopt(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !args || gm->GetRights() < kPanelsLgcRights) return 0;
    const bool mayPanels = gm->GetRights() >= kPanelsPanelRights;
    SLgcOptParams params;
    CPanelsTokens tokens(args);
    for (const char* token = tokens.Next(kPanelsTokenSeparators); token; token = tokens.Next(kPanelsTokenSeparators))
        LgcOptReadToken(token, mayPanels, tokens, params);

    CKVPlayer* target = LgcOptTarget(params);
    if (!target) return 0;
    if (params.bKick)
    {
        const int globalID = target->IDGlobal();
        CKVRoom::KickPlayerToInitArea(&globalID, 1);
    }
    if (params.bClearDepotPWD)
    {
        target->ClearDepotPWD();
        kvcmd::Reply(gm, "Opt Finished");
    }
    if (params.bPanels) LgcOptPanels(gm, target, params);
    return 1;
}

int do_room(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kPanelsRoomID, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room)
    {
        kvcmd::Reply(gm, "ThisRoom() is null");
        return 0;
    }
    if (!args || GetSegmentCount(args, ' ') < 1)
    {
        RoomStatus(gm, room);
        return 1;
    }
    const std::string command = kvcmd::Field(args, 0, kPanelsField);
    const int value = std::atoi(kvcmd::Field(args, 1, kPanelsField).c_str());
    if (command == "r")
    {
        if (value < 0 || value > 1)
        {
            kvcmd::Reply(gm, "parameter out of range！");
            return 0;
        }
        room->SetCountryRelationActive(value);
        room->SendRoomRelationToAllClient();
    }
    else if (command == "p")
    {
        if (value < 0 || value > 2)
        {
            kvcmd::Reply(gm, "parameter out of range！");
            return 0;
        }
        room->SetLockPKType(static_cast<ENUM_ROOM_LOCK_PK_TYPE>(value));
        room->ChangeAllPlayerPKSwitch();
    }
    else if (command == "t")
    {
        // The team requirement is shown but not set here.
    }
    else if (command == "m")
    {
        if (CKvRoomMonsterMaster* master = room->GetRoomMonsterMaster()) master->CheckAndRecruitMonster(0, 0);
    }
    else if (command == "b_log")
    {
        g_pPanelsMemoryRecord = std::make_unique<int32_t>(0);
        kvcmd::Reply(gm, "Record of memory information begins!");
    }
    else if (command == "w_log")
    {
        RoomWriteMemoryFile();
        kvcmd::Reply(gm, "output memory data info success");
    }
    else
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    return 1;
}
