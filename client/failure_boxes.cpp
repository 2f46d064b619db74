#include "client/failure_boxes.h"

#include "platform/ui.h"

#include <exception>

namespace LG {
namespace {

std::string CurrentFailure()
{
    try {
        throw;
    } catch (const std::exception& failure) {
        if (*failure.what() != '\0')
            return failure.what();
    } catch (...) {
    }
    return "Unknown exception";
}

} // namespace

void ShowConnectFailure()
{
    platform::ShowErrorBox("Connection problem.  Is ip address correct?: " + CurrentFailure(),
                           "ERROR");
}

void ShowSendFailure()
{
    // Not a slip: in this box the message is the caption.
    platform::ShowErrorBox("ERROR", "Exception: " + CurrentFailure());
}

} // namespace LG
