#include "rules/functions/KVFunc_Factory.h"

#include <bit>
#include <new>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/packs/CommonPack.h"
#include "rules/data/PersonAttrSetup.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/items/KVItem.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/RadarVipInfoList.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kObjectSource = "KVFunc_Object";
constexpr DWORD kFactoryCreateError = 0xE0010008u;
constexpr WORD kRadarRemoved = 13375;

bool FactoryIsPersonType(const CKVObject* object)
{
    const int type = object->GetType();
    return type == KV_TYPE_PERSON || type == KV_TYPE_PLAYER;
}

// The prototype key of an index: cut at the last '#' unless a '/' follows it.
std::string PrototypeKey(const char* index)
{
    std::string key = index;
    const size_t hash = key.rfind('#');
    if (hash != std::string::npos && key.find('/', hash) == std::string::npos) key.resize(hash);
    return key;
}

// A monster spawned by a master leaves the master's count; an announced one leaves every
// client's radar and its room's radar list.
void LeaveMonsterMaster(CKVObject* object)
{
    if (!FactoryIsPersonType(object)) return;
    auto* person = static_cast<CKVPerson*>(object);
    CKVMonsterMaster* master = person->GetRecruitMaster();
    CKVObject* parent = gpKVObjList ? gpKVObjList->GetByID(person->GetParent()) : nullptr;
    if (!master || !parent || parent->GetType() != KV_TYPE_ROOM) return;
    master->ReduceMonsterNumber();
    person->SetRecruitMaster(nullptr);
    if (person->GetInt(104) == 0) return;
    auto* room = static_cast<CKVRoom*>(parent);
    if (gpKVCmdCentral)
    {
        const int32_t id = person->ID();
        const WORD para[4] = {kRadarRemoved, static_cast<WORD>(room->GetInt(1)), 0, 0};
        if (SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(&id, sizeof(id), para))
            gpKVCmdCentral->SendPackToAllClient(pack, pack->wPackSize, 1);
    }
    if (CRadarVipInfoList* radar = room->GetRadarVipInfoList()) radar->RemoveByID(person->ID());
}
}  // namespace

CKVObject* newobject(const char* index, int userCreate, int wantedID, CKVRoom* room, const StructCreatePara* createPara,
                     DWORD sceneID)
{
    if (!index) index = "";
    const std::string key = PrototypeKey(index);
    CPrepareObject* prototype = PT_Find(key.c_str());
    CKVObject* object = prototype && prototype->m_pfnCreate ? prototype->m_pfnCreate() : nullptr;
    if (!object)
    {
        OutputError(0xE0010007u, kObjectSource, __LINE__, "newobject()：创建游戏对象时，没有找到索引<%s>!", index);
        return nullptr;
    }
    if (sceneID != 0xFFFFFFFFu)
    {
        object->SetIndex(index);
        object->SetInt(1, static_cast<int>(sceneID));
        if (sceneID == 0)
            OutputBadlyError(0xE0010015u, kObjectSource, __LINE__, " 场景ID: <%d> (newobject())此角色存档有误!", 0);
    }
    const int id = gpKVObjList ? gpKVObjList->Add(object, wantedID) : -1;
    if (!IsValidObjectID(id))
    {
        // An object that was never listed is freed even when its own hook refuses.
        if (!DestroyObject(object)) FreeObject(object);
        return nullptr;
    }
    if (FactoryIsPersonType(object)) static_cast<CKVPerson*>(object)->SetThisRoom(room);
    AddObjectToIDLists(object);
    object->UserCreate(userCreate);
    object->Create(createPara);
    object->Init(nullptr);
    if (sceneID >= 1000u && sceneID < 100000u) object->SetTimer(sceneID, 60, KV_TIMER_DUE_TIME);
    return object;
}

CKVObject* newpersonex(const char* index, int a, int b)
{
    const char* text = index ? index : "";
    CKVPerson* person = new (std::nothrow) CKVPerson;
    if (!person)
    {
        OutputError(kFactoryCreateError, kObjectSource, __LINE__, "[1]没有找到物体类型<%s>!", text);
        return nullptr;
    }
    const int id = gpKVObjList ? gpKVObjList->Add(person, -1) : -1;
    if (!IsValidObjectID(id))
    {
        FreeObject(person);
        OutputError(kFactoryCreateError, kObjectSource, __LINE__, "[2]没有找到物体类型<%s>!", text);
        return nullptr;
    }
    AddObjectToIDLists(person);
    person->Create();
    person->Init(nullptr);
    PersonAttrEx(person, index, a, b);
    if (person->GetAlias()[0] == '\0')
    {
        FreeObject(person);
        OutputError(kFactoryCreateError, kObjectSource, __LINE__, "[3]没有找到物体类型<%s>!", text);
        return nullptr;
    }
    if (gpKVCmdCentral)
    {
        int words[3] = {person->ID(), person->GetInt(31), person->GetPersonType()};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_USER_NEW, words, 3, nullptr, -1);
    }
    return person;
}

CKVObject* newitemex(int reg)
{
    CKVItem* item = NewItemBlock(reg);
    if (!item) return nullptr;
    item->Create();
    item->Init(nullptr);
    return item;
}

CKVItem* NewItemBlock(int reg)
{
    CKVItem* item = new CKVItem;
    if (!item)
    {
        OutputError(kFactoryCreateError, kObjectSource, __LINE__, "创建道具失败！new 失败！");
        return nullptr;
    }
    if (reg)
    {
        const int id = gpKVObjList ? gpKVObjList->Add(item, -1) : -1;
        if (!IsValidObjectID(id))
        {
            FreeObject(item);
            OutputError(kFactoryCreateError, kObjectSource, __LINE__, "创建道具失败！加入链表失败！");
            return nullptr;
        }
    }
    return item;
}

CKVObject* SetObject(CKVObject* parent, const char* index, int count, int group, const StructCreatePara* createPara)
{
    if (count < 1) return nullptr;
    CKVRoom* room = parent && parent->GetType() == KV_TYPE_ROOM ? static_cast<CKVRoom*>(parent) : nullptr;
    const char* text = index ? index : "";
    CKVObject* object = nullptr;
    for (int i = 0; i < count; ++i)
    {
        object = newobject(index, 0, -1, room, createPara, 0xFFFFFFFFu);
        if (!object)
        {
            OutputError(0xE001000Au, kObjectSource, __LINE__, "怪物没有刷出来<6>！创建物体失败<%s>!", text);
            return nullptr;
        }
        if (FactoryIsPersonType(object) && group >= 0)
            object->SetInt(42, group);
        else
            OutputError(0xE001000Cu, kObjectSource, __LINE__, "怪物没有刷出来<5>！怪物<%s>!", text);
        MoveObjectToParent(object, parent);
    }
    return object;
}

CKVObject* CreateObject(CKVObject* parent, const char* index)
{
    return SetObject(parent, index, 1, -1, nullptr);
}

void FreeObject(CKVObject* object)
{
    if (!object) return;
    const char* index = object->GetIndex();
    CPrepareObject* prototype = index[0] == '\0' ? nullptr : PT_Find(index);
    if (gpKVObjList && gpKVObjList->GetByID(object->ID()) == object)
    {
        RemoveObjectFromIDLists(object);
        gpKVObjList->Remove(object->ID());
    }
    if (prototype && prototype->m_pfnRelease)
        prototype->m_pfnRelease(object);
    else
        delete object;
}

int DestroyObject(CKVObject* object)
{
    if (!object) return 0;
    LeaveMonsterMaster(object);
    if (!object->OnDestroy()) return 0;
    CKVObject* parent = gpKVObjList ? gpKVObjList->GetByID(object->GetParent()) : nullptr;
    std::vector<int> children;
    for (POSITION pos = object->GetHeadPosChild(); pos;) children.push_back(object->GetNextChild(pos));
    for (int id : children)
    {
        CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
        if (!child)
        {
            object->RemoveChild(id);
            continue;
        }
        MoveObjectToParent(child, parent);
        MoveEx(child, parent, "DestroyObject");
    }
    if (gpKVObjList) gpKVObjList->RemoveFromParent(object);
    FreeObject(object);
    return 1;
}

void PersonAttrEx(CKVObject* person, const char* index, int, int)
{
    SetPersonAttrEx(person, index);
}

void PlayerAttrEx(CKVObject* person, const char* index)
{
    SetPlayerAttrEx(person, index);
}

int CreateSummonSys(CKVObject* master, int npcExcelID, float x, float y)
{
    if (!master || npcExcelID == -1 || !(x > 0.0f) || !(y > 0.0f))
    {
        OutputError(0xE0010022u, "KVFunc_GameFactory", __LINE__, "创建系统托管召唤兽<%d>失败!", npcExcelID);
        return 0;
    }
    const char* index = GetSummonIndexByExcelID(static_cast<DWORD>(npcExcelID));
    if (!index)
    {
        OutputError(0xE0010022u, "KVFunc_GameFactory", __LINE__, "创建系统托管召唤兽<%d>失败!索引找不到！", npcExcelID);
        return 0;
    }
    CKVRoom* room = CKVOperatorMng::GetRoomByID(master->GetParent());
    CKVObject* object = newobject(index, 0, -1, room, nullptr, 0xFFFFFFFFu);
    if (!gpKVCmdCentral || !object || object->GetType() != KV_TYPE_PERSON)
    {
        OutputError(0xE0010022u, "KVFunc_GameFactory", __LINE__, "创建系统托管召唤兽<%d>失败!", npcExcelID);
        if (object && !gpKVCmdCentral) FreeObject(object);
        return 0;
    }
    auto* summon = static_cast<CKVPerson*>(object);
    summon->SetInt(27, 1);
    summon->SetInt(131, master->GetActorCRID());
    summon->SetInt(42, -1);
    summon->SetInt(44, 1);
    if (FactoryIsPersonType(master)) summon->SetSummonMaster(static_cast<CKVPerson*>(master));
    const int sceneID = master->GetInt(1);
    summon->SetInt(1, sceneID);
    if (sceneID == 0 && master->GetType() == KV_TYPE_PLAYER)
    {
        const auto* player = static_cast<const CKVPlayer*>(master);
        OutputBadlyError(0xE0010015u, "KVFunc_GameFactory", __LINE__,
                         "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> (CreateSummonSys())此角色存档有误!",
                         static_cast<int>(player->IDUser()), player->IDGlobal(), sceneID);
        OutputBadlyError(0xE0010015u, "KVFunc_GameFactory", __LINE__,
                         "角色UserID: <%d> 或 GlobleID: <%d> 力:<%d> 智:<%d> 体:<%d> 敏:<%d>!",
                         static_cast<int>(player->IDUser()), player->IDGlobal(), player->GetInt(157),
                         player->GetInt(158), player->GetInt(159), player->GetInt(160));
    }
    if (summon->GetInt(31) == -1)
    {
        OutputError(0x50010002u, "KVFunc_GameFactory", __LINE__, "召唤兽<%d>的角色ID设置错误 ActorID = %u!", npcExcelID,
                    0xFFFFFFFFu);
        FreeObject(summon);
        return 0;
    }
    int created[3] = {summon->ID(), summon->GetInt(31), summon->GetType()};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1002, created, 3, nullptr, -1);
    int appeared[6] = {master->GetActorCRID(), sceneID,
                       summon->GetActorCRID(), std::bit_cast<int>(x),
                       std::bit_cast<int>(y),  std::bit_cast<int>(-1.0f)};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1037, appeared, 6, nullptr, -1);
    const int lifetime = summon->GetInt(132);
    if (lifetime > 0)
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
            mng->AddNeedKillPerson(summon, nullptr, 0, lifetime * 1000);
    return 1;
}

namespace
{
// The shared steps of both birth forms; setWear gives the item its wear.
template <class SetWear>
int BirthItemsToRoom(CKVRoom* room, CKVObject* holder, int excelID, int count, CKVPlayer* player, const int* effect,
                     SetWear setWear)
{
    if (!room || room->GetType() != KV_TYPE_ROOM || !FactoryIsPersonType(holder) || !gpKVCmdCentral) return -1;
    int threshold = 2;
    if (player && player->GetType() == KV_TYPE_PLAYER)
    {
        const int mode = player->GetInt(210);
        if (mode == 2) return 0;
        if (mode == 1) threshold = 1;
    }
    const bool scroll = IsScrollItem(static_cast<DWORD>(excelID)) != 0;
    for (int i = 0; i < count; ++i)
    {
        if (msvc_rand() % 2 >= threshold) continue;
        CKVItem* item = CreateItemFromTable(excelID, scroll ? CREATE_ITEM_AD_ALL : CREATE_ITEM_PLAIN, 1, 0, 1);
        if (!item || item->GetType() != KV_TYPE_ITEM) return -1;
        if (!scroll && effect) item->ChangeItemEffect(effect, nullptr, nullptr, 1, 0);
        setWear(*item);
        if (player && player->GetType() == KV_TYPE_PLAYER)
        {
            item->SetInt(101, player->IDGlobal());
            item->SetInt(102, static_cast<int>(GetTickCount() + static_cast<DWORD>(gFormulaParaSet.ItemLimitPickTime)));
        }
        BirthObject(room, holder, item);
    }
    return 1;
}
}  // namespace

int BirthItemToRoom(CKVRoom* room, CKVObject* holder, int excelID, int count, float wear, CKVPlayer* player,
                    const int* effect)
{
    if (wear > 1.0f) wear = 1.0f;
    return BirthItemsToRoom(room, holder, excelID, count, player, effect,
                            [wear](CKVItem& item)
                            {
                                if (wear >= 0.0f)
                                    item.SetInt(25, RoundFloatToInt(static_cast<float>(item.GetWearMax()) * wear));
                            });
}

int BirthItemToRoom(CKVRoom* room, CKVObject* holder, int excelID, int count, int wear, CKVPlayer* player,
                    const int* effect)
{
    return BirthItemsToRoom(room, holder, excelID, count, player, effect,
                            [wear](CKVItem& item)
                            {
                                if (wear < 0) return;
                                int value = wear < 1 ? 0 : wear;
                                if (value > item.GetWearMax()) value = item.GetWearMax();
                                item.SetInt(25, value);
                            });
}
