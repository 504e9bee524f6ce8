// A player's guesses in a cup tournament: the last 16, 8, 4 and 2 teams and the champion.
#include <algorithm>
#include <iterator>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Object.h"

namespace
{
constexpr DWORD kCupRollStored = 55440;
constexpr DWORD kCupRollTaken = 55445;
constexpr DWORD kCupRollChampionTaken = 55442;
constexpr DWORD kCupRollChampionStored = 55443;

void CupRoll(DWORD textID)
{
    ShowRollMsg(ThisPlayer(), textID, MSG_FUNC_0, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
}

// The other team of the pair that holds the team in the results; 0 when it is not listed.
template <size_t N>
int CupOpponent(const int32_t (&results)[N], int team)
{
    for (size_t i = 0; i < N; ++i)
        if (results[i] == team) return results[i ^ 1];
    return 0;
}

// The team goes into the first empty pick unless it or its opponent is already picked.
template <size_t N, size_t M>
int CupPick(int32_t (&picks)[N], const int32_t (&results)[M], int team)
{
    const int opponent = CupOpponent(results, team);
    if (std::find(std::begin(picks), std::end(picks), team) != std::end(picks) ||
        std::find(std::begin(picks), std::end(picks), opponent) != std::end(picks))
    {
        CupRoll(kCupRollTaken);
        return -1;
    }
    for (int32_t& pick : picks)
    {
        if (pick != -1) continue;
        pick = team;
        CupRoll(kCupRollStored);
        return team;
    }
    return 0;
}

// For every pick, the number of result places holding the same number.
template <size_t N, size_t M>
int CupScore(const int32_t (&picks)[N], const int32_t (&results)[M])
{
    int score = 0;
    for (int32_t pick : picks) score += static_cast<int>(std::count(std::begin(results), std::end(results), pick));
    return score;
}

template <size_t N>
bool CupHas(const int32_t (&picks)[N], int team)
{
    return std::find(std::begin(picks), std::end(picks), team) != std::end(picks);
}
}  // namespace

int CKVPlayer::Set16Team(int first, int last, int team)
{
    if (last >= 16 || first < 0) return -1;
    if (first > last) return 0;
    for (int i = first; i <= last; ++i)
        if (m_nCup16Team[i] == team) return -1;
    for (int i = first; i <= last; ++i)
    {
        if (m_nCup16Team[i] != -1) continue;
        m_nCup16Team[i] = team;
        CupRoll(kCupRollStored);
        return team;
    }
    return 0;
}

int CKVPlayer::Set8Team(int team)
{
    return CupPick(m_nCup8Team, gFormulaParaSet.m_n16Team, team);
}

int CKVPlayer::Set4Team(int team)
{
    return CupPick(m_nCup4Team, gFormulaParaSet.m_n8Team, team);
}

int CKVPlayer::Set2Team(int team)
{
    return CupPick(m_nCup2Team, gFormulaParaSet.m_n4Team, team);
}

int CKVPlayer::SetChampion(int team)
{
    if (m_nCupChampion != -1)
    {
        CupRoll(kCupRollChampionTaken);
        return -1;
    }
    m_nCupChampion = team;
    CupRoll(kCupRollChampionStored);
    return team;
}

int CKVPlayer::Get16TeamGuess() const
{
    return CupScore(m_nCup16Team, gFormulaParaSet.m_n16Team);
}

int CKVPlayer::Get8TeamGuess() const
{
    return CupScore(m_nCup8Team, gFormulaParaSet.m_n8Team);
}

int CKVPlayer::Get4TeamGuess() const
{
    return CupScore(m_nCup4Team, gFormulaParaSet.m_n4Team);
}

int CKVPlayer::Get2TeamGuess() const
{
    return CupScore(m_nCup2Team, gFormulaParaSet.m_n2Team);
}

int CKVPlayer::GetChampion() const
{
    return m_nCupChampion == gFormulaParaSet.ChampionTeam.ChampionTeam ? 1 : 0;
}

bool CKVPlayer::IsChoice16Team(int team) const
{
    return CupHas(m_nCup16Team, team);
}

bool CKVPlayer::IsChoice8Team(int team) const
{
    return CupHas(m_nCup8Team, team);
}

bool CKVPlayer::IsChoice4Team(int team) const
{
    return CupHas(m_nCup4Team, team);
}

bool CKVPlayer::IsChoice2Team(int team) const
{
    return CupHas(m_nCup2Team, team);
}

bool CKVPlayer::IsChampion(int team) const
{
    return m_nCupChampion == team;
}
