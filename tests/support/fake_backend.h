// A platform backend without a screen or a clock. Boxes, dialogs, pauses and waits go into a trace,
// pauses take no time, and a long wait is cut short.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace fake {

/// Lines such as "pause 2000", "wait 30000", "timed out", "dialog 103" and "box CAPTION | TEXT".
using Trace = std::vector<std::string>;

/// All that happened since the last call.
Trace TakeTrace();

/// The longest that a wait really takes.
void SetPatience(std::chrono::milliseconds patience);

/// How the user ends the next dialog, and what they have typed into which control.
void AnswerNextDialog(int result, std::map<int, std::wstring> texts = {});

void Reset();

} // namespace fake
