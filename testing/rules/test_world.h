#pragma once
// A small server world for rule-function tests: its own object list behind gpKVObjList and
// user list behind g_UserList, with rooms, persons, players and items listed in the object
// list and the typed ID lists as the factory lists them. Everything still listed is deleted
// when the world ends; the typed ID lists are emptied and the cached server scene forgotten.

#include <string>

#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/UserChaInfo.h"
#include "rules/services/UserList.h"

namespace kvtest
{
class TestWorld
{
public:
    // Room for `capacity` objects in the object list.
    explicit TestWorld(unsigned capacity = 256) : m_list(capacity)
    {
        ClearObjectIDLists();
        ResetFirstRoomSceneID();
        gpKVObjList = &m_list;
        g_UserList = &m_users;
    }
    ~TestWorld()
    {
        ClearObjectIDLists();
        ResetFirstRoomSceneID();
        const int slots = static_cast<int>(m_list.GetMaxMaxKvObjs());
        for (int id = 0; id < slots; ++id)
        {
            CKVObject* object = m_list.GetByID(id);
            if (!object) continue;
            m_list.Remove(id);
            delete object;
        }
        gpKVObjList = nullptr;
        g_UserList = nullptr;
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Lists the object and enters it in the typed ID lists; the object.
    template <class T>
    T* List(T* object)
    {
        m_list.Add(object, -1);
        AddObjectToIDLists(object);
        return object;
    }

    CKVRoom* Room(int sceneID)
    {
        CKVRoom* room = List(new CKVRoom);
        room->SetInt(1, sceneID);
        return room;
    }
    CKVPerson* Person(CKVRoom* room = nullptr, int excelID = 0)
    {
        CKVPerson* person = List(new CKVPerson);
        person->SetInt(0, excelID);
        if (room) Move(room, person);
        return person;
    }
    // A logged-in player: its user record carries the net and global IDs.
    CKVPlayer* Player(int netID, int globalID, CKVRoom* room = nullptr)
    {
        CKVPlayer* player = List(new CKVPlayer);
        player->SetIDNet(netID);
        player->SetIDGlobal(globalID);
        player->SetActorCRID(5000 + player->ID());
        CUserChaInfo record;
        record.SetIDNet(netID);
        record.SetIDGlobal(static_cast<DWORD>(globalID));
        record.SetIDObj(player->ID());
        m_users.Add(&record);
        if (room)
        {
            Move(room, player);
            player->SetInt(1, room->GetInt(1));
        }
        return player;
    }
    CKVItem* Item(int excelID, CKVObject* holder = nullptr)
    {
        CKVItem* item = List(new CKVItem);
        item->SetInt(3, excelID);
        if (holder) Move(holder, item);
        return item;
    }
    // An item of the holder lying at (x, y) of its panel (attribute 108 the panel).
    CKVItem* ItemAt(CKVPerson* holder, int excelID, int panel, int x, int y)
    {
        CKVItem* item = Item(excelID, holder);
        item->SetInt(108, panel);
        item->SetInt(39, x);
        item->SetInt(40, y);
        holder->GetItemPanel(panel)->AddChild(item->ID());
        return item;
    }
    void Move(CKVObject* parent, CKVObject* child) { m_list.Move(parent, child); }
    // Whether the object list still holds the object; the pointer is only compared, never
    // read, since a destroyed object is freed.
    bool Holds(const CKVObject* object) const
    {
        const int slots = static_cast<int>(m_list.GetMaxMaxKvObjs());
        for (int id = 0; object && id < slots; ++id)
            if (m_list.GetByID(id) == object) return true;
        return false;
    }

    CKVObjList& Objects() { return m_list; }
    CUserList& Users() { return m_users; }

private:
    CKVObjList m_list;
    CUserList m_users;
};
}  // namespace kvtest
