#pragma once
// Formatted texts: to one client through the command central, or onto the host message
// queue as a message item of kind 0 (no room name, no target).

#include <cstdarg>

// Formats up to 4096 characters and hands them to the command central's SendTextToClient
// with their length and the network ID; nothing without a central or a format.
void WriteEx(int netID, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Format up to 4096 characters and queue them (KV_PushMessage); 0, 1 and the queue's
// answer respectively. Nothing is queued for a null format.
int CMD_ReplyPrintf(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
int WriteMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PushMsgPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
