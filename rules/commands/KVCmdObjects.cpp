// GM commands that look into the world: scenes, persons, items, what objects carry, a fixed
// set of attributes and the life-cycle state of mines.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kObjectsField = 1024;
constexpr int kObjectsMineMarker = 3;

struct SObjectsGroup
{
    const CKVObject* first;
    int count;
};

// The listed object of a valid ID: 0 <= ID < 0xFFF00, inside the list and carrying that ID.
CKVObject* ObjectsResolve(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList || static_cast<unsigned>(id) >= gpKVObjList->GetMaxMaxKvObjs())
        return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    return object && object->ID() == id ? object : nullptr;
}

// The name in the multibyte character set through a cleared 512-byte buffer.
std::string ObjectsListName(const CKVObject* object)
{
    char name[512] = {};
    Quillet_WcsToMbcs(object->GetName(), name);
    return name;
}

void ObjectsGroup(std::vector<SObjectsGroup>& groups, const CKVObject* object)
{
    for (SObjectsGroup& g : groups)
        if (std::strcmp(g.first->GetAlias(), object->GetAlias()) == 0)
        {
            ++g.count;
            return;
        }
    groups.push_back({object, 1});
}

void ObjectsPrintGroup(const CKVPlayer* gm, const SObjectsGroup& g)
{
    const std::string name = ObjectsListName(g.first);
    if (g.count == 1)
        kvcmd::Reply(gm, "    %s (%s)", name.c_str(), g.first->GetAlias());
    else
        kvcmd::Reply(gm, "    %s (%s) x %d", name.c_str(), g.first->GetAlias(), g.count);
}

bool ObjectsIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

const char* const kObjectsPanelLabels[] = {"item panel", "sp item panel", "equip panel", "home",
                                           "mouse",      "compound",      "horse"};
const int kObjectsPanels[] = {1, 2, 3, 9, 0, 12, 13};

void ObjectsMineHelp(const CKVPlayer* gm)
{
    kvcmd::Reply(gm, "minestate mine_name * : show which named mine_name's state");
    kvcmd::Reply(gm, "minestate mine_name ! state_id: change which named mine_name's state");
    kvcmd::Reply(gm, "mine_name == ^ , then opt the you mining just now");
    kvcmd::Reply(gm, "state_id -> [0, 3] : [dead, sleep, wakeup, active]");
}
}  // namespace

void ShowObjectContents(const CKVObject* object)
{
    const CKVPlayer* gm = ThisPlayer();
    if (!gm || !object) return;
    std::vector<SObjectsGroup> groups;
    POSITION pos = nullptr;
    for (CKVObject* child = FirstInventory(object, pos);; child = NextInventory(object, pos))
    {
        if (child) ObjectsGroup(groups, child);
        if (!pos) break;
    }
    int npc = 0;
    int item = 0;
    int player = 0;
    for (const SObjectsGroup& g : groups)
    {
        ObjectsPrintGroup(gm, g);
        switch (g.first->GetType())
        {
            case KV_TYPE_PLAYER:
                player += g.count;
                break;
            case KV_TYPE_PERSON:
                npc += g.count;
                break;
            case KV_TYPE_ITEM:
                item += g.count;
                break;
            default:
                break;
        }
    }
    kvcmd::Reply(gm, "  NPC    : %2d", npc);
    kvcmd::Reply(gm, "  ITEM   : %2d", item);
    kvcmd::Reply(gm, "  PLAYER : %2d", player);
}

void ShowPersonPanels(CKVObject* object)
{
    const CKVPlayer* gm = ThisPlayer();
    if (!gm || !ObjectsIsPerson(object)) return;
    auto* person = static_cast<CKVPerson*>(object);
    std::vector<SObjectsGroup> groups;
    int counts[std::size(kObjectsPanels)] = {};
    for (size_t i = 0; i < std::size(kObjectsPanels); ++i)
    {
        const CAutoPanel panel = person->GetItemPanel(kObjectsPanels[i]);
        const CKVChildren* list = panel.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVObject* child = ObjectsResolve(list->GetNextChild(pos));
            if (!child) continue;
            ObjectsGroup(groups, child);
            ++counts[i];
        }
    }
    for (const SObjectsGroup& g : groups) ObjectsPrintGroup(gm, g);
    for (size_t i = 0; i < std::size(kObjectsPanels); ++i)
        kvcmd::Reply(gm, "  %7s: %2d", kObjectsPanelLabels[i], counts[i]);
}

int FindMinesByName(CKVPlayer* gm, const char* name, std::vector<CKVObject*>& out)
{
    out.clear();
    if (!gm || !name) return 0;
    if (name[0] == '^')
    {
        if (CKVPerson* mine = CKVOperatorMng::GetPersonByCRID(static_cast<int>(gm->GetMiningWhat())))
            out.push_back(mine);
        return static_cast<int>(out.size());
    }
    std::vector<int> ids;
    if (!gpKVObjList || gpKVObjList->FindByAliasEx(ids, name, 1, ThisRoom()) <= 0)
    {
        kvcmd::Reply(gm, "find nothing with named %s", name);
        return 0;
    }
    for (int id : ids)
        if (CKVObject* object = ObjectsResolve(id)) out.push_back(object);
    if (out.empty()) kvcmd::Reply(gm, "find nothing with named %s", name);
    return static_cast<int>(out.size());
}

int do_look(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11035, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room)
    {
        if (!args) KV_PushMessage("null room", 0, "", -1);
        return 0;
    }
    CKVObject* target = room;
    if (args)
        if (CKVObject* found = FindObjectByAlias(args, 1)) target = found;
    if (target != gm)
    {
        kvcmd::Reply(gm, "%s (%s:%d)", ObjectsListName(target).c_str(), target->GetAlias(), target->ID());
        kvcmd::Reply(gm, "  ----------------------- ");
    }
    char description[1024] = {};
    switch (target->GetType())
    {
        case KV_TYPE_ROOM:
            std::snprintf(description, sizeof(description), "scene(ID: %u)", static_cast<unsigned>(target->GetInt(1)));
            if (target->ChildCount() > 1)
            {
                kvcmd::Reply(gm, "here it is: (%d)", target->ChildCount() - 1);
                ShowObjectContents(target);
            }
            break;
        case KV_TYPE_PLAYER:
        case KV_TYPE_PERSON:
            if (target == gm) break;
            if (target->GetType() == KV_TYPE_PLAYER)
            {
                const auto* player = static_cast<const CKVPlayer*>(target);
                std::snprintf(description, sizeof(description), "scene %u player\"%s\"(UID:%u, GID:%u)",
                              static_cast<unsigned>(player->GetSceneID()), kvcmd::NameOf(player).c_str(),
                              player->IDUser(), static_cast<unsigned>(player->IDGlobal()));
            }
            else
                std::snprintf(description, sizeof(description), "NPC\"%s\"(scene ID: %u,NPC ID:%u)", target->GetAlias(),
                              static_cast<unsigned>(static_cast<CKVPerson*>(target)->GetSceneID()),
                              static_cast<unsigned>(target->GetInt(0)));
            if (target->ChildCount() >= 1)
            {
                kvcmd::Reply(gm, "this person have: (%d)", target->ChildCount());
                ShowObjectContents(target);
            }
            break;
        case KV_TYPE_ITEM:
            std::snprintf(description, sizeof(description), "Item(ID:%s)", target->GetAlias());
            if (target->ChildCount() >= 1) ShowObjectContents(target);
            break;
        default:
            break;
    }
    kvcmd::Reply(gm, "NationValue: [Wei:%d]_[Shu:%d]_[Wu:%d]", GetNationKillValue(0), GetNationKillValue(1),
                 GetNationKillValue(2));
    if (description[0])
    {
        const std::string name = kvcmd::NameOf(gm);
        kvcmd::GMLog(gm, 2, 1, __LINE__,
                     "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"look\"指令查看%s ]", gm->IDUser(),
                     static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
                     description);
    }
    return 1;
}

int do_inventory(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11027, gm)) return 0;
    CKVObject* target = gm;
    std::string word = "you";
    if (args && *args)
    {
        target = FindObjectByAlias(args, 1);
        if (!target)
        {
            kvcmd::Reply(gm, "(%s) isn't near here", args);
            return 0;
        }
        word = std::string(target->GetAlias()).substr(0, kObjectsField - 1);
    }
    kvcmd::Reply(gm, " %s have:", word.c_str());
    if (ObjectsIsPerson(target))
        ShowPersonPanels(target);
    else
        ShowObjectContents(target);
    char description[1024] = {};
    if (target->GetType() == KV_TYPE_PLAYER)
    {
        const auto* player = static_cast<const CKVPlayer*>(target);
        std::snprintf(description, sizeof(description),
                      "The Item that be owned by '%s'(uid:%u,gid:%d) which at Scene %u", kvcmd::NameOf(player).c_str(),
                      player->IDUser(), player->IDGlobal(), static_cast<unsigned>(player->GetSceneID()));
    }
    else if (target->GetType() == KV_TYPE_PERSON)
        std::snprintf(description, sizeof(description), "NPC\"%s\"(Scene ID: %u,NPC ID:%u)'s Item", target->GetAlias(),
                      static_cast<unsigned>(static_cast<CKVPerson*>(target)->GetSceneID()),
                      static_cast<unsigned>(target->GetInt(0)));
    else
        std::snprintf(description, sizeof(description), "Item(ID:%s)", target->GetAlias());
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 7, 3, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"inventory\"指令查看%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), description);
    return 1;
}

int do_attribute(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11044, gm)) return 0;
    if (!args || !*args)
    {
        kvcmd::Reply(gm, "which thing you want see?");
        return 0;
    }
    CKVObject* target = FindObjectByAlias(args, 1);
    if (!target)
    {
        kvcmd::Reply(gm, "%s not near by.", args);
        return 0;
    }
    kvcmd::Reply(gm, "%s(%s) - %s", kvcmd::NameOf(target).c_str(), target->GetAlias(), target->GetIndex());
    kvcmd::Reply(gm, "int attrib: ");
    struct SLine
    {
        int number;
        const char* format;  // null: a whole number
    };
    static constexpr SLine kLines[] = {
        {157, nullptr},     {60, nullptr},      {160, nullptr},     {159, nullptr},
        {158, nullptr},     {12, "%8d : %.2f"}, {64, "%8d : %.2f"}, {13, "%8d : %.2f"},
        {14, "%8d : %.2f"}, {15, "%8d : %.2f"}, {16, nullptr},      {17, nullptr},
        {5, "%8d : %.0f"},  {7, "%8d : %.0f"},  {18, "%8d : %.2f"}, {19, "%8d : %.2f"},
    };
    for (const SLine& line : kLines)
    {
        if (line.format)
            kvcmd::Reply(gm, line.format, line.number, static_cast<double>(target->GetFloat(line.number)));
        else
            kvcmd::Reply(gm, "%8d : %d", line.number, target->GetInt(line.number));
    }
    if (ObjectsIsPerson(target) && target->ChildCount() >= 1)
    {
        kvcmd::Reply(gm, "%s have %d items", kvcmd::NameOf(target).c_str(), target->ChildCount());
        ShowObjectContents(target);
    }
    return 1;
}

int do_minestate(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11180, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields > 3) return 0;
    if (fields <= 1)
    {
        ObjectsMineHelp(gm);
        return 0;
    }
    const std::string name = kvcmd::Field(args, 0, kObjectsField);
    const std::string marker = kvcmd::Field(args, 1, kObjectsField);
    std::vector<CKVObject*> mines;
    if (fields == 2)
    {
        if (marker[0] != '*')
        {
            ObjectsMineHelp(gm);
            return 0;
        }
        FindMinesByName(gm, name.c_str(), mines);
        for (CKVObject* mine : mines)
            if (ObjectsIsPerson(mine) && mine->GetInt(137) == kObjectsMineMarker)
                kvcmd::Reply(gm, "%s : %d", mine->GetAlias(),
                             static_cast<int>(static_cast<CKVPerson*>(mine)->GetMineCycle()));
        return 1;
    }
    const int state = std::atoi(kvcmd::Field(args, 2, kObjectsField).c_str());
    if (marker[0] != '!' || state < 0 || state > 3)
    {
        ObjectsMineHelp(gm);
        return 0;
    }
    const int found = FindMinesByName(gm, name.c_str(), mines);
    if (found == 1)
    {
        if (ObjectsIsPerson(mines[0]))
            static_cast<CKVPerson*>(mines[0])->SetMineCycle(static_cast<ENUM_MINE_CYCLE>(state));
        else
            kvcmd::Reply(gm, "fount nothing");
    }
    else if (found > 1)
        kvcmd::Reply(gm, "many things be fount");
    return 1;
}
