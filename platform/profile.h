#pragma once
// The seam over the four private-profile functions (ANSI variants). Texts are char* in the ANSI code page;
// nullptr is an absent argument. The production object uses SystemProfileApi(); tests may pass a fake that
// counts calls or returns what the system cannot produce on demand.
#include <cstdint>

namespace platform {

class ProfileApi {
public:
    virtual ~ProfileApi() = default;
    // GetPrivateProfileStringA: a value (key given) or the key list (key nullptr) or the section-name list
    // (section nullptr). Returns the count of bytes copied without the terminating NUL.
    virtual uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                               uint32_t size, const char* file) = 0;
    // GetPrivateProfileSectionA: the section's lines as name=value, each NUL-terminated.
    virtual uint32_t GetSection(const char* section, char* buffer, uint32_t size, const char* file) = 0;
    // GetPrivateProfileSectionNamesA: the section names, each NUL-terminated.
    virtual uint32_t GetSectionNames(char* buffer, uint32_t size, const char* file) = 0;
    // WritePrivateProfileStringA: writes, deletes an entry (value nullptr), deletes a section (key and value
    // nullptr) or flushes the file's cache (all three nullptr). True when the call returned non-zero.
    virtual bool WriteString(const char* section, const char* key, const char* value, const char* file) = 0;
};

// The real functions. One shared, stateless instance.
ProfileApi& SystemProfileApi();

}  // namespace platform
