// A simulated television: a real WebSocket server on a loopback address of its own. It records what
// it receives, and answers as it is told to. It shares no network or JSON code with the library.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

/// One thing that the television does on a connection.
struct Action {
    enum Kind {
        Text,
        Binary,
        Ping,
        Pong,
        Raw,    ///< Sends the body as it is, for frames in bulk or against the rules.
        Close,  ///< Starts the closing handshake.
        Drop,   ///< Resets the TCP connection.
        Freeze, ///< In an answer: keeps the connection, but reads no more from it.
        Thaw,   ///< Reads again.
    };
    Kind kind;
    std::string body{};
    std::chrono::microseconds delay{}; ///< Holds up the actions behind it as well.
};
using Actions = std::vector<Action>;

/// Runs on the television's thread, for each request.
using Responder = std::function<Actions(const std::string& request)>;

constexpr const char* kPin = "00482913";
constexpr const char* kClientKey = "simulated-client-key";

/// Pairs by kPin or kClientKey, remembers the picture controls, and accepts everything else.
Responder WellBehaved(std::chrono::microseconds timeToAnswer = {});

enum class Transport { Plain, Tls };

/// Where new connections are left hanging.
enum class Stall { Never, AfterAccept, BeforeUpgrade };

/// How it answers the upgrade, whatever the client asked for.
struct Handshake {
    unsigned status = 101;
    std::string extensions{};
};

struct Record {
    std::vector<std::string> requests;
    std::vector<std::string> pongs;
    std::vector<std::string> closes; ///< Code and reason, as "1000 Normal".
    int connections = 0;
};

class Television {
public:
    explicit Television(Transport transport = Transport::Plain);
    ~Television();

    std::string Address() const;
    std::string Port() const;

    /// At first it is WellBehaved.
    void AnswerWith(Responder responder);
    void AnswerWith(const Actions& always);
    /// What it does on each new connection, straight after the handshake.
    void GreetWith(const Actions& greeting);
    void ShakeHandsWith(const Handshake& handshake);
    void StallAt(Stall stall);
    /// For long runs, where the record would fill the memory.
    void KeepNoRequests();

    /// Acts on the latest connection, unasked.
    void Do(const Actions& actions);
    /// Repeats the actions on the latest connection until it ends, or for ten seconds.
    void Flood(const Actions& actions);
    /// Returns when the client has handled all that was sent to it so far, and the television all
    /// that the client had sent by then.
    void Sync();

    Record Recorded();
    /// The record, once it meets the condition. Throws if that takes unreasonably long.
    Record Await(const std::function<bool(const Record&)>& condition);
    /// Awaits the oldest request, and removes it from the record.
    std::string TakeRequest();
    /// Syncs, and removes all requests from the record.
    std::vector<std::string> TakeRequests();

private:
    class Server;
    std::unique_ptr<Server> m_server;
};

} // namespace sim
