#pragma once
// CNUIProposeReply: the proposals that reached the player ("ProposeReply"), each announced by
// a message ball; the shown one is accepted or refused with request 18140. ShowProposeAnswer
// tells the proposer the answer.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/notices/NoticeRecords.h"
#include "ui/core/UIWndDialog.h"

class CNUIProposeReply : public TDlgSingleton<CNUIProposeReply, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kClose = 0, kRefuse = 5, kAccept = 6, kRefuseDelete = 24;
    static constexpr int kBallType = 9, kBallKind = 22;

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void OnChildClick(int child);

    void AddProposal(const SProposeInfo& info);
    void AnnounceProposal(DWORD id);
    void ShowProposal(DWORD id);
    // Leaving the game: the stored proposals go and none is shown.
    void ClearData();

    const std::vector<SProposeInfo>& GetProposals() const { return m_Proposals; }
    DWORD GetShownID() const { return m_dwShownID; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    const SProposeInfo* Find(DWORD id) const;
    void SendAnswer(WORD action);

    std::vector<SProposeInfo> m_Proposals;
    DWORD m_dwShownID = 0xFFFFFFFFu;
};

// The answer to the player's proposal: 1 accepted (the spouse tab takes the record, engaged),
// 2 refused; a message ball either way, nothing for other answers.
void ShowProposeAnswer(const SProposeInfo& info, int answer);
