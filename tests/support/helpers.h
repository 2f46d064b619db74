// Small things that all tests use.
#pragma once

#include "television/television.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace sim {

inline void PrintTo(Transport transport, std::ostream* out)
{
    *out << (transport == Transport::Tls ? "wss" : "ws");
}

} // namespace sim

inline const auto kBothTransports = testing::Values(sim::Transport::Plain, sim::Transport::Tls);

inline std::wstring Wide(const std::string& ascii)
{
    return {ascii.begin(), ascii.end()};
}

inline std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

template <typename Work>
double SecondsFor(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::string ContentOf(const std::filesystem::path& file)
{
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

/// A new folder within the current one, removed with all that it holds.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directory(m_path); }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path = "scratch-" + std::to_string(std::random_device()());
};
