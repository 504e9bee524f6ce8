#include "client/hud/NUIPushpinEdit.h"

#include <cstdio>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/NUIRadar.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/SectionLib.h"

namespace
{
constexpr WORD kPushpinEditMsg = 4532;

void PushpinBall(uint32_t text)
{
    ShowMsgBall(Quillet_GetStringW(text), 0, 0xFFFFFFFFu, nullptr, -1);
}

bool SamePushpin(const SPushpinRecord& a, const SPushpinRecord& b)
{
    return a.byIcon == b.byIcon && std::memcmp(a.szName, b.szName, sizeof(a.szName)) == 0;
}
}  // namespace

void CNUIPushpinEdit::PlaceAtCursor(int mouseX, int mouseY, int width, int height, int screenW, int screenH, int& x,
                                    int& y)
{
    x = mouseX - width / 2;
    y = mouseY - height / 2;
    if (x >= screenW - width) x = screenW - width;
    if (y >= screenH - height) y = screenH - height;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
}

void CNUIPushpinEdit::OpenFor(const SPushpinRecord& record, int isNew)
{
    if (m_bPending) return;
    if (!m_bBuilt) InitDialog();
    m_Marker = record;
    m_bNew = isNew ? 1 : 0;
    if (!m_bNew)
    {
        m_SavedCopy = record;
        m_nSelectedIcon = record.byIcon;
    }
    m_strEdit = std::u16string(record.szName).substr(0, kMaxNameChars);
    float x = -1.0f, z = -1.0f;
    DWORD scene = 0xFFFFFFFFu;
    if (g_pSectionLib)
        g_pSectionLib->GetScenePosFromSection(record.dwSection, static_cast<float>(record.wX),
                                              static_cast<float>(record.wY), x, z, scene);
    m_strPlace.clear();
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(scene) : nullptr;
    if (attrib)
        if (const char16_t* name = Quillet_GetStringW(attrib->m_dwNameTextID)) m_strPlace = name;
    char coords[40];
    std::snprintf(coords, sizeof(coords), "(%d, %d)", TruncToInt32(x), TruncToInt32(z));
    for (const char* c = coords; *c; ++c) m_strPlace.push_back(static_cast<char16_t>(*c));
    m_bEditFocus = 1;
    ShowWindow(1);
}

void CNUIPushpinEdit::Confirm()
{
    std::memset(m_Marker.szName, 0, sizeof(m_Marker.szName));
    for (size_t i = 0; i < m_strEdit.size() && i + 1 < SPushpinRecord::kNameUnits; ++i)
        m_Marker.szName[i] = m_strEdit[i];
    m_Marker.byIcon = static_cast<uint8_t>(m_nSelectedIcon);
    if (!m_bNew && SamePushpin(m_Marker, m_SavedCopy))
    {
        ShowWindow(0);
        m_bPending = 0;
        return;
    }
    const std::vector<uint8_t> wire = EncodePushpin(m_Marker);
    SYS_Message(kPushpinEditMsg, m_bNew ? 0 : 1, 0xFFFF, 0xFFFF, wire.data(), static_cast<WORD>(wire.size()));
    m_bPending = 1;
    ShowWindow(0);
}

void CNUIPushpinEdit::Delete()
{
    SYS_Message(kPushpinEditMsg, 2, static_cast<WORD>(m_Marker.dwID), 0xFFFF, nullptr, 0);
    m_bPending = 1;
    ShowWindow(0);
}

void CNUIPushpinEdit::Click(int id)
{
    if (id == 9)
        Confirm();
    else if (id == 10 && !m_bNew)
        Delete();
    if (id >= 14 && id <= 21) m_nSelectedIcon = id - 14;
}

void CNUIPushpinEdit::KeyDown(int key)
{
    switch (key)
    {
        case 13:
            if (!m_bEditFocus) Confirm();
            break;
        case 27:
            ShowWindow(0);
            break;
        case 37:
            if (!m_bEditFocus && m_nSelectedIcon > 0) --m_nSelectedIcon;
            break;
        case 39:
            if (!m_bEditFocus && m_nSelectedIcon < 7) ++m_nSelectedIcon;
            break;
        default:
            break;
    }
}

void CNUIPushpinEdit::OnPushpinNotice(int operation, int result, int id)
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    std::vector<SPushpinRecord>* view = radar ? &radar->GetMapView().pushpins : nullptr;
    CNUIPushpinList* list = CNUIPushpinList::GetInstance();
    const bool listLoaded = list && !list->NeedsLoading();
    if (result == 0)
    {
        if (operation == 0)
        {
            m_Marker.dwID = static_cast<uint32_t>(id);
            if (view && static_cast<int32_t>(m_Marker.dwSection) == radar->GetMapView().sectionId)
                view->push_back(m_Marker);
            if (listLoaded) list->AddPushpin(m_Marker, list->IsShown());
        }
        else if (operation == 1)
        {
            if (view)
                for (SPushpinRecord& p : *view)
                    if (p.dwID == m_Marker.dwID)
                    {
                        p.byIcon = m_Marker.byIcon;
                        std::memcpy(p.szName, m_Marker.szName, sizeof(p.szName));
                        break;
                    }
            if (listLoaded) list->UpdatePushpin(m_Marker);
        }
        else if (operation == 2)
        {
            if (view)
                for (auto it = view->begin(); it != view->end(); ++it)
                    if (it->dwID == m_Marker.dwID)
                    {
                        view->erase(it);
                        break;
                    }
            if (listLoaded) list->RemovePushpin(m_Marker.dwID);
        }
    }
    else if (result == 1)
        PushpinBall(35473);
    else if (result == 2)
        PushpinBall(35472);
    else if (result == 3)
    {
        if (operation == 1) PushpinBall(35471);
        if (operation == 2) PushpinBall(35470);
    }
    else if (result == 4)
        PushpinBall(35469);
    m_bPending = 0;
}
