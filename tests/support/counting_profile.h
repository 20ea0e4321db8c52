#pragma once
// The real profile functions, with each read call noted: its buffer size and whether the buffer handed over
// was cleared. For tests and benchmarks that must say how many calls a reader made, and with what buffers, or
// what stood around each call (beforeRead runs first; what it throws, the call throws).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/profile.h"

namespace test_support {

class CountingProfileApi : public platform::ProfileApi {
public:
    // checkCleared false: only count (a benchmark does not pay for reading every buffer).
    explicit CountingProfileApi(bool checkCleared = true) : checkCleared_(checkCleared) {}

    uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer, uint32_t size,
                       const char* file) override;
    uint32_t GetSection(const char* section, char* buffer, uint32_t size, const char* file) override;
    uint32_t GetSectionNames(char* buffer, uint32_t size, const char* file) override;
    bool WriteString(const char* section, const char* key, const char* value, const char* file) override;

    std::vector<uint32_t> sizes;  // one a read call, in order
    bool allCleared = true;
    std::function<void()> beforeRead;

private:
    void Note(const char* buffer, uint32_t size);
    bool checkCleared_;
    platform::ProfileApi& real_ = platform::SystemProfileApi();
};

}  // namespace test_support
