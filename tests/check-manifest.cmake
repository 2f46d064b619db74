# The build refuses a signed manifest of the wrong shape, and says what is wrong with it.
# cmake -D SOURCE=<project folder> -P check-manifest.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}/config/signed-manifest.json" good)

function(expect_refusal json complaint)
    file(WRITE bad-manifest.json "${json}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -D "QUORVEX_SIGNED_MANIFEST=${CMAKE_CURRENT_BINARY_DIR}/bad-manifest.json"
            -P "${SOURCE}/cmake/signed-manifest.cmake"
        RESULT_VARIABLE status ERROR_VARIABLE output)
    if(status EQUAL 0 OR NOT output MATCHES "${complaint}")
        message(SEND_ERROR "expected a complaint about ${complaint}, but got: ${output}")
    endif()
endfunction()

function(expect_refusal_of_change complaint mode)
    string(JSON json ${mode} "${good}" ${ARGN})
    expect_refusal("${json}" "${complaint}")
endfunction()

expect_refusal("{" "Syntax|Missing")
expect_refusal_of_change([["signature"]] SET signature [["short.text"]])
expect_refusal_of_change([["signed.appId"]] REMOVE signed appId)
expect_refusal_of_change([["signed.created"]] SET signed created 20130630)
expect_refusal_of_change([["signed.serial"]] SET signed serial [["0123456789ABCDEF0123456789ABCDEF"]])
expect_refusal_of_change([["signed.permissions"]] SET signed permissions 2 null)
expect_refusal_of_change([["signed.localizedAppNames"]] SET signed localizedAppNames ko-KR 1)
expect_refusal_of_change("belong" SET signed extra 1)
