#pragma once
// The script-driven objects of a scene (gates, towers, switches): each object's script id
// maps to its CRID, state and animation mode. A server answers state queries and passes
// every change on to the clients of its scene as update command 12121; a client applies the
// updates, keeping the state of objects that do not exist yet.
//
// Update bodies (kind = parameter 1): 0 script id + building state record; 1 a word + link
// state record; 2 script id + room for a building state record (filled in place); 3-10 the
// object's CRID + data for the object; 11 and above are ignored.

#include <cstdint>

#include "win32/cmap.h"
#include "win32/types.h"

class CSceneObj;

inline constexpr WORD kScriptObjUpdateCmd = 12121;

struct CObjectScriptInfo
{
    DWORD dwCRID = 0xFFFFFFFFu;
    DWORD dwState = 0xFFFFFFFFu;  // not yet set
    DWORD dwMode = 0;

    // The bound object, or null.
    CSceneObj* GetObjectPtr() const;
};

class CScriptObjectMng
{
public:
    explicit CScriptObjectMng(DWORD sceneID);
    virtual ~CScriptObjectMng();
    CScriptObjectMng(const CScriptObjectMng&) = delete;
    CScriptObjectMng& operator=(const CScriptObjectMng&) = delete;

    DWORD GetSceneID() const { return m_dwSceneID; }

    // Binds the record of the object's script id to its CRID (made when missing); 0 for
    // null or an object without script id.
    int AddObject(CSceneObj* obj);
    int RemoveObject(CSceneObj* obj);
    void RemoveAllObject();
    CObjectScriptInfo* GetObjectScriptInfo(DWORD scriptID) const;
    CSceneObj* GetObjectA(DWORD scriptID) const;
    int GetCount() const { return static_cast<int>(m_mapInfo.GetCount()); }

    // Applies one update; every body is checked against `size` before it is read, and a
    // short one answers 0 and changes nothing. 1 when handled.
    int ReceiveUpdateCmd(WORD kind, void* data, WORD size);
    // Sends kind 0 of every record to the clients of the scene.
    int SendAllUpdateCmdToClient(DWORD, DWORD);
    // Sends kind 1 (`value` first, then the scene id, the pin and the enable flag) of every link
    // of the scene `sceneID` that carries its own record (its state was changed here) to the
    // clients of this scene. 0 when there is no such scene.
    int SendAllSeenePingToClient(DWORD sceneID, DWORD value, DWORD);
    void OnAfterEnterRoom(DWORD sceneID, DWORD a, DWORD b);
    // Sends one update command with the caller's body to the clients of the scene: 1 when the
    // send succeeded, else 0.
    int SendUpdateCmdToClient(WORD kind, const void* data, WORD size);

private:
    void Forward(WORD kind, const void* data, WORD size) const;

    DWORD m_dwSceneID;
    CMap<DWORD, DWORD, CObjectScriptInfo*, CObjectScriptInfo*> m_mapInfo;
};
