#pragma once
// Files and folders a test makes and removes, their bytes and times, and where this program and the build's
// programs are.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A fresh, empty folder under the prefix's temp folder, removed with its contents at the end.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& hint = L"t");
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::wstring& Path() const { return path_; }
    std::wstring Child(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// The product folder "\Tolvek\TolvekVørk" under each of the report's three known folders (Public Documents,
// roaming application data, Documents), made for the test's length under the first `count` of them; removes
// only the levels it made, with what was put in them.
class ProductFolders {
public:
    explicit ProductFolders(size_t count = 3);
    ProductFolders(const ProductFolders&) = delete;
    ProductFolders& operator=(const ProductFolders&) = delete;
    ~ProductFolders();
    // In the report's order; empty when the known folder did not resolve.
    const std::vector<std::wstring>& Paths() const { return paths_; }

private:
    std::vector<std::wstring> paths_;
    std::vector<std::wstring> made_;
};

// A file at a full path for the length of a test: written with the bytes and attributes given, or only removed
// at the end when none are given (a file the test itself writes there). Removed even when read-only.
class TestFile {
public:
    explicit TestFile(std::wstring path) : path_(std::move(path)) {}
    TestFile(std::wstring path, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;
    ~TestFile();
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

void RemoveTree(const std::wstring& path);
bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
FILETIME LastWriteTime(const std::wstring& path);
void SetLastWriteTime(const std::wstring& path, const FILETIME& time);
// Dates a file an hour back: the profile functions re-read a file at every call while it is newer than 2.1 s,
// and keep their parsed copy between calls once it is older. The bytes stay as they are.
void AgeFile(const std::wstring& path);
// Dates a file now.
void TouchFile(const std::wstring& path);

// GetShortPathNameW's form of an existing path; "" when it has none or it does not fit MAX_PATH.
std::wstring ShortPathOf(const std::wstring& path);

// The full path of this test program, of a file in its folder, and of the VelkarDiag.exe the build puts there.
std::wstring ThisProgramPath();
std::wstring BesideThisProgram(const std::wstring& name);
std::wstring ProgramPath();

}  // namespace test_support
