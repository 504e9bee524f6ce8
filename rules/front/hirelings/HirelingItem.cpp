#include "rules/front/hirelings/HirelingItem.h"

#include <cstring>
#include <vector>

#include "base/math/TruncToInt.h"
#include "base/records/HousecarlInfo.h"
#include "base/records/ItemWholeInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingCompound.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
// Object IDs from here up name no item.
constexpr int kHirelingObjectIDLimit = 1048320;
constexpr int kHirelingInfoMax = 512;

int HirelingSymbolInt(int row, int col, int fallback)
{
    int found = 0;
    const int value = GetExcelTextTableDataIntByRow(ETT_HOUSECARL_SYMBOL, row, col, &found);
    return found && value != -1 ? value : fallback;
}

float HirelingNpcFloat(int npcID, int col, float fallback)
{
    int found = 0;
    const float value = GetExcelTextTableDataFloat(ETT_NPC, static_cast<DWORD>(npcID), col, &found);
    return found ? value : fallback;
}

// The item a person was summoned from; null when its ID names no item.
CKVItem* BirthItemOf(const CKVPerson* person)
{
    const int id = static_cast<int>(person->GetBirthItemKVID());
    if (id < 0 || id >= kHirelingObjectIDLimit) return nullptr;
    return CKVOperatorMng::GetItemByID(id);
}

void SetHirelingAttribute(CKVPerson* person, int attribute, float value, int notice)
{
    person->SetFloat(attribute, value);
    CKVSubEffectNewMng::SendPropChangeMsg(notice, person->GetActorCRID());
}
}  // namespace

SHirelingWeights ReadHirelingWeights(int excelID)
{
    SHirelingWeights w;
    w.npcID = GetItemTableDataInt(excelID, 13, nullptr);
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr))
        w.symbolRow = table->FindLn(0, w.npcID);
    if (w.symbolRow >= 0)
    {
        w.strength = HirelingSymbolInt(w.symbolRow, 2, 0);
        w.wisdom = HirelingSymbolInt(w.symbolRow, 3, 0);
        w.agility = HirelingSymbolInt(w.symbolRow, 4, 0);
        w.constitution = HirelingSymbolInt(w.symbolRow, 5, 0);
        w.baseRoll = HirelingSymbolInt(w.symbolRow, 8, 100);
    }
    const int sum = w.strength + w.wisdom + w.agility + w.constitution;
    w.sum = sum <= 0 ? 1 : sum;
    return w;
}

int SendHirelingItemUpdate(int netID, CKVItem* item, WORD p1, int panel, int maxLength)
{
    if (!item || netID == -1 || maxLength <= 0) return 0;
    SSTOCUpdateItemWholeInfo info;
    info.Clear();
    if (item->FillSTOCWholeData(info) != 1) return 0;
    if (panel >= 0)
    {
        info.sItemInfo.byPos[0] = static_cast<uint8_t>(panel);
        info.sItemInfo.byFlag = 1;
    }
    std::vector<uint8_t> buffer(static_cast<size_t>(maxLength));
    const int length = info.SaveToBuffer(buffer.data(), static_cast<unsigned>(maxLength));
    if (length <= 0) return 0;
    return ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, HIRELING_PACK_ITEM, p1, 1, 0, buffer.data(),
                                              static_cast<WORD>(length));
}

int CalcHirelingAttribute(CKVItem* item, int phase, int netID, int awaken, int star)
{
    if (!item || !item->GetItemHirelInfo()) return 1;
    const SHirelingWeights w = ReadHirelingWeights(item->GetInt(3));
    const float roll = static_cast<float>(RandomInRange(1, 5) + w.baseRoll);

    SKVItemHirelInfo record = *item->GetItemHirelInfo();
    const int p = phase > 15 ? 15 : phase;
    record.phase = static_cast<DWORD>(p);
    record.compoundCount = p - 1;
    record.phaseAtSummon = static_cast<float>(p);
    record.star = star;
    const auto value = [&](int weight)
    {
        return static_cast<float>(p == 1 ? KV_GetHousecarlBaseValue(weight, w.sum, 1, roll)
                                         : KV_GetHousecarlBaseValueByExcel(weight, w.sum, 1, roll, p));
    };
    record.strength = record.baseStrength = value(w.strength);
    record.constitution = record.baseConstitution = value(w.constitution);
    record.agility = record.baseAgility = value(w.agility);
    record.wisdom = record.baseWisdom = value(w.wisdom);
    item->SetItemHirelInfo(&record);

    if (awaken)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(netID);
        DoHousecarlCompoundEx(player, item->GetInt(3), HIRELING_AWAKEN_ITEM, 1, item, 0);
        if (star > 0)
        {
            SKVItemHirelInfo scored = *item->GetItemHirelInfo();
            scored.scored = 1;
            scored.score = static_cast<float>(100 * star);
            item->SetItemHirelInfo(&scored);
        }
    }
    SendHirelingItemUpdate(netID, item, HIRELING_PANEL);
    return 1;
}

void ApplyHirelingAttributes(CKVPerson* person, int level, const SKVItemHirelInfo* record)
{
    if (!person) return;
    CKVItem* item = BirthItemOf(person);
    const SKVItemHirelInfo* held = item ? item->GetItemHirelInfo() : nullptr;
    const SKVItemHirelInfo r = record ? *record : (held ? *held : SKVItemHirelInfo());
    float hp = r.hp;
    float mp = r.mp;
    const float growth = r.growth < 0.0f ? 0.0f : r.growth;

    const SHirelingWeights w = ReadHirelingWeights(item ? item->GetInt(3) : -1);
    const float hpBase = HirelingNpcFloat(w.npcID, 15, 0.0f);
    const float mpBase = HirelingNpcFloat(w.npcID, 85, 0.0f);
    const float hitBase = HirelingNpcFloat(w.npcID, 16, 0.0f);
    const float dodgeBase = HirelingNpcFloat(w.npcID, 17, 0.0f);

    const int oldLevel = person->GetInt(3);
    if (oldLevel != level)
    {
        person->SetInt(3, level);
        if (held)
        {
            SKVItemHirelInfo copy = *held;
            copy.level = level;
            item->SetItemHirelInfo(&copy);
        }
    }

    int pS = 0, pW = 0, pA = 0, pC = 0;
    if (level != 1)
    {
        const auto point = [&](int weight, float base, float red)
        {
            const float factor = r.redCompounded ? red : growth;
            return KV_Attrib_Housecarl_GetBaseValue(weight, w.sum, level, factor, TruncToInt32(base));
        };
        pS = point(w.strength, r.baseStrength, r.redGrowthStrength);
        pW = point(w.wisdom, r.baseWisdom, r.redGrowthWisdom);
        pA = point(w.agility, r.baseAgility, r.redGrowthAgility);
        pC = point(w.constitution, r.baseConstitution, r.redGrowthConstitution);
    }

    const auto fill = [&](float current, float maximum)
    {
        if (oldLevel != level) current = maximum;
        if (current > maximum) current = maximum;
        if (current > -0.0001f && current < 0.0001f) current = maximum;
        return current;
    };
    const float hpMax = KV_Attrib_Housecral_HPMAX(level, growth, pC, hpBase);
    SetHirelingAttribute(person, 5, hpMax, 13);
    hp = fill(hp, hpMax);
    SetHirelingAttribute(person, 4, hp, 15);
    const float mpMax = KV_Attrib_Housecral_MPMAX(level, growth, pW, mpBase);
    SetHirelingAttribute(person, 7, mpMax, 16);
    mp = fill(mp, mpMax);
    SetHirelingAttribute(person, 6, mp, 18);
    if (!item) return;

    SKVItemHirelInfo c = held ? *held : SKVItemHirelInfo();
    if (static_cast<int64_t>(c.phase) != TruncToInt32(c.phaseAtSummon))
    {
        person->SetExpEx(0);
        c.exp = 0;
        c.phaseAtSummon = static_cast<float>(c.phase);
    }
    SetHirelingAttribute(person, 12, KV_Attrib_Housecarl_PAttack(TruncToInt32(c.strength)), 62);
    SetHirelingAttribute(person, 13, KV_Attrib_Housecral_PDefence(TruncToInt32(c.constitution)), 64);
    SetHirelingAttribute(person, 14, KV_Attrib_Housecral_MAttack(TruncToInt32(c.wisdom)), 66);
    SetHirelingAttribute(person, 15, KV_Attrib_Housecral_MDefence(TruncToInt32(c.wisdom)), 68);
    SetHirelingAttribute(person, 16, KV_Attrib_Housecral_Hit(level, growth, pA, hitBase), 70);
    SetHirelingAttribute(person, 17, KV_Attrib_Housecral_Hide_Hit(level, growth, pA, dodgeBase), 72);
    if (held && level != 1)
    {
        c.strength = static_cast<float>(pS);
        c.wisdom = static_cast<float>(pW);
        c.constitution = static_cast<float>(pC);
        c.agility = static_cast<float>(pA);
        c.hp = hp;
        c.mp = mp;
    }
    item->SetItemHirelInfo(&c);

    CKVPlayer* hirer = person->GetHirer();
    KV_Attrib_Housecarl_UpdateInfo(item, hirer);
    if (hirer) SendHirelingItemUpdate(hirer->IDNet(), item, HIRELING_PANEL);
}

CKVPlayer* CKVPerson::GetHirer() const
{
    return CKVOperatorMng::GetPlayerByCRID(GetInt(128));
}

const char16_t* CKVPerson::GetItemHiredName() const
{
    CKVItem* item = BirthItemOf(this);
    const SKVItemHirelInfo* record = item ? item->GetItemHirelInfo() : nullptr;
    return record ? record->name : nullptr;
}

void CKVPerson::SummonLevelUp(int level, int announce, int)
{
    CKVItem* item = BirthItemOf(this);
    if (!item) return;
    CKVPlayer* hirer = GetHirer();
    if (const SKVItemHirelInfo* held = item->GetItemHirelInfo())
    {
        const int cap = static_cast<int>(held->phase) * 10;
        if (level > cap)
        {
            level = cap;
            const int64_t exp = KVD_GetExpByLevelEx(level + 1, GetPersonType());
            SetExpEx(exp);
            SKVItemHirelInfo copy = *held;
            copy.exp = exp;
            item->SetItemHirelInfo(&copy);
        }
    }
    if (hirer) SendHirelingItemUpdate(hirer->IDNet(), item, HIRELING_PANEL);
    if (level > 150) level = 150;
    if (announce && GetInt(3) == level) return;
    ApplyHirelingAttributes(this, level, nullptr);
    if (announce) CKVSubEffectNewMng::SendPropChangeMsg(3, GetActorCRID());
}

void ReviveHirelingRecord(CKVItem* item)
{
    if (!item) return;
    const SKVItemHirelInfo* held = item->GetItemHirelInfo();
    const SHirelingWeights w = ReadHirelingWeights(item->GetInt(3));
    int level = held ? held->level : 0;
    if (level == 0)
    {
        int found = 0;
        const int start = GetExcelTextTableDataInt(ETT_NPC, static_cast<DWORD>(w.npcID), 9, &found);
        level = found && start != 0 ? start : 1;
    }
    const float growth = held ? held->growth : 0.0f;
    SKVItemHirelInfo copy = held ? *held : SKVItemHirelInfo();
    copy.level = level;
    copy.hp = KV_Attrib_Housecral_HPMAX(level, growth, w.constitution, HirelingNpcFloat(w.npcID, 15, 0.0f));
    copy.mp = KV_Attrib_Housecral_MPMAX(level, growth, w.wisdom, HirelingNpcFloat(w.npcID, 85, 0.0f));
    copy.dead = 0;
    item->SetItemHirelInfo(&copy);
}

int KV_Attrib_Housecarl_Compute(CKVPlayer* player, CKVItem* item)
{
    if (!player && !item) return 0;
    if (item && item->GetItemHirelInfo())
    {
        SKVItemHirelInfo copy = *item->GetItemHirelInfo();
        copy.strength = copy.wisdom = copy.constitution = copy.agility = 0.0f;
        item->SetItemHirelInfo(&copy);
    }
    return 1;
}

void KV_Attrib_Housecarl_UpdateInfo(CKVItem* item, CKVPlayer* player)
{
    if (!item) return;
    KV_InitHousecarlItemLevel(item);
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    SHousecarlInfo info;
    info.bNone = 0;
    info.dwID1 = static_cast<uint32_t>(player ? player->FindHirelingByItemKVID(static_cast<DWORD>(item->ID())) : -1);
    info.dwID2 = static_cast<uint32_t>(item->GetInt(3));
    info.dwID3 = 0xFFFFFFFFu;
    info.nValue1 = r.compoundCount;
    info.nValue2 = r.compoundTimes;
    info.fValue1 = r.growth;
    info.dwID4 = r.symbolValue;
    info.llValue = r.exp;
    info.nByte1 = r.level;
    info.nByte2 = r.state;
    info.bFlag = r.dead;
    info.fValue2 = r.phaseAtSummon;
    info.dwValue = r.phase;
    info.fValue3 = r.strength;
    info.fValue4 = r.wisdom;
    info.fValue5 = r.constitution;
    info.fValue6 = r.agility;
    std::memcpy(info.wszName, r.name, sizeof(info.wszName));
    if (!player) return;
    uint8_t buffer[kHirelingInfoMax];
    const int length = info.SaveToBuffer(buffer, sizeof(buffer));
    if (length <= 0) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, 8, 1, 0, buffer,
                                       static_cast<WORD>(length));
}

void KV_Attrib_Housecarl_HCSymbol(CKVPlayer* player, CKVPerson*, CKVItem* item)
{
    if (!player || !item) return;
    SendHirelingItemUpdate(player->IDNet(), item, HIRELING_PANEL, HIRELING_PANEL, kHirelingInfoMax);
}
