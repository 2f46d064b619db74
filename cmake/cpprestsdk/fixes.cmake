# Every change that we make to cpprestsdk 2.10.18 and websocketpp 0.8.2. Both systems compile the result.
# scripts/prepare-deps runs this once, in the folder that holds their fresh sources.
cmake_minimum_required(VERSION 3.25)

# Replaces every match. Finding none is an error, so that a new version cannot silently lose a fix.
function(fix file regex replacement)
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/cpprest/Release")
  file(READ "${file}" text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${file}: nothing matches '${regex}'")
  endif()
  string(REGEX REPLACE "${regex}" "${replacement}" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

set(client src/websockets/client/ws_client_wspp.cpp)
set(websocketpp "${CMAKE_CURRENT_BINARY_DIR}/websocketpp/websocketpp")
set(connection "${websocketpp}/impl/connection_impl.hpp")

include("${CMAKE_CURRENT_LIST_DIR}/mingw-fixes.cmake")

# The U macro collides with Boost's template parameters, so we build without it.
foreach(file ${client} src/websockets/client/ws_msg.cpp src/http/common/http_msg.cpp)
  fix(${file} "([^A-Za-z0-9_])U\\(" "\\1_XPLATSTR(")
endforeach()

# --- TLS inside someone else's process ---

# OpenSSL's default trust store is whatever the environment or a Unix path names. We validate nothing against it.
fix(${client} "sslContext->set_default_verify_paths\\(\\);" "")

# With validation off, Windows would still be asked to check the chain, which can wait on the Internet for an
# answer that is then ignored.
fix(${client} "verifyCtx\\) {" "verifyCtx) { if (!m_config.validate_certificates()) return true;")

# A static OpenSSL is not told when a thread ends, and would leak its state with every connection.
fix(${client} "client\\.run\\(\\);" "client.run(); OPENSSL_thread_stop();")

# --- A peer that hangs up, or has stopped answering ---

# websocketpp's close is not guarded against the network thread's handling of a hang-up. If the two overlap, the
# connection ends twice, the second time on a client that may be gone. So the network thread does the closing.
fix(${client} "client\\.close\\(m_con,[^;]*;" [[
client.get_io_service().post([&client, con = m_con, status, text = utility::conversions::to_utf8string(reason)] {
            websocketpp::lib::error_code ignored;
            client.close(con, static_cast<websocketpp::close::status::value>(status), text, ignored);
        });]])

# websocketpp ends a connection by shutting its socket down. On Windows that leaves a pending read pending, and a
# TLS shutdown that has timed out starts a read of its own. The network thread, and whoever waits for it, would
# last for as long as the peer keeps its end open. Under Wine, closing alone does not end a pending write.
fix(${client} "client\\.stop_perpetual\\(\\);" [[client.stop_perpetual();
        boost::system::error_code ignored;
        connection->get_raw_socket().cancel(ignored);
        connection->get_raw_socket().close(ignored);]])

# After a read that a reset has ended, the TLS shutdown's own read can miss that end, and wait out its 5 s.
fix("${websocketpp}/transport/asio/connection.hpp" "// socket/security policy if it knows more:" [[\0
            lib::asio::error_code ignored;
            socket_con_type::get_raw_socket().close(ignored);]])

# --- A peer that sends nonsense ---

# After a malformed Sec-WebSocket-Extensions header, websocketpp fails the connection and then opens it all the same.
fix(${connection} "terminate\\(make_error_code\\(error::extension_neg_failed\\)\\);" "\\0 return;")

# Any number is taken for an HTTP status, but the enumeration cannot hold every one.
fix("${websocketpp}/http/constants.hpp" "enum value {" "enum value : int {")

# The sum can wrap around, and let a fragmented message grow until the memory is full.
fix("${websocketpp}/processors/hybi13.hpp" "out\\.size\\(\\) \\+ m_bytes_needed > base::m_max_message_size"
  "m_bytes_needed > base::m_max_message_size - out.size()")

# Every invalid close would get a close and a timer of its own, however many come.
fix(${connection} "devel,\"send_close_frame\"\\);"
  "\\0 if (m_state != session::state::open) return error::make_error_code(error::invalid_state);")

# --- A peer that pings, and reads nothing ---

# Pongs are dropped while 1 MiB of them, headers included, waits behind the write under way. Neighbours in the
# queue travel as one piece: written frame by frame, they would fall behind even if the peer does read.
fix("${websocketpp}/connection.hpp" "bool m_write_flag;" "\\0 size_t m_waiting_pong_bytes = 0;")
fix(${connection} "m_write_flag = true;" "\\0 m_waiting_pong_bytes = 0;")
fix(${connection} "(prepare_pong\\(payload,msg\\);[^(]*\\(ec\\)[^(]*\\(m_write_lock\\);)[^;]*;" [[\1
        const std::string bytes = msg->get_header() + msg->get_payload();
        if (m_waiting_pong_bytes >= (1 << 20)) return;
        m_waiting_pong_bytes += bytes.size();
        if (m_send_queue.empty() || m_send_queue.back()->get_opcode() != frame::opcode::PONG) {
            write_push(msg);
        } else {
            m_send_queue.back()->append_payload(bytes);
            m_send_buffer_size += bytes.size();
        }]])

# Reading and writing take turns, and TLS writes 16 KiB in one. The pongs for one read must fit into that, although
# they can be more than four times as long as their pings.
fix("${websocketpp}/config/core_client.hpp" "connection_read_buffer_size = 16384" "connection_read_buffer_size = 2048")

# --- Speed ---

# TLS writes a message in several pieces, and the last would wait some 40 ms for a delayed acknowledgement.
fix(${client} "client\\.start_perpetual\\(\\);" [[\0
        client.set_tcp_pre_init_handler([&client](websocketpp::connection_hdl con) {
            boost::system::error_code ignored;
            client.get_con_from_hdl(con)->get_raw_socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        });]])

# --- Data races and undefined behaviour ---

# The network thread uses both of these states without the lock under which other threads do.
fix(${client} "State m_state;" "std::atomic<State> m_state;")
fix("${websocketpp}/connection.hpp" "#include <queue>" "#include <atomic>\n\\0")
fix("${websocketpp}/connection.hpp" "session::state::value +m_state;" "std::atomic<session::state::value> m_state;")

# A stream buffer of char was called through a pointer to one of uint8_t, an unrelated class.
fix(include/cpprest/ws_msg.h "m_body = buffer;" [[m_body = concurrency::streams::container_buffer<std::vector<uint8_t>>(
            std::vector<uint8_t>(buffer.collection().begin(), buffer.collection().end()));]])
