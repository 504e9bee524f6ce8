#pragma once
// CKvRoomLogicFrameMng: the list of the live rooms of the game server, one monster master
// each, driven by the refresh manager: every second each room's frame logic, a shared budget
// of monster births in rotation, the idle-room and copy-scene passes; every minute each
// room's timers, nation log and per-person operation. One instance lives with the library.

#include <list>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CKVRoom;
class CKvRoomMonsterMaster;

class CKvRoomLogicFrameMng
{
public:
    // The host message that tells a room is gone: {scene ID, 0}.
    static constexpr WORD MSG_ROOM_DELETED = 1120;

    CKvRoomLogicFrameMng() = default;
    virtual ~CKvRoomLogicFrameMng();
    CKvRoomLogicFrameMng(const CKvRoomLogicFrameMng&) = delete;
    CKvRoomLogicFrameMng& operator=(const CKvRoomLogicFrameMng&) = delete;

    // Makes the room's monster master, hands it to the room and lists it: 0; 0x80004005 for
    // a null room, 0x8007000E when the master cannot be made.
    HRESULT AddRoom(CKVRoom* room);
    // Takes the room's entry off the list and releases its master (a room freed by other
    // means than the idle pass; nothing when it is not listed).
    void RemoveRoom(const CKVRoom* room);
    // Releases every master; empty list, cursor 0.
    void Clear();
    // Class 1: the per-second pass; class 5: the per-minute pass; any other class nothing.
    void LogicFrame(int frequency);

    int GetRoomCount() const { return static_cast<int>(m_Masters.size()); }
    int GetCursor() const { return m_nCursor; }
    void SetCursor(int cursor) { m_nCursor = cursor; }
    const auto& GetMasters() const { return m_Masters; }

private:
    using MasterList =
        std::list<CKvRoomMonsterMaster*,
                  kelmor::TaggedAllocator<CKvRoomMonsterMaster*, "__ALLOC__KV_ROOM_LOGIC_FRAME_MNG_H__">>;

    void DeleteIdleRooms();
    void EndCopyScenes();
    void ShareBirthBudget();

    MasterList m_Masters;
    int m_nCursor = 0;
};

// The library's room logic frame manager.
CKvRoomLogicFrameMng* GetKvRoomLogicFrameMng();
