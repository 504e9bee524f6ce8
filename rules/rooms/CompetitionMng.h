#pragma once
// CCompetitionMng: the arena of a game server. Players enter the hall (the camping), open
// and join rooms, sit down in teams and declare themselves ready; a full and ready room
// reserves a private competition scene and moves its competitors there, where the teams
// fight until one is left. The manager owns the competitor records, the rooms, the scenes
// and the timed tasks that drive the room and scene state machines.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/scene/RoomCountryRelation.h"
#include "rules/rooms/CompetitionTypes.h"
#include "win32/types.h"

class CKVPlayer;
class CKVRoom;
class CCompetitionPlayerContain;

class CCompetitionMng
{
public:
    enum ENUM_CAMPING_STATE : int
    {
        CAMPING_WORK = 0,
        CAMPING_STOP = 1,
        CAMPING_CLOSE = 2,
        CAMPING_DESTROY = 3,
    };

    // The hall's panel (parameter p1 of message 13523).
    static constexpr WORD UI_PANEL_COMPETITION_HALL_VALUE = 76;
    static constexpr WORD PACK_HALL_OPEN = 13523;
    static constexpr WORD PACK_PLAYER_INFO = 13580;
    static constexpr WORD PACK_ROOM_LIST = 13578;
    static constexpr WORD PACK_ROOM_GONE = 13577;
    static constexpr WORD PACK_RELATIONS = 13582;
    static constexpr WORD PACK_CREATE_RESULT = 13581;
    static constexpr WORD MSG_ENTRY_POSITION = 1069;
    static constexpr WORD MSG_REVIVE = 1018;
    static constexpr int PAGE_LIMIT = 20;
    static constexpr DWORD TASK_DELAY_SECONDS = 10;

    // A timed task: due at timeGetTime() + seconds × 1000 when made.
    class CLogicTask
    {
    public:
        explicit CLogicTask(DWORD delaySeconds);
        virtual ~CLogicTask() = default;
        CLogicTask(const CLogicTask&) = delete;
        CLogicTask& operator=(const CLogicTask&) = delete;
        virtual void Run() = 0;
        // The object the task drives; its tasks are dropped when it is destroyed.
        virtual const void* Target() const { return nullptr; }
        DWORD GetDueTime() const { return m_dwDueTime; }

    protected:
        DWORD m_dwDueTime;
    };

    // Asks the target for a state when due (its CmdState (state, parameter)).
    template <class T, class S>
    class CLogicForChangeState : public CLogicTask
    {
    public:
        CLogicForChangeState(T* target, S state, int parameter, DWORD delaySeconds)
            : CLogicTask(delaySeconds), m_pTarget(target), m_eState(state), m_nParameter(parameter)
        {
        }
        void Run() override { m_pTarget->CmdState(m_eState, m_nParameter); }
        const void* Target() const override { return m_pTarget; }

    private:
        T* m_pTarget;
        S m_eState;
        int m_nParameter;
    };

    // A state request's parameter: an int, or the bytes a request carries.
    struct SStateParam
    {
        const uint8_t* pData = nullptr;
        size_t nSize = 0;
        // The first int; false without 4 bytes.
        bool Int(int32_t& value) const;
    };

    class CCompetitionRoomInfo;
    class CCompetitionSceneInfo;

    // One competitor and its state machine.
    class CCompetitionPlayerInfo
    {
    public:
        CCompetitionPlayerInfo() = default;
        virtual ~CCompetitionPlayerInfo() = default;
        CCompetitionPlayerInfo(const CCompetitionPlayerInfo&) = default;
        CCompetitionPlayerInfo& operator=(const CCompetitionPlayerInfo&) = delete;

        virtual int OnBeforeChangeState(int, const SStateParam&) { return 0; }
        virtual int OnStateHook(int, const SStateParam&) { return 0; }

        // The state machine entry (competition::ENUM_PLAYER_COMPETITION_STATE).
        int ChangeState(int state, const SStateParam& param);
        int ChangeState(int state, int value);
        // State 1: back in the hall.
        int ChangeStateToIdle();
        // A result of the match: above 0 a win, 0 a draw, below 0 a loss; the points added.
        void AddResult(int result, int points);

        int ID() const { return m_Info.nID; }
        int GetState() const { return m_Info.State(); }
        int GetSceneID() const { return m_Info.nPlaceID; }
        int GetPlaceID() const { return m_Info.nPlaceID; }
        int GetSide() const { return m_Info.Team(); }
        int GetTeam() const { return m_Info.Team(); }
        int GetSeatRole() const { return m_Info.SeatRole(); }
        int GetObjectID() const { return m_nObjectID; }
        int GetGlobalID() const { return m_nGlobalID; }
        bool IsSubstitute() const { return m_bySubstitute != 0; }
        int GetSubstituteCount() const { return m_nSubstituteCount; }
        int GetLastRoomID() const { return m_nLastRoomID; }
        void SetLastRoomID(int id) { m_nLastRoomID = id; }
        bool IsChanging() const { return m_nNotifyLock > 0; }
        const competition::SPlayerInfo& GetInfo() const { return m_Info; }
        competition::SPlayerInfo& GetInfo() { return m_Info; }
        uint32_t GetWins() const { return m_dwWins; }
        uint32_t GetLosses() const { return m_dwLosses; }
        uint32_t GetDraws() const { return m_dwDraws & competition::SPlayerParticularInfo::DRAW_MASK; }
        bool HasStoredData() const { return (m_dwDraws & competition::SPlayerParticularInfo::STORED_MARK) != 0; }
        void GetEntryPosition(int& scene, int& x, int& y) const
        {
            scene = m_nEntrySceneID;
            x = m_nEntryX;
            y = m_nEntryY;
        }
        // The stored form of the record.
        competition::SPlayerParticularInfo GetParticularInfo() const;
        // Merges a stored record (see CCompetitionMng::UpdatePlayerInfo).
        int MergeStored(const competition::SPlayerParticularInfo& stored);
        // Sets the seat role under change notification.
        void SetSeatRoleNotified(int role);

    private:
        friend class CCompetitionMng;
        // Takes the snapshot of the first change and posts the record when the outermost
        // change altered it.
        class CNotify
        {
        public:
            explicit CNotify(CCompetitionPlayerInfo& record);
            ~CNotify();
            CNotify(const CNotify&) = delete;
            CNotify& operator=(const CNotify&) = delete;

        private:
            CCompetitionPlayerInfo& m_Record;
            bool m_bSnapshot = false;
        };

        int EnterStateRoomWait(const SStateParam& param);
        int EnterStateSeated(const SStateParam& param);
        int EnterStateReady();
        int EnterStateStarting();
        int EnterStateEntered();
        int EnterStateSceneReady();
        int EnterStateFight();
        int EnterStateFinished();
        int LeaveForHall();
        CCompetitionSceneInfo* FindOwnScene() const;

        int32_t m_nNotifyLock = 0;
        int32_t m_nEntrySceneID = 0;
        int32_t m_nEntryX = 0;
        int32_t m_nEntryY = 0;
        int32_t m_nGlobalID = -1;
        int32_t m_nObjectID = -1;
        uint8_t m_bySubstitute = 0;
        int32_t m_nSubstituteCount = 0;
        competition::SPlayerInfo m_Info;
        uint32_t m_dwWins = 0;
        uint32_t m_dwLosses = 0;
        uint32_t m_dwDraws = 0;  // bits 0-29 draws, bit 30 the stored-data mark
        int32_t m_nLastRoomID = -1;
        competition::SPlayerInfo m_Snapshot;
    };

    // Room settings: the name and two words (see the accessors).
    struct SCreateRoomInfo
    {
        std::u16string strName;
        uint32_t dwWord0 = 0;  // 0-9 scene type, 10-17 lowest level, 18-25 highest, 26-28 group column 2, 29-31 teams
        uint32_t dwWord1 = 0;  // 0-2 model, 3-9 seats

        static constexpr size_t REQUEST_SIZE = 24;
        static constexpr size_t UPDATE_NAME_CHARS = 15;

        int SceneType() const { return static_cast<int>(dwWord0 & 0x3FFu); }
        int LowLevel() const { return static_cast<int>((dwWord0 >> 10) & 0xFFu); }
        int HighLevel() const { return static_cast<int>((dwWord0 >> 18) & 0xFFu); }
        int GroupValue() const { return static_cast<int>((dwWord0 >> 26) & 0x7u); }
        int Teams() const { return static_cast<int>(dwWord0 >> 29); }
        int Model() const { return static_cast<int>(dwWord1 & 0x7u); }
        int Seats() const { return static_cast<int>((dwWord1 >> 3) & 0x7Fu); }
        void SetGroupValue(int value)
        {
            dwWord0 = (dwWord0 & ~(0x7u << 26)) | ((static_cast<uint32_t>(value) & 0x7u) << 26);
        }
        // Settings from a client's room request of `size` bytes; the name takes at most the
        // characters the bytes hold and at most `maxChars`; group bits 7. False when the
        // request is shorter than its two words.
        static bool FromRequest(const uint8_t* data, size_t size, size_t maxChars, SCreateRoomInfo& out);
    };

    // What a room passes to CreateScene; the scene ID is filled in by the reservation.
    struct SCreateSceneInfo
    {
        int32_t nRoomID = -1;
        int32_t nSceneType = 0;
        int32_t nModel = 0;
        int32_t nSceneID = -1;
    };

    // One room: the lobby of one match.
    class CCompetitionRoomInfo
    {
    public:
        CCompetitionRoomInfo(int id, const SCreateRoomInfo& settings);
        ~CCompetitionRoomInfo() = default;
        CCompetitionRoomInfo(const CCompetitionRoomInfo&) = delete;
        CCompetitionRoomInfo& operator=(const CCompetitionRoomInfo&) = delete;

        int CmdState(int state, int parameter);
        int EnterRoom(CCompetitionPlayerInfo* player, int kind);
        int LeaveRoom(CCompetitionPlayerInfo* player);
        // The owner in states 1 and 2, else -1.
        int GetOwner() const;

        int ID() const { return m_nID; }
        int GetState() const { return m_eState; }
        int GetReadyCount() const { return m_nReadyCount; }
        const std::vector<CCompetitionPlayerInfo*>& GetSeated() const { return m_Seated; }
        const std::vector<CCompetitionPlayerInfo*>& GetWaiting() const { return m_Waiting; }
        CCompetitionSceneInfo* GetScene() const { return m_pScene; }
        void ForgetScene(const CCompetitionSceneInfo* scene)
        {
            if (m_pScene == scene) m_pScene = nullptr;
        }
        const SCreateRoomInfo& GetSettings() const { return m_Settings; }
        void SetSettings(const SCreateRoomInfo& settings) { m_Settings = settings; }
        // The list entry (16 + 2 × name length bytes) appended to `out`.
        void AppendListEntry(std::vector<uint8_t>& out) const;
        // Takes a record out of both lists (a destroyed record).
        void Forget(const CCompetitionPlayerInfo* player);

    private:
        int ChangeStateToOpen();
        int ChangeStateToStart();
        int ChangeStateToFight();
        int ChangeStateToClose();
        int CheckAutoStart();
        bool LevelFits(const CCompetitionPlayerInfo* player) const;

        int32_t m_nID;
        competition::ENUM_ROOM_COMPETITION_STATE m_eState = competition::RCS_NEW;
        int32_t m_nOwner = -1;
        int32_t m_nReadyCount = 0;
        std::vector<CCompetitionPlayerInfo*> m_Seated;
        std::vector<CCompetitionPlayerInfo*> m_Waiting;
        CCompetitionSceneInfo* m_pScene = nullptr;
        SCreateRoomInfo m_Settings;
    };

    // One reserved competition scene instance and its match.
    class CCompetitionSceneInfo
    {
    public:
        explicit CCompetitionSceneInfo(const SCreateSceneInfo& info);
        ~CCompetitionSceneInfo();
        CCompetitionSceneInfo(const CCompetitionSceneInfo&) = delete;
        CCompetitionSceneInfo& operator=(const CCompetitionSceneInfo&) = delete;

        int CmdState(int state, int parameter);
        int EnterScene(CCompetitionPlayerInfo* player, int kind);
        int LeaveScene(CCompetitionPlayerInfo* player);

        int GetState() const { return m_eState; }
        int RoomID() const { return m_nRoomID; }
        int SceneID() const { return m_nSceneID; }
        int ID() const { return m_nSceneID; }
        int SceneType() const { return m_nSceneType; }
        int GetLeaverCount() const { return m_nLeaverCount; }
        const std::vector<int>& GetExpected() const { return m_Expected; }
        const std::vector<CCompetitionPlayerInfo*>& GetParticipants() const { return m_Participants; }
        CCompetitionPlayerContain& GetPlayerContain() { return *m_pContain; }
        // Takes a destroyed record out of the participants.
        void Forget(const CCompetitionPlayerInfo* player);

    private:
        int Free();
        // The room object's verdict after an event; the scene finishes on 3. False when the
        // scene freed itself.
        bool AfterEvent(CCompetitionPlayerInfo* player, int kind);

        competition::ENUM_SCENE_COMPETITION_STATE m_eState = competition::SCS_IDLE;
        int32_t m_nRoomID;
        int32_t m_nSceneID;
        int32_t m_nSceneType;
        int32_t m_nLeaverCount = 0;
        std::vector<int> m_Expected;
        std::vector<CCompetitionPlayerInfo*> m_Participants;
        std::unique_ptr<CCompetitionPlayerContain> m_pContain;
    };

    // Creates the manager once (and fills the diagnostic buffer); the manager.
    static CCompetitionMng* CreateCompetitionMng();
    static void DestoryCompetitionMng();
    static CCompetitionMng* GetCompetitionMng() { return m_pCompetitionMng; }

    ENUM_CAMPING_STATE GetState() const { return m_eState; }
    void SetState(int state) { m_eState = static_cast<ENUM_CAMPING_STATE>(state); }
    // 0, 1, 2 set the state; 3 destroys everything; other 7.
    int ChangeState(int state);

    int EnterCamping(CKVPlayer* player);
    int ReEnterCamping(int id);
    CCompetitionPlayerInfo* FindPlayer(int id) const;
    CKVPlayer* FindKVPlayer(int id) const;
    int GetPlayerIDByKVID(int objectID) const;
    unsigned TotalPlayerSize() const { return static_cast<unsigned>(m_Players.size()); }
    void GetTotalPlayerID(std::vector<int>& out) const;
    void PostPlayerInfo(int id);
    void QueryPlayerInfo(CKVPlayer* player, const competition::SQueryPlayerInfo& query);
    int UpdatePlayerInfo(CKVPlayer* player, const competition::SPlayerParticularInfo& stored);
    int PushTask(CLogicTask* task);
    void DoLogicTask();
    size_t TaskCount() const { return m_Tasks.size(); }

    // Rooms.
    CCompetitionRoomInfo* FindRoom(int id) const;
    unsigned FindRoomIndexByID(int id) const;
    int CreateRoom(SCreateRoomInfo& settings, int& roomID);
    void FreeRoom(int id);
    void QueryRoomInfo(CKVPlayer* player, const competition::SQueryRoom& query);
    void OnClientMsg(CCompetitionPlayerInfo* player, const uint8_t* request, size_t size);
    unsigned RoomCount() const { return static_cast<unsigned>(m_Rooms.size()); }

    // Scenes.
    CCompetitionSceneInfo* FindScene(int id) const;
    int CreateScene(SCreateSceneInfo& info, int& sceneID);
    void FreeScene(int id);

    int OnPersonKilled(CCompetitionPlayerInfo* player, int kind, int parameter);

    // A substitute of the record (points and results 0); the record counts it.
    CCompetitionPlayerInfo* MakeSubstitute(CCompetitionPlayerInfo* record);
    // Destroys a record that no list holds any more: a substitute hands its results to its
    // competitor's record; any other record goes to the database.
    void DestroyRecord(CCompetitionPlayerInfo* record);

private:
    CCompetitionMng() = default;
    ~CCompetitionMng();
    CCompetitionMng(const CCompetitionMng&) = delete;
    CCompetitionMng& operator=(const CCompetitionMng&) = delete;

    int LeaveCamping(int id);
    int ChangeStateDestory();
    // Takes the record out of the competitor list (not destroyed).
    void RemovePlayer(const CCompetitionPlayerInfo* record);
    // Takes every pointer to the record out of rooms and scenes.
    void ForgetRecord(const CCompetitionPlayerInfo* record);
    void DropTasksOf(const void* target);
    void SendRoomPage(CKVPlayer* player, CCompetitionPlayerInfo* record, unsigned start, unsigned end);

    friend class CCompetitionPlayerInfo;

    static CCompetitionMng* m_pCompetitionMng;

    int32_t m_nRoomCounter = -1;
    int32_t m_nPlayerCounter = -1;
    ENUM_CAMPING_STATE m_eState = CAMPING_WORK;
    std::vector<std::pair<int, CCompetitionRoomInfo*>> m_Rooms;
    std::vector<std::pair<int, CCompetitionPlayerInfo*>> m_Players;
    std::map<int, CCompetitionSceneInfo*> m_Scenes;
    std::multimap<DWORD, CLogicTask*> m_Tasks;
};

// The scene's container, and a scene's state request.
CCompetitionPlayerContain* GetPlayerContainBySceneInfo(CCompetitionMng::CCompetitionSceneInfo* scene);
int SceneCmdState(CCompetitionMng::CCompetitionSceneInfo* scene, int state, int parameter);
// The player object ID of a record.
int GetKVIDByPlayerInfo(const CCompetitionMng::CCompetitionPlayerInfo* record);
