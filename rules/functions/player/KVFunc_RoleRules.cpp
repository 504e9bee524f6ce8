// Role rules: panels, equipment queries, praises, home cities, transfer items, player and
// person finds, nation and profession-stage changes.

#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr const char* kRoleRuleSource = "KVFunc_Role";
constexpr DWORD kRoleRuleLoseItem = 0xE0010015u;

bool RoleRuleIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

CKVPlayer* RoleRulePlayer(CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(object) : nullptr;
}

template <class F>
CKVObject* RoleRuleFirstListed(CKVObjIDList& list, F&& match)
{
    if (!gpKVObjList) return nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CKVObject* object = gpKVObjList->GetByID(list.GetNext(pos));
        if (object && match(object)) return object;
    }
    return nullptr;
}

// A changed attribute and its notice.
void RoleRuleSet(CKVPlayer* player, int attr, int value, int notice)
{
    player->SetInt(attr, value);
    SendPropChangeMsg(notice, player->GetActorCRID());
}

// Value i (0-3) of the profession's start-attribute record (words 20-23 of its base record).
int RoleRuleStartValue(int profession, int i)
{
    if (profession < 0 || profession >= CKVPerson::BASE_ATTR_COUNT) return 0;
    int32_t words[24];
    static_assert(sizeof(words) == sizeof(SBaseAttr));
    std::memcpy(words, &CKVPerson::m_BaseAttr[profession], sizeof(words));
    return words[20 + i];
}
}  // namespace

void OpenPlayerPanel(CKVPlayer* player, int panel, WORD p1, WORD p2, const void* data, int length)
{
    if (!player) return;
    if (panel == 74) player->SetState(static_cast<ENUM_PERSON_STATE>(10));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13523, static_cast<WORD>(panel), p1, p2, data,
                                       static_cast<WORD>(length > 0 ? length : 0));
}

CKVItem* GetPlayerEquipPosItem(CKVPerson* person, int position)
{
    if (!RoleRuleIsPerson(person) || position < 0 || position > 16) return nullptr;
    return CKVOperatorMng::GetItemByPanelPos(person, 3, position, 0);
}

int GetEquipPosItemExcelID(CKVPerson* person, int position)
{
    const CKVItem* item = GetPlayerEquipPosItem(person, position);
    return item ? item->GetInt(3) : -1;
}

int GetPersonUseWeaponState(CKVPerson* person)
{
    if (!RoleRuleIsPerson(person)) return -1;
    const auto usable = [person](int position)
    {
        const CKVItem* item = GetPlayerEquipPosItem(person, position);
        return item && item->GetInt(99) != 0 ? item->GetInt(3) : -1;
    };
    return GetUseWeaponState(usable(5), usable(4));
}

int AddPlayerPraise(CKVPlayer* player, DWORD id, DWORD textID, DWORD infoID, int minutes, int npcExcelID, int addValue,
                    float mulValue)
{
    if (!RoleRulePlayer(player) || id == 0xFFFFFFFFu) return 0;
    return player->AddPraise(id, textID, infoID, minutes, npcExcelID, addValue, mulValue);
}

int IsHavePlayerPraise(CKVPlayer* player, DWORD id)
{
    if (!RoleRulePlayer(player) || id == 0xFFFFFFFFu) return 0;
    return player->IsHavePraise(id);
}

int GetPlayerPraiseTime(CKVPlayer* player, DWORD id)
{
    if (!RoleRulePlayer(player) || id == 0xFFFFFFFFu) return -1;
    return player->GetPraiseTime(id);
}

void SendPlayerMyselfCity(CKVPlayer* player)
{
    if (!player) return;
    struct SHomeCity
    {
        DWORD dwScene;
        float fX;
        float fY;
    };
    static constexpr SHomeCity kCities[3] = {{21, 362.0f, 926.0f}, {85, 847.0f, 951.0f}, {26, 816.0f, 920.0f}};
    const int nation = player->GetInt(135);
    if (nation < 0 || nation > 2) return;
    ChangeRoomEx(player, kCities[nation].dwScene, kCities[nation].fX, kCities[nation].fY, 4.0f, 0, -1);
}

int CheckIfCanInquiry(CKVPerson* npc, CKVPlayer* player)
{
    if (!npc || !player) return 0;
    const int nation = npc->GetInt(135);
    return nation == -1 || nation == 3 || nation == player->GetInt(135) ? 1 : 0;
}

void DoTransferLogic(CKVPlayer* player, CKVItem* item, int panel)
{
    if (!player || !item) return;
    CKVOperatorMng::OutputOperaLog(OPERA_LOG_DELETED, player, item, 1, 0);
    if (item->GetInt(97) < 2)
    {
        int excelID = item->GetInt(3);
        if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
        char guid[37];
        ItemGuidText(item->GetItemGUID(), guid);
        OutPutloseItemLog(kRoleRuleLoseItem, kRoleRuleSource, __LINE__,
                          "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                          static_cast<int>(player->IDUser()), 0, excelID, guid);
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
    }
    else
    {
        item->SetInt(97, item->GetInt(97) - 1);
        CKVOperatorMng::SendUpdateItemContainMsg(player, item, 0);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
}

CKVPlayer* FindPlayerByAlias(const char* alias, int)
{
    if (!alias) return nullptr;
    return RoleRulePlayer(
        RoleRuleFirstListed(gPlayerList, [alias](CKVObject* o)
                            { return o->GetType() == KV_TYPE_PLAYER && !std::strcmp(o->GetAlias(), alias); }));
}

CKVPlayer* FindPlayerByName(const char16_t* name, int)
{
    if (!name) return nullptr;
    const std::u16string wanted = name;
    return RoleRulePlayer(RoleRuleFirstListed(
        gPlayerList, [&wanted](CKVObject* o) { return o->GetType() == KV_TYPE_PLAYER && wanted == o->GetName(); }));
}

CKVPerson* FindPersonByIndex(const char* index, int sceneID)
{
    if (!index) return nullptr;
    CKVObject* found = RoleRuleFirstListed(
        gPersonList,
        [index, sceneID](CKVObject* o)
        {
            if (!RoleRuleIsPerson(o) || std::strcmp(o->GetIndex(), index)) return false;
            return sceneID < 0 || CKVOperatorMng::GetPersonSceneID(static_cast<CKVPerson*>(o)) == sceneID;
        });
    return static_cast<CKVPerson*>(found);
}

void GetAllPlayerInScene(std::vector<int>& out, int roomObjectID)
{
    out.clear();
    if (!gpKVObjList) return;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVPlayer* player = RoleRulePlayer(gpKVObjList->GetByID(gPlayerList.GetNext(pos)));
        if (!player) continue;
        const CKVRoom* room = player->ThisRoom();
        if (room && room->ID() == roomObjectID) out.push_back(player->ID());
    }
}

int ChangeCountry(CKVPlayer* player, int nation)
{
    if (!player) return -1;
    const int old = player->GetInt(135);
    RoleRuleSet(player, 135, nation, 20);
    player->SetPrestige(static_cast<float>(player->GetPrestige()) * 0.8f);
    player->GetUserPraiseList().clear();
    player->GetFriendGroup().DelAllFriend(0);
    if (CTeamMng::m_pTeamMng)
        if (CTeam* team = CTeamMng::m_pTeamMng->GetTeamByMember(player)) team->Clear();
    return old;
}

int ChangeProLevel(CKVPlayer* player, int stage)
{
    if (!player) return -1;
    const int old = player->GetInt(211);
    const int profession = player->GetInt(137);
    RoleRuleSet(player, 157, RoleRuleStartValue(profession, 1), 119);
    RoleRuleSet(player, 158, RoleRuleStartValue(profession, 0), 125);
    RoleRuleSet(player, 159, RoleRuleStartValue(profession, 3), 123);
    RoleRuleSet(player, 160, RoleRuleStartValue(profession, 2), 121);
    player->CalculateAttr();
    SSkillData& skills = player->GetSkillData();
    for (int slot = 0; slot <= 18; ++slot)
    {
        skills.SetSkillLv(static_cast<DWORD>(slot), -1);
        const int32_t body[3] = {slot, 0, 0};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13013, 4, 0xFFFF, 0, body, sizeof(body));
    }
    RoleRuleSet(player, 3, 1, 3);
    player->SetExp(0, 1, 0);
    SendPropChangeMsg(4, player->GetActorCRID());
    SendPropChangeMsg(5, player->GetActorCRID());
    int points = stage;
    int second = RoleRuleStartValue(profession, 0);
    if (stage == 0)
    {
        points = 20;
        second = 1;
    }
    else if (stage == 1)
    {
        points = 30;
        second = 5;
    }
    RoleRuleSet(player, 164, points, 131);
    RoleRuleSet(player, 172, second, 132);
    RoleRuleSet(player, 211, stage, 165);
    const std::u16string text = u"您当前的职业为：" + quillet::GbkToUtf16(GetProfessionName(profession, stage));
    ShowRollMsg(player, text.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    player->UpdateSpouseInfo(1);
    return old;
}
