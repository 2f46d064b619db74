# What find_package(cpprestsdk) loads in the Windows build. The target has the same name as Debian's on Linux.
include(CMakeFindDependencyMacro)
find_dependency(OpenSSL)
include("${CMAKE_CURRENT_LIST_DIR}/cpprestsdk-targets.cmake")
