// GM commands that create items and give experience, money and base attributes.

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerRecords.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kItemsShortField = 64;
constexpr int kItemsLongField = 1024;
constexpr int kItemsMaxCount = 100;
constexpr int kItemsMaxFields = 20;
constexpr int kItemsEffectPairs = 8;

std::string ItemsField(const char* args, int index, int size)
{
    return kvcmd::Field(args, index, size);
}

int ItemsInt(const char* args, int index, int size)
{
    return std::atoi(ItemsField(args, index, size).c_str());
}

// A person or player near the GM by its name: the alias lookup, which may also give the
// room or an item (which do not count).
CKVPerson* ItemsPersonNamed(const std::string& name)
{
    CKVObject* object = FindObjectByAlias(name.c_str(), 1);
    if (!object || (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER)) return nullptr;
    return static_cast<CKVPerson*>(object);
}

// Base attribute + change, kept within 0..INT_MAX.
int ItemsNewBase(int old, int change)
{
    const int64_t value = static_cast<int64_t>(old) + change;
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX));
}

// Base value plus its bonus as the 32-bit sum wraps.
int ItemsShown(int base, int bonus)
{
    return static_cast<int>(static_cast<uint32_t>(base) + static_cast<uint32_t>(bonus));
}
}  // namespace

int do_birthitem(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11074, gm)) return 0;
    int fields = GetSegmentCountTable(args, ' ');
    if (fields <= 0)
    {
        kvcmd::Reply(gm, "--------------- create a item, fill cmd as below -----------------");
        kvcmd::Reply(gm, " <Excel ID> {a default item, with random enduringness and normal effect}");
        kvcmd::Reply(gm, " <Excel ID> <count> {count items with random enduringness and normal effect");
        kvcmd::Reply(gm, " <Excel ID> <count> <enduringness> <star> {count items with definite wear and normal effect");
        if (gm->GetRights() >= 8)
        {
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 1 {count items, with wear, base effect, and random advanced "
                         "effect");
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 3 <star> {count items, with wear, base effect, and all "
                         "advanced effect} star only used in this model ");
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 2 <append 1st effect?> <effect id> ...<append 8th effect?> "
                         "<effect id> {definite advance effect}");
        }
        return 0;
    }
    const int excelID = ItemsInt(args, 0, kItemsShortField);
    const int count = std::max(ItemsInt(args, 1, kItemsShortField), 1);
    int wear = ItemsInt(args, 2, kItemsShortField);
    const int mode = ItemsInt(args, 3, kItemsShortField);
    const int star = mode == 3 ? ItemsInt(args, 4, kItemsShortField) : -1;

    fields = std::min(fields, kItemsMaxFields);
    int effects[kItemsEffectPairs] = {};
    unsigned char indexes[kItemsEffectPairs] = {};
    if (mode == 2 && fields >= 5)
    {
        for (int k = 0, at = 4; k < kItemsEffectPairs && at < fields; ++k, at += 2)
        {
            effects[k] = ItemsInt(args, at, kItemsShortField);
            const auto index = static_cast<unsigned char>(ItemsInt(args, at + 1, kItemsShortField));
            indexes[k] = index > 7 ? 7 : index;
        }
    }
    const ENUM_CREATE_ITEM_TYPE type = mode == 1   ? CREATE_ITEM_AD_BY_ODDS
                                       : mode == 3 ? CREATE_ITEM_AD_ALL
                                                   : CREATE_ITEM_PLAIN;
    if (count > kItemsMaxCount)
    {
        kvcmd::Reply(gm, "can create 100 or below items at once");
        return 1;
    }
    for (int i = 0; i < count; ++i)
    {
        CKVItem* item = CreateItemFromTable(excelID, type, 1, 1, 1);
        if (!item || item->GetType() != KV_TYPE_ITEM)
        {
            kvcmd::Reply(gm, "create item lost!  ExcelID<%d>", excelID);
            return 0;
        }
        if (star >= 0 && IsHeroStarEquip(item->GetInt(3)))
        {
            item->SetHeroStar(static_cast<unsigned char>(star));
            if (CKVOperatorMng::m_pKVOperatorMng) CKVOperatorMng::m_pKVOperatorMng->UpdateItem(item);
        }
        if (wear > 0)
        {
            wear = std::min(wear, item->GetWearMax());
            item->SetInt(25, wear);
        }
        if (mode == 2) item->ChangeItemEffect(nullptr, effects, indexes, 0, 0);
        const int panel = IsSpecialBagItem(item) ? 2 : 1;
        const std::string itemName = kvcmd::NameOf(item);
        if (gm->TestAutoItemPutEx(item, panel, nullptr, nullptr))
        {
            const int placed = gm->AutoItemPutEx(item, panel, nullptr, 1);
            gm->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
            kvcmd::Reply(gm, "create ok:<%s>", itemName.c_str());
            // Merged into a stack already held: the new object itself has no place.
            if (placed == 1) DestroyObject(item);
        }
        else if (CKVRoom* room = ThisRoom())
        {
            kvcmd::Reply(gm, "item<%s> be droped becase of full item panel", itemName.c_str());
            DestroyObject(item);
            BirthItemToRoom(room, gm, excelID, 1, 1.0f, nullptr, nullptr);
        }
        else
        {
            // Neither the bags nor a room take it: it is not left in the world without a place.
            DestroyObject(item);
        }
    }
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(
        gm, 28, 3, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"birthitem\"指令, 创建了%u个耐久度为%d的道具 "
        "%u ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
        static_cast<unsigned>(count), wear, static_cast<unsigned>(excelID));
    return 1;
}

int do_experience(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11048, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    CKVPerson* subject = gm;
    std::string amountText;
    if (fields == 1)
        amountText = ItemsField(args, 0, kItemsLongField);
    else if (fields == 2)
    {
        const std::string target = ItemsField(args, 0, kItemsLongField);
        subject = ItemsPersonNamed(target);
        if (!subject)
        {
            kvcmd::Reply(gm, "%s isn't near by here", target.c_str());
            return 0;
        }
        amountText = ItemsField(args, 1, kItemsLongField);
    }
    else
        return 0;
    const int64_t amount = std::atoll(amountText.c_str());
    subject->DoGetExp(amount, static_cast<ENUM_PERSON_GET_EXP_TYPE>(5), StructDoGetExpPara{1.0f, gm->IDGlobal(), 0}, 1,
                      0);
    char subjectName[512] = {};
    Quillet_WcsToMbcs(subject->GetName(), subjectName);
    char exp[32];
    std::snprintf(exp, sizeof(exp), "%" PRId64, subject->GetExp());
    kvcmd::Reply(gm, "change ok, %s level (%d), exp(%s)", subjectName, subject->GetInt(3), exp);
    SendPropChangeMsg(4, subject->GetActorCRID());

    // A subject that is no player shows user and global ID 0.
    const auto* player = subject->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(subject) : nullptr;
    char gained[32];
    std::snprintf(gained, sizeof(gained), "%" PRId64, amount);
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 24, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"experience\"指令,给场景%u内玩家\"%s\"("
                 "用户ID:%u,角色ID:%u)增加%s点经验值,现在经验值%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(subject->GetSceneID()),
                 kvcmd::NameOf(subject).c_str(), player ? player->IDUser() : 0u,
                 player ? static_cast<unsigned>(player->IDGlobal()) : 0u, gained, exp);
    return 1;
}

int do_money(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11075, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    CKVPlayer* subject = gm;
    std::string amountText;
    if (fields == 1)
        amountText = ItemsField(args, 0, kItemsLongField);
    else if (fields == 2)
    {
        const std::string target = ItemsField(args, 0, kItemsLongField);
        CKVObject* object = FindObjectByAlias(target.c_str(), 1);
        if (!object || object->GetType() != KV_TYPE_PLAYER)
        {
            kvcmd::Reply(gm, "%s doesn't near here", target.c_str());
            return 0;
        }
        subject = static_cast<CKVPlayer*>(object);
        amountText = ItemsField(args, 1, kItemsLongField);
    }
    else
        return 0;
    const int amount = std::atoi(amountText.c_str());
    SChangeMoneyPara para{amount, static_cast<ENUM_CHANGE_MONEY_CAUSE>(5), gm->IDGlobal(), -1};
    subject->DoGetMoney(para, true);
    char subjectName[512] = {};
    Quillet_WcsToMbcs(subject->GetName(), subjectName);
    kvcmd::Reply(gm, "change money ok, %s have money %d", subjectName, subject->GetInt(156));
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(
        gm, 46, 4, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"moeny\"指令,给场景%u内玩家\"%s\"(用户ID:"
        "%u,角色ID:%u)增加%u贯金钱,现在的钱数%u贯 ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
        static_cast<unsigned>(subject->GetSceneID()), kvcmd::NameOf(subject).c_str(), subject->IDUser(),
        static_cast<unsigned>(subject->IDGlobal()), static_cast<unsigned>(amount),
        static_cast<unsigned>(subject->GetInt(156)));
    return 1;
}

int do_attrchange(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11076, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    CKVPlayer* subject = gm;
    int first = 0;
    if (fields == 5)
    {
        const std::string target = ItemsField(args, 0, kItemsLongField);
        CKVObject* object = FindObjectByAlias(target.c_str(), 1);
        if (!object)
        {
            kvcmd::Reply(gm, "%s isn't near by here", target.c_str());
            return 0;
        }
        if (object->GetType() != KV_TYPE_PLAYER)
        {
            kvcmd::Reply(gm, "%s isn't player", target.c_str());
            return 0;
        }
        subject = static_cast<CKVPlayer*>(object);
        first = 1;
    }
    else if (fields != 4)
        return 0;
    // STR, WIS, DEX, HEL: base attribute and its bonus.
    static constexpr int kBase[4] = {157, 160, 159, 158};
    static constexpr int kBonus[4] = {60, 61, 62, 63};
    static constexpr int kNotice[4] = {119, 121, 123, 125};
    int old[4];
    int shown[4];
    for (int i = 0; i < 4; ++i)
    {
        old[i] = subject->GetInt(kBase[i]);
        const int value = ItemsNewBase(old[i], ItemsInt(args, first + i, kItemsLongField));
        subject->SetInt(kBase[i], value);
    }
    for (int i = 0; i < 4; ++i) shown[i] = ItemsShown(subject->GetInt(kBase[i]), subject->GetInt(kBonus[i]));
    kvcmd::Reply(gm, "change success. %s now: STR(%d) WIS(%d) DEX(%d) HEL(%d)", kvcmd::NameOf(subject).c_str(),
                 shown[0], shown[1], shown[2], shown[3]);
    for (int notice : kNotice) SendPropChangeMsg(notice, subject->GetActorCRID());
    subject->CalculateAttr();
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 33, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"attrchang\"指令,更改自己属性\n(力量:"
                 "更改前%u,更改后%u\n智慧:更改前%u,更改后%u\n敏捷:更改前%u,更改后%u\n体质:更改前%u,更改后%u\n)",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(old[0]), static_cast<unsigned>(shown[0]),
                 static_cast<unsigned>(old[1]), static_cast<unsigned>(shown[1]), static_cast<unsigned>(old[2]),
                 static_cast<unsigned>(shown[2]), static_cast<unsigned>(old[3]), static_cast<unsigned>(shown[3]));
    return 1;
}

int do_subeffectflag(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11077, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields == 0)
    {
        kvcmd::Reply(gm, "rcu: %d", gm->GetRecoverSwitch());
        return 0;
    }
    if (fields != 2)
    {
        kvcmd::Reply(gm, "incorrect cmd fmt");
        return -1;
    }
    if (ItemsField(args, 0, kItemsShortField) != "rcu")
    {
        kvcmd::Reply(gm, "unknow flag!!!");
        return -1;
    }
    const auto value = static_cast<uint8_t>(ItemsInt(args, 1, kItemsShortField));
    gm->SetTestSwitch(CKVPlayer::SWITCH_RECOVER, value);
    kvcmd::Reply(gm, "rcu: %d", gm->GetRecoverSwitch());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(
        gm, 38, 2, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"subeffectflag\"指令更该附加效果标志为 %u ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
        static_cast<unsigned>(value));
    return 1;
}
