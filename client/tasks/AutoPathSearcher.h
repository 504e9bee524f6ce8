#pragma once
// CAutoPathSearcher: the search of an automatic path of the local player, run as a game task.
// Least form: it holds the grid side and the goal and start cells.

#include <cstdint>

#include "client/tasks/GameTaskBaseMng.h"

class CAutoPathSearcher : public SGameTaskEvent
{
public:
    int32_t m_nSide = 0;
    int32_t m_nGoalX = 0;
    int32_t m_nGoalY = 0;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
};
