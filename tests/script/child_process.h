#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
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
// The parts of text between the separators; no empty part after a last separator.
std::vector<std::string> Split(const std::string& text, char by);
std::string ReadFile(const std::filesystem::path& path);

// How a child runs, beyond its arguments and folder.
struct TRunOptions {
    // The program it runs, when not the one built.
    std::string Program;
    // Environment variables it goes without.
    std::vector<std::string> Unset;
    // NAME=VALUE settings it gets, over those of the test.
    std::vector<std::string> Set;
    // Shell commands run before the program replaces the shell, such as limits
    // ("ulimit -f 2"); empty to start the program directly.
    std::string Shell;
    // When set, the child is interrupted (SIGINT) as soon as what it has written to
    // standard output satisfies this; a child that ends first is reported as it ended.
    std::function<bool(const std::string& out)> InterruptWhen;
    // What InterruptWhen watches instead of standard output: a file the child writes.
    std::filesystem::path Watched;
    // The signal it is interrupted with.
    int Interrupt = SIGINT;
    // A file whose bytes are the child's standard input, instead of none.
    std::filesystem::path Input;
};

// Runs the built program with args in folder dir and collects what it wrote.
TChildResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& dir,
                        const TRunOptions& options = {});

// Writes text as dir/NAME and plays it with `--script NAME` from dir.
TChildResult RunScriptText(const TTempDir& dir, const std::string& text, const std::string& name = "run.txt",
                           const TRunOptions& options = {});
