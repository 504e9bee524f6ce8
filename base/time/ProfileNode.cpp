#include "base/time/ProfileNode.h"

#include "base/time/ProfileClock.h"
#include "base/time/TextModeWrite.h"
#include "brelix/IVirtualFile.h"
#include "quillet/Convert.h"

namespace
{
// One row of a report table.
void WriteRow(IVirtualFile& file, int index, const CProfileNode& node)
{
    char name[520] = {};
    Quillet_WcsToMbcs(node.GetName(), name);
    WriteTextMode(file, "%d\t%s\t%.3f\t%.2f\t%d\t%.2f\n", index, name, static_cast<double>(node.GetPercentInParent()),
                  static_cast<double>(node.GetTotalTime()), node.GetTotalCalls(),
                  static_cast<double>(node.GetPeakValue()));
}
}  // namespace

CProfileNode::CProfileNode(const char16_t* name, CProfileNode* parent) : m_pName(name), m_pParent(parent) {}

CProfileNode::~CProfileNode()
{
    CProfileNode* child = m_pChild;
    while (child)
    {
        CProfileNode* next = child->m_pSibling;
        delete child;
        child = next;
    }
}

CProfileNode* CProfileNode::GetSubNode(const char16_t* name)
{
    for (CProfileNode* child = m_pChild; child; child = child->m_pSibling)
        if (child->m_pName == name) return child;
    auto* node = new CProfileNode(name, this);
    node->m_pSibling = m_pChild;
    m_pChild = node;
    return node;
}

CProfileNode* CProfileNode::GetSubNode(int index)
{
    if (index < 0) return nullptr;
    CProfileNode* child = m_pChild;
    for (; child && index > 0; --index) child = child->m_pSibling;
    return child;
}

void CProfileNode::Call()
{
    ++m_nTotalCalls;
    if (m_nRecursionCounter++ == 0) m_nStartTime = profile_clock::Now();
}

int CProfileNode::Return()
{
    // A return without an open call leaves the node as it is.
    if (m_nRecursionCounter == 0) return 1;
    if (--m_nRecursionCounter == 0 && m_nTotalCalls != 0)
    {
        const float elapsed = profile_clock::Seconds(m_nStartTime, profile_clock::Now());
        if (elapsed > m_fPeakValue) m_fPeakValue = elapsed;
        m_fTotalTime += elapsed;
    }
    return m_nRecursionCounter == 0 ? 1 : 0;
}

void CProfileNode::ClearStatistics()
{
    m_nTotalCalls = 0;
    m_fTotalTime = 0.0f;
    m_fPeakValue = 0.0f;
}

void CProfileNode::Reset()
{
    for (CProfileNode* node = this; node; node = node->m_pSibling)
    {
        node->ClearStatistics();
        if (node->m_pChild) node->m_pChild->Reset();
    }
}

void CProfileNode::StatInfo(DWORD flags)
{
    for (CProfileNode* child = m_pChild; child; child = child->m_pSibling)
    {
        if (flags & 1) child->m_fPercentInParent = m_fTotalTime != 0.0f ? child->m_fTotalTime / m_fTotalTime : 0.0f;
        child->StatInfo(flags);
    }
}

int CProfileNode::SaveData(IVirtualFile* file)
{
    if (!file || !m_pChild) return 1;
    WriteRow(*file, -1, *this);
    WriteTextMode(*file, "-------------------------------------------------------------------------\n");
    int index = 0;
    for (CProfileNode* child = m_pChild; child; child = child->m_pSibling) WriteRow(*file, index++, *child);
    WriteTextMode(*file, "\n");
    for (CProfileNode* child = m_pChild; child; child = child->m_pSibling) child->SaveData(file);
    return 1;
}
