#pragma once
// The map message processor: game packs with ids 12001 to 12999. One instance lives with the
// library and registers itself as the singleton.

#include "win32/types.h"

class CSceneObj;
class CScene;

// Run when the player enters a scene; its result is handed back.
class CMapMsgCallback
{
public:
    virtual ~CMapMsgCallback() = default;
    virtual bool Call() = 0;
};

class CMapMsgProcess
{
public:
    // The map messages this processor explains.
    static constexpr WORD kEnterRoom = 12009;
    static constexpr WORD kObjEnterView = 12102;
    static constexpr WORD kObjUpdateCmd = 12103;
    static constexpr WORD kObjDie = 12104;
    static constexpr WORD kObjEnterViewRefresh = 12107;
    static constexpr WORD kPropUpdates = 12109;
    static constexpr WORD kScriptObjUpdate = 12121;
    static constexpr WORD kObjLeaveView = 12124;
    // Seven bytes from offset 10: scene id, three nation ids, three fire values.
    static constexpr WORD kNationFire = 12125;
    static constexpr WORD kDayTime = 12126;
    static constexpr WORD kChangeSceneFailed = 12127;
    // System messages it sends.
    static constexpr WORD kSysMsgVisibleRange = 18135;
    static constexpr WORD kSysMsgSceneEntered = 18102;
    static constexpr WORD kSysMsgCharacterRequest = 18106;
    static constexpr WORD kSysMsgPlayerEntered = 18137;
    // Bytes of a property-update record before its property headers.
    static constexpr int kPropRecordHeader = 16;

    CMapMsgProcess();
    virtual ~CMapMsgProcess();
    CMapMsgProcess(const CMapMsgProcess&) = delete;
    CMapMsgProcess& operator=(const CMapMsgProcess&) = delete;

    // Explains one map message: -1 for a null pack, a length under 1, an id it does not know
    // or a message shorter than the fields it reads; otherwise 1 unless a message refuses.
    virtual int Map_Explain(void* pack, int len);

    // The callback object (owned; the previous one is deleted).
    void SetVoidFuncCallback(CMapMsgCallback* callback);
    bool DoVoidFuncCallback();

    // Starts the background load of a unit's actor on the loading worker and registers its
    // load record; false when refused (nothing registered then).
    static bool LoadActor(DWORD crid, DWORD actorID, const void* init, DWORD length);
    // Whether the finished load of the CRID still fits the init data; one that does not is
    // cancelled. Units other than player characters always fit.
    static bool CheckPreload(DWORD crid, DWORD actorID, const void* init, DWORD length);

    static CMapMsgProcess* m_pMapMsgProcess;

private:
    int EnterRoom(const BYTE* pack, int len);
    int ObjEnterView(const BYTE* pack, int len, bool refresh);
    // Unloads and drops both pending loads of the CRID.
    static void CancelPendingLoad(DWORD crid);
    int ObjUpdateCmd(const BYTE* pack, int len);
    int ObjDie(const BYTE* pack, int len);
    int PropUpdates(const BYTE* pack, int len);
    int ObjLeaveView(const BYTE* pack, int len);
    int DayTime(const BYTE* pack, int len);
    int ScriptObjUpdate(const BYTE* pack, int len);
    int NationFire(const BYTE* pack, int len);
    int ChangeSceneFailed(const BYTE* pack, int len);
    // The scene a property record names: the current one when the ids match, else by id.
    static CScene* PropRecordScene(DWORD sceneID);
    // Whether the property headers fill [at, end) of the pack exactly.
    static bool PropHeadersFit(const BYTE* pack, int at, int end, int count);

    CMapMsgCallback* m_pCallback = nullptr;
};
