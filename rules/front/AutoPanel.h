#pragma once
// CAutoPanel: a handle on one item panel of a person, the panel's child list of item object
// IDs; an empty handle (null list) when the person has no such panel.

class CKVChildren;

class CAutoPanel
{
public:
    CAutoPanel() = default;
    explicit CAutoPanel(CKVChildren* panel) : m_pPanel(panel) {}

    CKVChildren* operator->() const { return m_pPanel; }
    operator CKVChildren*() const { return m_pPanel; }

private:
    CKVChildren* m_pPanel = nullptr;
};
