// The GM command "change": lists and changes the GM's own attributes by a fixed table of
// 46 indices (25 unused).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/math/TruncToInt.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kChangeFieldSize = 1024;
constexpr int kChangeRows = 46;
constexpr int kChangeTicketItem = 440012;
constexpr int64_t kChangeDaySeconds = 86400;
constexpr int kChangeLogLine = 6020;

// How a row shows its values.
enum EChangeShow
{
    CHANGE_INT2,      // ints a, b
    CHANGE_FLOAT2,    // floats a, b
    CHANGE_INT1,      // int a
    CHANGE_FLOAT1,    // float a
    CHANGE_ABILITY,   // float a of the sub-effect ability multipliers
    CHANGE_PK,        // float a of the PK data (0 value, 1 blue-name time)
    CHANGE_PRESTIGE,  // the prestige
    CHANGE_SIN,       // the resentment
    CHANGE_COUNTERS,  // the two daily reward-task counters
    CHANGE_TICKET,    // the end time of the mine's monthly ticket
};

// How "modi" changes a row.
enum EChangeKind
{
    CHANGE_BY_MODE,   // the property with the mode's base flag
    CHANGE_BY_BASE,   // the property with base flag 1
    CHANGE_AGE,       // int 163 := value cut toward zero, notice 10
    CHANGE_PK_VALUE,  // PK data a := value, notice b
    CHANGE_ONLINE,    // int 175 and the age from it, notice 10
    CHANGE_PRESTIGE_SET,
    CHANGE_SIN_SET,
    CHANGE_COUNTER,
    CHANGE_MAX,  // float a (mode 1) or b (mode 2) := value
    CHANGE_TICKET_ADD,
};

struct SChangeRow
{
    int index;
    const char* list;
    const char* reply;  // null: the list line
    EChangeShow show;
    int a, b;
    EChangeKind kind;
    int property;  // or the notice of CHANGE_PK_VALUE
};

const SChangeRow kChangeTable[] = {
    {1, "(1) STR  %d  %d \r\n", "(1) STR %d  %d \r\n", CHANGE_INT2, 157, 60, CHANGE_BY_MODE, 40},
    {2, "(2) WIS  %d  %d \r\n", "(2) WIS %d  %d \r\n", CHANGE_INT2, 160, 61, CHANGE_BY_MODE, 41},
    {3, "(3) DEX  %d  %d \r\n", "(3) DES %d  %d \r\n", CHANGE_INT2, 159, 62, CHANGE_BY_MODE, 42},
    {4, "(4) HEL  %d  %d \r\n", "(4) HEL %d  %d \r\n", CHANGE_INT2, 158, 63, CHANGE_BY_MODE, 43},
    {5, "(5) PATK %f    %f \r\n", nullptr, CHANGE_FLOAT2, 12, 64, CHANGE_BY_MODE, 44},
    {6, "(6) PDEF %f    %f \r\n", nullptr, CHANGE_FLOAT2, 13, 65, CHANGE_BY_MODE, 45},
    {7, "(7) MATK %f    %f \r\n", nullptr, CHANGE_FLOAT2, 14, 66, CHANGE_BY_MODE, 46},
    {8, "(8) MDEF %f    %f \r\n", nullptr, CHANGE_FLOAT2, 15, 67, CHANGE_BY_MODE, 47},
    {9, "(9) Hitting Rate %f    %f \r\n", nullptr, CHANGE_FLOAT2, 16, 68, CHANGE_BY_MODE, 48},
    {10, "(10) Dodge %f    %f \r\n", nullptr, CHANGE_FLOAT2, 17, 69, CHANGE_BY_MODE, 49},
    {11, "(11) Spell-casting %f    %f \r\n", nullptr, CHANGE_FLOAT2, 18, 72, CHANGE_BY_MODE, 52},
    {12, "(12) GBH Cushion %f    %f \r\n", nullptr, CHANGE_FLOAT2, 19, 73, CHANGE_BY_MODE, 53},
    {13, "(13) Possibility of being petrified %f    %f \r\n", nullptr, CHANGE_FLOAT2, 113, 74, CHANGE_BY_MODE, 112},
    {14, "(14) Possibility of being frozen %f    %f \r\n", nullptr, CHANGE_FLOAT2, 114, 75, CHANGE_BY_MODE, 113},
    {15, "(15) Resistance to Petrification %f    %f \r\n", nullptr, CHANGE_FLOAT2, 20, 76, CHANGE_BY_MODE, 57},
    {16, "(16) Resistance to Freeze %f    %f \r\n", nullptr, CHANGE_FLOAT2, 21, 77, CHANGE_BY_MODE, 58},
    {17, "(17) Poison Resistance %f    %f \r\n", nullptr, CHANGE_FLOAT2, 22, 78, CHANGE_BY_MODE, 59},
    {18, "(18) Possibility of being poisoned by 1 %f    %f \r\n", nullptr, CHANGE_FLOAT2, 115, 118, CHANGE_BY_MODE,
     114},
    {19, "(19) Possibility of being poisoned by 2 %f    %f \r\n", nullptr, CHANGE_FLOAT2, 116, 119, CHANGE_BY_MODE,
     115},
    {20, "(20) Possibility of being poisoned by 3 %f    %f \r\n", nullptr, CHANGE_FLOAT2, 117, 120, CHANGE_BY_MODE,
     116},
    {21, "(21) Petrification Intensity %f \r\n", nullptr, CHANGE_ABILITY, 0, 0, CHANGE_BY_BASE, 54},
    {22, "(22) Lag Intensity %f \r\n", nullptr, CHANGE_ABILITY, 1, 0, CHANGE_BY_BASE, 55},
    {23, "(23) Poison Intensity %f \r\n", nullptr, CHANGE_ABILITY, 2, 0, CHANGE_BY_BASE, 56},
    {24, "(24) Run Speed %d    %d \r\n", nullptr, CHANGE_INT2, 11, 79, CHANGE_BY_MODE, 60},
    {26, "(26) Luck %d  %d \r\n", nullptr, CHANGE_INT2, 24, 82, CHANGE_BY_MODE, 61},
    {27, "(27) Physics Attack Speed %d  %d \r\n", nullptr, CHANGE_INT2, 10, 83, CHANGE_BY_MODE, 62},
    {28, "(28) HP Recovery Speed %f    %f \r\n", nullptr, CHANGE_FLOAT2, 8, 85, CHANGE_BY_MODE, 64},
    {29, "(29) Mana Recovery Speed %f    %f \r\n", nullptr, CHANGE_FLOAT2, 9, 86, CHANGE_BY_MODE, 65},
    {30, "(30) Resistance Power %f    %f \r\n", nullptr, CHANGE_FLOAT2, 52, 87, CHANGE_BY_MODE, 68},
    {31, "(31) Resistance to damage absorbability %f    %f \r\n", nullptr, CHANGE_FLOAT2, 53, 88, CHANGE_BY_MODE, 69},
    {32, "(32) Stamina %f \r\n", nullptr, CHANGE_FLOAT1, 48, 0, CHANGE_BY_BASE, 2},
    {33, "(33) Age %d \r\n", nullptr, CHANGE_INT1, 163, 0, CHANGE_AGE, 0},
    {34, "(34) Knock-down Rate %d \r\n", nullptr, CHANGE_INT1, 95, 0, CHANGE_BY_BASE, 111},
    {35, "(35) Repelling Rate %d \r\n", "(35) Repelling Rate %d", CHANGE_INT1, 96, 0, CHANGE_BY_BASE, 110},
    {36, "(36) Guilt %f \r\n", "(36) Guilt   %f", CHANGE_PK, 0, 0, CHANGE_PK_VALUE, 103},
    {37, "(37) Crime Status (name glimmering) %f \r\n", "(37) Crime Status (name glimmering) %f", CHANGE_PK, 1, 0,
     CHANGE_PK_VALUE, 134},
    {38, "(38) Hungry %f \r\n", "(38) Hungry %f", CHANGE_FLOAT1, 51, 0, CHANGE_BY_BASE, 75},
    {39, "(39) Online Time %d \r\n", "(39) Online Time %d", CHANGE_INT1, 175, 0, CHANGE_ONLINE, 0},
    {40, "(40) Reputation %f \r\n", "(40) Reputation %f", CHANGE_PRESTIGE, 0, 0, CHANGE_PRESTIGE_SET, 0},
    {41, "(41) Turning Around Speed %d    %d \r\n", "(41) Turning Around Speed %d    %d", CHANGE_INT2, 47, 81,
     CHANGE_BY_MODE, 78},
    {42, "(42) Resentment %d", nullptr, CHANGE_SIN, 0, 0, CHANGE_SIN_SET, 0},
    {43, "(43) Quest Counter %d %d", nullptr, CHANGE_COUNTERS, 0, 0, CHANGE_COUNTER, 0},
    {44, "(44) Upper limit of HP Max. %f %f", nullptr, CHANGE_FLOAT2, 5, 70, CHANGE_MAX, 0},
    {45, "(45) Upper limit of SP Max. %f %f", "(44) Upper limit of SP Max. %f %f", CHANGE_FLOAT2, 7, 71, CHANGE_MAX, 0},
    {46, "(46) Acceptable time of the monthly ticket in mine %s: 修改使用整数表示的于当前天的差值",
     "(46) Acceptable time of the monthly ticket in mine %s", CHANGE_TICKET, 0, 0, CHANGE_TICKET_ADD, 0},
};

const SChangeRow* ChangeRowOf(int index)
{
    for (const SChangeRow& row : kChangeTable)
        if (row.index == index) return &row;
    return nullptr;
}

// The end time of the GM's ticket as text; false when there is none or it has no local time.
bool ChangeTicketText(CKVPlayer* gm, char (&text)[20])
{
    const CKVPlayer::SFunctionalItem* ticket = gm->GetFunctionalItem(kChangeTicketItem);
    if (!ticket) return false;
    std::tm local{};
    if (!plat::LocalTime(static_cast<time_t>(ticket->tEnd), &local)) return false;
    return std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local) > 0;
}

// The row's text with the current values; false for row 46 without a ticket time.
bool ChangeFormat(CKVPlayer* gm, const SChangeRow& row, const char* format, std::string& out)
{
    char text[512];
    const auto d = [](float value) { return static_cast<double>(value); };
    switch (row.show)
    {
        case CHANGE_INT2:
            std::snprintf(text, sizeof(text), format, gm->GetInt(row.a), gm->GetInt(row.b));
            break;
        case CHANGE_FLOAT2:
            std::snprintf(text, sizeof(text), format, d(gm->GetFloat(row.a)), d(gm->GetFloat(row.b)));
            break;
        case CHANGE_INT1:
            std::snprintf(text, sizeof(text), format, gm->GetInt(row.a));
            break;
        case CHANGE_FLOAT1:
            std::snprintf(text, sizeof(text), format, d(gm->GetFloat(row.a)));
            break;
        case CHANGE_ABILITY:
            std::snprintf(text, sizeof(text), format, d(gm->GetSubEffectAbilityData().fMul1[row.a]));
            break;
        case CHANGE_PK:
        {
            const SPKData& pk = gm->GetPKData();
            std::snprintf(text, sizeof(text), format, d(row.a == 0 ? pk.fPKValue : pk.fBlueNameTime));
            break;
        }
        case CHANGE_PRESTIGE:
            std::snprintf(text, sizeof(text), format, gm->GetPrestige());
            break;
        case CHANGE_SIN:
            std::snprintf(text, sizeof(text), format, gm->SinValue());
            break;
        case CHANGE_COUNTERS:
        {
            DWORD first = 0;
            DWORD second = 0;
            gm->DoHowManyRewardTask(&first, &second);
            std::snprintf(text, sizeof(text), format, static_cast<int>(first), static_cast<int>(second));
            break;
        }
        case CHANGE_TICKET:
        {
            char when[20] = {};
            if (!ChangeTicketText(gm, when)) return false;
            std::snprintf(text, sizeof(text), format, when);
            break;
        }
    }
    out = text;
    return true;
}

void ChangeProp(CKVPlayer* gm, int property, float value, int baseFlag)
{
    if (CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng)
        mng->SetEffectProp(gm, property, value, 0, baseFlag, 0.0f, 1);
}

void ChangeApply(CKVPlayer* gm, const SChangeRow& row, float value, int intValue, int mode)
{
    const int baseFlag = mode == 2 ? 0 : 1;
    switch (row.kind)
    {
        case CHANGE_BY_MODE:
            ChangeProp(gm, row.property, value, baseFlag);
            break;
        case CHANGE_BY_BASE:
            ChangeProp(gm, row.property, value, 1);
            break;
        case CHANGE_AGE:
            gm->SetInt(163, TruncToInt32(value));
            SendPropChangeMsg(10, gm->GetActorCRID());
            break;
        case CHANGE_PK_VALUE:
            (row.a == 0 ? gm->GetPKData().fPKValue : gm->GetPKData().fBlueNameTime) = value;
            SendPropChangeMsg(row.property, gm->GetActorCRID());
            break;
        case CHANGE_ONLINE:
            gm->SetInt(175, intValue);
            gm->SetInt(163, KVF_Attrib_Calc_Age(intValue));
            SendPropChangeMsg(10, gm->GetActorCRID());
            break;
        case CHANGE_PRESTIGE_SET:
            SetPlayerPrestige(gm, value, 0);
            break;
        case CHANGE_SIN_SET:
            gm->SinValue(intValue);
            break;
        case CHANGE_COUNTER:
            gm->SetHowManyRewardTaskCounter(mode == 2 ? 1 : 0, static_cast<DWORD>(TruncToInt32(value)));
            break;
        case CHANGE_MAX:
            gm->SetFloat(mode == 2 ? row.b : row.a, value);
            break;
        case CHANGE_TICKET_ADD:
        {
            CKVPlayer::SFunctionalItem ticket;
            ticket.nExcelID = kChangeTicketItem;
            ticket.dwCount = 1;
            ticket.tStart = static_cast<int64_t>(plat::Time());
            ticket.tEnd = ticket.tStart + static_cast<int64_t>(TruncToInt32(value)) * kChangeDaySeconds;
            ticket.nState = 0;
            gm->AddFunctionalItem(ticket);
            break;
        }
    }
}

void ChangeLog(const CKVPlayer* gm, const std::string& detail)
{
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 41, 4, kChangeLogLine,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"change\"指令,更改自己的%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), detail.c_str());
}
}  // namespace

int do_change(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11079, gm)) return 0;
    if (GetSegmentCount(args, ' ') == 0)
    {
        kvcmd::Reply(gm, "list : show attribute");
        kvcmd::Reply(gm, "modi <index> <value> <1~2>");
        return 0;
    }
    const std::string sub = kvcmd::Field(args, 0, kChangeFieldSize);
    if (sub == "list")
    {
        std::string last;
        for (const SChangeRow& row : kChangeTable)
        {
            std::string line;
            if (!ChangeFormat(gm, row, row.list, line)) continue;
            kvcmd::Reply(gm, "%s", line.c_str());
            last = line;
        }
        ChangeLog(gm, last);
        return 1;
    }
    if (sub != "modi")
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    const int index = std::atoi(kvcmd::Field(args, 1, kChangeFieldSize).c_str());
    const std::string valueText = kvcmd::Field(args, 2, kChangeFieldSize);
    const auto value = static_cast<float>(std::atof(valueText.c_str()));
    const int intValue = std::atoi(valueText.c_str());
    const int mode = std::atoi(kvcmd::Field(args, 3, kChangeFieldSize).c_str()) == 2 ? 2 : 1;
    std::string reply = "invalid para";
    const SChangeRow* row = index >= 1 && index <= kChangeRows ? ChangeRowOf(index) : nullptr;
    if (row)
    {
        ChangeApply(gm, *row, value, intValue, mode);
        if (!ChangeFormat(gm, *row, row->reply ? row->reply : row->list, reply)) reply = "invalid para";
    }
    kvcmd::Reply(gm, "%s", reply.c_str());
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->CalcAllEquipCanUse(gm, 0, nullptr, -1);
    ChangeLog(gm, reply);
    return 1;
}
