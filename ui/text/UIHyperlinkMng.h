#pragma once
// CUIHyperlinkMng: the hyperlinks of the interface's texts. A link is a numbered slot (id =
// slot + 1, 1 to 1028; 0 is no link); the text carries only its id inside a link code
// "&<nnnn" text "&>". Main thread only.

#include <cstdint>

#include "ui/text/UIEditString.h"

inline constexpr int kUIHyperlinkCount = 1028;
inline constexpr int kUIHyperlinkCopyMax = 64;
inline constexpr int kUIHyperLinkDataSize = 522;

// Plus data of a type-0 link.
struct UIHyperLinkData
{
    uint32_t dwWindow;
    uint32_t dwTextID;
};

struct UIHyperlinkDesc
{
    UIHyperlinkDesc() = default;
    UIHyperlinkDesc(const UIHyperlinkDesc& other) = default;
    UIHyperlinkDesc& operator=(const UIHyperlinkDesc& other) = default;

    // Bytes of plus data a type holds; the plus data's own for types of any length.
    int GetMemSizeByType(int type) const;
    // A known type whose plus data has its size.
    int IsValid() const;
    // Copies the type's size of data (types 0-8). For the types of any length data is a
    // terminated UTF-16 text of which at most 261 characters are taken.
    void SetPlusData(const void* data, int type);
    void SetPlusData(const CUIEditString& str, int type);
    void SetIPStr(const CUIEditString& str) { SetPlusData(str, 4); }
    void SetEmailStr(const CUIEditString& str) { SetPlusData(str, 5); }
    const CUIEditString& GetIPStr() const { return strPlusData; }
    // Null when empty or not of the type's size.
    const void* GetPlusData() const;
    void ClearUp();
    int Left() const { return rcLink[0]; }
    int Top() const { return rcLink[1]; }
    int Right() const { return rcLink[2]; }
    int IsMouseOn(int x, int y) const { return rcLink[0] <= x && x < rcLink[2] && rcLink[1] <= y && y < rcLink[3]; }

    int bUsed = 0;
    uint32_t dwData = 0xFFFFFFFFu;
    int nType = 0;
    uint32_t dwLinkColor = 0;
    CUIEditString strPlusData;
    int rcLink[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

class CHyperlinkRenderAttrib;

class CUIHyperlinkMng
{
public:
    CUIHyperlinkMng();
    ~CUIHyperlinkMng();
    CUIHyperlinkMng(const CUIHyperlinkMng& other);
    CUIHyperlinkMng& operator=(const CUIHyperlinkMng& other);

    static CUIHyperlinkMng* GetUIHyperlinkMng() { return s_pHyperlinkMng; }

    // A new link id, 0 when every slot is in use (logged).
    uint32_t CreateHyperlink();
    // Frees the link and sets id to 0.
    void DelHyperlink(uint32_t& id);
    // "&<" + four digits of id + text + "&>", in a string the next call overwrites.
    const CUIEditString& FormatHyperlink(uint32_t id, const char16_t* text);
    static void AddFormatHyperlink(CUIEditString& str, uint32_t id, const char16_t* text);
    // The next link code from pos: id and its text; pos left at the text. 1 for a non-zero id.
    static int ScanfNextHyperlink(const CUIEditString& str, int& pos, uint32_t& id, CUIEditString& linkText);
    // Gives every link code of str a copy of its link ("0000" when none can be made).
    void ScanfAndCopyHyperlink(CUIEditString& str);
    void ScanfAndCopyHyperlink(CUIEditString& str, uint32_t* ids, int& count, int maxCount);
    // Deletes the link of every link code of str.
    void ScanfAndDelHyperlink(const CUIEditString& str);
    // The clipboard of rich text: copies the links of str (at most 64).
    void SetCopyString(const CUIEditString& str);
    const CUIEditString& GetCopyString() const { return m_strCopy; }
    int GetUsedNumb() const { return m_nUsedNumb; }

    // Slot access by link id.
    int IsValid(uint32_t id) const;
    UIHyperlinkDesc* GetHyperlinkDesc(uint32_t id);
    void SetHyperlinkDesc(uint32_t id, const UIHyperlinkDesc& desc);
    void SafeGetHyperlinkDesc(uint32_t id, UIHyperlinkDesc& desc) const;
    void SetHyperlinkType(uint32_t id, int type);
    int GetHyperlinkType(uint32_t id) const;
    void SetHyperlinkData(uint32_t id, uint32_t data);
    uint32_t GetHyperlinkData(uint32_t id) const;
    const void* GetLinkData(uint32_t id) const;
    const void* GetSafeLinkData(uint32_t id) const;
    void SetHyperlinkTxtID(uint32_t id, uint32_t txt);
    uint32_t GetHyperlinkTxtID(uint32_t id) const;
    void SetHyperlinkWindow(uint32_t id, uint32_t wnd);
    uint32_t GetHyperlinkWindow(uint32_t id) const;

    // The colour of a used link of the current manager, 0 when none is set (the text device's
    // link-colour callback of the controls that draw links).
    static uint32_t GetCurrentLinkColor(uint32_t id);
    // A control's answer to the font renderer: the link's colour with the underline kept; 0
    // when the link has no colour.
    static int FillLinkRenderAttrib(uint32_t id, CHyperlinkRenderAttrib& attrib);

    // Where a link code starts at pos: its end ("&>") in end; 0 when none starts there.
    static int IsLinkCodeAt(const char16_t* text, int length, int pos, int& end);

    static CUIHyperlinkMng* s_pHyperlinkMng;

private:
    // Copies the link of one code (at pos, its digits at pos + 2); the new id or 0.
    uint32_t CopyLinkOfCode(CUIEditString& str, int pos);
    static void WriteDigits(CUIEditString& str, int pos, uint32_t id);
    const UIHyperlinkDesc* UsedSlot(uint32_t id) const;

    UIHyperlinkDesc m_Links[kUIHyperlinkCount];
    int m_nUsedNumb = 0;
    int m_nNextIndex = 0;
    int m_nCopyNumb = 0;
    uint32_t m_dwCopyLinks[kUIHyperlinkCopyMax] = {};
    CUIEditString m_strFormat;
    CUIEditString m_strCopy;
    uint8_t m_DefLinkData[kUIHyperLinkDataSize + 2] = {};
};
