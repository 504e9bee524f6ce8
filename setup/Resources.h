#pragma once
// The settings program's resources: dialog templates, strings and their ids.

#include "win32/bitmap.h"
#include "win32/types.h"

inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_ABOUTBOX = 101;
inline constexpr UINT IDD_SETUP_DIALOG = 102;
inline constexpr UINT IDD_SYSTEM_DETECTOR = 129;
inline constexpr UINT IDR_MAINFRAME = 132;

// The system analysis's lines below its list: in full, each value the list's column cuts.
inline constexpr int IDC_DETECTOR_DETAIL = 1060;

// The About box's system-menu command.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;

// The application icon (resource 132): 32 x 32, made once and kept for the process.
HICON LoadSetupIcon();

// Adds the program's dialog templates and strings to the platform's resources (once).
void RegisterSetupResources();
