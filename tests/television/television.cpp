#include "television/television.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace sim {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

constexpr unsigned short kTlsPort = 3001;
constexpr std::chrono::seconds kLongestFlood{10};
constexpr std::chrono::seconds kLongestAwait{20};

/// What the tests' threads and the television's own both use.
struct Shared {
    template <typename Change>
    auto With(Change change)
    {
        const std::lock_guard lock(mutex);
        changed.notify_all();
        return change();
    }

    std::mutex mutex;
    std::condition_variable changed;
    Record record;
    Responder responder = WellBehaved();
    Actions greeting;
    Handshake handshake;
    Stall stall = Stall::Never;
    bool keepRequests = true;
};

/// Lives on the television's thread.
class Connection {
public:
    virtual ~Connection() = default;
    virtual void Do(const Actions& actions) = 0;

    void Flood(const Actions& actions)
    {
        m_flood = actions;
        m_floodEnd = Clock::now() + kLongestFlood;
        Do(actions);
    }

protected:
    Actions m_flood;
    Clock::time_point m_floodEnd;
};

template <typename Layer>
class Session final : public Connection, public std::enable_shared_from_this<Session<Layer>> {
public:
    template <typename... Arguments>
    explicit Session(Shared& shared, Arguments&&... arguments)
        : m_shared(shared), m_stream(std::forward<Arguments>(arguments)...)
    {}

    void Start(Stall stall)
    {
        if (stall == Stall::AfterAccept)
            return;
        const Handshake handshake = m_shared.With([this] { return m_shared.handshake; });
        m_stream.set_option(websocket::stream_base::decorator([=](websocket::response_type& reply) {
            reply.result(handshake.status);
            if (!handshake.extensions.empty())
                reply.set(beast::http::field::sec_websocket_extensions, handshake.extensions);
        }));

        const auto upgrade = [this, stall] {
            if (stall != Stall::BeforeUpgrade)
                m_stream.async_accept(Then([this] { OnOpen(); }));
        };
        if constexpr (std::is_same_v<Layer, tcp::socket>)
            upgrade();
        else
            m_stream.next_layer().async_handshake(asio::ssl::stream_base::server, Then(upgrade));
    }

    void Do(const Actions& actions) override
    {
        const bool idle = m_queue.empty();
        m_queue.insert(m_queue.end(), actions.begin(), actions.end());
        if (idle)
            ActOnNext();
    }

private:
    /// A completion handler that goes on with `next`. Any error ends the connection.
    std::function<void(error_code)> Then(std::function<void()> next)
    {
        return [self = this->shared_from_this(), next = std::move(next)](error_code error) {
            if (error)
                self->CloseSocket();
            else
                next();
        };
    }

    std::function<void(error_code, std::size_t)> ThenAnySize(std::function<void()> next)
    {
        return [then = Then(std::move(next))](error_code error, std::size_t) { then(error); };
    }

    void CloseSocket()
    {
        error_code ignored;
        beast::get_lowest_layer(m_stream).close(ignored);
    }

    void OnOpen()
    {
        m_stream.auto_fragment(false);
        m_stream.control_callback([this](websocket::frame_type kind, beast::string_view body) {
            m_shared.With([&] {
                if (kind == websocket::frame_type::pong)
                    m_shared.record.pongs.emplace_back(body);
                if (kind == websocket::frame_type::close)
                    m_shared.record.closes.push_back(std::to_string(m_stream.reason().code) + " " +
                                                     std::string(body));
            });
        });
        Do(m_shared.With([this] { return m_shared.greeting; }));
        Read();
    }

    void Read()
    {
        m_stream.async_read(m_buffer, ThenAnySize([this] { OnRequest(); }));
    }

    void OnRequest()
    {
        std::string request = beast::buffers_to_string(m_buffer.data());
        m_buffer.clear();
        if (!m_stream.got_text())
            request.insert(0, "binary: ");

        const Actions answer = m_shared.With([&] {
            if (m_shared.keepRequests)
                m_shared.record.requests.push_back(request);
            return m_shared.responder(request);
        });
        Do(answer);
        if (std::none_of(answer.begin(), answer.end(),
                         [](const Action& action) { return action.kind == Action::Freeze; }))
            Read();
    }

    void ActOnNext()
    {
        if (m_queue.empty() && Clock::now() < m_floodEnd)
            m_queue.assign(m_flood.begin(), m_flood.end());
        if (m_queue.empty())
            return;

        Action& action = m_queue.front();
        if (action.delay.count() > 0) {
            m_timer.expires_after(std::exchange(action.delay, {}));
            return m_timer.async_wait(Then([this] { ActOnNext(); }));
        }

        const auto done = [this] {
            m_queue.pop_front();
            ActOnNext();
        };
        switch (action.kind) {
        case Action::Text:
        case Action::Binary:
            m_stream.text(action.kind == Action::Text);
            return m_stream.async_write(asio::buffer(action.body), ThenAnySize(done));
        case Action::Ping:
            return m_stream.async_ping(action.body.c_str(), Then(done));
        case Action::Pong:
            return m_stream.async_pong(action.body.c_str(), Then(done));
        case Action::Raw:
            return asio::async_write(m_stream.next_layer(), asio::buffer(action.body),
                                     ThenAnySize(done));
        case Action::Close:
            return m_stream.async_close(websocket::close_code::going_away,
                                        Then([this] { CloseSocket(); }));
        case Action::Drop: {
            error_code ignored;
            beast::get_lowest_layer(m_stream).set_option(tcp::socket::linger(true, 0), ignored);
            return CloseSocket();
        }
        case Action::Freeze:
            return m_queue.pop_front();
        case Action::Thaw:
            Read();
            return done();
        }
    }

    Shared& m_shared;
    websocket::stream<Layer, /*deflateSupported=*/false> m_stream;
    asio::steady_timer m_timer{m_stream.get_executor()};
    beast::flat_buffer m_buffer;
    std::deque<Action> m_queue; ///< The front is under way.
};

/// Self-signed, and for another name than the television's address.
void UseNewCertificate(asio::ssl::context& context)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), &X509_free);
    X509* certificate = owner.get();
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 60 * 60);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("tv.example"), -1, -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_set_pubkey(certificate, key.get());
    if (!X509_sign(certificate, key.get(), EVP_sha256()) ||
        !SSL_CTX_use_certificate(context.native_handle(), certificate) ||
        !SSL_CTX_use_PrivateKey(context.native_handle(), key.get()))
        throw std::runtime_error("cannot make a certificate");
}

/// TLS has a fixed port, so televisions that run side by side differ by address.
tcp::acceptor ListenOnLoopback(asio::io_context& io, unsigned short port)
{
    std::random_device random;
    for (int triesLeft = 20;; --triesLeft) {
        const asio::ip::address_v4 address(0x7F100001U + (random() & 0x7F7F7FU));
        try {
            return {io, {address, port}, /*reuse_addr=*/false};
        } catch (const boost::system::system_error&) {
            if (triesLeft == 0)
                throw;
        }
    }
}

} // namespace

class Television::Server {
public:
    explicit Server(Transport transport)
        : m_secure(transport == Transport::Tls),
          m_acceptor(ListenOnLoopback(m_io, m_secure ? kTlsPort : 0)),
          m_endpoint(m_acceptor.local_endpoint())
    {
        if (m_secure)
            UseNewCertificate(m_tls);
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }

    ~Server()
    {
        m_io.stop();
        m_thread.join();
    }

    const tcp::endpoint& Endpoint() const { return m_endpoint; }

    void OnLatest(std::function<void(Connection&)> use)
    {
        asio::post(m_io, [this, use = std::move(use)] {
            if (m_latest)
                use(*m_latest);
        });
    }

    Shared shared;

private:
    void Accept()
    {
        m_acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                if (m_secure)
                    Start<beast::ssl_stream<tcp::socket>>(std::move(socket), m_tls);
                else
                    Start<tcp::socket>(std::move(socket));
            }
            Accept();
        });
    }

    template <typename Layer, typename... Arguments>
    void Start(Arguments&&... arguments)
    {
        const auto session =
            std::make_shared<Session<Layer>>(shared, std::forward<Arguments>(arguments)...);
        m_latest = session;
        session->Start(shared.With([this] {
            ++shared.record.connections;
            return shared.stall;
        }));
    }

    bool m_secure;
    asio::ssl::context m_tls{asio::ssl::context::tls_server};
    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    tcp::endpoint m_endpoint;
    std::shared_ptr<Connection> m_latest; ///< Keeps a stalled or frozen connection open.
    std::thread m_thread;
};

Television::Television(Transport transport) : m_server(std::make_unique<Server>(transport)) {}

Television::~Television() = default;

std::string Television::Address() const
{
    return m_server->Endpoint().address().to_string();
}

std::string Television::Port() const
{
    return std::to_string(m_server->Endpoint().port());
}

void Television::AnswerWith(Responder responder)
{
    m_server->shared.With([&] { m_server->shared.responder = std::move(responder); });
}

void Television::AnswerWith(const Actions& always)
{
    AnswerWith([always](const std::string&) { return always; });
}

void Television::GreetWith(const Actions& greeting)
{
    m_server->shared.With([&] { m_server->shared.greeting = greeting; });
}

void Television::ShakeHandsWith(const Handshake& handshake)
{
    m_server->shared.With([&] { m_server->shared.handshake = handshake; });
}

void Television::StallAt(Stall stall)
{
    m_server->shared.With([&] { m_server->shared.stall = stall; });
}

void Television::KeepNoRequests()
{
    m_server->shared.With([&] { m_server->shared.keepRequests = false; });
}

void Television::Do(const Actions& actions)
{
    m_server->OnLatest([actions](Connection& connection) { connection.Do(actions); });
}

void Television::Flood(const Actions& actions)
{
    m_server->OnLatest([actions](Connection& connection) { connection.Flood(actions); });
}

// A pong echoes its ping, behind all that went before. The first round trip brings in the client's
// requests, and the second follows their answers.
void Television::Sync()
{
    std::vector<std::string>& pongs = m_server->shared.record.pongs;
    for (int round = 0; round < 2; ++round) {
        Do({{Action::Ping, "sync"}});
        Await([](const Record& record) {
            return std::count(record.pongs.begin(), record.pongs.end(), "sync") > 0;
        });
        m_server->shared.With([&] { pongs.erase(std::find(pongs.begin(), pongs.end(), "sync")); });
    }
}

Record Television::Recorded()
{
    return m_server->shared.With([&] { return m_server->shared.record; });
}

Record Television::Await(const std::function<bool(const Record&)>& condition)
{
    Shared& shared = m_server->shared;
    std::unique_lock lock(shared.mutex);
    if (!shared.changed.wait_for(lock, kLongestAwait, [&] { return condition(shared.record); }))
        throw std::runtime_error("the simulated television waited in vain");
    return shared.record;
}

std::string Television::TakeRequest()
{
    Record record = Await([](const Record& now) { return !now.requests.empty(); });
    std::vector<std::string>& requests = m_server->shared.record.requests;
    m_server->shared.With([&] { requests.erase(requests.begin()); });
    return std::move(record.requests.front());
}

std::vector<std::string> Television::TakeRequests()
{
    Sync();
    return m_server->shared.With(
        [&] { return std::exchange(m_server->shared.record.requests, {}); });
}

} // namespace sim
