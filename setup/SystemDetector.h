#pragma once
// The system analysis (dialog 129): it inspects the machine, lists each fact beside the
// game's requirement with a verdict, writes the same facts to "..\log\Environment.log", and
// recommends settings for the machine.

#include <cstdint>
#include <string>
#include <vector>

#include "setup/ListCtrlEx.h"
#include "win32dlg/Dialog.h"

class ISystemProbe;

// The recommended settings; -1 (footprints false) until an analysis fills them.
struct SDetectorResult
{
    int nParticle = -1;
    int nCharTexture = -1;
    int nSceneTexture = -1;
    int nShadow = -1;
    bool bFootprint = false;
    int nViewRangeLevel = -1;     // 0, 1, 2
    int nOtherPlayersLevel = -1;  // 0, 1, 2
    int nResolutionCap = -1;      // 1: 800*600, 2: 1024*768, else none
};

// The facts the recommendation is made from.
struct SAnalyseFacts
{
    uint64_t videoMemory;     // bytes; 0 when unknown
    uint64_t physicalMemory;  // bytes
    uint64_t cpuMHz;
};

// The recommendation the tables give those facts.
SDetectorResult RecommendFor(const SAnalyseFacts& facts);

class CSystemDetector : public CDialog
{
public:
    // A null probe asks the machine.
    explicit CSystemDetector(CWnd* parent = nullptr, ISystemProbe* probe = nullptr);

    // Detects, fills the list and writes the report (when the log folder can be made).
    BOOL OnInitDialog() override;
    // The recommend button: Analyse under the wait cursor, then OK.
    void OnRecommend();
    // Fills the recommendation from the video memory, the main memory and the clock.
    void Analyse();

    // The video memory in bytes from DirectDraw, or -1 (with the message boxes of a missing
    // entry point or an unreadable size).
    int64_t GetVideoMemory();
    // The clock the processor's description names; -1 when none.
    int64_t GetCPUClockFromDxDiag();

    const SDetectorResult& Result() const { return m_result; }
    // The row records handed to the list.
    const std::vector<SListRowColor>& Rows() const { return m_rows; }
    // The clock found in the description by OnInitDialog; 0 when none.
    uint64_t DxDiagClock() const { return m_dxDiagMHz; }

    // The verdicts, in row order: system, processor, clock, memory, graphics card, video
    // memory, DirectX, sound card.
    int m_bOSValid = 0;
    int m_bCPUValid = 0;  // the processor (always 1 once detected)
    int m_bClockValid = 0;
    int m_bMemoryValid = 0;
    int m_bGraphicValid = 0;
    int m_bVideoMemoryValid = 0;
    int m_bDirectXValid = 0;
    int m_bSoundValid = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    const DialogCommandTable& GetCommandTable() const override;

private:
    std::string Text(const char* section, const char* key, const char* def = nullptr) const;
    // One piece of the report, cut to 259 characters.
    void Report(const std::string& piece);
    // A report line: the label, the value and the line end, each a piece.
    void ReportLine(const char* label, const std::string& value);
    // The lines below the list: each value its column cuts, whole, one a line.
    void ShowCutValues();
    int AddRow(int row, const std::string& name, const std::string& value, int valid);

    ISystemProbe& m_probe;
    CListCtrlEx m_list;
    std::vector<SListRowColor> m_rows;
    SDetectorResult m_result;
    uint64_t m_dxDiagMHz = 0;
    HANDLE m_report = nullptr;  // while OnInitDialog writes it
};
