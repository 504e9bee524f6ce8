#pragma once
// Crash reporting: the report folder "bugdump" of the current directory, emptied at every
// start, and the upload settings of the reports.
//
// Here yet: the folder emptying, the settings record and the folder made at installation; the
// reporter itself and the upload join with the program's periphery.

#include <cstdint>

struct SCrashUploadCfg
{
    char szAccount[64];
    char szPassword[64];
    char szServer[64];
    uint16_t wPort;
    uint8_t bUpload;
};

extern SCrashUploadCfg g_CrashUploadCfg;

// Deletes every file of the folder and of its sub-folders; the folders stay. -1 without a
// path, -3 when the folder cannot be read, 1 otherwise.
int EmptyFolderFiles(const char* folder);

// Fills the upload settings (account, password, server, port 21, upload on).
void SetCrashUploadSettings();

// Installs the reporter once: makes the current directory's "bugdump" folder when missing.
void InstallCrashReporter();
