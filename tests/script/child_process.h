#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TChildResult {
    // The exit status, or 128 + the signal that ended the child.
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A fresh folder under the system's temporary directory, removed with its contents.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

// Runs the built program with args in folder dir and collects what it wrote.
TChildResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& dir);

// Writes text as dir/NAME and plays it with `--script NAME` from dir.
TChildResult RunScriptText(const TTempDir& dir, const std::string& text, const std::string& name = "run.txt");
