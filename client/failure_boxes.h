// How the user learns of a network failure. Call these while its exception is being handled.
#pragma once

namespace LG {

void ShowConnectFailure();
void ShowSendFailure();

} // namespace LG
