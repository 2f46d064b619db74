# cpprestsdk takes "Windows" to mean "MSVC". These fixes, which fixes.cmake includes, make it work with MinGW.
# They change nothing that runs on Linux.

set(compat include/cpprest/details/cpprest_compat.h)
set(parser src/json/json_parsing.cpp)
set(writer src/json/json_serialization.cpp)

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
