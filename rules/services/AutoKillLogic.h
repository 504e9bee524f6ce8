#pragma once
// The auto-kill drop test of the game server: for a GM standing in a scene it creates
// monsters of one prototype at the GM's position and kills them in the GM's name, a number
// per logic step, tallies the dropped items by star level and item ID and at the end
// reports to the GM, line by line as texts (WriteEx) and in chunks as message 13887.
//
// The GM lookup, positions, rooms, object creation and kills belong to the player,
// operator and room code; the manager reaches them through its hooks. A missing hook reads
// as "not found" (no player, no room, no object, position 0, 0).
//
// Drops: the drop path calls AutoKill_TallyDrop for each dropped item; it counts only while
// a test kill is in progress.
//
// Main thread of the game server only.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

class CKVObject;
class CKVPerson;
class CKVPlayer;
class CKVRoom;

struct SAutoKillDrop
{
    DWORD dwItemID;
    int nCount;
};

// One test.
struct SAutoKillLogic
{
    static constexpr int STAR_LEVELS = 9;

    int nID = -1;
    std::string strPrototype;
    int nTotal = 0;
    int nLeft = 0;
    DWORD dwSceneID = 0;
    float fX = 0.0f;
    float fZ = 0.0f;
    int nRate = 1;
    float fRange = 1.0f;
    int nPlayerGlobalID = -1;
    int bEnable = 1;
    int bAutoClear = 1;
    int64_t tStartTime = 0;
    int64_t tFinishTime = 0;
    int bShowItem = 1;
    std::vector<SAutoKillDrop> Drops[STAR_LEVELS];
};

struct SAutoKillHooks
{
    CKVPlayer* (*pfnGetPlayerByGlobalID)(int globalID) = nullptr;
    // 1 and the position when known.
    int (*pfnGetPersonPos)(CKVPerson* person, float& x, float& z) = nullptr;
    CKVRoom* (*pfnFindRoomBySceneID)(DWORD sceneID) = nullptr;
    CKVObject* (*pfnSetObjectInRoomEx)(CKVRoom* room, const char* prototype, float x, float z, float direction,
                                       float range) = nullptr;
    // Kills the victim in the killer's name (kind 1); its drops follow.
    int (*pfnPersonKill)(CKVPerson* victim, int kind, CKVPerson* killer) = nullptr;
    int (*pfnIsMoney)(DWORD itemID) = nullptr;
};

class CAutoKillLogicMng
{
public:
    static constexpr WORD REPORT_MESSAGE_ID = 13887;
    static constexpr int REPORT_BUFFER_SIZE = 256;

    // Sets g_pAutoKillLogicMng to this manager; the destructor clears it again.
    CAutoKillLogicMng();
    ~CAutoKillLogicMng();
    CAutoKillLogicMng(const CAutoKillLogicMng&) = delete;
    CAutoKillLogicMng& operator=(const CAutoKillLogicMng&) = delete;

    static void SetHooks(const SAutoKillHooks& hooks) { m_Hooks = hooks; }
    static const SAutoKillHooks& GetHooks() { return m_Hooks; }

    // The new test's ID, or -1 for a player ID of -1, a null name, total or rate below 1, a
    // negative range, a GM not online or a name without a prototype.
    int AutoKill_AddTest(int playerGlobalID, const char* prototype, int total, int rate, int autoClear, float range,
                         int showItem);
    // One logic step over the tests.
    void AutoKill_Logic();
    // Adds the count to the item's tally of that star level (0-8) in the test being run;
    // 0 for item ID 0xFFFFFFFF, a bad level, a count below 1 or outside a step.
    int AutoKill_AddDrop(DWORD itemID, int starLevel, int count);
    // The report of the test with that ID; 0 (and an error text) for an unknown ID, 0 for
    // a null player.
    int AutoKill_WriteDropReport(int testID, CKVPlayer* player);
    // The number of tests and each test's name and ID; 0 for a null player.
    int AutoKill_WriteTotals(CKVPlayer* player);
    // Creates a monster of the prototype in the current player's room at the given
    // player's position (direction -1, range 2); 1 when an object was created.
    int AutoKill_CheckPlayer(const char* prototype, CKVPlayer* player);
    // The GM's switches of one test: pause clears and start sets its enabled flag, stop
    // removes it; 1, or 0 when no test has that ID.
    int AutoKill_PauseTest(int testID);
    int AutoKill_StartTest(int testID);
    int AutoKill_StopTest(int testID);
    // Removes every test; always 1.
    int AutoKill_ClearTests();

    // Appends the text (with "\r\n" when asked) to a 256-byte report buffer, first sending
    // and emptying the buffer when the text would not fit; with sendNow sends the buffer
    // and empties it. Nothing for a null buffer or player or an empty text. A text longer
    // than the buffer holds is cut (at a whole character) so that its line end still fits.
    static void AutoKill_AppendText(char* buffer, int& length, const char* text, CKVPlayer* player, int addLineEnd,
                                    int sendNow);

    std::vector<SAutoKillLogic>& GetTests() { return m_Tests; }
    int GetNextID() const { return m_nNextID; }
    int IsCounting() const { return m_bCounting; }
    int GetCurrentPos() const { return m_nCurrentPos; }
    // Forgets every test (GM "clear").
    void ClearTests() { m_Tests.clear(); }

private:
    SAutoKillLogic* FindTest(int testID);
    void RemoveAt(int pos);
    void WriteItemLine(CKVPlayer* player, char* buffer, int& length, DWORD itemID, int count, int& levelTotal);

    static SAutoKillHooks m_Hooks;
    std::vector<SAutoKillLogic> m_Tests;
    int m_nNextID = 0;
    int m_bCounting = 0;
    int m_nCurrentPos = -1;
};

// The library's manager; null while none exists.
extern CAutoKillLogicMng* g_pAutoKillLogicMng;

// The drop path's call for each item dropped by a killed monster: tallied in the running
// test while a test kill is in progress, else nothing. 1 when tallied.
int AutoKill_TallyDrop(DWORD itemID, int starLevel, int count);
