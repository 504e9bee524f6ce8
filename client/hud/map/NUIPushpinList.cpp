#include "client/hud/map/NUIPushpinList.h"

#include <cstdio>
#include <cstring>

#include "base/records/PushpinRecords.h"
#include "base/scene/SceneLib.h"
#include "client/hud/map/NUIPushpinEdit.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/SectionLib.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"

namespace
{
constexpr WORD kPushpinMsg = 4532;
constexpr uint32_t kPushpinMaxNameLen = SPushpinRecord::kNameUnits;

void PutPushpinU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t GetPushpinU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::u16string PushpinAscii(const char* text)
{
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
    return out;
}
}  // namespace

std::vector<uint8_t> EncodePushpin(const SPushpinRecord& record)
{
    uint32_t nameLen = 0;
    while (nameLen + 1 < kPushpinMaxNameLen && record.szName[nameLen]) ++nameLen;
    ++nameLen;  // the terminator
    const uint32_t word = (static_cast<uint32_t>(record.byIcon) & 0x1Fu) | ((record.dwID & 0x7Fu) << 5) |
                          ((nameLen & 0x1FFu) << 12) | ((record.dwSection & 0x3FFu) << 21);
    std::vector<uint8_t> out;
    out.reserve(SPushpinData::GetLogicSize(nameLen));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
    PutPushpinU16(out, record.wX);
    PutPushpinU16(out, record.wY);
    for (uint32_t i = 0; i + 1 < nameLen; ++i) PutPushpinU16(out, static_cast<uint16_t>(record.szName[i]));
    PutPushpinU16(out, 0);  // terminator
    PutPushpinU16(out, 0);  // spare
    return out;
}

uint32_t DecodePushpinPack(const void* body, uint32_t size, std::vector<SPushpinRecord>& out)
{
    if (!body || size < 4) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(body);
    uint32_t count = 0;
    std::memcpy(&count, p, 4);  // little-endian host
    uint32_t at = 4;
    uint32_t read = 0;
    for (; read < count; ++read)
    {
        if (size - at < 10) break;
        uint32_t word = 0;
        std::memcpy(&word, p + at, 4);
        const uint32_t nameLen = (word >> 12) & 0x1FFu;
        // A length of 0 or past the name field ends the answer; so does a record past the body.
        if (nameLen == 0 || nameLen > kPushpinMaxNameLen) break;
        const uint32_t length = SPushpinData::GetLogicSize(nameLen);
        if (size - at < length) break;
        SPushpinRecord record;
        record.byIcon = static_cast<uint8_t>(word & 0x1Fu);
        record.dwID = (word >> 5) & 0x7Fu;
        record.dwSection = (word >> 21) & 0x3FFu;
        record.wX = GetPushpinU16(p + at + 4);
        record.wY = GetPushpinU16(p + at + 6);
        for (uint32_t u = 0; u + 1 < kPushpinMaxNameLen && u < nameLen; ++u)
        {
            const char16_t c = static_cast<char16_t>(GetPushpinU16(p + at + 8 + 2 * u));
            if (c == 0) break;
            record.szName[u] = c;
        }
        out.push_back(record);
        at += length;
    }
    return read;
}

int CNUIPushpinList::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("PushpinList") || GetChildNumb() <= ID_LIST) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    GetLabel(ID_TITLE).SetCaption(Quillet_GetStringW(35468));
    GetLabel(ID_HEADING).SetCaption(Quillet_GetStringW(7274));
    GetButton(ID_CLOSE).SetCaption(Quillet_GetStringW(5052));
    SetChildWndBackColor(ID_LIST, 0x60000000u);
    m_bBuilt = 1;
    return 1;
}

void CNUIPushpinList::Open()
{
    InitDialog();
    if (!m_bNeedsLoading)
    {
        ShowWindow(1);
        return;
    }
    if (m_bOpenWhenLoaded) return;
    SYS_Message(kPushpinMsg, 3, 1023, 0xFFFF, nullptr, 0);
    m_bNeedsLoading = 0;
    m_bOpenWhenLoaded = 1;
}

void CNUIPushpinList::Refresh()
{
    if (!m_bBuilt) return;
    CUICtrlListBox& box = GetListBox(ID_LIST);
    box.Empty();
    int row = 0;
    for (const SPushpinRecord& m : m_Markers)
    {
        // The scene only names the row; the coordinates shown stay the stored section ones.
        float x = -1.0f, z = -1.0f;
        DWORD scene = 0xFFFFFFFFu;
        if (g_pSectionLib)
            g_pSectionLib->GetScenePosFromSection(m.dwSection, static_cast<float>(m.wX), static_cast<float>(m.wY), x, z,
                                                  scene);
        std::u16string name;
        const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(scene) : nullptr;
        if (attrib)
            if (const char16_t* text = Quillet_GetStringW(attrib->m_dwNameTextID)) name = text;
        // The row names the marker too: its number, its name, its scene and its place.
        char index[16];
        std::snprintf(index, sizeof(index), "%-4d", row);
        char coords[32];
        std::snprintf(coords, sizeof(coords), "(%d, %d)", m.wX, m.wY);
        const std::u16string text = PushpinAscii(index) + m.szName + u"  " + name + PushpinAscii(coords);
        const int at = box.AddString(text.c_str());
        box.SetItemTootips(at, m.szName);
        ++row;
    }
}

std::vector<std::u16string> CNUIPushpinList::GetRows()
{
    std::vector<std::u16string> rows;
    if (!m_bBuilt) return rows;
    const CUICtrlListBox& box = GetListBox(ID_LIST);
    for (int i = 0; i < box.GetCount(); ++i)
    {
        const char16_t* text = box.GetString(i);
        rows.push_back(text ? text : u"");
    }
    return rows;
}

void CNUIPushpinList::Clear()
{
    if (!m_bBuilt) return;
    GetListBox(ID_LIST).Empty();
    m_Markers.clear();
    m_Markers.shrink_to_fit();
    m_bNeedsLoading = 1;
}

void CNUIPushpinList::ShowWindow(int show)
{
    if (show)
    {
        Refresh();
        m_bOpenWhenLoaded = 0;
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show);
}

void CNUIPushpinList::AddPushpin(const SPushpinRecord& record, int refresh)
{
    m_Markers.push_back(record);
    if (refresh) Refresh();
}

void CNUIPushpinList::UpdatePushpin(const SPushpinRecord& record)
{
    for (SPushpinRecord& m : m_Markers)
        if (m.dwID == record.dwID)
        {
            m.byIcon = record.byIcon;
            std::memcpy(m.szName, record.szName, sizeof(m.szName));
            break;
        }
    Refresh();
}

void CNUIPushpinList::RemovePushpin(uint32_t id)
{
    for (auto it = m_Markers.begin(); it != m_Markers.end(); ++it)
        if (it->dwID == id)
        {
            m_Markers.erase(it);
            break;
        }
    Refresh();
}

void CNUIPushpinList::OnChildClick(int id)
{
    if (id == ID_CLOSE)
        ShowWindow(0);
    else if (id == ID_LIST && m_bBuilt)
    {
        const int row = GetListBox(ID_LIST).GetCurSel();
        if (row >= 0 && static_cast<size_t>(row) < m_Markers.size())
            if (CNUIPushpinEdit* edit = CNUIPushpinEdit::GetInstance()) edit->OpenFor(m_Markers[row], 0);
    }
}

void CNUIPushpinList::Click(DWORD button, LONG x, LONG y)
{
    OnChildClick(GetActiveChildWndIndex());
    CUIWndDialog::Click(button, x, y);
}

void CNUIPushpinList::KeyDown(DWORD key)
{
    if (key == 13 || key == 27) ShowWindow(0);
}
