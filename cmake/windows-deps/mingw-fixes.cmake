# Every change that we make to cpprestsdk 2.10.18, which takes "Windows" to mean "MSVC", and to websocketpp.
# Run once on fresh sources: cmake -D CPPREST_DIR=<sources>/Release -D WEBSOCKETPP_DIR=<headers> -P mingw-fixes.cmake
cmake_minimum_required(VERSION 3.25)

# Replaces every match. Finding none is an error, so that a new version cannot silently lose a fix.
function(fix file regex replacement)
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CPPREST_DIR}")
  file(READ "${file}" text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${file}: nothing matches '${regex}'")
  endif()
  string(REGEX REPLACE "${regex}" "${replacement}" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

set(compat include/cpprest/details/cpprest_compat.h)
set(parser src/json/json_parsing.cpp)
set(writer src/json/json_serialization.cpp)
set(client src/websockets/client/ws_client_wspp.cpp)

# --- Compiling with GCC ---

# MinGW's headers have lower-case names, and case matters on the build machine.
fix(src/pch/stdafx.h "<SDKDDKVer.h>" "<sdkddkver.h>")
fix(src/utilities/web_utilities.cpp "<Wincrypt.h>" "<wincrypt.h>")
fix(src/http/common/x509_cert_utilities.h "<Wincrypt.h>" "<wincrypt.h>")

# Included first, that header would settle on Windows XP, and classes would be laid out differently in the library
# and in the code that uses it, which gets MinGW's default version.
fix(src/pch/stdafx.h "#include <sdkddkver.h>" "#include <_mingw.h>\n#include <sdkddkver.h>")

# noexcept, constexpr and std::atomic are tied to the MSVC version.
fix(${compat} "#if _MSC_VER >= 1900" "#if 1")
fix(include/pplx/pplxinterface.h "#if \\(_MSC_VER >= 1700\\)" "#if 1")

# MSVC's built-ins. <cassert> must come before the SafeInt header, which would include it inside a namespace.
fix(${compat} "#include <sal.h>" [[
#include <sal.h>
#include <cassert>
#ifndef _ASSERTE
#define _ASSERTE(x) assert(x)
#endif
#define __assume(x) ((x) ? void() : __builtin_unreachable())]])
fix(include/pplx/pplxtasks.h "_ReturnAddress\\(\\)" "__builtin_return_address(0)")

# MinGW's C_ASSERT declares a function, which clashes with itself and cannot stand in a class.
fix(include/cpprest/details/SafeInt3.hpp "([ \n])C_ASSERT\\(([^e])" "\\1static_assert(\\2")

# The U macro collides with Boost's template parameters, so we build without it.
foreach(file ${client} src/websockets/client/ws_msg.cpp src/http/common/http_msg.cpp)
  fix(${file} "([^A-Za-z0-9_])U\\(" "\\1_XPLATSTR(")
endforeach()

# GCC has no structured exceptions. The guarded call has not raised any since Windows Vista.
fix(src/pplx/pplxwin.cpp "__try" "if (true)")
fix(src/pplx/pplxwin.cpp "__except [^\n]*" "else")

# --- JSON numbers, whatever the host's locale ---

# msvcrt.dll, which MinGW links and the host may share, cannot be relied on for locale objects or the "_l"
# functions that take them. Nothing is left to use such an object after the fixes below.
fix(src/utilities/asyncrt_utils.cpp "_create_locale\\([^)]*\\)" "nullptr")
fix(src/utilities/asyncrt_utils.cpp "_free_locale\\([^)]*\\);" "")

# Integers and hexadecimal digits are the same in every locale.
fix(${parser} "_snprintf_s_l\\([^;]*" [[_snprintf(ptr, n, "%I64u", val64)]])
fix(${parser} "_snwprintf_s_l\\([^;]*" [[_snwprintf(ptr, n, L"%I64u", val64)]])
fix(${parser} "_isxdigit_l\\([^;]*" "isxdigit(ch_int)")

# Fractions are read by giving strtod the decimal point that it expects. std::from_chars would not tell an
# overflow from an underflow. The text is ASCII by now.
fix(${parser} "return _strtod_l\\([^;]*" [[std::string text(str);
    if (const auto point = text.find('.'); point != text.npos) text.replace(point, 1, localeconv()->decimal_point);
    return strtod(text.c_str(), nullptr)]])
fix(${parser} "_wcstod_l\\([^;]*" "anystod(std::string(str, str + wcslen(str)).c_str())")

# They are written as "%.17g" would in the C locale.
fix(${writer} "#include <stdio.h>" [[
#include <charconv>
#include <stdio.h>

template<typename Char, size_t Size>
static int print_double(Char (&out)[Size], double value)
{
    char text[Size];
    char* const end = std::to_chars(text, text + Size, value, std::chars_format::general, 17).ptr;
    return std::copy(text, end, out) - out;
}]])
fix(${writer} "_sw?printf_s_l\\([^;]*" "print_double(tempBuffer, m_number.m_value)")

# --- TLS inside someone else's process ---

# OpenSSL's default trust store is whatever the environment or a Unix path names. Windows' own store, which the
# client turns to next, is the only one that means anything here.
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

# websocketpp ends a connection by shutting its socket down. On Windows that leaves a pending read pending, so
# the network thread, and whoever waits for it, would last for as long as the peer keeps its end open. Under
# Wine, closing alone does not end a pending write.
fix(${client} "client\\.stop_perpetual\\(\\);" [[client.stop_perpetual();
        boost::system::error_code ignored;
        connection->get_raw_socket().cancel(ignored);
        connection->get_raw_socket().close(ignored);]])

# --- A peer that sends nonsense ---

# After a malformed Sec-WebSocket-Extensions header, websocketpp fails the connection and then opens it all the same.
fix("${WEBSOCKETPP_DIR}/impl/connection_impl.hpp"
  "terminate\\(make_error_code\\(error::extension_neg_failed\\)\\);" "\\0 return;")
