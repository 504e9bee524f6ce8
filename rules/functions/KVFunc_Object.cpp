#include "rules/functions/KVFunc_Object.h"

#include <cstring>
#include <vector>

#include "rules/front/KVObjList.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "win32/crt.h"

namespace
{
constexpr int kObjectCarriedPanels[8] = {1, 2, 3, 0, 12, 13, 15, 37};

// The listed object of an ID from 0 to 0xFFEFF, else null.
CKVObject* Resolve(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList) return nullptr;
    return gpKVObjList->GetByID(id);
}

bool ObjectIsPersonType(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

// The room of the search with inRoom 1: the current room, or null.
CKVRoom* SearchRoom(int inRoom)
{
    return inRoom == 1 ? ThisRoom() : nullptr;
}

CKVObject* FindInPanels(const CKVObject* holder, const char* alias)
{
    auto* person = const_cast<CKVPerson*>(static_cast<const CKVPerson*>(holder));
    std::vector<int> panels(std::begin(kObjectCarriedPanels), std::end(kObjectCarriedPanels));
    if (holder->GetType() == KV_TYPE_PLAYER)
        static_cast<const CKVPlayer*>(holder)->GetItemPanelArray(kObjectCarriedPanels, 8, panels, 0);
    for (int panel : panels)
    {
        const CAutoPanel items = person->GetItemPanel(panel);
        const CKVChildren* list = items;
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVObject* item = Resolve(list->GetNextChild(pos));
            if (item && std::strcmp(item->GetAlias(), alias) == 0) return item;
        }
    }
    return nullptr;
}
}  // namespace

CKVPlayer* ThisPlayer()
{
    return CPersonStack::CurrentPlayer();
}

CKVRoom* ThisRoom()
{
    CKVPlayer* player = ThisPlayer();
    if (!player) return nullptr;
    CKVObject* parent = Resolve(player->GetParent());
    if (!parent || parent->GetType() != KV_TYPE_ROOM) return nullptr;
    return dynamic_cast<CKVRoom*>(parent);
}

CKVObject* FindObjectByIndex(const char* index)
{
    if (!index || !gpKVObjList) return nullptr;
    return Resolve(gpKVObjList->FindByIndex(index, nullptr));
}

CKVObject* FindObjectByName(const char16_t* name, int inRoom)
{
    if (!ThisPlayer() || !name || !gpKVObjList) return nullptr;
    CKVRoom* room = SearchRoom(inRoom);
    if (room && room->GetStrName() == name) return room;
    return Resolve(gpKVObjList->FindByName(name, room));
}

CKVObject* FindObjectByAlias(const char* alias, int inRoom)
{
    if (!alias || !gpKVObjList) return nullptr;
    CKVRoom* room = SearchRoom(inRoom);
    if (room && _stricmp(room->GetAlias(), alias) == 0) return room;
    return Resolve(gpKVObjList->FindByAlias(alias, room));
}

CKVObject* Environment(const CKVObject* object)
{
    return object ? Resolve(object->GetParent()) : nullptr;
}

CKVObject* FirstInventory(const CKVObject* holder, POSITION& pos)
{
    pos = holder ? holder->GetHeadPosChild() : nullptr;
    return NextInventory(holder, pos);
}

CKVObject* NextInventory(const CKVObject* holder, POSITION& pos)
{
    if (!holder || !pos) return nullptr;
    return Resolve(holder->GetNextChild(pos));
}

CKVObject* FindInventoryByAlias(const CKVObject* holder, const char* alias)
{
    if (!holder || !alias) return nullptr;
    for (POSITION pos = holder->GetHeadPosChild(); pos;)
    {
        CKVObject* child = Resolve(holder->GetNextChild(pos));
        if (child && _stricmp(child->GetAlias(), alias) == 0) return child;
    }
    return ObjectIsPersonType(holder) ? FindInPanels(holder, alias) : nullptr;
}

int IsValidObject(const CKVObject* object)
{
    return object ? 1 : 0;
}

CKVObject* FindItemByAliasInTeam(CKVObject* person, const char* alias)
{
    if (CKVObject* found = FindInventoryByAlias(person, alias)) return found;
    if (!IsLeader(person) || !CTeamMng::m_pTeamMng) return nullptr;
    const CTeam* team = CTeamMng::m_pTeamMng->GetTeamByID(static_cast<DWORD>(person->GetInt(168)));
    if (!team) return nullptr;
    for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
    {
        CKVObject* member = Resolve(static_cast<int>(team->GetMemberList().GetNext(pos).dwCRID));
        if (!member || member->GetType() == KV_TYPE_PLAYER) continue;
        if (CKVObject* found = FindInventoryByAlias(member, alias)) return found;
    }
    return nullptr;
}
