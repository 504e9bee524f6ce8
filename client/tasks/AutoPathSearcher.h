#pragma once
// CAutoPathSearcher: the local player's automatic path, found on the game task worker. The
// run step copies the walkability of the player's map into a square byte grid, searches it
// with A* and straightens the staircase shape of the result twice; the finished step (main
// thread) hands the path to the player's auto-path list unless the search was aborted.

#include <atomic>
#include <cstdint>
#include <vector>

#include "client/tasks/ASart.h"
#include "client/tasks/GameTaskBaseMng.h"
#include "system/scene/map/GamePath.h"

class CGameMap;

// The controller's auto-path state: 0 idle, 1 searching, 2 following.
extern int32_t g_nAutoPathState;
// While 1 a running path search stops and its result is dropped (written by the main thread,
// read by the worker).
extern std::atomic<uint8_t> g_byAutoPathAbort;

class CAutoPathSearcher : public SGameTaskEvent, public CASart
{
public:
    CAutoPathSearcher() = default;
    ~CAutoPathSearcher() override = default;

    // SGameTaskEvent: the search (worker thread), the drop and the hand-over (main thread).
    void Run() override;
    void OnCancelled() override;
    void OnFinished() override;

    // CASart: 0 outside 0..side-1, else the walk-map byte (x * side + y) != 0.
    int IsWalkable(int x, int y) override;
    void OnPathNode(int x, int y) override;
    uint8_t GetWalkByte(int index) const override;

    // Fills the walk map from a map: cell (x, y) is 1 when the map unit in row y, column x
    // lets a mover of `kind` pass. Cells the map does not have stay 0.
    void BuildWalkMap(const CGameMap& map, uint32_t kind);
    // Searches the walk map from the start to the goal with `abort`, puts the path in
    // start-to-goal order and straightens it twice. 1 when a path was found.
    int FindPath(const std::atomic<uint8_t>* abort);

    // Replaces staircases (a run in one direction, then a run in another) by straight
    // walkable lines.
    void StraightenPath();
    // A straight line from segment[from] to segment[to] into `line`; 1 when every cell on it
    // is walkable. When blocked: `to` moves back when the line got past `limit` entries,
    // else `from` moves forward.
    int TryStraightLine(const std::vector<SWayPoint>& segment, std::vector<SWayPoint>& line, int& from, int& to,
                        int limit);

    std::vector<uint8_t> m_WalkMap;
    int32_t m_nSide = 0;
    int32_t m_nGoalX = 0;
    int32_t m_nGoalY = 0;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    std::vector<SWayPoint> m_Path;
};
