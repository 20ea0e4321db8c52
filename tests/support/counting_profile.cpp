#include "tests/support/counting_profile.h"

namespace test_support {

uint32_t CountingProfileApi::GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                       uint32_t size, const char* file) {
    Note(buffer, size);
    return real_.GetString(section, key, defaultValue, buffer, size, file);
}

uint32_t CountingProfileApi::GetSection(const char* section, char* buffer, uint32_t size, const char* file) {
    Note(buffer, size);
    return real_.GetSection(section, buffer, size, file);
}

uint32_t CountingProfileApi::GetSectionNames(char* buffer, uint32_t size, const char* file) {
    Note(buffer, size);
    return real_.GetSectionNames(buffer, size, file);
}

bool CountingProfileApi::WriteString(const char* section, const char* key, const char* value, const char* file) {
    return real_.WriteString(section, key, value, file);
}

void CountingProfileApi::Note(const char* buffer, uint32_t size) {
    if (beforeRead) beforeRead();
    sizes.push_back(size);
    if (!checkCleared_) return;
    for (uint32_t i = 0; i < size; ++i) allCleared = allCleared && buffer[i] == '\0';
}

}  // namespace test_support
