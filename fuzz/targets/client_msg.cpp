// Fuzz target: client request packs through the operator manager's entry. The input is the
// pack as the network layer hands it over (the length given is the input's size). Each input
// starts from a fresh world: a room, a logged-in player in it with a few stacked items in
// its bag, and a host that takes every message and pack without answering.

#include "FuzzTarget.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/KVRoom.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/UserChaInfo.h"
#include "rules/services/UserList.h"
#include "testing/rules/counting_host.h"

namespace
{
class CFuzzClientWorld
{
public:
    CFuzzClientWorld() : m_list(128)
    {
        ClearObjectIDLists();
        gpKVObjList = &m_list;
        g_UserList = &m_users;
        CKVRoom* room = List(new CKVRoom);
        room->SetInt(1, 30);
        m_player = List(new CKVPlayer);
        m_player->SetIDNet(14);
        m_player->SetIDGlobal(1014);
        m_player->SetActorCRID(5000);
        m_player->SetInt(164, 20);
        CUserChaInfo record;
        record.SetIDNet(14);
        record.SetIDGlobal(1014);
        record.SetIDObj(m_player->ID());
        m_users.Add(&record);
        m_list.Move(room, m_player);
        m_player->SetInt(1, 30);
        for (int x = 0; x < 3; ++x)
        {
            CKVItem* item = List(new CKVItem);
            item->SetInt(3, 440001);
            item->SetInt(108, 1);
            item->SetInt(39, x);
            item->SetInt(40, 0);
            item->SetInt(97, 4);
            item->SetInt(38, 10);
            m_list.Move(m_player, item);
            m_player->GetItemPanel(1)->AddChild(item->ID());
        }
    }
    ~CFuzzClientWorld()
    {
        ClearObjectIDLists();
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
    CFuzzClientWorld(const CFuzzClientWorld&) = delete;
    CFuzzClientWorld& operator=(const CFuzzClientWorld&) = delete;

    CKVPlayer* Player() { return m_player; }

private:
    template <class T>
    T* List(T* object)
    {
        m_list.Add(object, -1);
        AddObjectToIDLists(object);
        return object;
    }

    CKVObjList m_list;
    CUserList m_users;
    CKVPlayer* m_player = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536) return 0;
    CFuzzClientWorld world;
    kvtest::CountingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    if (!mng) return 0;
    mng->ExplainClientMsg(data, static_cast<int>(size), world.Player());
    return 0;
}
