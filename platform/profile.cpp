#include "platform/profile.h"

#include <windows.h>

namespace platform {

namespace {

class SystemProfile final : public ProfileApi {
public:
    uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer, uint32_t size,
                       const char* file) override {
        return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
    }
    uint32_t GetSection(const char* section, char* buffer, uint32_t size, const char* file) override {
        return GetPrivateProfileSectionA(section, buffer, size, file);
    }
    uint32_t GetSectionNames(char* buffer, uint32_t size, const char* file) override {
        return GetPrivateProfileSectionNamesA(buffer, size, file);
    }
    bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
        return WritePrivateProfileStringA(section, key, value, file) != FALSE;
    }
};

}  // namespace

ProfileApi& SystemProfileApi() {
    static SystemProfile api;
    return api;
}

}  // namespace platform
