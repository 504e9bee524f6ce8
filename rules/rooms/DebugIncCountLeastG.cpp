// least form until its rules land
int g_nDebugIncCount = 204800;
