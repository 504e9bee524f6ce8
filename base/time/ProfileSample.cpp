#include "base/time/ProfileSample.h"

#include "base/time/ProfileManager.h"

CProfileSample::CProfileSample(const char16_t* name)
{
    CProfileManager::StartProfile(name);
}
CProfileSample::~CProfileSample()
{
    CProfileManager::StopProfile();
}

CRootProfileSample::CRootProfileSample()
{
    CProfileManager::GetRootNode()->Call();
}
CRootProfileSample::~CRootProfileSample()
{
    CProfileManager::GetRootNode()->Return();
}
