#pragma once
// CScrollMsgMng: texts that scroll from right to left through their own boxes, drawn after
// every window. A text is measured once when added, then moved by its speed each frame and
// clipped to its box through the device viewport; once it has passed the box's left edge it
// is dropped and its owner told. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/UIListNode.h"
#include "ui/core/UICoreTask.h"
#include "ui/render/UIGfxMng.h"
#include "win32/types.h"

class CUIWndBase;

struct SScrollMsgParam
{
    std::u16string text;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int charSpacing = 1;
    int font = 0;
    uint32_t textColor = 0xFFFFC000u;
    uint32_t effectColor = 0xFFFFFFFFu;
    int effect = 1;
    uint32_t backColor = 0xC0000000u;
    int background = 1;
    float speed = 1.0f;  // pixels per second to the left
    CUIWndBase* parent = nullptr;
};

struct SScrollMsgText
{
    SScrollMsgParam param;
    int textWidth = 0;
    int fontHeight = 0;
    int length = 0;
    float curX = 0.0f;
    float curY = 0.0f;
    uint32_t id = 0;
    std::unique_ptr<std::function<void()>> finish;
    // The text's inline pictures (offset from the text's position) and link areas, as the
    // one-line layout gave them.
    std::vector<UIGfxInstance> pictures;
    std::vector<SUIRectNode> links;
};

class CScrollMsgMng : public CUICoreTask
{
public:
    static constexpr DWORD kDrawFlags = 902, kEffectDrawFlags = 1926, kMeasureFlags = 904;

    CScrollMsgMng();
    ~CScrollMsgMng() override;
    CScrollMsgMng(const CScrollMsgMng&) = delete;
    CScrollMsgMng& operator=(const CScrollMsgMng&) = delete;

    // The text's id, or -1 when nothing was queued.
    uint32_t AddMessage(const SScrollMsgParam& param);
    void DelMessage(uint32_t id);
    // Called once when the text with that id leaves or is removed; 0 when no such text.
    int SetFinishCallback(uint32_t id, std::function<void()> callback);
    template <class T>
    int SetFinishCallback(uint32_t id, T* owner, void (T::*member)())
    {
        return SetFinishCallback(id, [owner, member] { (owner->*member)(); });
    }

    void task_after_render_window() override;

    size_t GetCount() const { return m_Texts.size(); }
    // The queued text with that id; null when none.
    const SScrollMsgText* Find(uint32_t id) const;
    // Sets the next id (the counter's exhaustion is tested with it).
    void SetNextId(uint32_t id) { m_dwNextId = id; }

private:
    void RemoveAt(size_t index);

    std::vector<std::unique_ptr<SScrollMsgText>> m_Texts;
    std::vector<uint32_t> m_FreeIds;
    uint32_t m_dwNextId = 0;
};
