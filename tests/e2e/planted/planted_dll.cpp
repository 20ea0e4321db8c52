// A DLL that does nothing, planted beside a copy of the program where a search by its bare name would find it.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
