#pragma once
// Crash reporting: the report folder "bugdump" of the current directory, emptied at every
// start; the reporter; the message and the upload of the reports in the process the
// reporter starts after a crash.
//
// The upload settings come from "CrashUpload.ini" beside the program file (section
// "CrashUpload": Account, Password, Server, Port, Upload); the build puts the upload
// account's file there (client/app/CrashUpload.ini), without a server. Nothing is uploaded
// without a server, and the settings are never logged.

#include <cstdint>

#include "win32/types.h"

struct SCrashUploadCfg
{
    char szAccount[64];
    char szPassword[64];
    char szServer[64];
    uint16_t wPort;
    uint8_t bUpload;
};

extern SCrashUploadCfg g_CrashUploadCfg;

// The most entries of the report folder one upload looks at.
constexpr int kMaxCrashUploadEntries = 100;

// Deletes every file of the folder and of its sub-folders; the folders stay, links are
// removed and never followed, nor is a folder path that is itself a link. -1 without a path,
// -3 when the folder cannot be read or is a link, 1 otherwise.
int EmptyFolderFiles(const char* folder);

// The upload settings file beside the program file.
void CrashUploadSettingsPath(char* out, size_t size);
// Reads the upload settings (no account, password or server, port 21, upload on when the
// file says nothing).
void SetCrashUploadSettings();

// Installs the reporter once and makes the current directory's "bugdump" folder.
void InstallCrashReporter();
// The reporter's post-error work: the message, then the upload.
void OnCrashReported(INT_PTR param);
// "b_c_d" of the program file's version resource, "0_0_0" without one.
void CrashVersionFolder(char* out, size_t size);
// Uploads at most the first 100 entries of ".\bugdump" into the version folder; every
// failure is silent.
void UploadCrashDumps(const SCrashUploadCfg& cfg);
// In the process started after a crash (the command line holds the reporter's switch): the
// post-error work, then 1; 0 otherwise.
int RunCrashReportProcess(const char* commandLine);
