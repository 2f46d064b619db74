# Reads the signed part of the registration manifest and its signature from the file that
# QUORVEX_SIGNED_MANIFEST names, checks their shape, and sets MANIFEST_SIGNED_JSON and
# MANIFEST_SIGNATURE. A television refuses a bad manifest without saying why; here we can.

cmake_minimum_required(VERSION 3.25) # It also runs as a script.

function(_manifest_fail problem)
    message(FATAL_ERROR "QUORVEX_SIGNED_MANIFEST (${QUORVEX_SIGNED_MANIFEST}): ${problem}")
endfunction()

# Sets `value` to the member at the path that follows `type`, which must be its JSON type.
function(_manifest_get json type)
    list(JOIN ARGN "." path)
    string(JSON actual ERROR_VARIABLE error TYPE "${json}" ${ARGN})
    if(NOT actual STREQUAL type)
        string(TOLOWER "${type}" type)
        _manifest_fail("\"${path}\" must be a JSON ${type}")
    endif()
    string(JSON member GET "${json}" ${ARGN})
    set(value "${member}" PARENT_SCOPE)
endfunction()

# A string that matches the pattern, and has the length unless that is ANY.
function(_manifest_get_string json pattern length description)
    _manifest_get("${json}" STRING ${ARGN})
    string(LENGTH "${value}" actual)
    if(NOT value MATCHES "^${pattern}$" OR NOT (length STREQUAL "ANY" OR actual EQUAL length))
        list(JOIN ARGN "." path)
        _manifest_fail("\"${path}\" must be ${description}")
    endif()
    set(value "${value}" PARENT_SCOPE)
endfunction()

# An object or array of the signed part that holds strings, and at least one.
function(_manifest_check_strings json type key)
    _manifest_get("${json}" ${type} signed ${key})
    string(JSON count LENGTH "${value}")
    if(count EQUAL 0)
        _manifest_fail("\"signed.${key}\" must not be empty")
    endif()
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        set(member "${index}")
        if(type STREQUAL "OBJECT")
            string(JSON member MEMBER "${value}" ${index})
        endif()
        string(JSON actual TYPE "${value}" "${member}")
        if(NOT actual STREQUAL "STRING")
            _manifest_fail("\"signed.${key}\" must hold only strings")
        endif()
    endforeach()
endfunction()

block(PROPAGATE MANIFEST_SIGNED_JSON MANIFEST_SIGNATURE)
    if(NOT EXISTS "${QUORVEX_SIGNED_MANIFEST}")
        _manifest_fail("no such file")
    endif()
    file(READ "${QUORVEX_SIGNED_MANIFEST}" json)
    string(JSON type ERROR_VARIABLE error TYPE "${json}")
    if(error)
        _manifest_fail("not JSON: ${error}")
    endif()

    _manifest_get("${json}" OBJECT signed)
    set(MANIFEST_SIGNED_JSON "${value}")

    set(domain "[^. ]+(\\.[^. ]+)+")
    _manifest_get_string("${json}" "[0-9]+" 8 "a date of eight digits" signed created)
    _manifest_get_string("${json}" "${domain}" ANY "a reverse domain name" signed appId)
    _manifest_get_string("${json}" "${domain}" ANY "a reverse domain name" signed vendorId)
    _manifest_get_string("${json}" "[0-9a-f]+" 32 "32 lowercase hexadecimal digits" signed serial)
    _manifest_check_strings("${json}" OBJECT localizedAppNames)
    _manifest_check_strings("${json}" OBJECT localizedVendorNames)
    _manifest_check_strings("${json}" ARRAY permissions)
    string(JSON count LENGTH "${json}" signed)
    if(NOT count EQUAL 7)
        _manifest_fail("\"signed\" has a member that does not belong there")
    endif()

    set(base64 "[A-Za-z0-9+/=]+")
    _manifest_get_string("${json}" "${base64}\\.${base64}" 445
        "445 characters: two runs of Base64, joined by a full stop" signature)
    set(MANIFEST_SIGNATURE "${value}")
endblock()
