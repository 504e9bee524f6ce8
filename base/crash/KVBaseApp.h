#pragma once
// CKVBaseApp: the base library's module object, the application object an extension library
// provides. One instance exists per loaded library; nothing on Linux runs it.

#include "win32/crash.h"

class CKVBaseApp : public CWinApp
{
public:
    CKVBaseApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        return TRUE;
    }
};
