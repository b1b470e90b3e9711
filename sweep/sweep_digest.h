#pragma once

#include <array>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

// A sweep file's bytes as 16 hex digits, a 64-bit FNV-1a. `--list` hands it to each run,
// which refuses a file that has changed since: enough to notice an edit, no defence
// against a file made to match.
class TSweepDigest {
public:
    void Add(std::string_view bytes);
    std::string Text() const;

private:
    uint64_t hash_ = 14695981039346656037u;
};

// Whether `text` has the form TSweepDigest gives.
bool IsSweepDigest(std::string_view text);

// The bytes of `source` as they are read, digested on the way, so that what is digested is
// what is read, and read once: a sweep file too large to be one is read no further than
// its reader goes.
class TDigestedInput final : public std::streambuf {
public:
    explicit TDigestedInput(std::streambuf& source) : source_(source) {}
    // Of the bytes read so far.
    const TSweepDigest& Digest() const { return digest_; }

protected:
    int_type underflow() override;

private:
    std::streambuf& source_;
    TSweepDigest digest_;
    std::array<char, 65536> buffer_{};
};
