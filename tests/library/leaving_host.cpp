// A host that leaves while it is connected, without releasing the client.
//
//     leaving-host exit|unload|late ADDRESS PORT
//
// "late" connects only when the exit is past the library's own clean-up, as a thread does that the
// exit overtakes. Its own exit status is 42, and it leaves a word for the exit to flush.
#include "library/library.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr int kOwnStatus = 42;

std::wstring Wide(const char* ascii)
{
    return {ascii, ascii + std::strlen(ascii)};
}

void LetMessagesArrive()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

char** g_arguments;

void ConnectWith(const Library& library)
{
    CALL(library, CreateLGSJ9500Client)(Wide(g_arguments[2]).c_str(), Wide(g_arguments[3]).c_str());
    if (CALL(library, Connect)(nullptr) == 0)
        std::_Exit(EXIT_FAILURE);
    LetMessagesArrive();
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 4)
        return EXIT_FAILURE;
    g_arguments = argv;
    std::ios::sync_with_stdio(false);
    std::cout << "left";

    const std::string how = argv[1];
    if (how == "late")
        std::atexit([] { ConnectWith(Library()); });
    {
        const Library library;
        if (how != "late")
            ConnectWith(library);
        if (how != "unload")
            std::exit(kOwnStatus);
    }
    LetMessagesArrive();
    return kOwnStatus;
} catch (const std::exception&) {
    return EXIT_FAILURE;
}
