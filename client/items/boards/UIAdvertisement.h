#pragma once
// CUIAdvertisement: the one-line bar above the chat list in which advertisement texts scroll
// from right to left one after the other. Server rotation entries (kind 0) obey a level range
// and never expire; priority entries (kind 1) interrupt the rotation; inserted entries (kind 2)
// are shown at once; counted entries are removed when their count is used up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/core/UICoreTask.h"

struct SAdEntry
{
    std::unique_ptr<std::u16string> text;
    int wait = 0;     // seconds after the text has passed
    int counted = 0;  // 1: expires when `remaining` is used up
    int remaining = 0;
    int kind = 0;  // 0 rotation, 1 priority, 2 inserted; also the colour
    uint16_t minLevel = 0;
    uint16_t maxLevel = 0;
};

class CUIAdvertisement : public TDlgSingleton<CUIAdvertisement, CUICoreTask, EDlgInstance::Latest>
{
public:
    static constexpr uint32_t kBackColour = 0x41DC3000u;
    static constexpr float kSpeed = 30.0f;  // pixels per second

    enum EState
    {
        kIdle = 0,
        kRequested = 1,
        kScrolling = 2,
        kWaiting = 3,
    };

    ~CUIAdvertisement() override;
    CUIAdvertisement() = default;
    CUIAdvertisement(const CUIAdvertisement&) = delete;
    CUIAdvertisement& operator=(const CUIAdvertisement&) = delete;

    // The text colour of an entry kind.
    static uint32_t KindColour(int kind);

    // Joins the UI core's tasks, becomes active and asks for the list.
    void Start();
    // System message 4501 with the number of rotation entries received.
    void RequestList();
    // 1 when an entry was added (a present, non-empty text of kind 0, 1 or 2).
    int AddText(const char16_t* text, int wait, int minLevel, int maxLevel, int count, int kind);
    // A chat line carrying an advertisement: "/l<count> <text>", else the whole line three times.
    void AddAdText(const char16_t* text);
    void OnSubNotice0();
    void OnSubNotice4();
    void ClearList();
    void SelectEntry(int index, int reset);

    void uicore_task() override;
    // The scrolling and waiting of one frame of `dt` seconds.
    void Advance(float dt);

    int IsActive() const { return m_bActive; }
    int GetState() const { return m_nState; }
    int GetIndex() const { return m_nIndex; }
    int GetReceived() const { return m_nReceived; }
    int IsListComplete() const { return m_bListComplete; }
    float GetScroll() const { return m_fScroll; }
    int GetTextWidth() const { return m_nTextWidth; }
    int GetTextHeight() const { return m_nTextHeight; }
    const SAdEntry* GetCurrent() const { return m_pCurrent; }
    const std::vector<std::unique_ptr<SAdEntry>>& GetEntries() const { return m_entries; }
    const std::vector<std::unique_ptr<SAdEntry>>& GetPriorityEntries() const { return m_priorityEntries; }
    // The bar's rectangle this frame; false when neither the chat list nor a quick bar is shown.
    static bool BarRect(int textHeight, int& left, int& top, int& right, int& bottom);

private:
    void Measure();
    // False when the clip cannot be set.
    bool Draw(int left, int top, int right, int bottom);

    int m_bActive = 0;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    float m_fScroll = 0.0f;
    std::vector<std::unique_ptr<SAdEntry>> m_entries;
    std::vector<std::unique_ptr<SAdEntry>> m_priorityEntries;
    SAdEntry* m_pCurrent = nullptr;
    int m_bListComplete = 0;
    uint16_t m_nReceived = 0;
    int m_nIndex = -1;
    float m_fWait = 0.0f;
    int m_nState = kIdle;
};
