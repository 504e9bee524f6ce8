#pragma once
// The operator manager's receiver of the ranking database's prize notices.

#include "rules/database/SortMissionDBMng.h"

class CKVOperatorMng;

class CDoSendSortMissionPraiseMsg : public CSortMissionDBMng::CCallBackWhenEnterTopLevel
{
public:
    explicit CDoSendSortMissionPraiseMsg(CKVOperatorMng* mng) : m_pMng(mng) {}
    // Every notice of a kind other than 3 becomes the player's prize note.
    void OnEnterTopLevel(const SMissionPrizeInfoForReturn& info) override;

private:
    CKVOperatorMng* m_pMng;
};
