#include "tests/support/registry.h"

#include "tests/support/processes.h"

namespace test_support {

bool Reg(const std::wstring& arguments) { return RunAndWait(L"reg.exe " + arguments) == 0; }

}  // namespace test_support
