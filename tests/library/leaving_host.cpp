// A host that leaves while it is connected, without releasing the client.
//
//     leaving-host exit|unload ADDRESS PORT
//
// Its own exit status is 42.
#include "library/library.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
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

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 4)
        return EXIT_FAILURE;
    {
        const Library library;
        CALL(library, CreateLGSJ9500Client)(Wide(argv[2]).c_str(), Wide(argv[3]).c_str());
        if (CALL(library, Connect)(nullptr) == 0)
            return EXIT_FAILURE;
        LetMessagesArrive();
        if (std::strcmp(argv[1], "exit") == 0)
            std::exit(kOwnStatus);
    }
    LetMessagesArrive();
    return kOwnStatus;
} catch (const std::exception&) {
    return EXIT_FAILURE;
}
