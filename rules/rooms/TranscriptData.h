#pragma once
// Instance dungeons: every row of the "teamsystem" table is one dungeon with five room
// places. A leader reserves a place (its room has the copy scene dungeon × 1000 + place),
// the members then enter it. The records hold a room pointer and live in memory only.

#include <string>
#include <vector>

#include "win32/types.h"

class CKVRoom;

// One room place of a dungeon.
struct sceneIndex
{
    static constexpr int ROOM_NAME_SIZE = 128;

    CKVRoom* pRoom;
    char szRoomName[ROOM_NAME_SIZE];
    int nLeader;     // global ID of the player who reserved it; below 1 free
    int nMember[1];  // global ID of the first player who entered; 0 none
    DWORD dwScene;   // the copy scene; below 1000 no room yet

    sceneIndex() { Clear(); }
    void Clear();

    int GetFuBenLeaderID() const { return nLeader; }
    void SetFuBenLeaderID(int id) { nLeader = id; }
    DWORD GetFuBenSceneID() const { return dwScene; }
    // Clears the member when it is globalID; 1 when the member place is then empty.
    int RemoveMember(int globalID);
    // The leader becomes 0; a place outside the dungeon numbering is given back to the host
    // (1107) and cleared. 1.
    int Reset();
};

// One dungeon.
struct transcript_data
{
    static constexpr int PLACES = 5;

    sceneIndex places[PLACES];
    int nDungeon = 0;
    int nTemplateScene = 0;
    int nMinLevel = 0;
    int nMinTeam = 0;
    int nMaxTeam = 0;
    int nValue5 = 0;
    int nValue6 = 0;
    std::string strText;

    transcript_data() = default;
    transcript_data(int dungeon, int templateScene, int minLevel, int minTeam, int maxTeam, int value5, int value6);
    transcript_data(const transcript_data& other);
    transcript_data& operator=(const transcript_data& other);
    ~transcript_data() { clear(); }
    void clear();

    sceneIndex* GetSceneIndex(int i) { return i >= 0 && i < PLACES ? &places[i] : nullptr; }
    const char* GetRoomName(int i) const { return i >= 0 && i < PLACES ? places[i].szRoomName : nullptr; }
    int GetnSenenID() const { return nTemplateScene; }

    int FindRoomIndexInOld() const;
    int FindRoomIndexInNew() const;
    int IsInRoom(int globalID) const;
    // A leader reserves a place: 1, or 0 with the refusal's text to the player.
    int CreatRoom(int globalID);
    // A player enters the place of its key: 1, or 0.
    int EnterRoom(int globalID);
};

// The dungeons in table order (InitTranscriptScenes to ReleaseTranscriptScenes).
extern std::vector<transcript_data*> g_TranscriptScenes;

void InitTranscriptScenes();
void ReleaseTranscriptScenes();
transcript_data* FindTranscriptByID(DWORD scene);
sceneIndex* FindSceneIndexBySceneID(DWORD scene);
char* FindRoomRoomBySceneID(DWORD scene);
// The first place led by oldLeader gets newLeader.
void ChangeFuBenLeaderIDInTranscripts(int oldLeader, int newLeader);
