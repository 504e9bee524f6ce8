#pragma once
// Formatted texts to one client through the command central.

// Formats up to 4096 characters and hands them to the command central's SendTextToClient
// with their length and the network ID; nothing without a central or a format.
void WriteEx(int netID, const char* format, ...) __attribute__((format(printf, 2, 3)));
