#pragma once
// CNUITaskCue: the task cue under the player state (layout "TaskCueDlg"): one short hint of
// a running task at a time, paged through up to 20 entries; ordinary tasks whose description
// carries a cue section come first, then the task list's records of status 1. A cue can
// flash red to draw attention.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUITaskCue : public TDlgSingleton<CNUITaskCue, CUIWndDialog, EDlgInstance::Latest>, public ctrlScrollBarEvent
{
public:
    static constexpr int kMaxEntries = 20;
    static constexpr DWORD kFlashInterval = 590000;
    static constexpr DWORD kFlashLength = 1000;
    static constexpr DWORD kTextBackColor = 0x99000000;

    CNUITaskCue() = default;
    CNUITaskCue(const CNUITaskCue&) = delete;
    CNUITaskCue& operator=(const CNUITaskCue&) = delete;

    int Create();
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // Buttons 3 (previous) and 4 (next) page through the entries.
    void OnChildClick(int id);
    void ShowWindow(int show) override;
    void ClealLogicData() override;
    void ChanageScrollBar() override { RedrawCue(); }

    // Notice 13565: a sort task's result as a ball with the task link (task id, 2, 6).
    void ShowTaskMsg(int id, int kind, int code, int p3, const void* data);
    // Rebuilds the entries from the player's tasks and the task list's records.
    void RefreshCue(int, int);
    // Follows (task id, group): a new valid pair or an invalid one rebuilds, else redraws.
    void SetTrackedTask(int taskId, int group);
    void TrackTask(int taskId, int group) { SetTrackedTask(taskId, group); }
    void ForgetTrackedTask() { SetTrackedTask(-1, 0); }
    int GetTrackedID() const { return m_nTrackedID; }
    int GetTrackedGroup() const { return m_nTrackedGroup; }

    int GetEntryCount() const { return m_nEntries; }
    const STaskUnit& GetEntry(int i) const { return m_Entries[i]; }
    int GetShownIndex() const { return m_nShown; }
    const std::u16string& GetCueText() const { return m_strCue; }
    int IsShown() const { return m_bShown; }
    int IsFlashEnabled() const { return m_bFlash; }
    int IsFlashing() const { return m_bPhase; }
    DWORD GetAlpha() const { return m_dwAlpha; }

private:
    void RedrawCue();
    // The cue text of the shown entry (flash switches and the timed task follow it).
    std::u16string GetCueString(const STaskUnit& entry);
    std::u16string RecordCue(const STaskUnit& entry);
    void UpdateFlash();
    void ResetFlash();

    STaskUnit m_Entries[kMaxEntries];
    int m_nEntries = 0;
    int m_nTrackedID = -1;
    int m_nTrackedGroup = -1;
    int m_nShown = 0;
    std::u16string m_strCue;
    DWORD m_dwAlpha = 255;
    int m_bFlash = 0;
    int m_bPhase = 0;
    DWORD m_dwPhaseStart = 0;
    int m_nTimedID = -1;
    int m_nTimedValue = 0;
    int m_bCreated = 0;
    int m_bShown = 0;
};
