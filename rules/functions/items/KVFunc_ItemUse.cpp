#include "rules/functions/items/KVFunc_ItemUse.h"

#include <ctime>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "win32/clock.h"

#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr int kEquipPanel = 3;
constexpr int kLastRepairColumn = 16;
constexpr int kSkippedRepairColumn = 9;
constexpr int kBagPanel = 1;
constexpr int kSpecialBagPanel = 2;
constexpr int kHorseBagPanel = 15;
constexpr int kMaxPutKinds = 30;
constexpr int kMaxPutCount = 200;
constexpr int kItemSkillAttr = 105;
constexpr int kItemPanelAttr = 108;
constexpr int kBusyAttr = 57;
constexpr int kAroundPersonsMax = 100;
constexpr WORD kMsgPersonsAround = 1090;
constexpr WORD kPackInquiryNotice = 13372;
constexpr WORD kNoticeInquiryEnded = 20;
constexpr WORD kMsgWearProtection = 13391;
constexpr WORD kMsgWearProtectionRunning = 13808;
constexpr int kWearProtectionColumn = 18;
}  // namespace

int AddAttribPoint(CKVPlayer*, DWORD)
{
    return 0;
}

int RepairEquip(CKVPlayer* player, int panel)
{
    if (!player) return 0;
    for (int slot = 0; slot <= kLastRepairColumn; ++slot)
    {
        if (slot == kSkippedRepairColumn) continue;
        CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, kEquipPanel, slot, 0);
        if (!item) continue;
        const int maximum = item->GetInt(26);
        if (maximum != 0 && item->GetInt(25) != maximum && item->GetInt(107) != 3) item->SetInt(25, maximum);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
    {
        mng->SendUpdateItemInfoMsg(player, kEquipPanel, -1, -1, 1);
        if (panel != -1) mng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
    }
    return 1;
}

float ResDownValue(int count)
{
    switch (count)
    {
        case -1:
        case 0:
            return 0.0f;
        case 2:
            return 0.9f;
        case 3:
            return 0.8f;
        case 4:
            return 0.7f;
        case 5:
            return 0.6f;
        case 6:
            return 0.5f;
        default:
            return 1.0f;
    }
}

int ForbReduceWear(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item) return 0;
    if (player->IsForbReduceWearActive())
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgWearProtectionRunning, 4, 0, 0xFFFF,
                                           nullptr, 0);
        return 0;
    }
    const int excelID = item->GetInt(3);
    CExcelTableMng* table = GetItemTableByItemID(excelID);
    const int row = table ? table->FindLn(1, excelID) : -1;
    if (row < 0) return 0;
    int seconds = -1;
    table->Get(row, kWearProtectionColumn, seconds, -1);
    player->SetForbReduceWearValue(seconds, 1);
    const auto bits = static_cast<uint32_t>(seconds);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgWearProtection, 128,
                                       static_cast<WORD>(bits & 0xFFFFu), static_cast<WORD>(bits >> 16), nullptr, 0);
    return 1;
}

int IsReduceEquipWear(int& weekday)
{
    std::tm local{};
    weekday = plat::LocalTime(plat::Time(), &local) ? local.tm_wday : -1;
    if (weekday < 0) return 0;
    return (gFormulaParaSet.REDUCEEQUIPWEAR.ReduceEquipWear >> weekday) & 1;
}

int IsCanPutItem(CKVObject* object, int excelID, int count, int panel)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER) return 0;
    auto* player = static_cast<CKVPlayer*>(object);
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 0, 1, 1);
    if (!item) return 0;
    int result = 0;
    if (item->GetType() == KV_TYPE_ITEM && (panel != kHorseBagPanel || player->IsPlayerHaveHorse()))
    {
        std::vector<ENUM_UI_PANEL> pages;
        player->GetItemPanelArray(IsSpecialBagItem(item) ? kSpecialBagPanel : kBagPanel, pages, 0);
        for (const ENUM_UI_PANEL page : pages)
            if (player->TestAutoNpcItemPut(excelID, count, page, item))
            {
                result = 1;
                break;
            }
    }
    DestroyObject(item);
    return result;
}

namespace
{
// The trial items of one kind of bag; destroyed with the list.
class CTrialItemList
{
public:
    CTrialItemList() = default;
    CTrialItemList(const CTrialItemList&) = delete;
    CTrialItemList& operator=(const CTrialItemList&) = delete;
    ~CTrialItemList()
    {
        for (POSITION pos = m_List.GetHeadPosChild(); pos;)
            if (CKVObject* item = gpKVObjList ? gpKVObjList->GetByID(m_List.GetNextChild(pos)) : nullptr)
                DestroyObject(item);
        m_List.ClearChild();
    }
    void Add(CKVItem* item) { m_List.AddChild(item->ID()); }
    // Whether the whole list fits onto one page of the panel's group.
    bool FitsOnOnePage(CKVPlayer* player, int panel)
    {
        if (m_List.ChildCount() == 0) return true;
        std::vector<ENUM_UI_PANEL> pages;
        player->GetItemPanelArray(panel, pages, 0);
        for (const ENUM_UI_PANEL page : pages)
            if (player->TestItemPut(&m_List, page, 1)) return true;
        return false;
    }

private:
    CKVChildren m_List;
};
}  // namespace

int IsCanPutItem(CKVObject* object, int kinds, const int* excelIDs, const int* counts, int)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER || kinds < 1 || kinds > kMaxPutKinds || !excelIDs || !counts)
        return 0;
    auto* player = static_cast<CKVPlayer*>(object);
    for (int i = 0; i < kinds; ++i)
        if (counts[i] > kMaxPutCount) return 0;
    CTrialItemList ordinary;
    CTrialItemList special;
    for (int i = 0; i < kinds; ++i)
        for (int n = 0; n < counts[i]; ++n)
        {
            CKVItem* item = CreateItemFromTable(excelIDs[i], CREATE_ITEM_PLAIN, 0, 1, 1);
            if (!item) return 0;
            if (item->GetType() != KV_TYPE_ITEM)
            {
                DestroyObject(item);
                return 0;
            }
            (IsSpecialBagItem(item) ? special : ordinary).Add(item);
        }
    return ordinary.FitsOnOnePage(player, kBagPanel) && special.FitsOnOnePage(player, kSpecialBagPanel) ? 1 : 0;
}

namespace
{
CKVPerson* UsePerson(CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER)
               ? static_cast<CKVPerson*>(object)
               : nullptr;
}

CKVObject* UseObject(int id)
{
    return id >= 0 && gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
}
}  // namespace

int IsCanUseKVItem(int userID, int targetID, int objectID, int x, int y)
{
    if (userID == -1 || objectID == -1) return -1;
    if (!CKVOperatorMng::m_pKVOperatorMng) return -2;
    CKVPerson* user = UsePerson(UseObject(userID));
    if (!user) return -3;
    CKVObject* object = UseObject(objectID);
    if (!object) return -4;
    CKVPerson* target = UsePerson(UseObject(targetID));
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (object->GetType() == KV_TYPE_ITEM)
    {
        auto* item = static_cast<CKVItem*>(object);
        if (!user->IsHaveItem(objectID, -1)) return -7;
        if (!target) target = user;
        CKVItemMng* items = CKVItemMng::m_pKVItemMng;
        if (!items) return -2;
        int code = 1;
        if (!items->IsCanUseItem(user, target, item, code)) return code;
        const int skillID = item->GetInt(kItemSkillAttr);
        if (skillID != -1)
        {
            if (!skills) return -2;
            CKVNewSkill* skill = skills->GetSkillByExcelID(static_cast<DWORD>(skillID));
            const int use = skills->IsCanUseSkill(user, target, skill, x, y, 1);
            if (use != 1) return use - 200;
            const int attack = skills->IsCanUseItemSkillAttack(user, target, item, skill, 1);
            if (attack != 1) return attack - 300;
        }
        return 1;
    }
    if (object->GetType() != KV_TYPE_SKILL) return -5;
    if (!skills) return -2;
    const int use = skills->IsCanUseSkill(user, target, static_cast<CKVNewSkill*>(object), x, y, 0);
    return use != 1 ? use - 100 : 1;
}

int UseKVItem(int userID, int targetID, int objectID, int x, int y)
{
    const int check = IsCanUseKVItem(userID, targetID, objectID, x, y);
    if (check != 1) return check - 1000;
    CKVPerson* user = UsePerson(UseObject(userID));
    CKVObject* object = UseObject(objectID);
    CKVPerson* target = UsePerson(UseObject(targetID));
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!user || !object) return -2;
    if (object->GetType() == KV_TYPE_SKILL)
    {
        if (!skills) return -2;
        const int use = skills->UseSkill(user, target, static_cast<CKVNewSkill*>(object), x, y, 0);
        return use != 1 ? use - 3000 : 1;
    }
    if (object->GetType() != KV_TYPE_ITEM) return -2;
    auto* item = static_cast<CKVItem*>(object);
    const int skillID = item->GetInt(kItemSkillAttr);
    if (skillID != -1 && skills)
    {
        CKVNewSkill* skill = skills->GetSkillByExcelID(static_cast<DWORD>(skillID));
        const int use = skills->UseSkill(user, target, skill, x, y, 1);
        if (use != 1) return use - 2000;
    }
    CKVOperatorMng::m_pKVOperatorMng->DoUseItem(user, target ? target : user, item);
    return 1;
}

int EndInquiryForAttack(CKVObject* object)
{
    if (!object) return 0;
    if (object->GetInt(kItemPanelAttr) != 1 || object->GetInt(kBusyAttr) < 1) return 1;
    if (!gpKVCmdCentral) return 1;
    // The host fills the array with the persons around the object and sets the count.
    static CKVObject* s_aroundPersons[kAroundPersonsMax];
    int count = kAroundPersonsMax;
    int words[5] = {object->GetActorCRID(), 0, 0, 0, 0};
    SetHostParamAddress(&words[1], s_aroundPersons);
    SetHostParamAddress(&words[3], &count);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgPersonsAround, words, 5, nullptr, -1);
    if (count > kAroundPersonsMax) count = kAroundPersonsMax;
    for (int i = 0; i < count; ++i)
    {
        CKVObject* person = s_aroundPersons[i];
        s_aroundPersons[i] = nullptr;
        if (!person || !gpKVObjList || gpKVObjList->GetByID(person->ID()) != person) continue;
        if (person->GetType() != KV_TYPE_PLAYER) continue;
        auto* player = static_cast<CKVPlayer*>(person);
        if (player->GetInquiryPersonKVID() != static_cast<DWORD>(object->GetActorCRID())) continue;
        player->EndNpcInquiry(1, 3, 0);
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackInquiryNotice, kNoticeInquiryEnded, 0,
                                           0xFFFF, nullptr, 0);
    }
    return 1;
}
