// The entry point of the link checks (cmake/windows.cmake): a module's whole library must link on its own.
int main() { return 0; }
