#pragma once
// Opening and closing the packed-file store.
//
// The store is a local folder. Its root is the value of the key "Root" in the section "Ostra"
// of the ini settings file (default "OstraStore"), a Windows- or Linux-form path; a relative
// root lies under the working folder. A missing settings file or key gives the default.
//
// NFile_Init (settings path) -> int: 0 when the store is open (its root folder is created when
//   missing), NFILE_E_IO when the root cannot be created. Calling it again re-reads the root.
// NFile_Close () -> int: closes the store (files already open stay usable); returns 0.

int NFile_Init(const char* settingsPath);
int NFile_Close();
