#include "base/time/ProfileManager.h"

#include "base/time/ProfileClock.h"
#include "base/time/TextModeWrite.h"
#include "brelix/BXFile.h"
#include "win32/file.h"

CProfileNode CProfileManager::m_nodeRoot(u"Root", nullptr);
CProfileNode* CProfileManager::m_pCurrentNode = &CProfileManager::m_nodeRoot;
DWORD CProfileManager::m_dwFrameCounter = 0;
int64_t CProfileManager::m_nResetTime = 0;

void CProfileManager::StartProfile(const char16_t* name)
{
    if (name != m_pCurrentNode->GetName()) m_pCurrentNode = m_pCurrentNode->GetSubNode(name);
    m_pCurrentNode->Call();
}

void CProfileManager::StopProfile()
{
    // The root has no parent: an unbalanced stop never leaves the profiler without a node.
    if (m_pCurrentNode->Return() && m_pCurrentNode->GetParent()) m_pCurrentNode = m_pCurrentNode->GetParent();
}

void CProfileManager::Reset()
{
    m_nodeRoot.Reset();
    m_dwFrameCounter = 0;
    m_nResetTime = profile_clock::Now();
}

float CProfileManager::GetTimeSinceReset()
{
    return profile_clock::Seconds(m_nResetTime, profile_clock::Now());
}

void CProfileManager::StatInfo(DWORD flags)
{
    m_nodeRoot.m_fTotalTime = GetTimeSinceReset();
    m_nodeRoot.StatInfo(flags);
}

int CProfileManager::SaveData(const char16_t*)
{
    const char* path = "c:\\MirvaneProfile.txt";
    // A drive's root always exists on the original platform; here it is a folder to make.
    CreateDirectoryA("c:\\", nullptr);
    CBXFile file;
    if (FAILED(file.Open(path, CBXFile::modeWrite))) return 0;
    WriteTextMode(file, "索引号\t名称\t时间比\t总时间(秒)\t总调用次数\t峰值(秒)\n");
    m_nodeRoot.SaveData(&file);
    file.Close();
    return 1;
}
