// For tests that drive the exports against a simulated television, on the fake backend.
#pragma once

#include "quorvex.h"
#include "support/fake_backend.h"
#include "support/helpers.h"

#include <functional>
#include <vector>

using namespace std::chrono_literals;
using sim::Action;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Values = std::vector<unsigned short>;

constexpr const char* kWait = "wait 30000";

inline const auto kSendFailureBox =
    testing::AllOf(testing::StartsWith("box Exception: "), testing::EndsWith(" | ERROR"));
inline const auto kConnectFailureBox =
    testing::StartsWith("box ERROR | Connection problem.  Is ip address correct?: ");

/// There is a television, but no client yet.
class WithTelevision : public testing::Test {
protected:
    explicit WithTelevision(sim::Transport transport = sim::Transport::Plain);
    ~WithTelevision() override;

    void Create();
    /// Creates a client and registers it, which leaves nothing in the record or the trace.
    void Pair();
    /// The television answers every request with this text.
    void Reply(const std::string& text) { tv.AnswerWith({{Action::Text, text}}); }
    /// The television answers nothing, and waits end soon.
    void Silence();

    /// The "data" of the oldest request.
    Values TakeValues();
    /// The "command" of the oldest request.
    std::string TakeCommand();

    sim::Television tv;
};

class Paired : public WithTelevision {
protected:
    using WithTelevision::WithTelevision;
    void SetUp() override { Pair(); }
};

std::string ClientKey();

/// Values in no order, which use all 16 bits and are the same on every system.
Values Noise(std::size_t count, std::uint32_t seed = 1);

std::string Base64(const Values& values);
