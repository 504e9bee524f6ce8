// GM commands on data the game servers share: faction requests to the host ("faction"), the
// per-country NPC price coefficients and their switch ("trade") and the ranking-mission
// database ("optsortmission").

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kSharedFactionID = 11064;
constexpr DWORD kSharedTradeID = 11182;
constexpr DWORD kSharedSortMissionID = 11172;
constexpr int kSharedField = 1024;
constexpr WORD kSharedFactionMessage = 1051;
constexpr int kSharedFactionLogLine = 6287;
constexpr int kSharedNameUnits = 20;  // 19 characters and the terminator

constexpr int32_t kFactionCreate = 0;
constexpr int32_t kFactionAddMember = 1000;
constexpr int32_t kFactionListMembers = 1002;
constexpr size_t kFactionCreateBytes = 116;
constexpr size_t kFactionAddMemberBytes = 68;
constexpr size_t kFactionListBytes = 116;

// One faction request: 32-bit words laid out by byte offset, little-endian.
class CFactionRequest
{
public:
    CFactionRequest(int32_t operation, const CKVPlayer* gm, size_t size) : m_Bytes(size, 0)
    {
        PutInt(0, operation);
        // The host resolves the requesting player from its object ID.
        PutInt(4, gm->ID());
        PutInt(8, -1);
    }
    void PutInt(size_t at, int32_t value) { std::memcpy(m_Bytes.data() + at, &value, sizeof(value)); }
    void PutWord(size_t at, uint16_t value) { std::memcpy(m_Bytes.data() + at, &value, sizeof(value)); }
    // A name of at most 19 characters, terminated, in the 20 units at the offset.
    void PutName(size_t at, const char16_t* name)
    {
        char16_t units[kSharedNameUnits] = {};
        for (int i = 0; name && i < kSharedNameUnits - 1 && name[i]; ++i) units[i] = name[i];
        std::memcpy(m_Bytes.data() + at, units, sizeof(units));
    }
    void PutMbcsName(size_t at, const std::string& name)
    {
        char16_t units[kSharedNameUnits] = {};
        Quillet_MbcsToWcs(name.c_str(), units);
        PutName(at, units);
    }
    // Message 1051 to the host with the words, no text, target -1.
    void Send() const
    {
        if (!gpKVCmdCentral) return;
        std::vector<int> words(m_Bytes.size() / sizeof(int32_t));
        std::memcpy(words.data(), m_Bytes.data(), words.size() * sizeof(int32_t));
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kSharedFactionMessage, words.data(),
                                     static_cast<int>(words.size()), nullptr, -1);
    }

private:
    std::vector<uint8_t> m_Bytes;
};

void FactionLog(const CKVPlayer* gm, const std::string& detail)
{
    kvcmd::GMLog(gm, 50, 3, kSharedFactionLogLine,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"faction\"指令,%s ]", gm->IDUser(),
                 static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), detail.c_str());
}

void TradeList(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "price coefficient：魏<%f>蜀<%f>吴<%f>", static_cast<double>(GetNationPricePara(0)),
                 static_cast<double>(GetNationPricePara(1)), static_cast<double>(GetNationPricePara(2)));
}

CSortMissionDBMng* SharedSortMissionDB()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSortMissionDBMng : nullptr;
}
}  // namespace

int do_faction(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kSharedFactionID, gm)) return 0;
    if (!args || GetSegmentCount(args, ' ') < 1)
    {
        static const char* const kFactionHelp[] = {
            "faction add <faction id>",
            "faction del <ID>",
            "faction list",
            "faction addmember <ID> <GlobleID(-1 = self)> <name>",
            "faction delmember <ID>",
            "faction listmember <ID>",
        };
        for (const char* line : kFactionHelp) kvcmd::Reply(gm, "%s", line);
        return 0;
    }
    const std::string command = kvcmd::Field(args, 0, kSharedField);
    const std::string first = kvcmd::Field(args, 1, kSharedField);
    std::string detail;
    if (command == "add")
    {
        CFactionRequest request(kFactionCreate, gm, kFactionCreateBytes);
        request.PutInt(12, gm->IDGlobal());
        request.PutMbcsName(16, first);
        request.PutInt(56, gm->IDGlobal());
        request.PutName(66, gm->GetName());
        request.Send();
        detail = "create new faction: " + first;
    }
    else if (command == "addmember")
    {
        int member = std::atoi(kvcmd::Field(args, 2, kSharedField).c_str());
        if (member == -1) member = gm->IDGlobal();
        CFactionRequest request(kFactionAddMember, gm, kFactionAddMemberBytes);
        request.PutInt(12, gm->IDGlobal());
        request.PutInt(16, std::atoi(first.c_str()));
        request.PutInt(20, member);
        if (member == -1)
            request.PutName(24, gm->GetName());
        else
            request.PutMbcsName(24, kvcmd::Field(args, 3, kSharedField));
        request.Send();
    }
    else if (command == "listmember")
    {
        CFactionRequest request(kFactionListMembers, gm, kFactionListBytes);
        request.PutInt(56, std::atoi(first.c_str()));
        request.PutWord(102, 0xFFFF);
        request.Send();
    }
    else if (command != "delmember")
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    FactionLog(gm, detail);
    return 1;
}

int do_trade(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kSharedTradeID, gm)) return 0;
    if (!args || GetSegmentCount(args, ' ') < 1)
    {
        kvcmd::Reply(gm, "list: show info");
        kvcmd::Reply(gm, "na <country> <value> change price coefficient:0魏 1蜀 2吴 ");
        kvcmd::Reply(gm, "sw <value> open price coefficient:1/0 Y/N");
        return 0;
    }
    const std::string command = kvcmd::Field(args, 0, kSharedField);
    const int number = std::atoi(kvcmd::Field(args, 1, kSharedField).c_str());
    const float value = static_cast<float>(std::atof(kvcmd::Field(args, 2, kSharedField).c_str()));
    if (command == "list")
    {
        TradeList(gm);
        return 1;
    }
    if (command == "na")
    {
        // Also refuses a value that is not a number.
        if (number < 0 || number > 2 || !(value >= 0.1f && value <= 100.0f))
        {
            kvcmd::Reply(gm, "invalide para");
            return 0;
        }
        SetNationPricePara(number, value);
        TradeList(gm);
        return 1;
    }
    if (command == "sw")
    {
        gFormulaParaSet.IsOpenConsumeAdd = number != 0 ? 1 : 0;
        kvcmd::Reply(gm, number != 0 ? "open price coefficient sys." : "close price coefficient sys.");
        return 1;
    }
    kvcmd::Reply(gm, "invalid para");
    return 0;
}

int do_optsortmission(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(kSharedSortMissionID, gm)) return 0;
    CSortMissionDBMng* db = SharedSortMissionDB();
    if (!db) return 0;
    const int fields = args ? GetSegmentCount(args, ' ') : 0;
    if (fields < 1)
    {
        static const char* const kSortMissionHelp[] = {
            "optsortmission + mission_id kill_counter [GID UID PlayerLevel CountryID JobID PlayerName]  : Add a New "
            "Finished Mission",
            "optsortmission * : list praise",
            "optsortmission ! : Database forcibly weekly transformation",
            "optsortmission ^ Task ID : If order by DESC(1:Yes,0: No)",
            "[Nationality ID: no parameter input means all IDs will be shown,",
            "and if a parameter input means the country corresponding to this ID will be shown, all the quest awards "
            "in this country will be listed.]",
        };
        for (const char* line : kSortMissionHelp) kvcmd::Reply(gm, "%s", line);
        return 0;
    }
    auto number = [args](int index) { return std::atoi(kvcmd::Field(args, index, kSharedField).c_str()); };
    switch (kvcmd::Field(args, 0, kSharedField)[0])
    {
        case '!':
            if (db->DoUpdateDataBase(true) >= 0)
                kvcmd::Reply(gm, "Database weekly transformation: Success");
            else
                kvcmd::Reply(gm, "Database weekly transformation: Lost");
            return 1;
        case '+':
            if (fields == 3)
            {
                db->DoAchieveMission(number(1), number(2), gm->IDGlobal(), static_cast<int>(gm->IDUser()),
                                     gm->GetInt(3), gm->GetInt(135), gm->GetInt(137), gm->GetName());
                return 1;
            }
            if (fields == 9)
            {
                char16_t name[kSharedField] = {};
                Quillet_MbcsToWcs(kvcmd::Field(args, 8, kSharedField).c_str(), name);
                db->DoAchieveMission(number(1), number(2), number(3), number(4), number(5), number(6), number(7), name);
                return 1;
            }
            kvcmd::Reply(gm, "invalide parameter, please check manual");
            return 0;
        case '*':
            kvcmd::Reply(gm, "unsupport cmd");
            return 0;
        case '^':
            kvcmd::Reply(gm, "unsupport cmd now");
            return 0;
        default:
            kvcmd::Reply(gm, "Unknow command...");
            return 0;
    }
}
