// The simulated television as a program.
//
//     simulated-television [--tls] [--quiet]
//
// Prints "ADDRESS PORT PIN CLIENT-KEY", and serves until its standard input ends. Each request is
// summed up on standard error, unless --quiet.
#include "television/television.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

void Log(const std::string& request)
{
    const auto members = nlohmann::json::parse(request, nullptr, false).flatten();
    std::string name = "an unknown request";
    for (const char* path : {"/type", "/uri", "/payload/command"}) {
        if (members.contains(path))
            name = members.at(path).dump();
    }
    std::fprintf(stderr, "    television: %s, %zu bytes\n", name.c_str(), request.size());
}

} // namespace

int main(int argc, char** argv)
try {
    const auto given = [&](std::string_view option) {
        return std::find(argv + 1, argv + argc, option) != argv + argc;
    };

    sim::Television television(given("--tls") ? sim::Transport::Tls : sim::Transport::Plain);
    television.KeepNoRequests();
    if (!given("--quiet")) {
        television.AnswerWith([answer = sim::WellBehaved()](const std::string& request) {
            Log(request);
            return answer(request);
        });
    }

    std::printf("%s %s %s %s\n", television.Address().c_str(), television.Port().c_str(), sim::kPin,
                sim::kClientKey);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "simulated-television: %s\n", failure.what());
    return 1;
}
