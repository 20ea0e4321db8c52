#pragma once
// Replaces one function that this test program imports from a DLL, for the hook's lifetime: every call the
// program's own code makes to it (the product code linked in included) goes to the replacement. For the rare
// moment a test must act between two system calls of the code under test, which no real event can time.
#include <windows.h>

namespace test_support {

class ImportHook {
public:
    ImportHook(const char* dll, const char* function, void* replacement);
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    ~ImportHook();

    bool Installed() const { return slot_ != nullptr; }
    // The function the import pointed to before.
    void* Original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}  // namespace test_support
